/*
 * Turns tagged text into placed glyphs and draws them from the font's texture. Setters only mark
 * the layout as stale; the getters of laid-out values and render() call layout(), which parses the
 * text into coloured characters, looks for a size that fits if asked to, breaks lines in font
 * units and places them in the box. The results stay in the members until the next change, so
 * repeated frames reuse them.
 */
#include "engine/display/TextField.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cctype>

namespace engine::display {

namespace {

// Matches <color='0xRRGGBB'> (or "…", or #RRGGBB) at `pos`; gives the tag's length.
std::size_t matchOpenTag(const std::string& s, std::size_t pos, uint32_t& color)
{
    static const std::string open = "<color=";
    // Callers pass a position inside the text; compare would throw for one past its end.
    if (s.compare(pos, open.size(), open) != 0)
        return 0;
    std::size_t i = pos + open.size();
    const char quote = i < s.size() && (s[i] == '\'' || s[i] == '"') ? s[i] : 0;
    if (quote)
        ++i;
    // Still within the text here: the prefix matched, and the quote was skipped only where one was
    // present.
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0)
        i += 2;
    else if (i < s.size() && s[i] == '#')
        ++i;
    std::size_t digits = 0;
    uint32_t value = 0;
    // Stops after six digits, so a seventh is left for the closing checks, which then reject the
    // tag.
    while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])) && digits < 6) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        ++i;
        ++digits;
    }
    if (digits != 6)
        return 0;
    if (quote) {
        if (i >= s.size() || s[i] != quote)
            return 0;
        ++i;
    }
    if (i >= s.size() || s[i] != '>')
        return 0;
    // The colour is written only once the whole tag has matched. For <color='0xFF8000'> the length
    // is 7 + 1 + 2 + 6 + 1 + 1 = 18.
    color = value;
    return i + 1 - pos;
}

}

TextField::TextField(float width, float height, std::string text, std::string fontName, float fontSize, uint32_t color)
    : _text(std::move(text)), _fontName(std::move(fontName)), _fontSize(fontSize), _color(color), _boxWidth(width),
      _boxHeight(height)
{
}

// Setting the same text again keeps the finished layout, so callers may do it every frame cheaply.
void TextField::setText(std::string text) { if (text != _text) { _text = std::move(text); invalidate(); } }
void TextField::setFontName(std::string name) { _fontName = std::move(name); invalidate(); }
void TextField::setFontSize(float size) { _fontSize = size; invalidate(); }
void TextField::setColor(uint32_t rgb) { _color = rgb; invalidate(); }
void TextField::setHAlign(HAlign align) { _hAlign = align; invalidate(); }
void TextField::setVAlign(VAlign align) { _vAlign = align; invalidate(); }
void TextField::setAutoScale(bool on) { _autoScale = on; invalidate(); }
void TextField::setKerning(bool on) { _kerning = on; invalidate(); }

void TextField::setBoxSize(float width, float height)
{
    _boxWidth = width;
    _boxHeight = height;
    invalidate();
}

void TextField::setWidth(float w)
{
    // The box is in the field's own units: a width of 200 at scale 2 gives a box of 100. The
    // absolute value keeps a mirrored field's box positive, and a zero scale takes the width as
    // given.
    setBoxSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, _boxHeight);
}

