#pragma once
#include <string>

namespace art {

// Draws every region of an atlas on a dark page, each in a cell with its name under
// it, so a person can look the whole atlas over in one picture.
void drawSheet(const std::string& atlasXmlPath, const std::string& outPng);

}
