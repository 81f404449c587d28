/*
 * Issues NF-e notes from the counter for goods sold, returned or reversed, and reads the result
 * from the documents the simulated authority was sent. The clerk helper types the steps in a fixed
 * order: beginSale, ringUp, closeItems, saveNoteData, then payment and issue, with finishSale for
 * when nothing special is typed between them. Afterwards expectAuthorised checks the last header
 * against the authority, and sent() takes values out of the last document. Both look at the latest
 * note, so they must be called before another is issued. Fixtures derived from the common one
 * choose the sender and the tax regime.
 */
#include "data/tables/cfopnfe.h"
#include "data/tables/chave.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"
#include "support/counters/nfe_clerk.h"
#include "support/notes/sample_note.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* firstSale = support::NfeClerk::firstSale;

// Takes over the constructors of its base, so that derived fixtures can pass a firm with their own
// sender and regime.
class NfeJourney : public support::ProgramTest {
protected:
    using ProgramTest::ProgramTest;

    // A second call within a test logs in again and so stands for a restart with whatever the
    // first run had stored.
    void openCounter() { logIn().click("MENUNFE"); }

    /// 30,00 and 37,50.
    void ringUpTwoProducts() {
        clerk.ringUp("1001", "3");
        clerk.ringUp("1004", "2");
    }

    /// The last sale has the authority's protocol, all that was sent is sound, and the counter is free again.
    void expectAuthorised() {
        // The question is left open. A test goes on either with beginSale or by answering no to
        // leave the counter.
        cashier.expectMessage("Nova NF-e");
        const tables::Row header = shop.rows(notasaid::table).back();
        // The length also rules out an empty protocol, which might otherwise match another empty
        // one in the next check.
        EXPECT_EQ(header[notasaid::nprot].size(), 15U);
        EXPECT_EQ(header[notasaid::nprot], peers.authority().protocolOf(header[notasaid::chavenf]));
        EXPECT_EQ(peers.fiscalFaults(), "");
    }

    /// The texts at that path in the last document that was sent, with blanks between them.
    std::string sent(std::string_view path) {
        // Needs at least one document in the ledger, as it takes the last. An element that occurs
        // once gives a single text, while one found in every item gives a list such as "4.44
        // 5.56".
        const xml::Element document = xml::parse(peers.ledger().documents().back().xml).value();
        std::vector<std::string> texts;
        for (const xml::Element* element : document.searchAll(path)) texts.push_back(element->text());
        return join(texts, " ");
    }

    // Both refer to objects of the base class, which is built before them and destroyed after
    // them.
    support::ShopPeers peers{shop};
    support::NfeClerk clerk{cashier};
};

class NfeOnEveryRoad : public NfeJourney, public ::testing::WithParamInterface<std::string> {
protected:
    NfeOnEveryRoad() : NfeJourney{{.sender = GetParam()}} {}
};

// The parameter itself becomes the test's name, so the values must differ and contain nothing but
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Journeys, NfeOnEveryRoad, ::testing::Values("A", "U", "T", "N"),
                         [](const auto& road) { return road.param; });

