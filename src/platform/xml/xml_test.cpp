/*
 * Tests the XML writer and reader, mostly against exact text. The writer's tests cover the
 * layouts, the line styles and the escaping, the last by reading back what was written. The
 * reader's tests cover paths, encodings, refused documents and elements cut out unchanged.
 * `smallNote` supplies the tree for the layout test, and also the document that is cut short at
 * every length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/xml/reader.h"
#include "platform/xml/writer.h"

namespace orvak::xml {
namespace {

using namespace std::string_literals;

Element smallNote() {
    Element note{"NFe"};
    // `set` answers the note and `group` the new child, so `issuer` is `emit`. It stays usable
    // while the note gains further children.
    Element& issuer = note.set("Id", "1").group("emit");
    // Both texts are blank and there is no attribute at any level, so `cobr` is dropped with all
    // that it holds. `total` stays because `vNF` has text.
    note.addOptional(Element{"cobr", {{"fat", {{"nFat", ""}, {"vLiq", " "}}}}});
    note.addOptional(Element{"total", {{"vNF", "9.90"}}});
    // `IE` appears although empty, as plain `add` does not look at the text; `xFant` and `IM` are
    // left out.
    issuer.add("xNome", "Pão").addOptional("xFant", "  ").add("IE", "").addIf(false, "IM", "1");
    return note;
}

TEST(XmlWriter, LaysOutTheTreeAndLeavesOutWhatIsOptionalAndBlank) {
    EXPECT_EQ(write(smallNote()),
              R"(<?xml version="1.0" encoding="UTF-8"?><NFe Id="1"><emit><xNome>Pão</xNome><IE></IE></emit>)"
              "<total><vNF>9.90</vNF></total></NFe>");
    // A copy, since the note is a temporary that ends with this statement.
    const Element issuer = *smallNote().find("emit");
    EXPECT_EQ(write(issuer, {.layout = Layout::linePerElement, .declaration = "<?xml?>"}),
              "<?xml?>\r\n<emit>\r\n<xNome>Pão</xNome>\r\n<IE></IE>\r\n</emit>\r\n");
    EXPECT_EQ(write(Element{"a", {issuer}},
                    {.layout = Layout::indented, .declaration = "", .lineEnd = "\n", .selfClosing = true}),
              "<a>\n  <emit>\n    <xNome>Pão</xNome>\n    <IE/>\n  </emit>\n</a>\n");
}

TEST(XmlWriter, AnElementMayStandWholeOnItsLineOrRunOn) {
    Element pag{"pag"};
    pag.group("detPag").add("vPag", "1.00");
    pag.add(Element{"vTroco", "0.00"}.lineStyle(LineStyle::runOn));
    Element infAdic{"infAdic"};
    // `lineStyle` answers `obsCont`, so the attribute and the child that follow belong to it and
    // not to `infAdic`.
    infAdic.group("obsCont").lineStyle(LineStyle::whole).set("xCampo", "Email").add("xTexto", "a@x.com");
    const Element root{"r", {pag, infAdic}};
    EXPECT_EQ(write(root, {.layout = Layout::indented, .declaration = "", .lineEnd = "\n"}),
              "<r>\n  <pag>\n    <detPag>\n      <vPag>1.00</vPag>\n    </detPag>\n<vTroco>0.00</vTroco></pag>\n"
              "  <infAdic>\n<obsCont xCampo=\"Email\"><xTexto>a@x.com</xTexto></obsCont>\n  </infAdic>\n</r>\n");
    EXPECT_EQ(write(root),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><pag><detPag><vPag>1.00</vPag></detPag>"
              "<vTroco>0.00</vTroco></pag><infAdic><obsCont xCampo=\"Email\"><xTexto>a@x.com</xTexto>"
              "</obsCont></infAdic></r>");
}

TEST(XmlWriter, NoTextCanChangeTheStructure) {
    // Holds a closing tag, both kinds of quote, a ready-made reference, the end of character data,
    // line breaks, a tab and a letter of two bytes.
    const std::string hostile = "</x><y a='1'>\"&amp;]]>\r\n\tç";
    Element root{"r"};
    root.set("a", hostile).add("x", hostile);
    for (const Layout layout : {Layout::oneLine, Layout::linePerElement, Layout::indented}) {
        // Equality covers the whole tree. The white space that the layouts put between elements
        // must vanish in reading, while the line breaks within the texts must survive.
        EXPECT_EQ(*parse(write(root, {.layout = layout})), root);
    }
    EXPECT_FALSE(contains(write(root), "\n"));
    // The `s` suffix keeps the text from ending at the zero byte. That byte and 0x0F become
    // blanks, and a lone 0xE7 is not valid UTF-8 and comes out as U+FFFD.
    EXPECT_EQ(escape("a\0b\x0F\xE7"s), "a b \uFFFD");
    EXPECT_THROW(write(Element{"a b"}), Error);
}

TEST(XmlReader, FindsByPathWhateverThePrefix) {
    const Element root = *parse(R"(<s:Envelope xmlns:s="u"><s:Body><ret><cStat>104</cStat>
        <det n="1"><v>1</v></det><det n="2"><v><![CDATA[<2>]]>&#231;</v></det>
        <infProt><cStat>100</cStat></infProt></ret></s:Body></s:Envelope>)");
    // The path begins below the root, so `Envelope` is not in it; `*` stands for `ret`.
    EXPECT_EQ(root.textOf("Body/*/cStat"), "104");
    EXPECT_EQ(root.searchText("infProt/cStat"), "100");
    EXPECT_EQ(root.searchAll("cStat").size(), 2U);
    EXPECT_EQ(root.findAll("Body/ret/det").at(1)->attribute("n"), "2");
    EXPECT_EQ(root.searchAll("det/v").at(1)->text(), "<2>ç");
    // `ret` is a grandchild of the root, and `find` tries only the children for the first name.
    EXPECT_EQ(root.find("ret"), nullptr);
}

