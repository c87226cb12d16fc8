// The scene kinds "quests", "questgiver" and "teleport": the screen itself, switched to
// by the screen manager as in the game, over a generated player:
//   zarkwell-dev scene quests [--seed S] [--locale ru-RU] [--challenges] [--tutorial] [--story] --frames 90 --screenshot out.png
//   zarkwell-dev scene questgiver [--seed S] [--locale ru-RU] [--play] --frames 90 --screenshot out.png
//   zarkwell-dev scene teleport [--towns N] [--at K] [--gold G] [--seed S] [--locale ru-RU] [--play] --frames 90 --screenshot out.png
// The journal holds the first story quest and two taken from the board, partly done,
// and three challenges; --challenges turns to the challenges page by tapping its tab,
// --tutorial opens a new game's journal in the tutorial's "quests1" stage, --story adds
// a fourth quest from the story. The teleport's road has N
// visited towns (default 5) and the hero stands in the K-th of them (default the last).
// --play taps the real controls through the touch layer and prints what came of it: on
// the board every offer is accepted until the limit refuses one; on the teleport the
// previous arrow picks the town before the hero's, and the teleport is paid and taken.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/core/Random.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/questGiver/QuestItem.h"
#include "objects/teleport/MapTile.h"
#include "objects/teleport/TeleportScroll.h"
#include "screens/PopupManager.h"
#include "screens/QuestGiverScreen.h"
#include "screens/TeleportScreen.h"
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/challenges/BaseChallenge.h"
#include "model/challenges/BaseCountChallenge.h"
#include "model/items/ItemComponentsManager.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/ThirdMonumentalQuest.h"
#include "objects/inventory/InventoryButton.h"
#include "screens/QuestsScreen.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cstdio>

namespace {

void frames(dev::SceneContext& scene, int n)
{
    for (int i = 0; i < n; ++i)
        scene.app.frame(1000.0 / 30);
}

void start(dev::SceneContext& scene, const std::string& storage)
{
    dev::startShellScene(scene, storage, scene.args.get("--locale", "en-US"));
    GameStage::installHooks();
    engine::Random::install(std::make_unique<engine::SeededRandom>(scene.args.getInt("--seed", 7)));
    Game::itemComponentsManager->load();
}

// Taps through the touch layer and waits as the game would, for the --play runs.
struct TouchPlay {
    dev::SceneContext& scene;
    engine::display::SceneProbe probe;
    int errors = 0;

