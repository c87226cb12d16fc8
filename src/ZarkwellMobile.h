#pragma once
#include "engine/core/Subscription.h"
#include "engine/device/ServiceSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::app {
class App;
}
class BaseDBMovieClip;
class DesktopAdOverlay;
class GameStage;

// The entry object of the game on the device: it starts the device services, unpacks
// the expansion archive, puts the game's display root on the app's stage, and then
// answers the application's life: activation and deactivation, the loss and restore
// of the graphics context, the Back key and the window's close request.
class ZarkwellMobile {
public:
    explicit ZarkwellMobile(engine::app::App& app);
    ~ZarkwellMobile();
    ZarkwellMobile(const ZarkwellMobile&) = delete;
    ZarkwellMobile& operator=(const ZarkwellMobile&) = delete;

    const std::shared_ptr<GameStage>& root() const { return _root; }
    const std::optional<std::string>& archiveName() const { return _archiveName; }
    int contextCounter() const { return _contextCounter; }
    bool hasRestoreOverlay() const { return _restoreOverlay != nullptr; }

    // The handlers, also reachable without the app's events (tests).
    void onActivate();
    void onDeactivate();
    void onBackKey();
    void onContextCreated();
    void onTextureRestored();
    void onRootCreated();

private:
    void startServices();
    void payReward();

    engine::app::App& _app;
    engine::device::ServiceSettings _settings;
    std::optional<std::string> _archiveName;
    int _contextCounter = 0;
    bool _firstLoadDone = false;
    std::shared_ptr<GameStage> _root;
    std::shared_ptr<BaseDBMovieClip> _restoreOverlay;
    std::shared_ptr<DesktopAdOverlay> _adOverlay;
    std::vector<engine::Subscription> _subscriptions;  // declared last: gone before the rest
};
