#pragma once
#include "engine/display/Stage.h"

#include <memory>
#include <string>

namespace engine::display {

// Test and tool help for a stage: find objects by name, inject touches by name or by
// stage point, and dump the tree as text (types, names, textures, texts, positions).
// Touches go through the stage's touch processor, exactly as the app's input does;
// the clock is not advanced (tests advance it between taps as they need).
class SceneProbe {
public:
    explicit SceneProbe(std::shared_ptr<Stage> stage) : _stage(std::move(stage)) {}

    // The first object (depth first, from the top of the tree) whose name matches; a
    // path "a/b/c" names each step. Throws engine::Error when there is none.
    std::shared_ptr<DisplayObject> find(const std::string& nameOrPath) const;
    std::shared_ptr<DisplayObject> tryFind(const std::string& nameOrPath) const;
    // The centre of an object's bounds, in stage coordinates.
    Point centreOf(const DisplayObject& object) const;

    void press(Point stagePoint, int id = 0);
    void move(Point stagePoint, int id = 0);
    void release(Point stagePoint, int id = 0);
    void tapAt(Point stagePoint, int id = 0);
    // Taps the centre of the named object; throws when it cannot be found.
    void tap(const std::string& nameOrPath, int id = 0);
    // A press, `steps` moves along the line and a release at the end.
    void drag(Point from, Point to, int steps = 4, int id = 0);

    // One line per object, two blanks of indent per level.
    std::string dump() const;
    static std::string dump(const DisplayObject& root);

private:
    std::shared_ptr<Stage> _stage;
};

}
