// zarkwell-dev assets check: what the code and the data files name that the built
// assets lack. What exists is read from the built application folder; what is named
// comes from the AssetNames tables beside the code and from the data files.
#include "DevCommand.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "engine/anim/DataSetReader.h"
#include "engine/io/Folders.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/components/Vessel.h"

#include <pugixml.hpp>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using engine::anim::ArmatureData;
using engine::anim::DataSet;

namespace {

// Everything the built application folder holds, by name.
struct BuiltAssets {
    // One set takes both loose pictures and atlas regions, so a texture name passes the check
    // whichever way it was packed. Atlases are known by the stem of their image, not of their XML.
    std::set<std::string> textures, atlases, fonts, sounds;
    // A language has an entry only if its names.xml was parsed; missingText counts the entries to
    // notice an absent language.
    std::map<std::string, std::set<std::string>> textKeys;  // by language folder
    std::map<std::string, std::shared_ptr<DataSet>> dataSets;
    // Filled by the readers and printed by check as bad data, where each entry counts as a
    // problem.
    std::vector<std::string> problems;

    // Searches set after set in name order, so if two sets hold an armature of the same name, the
    // alphabetically first set wins. Null when no set has it.
    const ArmatureData* armature(const std::string& name) const
    {
        for (const auto& [setName, set] : dataSets)
            if (const ArmatureData* a = set->armature(name))
                return a;
        return nullptr;
    }
};

// An XML file that does not parse gives an empty name, which matches none of readMedia's branches,
// so the file is passed over.
std::string rootName(const fs::path& xml)
{
    pugi::xml_document doc;
    return doc.load_file(xml.c_str()) ? doc.document_element().name() : "";
}

// Works in two steps because a directory walk has no fixed order: a picture may turn up before the
// atlas XML that claims it. Pictures are therefore only collected during the walk and sorted into
// loose textures and atlas pages after it.
void readMedia(const fs::path& media, BuiltAssets& built)
{
    std::set<std::string> atlasImages;
    std::vector<fs::path> pictures;
    // The iterator would throw on an absent folder. Returning leaves the sets empty, so the names
    // that depend on them are reported as missing.
    if (!fs::exists(media))
        return;
    for (const auto& entry : fs::recursive_directory_iterator(media)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".png") {
            pictures.push_back(path);
            continue;
        }
        if (path.extension() != ".xml")
            continue;
        std::string root = rootName(path);
        if (root == "atlas") {
            pugi::xml_document doc;
            doc.load_file(path.c_str());
            std::string image = doc.child("atlas").attribute("image").value();
            // Kept as a full path, to be compared with the paths of the walk, so pictures of the
            // same file name in different folders stay apart. Animation atlases are recorded too,
            // or their pages would pass for loose textures.
            atlasImages.insert((path.parent_path() / image).string());
            // animation atlases belong to their data sets, not to the game's names
            if (path.parent_path().filename() != "anim")
                built.atlases.insert(fs::path(image).stem().string());
            for (pugi::xml_node region : doc.child("atlas").children("region"))
                if (path.parent_path().filename() != "anim")
                    built.textures.insert(region.attribute("name").value());
        } else if (root == "font") {
            built.fonts.insert(path.stem().string());
        } else if (root == "dataset") {
            // The reader is handed the shared problem list, so whatever it adds there ends up in
            // check's output and exit code.
            auto set = std::make_shared<DataSet>(engine::anim::DataSetReader::readFile(path.string(), built.problems));
            built.dataSets[path.stem().string()] = set;
        }
    }
    for (const auto& picture : pictures)
        if (!atlasImages.count(picture.string()))
            built.textures.insert(picture.stem().string());
}

