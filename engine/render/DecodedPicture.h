#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {

// Leaves new pixels unset: the decoder writes every one, and zeroing a picture's buffer
// first would walk all of its memory once more for nothing.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using PixelBuffer = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

// A picture decoded into the renderer's pixel format (ARGB8888, rows without padding),
// ready to be uploaded as it is. Safe to make on any thread.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    std::string error;  // why there are no pixels

    bool ok() const { return error.empty() && width > 0 && height > 0; }

    // Reads a picture file: PNG straight into the pixel format, anything else through
    // SDL_image. The pixels are those SDL_image's reading and SDL's conversion give.
    static DecodedPicture fromFile(const std::string& path);
    static DecodedPicture fromPngBytes(const std::vector<unsigned char>& bytes, const std::string& nameForErrors);
    // Reads a picture file straight into memory of the given size (`pitchBytes` apart
    // rows), giving the same pixels as fromFile; a file of another size is refused.
    // Gives the reason when nothing or not all was written, else the empty text.
    static std::string decodeInto(const std::string& path, uint32_t* pixels, int width, int height, int pitchBytes);

    // Pixel buffers go back to a shared shelf once uploaded, so the next picture is
    // decoded into memory that is already mapped.
    void recycle();
    static std::size_t shelvedBytes();
    static void clearShelf();
};

}
