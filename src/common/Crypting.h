#pragma once
#include <string>

namespace common {

// The save file's cipher: AES-CBC under a key made from the game's identity text, a
// fresh 16-byte vector in front of every file, the last block zero-filled (no padding).
// Byte strings are std::string.
//
// The key is the identity's UTF-8 bytes when they are 16, 24 or 32 long (AES-128, 192
// or 256); any other length, such as the 36 of an install GUID, is hashed with SHA-256
// into an AES-256 key. Writing and reading take the same road, so a device always
// reads its own save.
class Crypting {
public:
    // With the registry's `id` of Game.
    static std::string encrypt(const std::string& text);
    static std::string decrypt(const std::string& bytes);

    // With an explicit identity; an empty one is an engine::Error, never a key.
    static std::string encrypt(const std::string& text, const std::string& id);
    // The text up to the first zero byte of the deciphered data. Bytes that cannot be a
    // file of ours (shorter than a vector, or not whole blocks) are an engine::Error.
    static std::string decrypt(const std::string& bytes, const std::string& id);

    static std::string keyFor(const std::string& id);

    static constexpr std::size_t vectorSize = 16;
};

}
