#pragma once
#include "engine/display/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine::display {

// One glyph of a bitmap font: its picture in the font texture and how it is placed.
struct BitmapChar {
    int id = 0;
    Rectangle region;  // in the font texture
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    std::map<int, float> kernings;  // by the previous character
};

// A font of pre-drawn glyphs (the common BMFont XML layout, one page), white so that
// text fields can colour it. Fonts are registered by name for text fields.
class BitmapFont {
public:
    // Throws an engine::Error naming `sourceName` when the description is malformed.
    BitmapFont(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& sourceName);
    // Reads both files; throws naming the file that is missing or malformed.
    static std::shared_ptr<BitmapFont> fromFiles(const std::string& picturePath, const std::string& xmlPath);

    const std::string& face() const { return _face; }
    // The size the glyphs were drawn at: a text of this size draws them 1:1.
    float size() const { return _size; }
    float lineHeight() const { return _lineHeight; }
    float baseline() const { return _base; }
    const BitmapChar* getChar(int codepoint) const;
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // The registry of fonts by name (text fields look their font up at layout).
    static void registerFont(std::shared_ptr<BitmapFont> font, const std::string& name);
    static std::shared_ptr<BitmapFont> get(const std::string& name);
    static void unregisterFont(const std::string& name);

private:
    std::shared_ptr<Texture> _texture;
    std::string _face;
    float _size = 0;
    float _lineHeight = 0;
    float _base = 0;
    std::map<int, BitmapChar> _chars;
};

}
