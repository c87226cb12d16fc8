#pragma once
#include "objects/help/HelpPage.h"

// Page 2 of the help screen.
class help2 : public HelpPage {
public:
    help2();
};
