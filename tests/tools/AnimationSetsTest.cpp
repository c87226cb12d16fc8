// The shared animation data sets: the armatures, movements, frame labels and bone
// paths the game plays and dresses, and every picture they name in their own atlas.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <sstream>

using namespace arttest;

namespace {

// One `animation` element of an armature. `load` keeps its labels in the order the file lists them
// and doesn't sort, so tests that depend on the order compare the times themselves.
struct Movement {
    std::string name;
    std::vector<std::pair<std::string, float>> labels; // in time order
};

// What the tests need to know of one armature, filled in by `load`. It links to other armatures by
// name only, so following a link takes the whole set's map.
struct ArmatureInfo {
    std::set<std::string> bones;
    // Holds one armature per bone: the first `armature` child of a slot, and the first such slot
    // if several share a bone.
    std::map<std::string, std::string> childOfBone; // bone -> the armature its slot shows
    std::vector<Movement> movements;
    // Gives null for an unknown name. The pointer leads into `movements`, so it holds only while
    // this object lives and the vector isn't changed.
    const Movement* movement(const std::string& name) const
    {
        for (const auto& m : movements)
            if (m.name == name)
                return &m;
        return nullptr;
    }
};

// Keeps no state between calls: each `load` parses the files again and returns a map that the test
// owns.
class DataSets : public testing::Test {
protected:
    // Reads a set and checks that its pictures are regions of its atlas.
    std::map<std::string, ArmatureInfo> load(const std::string& set)
    {
        // Uses EXPECT throughout, so one run reports all the bad bones, slots and pictures of a
        // set. If the file can't be read, pugixml hands out empty nodes and the map comes back
        // empty, which is why callers assert that an armature is there before using it.
        const std::string folder = appDir() + "/assets/media/anim/";
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((folder + set + ".xml").c_str())) << set << ": build the media target first";
        auto root = doc.child("dataset");
        EXPECT_EQ(std::string(root.attribute("name").as_string()), set);
        // Without an `atlas` attribute the name is built from the set's: "loading" gives
        // "loading_atlas", read from loading_atlas.xml.
        const std::string atlasName = root.attribute("atlas").as_string((set + "_atlas").c_str());
        std::set<std::string> regions;
        for (const auto& r : readAtlas(folder + atlasName + ".xml").regions)
            regions.insert(r.name);
        EXPECT_FALSE(regions.empty()) << atlasName;
        std::map<std::string, ArmatureInfo> out;
        for (auto a : root.children("armature")) {
            ArmatureInfo& info = out[a.attribute("name").as_string()];
            for (auto b : a.children("bone")) {
                // A bone hangs on one declared before it, or the runtime drops it.
                const std::string parent = b.attribute("parent").as_string();
                // Tested before the bone itself is inserted, so a bone that names itself as its
                // parent fails too.
                EXPECT_TRUE(parent.empty() || info.bones.count(parent)) << set << ": " << b.attribute("name").as_string();
                info.bones.insert(b.attribute("name").as_string());
            }
            for (auto s : a.children("slot")) {
                // A slot without a `bone` attribute is taken to sit on the bone of its own name.
                const std::string bone = s.attribute("bone").as_string(s.attribute("name").as_string());
                for (auto image : s.children("image"))
                    EXPECT_TRUE(regions.count(image.attribute("name").as_string())) << set << ": " << image.attribute("name").as_string();
                if (auto child = s.child("armature"))
                    info.childOfBone.emplace(bone, child.attribute("name").as_string());
                EXPECT_TRUE(info.bones.count(bone)) << "slot on a missing bone " << bone;
            }
            for (auto m : a.children("animation")) {
                Movement movement{m.attribute("name").as_string(), {}};
                for (auto l : m.children("label"))
                    movement.labels.push_back({l.attribute("name").as_string(), l.attribute("time").as_float()});
                // A missing duration reads as 0 and fails here as well.
                EXPECT_GT(m.attribute("duration").as_float(), 0) << movement.name;
                info.movements.push_back(movement);
            }
        }
        // Waits until the whole file is read, because a slot may show an armature that is declared
        // further down.
        for (const auto& [name, info] : out)
            for (const auto& [bone, child] : info.childOfBone)
                EXPECT_TRUE(out.count(child)) << name << "." << bone << " shows a missing armature " << child;
        return out;
    }

