/*
 * Keeps one record per path in `_files` and moves it from a look at the file's header, through a
 * job on the decode pool, to a texture handed to its waiting callbacks. Requests pass through
 * current and start to submit; results come back through onDecoded, queueUpload and pump to
 * upload. Two byte totals decide which decodes may start, and releasing a file lets held ones
 * follow. Textures given back sit in `_kept`, which load tries first and evictKept trims. The
 * maps, queues and totals have no lock, so everything except the decode job has to run on the main
 * thread.
 */
#include "engine/assets/PictureLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <utility>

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
// A PNG's size, from its header; 0 x 0 when unknown.
void sizeOf(const std::string& path, int& width, int& height)
{
    width = height = 0;
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || !std::equal(signature, signature + 8, head))
        return;
    // PNG stores these numbers with the high byte first: the bytes 00 00 04 00 read as 1024.
    auto word = [&head](int at) {
        return (std::size_t(head[at]) << 24) | (std::size_t(head[at + 1]) << 16) | (std::size_t(head[at + 2]) << 8)
            | std::size_t(head[at + 3]);
    };
    const std::size_t w = word(16), h = word(20);
    // The cap keeps the later width * height * 4 within 1 GiB, so it cannot overflow even a 32-bit
    // size_t. A refused size stays 0 x 0, and the file is then decoded without a lent texture and
    // counted as 0 bytes.
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

Stamp stampOf(const std::string& path)
{
    // The error_code overloads do not throw, so a missing file still gets a stamp, with size 0,
    // and the failure shows up later as a decode error.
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
    if (!_kept.count(path))
        current(path, false);
}

void PictureLoader::load(const std::string& path, Done done)
{
    if (auto handing = _handing.find(path); handing != _handing.end()) {
        handing->second.waiting.push_back(std::move(done));
        return;
    }
    // takeKept has removed the texture from `_kept`, so `_handing` holds it until the posted
    // handOver runs. A second load of the path in between joins that entry above instead of
    // starting a decode.
    if (auto texture = takeKept(path)) {
        _handing[path] = {std::move(texture), {std::move(done)}};
        Clock::instance().post([path] { PictureLoader::instance().handOver(path); });
        return;
    }
    std::shared_ptr<File> file = current(path, true);
    markRequested(file);
    file->waiting.push_back(std::move(done));
    // The decode may have ended while nobody was waiting, in which case onDecoded queued nothing
    // and the upload has to be queued here.
    if (file->decoded.load(std::memory_order_acquire))
        queueUpload(file);
}

// Gives the path's record, replacing it when the file on disk no longer has the stamp taken at the
// start. `now` means that the caller will call markRequested, so start leaves the submitting to
// it.
std::shared_ptr<PictureLoader::File> PictureLoader::current(const std::string& path, bool now)
{
    auto it = _files.find(path);
    if (it == _files.end())
        return start(path, now);
    const Stamp stamp = stampOf(path);
    if (it->second->written == stamp.written && it->second->size == stamp.size)
        return it->second;
    // Written again since it was asked for: what was decoded is out of date.
    std::shared_ptr<File> stale = it->second;
    // Erased before release, because release runs startHeld, which would otherwise still see the
    // stale record as the current one and might submit it.
    _files.erase(it);
    release(stale);
    dropLent(*stale);
    std::shared_ptr<File> file = start(path, now || !stale->waiting.empty());
    // Those waiting on the old reading get the new one. The stale record is left with no waiters,
    // which is how pump recognises it if it was already queued for upload.
    file->waiting = std::move(stale->waiting);
    if (!file->waiting.empty())
        markRequested(file);
    return file;
}

std::shared_ptr<PictureLoader::File> PictureLoader::start(const std::string& path, bool now)
{
    auto file = std::make_shared<File>();
    file->path = path;
    const Stamp stamp = stampOf(path);
    file->written = stamp.written;
    file->size = stamp.size;
    sizeOf(path, file->width, file->height);
    // Four bytes a pixel: 1024 x 512 counts as 2 MiB.
    file->bytes = std::size_t(file->width) * std::size_t(file->height) * 4;
    _files[path] = file;
    if (!now) {
        if (hasRoomFor(*file))
            submit(file);
        else
            _held.push_back(file);
    }
    return file;  // one asked for is started by markRequested
}

// An asked-for file is measured against the asked-for bytes alone, so early decodings cannot block
// the first one. With the 32 MiB limit, two early 2048 x 2048 pictures (16 MiB each) fit exactly
// and a third is held; one 4096 x 4096 picture (64 MiB) still starts when nothing is outstanding.
bool PictureLoader::hasRoomFor(const File& file) const
{
    const std::size_t busy = file.requested ? _requestedBytes : _outstandingBytes;
    return busy == 0 || _outstandingBytes + file.bytes <= _prefetchLimitBytes;
}

