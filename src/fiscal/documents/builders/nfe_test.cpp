/*
 * Builds NF-e documents from a sample note and compares the refusals, element values and
 * receivables that come out with what is expected. Most tests work on the fixture's note: they
 * sell items into it, change the header, customer or settings, build a draft and read its elements
 * by path. Since every reading builds the document again from the note as it then stands, changes
 * between two readings take effect in the order written. The last two tests stand apart from the
 * fixture: one checks the incomplete share elements directly, the other runs telephones through
 * NF-e and NFC-e alike.
 */
#include <ctime>

#include <gmock/gmock.h>

#include "fiscal/documents/builders/taxes.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/notes/sample_note.h"

namespace orvak::documents {
namespace {

using namespace support;
using testing::HasSubstr;

// GoogleTest makes a new fixture object for each test, so a test may spoil the note freely and the
// next starts from a new sample.
class Nfe : public testing::Test {
protected:
    // Gives the values found at a path as one text, with blanks between several matches. A name
    // used both by the item and by the totals therefore appears twice: one item with a vICMS of
    // 3.40 reads "3.40 3.40". An element that is absent gives an empty text.
    std::string values(std::string_view path, Dialect dialect = Dialect::lines) const {
        return valuesOf(contentOf(buildNfe(note, dialect)), path);
    }