TEST_P(NfeOnEveryRoad, AShipmentOnCreditIsAuthorised) {
    const bool byComponent = GetParam() == "N";
    shop.config(config::gimpressao, "A");
    // The payment type B used further down is added here, with the code that the note is to carry
    // for it.
    shop.add(tbpag::table, "codigo|desc|tpnfce\nB|Boleto|15");
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();
    // In typed text a line break acts as Enter, so an empty line passes over a field. The order of
    // the lines is the order of the carrier's fields.
    clerk.closeItems().fill("Transp.", "001").type("0\n2\nCAIXA\n\n12,5\n11\n");
    cashier.fill("Valor  do Frete", "10").enter("2,50");
    clerk.saveNoteData();
    clerk.payMonthly(2, "B").expectMessage("Confirma Emitir NF-e?").answer(Answer::yes);
    // Only this sender asks before mailing the customer; the mail checked at the end is expected
    // from all four.
    if (byComponent) cashier.expectMessage("Deseja enviar nota para o cliente?").answer(Answer::yes);

    expectAuthorised();
    // Goods of 67.50, freight of 10.00 and the 2.50 entered after it make 80.00, which two
    // instalments split into 40.00 each.
    EXPECT_EQ(sent("vNF"), "80.00");
    // One sender spreads the freight over the items by their value: 10.00 x 30.00 / 67.50 = 4.44,
    // and 5.56 for the other. The rest state it once, as a single 10.00.
    EXPECT_EQ(sent("prod/vFrete"), byComponent ? "4.44 5.56" : "10.00");
    EXPECT_EQ(sent("vDup"), "40.00 40.00");
    // The instalments called monthly fall due 30 days apart, not on the same day of the month by
    // rule.
    EXPECT_EQ(sent("dVenc"), "2026-04-09 2026-05-09");
    EXPECT_EQ(sent("transporta/CNPJ") + " " + sent("pesoB"), "99888777000100 12.500");
    EXPECT_THAT(peers.mailedTo(), Contains("ana@example.com"));
}

// The regime given here is the CRT that the notes must state, and under it the items carry a CST
// in place of a CSOSN.
class NfeUnderTheNormalRegime : public NfeJourney, public ::testing::WithParamInterface<std::string> {
protected:
    NfeUnderTheNormalRegime() : NfeJourney{{.sender = GetParam(), .regime = "3"}} {}

    /// From the fiscal dialog.
    void issue() {
        clerk.saveNoteData();
        clerk.payAndIssue();
        expectAuthorised();
    }
};

INSTANTIATE_TEST_SUITE_P(Journeys, NfeUnderTheNormalRegime, ::testing::Values("A", "N"),
                         [](const auto& road) { return road.param; });

TEST_P(NfeUnderTheNormalRegime, SalesAtHomeAndToAnotherStateCarryTheirTaxes) {
    shop.product("TRIB", {.venda = 100});
    shop.set(estoque::table, estoque::byCodigo, "TRIB", estoque::pis, "1.65"_d);
    shop.set(estoque::table, estoque::byCodigo, "TRIB", estoque::cofins, "7.6"_d);
    shop.product("RETIDO", {.venda = 50, .cfop = "5405", .csosn = "060"});
    openCounter();
    clerk.beginSale("0100003");
    clerk.ringUp("TRIB");
    // The bare Enter passes over the discount by value, so the 10 is a percentage.
    clerk.ringUp("RETIDO").press(Key::escape).enter().enter("10").fill("Valor  do Frete", "6");
    issue();
    EXPECT_EQ(sent("CRT") + " " + sent("ICMS00/CST") + " " + sent("ICMS60/CST"), "3 00 60");
    // All three taxes come from TRIB at its price of 100: 17%, 1.65% and 7.6%. RETIDO, with its
    // tax withheld earlier, adds nothing to them.
    EXPECT_EQ(sent("ICMSTot/vICMS") + " " + sent("ICMSTot/vPIS") + " " + sent("ICMSTot/vCOFINS"), "17.00 1.65 7.60");
    // 150.00 less 10% is 135.00, and the freight of 6.00 brings it to 141.00. The payment has to
    // match the note's total.
    EXPECT_EQ(sent("vNF") + " " + sent("vPag"), "141.00 141.00");

    shop.set(cliente::table, cliente::byCodigo, "0100004", cliente::obs_, "");
    clerk.beginSale("0100004");
    clerk.ringUp("1001", "10");
    clerk.closeItems();
    issue();
    // The product is set up for sales at home; the customer's state turns the code into 6102. The
    // base is 10 units at 10.00.
    EXPECT_EQ(sent("idDest") + " " + sent("CFOP") + " " + sent("ICMS00/vBC"), "2 6102 100.00");
}

class NfeByComponent : public NfeJourney {
protected:
    NfeByComponent() : NfeJourney{{.sender = "N"}} {}