    // Walks "a.b.c" through child armatures; the armature that owns the last bone.
    static const ArmatureInfo* owner(const std::map<std::string, ArmatureInfo>& set, const std::string& start,
                                     const std::string& path, std::string& lastBone)
    {
        // With "head.head_inner.eyes" from "hero", the walk goes to the armature shown on `head`,
        // then to the one shown on its `head_inner`, and returns that one with `lastBone` set to
        // "eyes". A missing bone, or a bone on the way that shows no armature, gives null and
        // leaves `lastBone` alone. `start` must be in the set, as `at` throws otherwise, and
        // `path` must not be empty.
        const ArmatureInfo* current = &set.at(start);
        std::stringstream parts(path);
        std::string bone;
        std::vector<std::string> names;
        while (std::getline(parts, bone, '.'))
            names.push_back(bone);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!current->bones.count(names[i]))
                return nullptr;
            // The last bone only has to exist; it needn't show an armature. A path of one part,
            // such as "shield", therefore returns the start armature itself.
            if (i + 1 == names.size())
                break;
            auto child = current->childOfBone.find(names[i]);
            if (child == current->childOfBone.end() || !set.count(child->second))
                return nullptr;
            current = &set.at(child->second);
        }
        lastBone = names.back();
        return current;
    }
};

}

TEST_F(DataSets, StartUpOverlaysAndTutorialPointer)
{
    struct Case { const char* set; const char* armature; const char* movement; };
    for (const Case& c : {Case{"loading", "loading", "LOADING"}, Case{"logo_studio_move", "tolvane", "LOGO_MOVE"},
                          Case{"FadingEffect", "fade", "FADE_IN"}, Case{"help_scenario", "help_arrow_container", "ARROW_TILT"}}) {
        SCOPED_TRACE(c.set);
        auto set = load(c.set);
        // Has to be an ASSERT before the lookup: `set[...]` on a missing name would quietly add an
        // empty armature.
        ASSERT_TRUE(set.count(c.armature));
        EXPECT_TRUE(set[c.armature].movement(c.movement));
    }
    auto fade = load("FadingEffect");
    const Movement* fadeIn = fade["fade"].movement("FADE_IN");
    ASSERT_TRUE(fadeIn);
    // The screen switch waits for exactly these two labels, the shroud first.
    ASSERT_EQ(fadeIn->labels.size(), 2u);
    EXPECT_EQ(fadeIn->labels[0].first, "FADE_SHROUD");
    EXPECT_EQ(fadeIn->labels[1].first, "FADE_OUT");
    EXPECT_LT(fadeIn->labels[0].second, fadeIn->labels[1].second);
}

TEST_F(DataSets, HeroPlaysEveryMovementAndHasEveryEquipmentBone)
{
    auto set = load("Zarkwell");
    ASSERT_TRUE(set.count("hero"));
    const ArmatureInfo& hero = set["hero"];
    for (const char* m : {"STANDING2", "GO", "RUN", "ATTACK_NORMAL", "STAKEHIT1", "TAKEHIT_NORMAL", "LOSE", "WIN", "STANDING_TOWN"})
        EXPECT_TRUE(hero.movement(m)) << m;
    // The loop above only EXPECTs and carries on, so this stops the test before a null movement is
    // dereferenced.
    ASSERT_TRUE(hero.movement("ATTACK_NORMAL"));
    const auto& labels = hero.movement("ATTACK_NORMAL")->labels;
    // Exactly one label, which bears the same name as the separate STAKEHIT1 movement in the list
    // above.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].first, "STAKEHIT1");

    for (const char* path : {"lev_palbci.lev_weapon_container", "torso.armor_container", "lev_ple4o.lev_naple4_container",
                             "prav_ple4o.prav_naple4_container", "head.head_inner.helmet_container", "shield"}) {
        std::string bone;
        const ArmatureInfo* armature = owner(set, "hero", path, bone);
        ASSERT_TRUE(armature) << path;
        // Dressing a bone sets its armature playing in a loop: it needs a movement.
        EXPECT_FALSE(armature->movements.empty()) << path;
    }
    ASSERT_TRUE(hero.childOfBone.count("head"));
    // If the set lacked this armature, the lookup would add an empty one and the NOD checks would
    // fail. Adding to a std::map doesn't move its other entries, so `hero` stays valid.
    const ArmatureInfo& head = set[hero.childOfBone.at("head")];
    EXPECT_TRUE(head.movement("NOD1"));
    EXPECT_TRUE(head.movement("NOD2"));
    std::string bone;
    // `owner` stops at the armature that holds the `eyes` bone. The blink belongs to the armature
    // shown on that bone, hence the further step through `childOfBone`.
    const ArmatureInfo* face = owner(set, "hero", "head.head_inner.eyes", bone);
    ASSERT_TRUE(face);
    ASSERT_TRUE(face->childOfBone.count("eyes"));
    EXPECT_FALSE(set[face->childOfBone.at("eyes")].movements.empty()) << "the eyes need a blink";
}

