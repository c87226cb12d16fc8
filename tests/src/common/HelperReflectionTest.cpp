/*
 * Covers the helpers that work on an object through its field table: listing properties, saving
 * them as XML attributes, loading them back by member type, and naming the class. Two sample
 * classes supply the tables, the derived one extending its base's. The last tests read XML files
 * from the application folder and check that a failure names the file.
 */
#include "common/Helper.h"
#include "src/RegistryFixture.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

namespace sample::deep {

// Fields named so that character-code order differs from declaration order.
class Record : public persistent::Reflectable {
public:
    std::string b = "bee";
    double A = 1.5;
    bool a = true;
    unsigned count = 3;
    int delta = -2;

    // The table is built on the first call and then shared by the instances; being static, it can
    // be handed out by reference.
    static const persistent::FieldTable& fieldTable()
    {
        static const persistent::FieldTable table{
            {"b", &Record::b}, {"A", &Record::A}, {"a", &Record::a}, {"count", &Record::count}, {"delta", &Record::delta}};
        return table;
    }
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};

class Derived : public Record {
public:
    float ratio = 0.25f;
    static const persistent::FieldTable& fieldTable()
    {
        // The base table comes in whole and ratio is added, so inherited members need not be
        // listed again.
        static const persistent::FieldTable table{Record::fieldTable(), {{"ratio", &Derived::ratio}}};
        return table;
    }
    // The static function only hides the base's. This override is what lets a call through a
    // Record reference reach the longer table.
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};

}

using sample::deep::Derived;
using sample::deep::Record;

TEST(HelperReflection, PropertiesAreSortedByCharacterCode)
{
    Record r;
    // Upper case sorts before lower case, hence A, a, b. The second column is the type's label: a
    // double is a Number, an unsigned a uint.
    const std::vector<Helper::Property> expected{
        {"A", "Number", "1.5"}, {"a", "Boolean", "true"}, {"b", "String", "bee"}, {"count", "uint", "3"},
        {"delta", "int", "-2"}};
    EXPECT_EQ(Helper::getProperties(r), expected);
}

TEST(HelperReflection, InheritedFieldsJoinTheTable)
{
    Derived d;
    auto records = Helper::getProperties(d);
    ASSERT_EQ(records.size(), 6u);
    // The five inherited fields plus ratio make six, and ratio sorts last. A float is labelled
    // Number like a double.
    EXPECT_EQ(records.back(), (Helper::Property{"ratio", "Number", "0.25"}));
}

TEST(HelperReflection, SaveWritesAttributesInNameOrder)
{
    Record r;
    r.A = 2;
    r.a = false;
    pugi::xml_document doc;
    auto element = doc.append_child("effect");
    Helper::saveToXml(r, element);
    std::vector<std::string> names, values;
    for (auto attribute : element.attributes()) {
        names.emplace_back(attribute.name());
        values.emplace_back(attribute.value());
    }
    // Attributes follow the sorted order of the properties, not the order of the table, so the
    // same object gives the same text.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "count", "delta"}));
    EXPECT_EQ(values, (std::vector<std::string>{"2", "false", "bee", "3", "-2"}));
}

TEST(HelperReflection, LoadConvertsByTheMembersType)
{
    struct Case { const char* xml; std::string b; double A; bool a; unsigned count; int delta; };
    // A missing attribute leaves the default: bee, 1.5, true, 3 or -2. Empty text counts as a
    // value for a string or a flag, but not for a number.
    const Case cases[] = {
        {R"(<r b="x" A="0.29" a="true" count="7" delta="4"/>)", "x", 0.29, true, 7, 4},
        {R"(<r count="-1" delta="12.9"/>)", "bee", 1.5, true, 4294967295u, 12},  // unsigned wraps, ints keep the whole part
        {R"(<r a="false" unknown="1"/>)", "bee", 1.5, false, 3, -2},               // saved "false" reads back; others ignored
        {R"(<r A="many" count=""/>)", "bee", 1.5, true, 3, -2},                   // no number: the member keeps its value
        {R"(<r b="" a=""/>)", "", 1.5, false, 3, -2},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.xml));
        // A new record for each case keeps values loaded by one row from hiding a default that the
        // next row expects.
        Record r;
        Helper::loadFromXml(r, doc.document_element());
        EXPECT_EQ(r.b, c.b) << c.xml;
        EXPECT_DOUBLE_EQ(r.A, c.A) << c.xml;
        EXPECT_EQ(r.a, c.a) << c.xml;
        EXPECT_EQ(r.count, c.count) << c.xml;
        EXPECT_EQ(r.delta, c.delta) << c.xml;
    }
}

TEST(HelperReflection, SavedRecordsReadBack)
{
    Derived original;
    // This needs all 17 digits, so a rounded text would read back as a different double.
    original.A = 0.1 + 0.2;
    // Quotes and angle brackets must be escaped to survive inside an attribute.
    original.b = "a \"quoted\" <text>";
    original.a = false;
    original.ratio = 0.3f;
    pugi::xml_document doc;
    Helper::saveToXml(original, doc.append_child("r"));
    Derived copy;
    Helper::loadFromXml(copy, doc.document_element());
    // Comparing the property lists compares the printed values, ratio included, without naming
    // each member.
    EXPECT_EQ(Helper::getProperties(copy), Helper::getProperties(original));
}

TEST(HelperReflection, TypeNamesDropTheirNamespaces)
{
    Derived d;
    // The pointer's static type is Record, so the expected name shows that the object's real type
    // is used.
    const Record* asBase = &d;
    EXPECT_EQ(Helper::getTypeName(asBase), "Derived");
    EXPECT_EQ(Helper::getTypeName(static_cast<const Record*>(nullptr)), "null");
    EXPECT_EQ(Helper::getTypeName(nullptr), "null");
    EXPECT_EQ(Helper::getTypeName(std::make_shared<Record>()), "Record");
}

class HelperXml : public RegistryFixture {};

TEST_F(HelperXml, ReadsFilesOfTheApplicationFolder)
{
    writeApp("assets/sample.xml", "<?xml version=\"1.0\"?><rows><row name=\"\xD0\xB6\"/></rows>");
    auto doc = Helper::getXml("assets/sample.xml");
    EXPECT_STREQ(doc->document_element().child("row").attribute("name").value(), "\xD0\xB6");
}

TEST_F(HelperXml, MissingOrBrokenFilesAreErrorsNamingThem)
{
    // The row element is never closed, so the file exists but does not parse.
    writeApp("assets/broken.xml", "<rows><row></rows>");
    for (const char* path : {"assets/none.xml", "assets/broken.xml"}) {
        try {
            Helper::getXml(path);
            // Reached only if getXml returned, which would otherwise let the test pass without
            // checking the message.
            ADD_FAILURE() << path << " did not throw";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Helper::getXml("../outside.xml"), engine::Error);
}
