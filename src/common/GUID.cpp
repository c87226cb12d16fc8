#include "common/GUID.h"

#include "base/persistent/FieldTable.h"
#include "engine/io/Crypto.h"
#include "engine/io/SystemInfo.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace {

unsigned& counter()
{
    static unsigned value = 0;
    return value;
}

}

std::string GUID::create()
{
    // Time, machine, a cryptographic draw and the run's counter: two GUIDs of one
    // millisecond still differ by the last two.
    std::string input = persistent::numberText(std::floor(engine::io::epochMilliseconds()))
        + engine::io::systemDescription()
        + persistent::numberText(engine::io::secureRandom() * std::numeric_limits<double>::max())
        + std::to_string(counter()++);
    // Only the low 8 bits of each character count; the text is bytes already.
    std::string hex = engine::io::toHex(engine::io::sha1(input));
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20, 12);
}

bool GUID::isWellFormed(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

void GUID::reset()
{
    counter() = 0;
}
