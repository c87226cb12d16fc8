#pragma once
// The journal, the quest board and the teleport on the offscreen stage over the
// shipped application folder: a new game's player, the screens switched to by name,
// real taps through the touch layer and the popups' own buttons.
#include "MenuFixture.h"

#include "base/BaseScreen.h"
#include "common/Crypting.h"
#include "engine/display/Button.h"
#include "globals/SaveData.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"

#include <string>

namespace questtest {
// Where the screens go: stand-ins with the map's and the town's class names.
using standin::MapScreen;
using standin::TownScreen;
}

class QuestScreensFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The start-up's first load: the fonts and the tutorial's pointer among them.
        ASSERT_TRUE(runFirstLoad()) << "the first assets did not load";
        // The start-up made its own logger: catch the lines again.
        lines.clear();
        TcpLogger::setCapture([this](const std::string& line) { lines.push_back(line); });
        GameStage::screenManager->registerScreen("MapScreen",
            [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<questtest::MapScreen>()); });
        GameStage::screenManager->registerScreen("TownScreen",
            [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<questtest::TownScreen>()); });
    }

    void tap(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        ASSERT_TRUE(object);
        engine::display::SceneProbe probe(stage);
        probe.tapAt(probe.centreOf(*object));
        advance(100);
    }

    std::shared_ptr<GamePopup> shownMessage() const
    {
        auto popup = GameStage::popupManager->messagePopup();
        return popup && popup->stage() ? popup : nullptr;
    }
    std::string shownMessageText() const
    {
        auto popup = shownMessage();
        return popup ? popup->textField()->text() : std::string();
    }
    std::shared_ptr<GamePopupYesNo> shownQuestion() const
    {
        for (bool large : {false, true})
            if (auto popup = GameStage::popupManager->yesNoPopup(large); popup && popup->stage())
                return popup;
        return nullptr;
    }
    void answer(bool yes)
    {
        auto question = shownQuestion();
        ASSERT_TRUE(question) << "no question is open";
        tap(yes ? question->yesButton() : question->noButton());
    }
    void closeMessage()
    {
        auto popup = shownMessage();
        ASSERT_TRUE(popup) << "no message is open";
        tap(popup->okButton());
    }

    // The save file's document as text; empty while there is none.
    std::string savedGame()
    {
        if (!inStorage(globals::SaveData::fileName))
            return {};
        return common::Crypting::decrypt(readStorage(globals::SaveData::fileName));
    }
};