void TextField::setHeight(float h)
{
    setBoxSize(_boxWidth, scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

Rectangle TextField::textBounds()
{
    layout();
    return _textBounds;
}

float TextField::effectiveFontSize()
{
    layout();
    return _effectiveSize;
}

std::size_t TextField::numLines()
{
    layout();
    return _numLines;
}

// The reference is to the list that the next layout clears and refills, so don't hold it across a
// setter.
const std::vector<TextField::Glyph>& TextField::glyphs()
{
    layout();
    return _glyphs;
}

// Follows the same tag rules as parseRuns(): a malformed opening tag stays as text, while a
// closing tag is dropped even when nothing is open.
std::string TextField::plainText() const
{
    std::string out;
    for (std::size_t i = 0; i < _text.size();) {
        uint32_t color = 0;
        if (std::size_t n = matchOpenTag(_text, i, color)) {
            i += n;
        } else if (_text.compare(i, 8, "</color>") == 0) {
            i += 8;
        } else {
            out.push_back(_text[i++]);
        }
    }
    return out;
}

std::vector<TextField::Run> TextField::parseRuns() const
{
    std::vector<Run> runs;
    // A stack of open colours with the field's own at the bottom. That one is not popped, so a
    // stray closing tag does no harm and back() is valid throughout.
    std::vector<uint32_t> colors{_color};
    std::string chunk;
    // Must run before the stack changes, as the collected text belongs to the colour in force
    // until then. Decoding whole chunks also keeps multi-byte characters together.
    auto flush = [&] {
        for (char32_t cp : utf8::decode(chunk))
            runs.push_back({cp, colors.back()});
        chunk.clear();
    };
    for (std::size_t i = 0; i < _text.size();) {
        uint32_t color = 0;
        if (std::size_t n = matchOpenTag(_text, i, color)) {
            flush();
            colors.push_back(color);
            i += n;
        } else if (_text.compare(i, 8, "</color>") == 0) {
            flush();
            if (colors.size() > 1)
                colors.pop_back();
            i += 8;
        } else {
            chunk.push_back(_text[i++]);
        }
    }
    flush();
    return runs;
}

void TextField::layout()
{
    if (!_dirty)
        return;
    _dirty = false;
    // Old results go first, so an unknown font leaves an empty layout rather than stale glyphs.
    _glyphs.clear();
    _textBounds = {};
    _numLines = 0;
    _effectiveSize = _fontSize;
    _font = BitmapFont::get(_fontName);
    if (!_font)
        return;
    const auto runs = parseRuns();
    float size = _fontSize;
    if (_autoScale)
        while (size > 1 && !layoutAt(*_font, runs, size, true))
            size -= 1;
    layoutAt(*_font, runs, size, false);
    _effectiveSize = size;
}

bool TextField::layoutAt(const BitmapFont& font, const std::vector<Run>& runs, float size, bool mustFit)
{
    const float scale = size / font.size();
    bool fits = true;
    const std::vector<Line> lines = breakLines(font, runs, scale, fits);
    const float lineHeight = font.lineHeight() * scale;
    // The small tolerance keeps rounding from rejecting text that exactly fills the box.
    if (lineHeight * static_cast<float>(lines.size()) > _boxHeight + 0.01f)
        fits = false;
    if (!mustFit)
        placeLines(lines, lineHeight, scale);
    return fits;
}

std::vector<TextField::Line> TextField::breakLines(const BitmapFont& font, const std::vector<Run>& runs, float scale,
    bool& fits) const
{
    // Dividing the box once spares scaling each advance: a box of 100 at scale 0.5 leaves 200 font
    // units.
    const float maxWidth = _boxWidth / scale;  // in font units
    std::vector<Line> lines(1);
    int previous = -1;
    // Where the current line may break: the index after its last blank.
    std::size_t breakAt = 0;
    float x = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const char32_t cp = runs[i].codepoint;
        if (cp == U'\n' || cp == U'\r') {
            // In a "\r\n" pair the first character is skipped and the second makes the one break.
            if (cp == U'\r' && i + 1 < runs.size() && runs[i + 1].codepoint == U'\n')
                continue;
            lines.emplace_back();
            x = 0;
            previous = -1;
            breakAt = 0;
            continue;
        }
        const BitmapChar* ch = font.getChar(static_cast<int>(cp));
        if (!ch)
            ch = font.getChar('?');
        if (!ch)
            continue;
        if (_kerning && previous >= 0) {
            // Kernings are stored on the right-hand character, keyed by the one before it.
            auto k = ch->kernings.find(previous);
            if (k != ch->kernings.end())
                x += k->second;
        }
        Line* line = &lines.back();
        // Blanks do not wrap, even past the edge; they only mark where the next word may move
        // down.
        if (cp == U' ') {
            line->glyphs.push_back({ch, x, 0, scale, runs[i].color});
            x += ch->xAdvance;
            breakAt = line->glyphs.size();
            previous = static_cast<int>(cp);
            continue;
        }
        if (x + ch->xOffset + ch->region.width > maxWidth && !line->glyphs.empty()) {
            // Wrap: move the word after the last blank to a new line (or break the word
            // when the line has no blank).
            Line next;
            // Example with width 100, letters 28 wide advancing 30 and a blank of 10: in "ab cd",
            // c sits at 70 and d would end at 128. The line is cut after the blank, c moves to 0,
            // and x becomes 100 - 70 = 30 for d.
            std::size_t from = breakAt > 0 ? breakAt : line->glyphs.size();
            if (breakAt == 0)
                fits = false;
            // With no glyph to carry over, the shift is x itself, so the current character starts
            // the new line at 0.
            const float shift = from < line->glyphs.size() ? line->glyphs[from].x : x;
            for (std::size_t k = from; k < line->glyphs.size(); ++k) {
                Glyph g = line->glyphs[k];
                g.x -= shift;
                next.glyphs.push_back(g);
            }
            line->glyphs.resize(from);
            x -= shift;
            lines.push_back(std::move(next));
            // push_back may have moved the lines in memory, so the pointer must be fetched again.
            line = &lines.back();
            breakAt = 0;
        } else if (x + ch->xOffset + ch->region.width > maxWidth) {
            // A character wider than the box on an empty line is placed anyway, since another line
            // would not help.
            fits = false;
        }
        line->glyphs.push_back({ch, x, 0, scale, runs[i].color});
        x += ch->xAdvance;
        previous = static_cast<int>(cp);
    }
    // A line is as wide as its ink, without trailing blanks, so centred lines are centred.
    for (Line& line : lines) {
        while (!line.glyphs.empty() && line.glyphs.back().ch->region.isEmpty())
            line.glyphs.pop_back();
        line.width = 0;
        for (const Glyph& g : line.glyphs)
            line.width = std::max(line.width, g.x + g.ch->xOffset + g.ch->region.width);
    }
    return lines;
}

void TextField::placeLines(const std::vector<Line>& lines, float lineHeight, float scale)
{
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    float top = 0;
    // Text of height 60 in a box of 100 starts at 20. Taller text gives a negative top and spills
    // evenly over both edges.
    if (_vAlign == VAlign::Center)
        top = (_boxHeight - textHeight) / 2;
    else if (_vAlign == VAlign::Bottom)
        top = _boxHeight - textHeight;
    // Starts inside out so that the first line sets both edges; if no line has width, the bounds
    // below get zero width.
    float left = _boxWidth, right = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float w = lines[li].width * scale;
        float offset = 0;
        if (_hAlign == HAlign::Center)
            offset = (_boxWidth - w) / 2;
        else if (_hAlign == HAlign::Right)
            offset = _boxWidth - w;
        left = std::min(left, offset);
        right = std::max(right, offset + w);
        for (Glyph g : lines[li].glyphs) {
            // Font units become field units here, and only here for positions; the glyph's own
            // offsets are scaled in render().
            g.x = offset + g.x * scale;
            g.y = top + static_cast<float>(li) * lineHeight;
            _glyphs.push_back(g);
        }
    }
    _numLines = lines.size();
    _textBounds = {right > left ? left : 0, top, right > left ? right - left : 0, textHeight};
}

