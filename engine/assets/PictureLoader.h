#pragma once
#include "engine/display/Texture.h"
#include "engine/render/DecodedPicture.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::assets {

// Turns picture files into textures without holding up a frame: the file is decoded on
// the decode pool (engine/core/DecodePool.h), and the texture is made and uploaded on
// the main thread, as many a frame as the upload budget allows (at least one).
//
// Callbacks run on the main thread through the later-events queue, never inside the
// call that asked, in the order the decoding finished. A file can be asked for before
// anyone needs it (`prefetch`), so its decoding overlaps other work.
class PictureLoader {
public:
    using Done = std::function<void(std::shared_ptr<display::Texture> texture, const std::string& error)>;

    static PictureLoader& instance();

    // Starts decoding the file unless it is decoding or decoded already.
    //
    // On a software renderer the file is decoded straight into its texture's memory;
    // otherwise into a buffer that the upload copies to the device.
    //
    // Pixels decoded and not yet uploaded are held in memory beside the textures, so
    // decoding starts only while they stay under a limit; the rest wait their turn,
    // files asked for ahead of early ones. A file asked for always starts when no
    // other asked-for file is outstanding, so a load never waits on early decodings.
    void prefetch(const std::string& path);
    void setPrefetchLimitBytes(std::size_t bytes) { _prefetchLimitBytes = bytes; }
    // The file's texture when it is decoded and uploaded, or the reason there is none.
    void load(const std::string& path, Done done);

    // Kept pictures: a texture its owner has done with (a screen's atlas once the
    // screen is gone) is kept by its file, so that the next load of the file (going back
    // to the screen) finds it instead of decoding it again. The budget is for all the
    // renderer's textures together, shown and kept, since both weigh on memory: while
    // they are over it, the least recently kept go first (a screen whose own pictures
    // are large keeps less of the others). A file written since is decoded afresh. A
    // kept texture that loses its pixels with the graphics context is let go: nothing
    // shows it, and the next load decodes it.
    void keep(const std::string& path, std::shared_ptr<display::Texture> texture);
    void setTextureBudgetBytes(std::size_t bytes);
    std::size_t textureBudgetBytes() const { return _textureBudgetBytes; }
    std::size_t keptBytes() const { return _keptBytes; }
    bool isKept(const std::string& path) const { return _kept.count(path) != 0; }
    // Disposes every kept texture.
    void dropKept();

    // For a caller that cannot wait: the file asked for is uploaded and handed to those
    // waiting for it now (read here when its worker has not finished it).
    void finishNow(const std::string& path);

    // Milliseconds of uploading a frame may take; below 0 (the default) there is no limit.
    void setFrameBudgetMs(double ms) { _budgetMs = ms; }
    double frameBudgetMs() const { return _budgetMs; }
    // Files decoding or decoded and not yet taken.
    std::size_t pendingFiles() const { return _files.size(); }
    std::vector<std::string> pendingPaths() const;
    // The files uploaded so far, in order (benchmarks compare against a plain load).
    const std::vector<std::string>& uploadedFiles() const { return _uploaded; }
    void clearUploadedFiles() { _uploaded.clear(); }
    // Drops every file not yet taken and every kept one (a new start in tests); late
    // decodes are ignored.
    void forget();

private:
    struct File {
        std::string path;
        // When the file was asked for: a file changed since is decoded again.
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        // Set by the worker once `picture` is filled (the hand-back may be lost to a
        // clock reset; this is not).
        std::atomic<bool> decoded = false;
        bool submitted = false;  // handed to the pool
        bool counted = false;    // its bytes among the outstanding ones
        bool requested = false;  // asked for by `load`
        bool queued = false;     // waiting for its upload
        std::size_t bytes = 0;   // of its pixels, from the file's header
        int width = 0, height = 0;  // from the file's header; 0 when unknown
        render::DecodedPicture picture;
        // On a software renderer, the texture the worker decodes straight into (main
        // thread only; the worker holds just the loan).
        std::shared_ptr<render::GpuTexture> lent;
        std::vector<Done> waiting;
    };

    struct Kept {
        std::shared_ptr<display::Texture> texture;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::size_t bytes = 0;
        uint64_t order = 0;  // when it was kept
    };
    // The kept texture of the file, taken out of the keep; null when there is none.
    std::shared_ptr<display::Texture> takeKept(const std::string& path);
    void evictKept();
    // Gives a kept texture asked for to those waiting for it (later, or at finishNow).
    void handOver(const std::string& path);
    void dropKeptLost(const std::string& path, const render::GpuTexture& gpu);
    // A lost context refills the texture from its file, until its taker watches it.
    static void refillFromFile(display::Texture& texture, const std::string& path);

    std::shared_ptr<File> start(const std::string& path, bool now);
    std::shared_ptr<File> current(const std::string& path, bool now);
    void submit(const std::shared_ptr<File>& file);
    void release(const std::shared_ptr<File>& file);
    void startHeld();
    bool hasRoomFor(const File& file) const;
    void markRequested(const std::shared_ptr<File>& file);
    void onDecoded(const std::shared_ptr<File>& file);
    void queueUpload(const std::shared_ptr<File>& file);
    void pump();
    void upload(const std::shared_ptr<File>& file, render::DecodedPicture& picture);
    std::shared_ptr<display::Texture> takeLent(File& file, std::string& error);
    static void dropLent(File& file);

    std::map<std::string, std::shared_ptr<File>> _files;
    std::deque<std::shared_ptr<File>> _uploads;
    std::deque<std::shared_ptr<File>> _heldRequested;  // asked for, waiting for room
    std::deque<std::shared_ptr<File>> _held;           // early decodings waiting for room
    std::size_t _outstandingBytes = 0;                 // pixels submitted and not yet taken
    std::size_t _requestedBytes = 0;                   // the part of them asked for
    std::size_t _prefetchLimitBytes = 32u << 20;
    std::vector<std::string> _uploaded;
    std::map<std::string, Kept> _kept;
    std::size_t _keptBytes = 0;
    struct Handing {
        std::shared_ptr<display::Texture> texture;
        std::vector<Done> waiting;
    };
    std::map<std::string, Handing> _handing;
    std::size_t _textureBudgetBytes = 82u << 20;
    uint64_t _keepOrder = 0;
    double _budgetMs = -1;
    // This advance's share of the budget.
    uint64_t _budgetAdvance = ~uint64_t(0);
    double _spentMs = 0;
    unsigned _uploadsThisAdvance = 0;
    bool _deferred = false;
};

}
