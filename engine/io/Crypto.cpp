/*
 * Wraps OpenSSL for hashing, AES in CBC mode and random bytes, reporting failures as thrown
 * Errors. The two hashes share digest, and encryption and decryption share aesCbc, differing only
 * in a flag. secureRandom builds its number from randomBytes. Nothing here keeps state between
 * calls, and results are raw bytes until toHex turns them into text.
 */
#include "engine/io/Crypto.h"

#include "engine/core/Error.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine::io {

namespace {

std::string digest(const std::string& bytes, const EVP_MD* md)
{
    // The buffer fits the largest digest OpenSSL has, and `size` receives the real length. The
    // string is built with that length because a digest may contain zero bytes.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr) != 1)
        throw Error("digest failed");
    return std::string(reinterpret_cast<const char*>(out), size);
}

const EVP_CIPHER* aesFor(const std::string& key)
{
    // The key's length alone selects the AES variant.
    switch (key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw Error("AES key must be 16, 24 or 32 bytes");
    }
}

std::string aesCbc(const std::string& key, const std::string& iv, const std::string& data, bool encrypt)
{
    const EVP_CIPHER* cipher = aesFor(key);
    if (iv.size() != 16)
        throw Error("AES vector must be 16 bytes");
    // With padding off, OpenSSL cannot finish a partial block, so such data is refused up front.
    // Empty data passes and gives an empty result.
    if (data.size() % 16 != 0)
        throw Error("AES data must be whole 16-byte blocks");
    // The deleter frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        throw Error("AES failed");
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    auto v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
        throw Error("AES failed");
    // OpenSSL pads by default, which would add a block when encrypting and check and strip one
    // when decrypting. Any padding is therefore the caller's business.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // The extra block is headroom for the cipher's output. The resize below trims it: 32 bytes of
    // data use a 48-byte buffer and return 32 bytes.
    std::string out(data.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(data.data()),
            static_cast<int>(data.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        throw Error("AES failed");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}

std::string sha1(const std::string& bytes)
{
    return digest(bytes, EVP_sha1());
}

std::string sha256(const std::string& bytes)
{
    return digest(bytes, EVP_sha256());
}

std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned so that the shift cannot give a negative index; 0xA7 becomes
    // "a7".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string aesCbcEncrypt(const std::string& key, const std::string& iv, const std::string& data)
{
    return aesCbc(key, iv, data, true);
}

std::string aesCbcDecrypt(const std::string& key, const std::string& iv, const std::string& data)
{
    // With no padding to check, a wrong key gives output of the usual length rather than an error.
    return aesCbc(key, iv, data, false);
}

std::string randomBytes(std::size_t count)
{
    std::string out(count, '\0');
    // A count of zero skips the generator and returns an empty string.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw Error("no random bytes from the system");
    return out;
}

double secureRandom()
{
    std::string bytes = randomBytes(8);
    uint64_t v = 0;
    // The first byte ends up as the most significant one.
    for (unsigned char c : bytes)
        v = (v << 8) | c;
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly. The factor is 2^-53, so
    // the largest result is 1 - 2^-53; converting all 64 bits could round up to 1.
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);  // 53 bits
}

}
