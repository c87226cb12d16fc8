/*
 * Compares digests and AES-CBC results with published values, then checks refused input and the
 * random source. Keys, texts and digests are raw bytes held in std::string; fromHex and toHex
 * convert them for comparison.
 */
#include "engine/io/Crypto.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace {

// Two digits make one byte; an odd digit at the end is dropped, as the loop needs a full pair.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

}

TEST(Crypto, DigestsOfKnownTexts)
{
    EXPECT_EQ(engine::io::toHex(engine::io::sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(engine::io::toHex(engine::io::sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(engine::io::toHex(engine::io::sha256("abc")),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, AesCbcWithoutPaddingMatchesTheStandardVectors)
{
    // The key's length picks the cipher: 32 hex digits are 16 bytes for AES-128, 64 are 32 bytes
    // for AES-256.
    struct Case { const char* key; const char* cipher; };
    const char* iv = "000102030405060708090a0b0c0d0e0f";
    // Two blocks of 16 bytes, so the second one also tests the chaining.
    const char* plain = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51";
    for (const Case& c : {Case{"2b7e151628aed2a6abf7158809cf4f3c",
                              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
             Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                 "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"}}) {
        const std::string encrypted = engine::io::aesCbcEncrypt(fromHex(c.key), fromHex(iv), fromHex(plain));
        EXPECT_EQ(engine::io::toHex(encrypted), c.cipher);
        EXPECT_EQ(engine::io::aesCbcDecrypt(fromHex(c.key), fromHex(iv), encrypted), fromHex(plain));
    }
}

TEST(Crypto, RefusesWhatAesCannotTake)
{
    const std::string key(32, 'k'), iv(16, 'v');
    EXPECT_THROW(engine::io::aesCbcEncrypt(key, iv, std::string(15, 'x')), engine::Error);
    // AES keys have 16, 24 or 32 bytes.
    EXPECT_THROW(engine::io::aesCbcEncrypt(std::string(20, 'k'), iv, std::string(16, 'x')), engine::Error);
    EXPECT_THROW(engine::io::aesCbcDecrypt(key, std::string(8, 'v'), std::string(16, 'x')), engine::Error);
    // No blocks in, none out: padding would have added one.
    EXPECT_EQ(engine::io::aesCbcEncrypt(key, iv, ""), "");
}

TEST(Crypto, RandomBytes)
{
    EXPECT_EQ(engine::io::randomBytes(24).size(), 24u);
    // Two equal draws of 128 random bits are too unlikely to disturb the test.
    EXPECT_NE(engine::io::randomBytes(16), engine::io::randomBytes(16));
    for (int i = 0; i < 100; ++i) {
        const double r = engine::io::secureRandom();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