    /// A sale to a customer without e-mail, from the question "Nova NF-e" to the fiscal dialog.
    support::Operator& sell() {
        clerk.beginSale("0100003");
        clerk.ringUp("1001");
        return clerk.closeItems();
    }
};

// The first sale refers to two keys and is rejected; a second sale, with one of the same keys, is
// authorised in between. The recalled first note must then show both its keys again and nothing
// from the second.
TEST_F(NfeByComponent, EachNoteRefersToItsOwnKeysWhateverCameBetween) {
    const std::string sharedKey{support::sampleReferencedKey};
    // An access key has 44 digits, so this made-up one has the full length and differs from the
    // sample.
    const std::string furtherKey(44, '2');
    peers.setMode(peers::Mode::reject);
    openCounter();
    sell().fill("Chave de Referência", sharedKey).press(Key::down).enter(furtherKey).click("Finalizar");
    clerk.saveNoteData();
    clerk.payAndIssue().expectMessageWith("REJEI");

    peers.setMode(peers::Mode::normal);
    // Escape leaves the list after one key, where the first sale went down a line and typed
    // another.
    sell().fill("Chave de Referência", sharedKey).press(Key::escape);
    clerk.saveNoteData();
    clerk.payAndIssue();
    expectAuthorised();
    EXPECT_EQ(sent("refNFe"), sharedKey);

    clerk.recall(firstSale);
    clerk.finishSale();
    expectAuthorised();
    // Nothing was typed anew after the recall, so both keys come from what was stored with the
    // first sale.
    EXPECT_EQ(sent("refNFe"), sharedKey + " " + furtherKey);
    EXPECT_THAT(shop.column(chave::table, chave::nota), ElementsAre(firstSale, firstSale));
}

class NfeThroughFolders : public NfeJourney {
protected:
    NfeThroughFolders() : NfeJourney{{.sender = "U"}} {}
};

TEST_F(NfeThroughFolders, TheCounterCountsNoSecondsOfAWaitThatBeginsAfterItsFirstSecond) {
    using namespace std::chrono_literals;
    openCounter();
    clerk.beginSale();
    // The counter's first second passes while the first product is sought, and its timer stops.
    cashier.elapse(1500ms);
    clerk.ringUp("1001");
    clerk.closeItems();
    clerk.saveNoteData();
    // Set only now, just before the note is sent, so that the wait lasts until the clerk ends it.
    peers.setMode(peers::Mode::silent);
    clerk.pay().expectMessage("Confirma Gerar NF-e?");
    // While the note is sent the banner is empty, and the subtotal hidden with the rest of the sale.
    cashier.stopAtWait().answer(Answer::yes).expectValue("Label21", "Aguarde enviando arquivo");
    cashier.expectValue("VDESC1", "");
    EXPECT_FALSE(cashier.sees("vsubtot"));
    // Three more seconds change nothing in the text, since the timer that would count them has
    // already stopped.
    cashier.elapse(3s).expectValue("Label21", "Aguarde enviando arquivo");
    cashier.press(Key::escape).expectMessage("Processamento Cancelado").expectMessage("Nova NF-e");

    const tables::Row header = shop.header(firstSale);
    // The blank after the number is the joint, and nothing follows it because no protocol came.
    // Number and key are already stored, although the note was cancelled while waiting.
    EXPECT_EQ(header[notasaid::nf_fiscal] + " " + header[notasaid::nprot], "0000001 ");
    EXPECT_EQ(header[notasaid::chavenf].size(), 44U);
}

