#pragma once
// Does every text shown fit? Walks the visible text fields of a display tree and names
// the faults a player would see: laid-out text that runs outside its field's box, text
// that overlaps the text of another field, and text squeezed below a readable size
// (60% of its font size) to fit.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace textfit {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;
using engine::display::Rectangle;
using engine::display::TextField;

struct Shown {
    std::string where;  // the names from the root, "?" for unnamed objects
    std::shared_ptr<TextField> field;
    Rectangle text;     // the laid-out text on the stage, cut to the clips above it
};

inline bool isShown(const DisplayObject& object)
{
    for (const DisplayObject* o = &object; o; o = o->parent().get())
        if (!o->visible() || o->alpha() <= 0.01f || o->scaleX() == 0 || o->scaleY() == 0)
            return false;
    return true;
}

inline void collect(const std::shared_ptr<DisplayObject>& object, const std::string& where, Rectangle clip,
    bool clipped, std::vector<Shown>& out)
{
    if (!object->visible() || object->alpha() <= 0.01f)
        return;
    const std::string here = where + "/" + (object->name().empty() ? "?" : object->name());
    if (auto field = std::dynamic_pointer_cast<TextField>(object)) {
        if (field->plainText().find_first_not_of(" \n") == std::string::npos)
            return;
        Rectangle text = field->transformationMatrixTo(nullptr).applyToRect(field->textBounds());
        if (clipped)
            text = text.intersection(clip);
        if (!text.isEmpty())
            out.push_back({here, field, text});
        return;
    }
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container)
        return;
    if (const auto& own = container->clipRect()) {
        const Rectangle onStage = container->transformationMatrixTo(nullptr).applyToRect(*own);
        clip = clipped ? clip.intersection(onStage) : onStage;
        clipped = true;
    }
    for (std::size_t i = 0; i < container->numChildren(); ++i)
        collect(container->getChildAt(i), here, clip, clipped, out);
}

// Every field of `root` that shows some text, with where its text lies on the stage.
inline std::vector<Shown> shownTexts(const std::shared_ptr<DisplayObject>& root)
{
    std::vector<Shown> out;
    if (root && isShown(*root))
        collect(root, "", {}, false, out);
    return out;
}

// Texts that run over the frame drawn around them: in every container holding a picture
// named `frameTexture`, each shown text (but those named in `skip`) must lie inside that
// picture's inner edge, `inset` picture units in from each side (left, top, right,
// bottom), which includes the text's margin.
struct Inset {
    float left, top, right, bottom;
};

inline void collectFramed(const std::shared_ptr<DisplayObject>& object, const std::string& frameTexture, Inset inset,
    const std::vector<std::string>& skip, std::vector<std::string>& out)
{
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container || !object->visible())
        return;
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        auto picture = std::dynamic_pointer_cast<engine::display::Image>(container->getChildAt(i));
        if (!picture || !picture->texture() || picture->texture()->name() != frameTexture)
            continue;
        const auto toStage = picture->transformationMatrixTo(nullptr);
        const Rectangle own = picture->getBounds(picture.get());
        const Rectangle frame = toStage.applyToRect({own.x + inset.left, own.y + inset.top,
            own.width - inset.left - inset.right, own.height - inset.top - inset.bottom});
        for (const auto& s : shownTexts(object)) {
            if (std::find(skip.begin(), skip.end(), s.field->name()) != skip.end())
                continue;
            const Rectangle t = s.field->transformationMatrixTo(nullptr).applyToRect(s.field->textBounds());
            if (t.x < frame.x - 0.25f || t.y < frame.y - 0.25f || t.right() > frame.right() + 0.25f
                || t.bottom() > frame.bottom() + 0.25f) {
                std::ostringstream line;
                line << s.where << " \"" << s.field->plainText() << "\" runs over its frame (" << t.x << ", " << t.y
                     << " to " << t.right() << ", " << t.bottom() << " in " << frame.x << ", " << frame.y << " to "
                     << frame.right() << ", " << frame.bottom() << ")";
                out.push_back(line.str());
            }
        }
        return;
    }
    for (std::size_t i = 0; i < container->numChildren(); ++i)
        collectFramed(container->getChildAt(i), frameTexture, inset, skip, out);
}

inline std::vector<std::string> outsideFrames(const std::shared_ptr<DisplayObject>& root, const std::string& frameTexture,
    Inset inset, const std::vector<std::string>& skip = {})
{
    std::vector<std::string> out;
    if (root && isShown(*root))
        collectFramed(root, frameTexture, inset, skip, out);
    return out;
}

// Texts of one kind drawn at different sizes: the shown fields under `root` whose names
// `isOfKind` accepts, with their sizes when they differ. Empty when they share one size.
template <class Kind>
std::vector<std::string> mixedSizes(const std::shared_ptr<DisplayObject>& root, Kind isOfKind)
{
    std::vector<std::pair<std::string, float>> sizes;
    for (const auto& s : shownTexts(root))
        if (isOfKind(*s.field))
            sizes.emplace_back(s.where + " \"" + s.field->plainText().substr(0, 30) + "\"", s.field->effectiveFontSize());
    std::vector<std::string> out;
    for (const auto& [where, size] : sizes)
        if (std::fabs(size - sizes.front().second) > 0.01f) {
            std::ostringstream line;
            line << where << " at size " << size << ", " << sizes.front().first << " at " << sizes.front().second;
            out.push_back(line.str());
        }
    return out;
}

// One line per fault; none when everything fits. `slack` is in stage points: the
// rounding a laid-out line may take beyond its box.
inline std::vector<std::string> faults(const std::shared_ptr<DisplayObject>& root, float minScale = 0.6f,
    float slack = 0.5f)
{
    std::vector<std::string> out;
    const auto shown = shownTexts(root);
    for (const auto& s : shown) {
        TextField& f = *s.field;
        const Rectangle t = f.textBounds();
        // the box in the field's units; the slack is in stage points
        const float sx = f.transformationMatrixTo(nullptr).a;
        const float k = sx != 0 ? slack / std::abs(sx) : slack;
        std::ostringstream line;
        if (t.x < -k || t.y < -k || t.right() > f.boxWidth() + k || t.bottom() > f.boxHeight() + k)
            line << "runs outside its box (text " << t.width << " x " << t.height << " in a box of " << f.boxWidth()
                 << " x " << f.boxHeight() << ")";
        else if (f.effectiveFontSize() < minScale * f.fontSize() - 0.01f)
            line << "shrunk to " << f.effectiveFontSize() << " of size " << f.fontSize();
        if (!line.str().empty())
            out.push_back(s.where + " \"" + f.plainText() + "\": " + line.str());
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Rectangle both = shown[i].text.intersection(shown[j].text);
            // a field drawn twice for a shadow or an outline is one text
            if (both.width <= 1 || both.height <= 1 || shown[i].field->plainText() == shown[j].field->plainText())
                continue;
            out.push_back(shown[i].where + " \"" + shown[i].field->plainText() + "\" runs over " + shown[j].where +
                " \"" + shown[j].field->plainText() + "\"");
        }
    return out;
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += "\n  " + line;
    return out;
}

}
