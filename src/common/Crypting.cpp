/*
 * Encrypts text into a random vector followed by AES-CBC blocks, and turns such bytes back into
 * text. Both directions derive the key through keyFor, and the overloads without an identity pass
 * Game::id.
 */
#include "common/Crypting.h"

#include "Game.h"
#include "engine/core/Error.h"
#include "engine/io/Crypto.h"

namespace common {

std::string Crypting::keyFor(const std::string& id)
{
    if (id.empty())
        throw engine::Error("Crypting: empty id");
    if (id.size() == 16 || id.size() == 24 || id.size() == 32)
        return id;
    return engine::io::sha256(id);
}

std::string Crypting::encrypt(const std::string& text, const std::string& id)
{
    const std::string key = keyFor(id);
    std::string data = text;
    const std::size_t tail = data.size() % 16;
    // A 20-byte text has a tail of 4 and gains 12 zeros; a multiple of 16 gains none.
    if (tail != 0)
        data.append(16 - tail, '\0');
    const std::string iv = engine::io::randomBytes(vectorSize);
    return iv + engine::io::aesCbcEncrypt(key, iv, data);
}

std::string Crypting::decrypt(const std::string& bytes, const std::string& id)
{
    const std::string key = keyFor(id);
    if (bytes.size() < vectorSize || (bytes.size() - vectorSize) % 16 != 0)
        throw engine::Error("Crypting: not a whole number of blocks (" + std::to_string(bytes.size()) + " bytes)");
    const std::string plain = engine::io::aesCbcDecrypt(key, bytes.substr(0, vectorSize), bytes.substr(vectorSize));
    // The fill is cut at the first zero, so a text holding a zero byte itself comes back
    // shortened.
    const std::size_t end = plain.find('\0');
    return end == std::string::npos ? plain : plain.substr(0, end);
}

std::string Crypting::encrypt(const std::string& text)
{
    return encrypt(text, Game::id);
}

std::string Crypting::decrypt(const std::string& bytes)
{
    return decrypt(bytes, Game::id);
}

}
