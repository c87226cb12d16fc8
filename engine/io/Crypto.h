#pragma once
#include <cstdint>
#include <string>

namespace engine::io {

// Cryptographic primitives through OpenSSL. Byte strings are std::string (any bytes).
// Keys and vectors come from here, never from the game's random source.

std::string sha1(const std::string& bytes);    // 20 raw bytes
std::string sha256(const std::string& bytes);  // 32 raw bytes
// Lower-case hexadecimal text of raw bytes.
std::string toHex(const std::string& bytes);

// AES in CBC mode without padding: the key is 16, 24 or 32 bytes (AES-128/192/256),
// the vector 16, and the data a whole number of 16-byte blocks; anything else throws.
std::string aesCbcEncrypt(const std::string& key, const std::string& iv, const std::string& data);
std::string aesCbcDecrypt(const std::string& key, const std::string& iv, const std::string& data);

// `count` bytes from the operating system's cryptographic generator.
std::string randomBytes(std::size_t count);
// A uniform real in [0, 1) from the same generator.
double secureRandom();

}
