/*
 * Pins down the encrypted text format: a 16-byte vector, then AES-CBC blocks whose last one is
 * filled with zeros. The tests follow a text through encrypt and decrypt, check how a device id
 * turns into a key, and read a file back with the bare AES call to prove the layout. Bad ids and
 * bad lengths must throw.
 */
#include "common/Crypting.h"

#include "engine/core/Error.h"
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

#include <vector>

using common::Crypting;

namespace {

const std::string installGuid = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"; // 36 bytes

}

TEST(Crypting, SizeIsVectorPlusTextRoundedUpToBlocks)
{
    struct Case { std::size_t textSize, fileSize; };
    // An exact multiple of 16 gains no extra block: 16 bytes give 16 + 16 = 32, while 33 bytes
    // need three blocks and give 16 + 48 = 64.
    for (const Case& c : {Case{0, 16}, Case{1, 32}, Case{16, 32}, Case{32, 48}, Case{33, 64}}) {
        const std::string text(c.textSize, 'x');
        EXPECT_EQ(Crypting::encrypt(text, installGuid).size(), c.fileSize) << c.textSize << " bytes";
    }
}

TEST(Crypting, RoundTripEndsAtTheZeroFill)
{
    // The 33-byte text carries 15 fill bytes that decrypt must drop, the 32-byte one none.
    for (const std::string& text : std::vector<std::string>{"", "<savedata/>", std::string(32, 'a'), std::string(33, 'b'), std::string("привет, мир")})
        EXPECT_EQ(Crypting::decrypt(Crypting::encrypt(text, installGuid), installGuid), text);
}

TEST(Crypting, EveryWriteDrawsAFreshVector)
{
    const std::string a = Crypting::encrypt("<savedata/>", installGuid);
    const std::string b = Crypting::encrypt("<savedata/>", installGuid);
    EXPECT_NE(a, b);
    // The vector leads the file, so comparing the first 16 bytes shows that it was drawn anew.
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
    EXPECT_EQ(Crypting::decrypt(a, installGuid), Crypting::decrypt(b, installGuid));
}

TEST(Crypting, KeyIsTheIdWhenItHasAnAesLengthElseItsSha256)
{
    for (std::size_t n : {16u, 24u, 32u})
        EXPECT_EQ(Crypting::keyFor(std::string(n, 'k')), std::string(n, 'k'));
    // The id's 36 bytes are no AES key length, so its 32-byte hash is the key.
    EXPECT_EQ(Crypting::keyFor(installGuid), engine::io::sha256(installGuid));
    EXPECT_EQ(Crypting::keyFor("short").size(), 32u);

    // A 16-byte device id keys AES-128 directly: plain OpenSSL reads the file back.
    const std::string id = "0123456789abcdef";
    const std::string file = Crypting::encrypt("<savedata/>", id);
    const std::string plain = engine::io::aesCbcDecrypt(id, file.substr(0, 16), file.substr(16));
    EXPECT_EQ(plain.substr(0, 11), "<savedata/>");
    // The bare call leaves the fill in place: 11 text bytes, then the first of five zeros.
    EXPECT_EQ(plain[11], '\0');
}

TEST(Crypting, ForeignKeyDoesNotGiveTheText)
{
    const std::string file = Crypting::encrypt("<savedata><values/></savedata>", installGuid);
    // This id also has 36 bytes and is hashed. A wrong key does not throw here; it yields other
    // bytes.
    const std::string other = Crypting::decrypt(file, "0123456789ABCDEF0123456789ABCDEF0123");
    EXPECT_EQ(other.find("savedata"), std::string::npos);
}

TEST(Crypting, RefusesAnEmptyIdAndBytesThatAreNoFile)
{
    EXPECT_THROW(Crypting::encrypt("x", ""), engine::Error);
    EXPECT_THROW(Crypting::decrypt(std::string(32, '\0'), ""), engine::Error);
    EXPECT_THROW(Crypting::decrypt(std::string(15, 'a'), installGuid), engine::Error);
    // After the 16-byte vector, 17 bytes are not whole blocks.
    EXPECT_THROW(Crypting::decrypt(std::string(16 + 17, 'a'), installGuid), engine::Error);
    // A vector with no blocks after it is the form an empty text takes.
    EXPECT_EQ(Crypting::decrypt(std::string(16, 'a'), installGuid), "");
}
