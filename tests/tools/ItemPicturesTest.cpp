// The item atlas against the item data: every texture name a vessel's templates can
// resolve to (each material, each variant an item can draw) and every consumable's
// picture is a region, and all layers of one vessel share one canvas so they stack.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace arttest;

namespace {

const char* kMaterials[] = {"rusty_iron", "iron", "steel", "dwarven", "mithril", "damask", "sun_alloy", "adamantite"};

std::string replaceFirst(std::string s, const std::string& what, const std::string& with)
{
    auto at = s.find(what);
    if (at != std::string::npos)
        s.replace(at, what.size(), with);
    return s;
}

class ItemAtlas : public testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& r : readAtlas(appDir() + "/assets/media/atlasItems.xml").regions)
            regions[r.name] = r;
        ASSERT_FALSE(regions.empty()) << "build the media target first";
        ASSERT_TRUE(vessels.load_file((std::string(ZW_SOURCE_DIR) + "/assets/items/vessels.xml").c_str()));
    }
    // How many variants a template has: 1, 2, ... while the pictures exist.
    int variantCount(const std::string& resolved) const
    {
        int n = 0;
        while (regions.count(replaceFirst(resolved, "{0}", std::to_string(n + 1))))
            ++n;
        return n;
    }
    std::map<std::string, AtlasRegion> regions;
    pugi::xml_document vessels;
};

}

TEST_F(ItemAtlas, EveryVesselTemplateResolvesForEveryMaterial)
{
    for (auto vessel : vessels.child("vessels").children("vessel")) {
        const std::string name = vessel.attribute("name").as_string();
        for (const char* material : kMaterials) {
            SCOPED_TRACE(name + " of " + material);
            int variants = 0;
            std::vector<std::string> layers;
            for (auto t : vessel.child("textures").children("texture")) {
                const std::string resolved = replaceFirst(t.attribute("name").as_string(), "{material}", material);
                if (resolved.find("{0}") != std::string::npos) {
                    int count = variantCount(resolved);
                    EXPECT_GT(count, 0) << resolved;
                    variants = std::max(variants, count);
                    layers.push_back(replaceFirst(resolved, "{0}", "1"));
                } else {
                    EXPECT_TRUE(regions.count(resolved)) << resolved;
                    layers.push_back(resolved);
                }
            }
            // An attached part (the helmet) takes the variants its armour drew, so it
            // needs a picture for each of them.
            for (auto part : vessel.child("attachedItems").children("attachedItem"))
                for (auto t : part.child("textures").children("texture")) {
                    const std::string resolved = replaceFirst(t.attribute("name").as_string(), "{material}", material);
                    for (int v = 1; v <= std::max(variants, 1); ++v) {
                        const std::string n = replaceFirst(resolved, "{0}", std::to_string(v));
                        EXPECT_TRUE(regions.count(n)) << n;
                    }
                }
            // Stacked layers are drawn at one place: they need one untrimmed size.
            for (const auto& layer : layers)
                if (regions.count(layer) && regions.count(layers.front())) {
                    EXPECT_EQ(regions[layer].frameWidth, regions[layers.front()].frameWidth) << layer;
                    EXPECT_EQ(regions[layer].frameHeight, regions[layers.front()].frameHeight) << layer;
                }
        }
    }
}

TEST_F(ItemAtlas, HoldsExactlyTheTexturesTheItemDataNames)
{
    // The developer command lists every texture the item data can produce.
    const std::string dev = toolPath("zarkwell-dev");
    const auto listing = std::filesystem::temp_directory_path() / ("zw-textures-" + std::to_string(getpid()) + ".txt");
    if (!std::filesystem::exists(dev) || std::system((dev + " textures > " + listing.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "zarkwell-dev is not built";
    std::set<std::string> wanted, held;
    std::istringstream lines(readFile(listing.string()));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            wanted.insert(line);
    std::filesystem::remove(listing);
    for (const auto& [name, region] : regions)
        held.insert(name);
    EXPECT_EQ(held, wanted);
}

TEST_F(ItemAtlas, EveryConsumableHasItsPicture)
{
    pugi::xml_document useItems;
    ASSERT_TRUE(useItems.load_file((std::string(ZW_SOURCE_DIR) + "/assets/items/useItems.xml").c_str()));
    int count = 0;
    for (auto row : useItems.child("useItems").children("useItem")) {
        const std::string texture = row.attribute("textureName").as_string();
        EXPECT_TRUE(regions.count(texture)) << texture;
        if (regions.count(texture)) {
            // Shown at full size inside the 157-unit item frame.
            EXPECT_LE(regions[texture].frameWidth, 157) << texture;
            EXPECT_LE(regions[texture].frameHeight, 157) << texture;
        }
        ++count;
    }
    EXPECT_EQ(count, 29);
}
