/*
 * Turns the XML text of a data set into a `DataSet`, collecting problems instead of throwing.
 * `parse` loads the document and hands each armature element down through the bone, slot and
 * movement readers, which share one `Context` for reporting. Names are resolved to indexes on the
 * way, so whatever an entry refers to has to be read before it. An entry is built in a local value
 * and joins its parent's vector at the end, so one that is refused leaves nothing half filled
 * behind.
 */
#include "engine/anim/DataSetReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::anim {

namespace {

// Turns a node's byte offset into a line for problem reports.
class Context {
public:
    Context(const std::string& xml, const std::string& source, std::vector<std::string>& problems)
        : _xml(xml), _source(source), _problems(problems)
    {
    }

    void report(const pugi::xml_node& node, const std::string& what)
    {
        std::ptrdiff_t offset = node.offset_debug();
        long line = 1;
        if (offset > 0)
            line += std::count(_xml.begin(), _xml.begin() + std::min<std::ptrdiff_t>(offset, _xml.size()), '\n');
        _problems.push_back(_source + ":" + std::to_string(line) + ": " + what);
    }

private:
    // These are references, so the text, its name and the problem list must outlive the context;
    // it lives inside one `parse` call.
    const std::string& _xml;
    const std::string& _source;
    std::vector<std::string>& _problems;
};

// The fallback serves a missing attribute; one that is present but holds no number reads as 0.
float number(const pugi::xml_node& node, const char* name, float fallback)
{
    pugi::xml_attribute a = node.attribute(name);
    return a ? a.as_float(fallback) : fallback;
}

bool readColor(const char* text, uint32_t& out)
{
    if (!text || text[0] != '#')
        return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(text + 1, &end, 16);
    // The parse must stop at the end of the text and 7 characters in, the '#' included. "#fff"
    // stops after 4 and is refused, and `out` then keeps its old value.
    if (!end || *end != '\0' || end - text != 7)
        return false;
    out = uint32_t(value);
    return true;
}

bool readEase(const char* text, Ease& out)
{
    static const std::pair<const char*, Ease> names[] = {{"linear", Ease::Linear}, {"in", Ease::In},
        {"out", Ease::Out}, {"inOut", Ease::InOut}, {"step", Ease::Step}};
    for (const auto& [name, ease] : names) {
        if (std::string(text) == name) {
            out = ease;
            return true;
        }
    }
    return false;
}

Transform readTransform(const pugi::xml_node& node, const Transform& fallback)
{
    return {number(node, "x", fallback.x), number(node, "y", fallback.y), number(node, "rotation", fallback.rotation),
        number(node, "scaleX", fallback.scaleX), number(node, "scaleY", fallback.scaleY)};
}

// Starts from `fallback` and overwrites what the node names. A bad colour is reported and leaves
// the fallback colour in place, while the rest of the state still counts.
SlotState readSlotState(const pugi::xml_node& node, const SlotState& fallback, Context& ctx)
{
    SlotState state = fallback;
    if (auto a = node.attribute("visible"))
        state.visible = a.as_bool(fallback.visible);
    if (auto a = node.attribute("display"))
        state.display = a.as_int(fallback.display);
    state.alpha = std::clamp(number(node, "alpha", fallback.alpha), 0.0f, 1.0f);
    if (auto a = node.attribute("color")) {
        if (!readColor(a.value(), state.color))
            ctx.report(node, std::string("colour '") + a.value() + "' is not #rrggbb");
    }
    return state;
}

// An unknown ease costs the key nothing but its ease: `readEase` leaves `ease` alone, so the key
// goes on as linear.
Ease keyEase(const pugi::xml_node& key, Context& ctx)
{
    Ease ease = Ease::Linear;
    if (auto a = key.attribute("ease"); a && !readEase(a.value(), ease))
        ctx.report(key, std::string("unknown ease '") + a.value() + "'");
    return ease;
}

// `previous` is the time of the last key kept, or 0 before the first. An equal time passes; an
// earlier one is refused.
bool keyTimeInOrder(const pugi::xml_node& key, float time, float previous, float duration, Context& ctx)
{
    if (!key.attribute("time")) {
        ctx.report(key, "key without time");
        return false;
    }
    if (time < previous || time < 0 || time > duration) {
        ctx.report(key, "key time " + std::to_string(time) + " out of order or outside the movement");
        return false;
    }
    return true;
}

void readBoneTrack(const pugi::xml_node& node, const ArmatureData& armature, MovementData& movement, Context& ctx)
{
    int bone = armature.boneIndex(node.attribute("name").value());
    if (bone < 0) {
        ctx.report(node, std::string("movement '") + movement.name + "' names no bone '" + node.attribute("name").value() + "'");
        return;
    }
    BoneTrack track{bone, {}};
    for (pugi::xml_node key : node.children("key")) {
        float time = number(key, "time", 0);
        // A refused key does not move the bound: in a movement of 1 second, times 0, 0.8, 0.5, 0.9
        // lose just the 0.5.
        if (!keyTimeInOrder(key, time, track.keys.empty() ? 0 : track.keys.back().time, movement.duration, ctx))
            continue;
        // Attributes a key leaves out come from the bone's setup, not from the key before. With
        // setup x 10, a key at x 30 followed by one that gives a rotation alone goes back to x 10.
        track.keys.push_back({time, readTransform(key, armature.bones[bone].setup), keyEase(key, ctx)});
    }
    // Keeps the rule that a bone track has at least one key; a track whose keys were all refused
    // is dropped.
    if (!track.keys.empty())
        movement.bones.push_back(std::move(track));
}

// Works as `readBoneTrack` does, with the slot's setup state standing in for whatever a key leaves
// out.
void readSlotTrack(const pugi::xml_node& node, const ArmatureData& armature, MovementData& movement, Context& ctx)
{
    int slot = armature.slotIndex(node.attribute("name").value());
    if (slot < 0) {
        ctx.report(node, std::string("movement '") + movement.name + "' names no slot '" + node.attribute("name").value() + "'");
        return;
    }
    SlotTrack track{slot, {}};
    for (pugi::xml_node key : node.children("key")) {
        float time = number(key, "time", 0);
        if (!keyTimeInOrder(key, time, track.keys.empty() ? 0 : track.keys.back().time, movement.duration, ctx))
            continue;
        track.keys.push_back({time, readSlotState(key, armature.slots[slot].setup, ctx), keyEase(key, ctx)});
    }
    if (!track.keys.empty())
        movement.slots.push_back(std::move(track));
}

// Needs the armature's bones and slots in place, since its tracks look them up by name. The
// duration is settled before the children are read because key and label times are checked against
// it.
void readMovement(const pugi::xml_node& node, ArmatureData& armature, Context& ctx)
{
    MovementData movement;
    movement.name = node.attribute("name").value();
    if (movement.name.empty() || armature.movement(movement.name)) {
        ctx.report(node, "movement without a name or named twice in '" + armature.name + "'");
        return;
    }
    movement.duration = number(node, "duration", 0);
    // Written as a negated comparison so that a value that is not a number is refused too, along
    // with 0 and less.
    if (!(movement.duration > 0)) {
        ctx.report(node, "movement '" + movement.name + "' needs a duration above 0");
        return;
    }
    // A missing count means one cycle and 0 stays as endless. A negative one is reported and
    // played once, since the cast to unsigned would make it a huge count.
    int loop = node.attribute("loop").as_int(1);
    if (loop < 0) {
        ctx.report(node, "movement '" + movement.name + "' has a negative loop count");
        loop = 1;
    }
    movement.loop = unsigned(loop);
    for (pugi::xml_node child : node.children()) {
        std::string kind = child.name();
        if (kind == "label") {
            float time = number(child, "time", 0);
            // A missing attribute yields an empty string rather than null, so its first character
            // can be read without a check.
            if (time < 0 || time > movement.duration || !*child.attribute("name").value())
                ctx.report(child, "label without a name or outside the movement '" + movement.name + "'");
            else
                movement.labels.push_back({child.attribute("name").value(), time});
        } else if (kind == "bone") {
            readBoneTrack(child, armature, movement, ctx);
        } else if (kind == "slot") {
            readSlotTrack(child, armature, movement, ctx);
        } else if (child.type() == pugi::node_element) {
            // Comments and stray text are nodes as well; the type check lets them pass without a
            // report.
            ctx.report(child, "unknown element <" + kind + "> in a movement");
        }
    }
    // Labels, unlike keys, may stand in any order in the file, so they are sorted here. The stable
    // sort keeps labels of equal time in file order.
    std::stable_sort(movement.labels.begin(), movement.labels.end(),
        [](const FrameLabel& a, const FrameLabel& b) { return a.time < b.time; });
    armature.movements.push_back(std::move(movement));
}

void readDisplay(const pugi::xml_node& node, SlotData& slot, Context& ctx)
{
    DisplayData display;
    std::string kind = node.name();
    if (kind == "armature")
        display.kind = DisplayData::Kind::Armature;
    else if (kind != "image") {
        ctx.report(node, "unknown display <" + kind + "> in slot '" + slot.name + "'");
        return;
    }
    display.name = node.attribute("name").value();
    // A display without a name is reported but still takes its place, so the indexes of the
    // displays after it do not shift.
    if (display.name.empty())
        ctx.report(node, "display without a name in slot '" + slot.name + "'");
    display.transform = readTransform(node, {});
    // One pivot attribute is enough to set the flag, and the other coordinate is then 0. With
    // neither, the factory uses the picture's centre.
    display.hasPivot = node.attribute("pivotX") || node.attribute("pivotY");
    display.pivotX = number(node, "pivotX", 0);
    display.pivotY = number(node, "pivotY", 0);
    display.play = node.attribute("play").value();
    slot.displays.push_back(std::move(display));
}

void readSlot(const pugi::xml_node& node, ArmatureData& armature, Context& ctx)
{
    SlotData slot;
    slot.name = node.attribute("name").value();
    if (slot.name.empty() || armature.slotIndex(slot.name) >= 0) {
        ctx.report(node, "slot without a name or named twice in '" + armature.name + "'");
        return;
    }
    // Without a `bone` attribute the slot hangs on the bone that shares its name.
    std::string boneName = node.attribute("bone") ? node.attribute("bone").value() : slot.name;
    slot.bone = armature.boneIndex(boneName);
    if (slot.bone < 0) {
        ctx.report(node, "slot '" + slot.name + "' hangs on no bone '" + boneName + "'");
        return;
    }
    slot.setup = readSlotState(node, {}, ctx);
    std::string blend = node.attribute("blend").as_string("normal");
    slot.additive = blend == "add";
    // The slot is kept after this report and draws with the normal blend, as `additive` is true
    // for "add" alone.
    if (blend != "add" && blend != "normal")
        ctx.report(node, "unknown blend '" + blend + "'");
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            readDisplay(child, slot, ctx);
    armature.slots.push_back(std::move(slot));
}

void readBone(const pugi::xml_node& node, ArmatureData& armature, Context& ctx)
{
    BoneData bone;
    bone.name = node.attribute("name").value();
    // A '.' is refused because `getBoneByPath` uses it to separate the names of a path.
    if (bone.name.empty() || bone.name.find('.') != std::string::npos || armature.boneIndex(bone.name) >= 0) {
        ctx.report(node, "bone without a name, with a '.' or named twice in '" + armature.name + "'");
        return;
    }
    if (auto parent = node.attribute("parent")) {
        // The search covers bones already read, so a parent's index is below its child's and no
        // cycle can form; a bone naming itself as parent fails here too. When a bone is refused,
        // those that name it as parent are refused in turn.
        bone.parent = armature.boneIndex(parent.value());
        if (bone.parent < 0) {
            ctx.report(node, "bone '" + bone.name + "' has no earlier parent '" + parent.value() + "'");
            return;
        }
    }
    bone.setup = readTransform(node, {});
    armature.bones.push_back(std::move(bone));
}

void readArmature(const pugi::xml_node& node, DataSet& set, Context& ctx)
{
    ArmatureData armature;
    armature.name = node.attribute("name").value();
    if (armature.name.empty() || set.armature(armature.name)) {
        ctx.report(node, "armature without a name or named twice");
        return;
    }
    // Three passes fix the order whatever the file's order is: slots look up bones, and movements
    // look up both.
    for (pugi::xml_node child : node.children("bone"))
        readBone(child, armature, ctx);
    for (pugi::xml_node child : node.children("slot"))
        readSlot(child, armature, ctx);
    for (pugi::xml_node child : node.children("animation"))
        readMovement(child, armature, ctx);
    set.armatures.push_back(std::move(armature));
}

}

// Unreadable XML or a missing root gives one problem and an empty set. Smaller faults add their
// problems and leave the rest of the set usable, so a caller has to look at both results.
DataSet DataSetReader::parse(const std::string& xml, const std::string& source, std::vector<std::string>& problems)
{
    DataSet set;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        problems.push_back(source + ": not readable XML: " + result.description());
        return set;
    }
    Context ctx(xml, source, problems);
    pugi::xml_node root = doc.child("dataset");
    if (!root) {
        problems.push_back(source + ": no <dataset> root");
        return set;
    }
    set.name = root.attribute("name").value();
    // The armatures of an unnamed set are still read, since the factory can register it under a
    // name of its own.
    if (set.name.empty())
        ctx.report(root, "data set without a name");
    // Without an `atlas` attribute, a set named "hero" looks for "hero_atlas".
    set.atlas = root.attribute("atlas") ? root.attribute("atlas").value() : set.name + "_atlas";
    for (pugi::xml_node child : root.children("armature"))
        readArmature(child, set, ctx);
    return set;
}

DataSet DataSetReader::readFile(const std::string& path, std::vector<std::string>& problems)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path + ": cannot be read");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, problems);
}

}
