/*
 * Checks that an XML storage writes its listed fields as elements and reads them back by type. A
 * sample storage with a nested value, a number and a flag is saved and compared with the exact
 * file text, then loaded into a second object. Hand-written XML covers odd input, and a name that
 * climbs to a parent folder is refused.
 */
#include "base/persistent/BaseXmlStorage.h"
#include "src/RegistryFixture.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace {

// A value that writes its own children inside its field's element.
struct Pair : persistent::IXmlPersistent {
    std::string left, right;
    void loadFromXml(const pugi::xml_node& element) override
    {
        left = element.child("left").text().get();
        right = element.child("right").text().get();
    }
    // The element passed in is the one already made for the field, so only the children are
    // appended here, under the names loadFromXml looks up.
    void saveToXml(pugi::xml_node element) const override
    {
        element.append_child("left").text().set(left.c_str());
        element.append_child("right").text().set(right.c_str());
    }
};

class SampleStorage : public BaseXmlStorage {
public:
    SampleStorage() : BaseXmlStorage("sample.xml") {}
    Pair pair;
    unsigned count = 5;
    bool Zflag = true;

    static const persistent::FieldTable& fieldTable()
    {
        static const persistent::FieldTable table{
            {"pair", &SampleStorage::pair}, {"count", &SampleStorage::count}, {"Zflag", &SampleStorage::Zflag}};
        return table;
    }
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};

}

class StorageFile : public RegistryFixture {};

TEST_F(StorageFile, NestedValuesWriteTheirOwnElements)
{
    SampleStorage s;
    s.pair.left = "a";
    s.pair.right = "b & c";
    s.count = 7;
    s.save();
    // Elements come out in character-code order, so Zflag precedes count and pair although the
    // table lists it last. The ampersand is escaped on the way out.
    EXPECT_EQ(readStorage("sample.xml"),
        "<userSettings>\n    <Zflag>true</Zflag>\n    <count>7</count>\n    <pair>\n        <left>a</left>\n"
        "        <right>b &amp; c</right>\n    </pair>\n</userSettings>\n");
    // A fresh object starts with count 5, so the 7 below can only come from the file.
    SampleStorage back;
    back.load();
    EXPECT_EQ(back.pair.right, "b & c");
    EXPECT_EQ(back.count, 7u);
    EXPECT_TRUE(back.Zflag);
}

TEST_F(StorageFile, ElementsAreReadByTheirTypesRule)
{
    writeStorage("sample.xml", "<userSettings><Zflag>yes</Zflag><count>-1</count></userSettings>");
    SampleStorage s;
    s.load();
    EXPECT_FALSE(s.Zflag);  // only "true" is true
    // The text -1 wraps to the largest 32-bit value; pair has no element here and stays empty.
    EXPECT_EQ(s.count, 4294967295u);
    EXPECT_EQ(s.pair.left, "");
}

TEST_F(StorageFile, NamesCannotLeaveTheStorageFolder)
{
    struct Outside : BaseXmlStorage {
        Outside() : BaseXmlStorage("../escape.xml") {}
        const persistent::FieldTable& fields() const override { return SampleStorage::fieldTable(); }
    };
    EXPECT_THROW(Outside{}, engine::Error);
}
