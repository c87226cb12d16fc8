#pragma once
#include "engine/display/BitmapFont.h"
#include "engine/display/DisplayObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A box of text in a registered bitmap font. The text (UTF-8) wraps at blanks to the
// box's width and breaks at "\n"; parts of it may be coloured with
// <color='0xRRGGBB'>...</color> (hex digits in either case; tags nest). With autoScale on,
// the size shrinks until the text fits the box. The box is what touches hit.
class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = "", std::string fontName = "", float fontSize = 12,
        uint32_t color = 0xFFFFFF);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb);
    HAlign hAlign() const { return _hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return _vAlign; }
    void setVAlign(VAlign align);
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool on);
    bool kerning() const { return _kerning; }
    void setKerning(bool on);

    // The box, in the field's own space.
    float boxWidth() const { return _boxWidth; }
    float boxHeight() const { return _boxHeight; }
    void setBoxSize(float width, float height);
    // Setting the size sets the box (in the parent's units).
    void setWidth(float w) override;
    void setHeight(float h) override;

    // The laid-out text, in the field's own space.
    Rectangle textBounds();
    // The size used after auto-scaling.
    float effectiveFontSize();
    std::size_t numLines();
    // The text without colour tags.
    std::string plainText() const;

    std::optional<double> property(const std::string& name) const override;
    bool setProperty(const std::string& name, double value) override;
    Rectangle localBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    void render(Painter& painter, const RenderState& state) override;

    struct Glyph {
        const BitmapChar* ch;
        float x, y, scale;
        uint32_t color;
    };
    // The laid-out glyphs (tests and text dumps).
    const std::vector<Glyph>& glyphs();

private:
    struct Run {
        char32_t codepoint;
        uint32_t color;
    };
    void invalidate() { _dirty = true; }
    // A line's glyphs, placed in font units from the line's start.
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0;  // of its ink, trailing blanks left out
    };
    void layout();
    // Lays the runs out at one font size; false when they do not fit the box (a word
    // broken, ink past the width, or lines past the height). With `mustFit` it only
    // measures.
    bool layoutAt(const BitmapFont& font, const std::vector<Run>& runs, float size, bool mustFit);
    // Breaks the runs into lines at the box's width: at the last blank, or inside a
    // word that has none (which then does not fit).
    std::vector<Line> breakLines(const BitmapFont& font, const std::vector<Run>& runs, float scale, bool& fits) const;
    // Places the lines in the box by the alignments and keeps the result.
    void placeLines(const std::vector<Line>& lines, float lineHeight, float scale);
    std::vector<Run> parseRuns() const;

    std::string _text;
    std::string _fontName;
    float _fontSize;
    uint32_t _color;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Center;
    bool _autoScale = false;
    bool _kerning = true;
    float _boxWidth, _boxHeight;

    bool _dirty = true;
    std::vector<Glyph> _glyphs;
    Rectangle _textBounds;
    float _effectiveSize = 0;
    std::size_t _numLines = 0;
    std::shared_ptr<BitmapFont> _font;
};

}
