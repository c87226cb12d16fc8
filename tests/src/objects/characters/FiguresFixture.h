/*
 * Builds small figures from XML text and dresses them in real items, so tests can look into gear
 * slots without the shipped art. SetUp loads the item data, writes the figures' data set to disk
 * and parses it. A test then makes gear with item(), puts it on the player with equip(), and
 * creates a figure, which reads its gear from the player's inventory. Random draws have to be
 * scripted before the figure is created, because its first pauses are drawn at once. The texture
 * cache and the texture lookup outlive a single test, so they are reset both before and after.
 */
#pragma once
// The hero's three looks and two monsters as small armatures with the real gear bones,
// the shipped item data, and a flat picture for every layer of the items a test makes,
// on the shell's test stage with the manual clock.
#include "src/screens/ShellFixture.h"
#include "support/FlatTexture.h"

#include "engine/anim/Bone.h"
#include "globals/ItemTextureCache.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/components/AttachedItem.h"

namespace figures_fixture {

// The gear bones as the hero's tree has them: each slot path ends in a bone of a
// child armature, or (the shield) of the figure itself.
inline std::string gearTree(const std::string& name, const std::string& idle, bool withFace)
{
    // The raw string is cut at three places to insert the armature's name, its idle movement and
    // its head. With a face the head is hero_head, which has eyes to blink and nod movements;
    // without one it is plain_head. Both lead through head_inner to helmet_container, so the path
    // "head.head_inner.helmet_container" works for either. A slot with display -1 starts empty, so
    // a picture found there later was put there by the gear code.
    return R"(
  <armature name=")" + name + R"(">
    <bone name="root"/><bone name="lev_palbci" parent="root"/><bone name="torso" parent="root"/>
    <bone name="lev_ple4o" parent="root"/><bone name="prav_ple4o" parent="root"/>
    <bone name="head" parent="torso" y="-80"/><bone name="shield" parent="root"/>
    <slot name="lev_palbci"><armature name="gear_hand"/></slot>
    <slot name="torso"><armature name="gear_torso"/></slot>
    <slot name="lev_ple4o"><armature name="gear_lev"/></slot>
    <slot name="prav_ple4o"><armature name="gear_prav"/></slot>
    <slot name="head"><armature name=")" + (withFace ? "hero_head" : "plain_head") + R"("/></slot>
    <slot name="shield" display="-1"/>
    <animation name=")" + idle + R"(" duration="2" loop="0"/>
    <animation name="GO" duration="0.5" loop="0"/><animation name="RUN" duration="0.4" loop="0"/>
    <animation name="ATTACK_NORMAL" duration="0.5"><label name="STAKEHIT1" time="0.3"/></animation>
    <animation name="STAKEHIT1" duration="0.3"/><animation name="APPEARING" duration="0.6"/>
    <animation name="TAKEHIT_NORMAL" duration="0.3"/><animation name="LOSE" duration="0.5"/>
    <animation name="WIN" duration="0.5"/><animation name="STANDING_TOWN" duration="2" loop="0"/>
  </armature>)";
}