// Sound ids as the players name them: effects bare, music with their folder.
void readSounds(const fs::path& app, BuiltAssets& built)
{
    if (!fs::exists(app))
        return;
    for (const auto& entry : fs::directory_iterator(app)) {
        // Matches anywhere in the file name, so an archive with something before or after this
        // text is read as well. Only the top level of the folder is searched.
        if (entry.path().filename().string().find("air.Zarkwell.obb") == std::string::npos)
            continue;
        int error = 0;
        zip_t* zip = zip_open(entry.path().c_str(), ZIP_RDONLY, &error);
        if (!zip) {
            built.problems.push_back(entry.path().string() + ": not a readable archive");
            continue;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            fs::path name = zip_get_name(zip, zip_uint64_t(i), 0);
            // The path is taken apart by component: audio/sounds/hit.mp3 gives the folder "sounds"
            // and the id "hit", while audio/music/town.mp3 gives "music/town". The test below
            // steps to the second component only once the first has proved to be "audio".
            auto it = name.begin();
            if (it == name.end() || *it != "audio" || ++it == name.end())
                continue;
            std::string folder = it->string();
            std::string id = name.stem().string();
            built.sounds.insert(folder == "sounds" ? id : folder + "/" + id);
        }
        // Frees the archive without writing anything back.
        zip_discard(zip);
    }
}

void readTexts(const fs::path& app, BuiltAssets& built)
{
    // missingText expects exactly as many languages as are listed here; change both together.
    for (const char* language : {"en_US", "ru_RU"}) {
        pugi::xml_document doc;
        fs::path file = app / "assets/strings" / language / "names.xml";
        if (!doc.load_file(file.c_str())) {
            built.problems.push_back(file.string() + ": cannot be read");
            continue;
        }
        // Creates the entry even if the file holds no strings, so a readable but empty file counts
        // as a language that lacks each key.
        auto& keys = built.textKeys[language];
        for (pugi::xml_node s : doc.document_element().children("string"))
            keys.insert(s.attribute("id").value());
    }
}

// The bone at the end of a dotted path, walking into the child armature each bone's
// slot shows first.
bool hasBonePath(const BuiltAssets& built, const ArmatureData* armature, const std::string& path)
{
    // Start of the current path segment. For "body.arm.weapon" it goes 0, 5, 9, and the last
    // segment is the one with no dot after it.
    std::size_t start = 0;
    // Ends the walk with false when the caller passes a null armature or when a bone has no child
    // armature to go into.
    while (armature) {
        std::size_t dot = path.find('.', start);
        int bone = armature->boneIndex(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (bone < 0)
            return false;
        // The last bone only has to exist; its slot and displays do not matter.
        if (dot == std::string::npos)
            return true;
        int slot = armature->slotOfBone(bone);
        const ArmatureData* child = nullptr;
        // Picture displays are skipped, and so is an armature display whose name no data set
        // knows; the first one that resolves becomes the child.
        if (slot >= 0)
            for (const auto& display : armature->slots[slot].displays)
                if (!child && display.kind == engine::anim::DisplayData::Kind::Armature)
                    child = built.armature(display.name);
        armature = child;
        start = dot + 1;
    }
    return false;
}

// Returns an empty string when the asset exists, otherwise the text to print. An unknown armature
// counts as a missing movement, label or bone path, because each of these lookups allows for null.
std::string missingText(const BuiltAssets& built, const AssetName& n)
{
    switch (n.kind) {
    case AssetKind::Texture: return built.textures.count(n.name) ? "" : n.name;
    case AssetKind::Atlas: return built.atlases.count(n.name) ? "" : n.name;
    case AssetKind::DataSet: return built.dataSets.count(n.name) ? "" : n.name;
    case AssetKind::Armature: return built.armature(n.name) ? "" : n.name;
    case AssetKind::Font: return built.fonts.count(n.name) ? "" : n.name;
    case AssetKind::Sound: return built.sounds.count(n.name) ? "" : n.name;
    case AssetKind::Movement: {
        const ArmatureData* a = built.armature(n.armature);
        return a && a->movement(n.name) ? "" : n.armature + ": " + n.name;
    }
    case AssetKind::FrameLabel: {
        const ArmatureData* a = built.armature(n.armature);
        const auto* m = a ? a->movement(n.movement) : nullptr;
        bool found = false;
        // The conditional yields a temporary vector, which the range-for keeps alive for the whole
        // loop; without a movement it is empty and the label counts as missing.
        for (const auto& label : m ? m->labels : std::vector<engine::anim::FrameLabel>{})
            found = found || label.name == n.name;
        return found ? "" : n.armature + ": " + n.movement + ": " + n.name;
    }
    case AssetKind::BonePath:
        return hasBonePath(built, built.armature(n.armature), n.name) ? "" : n.armature + ": " + n.name;
    case AssetKind::TextKey: {
        std::string missing;
        // A key found only in en_US gives "key (ru_RU)"; one found in neither gives "key (en_US,
        // ru_RU)".
        for (const auto& [language, keys] : built.textKeys)
            if (!keys.count(n.name))
                missing += (missing.empty() ? "" : ", ") + language;
        // Without the count of two, a key would pass when no language could be read, since there
        // would be nothing to miss it.
        return missing.empty() && built.textKeys.size() == 2 ? "" : n.name + " (" + missing + ")";
    }
    }
    // Reached only by a kind the switch does not handle, which is then reported instead of passing
    // unnoticed.
    return n.name;
}

// The text keys the item files and the monster prefixes name: the attributes that hold
// a key rather than a number, a kind or a picture.
AssetNames::Table dataTextKeys(const fs::path& app)
{
    static const std::set<std::string> keyAttributes{"name", "name1", "name2", "namePrefix", "description",
        "shortDescriptionTemplate", "fullDescriptionTemplate", "text"};
    std::vector<fs::path> files{app / "assets/monsterPrefixes.xml"};
    if (fs::exists(app / "assets/items"))
        for (const auto& entry : fs::directory_iterator(app / "assets/items"))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path());
    // A set, so a key shared by many items is reported once.
    std::set<std::string> keys;
    for (const auto& file : files) {
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str()))
            continue; // the item loader below names a damaged file
        // Takes the attributes at any depth, so the nesting of the elements does not matter;
        // parent() is the element that owns the attribute.
        for (pugi::xpath_node n : doc.select_nodes("//@*")) {
            std::string value = n.attribute().value();
            // a picture's <texture name> is a texture template, checked with the textures
            if (keyAttributes.count(n.attribute().name()) && !value.empty() && std::string(n.parent().name()) != "texture")
                keys.insert(value);
        }
    }
    AssetNames::Table table{"assets/items, assets/monsterPrefixes.xml", {}};
    for (const auto& key : keys)
        table.names.push_back({AssetKind::TextKey, key});
    return table;
}