void PictureLoader::markRequested(const std::shared_ptr<File>& file)
{
    if (file->requested)
        return;
    file->requested = true;
    // An early decode already under way only has its bytes added to the asked-for part;
    // `_outstandingBytes` has them since submit. One still in `_held` is submitted or put in
    // `_heldRequested` too, and startHeld skips the copy left behind.
    if (file->counted)
        _requestedBytes += file->bytes;
    else if (!file->submitted) {
        if (hasRoomFor(*file))
            submit(file);
        else
            _heldRequested.push_back(file);
    }
}

void PictureLoader::submit(const std::shared_ptr<File>& file)
{
    file->submitted = true;
    file->counted = true;
    _outstandingBytes += file->bytes;
    if (file->requested)
        _requestedBytes += file->bytes;
    // The worker fills `picture` (or the lent texture) and then raises `decoded`; the
    // main thread reads the picture only after seeing the flag. The worker hands its
    // hold on the file back with the result, so the file is let go on the main thread.
    render::Renderer* renderer = render::Renderer::current();
    // A texture can be lent only when the header gave its size, since its memory is laid out
    // before the decode.
    if (renderer && file->width > 0)
        file->lent = renderer->lendTexture(file->width, file->height);
    evictKept();  // room for the new picture
    std::shared_ptr<render::PixelLoan> loan = file->lent ? file->lent->loan() : nullptr;
    DecodePool::instance().submit([file, loan, path = file->path]() mutable {
        if (loan) {
            // Held for the whole decode, so that the loan cannot be ended by someone taking this
            // mutex while pixels are being written. Once `ended` is set, the pixels are not
            // touched.
            std::lock_guard lock(loan->mutex);
            if (!loan->ended) {
                loan->error = render::DecodedPicture::decodeInto(path, loan->pixels, loan->width, loan->height,
                    loan->pitchBytes);
                loan->written = true;
            }
        } else {
            file->picture = render::DecodedPicture::fromFile(path);
        }
        // Pairs with the acquire loads on the main thread: whoever sees true also sees the
        // finished picture. It is set before the hand-back is posted, so onDecoded finds it
        // raised.
        file->decoded.store(true, std::memory_order_release);
        Clock::instance().postFromWorker([file = std::move(file)] { PictureLoader::instance().onDecoded(file); });
    });
}

void PictureLoader::release(const std::shared_ptr<File>& file)
{
    // Clearing `counted` makes a second release of the same file subtract nothing, and the min
    // keeps the unsigned totals from wrapping below zero.
    if (std::exchange(file->counted, false)) {
        _outstandingBytes -= std::min(_outstandingBytes, file->bytes);
        if (file->requested)
            _requestedBytes -= std::min(_requestedBytes, file->bytes);
    }
    startHeld();
}

void PictureLoader::startHeld()
{
    // Entries are not removed from these queues when a file is submitted, replaced or taken, so
    // outdated ones are dropped here as they reach the front.
    for (auto* held : {&_heldRequested, &_held}) {
        while (!held->empty()) {
            std::shared_ptr<File> next = held->front();
            auto it = _files.find(next->path);
            const bool moved = held == &_held && next->requested;  // now among the asked-for
            if (next->submitted || moved || it == _files.end() || it->second != next) {
                held->pop_front();
                continue;
            }
            // Leaves both loops: when an asked-for file lacks room, no early one may slip past it
            // and use up the space.
            if (!hasRoomFor(*next))
                return;  // the asked-for ones go first
            held->pop_front();
            submit(next);
        }
    }
}

