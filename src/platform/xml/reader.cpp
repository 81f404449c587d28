/*
 * Turns the bytes of a document into an `Element` tree by way of pugixml, and cuts single elements
 * out of raw text. `parse` loads the bytes, checks the nodes at the top level and has `fill` copy
 * the root recursively, so nothing of the pugixml document outlives the call. `verbatim` does
 * without the parser: it walks from tag to tag and counts nesting. Its answer is a view into the
 * caller's text and must not outlive that text.
 */
#include "platform/xml/reader.h"

#include <pugixml.hpp>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace orvak::xml {
namespace {

/// Fiscal documents are about ten deep; the limit keeps a hostile one from exhausting the stack.
constexpr int deepestNesting = 100;
// By default pugixml skips a document type silently; `parse_doctype` makes it a node that `parse`
// can refuse. `parse_ws_pcdata_single` keeps the blank in `<a> </a>` but drops the white space
// between elements.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single;
constexpr auto none = std::string_view::npos;

Error malformed(std::string_view why) {
    return {ErrorNumber::malformedData, format("XML inválido: {}", why)};
}

pugi::xml_parse_result load(pugi::xml_document& document, std::string_view bytes) {
    // Only UTF-16 with a byte order mark is left to pugixml to detect. All else is converted first
    // and loaded as UTF-8, so an encoding named in the declaration has no say.
    const bool isUtf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (isUtf16) return document.load_buffer(bytes.data(), bytes.size(), parseOptions, pugi::encoding_auto);
    const std::string text = fromUnknownEncoding(bytes);
    return document.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
}

/// False when the nesting is too deep.
bool fill(Element& element, const pugi::xml_node& node, int depth) {
    // The root counts as 1, so 100 levels pass and the 101st fails.
    if (depth > deepestNesting) return false;
    for (const pugi::xml_attribute& attribute : node.attributes()) element.set(attribute.name(), attribute.value());
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        // Text and character data are joined in order: `x<b/>y` gives the text `xy` and the child
        // `b`, and where the text stood among the children is lost.
        if (child.type() != pugi::node_element) {
            text += child.value();
        } else if (!fill(element.group(child.name()), child, depth + 1)) {
            return false;
        }
    }
    element.setText(text);
    return true;
}

/// The position after the tag, comment or character data section that opens at `start`.
std::size_t endOfMarkup(std::string_view document, std::size_t start) {
    const auto after = [&](std::string_view closer) {
        const std::size_t found = document.find(closer, start);
        return found == none ? none : found + closer.size();
    };
    if (document.substr(start).starts_with("<!--")) return after("-->");
    if (document.substr(start).starts_with("<![CDATA[")) return after("]]>");
    // Zero means outside quotes. In `<a b='>'>` the first `>` falls within quotes and does not end
    // the tag.
    char quote = 0;
    for (std::size_t position = start; position < document.size(); ++position) {
        const char letter = document[position];
        if (quote == 0 && letter == '>') return position + 1;
        if (letter == quote) {
            quote = 0;
        } else if (quote == 0 && (letter == '"' || letter == '\'')) {
            quote = letter;
        }
    }
    return none;
}

}  // namespace

Result<Element> parse(std::string_view bytes) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result loaded = load(document, bytes); !loaded) {
        if (loaded.status == pugi::status_no_document_element) return malformed("não há nenhum elemento");
        return malformed(format("incompleto ou danificado na posição {}", loaded.offset));
    }
    const pugi::xml_node top = document.document_element();
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_doctype) return malformed("DOCTYPE não é aceito");
        // pugixml itself accepts `<a/><b/>`; `top` is the first element, so another one beside it
        // is caught here.
        if (node.type() == pugi::node_element && node != top) return malformed("há mais de um elemento raiz");
    }
    Element root{top.name()};
    if (!fill(root, top, 1)) return malformed("níveis demais");
    return root;
}

std::optional<std::string_view> verbatim(std::string_view document, std::string_view name) {
    std::size_t first = none;
    int depth = 0;
    for (std::size_t start = document.find('<'); start != none;) {
        const std::size_t end = endOfMarkup(document, start);
        if (end == none) break;
        const std::string_view tag = document.substr(start, end - start);
        const bool closes = tag.starts_with("</");
        const std::string_view inside = tag.substr(closes ? 2 : 1);
        // The name ends at white space, `/` or `>`. A temporary `Element` lends its `isNamed`, so
        // prefixed tags count too. Closing tags before the first opening are passed over, which
        // keeps `depth` from going below zero.
        if (Element{inside.substr(0, inside.find_first_of(" \t\r\n/>"))}.isNamed(name) && (!closes || depth > 0)) {
            if (depth == 0) first = start;
            // A self-closing tag leaves the depth alone. `<a><a/><a></a></a>` counts 1, 1, 2, 1, 0
            // and ends at the last tag; a lone `<a/>` stays at 0 and is complete at once.
            if (!tag.ends_with("/>")) depth += closes ? -1 : 1;
            if (depth == 0) return document.substr(first, end - first);
        }
        // Going on from `end` jumps over any `<` inside a comment, character data or a quoted
        // value.
        start = document.find('<', end);
    }
    return std::nullopt;
}

}  // namespace orvak::xml
