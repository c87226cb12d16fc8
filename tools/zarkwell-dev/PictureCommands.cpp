// The scene kind "item": a grid of generated items, each picture composed by the game's
// item texture cache from the built item atlas, with its name under it and its
// attached parts (an armour's helmet) small in the cell's corner:
//   zarkwell-dev scene item --level 5 --seed 7 --screenshot out.png
//     [--count 12] [--consumables 0] [--magic] [--artifacts] [--lang en|ru]
// Names are coloured as the shop colours them: violet artifacts, blue magic items.
// Every item is printed too, with the texture names its picture was made of.
#include "SceneRegistry.h"

#include "Assets.h"
#include "Game.h"
#include "engine/core/Random.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"
#include "engine/io/File.h"
#include "globals/UserSettings.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"
#include "objects/ItemPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace engine::display;
using model::items::Item;

constexpr float kCellWidth = 240, kNameHeight = 56;

// A registry over the application folder whose storage is a throw-away folder, kept
// until the program ends (the scene's frames run after the build returns).
class PictureWorld {
public:
    PictureWorld(const fs::path& appDir, const dev::DevArgs& args)
    {
        std::random_device entropy;
        _storage = fs::temp_directory_path() / ("zarkwell-dev-pictures-" + std::to_string(entropy()));
        fs::create_directories(_storage);
        Game::reset(appDir, _storage);
        engine::Random::install(args.has("--seed") ? std::make_unique<engine::SeededRandom>(args.getInt("--seed", 1))
                                                   : std::make_unique<engine::SeededRandom>());
        const std::string lang = args.get("--lang", "en");
        Game::userSettings->locale = lang == "ru" || lang == "ru-RU" ? "ru-RU" : "en-US";
        Game::itemComponentsManager->load();
        Game::player->hero()->level = std::max<unsigned>(1, unsigned(std::max(0LL, args.getInt("--level", 1))));
    }
    ~PictureWorld()
    {
        std::error_code ignored;
        fs::remove_all(_storage, ignored);
    }

private:
    fs::path _storage;
};

// The game's asset store over the application folder, with the item atlas and the
// text font loaded at once.
bool loadMedia(const fs::path& appDir)
{
    const fs::path media = appDir / "assets" / "media";
    if (!fs::exists(media / "atlasItems.xml")) {
        std::fprintf(stderr, "scene item: no item atlas in %s (build the target media)\n", media.string().c_str());
        return false;
    }
    Assets::setup(appDir);
    Assets::_assets->addTextureAtlas("atlasItems",
        std::make_shared<TextureAtlas>(Texture::fromFile((media / "atlasItems.png").string()),
            engine::io::readFile(media / "atlasItems.xml"), (media / "atlasItems.xml").string()));
    if (!BitmapFont::get(Assets::FontRumpelName) && fs::exists(media / "fonts" / "Rumpel.xml"))
        BitmapFont::registerFont(
            BitmapFont::fromFiles((media / "fonts" / "Rumpel.png").string(), (media / "fonts" / "Rumpel.xml").string()),
            Assets::FontRumpelName);
    return true;
}

std::vector<std::shared_ptr<Item>> makeItems(const dev::DevArgs& args)
{
    const auto& manager = *Game::itemComponentsManager;
    const auto level = unsigned(std::max(0LL, args.getInt("--level", 1)));
    std::vector<std::shared_ptr<Item>> items;
    for (long long i = std::max(0LL, args.getInt("--count", 12)); i > 0; --i) {
        auto item = args.has("--artifacts") ? manager.generateArtifact({})
                                            : manager.generateItemByLevel(level, args.has("--magic"));
        if (item)
            items.push_back(item);
    }
    for (long long i = std::max(0LL, args.getInt("--consumables", 0)); i > 0 && !manager.useItems.empty(); --i)
        items.push_back(manager.useItems[std::size_t(engine::Random::instance().next() * manager.useItems.size())]);
    return items;
}

uint32_t nameColour(const Item& item)
{
    if (item.isArtifact())
        return 0xE0A3FF;
    return item.isMagic() ? 0x33CCFF : 0xFFFFBD;
}

// Fits a picture into a box, never above `most`, and centres it there.
void fit(Image& picture, float x, float y, float width, float height, float most)
{
    const float w = std::max(1.f, picture.width()), h = std::max(1.f, picture.height());
    const float scale = std::min({most, width / w, height / h});
    picture.setScale(scale);
    picture.setPosition(x + (width - w * scale) / 2, y + (height - h * scale) / 2);
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void addCell(Sprite& grid, Item& item, std::size_t index, float cellHeight)
{
    const float x = float(index % 4) * kCellWidth, y = float(index / 4) * cellHeight;
    auto back = grid.addChild(std::make_shared<Quad>(kCellWidth - 8, cellHeight - 8, 0x3A2E24));
    back->setPosition(x + 4, y + 4);

    const float room = cellHeight - kNameHeight - 16;
    // Composed pictures are twice their textures' size: the game shows them at half scale.
    if (auto picture = ItemPictures::createImage(item)) {
        picture->setName(item.code().empty() ? item.name() : item.code());
        fit(*picture, x + 8, y + 8, kCellWidth - 16, room, item.type() == "use" ? 1.f : 0.5f);
        grid.addChild(picture);
    } else {
        std::fprintf(stderr, "scene item: no picture for %s\n", item.fullName().c_str());
    }
    for (std::size_t i = 0; i < item.attachedItems.size(); ++i)
        if (auto part = ItemPictures::createImage(item.attachedItems[i])) {
            fit(*part, x + kCellWidth - 64 - 8, y + 8 + float(i) * 64, 60, 60, 0.5f);
            grid.addChild(part);
        }

    auto name = std::make_shared<TextField>(kCellWidth - 16, kNameHeight, item.fullName(), Assets::FontRumpelName, 22,
        nameColour(item));
    name->setHAlign(HAlign::Center);
    name->setVAlign(VAlign::Center);
    name->setAutoScale(true);
    name->setPosition(x + 8, y + cellHeight - kNameHeight - 8);
    grid.addChild(name);

    std::printf("%zu. %s\n   textures: %s\n", index + 1, item.fullName().c_str(),
        item.type() == "use" ? item.textureName().c_str() : joined(item.textureNames).c_str());
    for (const auto& attached : item.attachedItems)
        std::printf("   %s: %s\n", attached.slotPath.c_str(), joined(attached.textureNames).c_str());
}

bool buildItems(dev::SceneContext& scene)
{
    const fs::path appDir = scene.args.get("--app-dir", scene.appDir);
    try {
        static std::unique_ptr<PictureWorld> world;
        world = std::make_unique<PictureWorld>(appDir, scene.args);
        if (!loadMedia(appDir))
            return false;
        auto stage = scene.app.stage();
        stage->setColor(0x231C17);
        // Laid out on the 960 x 640 grid and shown at half scale, like the game's screens.
        auto grid = stage->addChild(std::make_shared<Sprite>());
        grid->setName("itemGrid");
        grid->setScale(0.5f);
        std::vector<std::shared_ptr<Item>> items = makeItems(scene.args);
        const std::size_t rows = std::max<std::size_t>(1, (items.size() + 3) / 4);
        const float cellHeight = 640.f / float(rows);
        for (std::size_t i = 0; i < items.size(); ++i)
            addCell(*grid, *items[i], i, cellHeight);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scene item: %s\n", error.what());
        return false;
    }
}

const dev::SceneKindRegistration items({"item",
    "--level N [--seed S] [--count 12] [--consumables N] [--magic] [--artifacts] [--lang en|ru]: generated items' "
    "pictures with their names",
    buildItems});

}