// What the data files name: the monsters' armatures, the items' pictures and bones,
// and, inside each data set, its pictures and child armatures.
std::vector<AssetNames::Table> dataFileTables(const fs::path& app, const BuiltAssets& built)
{
    std::vector<AssetNames::Table> tables;
    AssetNames::Table monsters{"assets/monsters", {}};
    if (fs::exists(app / "assets/monsters"))
        for (const auto& entry : fs::directory_iterator(app / "assets/monsters")) {
            pugi::xml_document doc;
            // The query steps back up to the owning element, since the result is read through
            // node(), which is null for an attribute result.
            if (doc.load_file(entry.path().c_str()))
                for (pugi::xpath_node n : doc.select_nodes("//@armature/.."))
                    monsters.names.push_back({AssetKind::Armature, n.node().attribute("armature").value()});
        }
    tables.push_back(std::move(monsters));

    AssetNames::Table items{"assets/items", {}};
    try {
        // The folders must point at the application being checked before the manager loads.
        engine::io::Folders::instance().set(app, {});
        model::items::ItemComponentsManager manager;
        manager.load();
        for (const auto& name : manager.allTextureNames(1))
            items.names.push_back({AssetKind::Texture, name});
        // Vessels and their attached items can share a slot path; each distinct path is walked
        // once, starting from the "hero" armature.
        std::set<std::string> paths;
        for (const auto& vessel : manager.vessels) {
            if (!vessel->slotPath.empty())
                paths.insert(vessel->slotPath);
            for (const auto& attached : vessel->attachedItems)
                if (!attached.slotPath.empty())
                    paths.insert(attached.slotPath);
        }
        for (const auto& path : paths)
            items.names.push_back({AssetKind::BonePath, path, "hero"});
    } catch (const std::exception& e) {
        std::printf("  (the item data files cannot be read: %s)\n", e.what());
    }
    tables.push_back(std::move(items));
    tables.push_back(dataTextKeys(app));

    for (const auto& [setName, set] : built.dataSets) {
        AssetNames::Table inner{"data set " + setName, {}};
        pugi::xml_document doc;
        // These are the atlases readMedia leaves out of the game's names, so their regions are
        // read here, separately for each data set.
        fs::path atlasXml = app / "assets/media/anim" / (set->atlas + ".xml");
        std::set<std::string> regions;
        // Without a readable atlas its name goes in with the path appended, which keeps
        // missingText from finding it, and the empty region set makes each picture of the data set
        // count as missing.
        if (doc.load_file(atlasXml.c_str()))
            for (pugi::xml_node r : doc.child("atlas").children("region"))
                regions.insert(r.attribute("name").value());
        else
            inner.names.push_back({AssetKind::Atlas, set->atlas + " (" + atlasXml.string() + ")"});
        for (const auto& armature : set->armatures)
            for (const auto& slot : armature.slots)
                for (const auto& display : slot.displays) {
                    // Child armatures are added unjudged and later looked up across all data sets.
                    // Pictures are judged here against this set's own atlas, and only absent ones
                    // are added: region "hand" of atlas "hero" becomes "hero/hand (region)", a
                    // mark that check's report looks for.
                    if (display.kind == engine::anim::DisplayData::Kind::Armature)
                        inner.names.push_back({AssetKind::Armature, display.name});
                    else if (!regions.count(display.name))
                        inner.names.push_back({AssetKind::Texture, set->atlas + "/" + display.name + " (region)"});
                }
        tables.push_back(std::move(inner));
    }
    return tables;
}

