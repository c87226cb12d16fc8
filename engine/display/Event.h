#pragma once
#include <any>
#include <memory>
#include <string>

namespace engine::display {

class DisplayObject;

// An event of the display tree. Bubbling events travel from their target up through
// every parent to the stage; a listener may stop them on the way.
class Event {
public:
    // Names of the tree's own events; game events are any other text.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";

    explicit Event(std::string type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const std::any& data() const { return _data; }
    // The object the event was dispatched on, and the one whose listener runs now.
    std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
    std::shared_ptr<DisplayObject> currentTarget() const { return _currentTarget.lock(); }

    // Stops the climb after the current object's listeners (stopPropagation) or at once.
    void stopPropagation() { _stopsPropagation = true; }
    void stopImmediatePropagation() { _stopsPropagation = _stopsImmediately = true; }
    bool isPropagationStopped() const { return _stopsPropagation; }

private:
    friend class DisplayObject;
    friend class TouchProcessor;
    std::string _type;
    bool _bubbles;
    std::any _data;
    std::weak_ptr<DisplayObject> _target;
    std::weak_ptr<DisplayObject> _currentTarget;
    bool _stopsPropagation = false;
    bool _stopsImmediately = false;
};

// Sent to every object that listens for it, once a frame, before the frame is drawn.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedSeconds) : Event(ENTER_FRAME), _passedTime(passedSeconds) {}
    // Seconds since the previous frame.
    double passedTime() const { return _passedTime; }

private:
    double _passedTime;
};

}
