/*
 * Turns queued files into named textures, atlases and XML texts, one queue entry per clock step.
 * loadQueue starts a run; loadNext takes the front entry and posts the next step, or parks the run
 * until the picture loader delivers the picture it needs. Atlas descriptions wait until the queue
 * is empty, because they need their pictures loaded first. Callbacks handed to the clock, the
 * loader and the textures are wrapped by _guard, which the destructor revokes.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/PictureLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace engine::assets {

namespace fs = std::filesystem;

namespace {

// One logger serves every manager, created on first use. Setting an empty function silences the
// output, while report() still records the problems.
std::function<void(const std::string&)>& logger()
{
    static std::function<void(const std::string&)> fn = [](const std::string& line) {
        std::cerr << "[assets] " << line << "\n";
    };
    return fn;
}

std::string lowerExtension(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    // The unsigned char matters: tolower is undefined for negative values, which plain char can
    // give for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Any extension but these two counts as a picture, so a file of an unknown kind goes to the
// picture loader and fails there with its error.
bool isPictureFile(const std::string& path)
{
    const std::string ext = lowerExtension(path);
    return ext != ".xml" && ext != ".fnt";
}

}

AssetManager::AssetManager(std::string baseFolder)
    : _baseFolder(std::move(baseFolder))
{
}

AssetManager::~AssetManager()
{
    _guard.revoke();
}

void AssetManager::setLogger(std::function<void(const std::string&)> fn)
{
    logger() = std::move(fn);
}

std::string AssetManager::resolve(const std::string& path) const
{
    // With the base folder "data", "ui/hero.png" becomes "data/ui/hero.png"; an absolute path
    // passes unchanged.
    if (_baseFolder.empty() || fs::path(path).is_absolute())
        return path;
    return (fs::path(_baseFolder) / path).string();
}

void AssetManager::enqueueFile(const std::string& path, std::string name)
{
    // "ui/hero.png" gets the name "hero". Files with the same stem in different folders therefore
    // share a name, and the one loaded later replaces the earlier.
    if (name.empty())
        name = fs::path(path).stem().string();
    // The id ties a decoded picture to its entry, since positions in the queue shift as entries
    // are taken and names may repeat.
    _queue.push_back({path, std::move(name), _nextEntryId++});
}

void AssetManager::loadQueue(std::function<void(double)> onProgress)
{
    _loading = true;
    auto run = std::make_shared<Run>();
    run->total = _queue.size() + 1;  // the last step makes the atlases
    run->onProgress = std::move(onProgress);
    requestPictures();
    postStep(run);
}

void AssetManager::postStep(const std::shared_ptr<Run>& run)
{
    Clock::instance().post(_guard.wrap([this, run] { loadNext(run); }));
}

void AssetManager::requestPictures()
{
    // Every picture of the queue starts decoding now; missing files are reported in
    // their turn, as before.
    for (Entry& entry : _queue) {
        // This runs again at every step to catch files queued meanwhile; the flag keeps a picture
        // from being requested twice.
        if (entry.requested || !isPictureFile(entry.path))
            continue;
        const std::string path = resolve(entry.path);
        // A missing file stays unrequested, so loadNext passes it to loadEntry, which reports it.
        if (!fs::is_regular_file(path))
            continue;
        entry.requested = true;
        // The callback takes the id by value because the entry may have moved or been erased by
        // the time it runs.
        const uint64_t id = entry.id;
        PictureLoader::instance().load(path,
            _guard.wrap([this, id](std::shared_ptr<display::Texture> texture, const std::string& error) {
                // Stored before any run is woken, as loadNext looks for the picture here.
                _arrived[id] = {std::move(texture), error};
                auto waiting = _waitingRuns.find(id);
                if (waiting == _waitingRuns.end())
                    return;
                auto runs = std::move(waiting->second);
                _waitingRuns.erase(waiting);
                for (auto& run : runs)
                    postStep(run);
            }));
    }
}

void AssetManager::loadNext(const std::shared_ptr<Run>& run)
{
    // One file a step; the last step makes the atlases. Files queued meanwhile join in.
    requestPictures();
    bool finished = false;
    if (!_queue.empty()) {
        const Entry& front = _queue.front();
        // Returning without posting a step is what parks the run; the loader's callback in
        // requestPictures posts it again.
        if (front.requested && !_arrived.count(front.id)) {
            _waitingRuns[front.id].push_back(run);  // resumed when it arrives
            return;
        }
        // A copy, because erasing the front would leave the reference dangling.
        const Entry entry = front;
        _queue.erase(_queue.begin());
        if (entry.requested) {
            Arrival arrival = std::move(_arrived[entry.id]);
            _arrived.erase(entry.id);
            takePicture(entry, std::move(arrival));
        } else {
            loadEntry(entry);
        }
        // Failed entries count too, so a missing file doesn't hold the progress back.
        ++run->done;
    } else {
        finishAtlases();
        finished = true;
        _loading = false;
    }
    // Recounted because files may have joined. With three files queued the ratios are 0.25, 0.5,
    // 0.75 and 1; if two more join after the second, the third step gives 3 / 6 = 0.5. The extra 1
    // keeps the ratio below 1 until the atlases are made.
    run->total = run->done + _queue.size() + 1;
    if (run->onProgress)
        run->onProgress(finished ? 1.0 : static_cast<double>(run->done) / static_cast<double>(run->total));
    if (!finished)
        postStep(run);
}

void AssetManager::takePicture(const Entry& entry, Arrival arrival)
{
    if (!arrival.texture) {
        report(arrival.error + " (asset \"" + entry.name + "\")");
        return;
    }
    auto texture = std::move(arrival.texture);
    texture->setName(entry.name);
    watch(texture, resolve(entry.path));
    // The loader may hand back the very texture already stored under this name; disposing it then
    // would ruin the one being stored.
    if (auto old = _pictures.find(entry.name); old != _pictures.end() && old->second.texture != texture)
        old->second.texture->dispose();
    _pictures[entry.name] = {texture, entry.path};
}

void AssetManager::loadEntry(const Entry& entry)
{
    const std::string path = resolve(entry.path);
    if (!fs::is_regular_file(path)) {
        report("missing file " + entry.path + " (asset \"" + entry.name + "\")");
        return;
    }
    const std::string ext = lowerExtension(path);
    if (ext == ".xml" || ext == ".fnt") {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        pugi::xml_document doc;
        // Parsed only to reject malformed files and read the root's name; what is kept is the raw
        // text, which the atlas and font constructors take.
        const auto parsed = doc.load_string(text.str().c_str());
        if (!parsed) {
            report("malformed XML file " + entry.path + ": " + parsed.description());
            return;
        }
        _xml[entry.name] = text.str();
        _xmlSources[entry.name] = entry.path;
        if (std::string(doc.document_element().name()) == "atlas")
            _pendingAtlases.push_back(entry.name);
        return;
    }
    // A picture gets here only if its file was absent when requestPictures looked a moment ago and
    // exists now, so it is read directly.
    try {
        auto texture = display::Texture::fromFile(path);
        texture->setName(entry.name);
        watch(texture, path);
        if (auto old = _pictures.find(entry.name); old != _pictures.end() && old->second.texture != texture)
            old->second.texture->dispose();
        _pictures[entry.name] = {texture, entry.path};
    } catch (const Error& e) {
        report(std::string(e.what()) + " (asset \"" + entry.name + "\")");
    }
}

void AssetManager::watch(const std::shared_ptr<display::Texture>& texture, const std::string& path)
{
    // The restorer only marks the texture as lost; the file is read later, in restore().
    texture->gpu().setRestorer(_guard.wrap([this, path](render::GpuTexture& gpu) { markLost(gpu, path); }));
}

void AssetManager::finishAtlases()
{
    // Each description gets one attempt: one whose picture isn't loaded is reported and not tried
    // again by a later load.
    auto pending = std::move(_pendingAtlases);
    _pendingAtlases.clear();
    for (const std::string& xmlName : pending) {
        const std::string source = _xmlSources[xmlName];
        try {
            const std::string text = _xml[xmlName];
            // An atlas naming "ui.png" looks for the picture "ui", the default name from
            // enqueueFile. A picture queued under another name isn't found.
            const std::string pictureName = fs::path(display::TextureAtlas::imageNameOf(text, source)).stem().string();
            auto picture = _pictures.find(pictureName);
            if (picture == _pictures.end()) {
                report("atlas description " + source + " names the picture \"" + pictureName + "\", which is not loaded");
                continue;
            }
            // Built before anything is replaced: if the description is malformed, the old atlas
            // stays and the picture remains a lone one.
            auto atlas = std::make_shared<display::TextureAtlas>(picture->second.texture, text, source);
            if (auto old = _atlases.find(pictureName); old != _atlases.end())
                old->second->dispose();
            _atlases[pictureName] = atlas;
            _atlasSources[pictureName] = picture->second.path;
            // From here the atlas holds the texture, so the picture's name no longer finds the
            // whole sheet through getTexture, only a region of that name if there is one.
            _pictures.erase(picture);
        } catch (const Error& e) {
            report(e.what());
        }
    }
}

std::shared_ptr<display::Texture> AssetManager::getTexture(const std::string& name) const
{
    // Lone pictures win over regions; among atlases the first by name order wins.
    if (auto it = _pictures.find(name); it != _pictures.end())
        return it->second.texture;
    for (const auto& [atlasName, atlas] : _atlases)
        if (auto t = atlas->getTexture(name))
            return t;
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const
{
    std::vector<std::string> names;
    for (const auto& [name, picture] : _pictures)
        if (name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    for (const auto& [atlasName, atlas] : _atlases)
        for (auto& n : atlas->names(prefix))
            names.push_back(n);
    // unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::shared_ptr<display::TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const
{
    auto it = _atlases.find(name);
    return it == _atlases.end() ? nullptr : it->second;
}

std::string AssetManager::getXmlText(const std::string& name) const
{
    auto it = _xml.find(name);
    return it == _xml.end() ? std::string() : it->second;
}

std::string AssetManager::sourceOf(const std::string& name) const
{
    if (auto it = _pictures.find(name); it != _pictures.end())
        return it->second.path;
    if (auto it = _atlasSources.find(name); it != _atlasSources.end())
        return it->second;
    if (auto it = _xmlSources.find(name); it != _xmlSources.end())
        return it->second;
    return {};
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<display::Texture> texture)
{
    // The empty path marks a texture with no file behind it: letGo disposes it instead of keeping
    // it. No restorer is set here.
    _pictures[name] = {std::move(texture), ""};
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<display::TextureAtlas> atlas)
{
    _atlases[name] = std::move(atlas);
}

void AssetManager::removeTexture(const std::string& name, bool dispose)
{
    auto it = _pictures.find(name);
    if (it == _pictures.end())
        return;
    // Without `dispose` the manager merely forgets the texture, which stays usable for whoever
    // still holds it.
    if (dispose)
        letGo(it->second.texture, it->second.path);
    _pictures.erase(it);
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose)
{
    auto it = _atlases.find(name);
    if (it == _atlases.end())
        return;
    if (dispose) {
        auto source = _atlasSources.find(name);
        letGo(it->second->texture(), source == _atlasSources.end() ? "" : source->second);
    }
    _atlases.erase(it);
    _atlasSources.erase(name);
}

void AssetManager::letGo(const std::shared_ptr<display::Texture>& texture, const std::string& path)
{
    if (!texture)
        return;
    // A picture read from a file is kept for its next load; one made in code is gone.
    if (path.empty())
        texture->dispose();
    else
        PictureLoader::instance().keep(resolve(path), texture);
}

void AssetManager::removeXml(const std::string& name)
{
    _xml.erase(name);
    _xmlSources.erase(name);
}

void AssetManager::purge()
{
    // Unlike the remove methods, this disposes pictures read from files too, rather than giving
    // them to the loader's keep.
    for (auto& [name, picture] : _pictures)
        picture.texture->dispose();
    for (auto& [name, atlas] : _atlases)
        atlas->dispose();
    _pictures.clear();
    _atlases.clear();
    _atlasSources.clear();
    _xml.clear();
    _xmlSources.clear();
    _lost.clear();
    for (auto& [id, arrival] : _arrived)
        if (arrival.texture)
            arrival.texture->dispose();
    _arrived.clear();
}

std::shared_ptr<display::BitmapFont> AssetManager::registerBitmapFont(const std::string& fontName,
    const std::string& textureName, const std::string& xmlName)
{
    auto texture = getTexture(textureName);
    if (!texture)
        throw Error("the font picture \"" + textureName + "\" is not loaded");
    if (!hasXml(xmlName))
        throw Error("the font description \"" + xmlName + "\" is not loaded");
    auto font = std::make_shared<display::BitmapFont>(texture, getXmlText(xmlName), sourceOf(xmlName));
    display::BitmapFont::registerFont(font, fontName);
    return font;
}

void AssetManager::report(const std::string& problem)
{
    _problems.push_back(problem);
    if (logger())
        logger()(problem);
}

void AssetManager::markLost(render::GpuTexture& gpu, const std::string& path)
{
    // Only a bare reference comes in, so the owning pointer is looked up among the pictures and
    // atlases. It is held weakly, so a texture released before restore() runs is skipped.
    std::weak_ptr<render::GpuTexture> weak;
    for (const auto& [name, picture] : _pictures)
        if (picture.texture->gpuShared().get() == &gpu)
            weak = picture.texture->gpuShared();
    for (const auto& [name, atlas] : _atlases)
        if (atlas->texture() && atlas->texture()->gpuShared().get() == &gpu)
            weak = atlas->texture()->gpuShared();
    if (weak.expired())
        return;  // no longer ours
    _lost[&gpu] = {weak, path};
    // Twelve lost textures make twelve entries in _lost but post a single restore.
    if (_restoreScheduled)
        return;
    _restoreScheduled = true;
    Clock::instance().post(_guard.wrap([this] { restore(); }));
}

void AssetManager::restore()
{
    // The flag and the list are reset before the work, so a loss reported during it schedules
    // another pass.
    _restoreScheduled = false;
    auto lost = std::move(_lost);
    _lost.clear();
    for (auto& [raw, entry] : lost) {
        auto gpu = entry.first.lock();
        if (!gpu)
            continue;
        SDL_Surface* surface = render::Renderer::loadSurface(entry.second);
        if (!surface) {
            report("missing file " + entry.second + " while restoring textures");
            continue;
        }
        // The surface belongs to this loop and is freed once uploaded.
        gpu->upload(surface);
        SDL_FreeSurface(surface);
    }
    // Sent once per pass, even when some files could not be read.
    dispatchEvent(TEXTURES_RESTORED);
}

}
