/*
 * Rings up consumer sales at the counter and compares the screen, the tables and the XML with what
 * a simulated tax authority received. The usual path is startSale, ringUp, a close with or without
 * discount, a payment, and then expectFreeAfterAuthorisation, which waits for the closing message
 * before it reads the stored protocol. The shared peers object decides how the authority answers,
 * so a test sets its mode before the payment that sends the note. TearDown then fails a test whose
 * documents show a fiscal fault. Derived fixtures run the same helpers with another sender and
 * state.
 */
#include "data/tables/estoque.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "stock/purchases/issued_readback.h"
#include "support/counters/nfce_test_base.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using support::Mode;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// From the login to the tax authority and back. Whatever is sent on the way must pass the fiscal checker.
class NfceJourney : public support::NfceTestBase<support::ProgramTest> {
protected:
    // Without an argument the firm keeps its defaults. The derived fixtures pass their own, and it
    // has to come in here because the base class takes it while it is being built.
    explicit NfceJourney(const demo::Firm& firm = {}) : NfceTestBase{firm} {}

    // GoogleTest calls this even after a failed assertion in the body, so the documents of a
    // broken journey are checked as well.
    void TearDown() override {
        NfceTestBase::TearDown();
        EXPECT_EQ(peers.fiscalFaults(), "");
    }

    // Logs in anew at each call, so a second call within a test stands for starting the program
    // again.
    support::Operator& openCounter() override { return logIn().enter(); }

    // Adds two units of 1001 to whatever the open sale already holds; the caller must have started
    // or resumed one.
    void sellForCash() {
        ringUp("1001", "2");
        closeWithoutDiscount();
        payCash();
    }

    // Read from the first sale's header at each call, so a test that compares the key before and
    // after a resend must keep its own copy of the earlier one.
    std::string key() const { return shop.header(firstSale)[notasaid::chavenf]; }

    // The first check rules out a blank protocol, since blanks on both sides would satisfy the
    // comparison by themselves. The count of one makes this helper fit only for tests that send a
    // single note; those with two sales count for themselves.
    void expectAuthorised() {
        EXPECT_NE(shop.header(firstSale)[notasaid::nprot], "");
        EXPECT_EQ(shop.header(firstSale)[notasaid::nprot], peers.authority().protocolOf(key()));
        EXPECT_EQ(peers.authority().noteCount(), 1U);
    }

    // The message comes first because the header is complete only once the sale has ended. The
    // question is left open, so the test can answer it or begin another sale.
    void expectFreeAfterAuthorisation() {
        cashier.expectMessage("Nova NFC-e");
        expectAuthorised();
    }

    std::string sentXml() { return shop.files().read(station.folders().company / "NOTADOS.XML"); }

    // Built after the base class that owns the shop and destroyed before it, so the reference it
    // is given holds for its whole life.
    support::ShopPeers peers{shop};
};

TEST_F(NfceJourney, BarCodeAndScaleLabelPaidInCashWithChange) {
    shop.config(config::tpbalanca, "0");
    shop.set(estoque::table, estoque::byCodigo, "1005", estoque::pesoembal, "S");
    startSale();
    cashier.enter(shop.row(estoque::table, estoque::byCodigo, "1002")[estoque::codexp]).enter("2100500010505").enter();
    closeWithoutDiscount();
    payCash("120");
    expectFreeAfterAuthorisation();

    // Product 1002 sells at 89.90, so the scale label brings the other 10.50 of the 100.40. The
    // change is 120.00 - 100.40 = 19.60.
    EXPECT_THAT(sentXml(), HasSubstr("<vNF>100.40</vNF>"));
    EXPECT_THAT(sentXml(), HasSubstr("<vTroco>19.60</vTroco>"));
    EXPECT_THAT(peers.printed(), ElementsAre(key()));
    EXPECT_EQ(shop.stockOf("1005"), "25.25"_d);
    EXPECT_THAT(shop.column(notanfce::table, notanfce::nfiscal), ElementsAre(1));
    // Answering yes must lead to a counter that is ready for the next sale.
    cashier.answer(Answer::yes).expectText("NFC-e - CAIXA LIVRE");
}