TEST_F(NfeJourney, FiveCheques) {
    openCounter();
    clerk.beginSale();
    clerk.ringUp("1002");
    clerk.closeItems();
    // Only the first cheque gets its bank and number. The later ones receive a term, and the line
    // breaks accept what the counter proposes for the rest.
    clerk.saveNoteData().enter("5").type("30\n\nC\n001\n02750000099\n\n");
    for (const char* term : {"60", "90", "120", "150"}) cashier.enter(term).type("\n\n\n\n\n");
    cashier.expectMessage("Confirma Gerar NF-e?").answer(Answer::yes);

    expectAuthorised();
    EXPECT_THAT(shop.column(receber::table, receber::cheque),
                ElementsAre("0275/0000099", "0275/0000100", "0275/0000101", "0275/0000102", "0275/0000103"));
    // The receivable's number is the sale's number and the position of the instalment.
    EXPECT_EQ(shop.rows(receber::table).back()[receber::numero], "0100001/5");
    EXPECT_EQ(shop.rows(receber::table).back()[receber::dt_venc], station.day() + 150);
    EXPECT_EQ(sent("vPag"), "17.98 17.98 17.98 17.98 17.98");
}

TEST_F(NfeJourney, ADiscountByValueAndOneByPercentReachTheItems) {
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();
    cashier.press(Key::escape).enter("5").expectMessage("Deseja editar desconto por item da nota?").answer(Answer::no);
    clerk.saveNoteData();
    clerk.payAndIssue();
    expectAuthorised();
    // 5.00 is shared by value: 5.00 x 30.00 / 67.50 = 2.22, and 2.78 for the other item. The
    // payment follows the reduced total.
    EXPECT_EQ(sent("prod/vDesc") + " " + sent("vNF") + " " + sent("vPag"), "2.22 2.78 62.50 62.50");

    clerk.beginSale();
    ringUpTwoProducts();
    cashier.press(Key::escape).enter().enter("10");
    clerk.saveNoteData();
    clerk.payAndIssue();
    expectAuthorised();
    // 10% of 30.00 and of 37.50 gives 3.00 and 3.75, which leaves 60.75.
    EXPECT_EQ(sent("prod/vDesc") + " " + sent("vNF") + " " + sent("vPag"), "3.00 3.75 60.75 60.75");
    EXPECT_EQ(sent("nNF"), "2");
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), ElementsAre("0000001", "0000001", "0000002", "0000002"))
        << "a sale's lines carry its note's number";
}

TEST_F(NfeJourney, TaxesTypedInTheItemEditorAreInTheNoteAndInItsPayment) {
    openCounter();
    clerk.beginSale("0100003");
    // The values go field by field into the item editor, so their order matters. The tax by
    // substitution agrees with the base typed: 17% of 140 is 23.80, less the item's own 17.00,
    // which leaves 6.80.
    clerk.ringUp("1001", "10").press(forms::ctrl(Key::f7)).type("5403\n900\n100\n17\n17\n140\n6,8\n5\n5\n");
    cashier.press(Key::escape);
    clerk.finishSale();

    expectAuthorised();
    EXPECT_EQ(sent("ICMSTot/vST") + " " + sent("ICMSTot/vIPI"), "6.80 5.00");
    // 100.00 of goods, 6.80 and 5.00 make 111.80; taxes added after the item was rung up must
    // reach the payment too.
    EXPECT_EQ(sent("vNF") + " " + sent("vPag"), "111.80 111.80");
}

// Under the Simples Nacional only a CSOSN 201, 202, 203 or 900 item states its IPI: the customer pays the IPI of the
// others no more than his note shows it.
TEST_F(NfeJourney, ASaleChargesTheIpiThatItsNoteStatesAndNoMore) {
    // The same CFOP is listed with both codes, so each product finds its own CSOSN under it.
    shop.add(cfopnfe::table, "cfop|descricao|csosn\n5102|Venda|900\n5102|Venda|101");
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::csosn, "900");
    shop.set(estoque::table, estoque::byCodigo, "1004", estoque::csosn, "101");
    for (const char* code : {"1001", "1004"}) shop.set(estoque::table, estoque::byCodigo, code, estoque::ipi, 10);
    switchTo("[0044]", "S");
    openCounter();
    clerk.beginSale("0100003");
    clerk.ringUp("1001", "3").expectScreen("ipi").enter().enter();
    clerk.ringUp("1004", "2").expectScreen("ipi").enter().enter();
    clerk.finishSale();

    expectAuthorised();
    // Both products are set to 10%, but only the item with CSOSN 900 is charged: 3.00 on 30.00.
    // The 3.75 on the other is left out, hence 67.50 + 3.00 = 70.50.
    EXPECT_EQ(sent("ICMSTot/vIPI") + " " + sent("vNF") + " " + sent("vPag"), "3.00 70.50 70.50");
    const tables::Row header = shop.rows(notasaid::table).back();
    // The header and the receivable are held to the same figures, so the customer owes what the
    // note states.
    EXPECT_EQ(header[notasaid::totalipi], 3);
    EXPECT_EQ(header[notasaid::valor1], "70.5"_d);
    EXPECT_THAT(shop.column(receber::table, receber::valor), Contains("70.5"_d));
}

