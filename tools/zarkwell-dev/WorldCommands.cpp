// World commands: a whole game played through the model, and the save file's cipher.
#include "DevCommand.h"
#include "WorldAutoplay.h"

#include "common/Crypting.h"
#include "engine/io/File.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

namespace {

// zarkwell-dev autoplay --turns N --seed S --storage DIR [--reload-every K] [--fresh] [--app-dir DIR]
int autoplay(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    dev::WorldAutoplay::Options settings;
    settings.turns = static_cast<unsigned>(std::max(0LL, options.getInt("--turns", 1000)));
    settings.seed = static_cast<uint64_t>(options.getInt("--seed", 1));
    settings.reloadEvery = static_cast<unsigned>(std::max(0LL, options.getInt("--reload-every", 100)));
    settings.appDir = options.get("--app-dir", ZW_APP_DIR);
    if (options.has("--storage")) {
        settings.storageDir = options.get("--storage");
    } else {
        std::random_device entropy;
        settings.storageDir = std::filesystem::temp_directory_path() / ("zarkwell-autoplay-" + std::to_string(entropy()));
    }
    if (options.has("--fresh")) // a game from its first start
        std::filesystem::remove_all(settings.storageDir);
    std::filesystem::create_directories(settings.storageDir);

    dev::WorldAutoplay play(settings);
    const dev::WorldAutoplay::Tally tally = play.run();
    if (tally.mismatches > 0)
        std::fprintf(stderr, "first mismatch after a reload:\n%s\n", play.firstMismatch().c_str());
    std::printf("dungeons=%u errors=%u\n", tally.dungeons, tally.errors);
    std::printf("turns=%u battles=%u deaths=%u level=%u gold=%u position=%u reloads=%u mismatches=%u\n", tally.turns,
        tally.battles, tally.deaths, dev::WorldAutoplay::heroLevel(), dev::WorldAutoplay::gold(),
        dev::WorldAutoplay::position(), tally.reloads, tally.mismatches);
    return tally.mismatches == 0 ? 0 : 1;
}

// zarkwell-dev save decode FILE --id ID        prints the document
// zarkwell-dev save encode IN OUT --id ID      enciphers a document into a save file
int save(const std::vector<std::string>& args)
{
    dev::DevArgs options(args);
    const auto& words = options.words();
    const std::string id = options.get("--id");
    if (words.size() >= 2 && words[0] == "decode") {
        // A foreign key deciphers to noise rather than failing: refuse it as the game's
        // reader would, instead of printing the noise as if it were the document.
        const std::string document = common::Crypting::decrypt(engine::io::readFile(words[1]), id);
        if (document.find("savedata") == std::string::npos) {
            std::fprintf(stderr, "zarkwell-dev save: %s does not decipher to a save with this --id\n",
                words[1].c_str());
            return 1;
        }
        std::cout << document << "\n";
        return 0;
    }
    if (words.size() >= 3 && words[0] == "encode") {
        std::string document = engine::io::readFile(words[1]);
        while (!document.empty() && (document.back() == '\n' || document.back() == '\r'))
            document.pop_back(); // the line end that decode prints
        engine::io::writeFileAtomic(words[2], common::Crypting::encrypt(document, id));
        return 0;
    }
    std::fprintf(stderr, "usage: zarkwell-dev save decode FILE --id ID | save encode IN OUT --id ID\n");
    return 2;
}

const dev::DevCommandRegistration autoplayCommand{{"autoplay",
    "autoplay --turns N --seed S --storage DIR [--reload-every K] [--fresh]: play the model, reload and compare", autoplay}};
const dev::DevCommandRegistration saveCommand{
    {"save", "save decode FILE --id ID | save encode IN OUT --id ID: the save file's cipher", save}};

}
