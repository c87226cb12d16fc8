/*
 * Drives and describes a stage without real input. Names are resolved to objects by a search down
 * the tree, objects to a point by their bounds in stage space, and points become touches in the
 * stage's touch processor. The text dump walks the same tree, parents before children, and needs
 * no stage when it is given a root.
 */
#include "engine/display/SceneProbe.h"

#include "engine/core/Error.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <typeinfo>

namespace engine::display {

namespace {

std::string typeName(const DisplayObject& object)
{
    // The dynamic type is what gets named, so a game's subclass shows its own name. The demangler
    // allocates its result with malloc, hence the free below; when it fails, the mangled name is
    // used.
    const char* mangled = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    // Engine names read better short; the game's keep their namespaces.
    const std::string engine = "engine::display::";
    if (name.compare(0, engine.size(), engine) == 0)
        name = name.substr(engine.size());
    return name;
}

// Rounds to two decimals, so 12.346 gives 12.35. A small negative such as -0.001 rounds to -0,
// which equals 0 and is written as plain 0 to keep dumps stable.
std::string number(float v)
{
    std::ostringstream out;
    const float rounded = std::round(v * 100) / 100;
    out << (rounded == 0 ? 0.f : rounded);
    return out.str();
}

// Looks through all direct children before going deeper, so a direct child wins over a deeper
// match under an earlier sibling. The node itself is not tested; a null node or one that is no
// container gives null.
std::shared_ptr<DisplayObject> findByName(const std::shared_ptr<DisplayObject>& node, const std::string& name)
{
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(node);
    if (!container)
        return nullptr;
    for (const auto& child : container->children())
        if (child->name() == name)
            return child;
    for (const auto& child : container->children())
        if (auto found = findByName(child, name))
            return found;
    return nullptr;
}

void dumpInto(const DisplayObject& object, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << typeName(object);
    if (!object.name().empty())
        out << " \"" << object.name() << "\"";
    out << " (" << number(object.x()) << ", " << number(object.y()) << ")";
    // State is written only where it differs from the default, which keeps lines for plain objects
    // short.
    if (object.scaleX() != 1 || object.scaleY() != 1)
        out << " scale " << number(object.scaleX()) << "," << number(object.scaleY());
    if (object.rotation() != 0)
        out << " rotation " << number(object.rotation());
    if (object.alpha() != 1)
        out << " alpha " << number(object.alpha());
    if (!object.visible())
        out << " hidden";
    if (auto* image = dynamic_cast<const Image*>(&object)) {
        if (image->texture())
            out << " texture=\"" << image->texture()->name() << "\"";
        else
            out << " texture=none";
    }
    if (auto* button = dynamic_cast<const Button*>(&object)) {
        if (!button->enabled())
            out << " disabled";
    }
    if (auto* text = dynamic_cast<const TextField*>(&object))
        out << " text=\"" << text->text() << "\"";
    out << "\n";
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            dumpInto(*child, depth + 1, out);
}

}

// Each step searches the whole subtree below the previous hit, so "menu/play" also finds a "play"
// several levels under "menu". The first hit of a step is kept; later objects of the same name are
// not tried.
std::shared_ptr<DisplayObject> SceneProbe::tryFind(const std::string& path) const
{
    std::shared_ptr<DisplayObject> node = _stage;
    std::size_t start = 0;
    // After a trailing slash start equals path.size(), where substr still gives an empty step
    // instead of throwing.
    while (node && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = findByName(node, step);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

std::shared_ptr<DisplayObject> SceneProbe::find(const std::string& path) const
{
    auto node = tryFind(path);
    if (!node)
        throw Error("no display object named " + path + " on the stage");
    return node;
}

Point SceneProbe::centreOf(const DisplayObject& object) const
{
    const Rectangle b = object.getBounds(_stage.get());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void SceneProbe::press(Point p, int id) { _stage->touchProcessor().begin(id, p.x, p.y); }
void SceneProbe::move(Point p, int id) { _stage->touchProcessor().move(id, p.x, p.y); }
void SceneProbe::release(Point p, int id) { _stage->touchProcessor().end(id, p.x, p.y); }

// Press and release carry the same id, so the processor sees one touch that begins and ends at one
// point.
void SceneProbe::tapAt(Point p, int id)
{
    press(p, id);
    release(p, id);
}

void SceneProbe::tap(const std::string& path, int id)
{
    // The lookup throws before any touch has begun, so a failed tap leaves no finger down.
    tapAt(centreOf(*find(path)), id);
}

void SceneProbe::drag(Point from, Point to, int steps, int id)
{
    press(from, id);
    // From x 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the release adds no
    // further travel. With 0 steps the loop and its division are skipped, leaving a press and a
    // release.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, id);
    }
    release(to, id);
}

std::string SceneProbe::dump() const
{
    return dump(*_stage);
}

std::string SceneProbe::dump(const DisplayObject& root)
{
    std::ostringstream out;
    dumpInto(root, 0, out);
    return out.str();
}

}