TEST_F(NfeJourney, ASupplierReturnAndAReversalAreAuthorised) {
    const std::string earlierKey{support::sampleReferencedKey};
    // Returns have their own menu, so this journey logs in without openCounter.
    logIn().click("Operações Fiscal").click("supplierReturn");
    clerk.beginSale("0100003");
    clerk.ringUp("1001", "2");
    clerk.closeItems().fill("Chave de Referência", earlierKey).press(Key::escape);
    clerk.saveNoteData();
    clerk.payAndIssue();
    expectAuthorised();
    EXPECT_EQ(sent("tpNF") + " " + sent("finNFe") + " " + sent("CFOP"), "1 4 5202");

    // The two refusals leave the counter with the return done, and the reversal starts from the
    // menu again.
    cashier.answer(Answer::no).answer(Answer::no).click("reversalWithTaxes");
    clerk.beginReturnNote();
    clerk.ringUp("1001", "2").expectScreen("ipi").enter().enter();
    clerk.closeItems().fill("Chave de Referência", earlierKey).press(Key::escape).enter().enter("PRAZO VENCIDO");
    clerk.saveNoteData();
    clerk.payAndIssue();
    expectAuthorised();
    // The reason typed after the reference must arrive in the field meant for the tax office.
    EXPECT_EQ(sent("finNFe") + " " + sent("infAdFisco"), "3 PRAZO VENCIDO");
}

TEST_F(NfeJourney, ACustomerBringsBackPartOfASale) {
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();
    clerk.finishSale();
    expectAuthorised();
    // Read now, while the sale is the only note, to serve as the reference of the return.
    const std::string saleKey = shop.header(firstSale)[notasaid::chavenf];

    cashier.answer(Answer::no).answer(Answer::no).click("Operações Fiscal").click("customerReturnWithTaxes");
    clerk.beginReturnNote();
    clerk.ringUp("1001", "2").expectScreen("ipi").enter().enter();
    clerk.closeItems().fill("Chave de Referência", saleKey).expectScreen("chave").press(Key::escape);
    clerk.saveNoteData();
    clerk.payAndIssue();

    expectAuthorised();
    EXPECT_EQ(sent("tpNF") + " " + sent("finNFe") + " " + sent("CFOP") + " " + sent("tPag"), "0 4 1202 90");
    EXPECT_EQ(sent("refNFe"), saleKey);
    // 1000 less the 3 sold plus the 2 brought back.
    EXPECT_EQ(shop.stockOf("1001"), 999);
    // The return adds no receivable: the only one is that of the sale.
    EXPECT_THAT(shop.column(receber::table, receber::pedido), ElementsAre(firstSale));
}

TEST_F(NfeJourney, AConsumerOfAnotherStateBearsItsShareOfTheIcms) {
    shop.customer("0100020", {.uf = "MG", .city = "BELO HORIZONTE", .cityCode = "3106200", .cep = "30110000"});
    openCounter();
    clerk.beginSale("0100020");
    clerk.ringUp("1001", "10");
    clerk.finishSale();

    expectAuthorised();
    // The goods are worth 10 x 10.00, and the share due to the customer's state is 6.00, that is
    // 6% of them.
    EXPECT_EQ(sent("idDest") + " " + sent("CFOP") + " " + sent("ICMSUFDest/vICMSUFDest"), "2 6102 6.00");
}