// Holds the child armatures that gearTree names and the figures themselves. The hero idles in
// STANDING2, the skeleton and the goblin in STANDING. The reaper and the beetle have only a root
// bone, so any gear path fails on them, which lets a test show that gear is not tried there.
inline std::string dataSet()
{
    // The names here must match the slot paths used in code and tests: "torso.armor_container" is
    // the slot torso of the figure, then the slot armor_container of gear_torso. Renaming one side
    // alone breaks the lookup.
    return R"(<dataset name="figuretest" atlas="figures_atlas">
  <armature name="gear_hand"><bone name="lev_weapon_container"/><slot name="lev_weapon_container" display="-1"/></armature>
  <armature name="gear_torso"><bone name="armor_container"/><slot name="armor_container" display="-1"/></armature>
  <armature name="gear_lev"><bone name="lev_naple4_container"/><slot name="lev_naple4_container" display="-1"/></armature>
  <armature name="gear_prav"><bone name="prav_naple4_container"/><slot name="prav_naple4_container" display="-1"/></armature>
  <armature name="hero_eyes"><bone name="eyes_shape"/><animation name="BLINK" duration="0.24"/><animation name="OTHER" duration="1"/></armature>
  <armature name="hero_head_inner">
    <bone name="eyes"/><bone name="helmet_container"/>
    <slot name="eyes"><armature name="hero_eyes"/></slot><slot name="helmet_container" display="-1"/>
  </armature>
  <armature name="hero_head"><bone name="head_inner"/><slot name="head_inner"><armature name="hero_head_inner"/></slot>
    <animation name="NOD1" duration="0.5"/><animation name="NOD2" duration="0.5"/>
  </armature>
  <armature name="plain_inner"><bone name="helmet_container"/><slot name="helmet_container" display="-1"/></armature>
  <armature name="plain_head"><bone name="head_inner"/><slot name="head_inner"><armature name="plain_inner"/></slot></armature>
)" + gearTree("hero", "STANDING2", true)
        + gearTree("Characters/Skeleton/skeleton", "STANDING", false) + gearTree("goblin", "STANDING", false) + R"(
  <armature name="Characters/Reaper/reaper"><bone name="root"/>
    <animation name="STANDING" duration="2" loop="0"/><animation name="RUN" duration="0.4" loop="0"/>
  </armature>
  <armature name="beetle"><bone name="root"/>
    <animation name="STANDING" duration="2" loop="0"/><animation name="APPEARING" duration="0.6"/>
    <animation name="ATTACK_NORMAL" duration="0.5"/><animation name="STAKEHIT1" duration="0.3"/>
  </armature>
</dataset>
)";
}

}

class FiguresFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The data files have to be in place before the components manager loads them two lines
        // below.
        copyShippedData({"items", "strings", "monsters", "monsterPrefixes.xml"});
        Utils::reset();
        Game::itemComponentsManager->load();
        installDataSet("figuretest");
        auto file = appDir / "assets/media/anim/figuretest.xml";
        // The text goes through a real file because the factory parses a data set from a path.
        fixtures::writeText(file.string(), figures_fixture::dataSet());
        Assets::factory->parseDataSet(file.string());
        // Runs work posted to the clock right away, so nothing left over from loading falls into a
        // test's first frame.
        engine::Clock::instance().runPosted();
        ItemTextureCache::instance()->clear();
        // Items name their layers before the test gives them pictures.
        model::items::Item::installTextureLookup({});
    }

    void TearDown() override
    {
        // The cache and the lookup are cleared while the shell still exists, before the base class
        // takes it down.
        ItemTextureCache::instance()->clear();
        model::items::Item::installTextureLookup({});
        ShellFixture::TearDown();
    }

    // An item of the shipped data whose every layer has a flat picture.
    std::shared_ptr<model::items::Item> item(const std::string& vessel, const std::string& material = "Smaterial_iron")
    {
        auto made = Game::itemComponentsManager->getItem(vessel, material);
        // This call has to come first: it fills in the layer names that the loops below go
        // through. An item taken straight from the manager gets no pictures, which is how a test
        // makes a sword that cannot be drawn.
        made->initTextures();
        for (const auto& name : made->textureNames)
            Assets::_assets->addTexture(name, flatTexture(20, 20, 0x808080));
        // Attached parts, such as the helmet that comes with an armour, keep their own layer
        // names. Without this loop the main piece would have pictures and its parts none.
        for (const auto& part : made->attachedItems)
            for (const auto& name : part.textureNames)
                Assets::_assets->addTexture(name, flatTexture(20, 10, 0x606060));
        return made;
    }

    // The item has to be in the inventory before it is equipped. A figure made afterwards wears
    // it; one that already exists needs updateItems() to follow the change.
    void equip(const std::shared_ptr<model::items::Item>& gear)
    {
        Game::player->inventory->addItem(gear);
        Game::player->inventory->equipItem(gear);
    }

    // The values are used in the order given, one per draw. With {0, 1, 1} the hero's first blink
    // pause is the shortest, 1000 ms, and the first nod pause the longest, 5000 ms.
    void script(std::initializer_list<double> draws)
    {
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>(draws)));
    }
};
