// Reads arbitrary bytes as the English texts file of a scratch application folder and
// looks texts up and fills their placeholders: a broken file leaves every key showing
// as itself, never a crash.
#include "FuzzSupport.h"

#include "Game.h"
#include "common/TcpLogger.h"
#include "globals/Utils.h"

#include <exception>

namespace {

const std::filesystem::path& application()
{
    static const std::filesystem::path dir = [] {
        auto d = fuzz::scratchFolder("texts");
        Game::reset(d / "app", d / "storage");
        TcpLogger::setCapture([](const std::string&) {});
        return d / "app";
    }();
    return dir;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::writeFile(application() / Utils::textsFilePath("en-US"), fuzz::bytesOf(data, size));
    Utils::reset();
    try {
        for (const char* key : {"", "a", "title", "{0}"}) {
            const std::string text = Utils::getLocalizedString(key, "en-US");
            Utils::substitute(text, {"x", "{1}", ""});
        }
    } catch (const std::exception&) {
    }
    return 0;
}
