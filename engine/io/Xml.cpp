/*
 * Turns text or files into pugixml documents and nodes back into text. readXmlFile loads the bytes
 * and hands them to parseXml, so both report broken input in the same way, with the source named.
 * xmlToString goes the other way and prints a node directly or, when a declaration is wanted,
 * through a temporary document.
 */
#include "engine/io/Xml.h"

#include "engine/core/Error.h"
#include "engine/io/File.h"

#include <sstream>

namespace engine::io {

namespace {

// The default set: standard escapes, CDATA, end-of-line normalisation. It leaves out
// parse_doctype (the declaration is skipped, never kept or interpreted); pugixml has
// no entity declarations or external references at all.
constexpr unsigned parseOptions = pugi::parse_default & ~pugi::parse_doctype;

}

std::unique_ptr<pugi::xml_document> parseXml(const std::string& text, const std::string& sourceName)
{
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer copies the text, so the document does not depend on `text` afterwards. The
    // encoding is fixed to UTF-8 instead of being guessed from the bytes.
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result)
        throw Error(sourceName + ": broken XML: " + result.description() + " at byte " + std::to_string(result.offset));
    if (!doc->document_element())
        throw Error(sourceName + ": broken XML: no root element");
    // pugixml itself accepts "<a/><b/>", so a second root is looked for here. Comments are not
    // kept under these options, so one between the two roots does not hide the second.
    if (doc->document_element().next_sibling().type() == pugi::node_element
        || doc->find_child([](pugi::xml_node n) { return n.type() == pugi::node_pcdata; }))
        throw Error(sourceName + ": broken XML: more than one root element");
    return doc;
}

std::unique_ptr<pugi::xml_document> readXmlFile(const std::filesystem::path& path)
{
    return parseXml(readFile(path), path.string());
}

std::string xmlToString(const pugi::xml_node& node, bool withDeclaration)
{
    std::ostringstream out;
    unsigned flags = pugi::format_indent;
    if (withDeclaration) {
        // A declaration is a node of a document, so the node is copied into a new one and the
        // caller's tree stays unchanged. As the document has its own declaration, save adds no
        // other.
        pugi::xml_document doc;
        auto decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        doc.append_copy(node);
        doc.save(out, "    ", flags, pugi::encoding_utf8);
    } else {
        node.print(out, "    ", flags, pugi::encoding_utf8);
    }
    return out.str();
}

}
