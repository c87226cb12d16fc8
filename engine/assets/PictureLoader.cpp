#include "engine/assets/PictureLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"

#include <chrono>

namespace engine::assets {

PictureLoader& PictureLoader::instance()
{
    static PictureLoader loader;
    return loader;
}

namespace {
struct Stamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
};
Stamp stampOf(const std::string& path)
{
    std::error_code error;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(path, error);
    stamp.size = std::filesystem::file_size(path, error);
    if (error)
        stamp.size = 0;
    return stamp;
}
}

void PictureLoader::prefetch(const std::string& path)
{
    current(path);
}

void PictureLoader::load(const std::string& path, Done done)
{
    std::shared_ptr<File> file = current(path);
    file->waiting.push_back(std::move(done));
    if (file->decoded.load(std::memory_order_acquire))
        queueUpload(file);
}

std::shared_ptr<PictureLoader::File> PictureLoader::current(const std::string& path)
{
    auto it = _files.find(path);
    if (it == _files.end())
        return start(path);
    const Stamp stamp = stampOf(path);
    if (it->second->written == stamp.written && it->second->size == stamp.size)
        return it->second;
    // Written again since it was asked for: what was decoded is out of date.
    std::shared_ptr<File> stale = it->second;
    _files.erase(it);
    std::shared_ptr<File> file = start(path);
    file->waiting = std::move(stale->waiting);
    return file;
}

std::shared_ptr<PictureLoader::File> PictureLoader::start(const std::string& path)
{
    auto file = std::make_shared<File>();
    file->path = path;
    const Stamp stamp = stampOf(path);
    file->written = stamp.written;
    file->size = stamp.size;
    _files[path] = file;
    // The worker fills `picture` and then raises `decoded`; the main thread reads the
    // picture only after seeing the flag.
    DecodePool::instance().submit([file] {
        file->picture = render::DecodedPicture::fromFile(file->path);
        file->decoded.store(true, std::memory_order_release);
        Clock::instance().postFromWorker([file] { PictureLoader::instance().onDecoded(file); });
    });
    return file;
}

void PictureLoader::onDecoded(const std::shared_ptr<File>& file)
{
    auto it = _files.find(file->path);
    if (it == _files.end() || it->second != file) {
        if (!file->queued)
            file->picture.recycle();  // forgotten meanwhile
        return;
    }
    if (!file->waiting.empty())
        queueUpload(file);
}

void PictureLoader::queueUpload(const std::shared_ptr<File>& file)
{
    if (!file->queued) {
        file->queued = true;
        _uploads.push_back(file);
    }
    Clock::instance().post([] { PictureLoader::instance().pump(); });
}

void PictureLoader::pump()
{
    Clock& clock = Clock::instance();
    if (_budgetAdvance != clock.advanceCount()) {
        _budgetAdvance = clock.advanceCount();
        _spentMs = 0;
        _uploadsThisAdvance = 0;
        _deferred = false;
    }
    using Wall = std::chrono::steady_clock;
    while (!_uploads.empty()) {
        if (_budgetMs >= 0 && _uploadsThisAdvance > 0 && _spentMs >= _budgetMs) {
            // The frame has had its share: the rest goes on in the next one.
            if (!_deferred) {
                _deferred = true;
                clock.postNextAdvance([] { PictureLoader::instance().pump(); });
            }
            return;
        }
        const auto began = Wall::now();
        std::shared_ptr<File> file = _uploads.front();
        _uploads.pop_front();
        if (auto it = _files.find(file->path); it != _files.end() && it->second == file)
            _files.erase(it);
        if (file->waiting.empty()) {
            file->picture.recycle();  // replaced by a newer reading of its file
            continue;
        }
        std::shared_ptr<display::Texture> texture;
        std::string error;
        try {
            texture = display::Texture::fromPicture(file->picture);
            // Until its taker watches it, a lost context refills it from its file.
            texture->gpu().setRestorer([path = file->path](render::GpuTexture& gpu) {
                render::DecodedPicture again = render::DecodedPicture::fromFile(path);
                if (!again.ok())
                    return;
                gpu.upload(again.width, again.height, again.pixels.data());
                again.recycle();
            });
        } catch (const std::exception& e) {
            error = e.what();
        }
        file->picture.recycle();
        if (texture)
            _uploaded.push_back(file->path);
        _spentMs += std::chrono::duration<double, std::milli>(Wall::now() - began).count();
        ++_uploadsThisAdvance;
        for (auto& done : file->waiting)
            done(texture, error);
    }
}

void PictureLoader::forget()
{
    for (auto& [path, file] : _files)
        if (file->decoded.load(std::memory_order_acquire))
            file->picture.recycle();
    _files.clear();
    _uploads.clear();
}

}
