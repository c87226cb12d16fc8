#pragma once
// A fresh registry over temporary folders for each test: a manual clock at 0, a
// scripted random source, and remote log lines captured instead of sent.
#include "Game.h"
#include "common/TcpLogger.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/File.h"
#include "globals/UserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        root = std::filesystem::temp_directory_path()
            / ("zw-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                + std::to_string(seed()));
        appDir = root / "app";
        storageDir = root / "storage";
        std::filesystem::create_directories(appDir);
        std::filesystem::create_directories(storageDir);
        engine::Clock::instance().reset();
        engine::Random::install(std::make_unique<engine::ScriptedRandom>());
        UserSettings::preferredLanguages = [this] { return languages; };
        resetRegistry();
    }

    void TearDown() override
    {
        engine::Clock::instance().reset();
        TcpLogger::setCapture(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A new registry over the same folders; captured lines start afresh.
    void resetRegistry()
    {
        Game::reset(appDir, storageDir);
        lines.clear();
        TcpLogger::setCapture([this](const std::string& line) { lines.push_back(line); });
    }

    // The build's application folder with the shipped data, read only (start-up tests).
    void useShippedApplicationFolder()
    {
        appDir = ZW_APP_DIR;
        resetRegistry();
    }

    // Copies folders of the shipped data (assets/items, assets/strings ...) into this
    // test's application folder; none named: the whole of assets/.
    void copyShippedData(std::initializer_list<const char*> folders = {})
    {
        const std::filesystem::path source = std::filesystem::path(ZW_SOURCE_DIR) / "assets";
        const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        std::filesystem::create_directories(appDir / "assets");
        if (folders.size() == 0)
            std::filesystem::copy(source, appDir / "assets", options);
        for (const char* folder : folders)
            std::filesystem::copy(source / folder, appDir / "assets" / folder, options);
    }

    void writeApp(const std::string& relative, const std::string& text)
    {
        engine::io::writeFileAtomic(appDir / relative, text);
    }
    void writeStorage(const std::string& relative, const std::string& text)
    {
        engine::io::writeFileAtomic(storageDir / relative, text);
    }
    std::string readStorage(const std::string& relative) { return engine::io::readFile(storageDir / relative); }
    bool inStorage(const std::string& relative) { return engine::io::fileExists(storageDir / relative); }

    // The message field of a captured line (after the fourth "::").
    static std::string messageOf(const std::string& line)
    {
        std::size_t at = 0;
        for (int i = 0; i < 4; ++i) {
            at = line.find("::", at);
            if (at == std::string::npos)
                return "";
            at += 2;
        }
        return line.substr(at);
    }

    std::filesystem::path root, appDir, storageDir;
    std::vector<std::string> languages{"en-US"};
    std::vector<std::string> lines;
};
