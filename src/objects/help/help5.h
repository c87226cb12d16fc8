#pragma once
#include "objects/help/HelpPage.h"

// Page 5 of the help screen.
class help5 : public HelpPage {
public:
    help5();
};