std::optional<double> TextField::property(const std::string& name) const
{
    if (name == "fontSize")
        return _fontSize;
    return DisplayObject::property(name);
}

bool TextField::setProperty(const std::string& name, double value)
{
    if (name == "fontSize") {
        // Goes through the setter so that a change made by name also triggers a new layout.
        setFontSize(static_cast<float>(value));
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

void TextField::render(Painter& painter, const RenderState& state)
{
    layout();
    if (!_font || !_font->texture() || _font->texture()->isDisposed())
        return;
    const auto& texture = *_font->texture();
    render::GpuTexture& gpu = texture.gpu();
    gpu.setSmoothing(true);
    // Glyphs come back at the same few sizes: the software renderer keeps them stretched.
    gpu.setCopiedAtAnySize(true);
    // The font's picture may be a part of a larger texture, so glyph regions are shifted by its
    // origin: 12 in a part that starts at 100 is read at 112.
    const Rectangle& base = texture.region();
    for (const Glyph& g : _glyphs) {
        if (g.ch->region.isEmpty())
            continue;
        const Rectangle src{base.x + g.ch->region.x, base.y + g.ch->region.y, g.ch->region.width, g.ch->region.height};
        const Rectangle dst{g.x + g.ch->xOffset * g.scale, g.y + g.ch->yOffset * g.scale, g.ch->region.width * g.scale,
            g.ch->region.height * g.scale};
        painter.renderer().drawTexture(gpu, src, dst, state.matrix, state.alpha, g.color, state.blend);
    }
}

}
