#pragma once
#include "engine/display/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {

// The regions of one atlas picture, by their full texture names ("controls/button_back").
// The description is our own XML: <atlas image width height><region name x y width height
// frameX frameY frameWidth frameHeight/>...</atlas>, frames optional.
class TextureAtlas {
public:
    // Throws an engine::Error naming `sourceName` when the description is malformed.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& sourceName);

    // The picture file the description names, read without a texture; throws like above.
    static std::string imageNameOf(const std::string& xmlText, const std::string& sourceName);

    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Names starting with `prefix`, sorted.
    std::vector<std::string> names(const std::string& prefix = "") const;
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const std::string& imageName() const { return _imageName; }
    void dispose();

private:
    std::shared_ptr<Texture> _texture;
    std::string _imageName;
    std::map<std::string, std::shared_ptr<Texture>> _regions;
};

}