TEST(XmlReader, ReadsEveryEncodingThatPeersWrite) {
    // In turn: plain UTF-8, UTF-8 with a byte order mark, a Windows-1252 byte despite a
    // declaration of UTF-8, and little-endian UTF-16 with its mark.
    for (const std::string& bytes :
         {"<a>ç</a>"s, "\xEF\xBB\xBF<a>ç</a>"s, "<?xml version='1.0' encoding='UTF-8'?><a>\xE7</a>"s,
          "\xFF\xFE<\0a\0>\0\xE7\0<\0/\0a\0>\0"s}) {
        EXPECT_EQ(parse(bytes)->text(), "ç");
    }
}

TEST(XmlReader, RefusesCutGarbledAndHostileDocuments) {
    // No element at all, tags that do not match, two roots, a document type with an external
    // entity, and nesting far beyond the reader's limit.
    std::vector<std::string> documents{"texto", "<a></b>", "<a/><b/>",
                                       "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><a>&x;</a>",
                                       repeat("<a>", 100'000) + repeat("</a>", 100'000)};
    const std::string whole = write(smallNote());
    // Takes every beginning of the document, from the empty one to the one that lacks just the
    // last byte; the whole document is left out, as it would parse.
    for (std::size_t size = 0; size < whole.size(); ++size) documents.push_back(whole.substr(0, size));
    for (const std::string& document : documents) {
        const Result<Element> result = parse(document);
        ASSERT_FALSE(result) << document.substr(0, 200);
        EXPECT_EQ(result.error().number(), ErrorNumber::malformedData);
    }
}

TEST(XmlReader, CutsOutAnElementByteForByte) {
    // Each piece could mislead a plain search: a `>` in quotes, a self-closing and a nested
    // element of the same name, a closing tag in a comment, and a blank inside the last tag.
    const std::string signedPart = "<NFe  a='>'><NFe/><!-- </NFe> --><NFe>&#65;</NFe>\n</NFe >";
    const std::string document = "<NFeProc><!-- <NFe> -->" + signedPart + "<p:prot/></NFeProc>";
    // `NFeProc` is no match, as whole names are compared, and the `<NFe>` in the comment is
    // skipped.
    EXPECT_EQ(verbatim(document, "NFe"), signedPart);
    EXPECT_EQ(verbatim(document, "prot"), "<p:prot/>");
    // The stray closing tag is ignored, and the element opened after it never closes, so there is
    // no answer.
    EXPECT_EQ(verbatim("</NFe><NFe><a>", "NFe"), std::nullopt);
}

}  // namespace
}  // namespace orvak::xml