TEST_F(DataSets, MapDieTossesAndLandsOnEachFace)
{
    auto set = load("Zarkwell");
    ASSERT_TRUE(set.count("Cube/cube"));
    const ArmatureInfo& cube = set["Cube/cube"];
    ASSERT_FALSE(cube.movements.empty());
    const Movement& toss = cube.movements.front(); // the roll plays the die's first movement
    std::map<std::string, float> at;
    for (const auto& [label, time] : toss.labels)
        at[label] = time;
    // Both labels must be known to exist before the times are compared, since `at[...]` would
    // supply 0 for a missing one.
    ASSERT_TRUE(at.count("START_TOSSING") && at.count("STOP_TOSSING")) << toss.name;
    EXPECT_LT(at["START_TOSSING"], at["STOP_TOSSING"]);
    ASSERT_TRUE(cube.childOfBone.count("body"));
    const ArmatureInfo& body = set[cube.childOfBone.at("body")];
    // Six movements in all, together with the six names found below, leave no room for an extra or
    // a doubled face.
    ASSERT_EQ(body.movements.size(), 6u);
    for (int face = 1; face <= 6; ++face)
        EXPECT_TRUE(body.movement("lbl" + std::to_string(face))) << face;
}

TEST_F(DataSets, BattleDiceShowEveryFaceAndDamageNumbersFloat)
{
    auto set = load("hp_battle");
    // The two dice are separate armatures, so each must carry the full list of movements and its
    // own faces.
    for (const char* name : {"UI/battle/cubes/battle_cube", "UI/battle/cubes/battle_cube_enemy"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(set.count(name));
        const ArmatureInfo& cube = set[name];
        for (const char* movement : {"ROLL", "DICE_REMOVE", "ROLL_INTO_ENEMY", "STAKEHIT1"})
            EXPECT_TRUE(cube.movement(movement)) << movement;
        ASSERT_TRUE(cube.childOfBone.count("body"));
        const ArmatureInfo& body = set[cube.childOfBone.at("body")];
        // Unlike the map die's test, this sets no limit on the number of movements, so the body
        // may have others besides the faces.
        for (int face = 1; face <= 6; ++face)
            EXPECT_TRUE(body.movement("lbl" + std::to_string(face))) << face;
    }
    struct Case { const char* armature; const char* movement; };
    for (const Case& c : {Case{"hero_hp_container", "HERO_HP"}, Case{"enemy_hp_container", "ENEMY_HP"}}) {
        SCOPED_TRACE(c.armature);
        ASSERT_TRUE(set.count(c.armature));
        EXPECT_TRUE(set[c.armature].movement(c.movement));
        // The bone's name is Cyrillic in the data and is matched byte for byte. pugixml returns
        // UTF-8, so this source has to stay in UTF-8 too.
        EXPECT_TRUE(set[c.armature].bones.count("Слой 2"));
    }
}

TEST_F(DataSets, EverySpeciesFightsAndTheHumanoidsWearGear)
{
    // `humanoid` is checked both ways: such a figure must have all the equipment bones, and any
    // other must have none of them.
    struct Case { const char* set; const char* armature; bool humanoid; };
    const Case cases[] = {
        {"monsters", "beetle", false}, {"monsters", "carnivorousPlant", false}, {"monsters", "cursingFlower", false},
        {"monsters", "dragonFly", false}, {"monsters", "earthSpawn", false}, {"monsters", "fungus", false},
        {"monsters", "goblin", true}, {"monsters", "goblinStrong", true}, {"monsters", "skeleton", true},
        {"monsters", "stoneGolem", false}, {"monsters", "reaper", false}, {"monsters", "wraith", false},
        {"erick", "erick", true},
    };
    // Each set is loaded once and shared by its rows; twelve of them use "monsters", and loading
    // inside the loop would repeat its parsing and its failures for each.
    std::map<std::string, std::map<std::string, ArmatureInfo>> sets;
    for (const char* name : {"monsters", "erick"})
        sets[name] = load(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armature);
        auto& set = sets[c.set];
        ASSERT_TRUE(set.count(c.armature));
        const ArmatureInfo& figure = set[c.armature];
        for (const char* m : {"STANDING", "APPEARING", "ATTACK_NORMAL", "STAKEHIT1", "TAKEHIT_NORMAL", "LOSE", "WIN"})
            EXPECT_TRUE(figure.movement(m)) << m;
        // The battle waits for the strike's label; a movement without it stalls the fight.
        ASSERT_TRUE(figure.movement("ATTACK_NORMAL"));
        const auto& labels = figure.movement("ATTACK_NORMAL")->labels;
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].first, "STAKEHIT1");
        for (const char* path : {"lev_palbci.lev_weapon_container", "torso.armor_container", "lev_ple4o.lev_naple4_container",
                                 "prav_ple4o.prav_naple4_container", "head.head_inner.helmet_container", "shield"}) {
            std::string bone;
            // The local variable hides the function of the same name from its own initializer on,
            // so the call has to be qualified.
            const ArmatureInfo* owner = DataSets::owner(set, c.armature, path, bone);
            EXPECT_EQ(owner != nullptr, c.humanoid) << path;
            // Null is the right result for a figure without gear, so the movements are looked at
            // only when the path was found.
            if (owner)
                EXPECT_FALSE(owner->movements.empty()) << path;
        }
    }
}

