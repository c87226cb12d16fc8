// A short game played through the whole model by `zarkwell-dev autoplay`: throws, every
// tile kind, battles, dungeons, the town, and a restart every 50 turns that reloads the
// save into a fresh registry and must bring the whole state back. The save file it
// leaves is read back by `zarkwell-dev save decode`.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

std::filesystem::path devTool()
{
    return std::filesystem::path(ZW_APP_DIR).parent_path() / "tools" / "zarkwell-dev";
}

// Runs a command and gives its standard output and exit status.
std::pair<std::string, int> run(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {"", -1};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    return {output, ::pclose(pipe)};
}

std::string lastLine(const std::string& text)
{
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

}

TEST(WorldAutoplay, AShortGameReloadsWithoutAMismatch)
{
    const auto dev = devTool();
    if (!std::filesystem::exists(dev))
        GTEST_SKIP() << "zarkwell-dev is not built";
    std::random_device entropy;
    const auto storage = std::filesystem::temp_directory_path() / ("zw-autoplay-" + std::to_string(entropy()));
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
    const auto [output, status] = run(env + dev.string() + " autoplay --turns 400 --seed 3 --reload-every 50 --fresh --storage "
        + storage.string());
    const std::string summary = lastLine(output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(summary.rfind("turns=400 battles=", 0), 0u) << summary;
    EXPECT_NE(summary.find(" reloads=8 mismatches=0"), std::string::npos) << summary;

    // The save it left deciphers with the install GUID kept in the app data.
    std::string guid;
    {
        const auto [appData, ignored] = run("cat " + (storage / "appData.xml").string());
        const auto open = appData.find("<guid>");
        if (open != std::string::npos)
            guid = appData.substr(open + 6, 36);
    }
    if (!guid.empty()) {
        const auto [document, decodeStatus] =
            run(env + dev.string() + " save decode " + (storage / "save/save.xml").string() + " --id " + guid);
        EXPECT_EQ(decodeStatus, 0);
        EXPECT_EQ(document.rfind("<savedata><values>", 0), 0u) << document.substr(0, 80);
    }
    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
}
