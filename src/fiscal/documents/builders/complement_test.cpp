/*
 * Checks the complement builders and the earlier NF-e body by building a sample note, parsing the
 * XML where needed and comparing the values found under an element name. The fixture's tests share
 * one note, which each test changes step by step, so a later expectation in a test also depends on
 * the fields set before it. The last test stands outside the fixture, since its body is a run of
 * groups and not a document.
 */
#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "support/notes/sample_note.h"

namespace orvak::documents {
namespace {

using namespace support;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class Complement : public testing::Test {
protected:
    // The number makes the note complementary. With "0100045" instead, buildEarlierComplement
    // refuses it and buildLayout2Complement treats it as an ordinary note.
    Complement() { note.header.nota = "C100045"; }

    Note note = sampleNote(Model::nfe);
};

TEST_F(Complement, OfFreightCarriesNothingElse) {
    note.header.frete = "35.5"_d;
    const xml::Element content = contentOf(buildComplement(note));
    EXPECT_THAT(valuesOf(content, "prod"), HasSubstr("qCom=0.0000 vUnCom=0.0000 vProd=0.00"));
    // The freight is stated twice, once in the item and once in the totals, and is also the whole
    // value of the note.
    EXPECT_EQ(valuesOf(content, "vFrete"), "35.50 35.50");
    EXPECT_EQ(valuesOf(content, "vNF"), "35.50");
}

TEST_F(Complement, OfAPurchaseReturnStatesItsIcms) {
    note.header.cd_fiscal = "6201";
    note.header.basecal = 110;
    note.header.desconto = 10;
    note.header.total = 100;
    note.header.icm = 12;
    note.header.icmsubst = 3;
    // vNF is the total plus the substitution amount: 100 + 3 = 103.00.
    EXPECT_THAT(valuesOf(contentOf(buildComplement(note)), "ICMSTot"),
                testing::AllOf(StartsWith("vBC=100.00 vICMS=12.00"), HasSubstr("vIPI=0.00"), EndsWith("vNF=103.00")));

    // Under this profile the substitution amount stays out of vNF, leaving 100.00.
    note.settings.profile = common::Profile{202};
    EXPECT_EQ(valuesOf(contentOf(buildComplement(note)), "vNF"), "100.00");
}

TEST_F(Complement, MarksTheEmailUnlessTheProfileDoesNot) {
    note.header.mensagem = "OLA";
    note.customer.emails = "a@x.com;b@x.com";
    // The message is padded to 240 characters, 3 of "OLA" and 237 spaces, before the marker
    // begins.
    EXPECT_EQ(valuesOf(contentOf(buildComplement(note)), "infCpl"), "OLA" + spaces(237) + "{{a@x.com;b@x.com}}");

    note.settings.profile = common::Profile{214};
    EXPECT_EQ(valuesOf(contentOf(buildComplement(note)), "infCpl"), "OLA");
    EXPECT_EQ(valuesOf(contentOf(buildComplement(note)), "xTexto"), "a@x.com;b@x.com");
}

TEST_F(Complement, TheEarlierWriterHasItsOwnHeader) {
    note.header.chaveref = sampleReferencedKey;
    note.settings.simples = "3";
    const xml::Element content = contentOf(buildEarlierComplement(note));
    // The empty NFref is the parent of refNFe: it shows that the reference stands between cMunFG
    // and tpImp.
    EXPECT_THAT(valuesOf(content, "ide"), HasSubstr("tpNF=1 cMunFG=3205309 NFref= tpImp=1 tpEmis=1"));
    EXPECT_THAT(valuesOf(content, "ide"), EndsWith("finNFe=2 procEmi=0 verProc=ORVAK-e"));
    // CRT is 1 although the settings say 3, because this writer overwrites it.
    EXPECT_THAT(valuesOf(content, "emit"), EndsWith("IE=082345678 CRT=1"));
    EXPECT_THAT(valuesOf(content, "dest"), EndsWith("enderDest= IE="));
    EXPECT_EQ(valuesOf(content, "xProd"), "NOTA FISCAL COMPLEMENTAR");

    note.header.nota = "0100045";
    EXPECT_FALSE(buildEarlierComplement(note));
}

TEST_F(Complement, Layout2HasNoItemsAndWarnsOfFlammables) {
    xml::Element content = contentOf(buildLayout2Complement(note));
    EXPECT_EQ(content.attribute("versao"), "2.00");
    EXPECT_EQ(valuesOf(content, "infNFe"), "ide= emit= dest= total= transp= infAdic=");
    EXPECT_EQ(valuesOf(content, "dEmi"), "2020-05-20");
    EXPECT_THAT(valuesOf(content, "ICMSTot"), StartsWith("vBCST=0"));
    EXPECT_EQ(valuesOf(content, "transp"), "modFrete=9 transporta= vol=");

    // An ordinary number leads past the plain message to the flammables notice, with 17% of 1500
    // giving 255.00.
    note.header.nota = "0100045";
    note.header.basecal = 1500;
    note.header.icm = 17;
    note.settings.profile = common::Profile{203};
    content = contentOf(buildLayout2Complement(note));
    EXPECT_THAT(valuesOf(content, "ICMSTot"), StartsWith("vBC=0 vICMS=0"));
    EXPECT_THAT(valuesOf(content, "infCpl"),
                HasSubstr("Inflamavel Base Calculo ICMS->   1.500.00   ICMS-> 255.00 DOC"));
}

TEST(EarlierNfeBody, IsAWellFormedRunOfGroupsWithABreakBeforeEachLine) {
    Note note = sampleNote(Model::nfe);
    sell(note, "1", "2.5"_d, 4, "020");
    sell(note, "2", 1, 5, "000");
    // Only situation 060 writes these two figures, as vBCST and vICMSST.
    sell(note, "3", 1, 5, "060").substitution = {.base = 7, .value = 1};
    sell(note, "4", 1, 5, "102");
    note.products["1"].desc = "PÃO & CIA";
    // The tenth instalment is numbered apart from the first, which its first two characters would not do.
    note.instalments.push_back({.numero = "0100045/10", .nf_fiscal = "0000123", .dt_venc = note.day, .valor = 1});

    const std::string text = buildEarlierNfeBody(note)->xml;
    EXPECT_THAT(text,
                testing::AllOf(StartsWith("\r\n<det nItem=\"1\">"), HasSubstr("<cEAN />"), EndsWith("</infAdic>")));
    // The body has several top-level groups, so it needs a single root before it can be parsed.
    const xml::Element body = *xml::parse("<body>" + text + "</body>");
    // Sorting by situation puts 000 before 020, so the second sale comes first, and 2.5 is written
    // as 3.
    EXPECT_EQ(valuesOf(body, "qCom"), "1 3 1 1");
    EXPECT_EQ(valuesOf(body, "ICMS00"), "orig=0 CST=00 modBC=0 vBC=0 pICMS=17.00 vICMS=0");
    EXPECT_EQ(valuesOf(body, "ICMS60"), "orig=0 CST=60 vBCST=7.00 vICMSST=1.00");
    // Four items but three tax groups: situation 102 gets none.
    EXPECT_EQ(body.searchAll("imposto").size(), 3U);
    EXPECT_EQ(valuesOf(body, "nDup"), "/1 0000123/10");
    EXPECT_THAT(valuesOf(body, "infCpl"), EndsWith("NACIONAL – LC 123/2006"));
}

}  // namespace
}  // namespace orvak::documents