    bool waitForScreen(const std::string& name)
    {
        for (int i = 0; i < 300; ++i) {
            auto& screens = *GameStage::screenManager;
            if (!screens.isSwitching() && screens.activeScreen() && screens.activeScreenName() == name)
                break;
            frames(scene, 1);
        }
        frames(scene, 10);
        const bool shown = GameStage::screenManager->activeScreenName() == name;
        if (!shown)
            std::fprintf(stderr, "play: %s did not open\n", name.c_str());
        return shown;
    }
    void tap(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        if (!object) {
            ++errors;
            return;
        }
        probe.tapAt(probe.centreOf(*object));
        frames(scene, 3);
    }
    // The message shown, closed by its OK; empty when none is up.
    std::string readMessage()
    {
        auto popup = GameStage::popupManager->messagePopup();
        if (!popup || !popup->stage())
            return {};
        const std::string text = popup->textField()->text();
        tap(popup->okButton());
        return text;
    }
    bool answer(bool yes)
    {
        for (bool large : {false, true})
            if (auto popup = GameStage::popupManager->yesNoPopup(large); popup && popup->stage()) {
                tap(yes ? popup->yesButton() : popup->noButton());
                return true;
            }
        ++errors;
        std::fprintf(stderr, "play: no question was asked\n");
        return false;
    }
};

// The first story quest at the hero's tile, two quests from the board partly done,
// and three challenges under way.
void fillJournal()
{
    auto& player = *Game::player;
    player.globalPosition = 57;
    for (const auto& quest : player.activeQuests)
        quest->updateByTile(model::MapTileModel(57, 0, 0));
    Game::mainModel->createAvaibleQuests();
    auto offers = Game::mainModel->avaibleQuests;
    for (std::size_t i = 0; i < offers.size() && i < 2; ++i) {
        if (auto any = std::dynamic_pointer_cast<model::quests::KillAnyMonstersQuest>(offers[i]))
            any->currentCount = 3;
        if (auto specific = std::dynamic_pointer_cast<model::quests::KillSpecificMonster>(offers[i]))
            specific->currentCount = 2;
        player.acceptQuest(offers[i]);
    }
    for (int i = 0; i < 3; ++i) {
        auto challenge = model::challenges::BaseChallenge::generateRandom();
        if (auto counted = std::dynamic_pointer_cast<model::challenges::BaseCountChallenge>(challenge))
            counted->currentCount = std::min<uint32_t>(counted->count - 1, uint32_t(i + 1));
        player.activeChallenges.push_back(challenge);
    }
    player.challengesCompleted = 23;
}

bool buildQuests(dev::SceneContext& scene)
{
    start(scene, "zarkwell-dev-quests");
    // The tutorial's journal is a new game's: the first story quest alone.
    if (!scene.args.has("--tutorial")) {
        fillJournal();
    } else {
        Game::scenario->start();
        while (Game::scenario->isEnabled && Game::scenario->stageName != "quests1")
            Game::scenario->advance();
    }
    // The fullest journal: the story hands out a quest while three are held.
    if (scene.args.has("--story"))
        Game::player->activeQuests.push_back(std::make_shared<model::quests::ThirdMonumentalQuest>());
    Assets::init([] { GameStage::screenManager->activateScreen<QuestsScreen>(); });
    if (!scene.args.has("--challenges"))
        return true;
    for (int i = 0; i < 300 && (GameStage::screenManager->isSwitching() || !GameStage::screenManager->activeScreen());
         ++i)
        frames(scene, 1);
    auto journal = std::dynamic_pointer_cast<QuestsScreen>(GameStage::screenManager->activeScreen());
    if (!journal) {
        std::fprintf(stderr, "scene: the journal did not open\n");
        return false;
    }
    frames(scene, 5);
    engine::display::SceneProbe probe(scene.app.stage());
    probe.tapAt(probe.centreOf(*journal->challengesToggle()));
    return true;
}

bool buildQuestGiver(dev::SceneContext& scene)
{
    start(scene, "zarkwell-dev-questgiver");
    Game::mainModel->createAvaibleQuests();
    Assets::init([] { GameStage::screenManager->activateScreen<QuestGiverScreen>(); });
    if (!scene.args.has("--play"))
        return true;
    TouchPlay play{scene, engine::display::SceneProbe(scene.app.stage())};
    if (!play.waitForScreen("QuestGiverScreen"))
        return false;
    auto board = std::dynamic_pointer_cast<QuestGiverScreen>(GameStage::screenManager->activeScreen());
    int accepted = 0, refused = 0;
    while (!board->rows().empty() && refused == 0) {
        const auto before = Game::player->activeQuests.size();
        play.tap(board->rows().front()->acceptButton());
        const std::string message = play.readMessage();
        if (Game::player->activeQuests.size() > before)
            ++accepted;
        else
            ++refused;
        std::printf("play: %s\n", message.c_str());
    }
    std::printf("accepted=%d refused=%d quests=%zu offers_left=%zu errors=%d\n", accepted, refused,
        Game::player->activeQuests.size(), Game::mainModel->avaibleQuests.size(), play.errors);
    return true;
}

// A real road with `towns` towns explored; the hero stands in the `at`-th (1-based).
bool buildTeleport(dev::SceneContext& scene)
{
    start(scene, "zarkwell-dev-teleport");
    const auto towns = std::size_t(std::max(1LL, scene.args.getInt("--towns", 5)));
    std::vector<uint32_t> found;
    for (uint32_t batch = 0; found.size() < towns && batch < 100; ++batch)
        for (const auto& tile : Game::mapModel->getTiles(batch * 100, 100))
            if (tile->isCheckpoint() && found.size() < towns)
                found.push_back(tile->index);
    if (found.empty()) {
        std::fprintf(stderr, "scene: the road has no town\n");
        return false;
    }
    Game::mapTileLevelData->exploredIndex = found.back();
    const auto at = std::size_t(std::clamp<long long>(scene.args.getInt("--at", (long long)found.size()), 1,
        (long long)found.size()));
    Game::player->globalPosition = found[at - 1];
    Game::player->gold = unsigned(std::max(0LL, scene.args.getInt("--gold", 120)));
    std::printf("towns:");
    for (uint32_t index : found)
        std::printf(" %u", index);
    std::printf("  hero at %u\n", found[at - 1]);
    Assets::init([] { GameStage::screenManager->activateScreen<TeleportScreen>(); });
    if (!scene.args.has("--play"))
        return true;
    TouchPlay play{scene, engine::display::SceneProbe(scene.app.stage())};
    if (!play.waitForScreen("TeleportScreen"))
        return false;
    auto teleport = std::dynamic_pointer_cast<TeleportScreen>(GameStage::screenManager->activeScreen());
    const unsigned goldBefore = Game::player->gold;
    play.tap(play.probe.find(found.size() > 1 && at == 1 ? TeleportScreen::BUTTON_NEXT : TeleportScreen::BUTTON_PREV));
    frames(scene, 70);  // the 2 s scroll
    const auto& selected = teleport->scrollContainer()->selectedTile;
    const uint32_t target = selected ? selected->index() : 0;
    play.tap(play.probe.find(TeleportScreen::BUTTON_TELEPORT));
    if (const std::string refusal = play.readMessage(); !refusal.empty())
        std::printf("play: %s\n", refusal.c_str());
    else if (play.answer(true))
        play.waitForScreen("TownScreen");
    std::printf("selected=%u position=%u gold_before=%u gold_after=%u screen=%s errors=%d\n", target,
        Game::player->globalPosition, goldBefore, Game::player->gold,
        GameStage::screenManager->activeScreenName().c_str(), play.errors);
    return true;
}

const dev::SceneKindRegistration quests({"quests",
    "the quest journal over a generated player: [--seed S] [--locale ru-RU] [--challenges] [--tutorial] [--story] "
    "(give --frames 90 or more)",
    buildQuests});
const dev::SceneKindRegistration questGiver({"questgiver",
    "the town's quest board with a fresh town's offers: [--seed S] [--locale ru-RU] [--play] (give --frames 90 or more)",
    buildQuestGiver});
const dev::SceneKindRegistration teleport({"teleport",
    "the teleport over a road of visited towns: [--towns N] [--at K] [--gold G] [--seed S] [--locale ru-RU] [--play] "
    "(give --frames 90 or more)",
    buildTeleport});

}
