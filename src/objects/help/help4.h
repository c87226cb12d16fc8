#pragma once
#include "objects/help/HelpPage.h"

// Page 4 of the help screen.
class help4 : public HelpPage {
public:
    help4();
};