/// The sale's lines carry its note's number, so reading its own XML back puts the file's lines in their place.
TEST_F(NfceJourney, ItsOwnXmlReadBackLeavesExactlyTheFilesLines) {
    startSale();
    ringUp("1001", "2");
    ringUp("1002");
    closeWithoutDiscount();
    payCash();
    expectFreeAfterAuthorisation();
    EXPECT_THAT(shop.column(saida::table, saida::nnfce), ElementsAre("000000001", "000000001"));
    cashier.answer(Answer::no).expectMessage("Alterar NFC-e").answer(Answer::no);

    const auto archived = shop.files().list(station.monthFolders().novodiretorio / (key() + "*.xml"));
    // An assertion that ends the test, because archived[0] is read next and needs exactly one file
    // under this key.
    ASSERT_THAT(archived, ::testing::SizeIs(1));
    const Result<void> readBack = stock::replaceSaleLines(station, shop.files().read(archived[0]));
    ASSERT_TRUE(readBack) << readBack.error().what();
    std::vector<std::string> lines;
    for (const tables::Row& line : shop.rows(saida::table)) {
        lines.push_back(line[saida::nota] + " " + line[saida::codigo] + " " + line[saida::quantidade].toString());
    }
    // The whole list is compared, so a line left from before the reading back would show up as a
    // third or fourth entry.
    EXPECT_THAT(lines, ElementsAre("0100001 1001 2", "0100001 1002 1"));
}

/// Offline, each good of the demonstration has its approximate taxes, and the note carries them.
TEST_F(NfceJourney, InOfflineContingencyEveryGoodOfTheDemonstrationSells) {
    shop.config(config::tpemis, "9");
    startSale();
    std::vector<std::string> codes;
    for (const tables::Row& product : shop.rows(estoque::table)) {
        // Goods without stock are left out, and the code is trimmed so that no padding is typed at
        // the counter.
        if (product[estoque::quant] > 0) codes.push_back(orvak::trim(product[estoque::codigo]));
    }
    // With an empty or nearly empty table the loop below would pass while proving next to nothing.
    ASSERT_GE(codes.size(), 5U);
    for (const std::string& code : codes) ringUp(code);
    closeWithoutDiscount();
    payCash();
    // Only the message is awaited, without a look at the protocol, since this sale is made
    // offline.
    cashier.expectMessage("Nova NFC-e");
    EXPECT_EQ(shop.column(saida::table, saida::codigo).size(), codes.size());
    EXPECT_THAT(sentXml(), HasSubstr("<tpEmis>9</tpEmis>"));
    EXPECT_THAT(sentXml(), HasSubstr("<vTotTrib>"));
}

// The goods cost 89.90 + 18.75 = 108.65, which makes five cheques of 21.73 with no cent left over.
TEST_F(NfceJourney, FiveCheques) {
    startSale(ana);
    ringUp("1002");
    ringUp("1004");
    closeWithoutDiscount();
    cashier.enter("5").enter("30").enter().enter("C").enter("001").enter("02750000099").enter();
    // The first cheque is typed in full above, and the others need only Enter. The fifth stands in
    // vvalor1 again, after the fourth in vvalor4.
    for (const char* value : {"vvalor2", "vvalor3", "vvalor4", "vvalor1"}) cashier.enterUntil(value).enter();
    expectFreeAfterAuthorisation();
    EXPECT_THAT(shop.column(receber::table, receber::valor), ::testing::Each("21.73"_d));
    EXPECT_THAT(peers.mailedTo(), ::testing::Contains("ana@example.com"));
}

TEST_F(NfceJourney, DiscountByValue) {
    startSale();
    for (const char* code : {"1001", "1003", "1004"}) ringUp(code);
    cashier.press(Key::escape).enter("1").answer(Answer::no);
    saveNoteData();
    payCash();
    expectFreeAfterAuthorisation();
    // The discount of 1.00 is spread over 10.00, 7.50 and 18.75. Rounded shares would be 0.28,
    // 0.21 and 0.52, one cent too many, so the first line carries 0.27 and the three add up to the
    // discount given.
    EXPECT_THAT(shop.column(saida::table, saida::desconto), ElementsAre("0.27"_d, "0.21"_d, "0.52"_d));
    EXPECT_THAT(sentXml(), HasSubstr("<vNF>35.25</vNF>"));
}

TEST_F(NfceJourney, DiscountByPercent) {
    startSale();
    for (const char* code : {"1001", "1003", "1004"}) ringUp(code);
    // The bare Enter passes over the discount by value, so that 7,5 is taken as a percentage.
    cashier.press(Key::escape).enter().enter("7,5");
    saveNoteData();
    payCash();
    expectFreeAfterAuthorisation();
    // 7.5% of 36.25 is 2.71875, rounded to 2.72, and 36.25 - 2.72 = 33.53. The amount receivable
    // below must be the same.
    EXPECT_THAT(sentXml(), HasSubstr("<vNF>33.53</vNF>"));
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre("33.53"_d));
}

