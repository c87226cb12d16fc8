#pragma once
#include "objects/help/HelpPage.h"

// Page 1 of the help screen.
class help1 : public HelpPage {
public:
    help1();
};
