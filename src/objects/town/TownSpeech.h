#pragma once
#include "base/SimpleArmature.h"
#include "engine/display/TextField.h"
#include "globals/InputLock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class RenderTexture;
}

// The speech bubbles of the town: the hero tries to speak to the hooded stranger and
// the stranger answers, or greets a hero whose look he knows. The phrases are plain
// texts of the player's language, read once from the town's speech file. While an
// exchange plays the game is locked; the lock goes with the movement's end.
class TownSpeech : public SimpleArmature {
public:
    using Callback = std::function<void()>;

    static constexpr const char* MOVEMENT = "TOWN_PHRASE";
    static constexpr const char* LABEL_HOODED_MAN = "HOODED_MAN_PHRASE";
    static constexpr const char* BONE_HERO = "hero_speech";
    static constexpr const char* BONE_HOODED_MAN = "hodeed_man_speech";
    static constexpr const char* BONE_HERO_BUBBLE = "hero_bubble";
    static constexpr const char* BONE_HOODED_MAN_BUBBLE = "hooded_bubble";
    static constexpr float kTextSize = 28;
    // The field a phrase is laid out in before it is drawn into its bubble.
    static std::shared_ptr<engine::display::TextField> phraseField(const std::string& text, bool hero);

    // The file of the current language, under the application folder.
    static std::string speechFile();

    // Reads the speech file; the greetings follow the hero's look at this moment.
    TownSpeech();

    void onAddedToStage() override;
    void dispose() override;

    // One random phrase of each; the callback runs when the stranger starts speaking.
    void speakRandom(Callback onHoodedManSpeech);
    // A greeting by the hero's look, or nothing at all (no callback) when he has none.
    void speakOnEnter(Callback onHoodedManSpeech);
    void speak(const std::string& heroText, const std::string& hoodedManText, Callback onHoodedManSpeech);

    bool isSpeaking() const { return _speaking; }
    const std::vector<std::string>& heroPhrases() const { return _heroPhrases; }
    const std::vector<std::string>& hoodedManPhrases() const { return _hoodedManPhrases; }
    const std::vector<std::string>& greetings() const { return _greetings; }
    // The texts of the exchange that plays now (empty between exchanges).
    const std::string& heroText() const { return _heroText; }
    const std::string& hoodedManText() const { return _hoodedManText; }

private:
    void readPhrases();
    std::shared_ptr<engine::display::DisplayObject> drawText(const std::string& text, bool hero,
        std::shared_ptr<engine::display::RenderTexture>& texture);
    void showOnBone(const char* bone, std::shared_ptr<DisplayObject> display);
    void finish();
    bool canPlay() const;

    std::vector<std::string> _heroPhrases;
    std::vector<std::string> _hoodedManPhrases;
    std::vector<std::string> _greetings;
    std::string _heroText, _hoodedManText;
    std::shared_ptr<engine::display::RenderTexture> _heroTexture, _hoodedManTexture;
    std::shared_ptr<DisplayObject> _heroBubble;
    bool _speaking = false;
    // Held while the stranger and the hero speak.
    InputLock _speechLock;
};