void PictureLoader::onDecoded(const std::shared_ptr<File>& file)
{
    auto it = _files.find(file->path);
    if (it == _files.end() || it->second != file) {
        // A file that is queued is left alone here, because pump lets go of its picture when it
        // reaches the entry.
        if (!file->queued) {
            file->picture.recycle();  // forgotten meanwhile
            dropLent(*file);
        }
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
    // Posted even when the file is already queued; a pump that finds nothing to do is harmless.
    Clock::instance().post([] { PictureLoader::instance().pump(); });
}

void PictureLoader::pump()
{
    Clock& clock = Clock::instance();
    // pump can run several times within one advance, so the spent time is reset only when the
    // advance count changes.
    if (_budgetAdvance != clock.advanceCount()) {
        _budgetAdvance = clock.advanceCount();
        _spentMs = 0;
        _uploadsThisAdvance = 0;
        _deferred = false;
    }
    using Wall = std::chrono::steady_clock;
    while (!_uploads.empty()) {
        // The check comes before an upload, not during it, so the budget can be overrun by one.
        // With 4 ms and uploads of 3 ms each, the second starts at 3 ms spent and the third waits
        // at 6 ms. The time includes the callbacks that upload runs.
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
        if (file->waiting.empty()) {
            if (auto it = _files.find(file->path); it != _files.end() && it->second == file) {
                _files.erase(it);
                release(file);
            }
            file->picture.recycle();  // taken already, or replaced by a newer reading
            dropLent(*file);
            continue;
        }
        upload(file, file->picture);
        _spentMs += std::chrono::duration<double, std::milli>(Wall::now() - began).count();
        ++_uploadsThisAdvance;
    }
    // Nothing more to decode: the kept buffers go back to the system.
    if (_files.empty())
        render::DecodedPicture::clearShelf();
}

// `picture` is separate from `file->picture` so that finishNow can pass its own reading while a
// worker may still be filling the file's.
void PictureLoader::upload(const std::shared_ptr<File>& file, render::DecodedPicture& picture)
{
    if (auto it = _files.find(file->path); it != _files.end() && it->second == file) {
        // Taken out before the callbacks run, so a callback that loads the same path gets a new
        // record instead of this finished one.
        _files.erase(it);
        release(file);
    }
    std::shared_ptr<display::Texture> texture;
    std::string error;
    try {
        texture = file->lent ? takeLent(*file, error) : display::Texture::fromPicture(picture);
        if (texture)
            refillFromFile(*texture, file->path);
    } catch (const std::exception& e) {
        // A failure while making the texture reaches the callbacks as a null texture with this
        // text.
        error = e.what();
    }
    picture.recycle();
    if (texture) {
        _uploaded.push_back(file->path);
        evictKept();
    }
    auto waiting = std::move(file->waiting);
    // An empty list marks the file as taken for pump, so it has to be empty whatever the move left
    // in it.
    file->waiting.clear();
    for (auto& done : waiting)
        done(texture, error);
}

std::shared_ptr<display::Texture> PictureLoader::takeLent(File& file, std::string& error)
{
    std::shared_ptr<render::GpuTexture> gpu = std::move(file.lent);
    // Three outcomes: true means the worker's pixels are in place, false with a text means its
    // decode failed, and false without one means nothing was written.
    if (!gpu->endLoan(error)) {
        if (!error.empty()) {
            gpu->release();
            return nullptr;
        }
        // Its worker never got to it (asked for at once, or the device was rebuilt
        // meanwhile): read it here.
        render::DecodedPicture picture = render::DecodedPicture::fromFile(file.path);
        // The texture was sized from the header read in start, so a picture of another size cannot
        // go into it.
        if (!picture.ok() || picture.width != gpu->width() || picture.height != gpu->height()) {
            error = picture.ok() ? "cannot read the picture " + file.path + ": the picture changed size" : picture.error;
            picture.recycle();
            gpu->release();
            return nullptr;
        }
        gpu->upload(picture.width, picture.height, picture.pixels.data());
        picture.recycle();
    }
    return display::Texture::fromGpu(std::move(gpu));
}

void PictureLoader::dropLent(File& file)
{
    if (file.lent) {
        file.lent->release();
        file.lent.reset();
    }
}

void PictureLoader::finishNow(const std::string& path)
{
    // The handOver already posted will find no entry and do nothing.
    if (_handing.count(path)) {
        handOver(path);
        return;
    }
    auto it = _files.find(path);
    if (it == _files.end() || it->second->waiting.empty())
        return;
    std::shared_ptr<File> file = it->second;
    if (file->decoded.load(std::memory_order_acquire)) {
        upload(file, file->picture);
        return;
    }
    // Still with its worker (or not started): read here rather than wait. The worker's
    // result, if any, finds the file taken and is let go.
    file->submitted = true;
    if (file->lent) {
        upload(file, file->picture);  // waits for a write in progress, else reads here
        return;
    }
    render::DecodedPicture picture = render::DecodedPicture::fromFile(path);
    upload(file, picture);
}

std::vector<std::string> PictureLoader::pendingPaths() const
{
    std::vector<std::string> paths;
    for (const auto& [path, file] : _files)
        paths.push_back(path);
    return paths;
}

void PictureLoader::refillFromFile(display::Texture& texture, const std::string& path)
{
    texture.gpu().setRestorer([path](render::GpuTexture& gpu) {
        render::DecodedPicture again = render::DecodedPicture::fromFile(path);
        if (!again.ok())
            return;
        gpu.upload(again.width, again.height, again.pixels.data());
        again.recycle();
    });
}

void PictureLoader::keep(const std::string& path, std::shared_ptr<display::Texture> texture)
{
    if (!texture || texture->isDisposed())
        return;
    if (auto old = _kept.find(path); old != _kept.end()) {
        // Keeping the same texture again leaves its place in the eviction order unchanged.
        if (old->second.texture == texture)
            return;
        _keptBytes -= old->second.bytes;
        old->second.texture->dispose();
        _kept.erase(old);
    }
    const Stamp stamp = stampOf(path);
    Kept kept{texture, stamp.written, stamp.size,
        std::size_t(texture->gpu().width()) * std::size_t(texture->gpu().height()) * 4, ++_keepOrder};
    // Replaces the refill from the file: while kept, a texture that loses its pixels is dropped
    // instead.
    texture->gpu().setRestorer([this, path](render::GpuTexture& gpu) { dropKeptLost(path, gpu); });
    _keptBytes += kept.bytes;
    _kept[path] = std::move(kept);
    // May dispose the texture just kept, when the total is over the budget even without the older
    // ones.
    evictKept();
}

void PictureLoader::setTextureBudgetBytes(std::size_t bytes)
{
    _textureBudgetBytes = bytes;
    evictKept();
}

void PictureLoader::evictKept()
{
    if (_kept.empty())
        return;
    // Without a renderer only the kept ones are counted.
    const render::Renderer* renderer = render::Renderer::current();
    std::size_t total = renderer ? renderer->textureBytes() : _keptBytes;
    // Without a renderer and with the 82 MiB budget, pictures of 40, 30 and 20 MiB kept in that
    // order total 90, so the first goes and 50 remain. With one, shown textures count too but
    // cannot be evicted here, so the loop may empty `_kept` and still be over.
    while (total > _textureBudgetBytes && !_kept.empty()) {
        auto oldest = std::min_element(_kept.begin(), _kept.end(),
            [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
        _keptBytes -= oldest->second.bytes;
        total -= std::min(total, oldest->second.bytes);
        oldest->second.texture->dispose();
        _kept.erase(oldest);
    }
}

std::shared_ptr<display::Texture> PictureLoader::takeKept(const std::string& path)
{
    auto it = _kept.find(path);
    if (it == _kept.end())
        return nullptr;
    Kept kept = std::move(it->second);
    _kept.erase(it);
    _keptBytes -= kept.bytes;
    const Stamp stamp = stampOf(path);
    if (kept.texture->isDisposed() || stamp.written != kept.written || stamp.size != kept.size) {
        kept.texture->dispose();  // its renderer is gone, or the file was written since
        return nullptr;
    }
    // The texture is in use again, so a lost context has to refill it rather than look for it in
    // `_kept`.
    refillFromFile(*kept.texture, path);
    return kept.texture;
}

void PictureLoader::handOver(const std::string& path)
{
    auto it = _handing.find(path);
    if (it == _handing.end())
        return;
    Handing handing = std::move(it->second);
    // Moved out and erased first, so a callback may load or finish the same path without
    // disturbing this loop.
    _handing.erase(it);
    for (auto& done : handing.waiting)
        done(handing.texture, "");
}

void PictureLoader::dropKeptLost(const std::string& path, const render::GpuTexture& gpu)
{
    auto it = _kept.find(path);
    // Another texture may have been kept under this path since, so the entry goes only if it still
    // owns this very GPU texture.
    if (it == _kept.end() || it->second.texture->gpuShared().get() != &gpu)
        return;
    _keptBytes -= it->second.bytes;
    auto texture = std::move(it->second.texture);
    _kept.erase(it);
    texture->dispose();
}

void PictureLoader::dropKept()
{
    for (auto& [path, kept] : _kept)
        kept.texture->dispose();
    _kept.clear();
    _keptBytes = 0;
}

// Callbacks still waiting are discarded without being called.
void PictureLoader::forget()
{
    dropKept();
    for (auto& [path, handing] : _handing)
        handing.texture->dispose();
    _handing.clear();
    for (auto& [path, file] : _files) {
        // An undecoded picture may still be in a worker's hands, so it is left for onDecoded,
        // which finds the record gone and recycles it.
        if (file->decoded.load(std::memory_order_acquire))
            file->picture.recycle();
        dropLent(*file);
    }
    _files.clear();
    _uploads.clear();
    _held.clear();
    _heldRequested.clear();
    _outstandingBytes = 0;
    _requestedBytes = 0;
}

}