int check(const std::vector<std::string>& words)
{
    dev::DevArgs args(words);
    // The option wins over the ZW_APP_DIR environment variable, which wins over the folder built
    // in at compile time.
    fs::path app = args.get("--app-dir", std::getenv("ZW_APP_DIR") ? std::getenv("ZW_APP_DIR") : ZW_APP_DIR);
    bool reportOnly = args.has("--report-only");

    BuiltAssets built;
    // The three readers must finish before any table is judged; dataFileTables also goes through
    // the data sets readMedia found.
    readMedia(app / "assets/media", built);
    readSounds(app, built);
    readTexts(app, built);

    std::size_t missing = 0;
    auto report = [&](const AssetNames::Table& table) {
        for (const auto& name : table.names) {
            std::string text = missingText(built, name);
            // a region name already judged missing by its data set
            if (text.empty() && !(name.kind == AssetKind::Texture && name.name.find(" (region)") != std::string::npos))
                continue;
            if (text.empty())
                text = name.name;
            std::printf("missing %s: %s  [%s]\n", AssetNames::kindName(name.kind), text.c_str(), table.owner.c_str());
            ++missing;
        }
    };
    for (const auto& table : AssetNames::tables())
        report(table);
    for (const auto& table : dataFileTables(app, built))
        report(table);
    // Bad data adds to the same count, so it fails the check just as a missing asset does.
    for (const auto& problem : built.problems) {
        std::printf("bad data: %s\n", problem.c_str());
        ++missing;
    }
    std::printf("%zu problem(s) in %s (%zu of %zu data sets, %zu textures, %zu sounds, %zu fonts read)\n", missing,
        app.c_str(), built.dataSets.size(), Assets::dataSetFiles().size(), built.textures.size(), built.sounds.size(), built.fonts.size());
    // Exit code 1 means problems were found; with --report-only they are still printed but the
    // code is 0.
    return missing > 0 && !reportOnly ? 1 : 0;
}

// Registers itself while static objects are constructed, so nothing here calls it by name.
const dev::DevCommandRegistration registration({"assets",
    "assets check [--app-dir DIR] [--report-only]   list what the code and data name that the built assets lack",
    [](const std::vector<std::string>& args) {
        // Wrong usage returns 2, distinct from the 1 of a check that found problems.
        if (args.empty() || args[0] != "check") {
            std::fprintf(stderr, "usage: zarkwell-dev assets check [--app-dir DIR] [--report-only]\n");
            return 2;
        }
        // Drops the word "check", leaving only the options to parse.
        return check(std::vector<std::string>(args.begin() + 1, args.end()));
    }});

}
