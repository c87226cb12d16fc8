/*
 * Checks that parseXml refuses malformed text with an error naming its source, leaves declared
 * entities unexpanded, and reads back what xmlToString writes.
 */
#include "engine/io/Xml.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

TEST(Xml, BrokenTextNamesItsSource)
{
    // Empty text, an unclosed tag, a mismatched one, text without an element and two roots must
    // each be refused.
    for (const char* text : {"", "<a>", "<a></b>", "just text", "<a/><b/>"}) {
        try {
            engine::io::parseXml(text, "items/materials.xml");
            ADD_FAILURE() << "parsed: " << text;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find("items/materials.xml"), std::string::npos) << e.what();
        }
    }
}

TEST(Xml, DeclaredEntitiesAreNeverExpanded)
{
    const std::string text = R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY boom "BOOM"> <!ENTITY ext SYSTEM "file:///etc/passwd">]>
<r a="&lt;&#1078;">&boom;&ext;</r>)";
    auto doc = engine::io::parseXml(text, "t");
    const std::string content = doc->document_element().text().get();
    EXPECT_EQ(content.find("BOOM"), std::string::npos);
    // A password file normally holds an entry starting with root:, so its absence shows that the
    // external entity was not read in.
    EXPECT_EQ(content.find("root:"), std::string::npos);
    EXPECT_STREQ(doc->document_element().attribute("a").value(), "<\xD0\xB6");  // predefined and numeric ones are
    for (auto node : doc->children())
        EXPECT_NE(node.type(), pugi::node_doctype);
}

TEST(Xml, WritesIndentedTextThatReadsBack)
{
    pugi::xml_document doc;
    auto root = doc.append_child("userSettings");
    root.append_child("locale").text().set("ru-RU & <more>");
    const std::string text = engine::io::xmlToString(root);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("\n    <locale>"), std::string::npos) << text;
    auto back = engine::io::parseXml(text, "t");
    EXPECT_STREQ(back->document_element().child("locale").text().get(), "ru-RU & <more>");
    // rfind from position 0 can match only at the start, so the declaration must come first.
    EXPECT_EQ(engine::io::xmlToString(root, true).rfind("<?xml version=\"1.0\"", 0), 0u);
}