TEST_F(NfceJourney, ASaleIsResumedAfterTheProgramWasClosed) {
    startSale(ana);
    ringUp("1004");
    ringUp("1003");
    // Takes the first item, 1004, out of the sale again, which leaves 7,50 for the subtotal after
    // the restart.
    cashier.press(Key::f3).enter("1").click("Sim");

    openCounter().answer(Answer::yes).expectValue("vsubtot", "7,50");
    sellForCash();
    expectFreeAfterAuthorisation();
    // The number of the cancelled item is not given out again: 1003 keeps 2, and the product added
    // after the restart becomes 3.
    EXPECT_THAT(shop.column(saida::table, saida::item), ElementsAre(2, 3));
    // The cancelled 1004 is back at its 80 units, and one of the 300 of 1003 is sold: 80 + 299 =
    // 379.
    EXPECT_EQ(shop.stockOf("1003") + shop.stockOf("1004"), 379);
}

TEST_F(NfceJourney, ARejectedNoteIsCorrectedAndSentAgainUnderItsNumber) {
    peers.setMode(Mode::reject);
    startSale();
    ringUp("1003");
    sellForCash();
    cashier.expectMessageWith("CStat=");
    // Kept before the note is sent again, because key() would later return whatever the header
    // holds by then.
    const std::string rejectedKey = key();

    peers.setMode(Mode::normal);
    recall(firstSale).expectScreen("cliav").press(Key::escape);
    // Cancels the 7.50 item, so the sale falls from 27.50 to the 20.00 that is paid below.
    cashier.press(Key::f3).enter("1").click("Sim");
    closeWithoutDiscount();
    payCashAgain("20");
    expectFreeAfterAuthorisation();
    EXPECT_EQ(key(), rejectedKey);
    // Exactly one receivable of the corrected amount; one of 27.50 from the first try would appear
    // beside it.
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre(20));
}

TEST_F(NfceJourney, TheItemListOfARecalledNoteClosesOnceTheNoteIsAuthorised) {
    peers.setMode(Mode::reject);
    startSale();
    ringUp("1003");
    sellForCash();
    cashier.expectMessageWith("CStat=");

    // The list is opened on the recalled note and left open, half a CFOP typed in it, while the sale is finished.
    peers.setMode(Mode::normal);
    recall(firstSale).expectScreen("cliav").press(Key::escape);
    cashier.press(Key::f3).enter("1").click("Sim");
    cashier.press(Key::f7).expectScreen("itens").enter().type("59");
    cashier.focusWindow("nfce");
    closeWithoutDiscount();
    payCashAgain("20");
    // What was typed into the list reaches the note no more: its close with the sale refuses it.
    cashier.expectMessage("NF-e Homologada, Nao pode ser Editada");
    expectFreeAfterAuthorisation();
    // The harness throws when asked for a window that is not open, and this is how the test sees
    // that the list has closed.
    EXPECT_THROW(cashier.focusWindow("itens"), std::runtime_error);
    // The stored code is still 5102, so the unfinished 59 replaced nothing.
    EXPECT_THAT(shop.column(saida::table, saida::codfisc), Each("5102"));
}

TEST_F(NfceJourney, ANoteWhoseReplyWasLostIsNotSentTwice) {
    peers.setMode(Mode::lost);
    startSale();
    ringUp("1001");
    closeWithoutDiscount();
    // The stop is asked for before the last Enter, so the test gets control back while the program
    // is still waiting for the authority.
    cashier.enter("1").enter().enter().enter("R").stopAtWait().enter();
    while (peers.authority().noteCount() == 0) cashier.elapse(std::chrono::milliseconds{1});
    // Escape comes only after the authority has counted the note. Pressed earlier, it could cancel
    // a note that never arrived, which is another case.
    cashier.press(Key::escape).expectMessageWith("Cancelad");

    peers.setMode(Mode::normal);
    recall(firstSale).press(Key::escape);
    closeWithoutDiscount();
    // The second attempt learns that the authority already holds the note. The sale still ends
    // with its protocol, and the count checked below stays at one.
    cashier.enterUntil("vvalor1").enter().expectMessage("NFC-e ja se encontra na base de dados do SEFAZ");
    cashier.expectMessage("Operação Cancelada").expectScreen("DRAVO");
    expectAuthorised();
}

