// The scene kind "sheet": every region of one built atlas on the stage, each in a cell
// with its name, so the whole atlas can be looked over in one screenshot:
//   zarkwell-dev scene sheet ATLAS --screenshot out.png [--width 1920 --height 1280]
// ATLAS is looked up in assets/media/ (ATLAS.xml) and assets/media/anim/ (a data set's
// atlas); a larger --width/--height gives the small cells more pixels.
#include "SceneRegistry.h"

#include "engine/display/BitmapFont.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace engine::display;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

fs::path findAtlas(const fs::path& media, const std::string& name)
{
    for (const fs::path& p : {media / (name + ".xml"), media / "anim" / (name + ".xml"), media / "anim" / (name + "_atlas.xml")})
        if (fs::exists(p) && readText(p).find("<atlas") != std::string::npos)
            return p;
    return {};
}

bool buildSheet(dev::SceneContext& scene)
{
    if (scene.args.words().size() < 2) {
        std::fprintf(stderr, "usage: zarkwell-dev scene sheet ATLAS [--screenshot FILE]\n");
        return false;
    }
    const fs::path media = fs::path(scene.args.get("--app-dir", scene.appDir)) / "assets" / "media";
    const fs::path xmlPath = findAtlas(media, scene.args.words()[1]);
    if (xmlPath.empty()) {
        std::fprintf(stderr, "scene sheet: no atlas '%s' in %s\n", scene.args.words()[1].c_str(), media.string().c_str());
        return false;
    }
    const std::string xml = readText(xmlPath);
    auto atlas = std::make_shared<TextureAtlas>(
        Texture::fromFile((xmlPath.parent_path() / TextureAtlas::imageNameOf(xml, xmlPath.string())).string()), xml,
        xmlPath.string());
    if (!BitmapFont::get("Rumpel") && fs::exists(media / "fonts" / "Rumpel.xml"))
        BitmapFont::registerFont(BitmapFont::fromFiles((media / "fonts" / "Rumpel.png").string(),
                                                       (media / "fonts" / "Rumpel.xml").string()), "Rumpel");

    auto stage = scene.app.stage();
    stage->setColor(0x231C17);
    const std::vector<std::string> names = atlas->names();
    const float width = stage->stageWidth(), height = stage->stageHeight();
    // Cells roughly as wide as tall, with a strip under each for its name.
    const int columns = std::max(1, int(std::ceil(std::sqrt(names.size() * width / height))));
    const int rows = std::max(1, int((names.size() + columns - 1) / columns));
    const float cellW = width / columns, cellH = height / rows, labelH = cellH * 0.28f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float x = float(i % columns) * cellW, y = float(i / columns) * cellH;
        auto back = std::make_shared<Quad>(cellW - 2, cellH - 2, 0x3A2E24);
        back->setPosition(x + 1, y + 1);
        stage->addChild(back);
        auto image = std::make_shared<Image>(atlas->getTexture(names[i]));
        // Measured before scaling: width() and height() are the scaled bounds.
        const float w = std::max(1.0f, image->width()), h = std::max(1.0f, image->height());
        const float room = std::min(cellW - 4, cellH - labelH - 4);
        const float scale = std::min({1.0f, room / w, room / h});
        image->setScale(scale);
        image->setPosition(x + (cellW - w * scale) / 2, y + 2 + (cellH - labelH - 4 - h * scale) / 2);
        image->setName(names[i]);
        stage->addChild(image);
        // The folder and the picture on two lines: long item names stay readable in
        // small cells, where one line would be scaled down to a smudge.
        const std::size_t slash = names[i].rfind('/');
        const std::string caption =
            slash == std::string::npos ? names[i] : names[i].substr(0, slash + 1) + "\n" + names[i].substr(slash + 1);
        auto label = std::make_shared<TextField>(cellW - 2, labelH, caption, "Rumpel", labelH * 0.42f, 0xFFFFBD);
        label->setHAlign(HAlign::Center);
        label->setAutoScale(true);
        label->setPosition(x + 1, y + cellH - labelH - 1);
        stage->addChild(label);
    }
    std::printf("sheet %s: %zu regions\n", xmlPath.string().c_str(), names.size());
    return true;
}

const dev::SceneKindRegistration sheet({"sheet", "ATLAS: every region of a built atlas with its name", buildSheet});

}
