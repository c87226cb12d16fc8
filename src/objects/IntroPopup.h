#pragma once
#include "base/SimpleArmature.h"

#include <functional>

// The short movie before a new game, in the player's language. It waits hidden on the
// title menu; playIntro shows it with its music, and it ends at the movie's end or at
// the first tap, whichever comes first, calling its done callback exactly once.
// The movie moves with the frames the stage shows, not with the world clock: a start
// slowed by loading, or a window put aside, slows or holds the movie instead of
// skipping captions the player never saw.
class IntroPopup : public SimpleArmature {
public:
    // True: the English movie ("mult_DB"), false: the Russian one ("mult_DB_rus").
    explicit IntroPopup(bool isEnglish);

    // Hides itself and grows a little past the grid, centred, so the movie covers the
    // screen's edges.
    void onAddedToStage() override;
    void playIntro(std::function<void()> onDone);
    void onTouched(const std::shared_ptr<DisplayObject>& target) override;

    bool isPlaying() const { return static_cast<bool>(_onDone); }

    static constexpr float coverScale = 1.07f;
    // The most movie time one shown frame moves on, in seconds.
    static constexpr double kLongestStep = 0.1;

private:
    void finish();

    std::function<void()> _onDone;
    bool _movesWithFrames = false;
    engine::Subscription _frames;
};