TEST_F(NfeJourney, ARejectedNoteIsCorrectedAndSentAgainUnderItsNumber) {
    peers.setMode(peers::Mode::reject);
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();
    clerk.finishSale().expectMessageWith("Rejei");
    EXPECT_EQ(shop.header(firstSale)[notasaid::nprot], "");

    peers.setMode(peers::Mode::normal);
    // Corrects the first item in the editor and closes it; the product added next makes the total
    // 67.50 + 15.00 = 82.50.
    clerk.recall(firstSale).press(forms::ctrl(Key::f7)).enter("5405").enter("500").press(Key::escape);
    clerk.ringUp("1003", "2");
    clerk.closeItems();
    clerk.saveNoteData();
    clerk.payTheRest().expectMessage("Confirma Gerar NF-e?").answer(Answer::yes);

    expectAuthorised();
    EXPECT_EQ(sent("nNF") + " " + sent("CFOP") + " " + sent("vNF"), "1 5405 5102 5102 82.50");
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre("82.5"_d));
    // The 3 units are taken from the 1000 once. Had the second sending taken them again, 994 would
    // be left.
    EXPECT_EQ(shop.stockOf("1001"), 997);
}

TEST_F(NfeJourney, ASupervisorCancelsAnItemOfAPrintedSaleAndThenTheSale) {
    peers.setMode(peers::Mode::reject);
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();
    clerk.finishSale().expectMessageWith("Rejei");
    // Marks the rejected sale as printed directly in the table; from then on the cancellations
    // below go through the supervisor's password.
    shop.set(notasaid::table, notasaid::byNota, firstSale, notasaid::cpimp, "S");

    clerk.recall(firstSale).press(Key::f3).enter(demo::supervisorPassword).expectScreen("canfs345");
    cashier.enter("2").click("Sim");
    cashier.expectValue("vsubtot", "30,00");
    // The cancelled item's two units are back, while the sale itself goes on with the other item.
    EXPECT_EQ(shop.stockOf("1004"), 80);

    cashier.press(Key::f4).enter(demo::supervisorPassword).click("Sim").expectScreen("DRAVO");
    // Cancelling the sale gives back the rest of the stock, removes what was receivable and leaves
    // one row in ntexclui.
    EXPECT_EQ(shop.stockOf("1001"), 1000);
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::cancelada), ElementsAre("CAN"));
}

TEST_F(NfeJourney, ASaleIsResumedAfterTheProgramWasClosed) {
    openCounter();
    clerk.beginSale();
    ringUpTwoProducts();

    // Logs in again with the sale unfinished; answering yes must bring back its customer and both
    // items.
    openCounter();
    cashier.answer(Answer::yes).expectValue("vnmcli", "ANA PAULA RIBEIRO").expectValue("vsubtot", "67,50");
    clerk.ringUp("1003");
    clerk.finishSale();

    expectAuthorised();
    EXPECT_THAT(shop.column(saida::table, saida::item), ElementsAre(1, 2, 3));
    EXPECT_EQ(sent("vNF"), "75.00");
    // Taking up the sale again must not draw the same 3 units from stock a second time.
    EXPECT_EQ(shop.stockOf("1001"), 997);
}

TEST_F(NfeJourney, AProductWithABadNcmStopsTheNoteAndClosesTheCounter) {
    // An NCM has eight digits and this one four, so the note must be stopped before anything is
    // sent: the ledger stays empty.
    shop.product("CURTO", {.classi = "6109"});
    openCounter();
    clerk.beginSale();
    clerk.ringUp("CURTO");
    clerk.finishSale().expectMessageWith("NCM DO PRODUTO ->CURTO").expectScreen("DRAVO");
    EXPECT_THAT(peers.ledger().documents(), IsEmpty());
}

}  // namespace
}  // namespace orvak