TEST_F(DataSets, HeroLooksPlayEveryMovementOfTheHero)
{
    auto set = load("monsters");
    // These two armatures are separate from the "skeleton" and "reaper" opponents in the same set,
    // and have to walk, run and stand in the town as the hero does. `gear` tells whether the
    // equipment bones must all be there or all be missing.
    struct Case { const char* armature; bool gear; };
    for (const Case& c : {Case{"Characters/Skeleton/skeleton", true}, Case{"Characters/Reaper/reaper", false}}) {
        SCOPED_TRACE(c.armature);
        ASSERT_TRUE(set.count(c.armature));
        const ArmatureInfo& look = set[c.armature];
        for (const char* m : {"STANDING", "GO", "RUN", "ATTACK_NORMAL", "STAKEHIT1", "TAKEHIT_NORMAL", "LOSE", "WIN",
                              "STANDING_TOWN"})
            EXPECT_TRUE(look.movement(m)) << m;
        ASSERT_TRUE(look.movement("ATTACK_NORMAL"));
        ASSERT_EQ(look.movement("ATTACK_NORMAL")->labels.size(), 1u);
        EXPECT_EQ(look.movement("ATTACK_NORMAL")->labels[0].first, "STAKEHIT1");
        for (const char* path : {"lev_palbci.lev_weapon_container", "torso.armor_container", "lev_ple4o.lev_naple4_container",
                                 "prav_ple4o.prav_naple4_container", "head.head_inner.helmet_container", "shield"}) {
            std::string bone;
            // `bone` is here only because `owner` needs somewhere to put the last name; the test
            // looks just at whether the path was found.
            EXPECT_EQ(owner(set, c.armature, path, bone) != nullptr, c.gear) << path;
        }
    }
}
