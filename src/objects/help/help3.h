#pragma once
#include "objects/help/HelpPage.h"

// Page 3 of the help screen.
class help3 : public HelpPage {
public:
    help3();
};