    Note note = sampleNote(Model::nfe);
};

// Each row spoils one thing in a note that is otherwise accepted, so that the expected message can
// come from that change alone. The access key row moves the day and the issue date together to get
// past the date check. It adds 31 days because no month is longer, which puts the date in another
// month than the one written in the key.
TEST_F(Nfe, IsRefusedWithTheReason) {
    using Spoil = std::function<void(Note&)>;
    sell(note, "1001", 1, 10);
    for (const auto& [message, spoil] : std::vector<std::pair<std::string, Spoil>>{
             {"Favor acertar a data de emissao da nota", [](Note& bad) { bad.day = bad.day + 1; }},
             {"Nota sem chave de acesso", [](Note& bad) { giveKey(bad, Model::nfce); }},
             {"A chave de acesso não confere", [](Note& bad) { bad.day = bad.header.data = bad.day + 31; }},
             {"cadastro da empresa: CEP", [](Note& bad) { bad.emitter.address.postalCode = "291"; }},
             {"<CNPJ> e <CPF> preenchido", [](Note& bad) { bad.customer.cnpj = "45997418000153"; }},
             {"cliente 0000012: CPF ou CNPJ", [](Note& bad) { bad.customer.cpf.clear(); }},
             {"cliente 0000012: Bairro", [](Note& bad) { bad.customer.address.district.clear(); }},
             {"inválido na transportadora", [](Note& bad) { bad.carrier = {.taxNumber = "123"}; }},
             {"Programa abortado falta justificativa do estorno", [](Note& bad) { bad.header.etipo1 = "3"; }},
             {"Nota sem itens", [](Note& bad) { bad.items.clear(); }},
             {"Nota com problema favor contactar suporte", [](Note& bad) { bad.items[0].quantidade = -1; }},
             {"Codigo nao cadastrado no estoque 1001", [](Note& bad) { bad.products.clear(); }},
             {"NCM DO PRODUTO ->1001 INVALIDO", [](Note& bad) { bad.products["1001"].classi = "6109"; }},
             {"Código ANP", [](Note& bad) { bad.items[0].codfisc = "5656"; }},
             {"\"000\" com CFOP 5102 inválida no item 1", [](Note& bad) { bad.items[0].st = "000"; }},
             {"CSOSN INVALIDO PARA EMPRESA QUE NÃO É DO SIMPLES", [](Note& bad) { bad.settings.simples = "3"; }}}) {
        // Spoiling a copy keeps the rows independent: the item removed by one row is there again
        // for the next.
        Note bad = note;
        spoil(bad);
        const auto draft = buildNfe(bad, Dialect::lines);
        // Stops the test here if the note was accepted, since there would be no error to read
        // below.
        ASSERT_FALSE(draft) << message;
        EXPECT_THAT(draft.error().message(), HasSubstr(message));
        // Both sides are truth values, so this checks the title in both directions: the two
        // messages named must have "Atenção", and the others must not.
        EXPECT_EQ(titleOf(draft.error()) == "Atenção", message.starts_with("CSOSN") || message.starts_with("Nota com"));
    }
}

TEST_F(Nfe, NeverLetsTheGoodsLeaveBeforeTheIssue) {
    // Closed one day with the note left for later, and issued the next.
    sell(note, "1001", 1, 10);
    // Must come before the next statement, which moves the issue date on. In this order the exit
    // date stays one day behind the issue.
    note.header.datal = note.header.data;
    // The assignments run from right to left: the issue date moves first, then the clock and the
    // note's day take the same value. If they differed, the note would be refused for its issue
    // date.
    note.day = note.now.date = note.header.data = note.header.data + 1;
    // The key contains the year and month of issue, and the day added may have crossed into
    // another month.
    giveKey(note, Model::nfe);
    const std::string issued = note.header.data.iso();
    std::vector<NamedDocument> documents;
    for (const auto& [name, draft] :
         std::vector<std::pair<std::string, Result<Draft>>>{{"lines", buildNfe(note, Dialect::lines)},
                                                            {"component", buildNfe(note, Dialect::component)},
                                                            {"complement", buildComplement(note)}}) {
        ASSERT_TRUE(draft) << name << ": " << draft.error().message();
        const xml::Element content = contentOf(draft);
        // The first ten characters of the timestamp are the date, which is compared without the
        // time and zone that follow.
        EXPECT_EQ(left(valuesOf(content, "dhEmi"), 10), issued) << name;
        EXPECT_EQ(left(valuesOf(content, "dhSaiEnt"), 10), issued) << name;
        documents.push_back({name, draft->xml});
    }
    // The three documents are checked together after the loop, and an empty text means that no
    // fault was reported.
    EXPECT_EQ(fiscalFaults(documents), "");

    // A later exit stays as typed.
    note.header.datal = note.header.data + 2;
    EXPECT_EQ(left(values("dhSaiEnt"), 10), note.header.datal.iso());
}

// The share follows stricter rules than `indFinal`. Without a CPF, an unregistered company in SP
// or PA counts as a final consumer but gets no share, while one in BA does. A registered company
// in BA gets none either. The two dialects differ for an unregistered company in PA: "2" in lines,
// "9" in component.
TEST_F(Nfe, TellsWhatKindOfTaxpayerTheCustomerIs) {
    struct Case {
        std::string state;
        std::string registration;
        Dialect dialect;
        std::string expected;  ///< `indFinal`, `indIEDest` and whether the items carry a share.
    };
    sell(note, "1", 1, 100);
    for (const auto& [state, registration, dialect, expected] :
         std::vector<Case>{{"ES", "", Dialect::lines, "0 2 "},
                           {"ES", "ISENTO", Dialect::lines, "0 2 "},
                           {"ES", "082.111.22-3", Dialect::lines, "0 1 "},
                           {"SP", "", Dialect::lines, "1 9 "},
                           {"PA", "", Dialect::lines, "1 2 "},
                           {"PA", "", Dialect::component, "1 9 "},
                           {"BA", "", Dialect::lines, "1 9 12.00"},
                           {"BA", "ISENTO", Dialect::component, "1 9 12.00"},
                           {"BA", "1234567", Dialect::lines, "1 1 "}}) {
        makeCompany(note.customer, registration);
        note.customer.address.state = state;
        // The three readings are joined by blanks, so an expected text that ends in a blank means
        // that no item carries `pICMSInter`.
        EXPECT_EQ(
            values("indFinal", dialect) + " " + values("indIEDest", dialect) + " " + values("pICMSInter", dialect),
            expected)
            << state << " " << registration;
    }

    // A farmer buys under his CPF and may still be registered: the authority wants the registration beside the "1".
    note.customer = sampleNote(Model::nfe).customer;
    note.customer.registration = "062.000.000.00-1";
    EXPECT_EQ(values("indIEDest") + " " + values("dest/IE"), "1 062000000001");
}

// With emitter and customer both in SP the sale is internal and has no share, although the
// customer has a CPF. Once the customer is in Bahia, the interstate rate is 7 because the emitter
// is not in ES. The share is then 11 points of 100, stated once for the item and once in the
// totals.
TEST_F(Nfe, FollowsAnEmitterOutsideEspiritoSanto) {
    sell(note, "1", 1, 100);
    note.emitter.homeState = note.emitter.address.state = note.customer.address.state = "SP";
    note.emitter.municipality = "3550308";
    // The key starts with the code of the emitter's state, so the one made for the sample emitter
    // no longer fits.
    giveKey(note, Model::nfe);
    EXPECT_THAT(values("ide"), testing::AllOf(HasSubstr("cUF=35"), HasSubstr("idDest=1 cMunFG=3550308")));
    EXPECT_EQ(values("vICMSUFDest"), "");

    moveToBahia(note.customer);
    EXPECT_EQ(values("pICMSInter"), "7.00");
    EXPECT_EQ(values("vICMSUFDest"), "11.00 11.00");
}

// Regime "2" takes the normal path without the recalculation that "3" brings, so the amounts typed
// below reach the document. They disagree with one another on purpose of telling sources apart:
// the ICMS base is 9 while the item's total is 10, so `vBC` shows which of them a situation uses.
TEST_F(Nfe, WritesEachSituationOfTheNormalRegime) {
    struct Case {
        int profile;
        std::string st;
        std::string icms;
        std::string pis;
    };
    // What comes out when no contribution is taken from the item: situation 01 with zero amounts.
    const std::string zero = "CST=01 vBC=0 pPIS=0 vPIS=0";
    const std::string stored = "CST=49 vBC=10.00 pPIS=1.00 vPIS=0.10";
    note.settings.simples = "2";
    // Has an effect under profile 223 alone. There 50 percent of 10 gives a base of 5.00 and a tax
    // of 0.85; under profile 0 the fixed 41.18 gives 4.12 and 0.70.
    note.baseReduction = 50;
    Item& item = sell(note, "1", 1, 10);
    item.icms = {9, 17, "1.53"_d};
    item.substitution = {.base = 13, .value = 2};
    item.cstpis = "49";
    item.pis = {10, 1, "0.10"_d};
    // The product's rate above zero is what lets the item's stored PIS through. The amounts
    // written are still those of the item.
    note.products["1"].pis = 1;
    for (const auto& [profile, st, icms, pis] : std::vector<Case>{
             {0, "000", "CST=00 modBC=0 vBC=10.00 pICMS=17.00 vICMS=1.53", stored},
             {0, "010", "CST=10 modBC=0 vBC=9.00 pICMS=17.00 vICMS=1.53 modBCST=0 vBCST=13.00 pICMSST=0 vICMSST=2.00",
              zero},
             {0, "020", "CST=20 modBC=0 pRedBC=41.18 vBC=4.12 pICMS=17.00 vICMS=0.70", zero},
             {223, "020", "CST=20 modBC=0 pRedBC=50.00 vBC=5.00 pICMS=17.00 vICMS=0.85", zero},
             {0, "040", "CST=40", zero},
             {300, "040", "CST=40", "CST=99 vBC=0 pPIS=0 vPIS=0"},
             {300, "041", "CST=41", zero},
             {300, "050", "CST=50", stored},
             {0, "060", "CST=60 vBCSTRet=13.00 pST=17.00 vICMSSTRet=2.00", stored}}) {
        note.settings.profile = common::Profile{profile};
        item.st = st;
        EXPECT_EQ(values("ICMS/*"), "orig=0 " + icms);
        EXPECT_EQ(values("PIS/*"), pis) << st;
    }
}

// The first two items share a reference and a price, so they become one line with quantity 1 + 2 =
// 3 and ICMS 1.70 + 3.40 = 5.10. The third has the same reference but costs 12 and stays apart. A
// joined line keeps the description of its first item, and the count in the complement adds up
// pieces, not lines: 3 + 1 + 3 = 7.
TEST_F(Nfe, JoinsOneReferenceAtOnePriceWithAllItsTaxes) {
    note.settings.juntar_item = true;
    sell(note, "1234501", 1, 10, "900").icms = {10, 17, "1.70"_d};
    sell(note, "1234502", 2, 10, "900").icms = {20, 17, "3.40"_d};
    sell(note, "1234503", 1, 12);
    sell(note, "ABCD1", 3, 10);

    const xml::Element content = contentOf(buildNfe(note, Dialect::lines));
    EXPECT_EQ(valuesOf(content, "cProd"), "12345 12345 ABCD");
    EXPECT_EQ(valuesOf(content, "xProd"), "PRODUTO 1234501 PRODUTO 1234503 PRODUTO ABCD1");
    EXPECT_EQ(valuesOf(content, "qCom"), "3.0000 1.0000 3.0000");
    EXPECT_EQ(valuesOf(content, "vICMS"), "5.10 5.10");
    EXPECT_EQ(content.findAll("det").back()->attribute("nItem"), "3");
    EXPECT_EQ(valuesOf(content, "infCpl"), "Quantidade de itens na  nota = 7");
}

// While the note has nothing but returns, they are invoiced themselves: 10 + 50 + 7 = 67. Once
// there are sales, returns are taken off them. Product 1 keeps 2 of 3 pieces, product 2 is
// cancelled out and product 3 disappears.
TEST_F(Nfe, InvoicesOnlyWhatTheCustomerKept) {
    sell(note, "1", 1, 10, "900").returned = true;
    sell(note, "2", 1, 50).returned = true;
    sell(note, "3", 1, 7).returned = true;
    EXPECT_EQ(values("vNF"), "67.00") << "a note of returns alone states them";

    Item& shirts = sell(note, "1", 3, 10, "900");
    // These changes are made before the next sale, because adding an item can move the vector's
    // contents and leave the reference dangling.
    shirts.icms = {30, 17, "5.10"_d};
    shirts.desconto = 3;
    sell(note, "2", 1, 50);
    note.header.desconto = 2;
    EXPECT_EQ(values("cProd"), "1");
    EXPECT_EQ(values("qCom"), "2.0000");
    // The ICMS follows the pieces kept: two thirds of 5.10 is 3.40, once for the item and once in
    // the totals.
    EXPECT_EQ(values("vICMS"), "3.40 3.40");
    // Two pieces at 10 less the discount of 2, which is also two thirds of the item's 3.
    EXPECT_EQ(values("vNF"), "18.00");
}

// A third of 0.10 rounds to 0.03, and three of those would lose a cent. One line takes 0.04, so
// that the parts add up to the header's discount and the total is 3.00 - 0.10 = 2.90.
TEST_F(Nfe, SpreadsADiscountThatOnlyTheHeaderHolds) {
    for (const char* code : {"1", "2", "3"}) sell(note, code, 1, 1);
    note.header.desconto = "0.10"_d;
    EXPECT_EQ(values("prod/vDesc"), "0.03 0.04 0.03");
    EXPECT_EQ(values("vNF"), "2.90");
}

TEST_F(Nfe, TheComponentDialectOrdersAndChargesByItsOwnRules) {
    // The high item number puts this product last in the lines dialect, though it was sold first.
    sell(note, "1", 1, 10).item = 9;
    Item& second = sell(note, "2", 1, 10);
    second.frete = 3;
    second.seguro = 1;
    // The header's freight covers more than the 3 typed in the second item. The component dialect
    // leaves the other 2 to the first item, while the lines dialect states the 5 once.
    note.header.frete = 5;
    note.customer.townCode = "3205200";
    note.customer.companyPhone = "(27)33334444";
    // Entered with the later due date first, to show that the component dialect sorts the
    // instalments by date and the lines dialect keeps them as entered.
    note.instalments = {{.dt_venc = note.day + 30, .valor = 16, .tpnfce = "14"}, {.dt_venc = note.day, .valor = 10}};
    for (const auto& [path, lines, component] :
         std::vector<std::array<std::string, 3>>{{"cProd", "2 1", "1 2"},
                                                 {"prod/vFrete", "5.00", "2.00 3.00"},
                                                 {"vSeg", "0", "1.00 1.00"},
                                                 {"vDup", "16.00 10.00", "10.00 16.00"},
                                                 {"enderDest/cMun", "3205200", "3205200"},
                                                 {"enderDest/fone", "27999998888", "2733334444"}}) {
        EXPECT_EQ(values(path), lines);
        EXPECT_EQ(values(path, Dialect::component), component);
    }
}

// Payment "90" is what removes the receivables, even where the billing group is still written, as
// with CFOP 5949. Purpose "4" loses the group too. CFOP 1556 and the product code "0000" lead to
// "90" in the component dialect, but a longer code that merely begins with zeros does not.
TEST_F(Nfe, LosesItsReceivablesOnlyWhenNothingIsPaid) {
    struct Case {
        std::string purpose;
        std::string cfop;
        std::string code;
        Dialect dialect;
        std::string payment;
        bool billed;
    };
    note.instalments.front().tpnfce = "15";
    for (const Case& sale : std::vector<Case>{{"1", "5102", "1", Dialect::lines, "15", true},
                                              {"4", "5102", "1", Dialect::lines, "90", false},
                                              {"1", "5949", "1", Dialect::lines, "90", true},
                                              {"1", "1556", "1", Dialect::lines, "15", true},
                                              {"1", "1556", "1", Dialect::component, "90", true},
                                              {"1", "5102", "0000", Dialect::component, "90", true},
                                              {"1", "5102", "0000123", Dialect::component, "15", true}}) {
        SCOPED_TRACE(sale.cfop + " " + sale.code);
        // The items are replaced on every pass, so the product code of an earlier case cannot
        // influence this one.
        note.items.clear();
        sell(note, sale.code, 1, 10);
        note.header.etipo1 = sale.purpose;
        note.header.cd_fiscal = sale.cfop;
        const auto draft = buildNfe(note, sale.dialect);
        EXPECT_EQ(valuesOf(contentOf(draft), "tPag"), sale.payment);
        EXPECT_EQ(contentOf(draft).find("cobr") != nullptr, sale.billed);
        EXPECT_EQ(draft->receivables, sale.payment == "90" ? Receivables::removed : Receivables::stampedWithNumber);
    }
}

// Ten times the items may take up to thirty times as long, plus a twentieth of a second for the
// coarse clock. Growth with the square of the items would take about a hundred times as long and
// fail.
TEST_F(Nfe, TakesTimeInProportionToItsItemsUpTo990) {
    note.settings.juntar_item = true;
    // Fills the note up to the given count, adding to what is there, so the smaller count must be
    // timed first. The clock starts after the filling and measures the build alone.
    const auto ticksFor = [&](std::size_t items) {
        while (note.items.size() < items) sell(note, std::to_string(10'000 + note.items.size()), 1, 10);
        const std::clock_t start = std::clock();
        EXPECT_TRUE(buildNfe(note, Dialect::lines));
        return std::clock() - start;
    };
    const auto tenth = ticksFor(99);
    EXPECT_LT(ticksFor(990), 30 * tenth + CLOCKS_PER_SEC / 20);

    // The 991st item, one more than the limit.
    sell(note, "99999", 1, 10);
    EXPECT_EQ(buildNfe(note, Dialect::lines).error().message(), "A nota não pode ter mais de 990 itens");
}

// From ES the interstate rate is 12, so with a destination rate of 0 the difference is 12 points
// and the share of 100 is 12.00. The item's group lacks `pICMSInter` and the totals lack
// `vICMSUFRemet`.
TEST(InterstateShare, TheIncompleteFormsLackOneElementEach) {
    const InterstateShare share = interstateShareOf(100, "ES", "MG", 0);
    EXPECT_EQ(valuesOf(incompleteShareGroup(share), "ICMSUFDest"),
              "vBCUFDest=100.00 pFCPUFDest=0.00 pICMSUFDest=0.00 pICMSInterPart=100.00 vFCPUFDest=0.00 "
              "vICMSUFDest=12.00 vICMSUFRemet=0.00");
    xml::Element totals{"ICMSTot"};
    addIncompleteShareTotals(totals, share.toDestination);
    EXPECT_EQ(valuesOf(totals, "ICMSTot"), "vICMSUFDest=12.00");
}

// Six digits are enough and five are not; fifteen are too many, so the element is left out. An
// extension or a second number after the first is cut off, while the country code is kept.
TEST(Telephones, ReachBothDocumentsWithEveryDigitThatTheFieldTakes) {
    const std::pair<std::string, std::string> cases[] = {{"27999990000", "27999990000"},
                                                         {"(27) 99999-0000", "27999990000"},
                                                         {"(27) 3222-1000 r.12", "2732221000"},
                                                         {"+55 27 99999-0000", "5527999990000"},
                                                         {"123456", "123456"},
                                                         {"12345", ""},
                                                         {"123456789012345", ""},
                                                         {"2733334444 / 27999990000", "2733334444"}};
    for (const auto& [stored, written] : cases) {
        for (const Model model : {Model::nfce, Model::nfe}) {
            SCOPED_TRACE(stored);
            Note note = sampleNote(model);
            sell(note, "1", 1, 10);
            // The same text goes to customer and emitter, which shows that both are read by one
            // rule.
            note.customer.address.phone = stored;
            note.emitter.address.phone = stored;
            const xml::Element content =
                contentOf(model == Model::nfce ? buildNfce(note, Dialect::lines) : buildNfe(note, Dialect::lines));
            EXPECT_EQ(valuesOf(content, "enderDest/fone"), written);
            EXPECT_EQ(valuesOf(content, "enderEmit/fone"), written);
            // The software house's telephone, which the component's documents carry, is read the same way.
            note.settings.softwareHouse = {
                .cnpj = "99888777000100", .contact = "Suporte", .email = "suporte@exemplo.com.br", .phone = stored};
            const xml::Element component = contentOf(model == Model::nfce ? buildNfce(note, Dialect::component)
                                                                          : buildNfe(note, Dialect::component));
            EXPECT_EQ(valuesOf(component, "infRespTec/fone"), written);
        }
    }
}

}  // namespace
}  // namespace orvak::documents