// The payment types stand beside the counter while the cashier works on: a type chosen there goes at once to the slot
// that opened the list, and never to a later sale.
TEST_F(NfceJourney, APaymentTypeChosenInTheListBesideGoesToItsSlotAtOnceAndNoFurther) {
    startSale();
    ringUp("1001");
    closeWithoutDiscount();
    cashier.expectFocus("vezes").enter("1").enter().enter().expectFocus("vtpg1").press(Key::f2).expectScreen("tbpag");
    cashier.focusWindow("nfce").expectFocus("vtpg1").enter("D").expectFocus("vvalor1");

    // Chosen now, the card comes back to the slot, for the cashier to confirm; he keeps the cash he had typed.
    cashier.focusWindow("tbpag").press(Key::down).press(Key::down).enter();
    // The choice overwrites the D already confirmed in the slot and brings the focus back from
    // vvalor1, so nothing is paid by card unless the cashier confirms it.
    cashier.expectScreen("nfce").expectFocus("vtpg1").expectValue("vtpg1", "R");
    cashier.enter("D").expectFocus("vvalor1").enter().expectScreen("troco").enter("50").enter();
    cashier.expectMessage("Nova NFC-e");
    EXPECT_EQ(shop.header(firstSale)[notasaid::tipo1], "D");

    // The question "Nova NFC-e" is still open, so this goes on in the same run of the program. A
    // choice kept by mistake would show up in the empty vtpg1 checked below.
    beginSale();
    ringUp("1001");
    closeWithoutDiscount();
    cashier.expectFocus("vezes").enter("1").enter().enter().expectFocus("vtpg1").expectValue("vtpg1", "");
    cashier.enter("D").enter().expectScreen("troco").enter("50").enter();
    cashier.expectMessage("Nova NFC-e");
    EXPECT_EQ(shop.header("0100002")[notasaid::tipo1], "D");
    EXPECT_THAT(sentXml(), HasSubstr("<tPag>01</tPag>"));
    EXPECT_EQ(peers.authority().noteCount(), 2U);
}

// A product chosen in the list by price once the sale has gone on to its payment can reach no code field: it is
// dropped, and the list ends with the sale rather than key a line into the next one.
TEST_F(NfceJourney, AProductChosenByPriceAfterTheItemsAreClosedKeysNoLine) {
    startSale();
    ringUp("1001");
    cashier.press(Key::f8).expectScreen("tabestv").focusWindow("nfce").expectFocus("vcodigo");
    closeWithoutDiscount();
    // The focus is in vezes by now, so the chosen product finds no code field to go to and the
    // payment must continue from the same field.
    cashier.expectFocus("vezes").focusWindow("tabestv").type("42").enter();
    cashier.expectScreen("nfce").expectFocus("vezes");
    payCash("50");
    cashier.expectMessage("Nova NFC-e");
    // One window means that the list went with the sale, leaving only the counter.
    EXPECT_EQ(cashier.screen().windows, 1);

    beginSale();
    ringUp("1002");
    closeWithoutDiscount();
    payCash();
    cashier.expectMessage("Nova NFC-e");
    // One line for each sale; a product carried over from the list would stand between these two
    // or after them.
    EXPECT_THAT(shop.column(saida::table, saida::codigo), ElementsAre("1001", "1002"));
    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre(firstSale, "0100002"));
}

// Left open while the sale is paid, the list closes with it.
TEST_F(NfceJourney, TheListByPriceEndsWithTheSaleThatOpenedIt) {
    startSale();
    ringUp("1001");
    cashier.press(Key::f8).expectScreen("tabestv").focusWindow("nfce");
    closeWithoutDiscount();
    payCash("50");
    cashier.expectMessage("Nova NFC-e");
    beginSale();
    // Counted after the next sale has begun, so the list must not come back with it either.
    EXPECT_EQ(cashier.screen().windows, 1);
    EXPECT_THROW(cashier.focusWindow("tabestv"), std::runtime_error);
}

class NfceComponentJourney : public NfceJourney {
protected:
    NfceComponentJourney() : NfceJourney{{.sender = "T", .uf = "MG"}} {}
};

// The first run ends with a rejected note, and the second must report it before selling anything.
// The sale is then taken up from the list of notes.
TEST_F(NfceComponentJourney, APendingNoteIsFinishedBeforeANewSale) {
    peers.setMode(Mode::reject);
    startSale();
    sellForCash();
    cashier.expectMessageWith("REJEICAO").expectMessage("Nova NFC-e");

    peers.setMode(Mode::normal);
    openCounter().expectMessageWith("217").expectMessageWith("está pendente de autorização");
    cashier.expectMessage("Alterar NFC-e").answer(Answer::yes);
    cashier.press(Key::f2).expectScreen("visualnfc").enterUntil("Data").enter();
    // The number shows that the old sale was taken up and no second one begun, which is why
    // expectAuthorised finds a single note at the end.
    cashier.expectScreen("cliav").press(Key::escape).expectValue("vnota", firstSale);
    closeWithoutDiscount();
    payCash();
    cashier.expectScreen("DRAVO");
    expectAuthorised();
}

class NfceByIntegrationType : public NfceJourney, public ::testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already be
    // used here.
    NfceByIntegrationType() : NfceJourney{{.sender = GetParam(), .uf = "MG"}} {}
};

TEST_P(NfceByIntegrationType, ACashSaleIsAuthorised) {
    startSale();
    sellForCash();
    expectFreeAfterAuthorisation();
}

// The empty first argument leaves the suite name without a prefix. The generator names each test
// after its letter, and such names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, NfceByIntegrationType, ::testing::Values("A", "U", "S", "T", "N"),
                         [](const auto& info) { return std::string{info.param}; });

}  // namespace
}  // namespace orvak
