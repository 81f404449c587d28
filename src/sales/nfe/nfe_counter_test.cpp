/*
 * Drives the invoicing counter as an operator would, with keys, fields and answers, then reads the
 * stored tables to see what the dialogue left behind. A test sets up records, settings and
 * switches through shop and opens the counter for notes or for orders. It then works through clerk
 * for whole stages and cashier for single steps; both act on the same running screen, so the order
 * of their calls is the dialogue itself. A sale goes from parties to items, note data, payment and
 * the closing questions. Sale numbers and stock carry over within a test, so later expectations
 * build on earlier sales.
 */
#include "sales/nfe/nfe_counter.h"

#include "common/installation/preparation.h"
#include "common/stock/movement_sum.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/modpag.h"
#include "data/tables/notaf.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "data/tables/veicprod.h"
#include "fiscal/documents/issuing.h"
#include "platform/base/text.h"
#include "support/counters/counter_test_base.h"
#include "support/counters/nfe_clerk.h"

namespace orvak::nfe {
namespace {

using namespace data;
using sale::Purpose;
using support::Answer;
using support::Key;
using tables::Row;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* firstSale = support::NfeClerk::firstSale;
constexpr const char* ana = support::NfeClerk::ana;

/// Without a sender, so that a sale ends when its note is numbered.
class NfeCounter : public support::CounterTestBase {
protected:
    NfeCounter() { shop.config(config::tipoint, ""); }

    // Stops a counter that is still running first, so a test may open several times, even in the
    // middle of a sale. The purpose is captured by copy because the counter goes on running after
    // this call has returned.
    void open(Purpose purpose = Purpose::sale) {
        cashier.stop();
        cashier.start([this, purpose] { showCounter(station, purpose); });
    }
    void openForOrders() {
        cashier.stop();
        cashier.start([this] { showOrderCounter(station); });
    }
    /// Ten pieces of 10,00, up to the code field.
    void sellAHundred() {
        // Goes through the seller, customer and price questions, so the counter must be waiting
        // for a new sale, either just opened or after the previous one has ended.
        clerk.beginSale();
        clerk.ringUp("1001", "10");
    }

    support::NfeClerk clerk{cashier};
};

// 3 pieces at 10,00 and 2 at 18,75 make 67,50. The item count adds up quantities, 3 + 2 = 5,000,
// and does not count the two lines.
TEST_F(NfeCounter, APaidSaleIsNumberedAndTheNextBeginsAfresh) {
    shop.product("ABC");
    open();
    clerk.beginSale().expectValue("VDESC1", "NOTA FISCAL ELETRÔNICA  NF-e");
    // Small letters are capitals only from the second sale on.
    cashier.enter("abc").expectMessage("Codigo Invalido");
    clerk.ringUp("1001", "3");
    clerk.ringUp("1004", "2").expectValue("vsubtot", "67,50").expectValue("vitem", "5,000");
    clerk.closeItems();
    clerk.saveNoteData();
    clerk.payAndIssue();
    // The yes starts a blank sale: neither the seller nor the subtotal of the last one may stay on
    // the screen.
    cashier.expectMessage("Nova NF-e").answer(Answer::yes).expectValue("vfunc", "").expectValue("vsubtot", "0,00");
    cashier.enter().enter(ana);
    clerk.chooseRetailPrices().type("abc").expectValue("vcodigo", "ABC");

    const Row header = shop.header(firstSale);
    EXPECT_EQ(header[notasaid::total], "67.5"_d);
    EXPECT_EQ(header[notasaid::nf_fiscal], "0000001");
    // From offset 20 the access key holds model 55, series 001, the nine-digit number, the
    // emission type and the eight-digit code. The check digit that follows is left out of the
    // comparison.
    EXPECT_EQ(header[notasaid::chavenf].substr(20, 23), "55001000000001110000000");
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001/1"));
    EXPECT_THAT(titles(receber::pago), ElementsAre("67.5"_d));
    EXPECT_EQ(shop.stockOf("1001"), 997);
}

TEST_F(NfeCounter, TheWholeLegendIsOnShowInEveryFieldAndPricesAndFactorAreNotNamed) {
    // Compared as a whole vector, so the order of the labels and the double blanks inside them
    // count too.
    const std::vector<std::string> legend{"F2 - TABELA DE SISTEMA", "F3 - CANCELAR ITEM", "F4 - CANCELAR NOTA",
                                          "Esc - FINALIZAR NOTA",   "F7 - NAVEGAR ITEM",  "Ctrl  F7 - Alterar  Item"};
    const auto shown = [this, &legend] { return support::labelsFrom(cashier, legend.front()); };
    open();
    // The number field is made ready before "Nova NF-e" is asked: it reads "N. Pedido" already, and so it does when a
    // stored note is sought.
    cashier.expectMessage("Nova NF-e");
    // While the question is open it is the current screen, so the counter's own caption has to be
    // read from the screen beneath it.
    EXPECT_TRUE(cashier.coveredScreen().shows("N. Pedido"));
    EXPECT_FALSE(cashier.coveredScreen().shows("C.Fiscal"));
    cashier.answer(Answer::no).expectMessage("Alterar NF-e").answer(Answer::yes).expectFocus("vnota");
    EXPECT_EQ(cashier.screen().find("vnota")->caption, "N. Pedido");
    open();
    cashier.expectMessage("Nova NF-e").answer(Answer::yes).expectFocus("vfunc");
    EXPECT_EQ(cashier.screen().find("vnota")->caption, "N. Pedido");
    EXPECT_EQ(shown(), legend);
    EXPECT_FALSE(cashier.screen().shows("Sair"));
    // The date stands under no caption of its own.
    EXPECT_FALSE(cashier.sees("Data"));
    cashier.enter().enter(ana);
    clerk.chooseRetailPrices();
    EXPECT_EQ(shown(), legend);
    cashier.enter("1001").expectFocus("vquant");
    EXPECT_EQ(shown(), legend);
    for (const char* hidden : {"F8 - PREÇOS", "F9 - FATOR", "Desistir do item"}) {
        EXPECT_FALSE(cashier.screen().shows(hidden)) << hidden;
    }
}

// At a terminal "C" the note complements one already issued, whose goods are typed again: a freight complement is
// worth its freight, in its duplicates and its receivable as in its total.
TEST_F(NfeCounter, AFreightComplementBillsItsFreightAlone) {
    // The terminal setting becomes the start of the note number, which is why the note is looked
    // for as C100001 further down.
    shop.config(config::nterminal, "C1");
    const Decimal stock = shop.stockOf("1001") + shop.stockOf("1003");
    const auto moved = [this] {
        const auto sums = common::sumMovements(common::tableFoldersOf(station), common::productLedger, {station.emp()});
        return sums.balanceOf("1001") + sums.balanceOf("1003");
    };
    // Taken before the counter opens, so that the comparison at the end spans the typed goods, the
    // line taken out and the issuing.
    const Decimal movedBefore = moved();
    open();
    sellAHundred();
    // Its goods moved with the note complemented; a line taken out gives back none either.
    clerk.ringUp("1003", "2");
    cashier.press(Key::f3).enter("2").click("Sim");
    clerk.closeItems();
    cashier.expectScreen("dnfe").fill("Valor  do Frete", "35,50");
    clerk.saveNoteData();
    clerk.payAndIssue();
    EXPECT_EQ(shop.rows(notasaid::table).back()[notasaid::nota], "C100001");
    // The goods typed come to 100,00 and the freight to 35,50. The title must be 35.50, neither
    // 100.00 nor 135.50.
    EXPECT_THAT(titles(receber::valor), ElementsAre("35.5"_d));
    EXPECT_EQ(shop.stockOf("1001") + shop.stockOf("1003"), stock);
    // Nor do its movements.
    EXPECT_EQ(moved(), movedBefore);
}

// Whatever a complement adds, freight or value, its receivable and the duplicates of its note carry the note's value.
TEST_F(NfeCounter, AComplementBillsTheValueThatItsNoteStates) {
    // Returns the text of the first element with exactly this tag. In <vNF>35.50</vNF> the 2
    // stands for the angle brackets, so reading starts after <vNF> and stops at the next <. An
    // absent element gives an empty string, which then fails the comparison instead of reading
    // past the end.
    const auto element = [](const std::string& xml, const std::string& name) {
        const std::size_t start = xml.find("<" + name + ">");
        if (start == std::string::npos) return std::string{};
        const std::size_t from = start + name.size() + 2;
        return xml.substr(from, xml.find('<', from) - from);
    };
    shop.config(config::nterminal, "C1");
    // The second round leaves the freight empty, and the complement is then worth its goods, 10 x
    // 10,00 = 100.00. Both rounds share one shop, hence the second number C100002.
    for (const auto& [freight, nota, value] : {std::tuple{"35,50", "C100001", "35.50"}, {"", "C100002", "100.00"}}) {
        // The round before ended with this setting at A, which is used for writing the document.
        // It has to be blank again before the counter opens, or the sale would not end at the
        // numbering.
        shop.config(config::tipoint, "");
        open();
        sellAHundred();
        clerk.closeItems();
        cashier.expectScreen("dnfe").fill("Valor  do Frete", freight);
        clerk.saveNoteData();
        clerk.payAndIssue();
        shop.config(config::tipoint, "A");
        const auto document = documents::writeNfe(station, nota);
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(element(document->xml, "vNF"), value) << nota;
        EXPECT_EQ(element(document->xml, "vDup"), value) << nota;
        EXPECT_EQ(titles(receber::numero).back(), std::string{nota} + "/1");
        EXPECT_EQ(titles(receber::valor).back(), Decimal::parse(value).value()) << nota;
    }
}

TEST_F(NfeCounter, ASaleStaysUnnumberedAfterNoAndWhileTheNumbersAreHeld) {
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData();
    // Enter takes the answer that stands ready on the question, and the sale ends without a
    // number.
    clerk.pay().expectMessage("Confirma Gerar NF-e?").press(Key::enter);
    // Only the key that the note data gave it for a note not yet numbered, as every note gets before its number.
    EXPECT_EQ(shop.header(firstSale)[notasaid::chavenf].substr(20, 23), "55001000000000100000000");

    // Kept in a variable so that the table stays held while the second sale is being finished.
    const auto held = shop.hold(notaf::table);
    sellAHundred();
    // A failed numbering costs only the number: the counter goes on to the next sale, and the sale
    // just paid keeps its header and its receivable of 100.
    clerk.finishSale().expectMessage("Arquivo <Notaf> travado na rede").expectMessage("Nova NF-e");
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nf_fiscal), ElementsAre("", ""));
    EXPECT_THAT(titles(receber::valor), ElementsAre(100, 100));
}

TEST_F(NfeCounter, TheCustomerMustBeOneThatANoteCanName) {
    shop.customer("CAIXA01");
    // The CEP has its full eight digits and is refused all the same, and the focus returns to the
    // customer field so that another can be given.
    shop.customer("0100010", {.cep = "29010-000"});
    open();
    clerk.nameParties("0000000").expectMessage("Cliente Invalido");
    cashier.enter("caixa01").expectMessage("Cliente Invalido");
    cashier.press(Key::del).enter().expectMessage("Codigo do Cliente Invalido");
    cashier.enter("0100010").expectMessage("Favor acertar o CEP do cliente no cadastro").expectFocus("vcodcli");
}

TEST_F(NfeCounter, RefusesToRecallWhatItMayNotChange) {
    const std::string authorised = shop.sale({.cliente = ana, .modelo = "55"});
    setHeader(authorised, notasaid::nprot, "132260000000777");
    // Has a fiscal number but no protocol. The order counter refuses it, while the NF-e counter
    // still opens it at the end of this test.
    const std::string numbered = shop.sale({.cliente = ana, .modelo = "55"});
    setHeader(numbered, notasaid::nf_fiscal, "0000007");
    const std::pair<std::string, std::string> refusals[] = {
        {shop.sale({.modelo = "65"}), "Cliente avulso não é permitido para NF-E"},
        {shop.sale({.cliente = ana, .modelo = "65"}), "Nota fiscal não é uma NF-e"},
        {authorised, "Nota fiscal Homologada não pode ser alterada"},
        {numbered, "NOTA FISCAL nao pode ser viszualizado como pedido"}};
    // A refusal ends the counter, so each number needs a counter of its own.
    for (const auto& [number, message] : refusals) {
        openForOrders();
        clerk.recall(number).expectMessageWith(message).expectFinished();
    }
    open();
    // An unknown number does not end the counter. It falls back to a sale in progress, shown by
    // the asterisks, with the focus on the seller.
    clerk.recall("0177777").expectMessage("Nota nao Encontrada").expectFocus("vfunc").expectValue("vnota", "*******");
    cashier.enter("999").expectFocus("vnota").expectValue("vnota", "");
    cashier.enter(numbered).expectFocus("vcodigo").expectValue("vsubtot", "10,00");
}

TEST_F(NfeCounter, ANoteChosenFromTheListWaitsInTheNumberFieldForEnter) {
    // The one sale in the shop, so the list can offer no other and the choice needs no search.
    const std::string consumerNote = shop.sale({.modelo = "65"});
    open();
    cashier.expectMessage("Nova NF-e").answer(Answer::no).expectMessage("Alterar NF-e").answer(Answer::yes);
    cashier.press(Key::f2).expectScreen("visual").enterUntil("Data").enter();
    cashier.expectScreen("vendfis").expectFocus("vnota").expectValue("vnota", consumerNote);
    // The choice merely fills the field. The checks on a recalled note run with this Enter, so
    // picking from the list does not get round them.
    cashier.enter().expectMessage("Cliente avulso não é permitido para NF-E").expectFinished();
}

// The placeholder is the terminal's two digits followed by 99999. At terminal 01 that is 0199999;
// 9999999 and 0299999 are sought like ordinary numbers and not found.
TEST_F(NfeCounter, OnlyThisStationsPlaceholderStandsForTheSaleInProgress) {
    open();
    clerk.recall("9999999").expectMessage("Nota nao Encontrada").expectFocus("vfunc");
    cashier.enter().expectFocus("vnota");
    cashier.enter("0299999").expectMessage("Nota nao Encontrada").expectFocus("vfunc");
    cashier.enter().expectFocus("vnota");
    cashier.enter("0199999").expectFocus("vfunc").expectValue("vnota", "*******");
}

TEST_F(NfeCounter, AfterANoteNotFoundTheTerminalsPlaceholderStandsForTheSale) {
    shop.config(config::nterminal, "03");
    open();
    // The terminal's own placeholder is itself sought and not found on the first recall. The same
    // number typed after that failure leads back to the sale.
    clerk.recall("0399999").expectMessage("Nota nao Encontrada").expectFocus("vfunc");
    cashier.enter().expectFocus("vnota");
    cashier.enter("0399999").expectFocus("vfunc");
    cashier.enter().expectFocus("vnota");
    cashier.enter("0199999").expectMessage("Nota nao Encontrada").expectFocus("vfunc");
}

// The codes are the CFOP, the finality, the direction of the last line and the kind of note,
// joined by blanks. The supplier return has no kind, so its string ends in a blank.
TEST_F(NfeCounter, ThePurposeChoosesCodesFinalityAndTheWayOfTheStock) {
    struct Case {
        Purpose purpose;
        std::string codes;
        Decimal stock;
    };
    // The order of the cases matters, as they share one stock: 1000 + 2 returned by a customer is
    // 1002, less 2 sent back to the supplier is 1000, plus 2 reversed is 1002.
    const Case cases[] = {{Purpose::customerReturn, "1202 4 D DEV", 1002},
                          {Purpose::supplierReturn, "5202 4 C ", 1000},
                          {Purpose::reversal, "5202 3 D DEV", 1002}};
    for (const auto& [purpose, codes, stock] : cases) {
        open(purpose);
        purpose == Purpose::supplierReturn ? clerk.beginSale() : clerk.beginReturnNote();
        clerk.ringUp("1001", "2").expectValue("vsubtot", "20,00");
        clerk.closeItems();
        EXPECT_EQ(cashier.isEnabled("Número do Documento Fiscal"), purpose == Purpose::customerReturn);
        if (purpose == Purpose::reversal) {
            // The first attempt to save stops at the request for a justification. Once that is
            // given, the note data are saved again below.
            clerk.saveNoteData().expectMessage("Informe a justificativa do estorno").enter("PRAZO VENCIDO");
        }
        clerk.saveNoteData();
        clerk.payAndIssue();

        const Row header = shop.rows(notasaid::table).back();
        EXPECT_EQ(header[notasaid::cd_fiscal] + " " + header[notasaid::etipo1] + " " + lines(saida::tipo_c_d).back() +
                      " " + header[notasaid::tiponota],
                  codes);
        EXPECT_EQ(shop.stockOf("1001"), stock);
    }
    // Checked after the loop, so it covers all three purposes: none of them bills anything.
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
}

TEST_F(NfeCounter, AReturnNoteNeedsAYesAndTakesOverNoSale) {
    open(Purpose::reversal);
    clerk.nameParties().expectMessage("Confirma Nota Fiscal de estorno/cancelamento ?");
    cashier.answer(Answer::no).expectFinished();

    // The sale is left with its goods typed, and opening the return counter stops it there. The
    // return counter meets that same sale, and even a yes to its question must not turn a sale's
    // lines into a return.
    open();
    sellAHundred();
    open(Purpose::customerReturn);
    cashier.answer(Answer::yes).expectMessage("Nota Contem Saida não pode ser aceito como  nota de devolução");
    cashier.expectFinished();
}

TEST_F(NfeCounter, AnInterstateLineNeedsItsCfop) {
    // Without the table there is no interstate code to find for this customer, and the line must
    // be refused before it takes anything from the stock.
    shop.empty(cfopnfe::table);
    open();
    clerk.beginSale("0100004");
    clerk.ringUp("1001").expectMessageWith("CFOP de venda interestadual não cadastrada");
    EXPECT_EQ(shop.stockOf("1001"), 1000);

    shop.add(cfopnfe::table, "cfop|csosn\n6102|101");
    // The refused line is still in its fields, so once the code is on file a plain Enter books it.
    cashier.enter();
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("6102"));
    // The interstate code belongs to the line alone; the product keeps its own.
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::cfop], "5102");
}

// The typed taxes add 12 to goods of 100, giving 112. A discount of 10,00 or of 10% leaves 102
// either way, since the percent is taken from the goods: 10% of 112 would leave 100,80. A total
// above these would mean a tax charged twice.
TEST_F(NfeCounter, TaxesFromTheItemEditorAreChargedOnceWhateverTheProfileAndTheDiscount) {
    enum class Way { amount, percent, skipped };
    for (const int profile : {0, 202, 218, 600}) {
        for (const Way way : {Way::amount, Way::percent, Way::skipped}) {
            // Names the failing combination in one number: 2021 is profile 202 with the percent,
            // as amount, percent and skipped count 0, 1 and 2.
            SCOPED_TRACE(profile * 10 + static_cast<int>(way));
            shop.profile(profile);
            shop.switches().emvendaincluiripinoreceber = true;
            // With this switch closing the items goes straight to the confirmation, without the
            // discount fields.
            shop.switches().envendapulardesconto = way == Way::skipped;
            open();
            sellAHundred();
            cashier.press(forms::ctrl(Key::f7))
                .expectScreen("itensnfe")
                .expectFocus("Codfisc")
                .enter("5403")
                .enter("202");
            cashier.enterUntil("Base Subst").enter("140").enter("7").enter("5").enter("5").press(Key::escape);

            cashier.press(Key::escape);
            if (way == Way::amount) cashier.enter("10").answer(Answer::no);
            // The first Enter passes the amount by, and the 10 lands in the percent field.
            if (way == Way::percent) cashier.enter().enter("10");
            if (way == Way::skipped) cashier.expectMessage("Confirma Nota Fiscal?").answer(Answer::yes);
            cashier.expectValue("CFOP", "5403");
            clerk.saveNoteData();
            clerk.payAndIssue();
            EXPECT_EQ(titles(receber::valor).back(), way == Way::skipped ? 112 : 102);
        }
    }
}

// Two ways round the note data: a no to the confirmation, or the setting that turns the electronic
// note off. In both, payment is followed directly by the next sale, with no question about
// issuing.
TEST_F(NfeCounter, WithoutItsDialogASaleEndsAsAnOrder) {
    shop.switches().envendapulardesconto = true;
    open();
    sellAHundred();
    cashier.press(Key::escape).expectMessage("Confirma Nota Fiscal?").answer(Answer::no);
    clerk.pay().expectMessage("Nova NF-e");

    shop.switches().envendapulardesconto = false;
    shop.config(config::nfeletro, "N");
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.pay().expectMessage("Nova NF-e");
    // A title of an order has a backslash before its instalment, where that of a note has a slash,
    // as in 0100001/1.
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001\\1", "0100002\\1"));
}

/// The confirmations of the close end in a run of blanks.
std::string widened(const std::string& question) {
    // The blanks matter where the message is compared exactly, as in the next test. Elsewhere
    // expectMessage is given the same questions without them.
    return question + std::string(38, ' ');
}

TEST_F(NfeCounter, TheLastPaymentLineDecidesWhatIsAsked) {
    shop.switches().impresped = true;
    shop.profile(124);
    const std::vector<std::string> questions[] = {
        {widened("Confirma Gerar NF-e?")},
        {widened("Confirma Emitir NF-e?"), widened("Confirma Imprimir Orçamento?")},
        {widened("Confirma Emitir NF-e?"), widened("Confirma Imprimir Orçamento?"), "Imprimir Carnê"}};
    const auto expectAsked = [this](const std::string& question) {
        EXPECT_EQ(cashier.screen().message, question);
        cashier.answer(Answer::no);
    };
    open();
    // The counter pays the three sales in one, two and three instalments, matching the three lists
    // above. A missing or additional question shows at once, because the next step would then meet
    // the wrong message.
    for (int count = 1; const auto& asked : questions) {
        sellAHundred();
        clerk.closeItems();
        clerk.saveNoteData();
        clerk.payMonthly(count++);
        for (const std::string& question : asked) expectAsked(question);
    }
    cashier.expectMessage("Nova NF-e");

    openForOrders();
    // This sale can be recalled as an order because its question was answered with no; a numbered
    // note would be refused here. A recalled order is asked about differently from the new one
    // below.
    clerk.recall(firstSale);
    clerk.closeItems();
    clerk.pay();
    expectAsked(widened("Confirma Imprimir ?"));
    cashier.expectMessage("Nova NF-e");
    openForOrders();
    sellAHundred();
    cashier.press(Key::escape).enter().enter();
    clerk.pay();
    expectAsked(widened("Confirma Imprimir Orçamento?"));
}

TEST_F(NfeCounter, AnOrderIsPrintedAndNeverNumbered) {
    shop.switches().impresped = true;
    shop.profile(124);
    openForOrders();
    sellAHundred();
    cashier.press(Key::escape).enter("10").answer(Answer::no);
    clerk.pay("U").expectMessage("Confirma Imprimir Orçamento?").answer(Answer::no);
    cashier.expectMessage("Imprimir Carnê").answer(Answer::no);
    // Joined so that one comparison shows both fields to be empty.
    EXPECT_EQ(shop.header(firstSale)[notasaid::esp] + shop.header(firstSale)[notasaid::nf_fiscal], "");

    shop.profile(0);
    setHeader(firstSale, notasaid::cupomf, "000123");
    // The sale was 100 less 10. The 20 typed now must not replace that discount, so the receivable
    // stays at 90 and does not become 80.
    clerk.recall(firstSale).press(Key::escape).enter("20").answer(Answer::no);
    clerk.pay("U").answer(Answer::yes).expectScreen("menurel");
    EXPECT_THAT(titles(receber::valor), ElementsAre(90)) << "a sale with a coupon keeps its discount";
}

TEST_F(NfeCounter, ARecalledNoteMayKeepItsTitlesAndTheNextSaleStillGetsItsOwn) {
    shop.config(config::rtv, "N");
    open();
    sellAHundred();
    clerk.finishSale();
    clerk.recall(firstSale);
    clerk.closeItems().expectValue("Nota Fiscal", "0000001");
    clerk.saveNoteData();
    // The no leaves the existing title alone, and the yes answers the question that follows it.
    clerk.pay("U").expectMessage("Confirma reabrir titulo no receber").answer(Answer::no).answer(Answer::yes);
    sellAHundred();
    clerk.finishSale();

    // One title for each sale. The first is still of type D although the recalled note was paid
    // with U, so it is the title of the first payment and not a rewritten one.
    EXPECT_THAT(titles(receber::tipo), ElementsAre("D", "D"));
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nf_fiscal), ElementsAre("0000001", "0000002"));
}

// The note now holds 100 + 18,75 = 118,75, and 10% of that is 11,875, rounded to 11.88. The lines
// share it as 10 and 1.88, and 118.75 - 11.88 leaves 106.87 in a single title that replaces the
// one of 100.
TEST_F(NfeCounter, APercentIsSpreadOverWhatARecalledNoteHoldsNow) {
    open();
    sellAHundred();
    clerk.finishSale();
    clerk.recall(firstSale);
    clerk.ringUp("1004");
    cashier.press(Key::escape).enter().enter("10");
    clerk.saveNoteData();
    clerk.payTheRest().expectMessage("Confirma Gerar NF-e?").answer(Answer::yes);

    EXPECT_EQ(shop.header(firstSale)[notasaid::desconto], "11.88"_d);
    EXPECT_THAT(lines(saida::desconto), ElementsAre(10, "1.88"_d));
    EXPECT_THAT(titles(receber::valor), ElementsAre("106.87"_d));
}

TEST_F(NfeCounter, AnInstalmentPaidOtherwiseThanByChequeKeepsNoBank) {
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData().expectFocus("vezes").enter("0").expectMessage("Numero de Parcela tem que ser maior que zero");
    // Both 0 and 21 are refused, and the field goes back to 1 instead of keeping the refused
    // count.
    cashier.enter("21").expectMessage("Numero de Parcela Invalida").expectValue("vezes", "1");
    cashier.enter("2").expectText("2 Parcela(s) de 50,00");
    cashier.enter("30").enter().enter("C").enter("001").enter("02750000099").enter();
    // Once an instalment has been entered the count is fixed, since the amounts already rest on
    // it.
    EXPECT_FALSE(cashier.isEnabled("vezes"));
    EXPECT_FALSE(cashier.sees("vezdesc"));
    // The second line proposes the type of the first and the next cheque number: after
    // 0275/0000099 comes 0275/0000100.
    cashier.enter("60").enter().expectValue("vtpg2", "C").enter().expectValue("vcheque2", "0275/0000100");
    cashier.enter().enter().enter().answer(Answer::yes).expectMessage("Nova NF-e");

    // Paid again, the second instalment in a bill: the stored cheque must not stay behind it.
    clerk.recall(firstSale);
    clerk.closeItems();
    // Each line break is an Enter, which passes the first instalment through with its stored
    // values up to the type of the second.
    clerk.saveNoteData().enter("2").type("30\n\n\n\n\n\n60\n\n");
    cashier.expectValue("vtpg2", "C").expectValue("vcheque2", "0275/0000100").enter("A").expectFocus("vvalor2").enter();
    cashier.answer(Answer::yes).expectMessage("Nova NF-e");

    const Row header = shop.header(firstSale);
    EXPECT_EQ(header[notasaid::banco1] + " " + header[notasaid::cheque1], "001 0275/0000099");
    // Joined to prove that only the type is left: a stale bank or cheque number would follow the
    // A.
    EXPECT_EQ(header[notasaid::tipo2] + header[notasaid::banco2] + header[notasaid::cheque2], "A");
    EXPECT_THAT(titles(receber::cheque), ElementsAre("0275/0000099", ""));
    EXPECT_THAT(titles(receber::banco), ElementsAre("001", ""));
}

TEST_F(NfeCounter, AModalityFixesTheCountUntilLeftInTheFirstTermOpensItAgain) {
    shop.switches().modalidadepagamento = true;
    shop.empty(modpag::table);
    // One modality alone: two instalments of type A, after 30 and 60 days.
    shop.add(modpag::table, "tipo|desc|nvezes|tipo1|pr1|pr2\n2X|DUAS VEZES|2|A|30|60");
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData().expectFocus("VMODPAG").enter("2X").expectFocus("vprazo1").expectValue("vezes", "2");
    EXPECT_TRUE(cashier.sees("vezes"));
    EXPECT_FALSE(cashier.isEnabled("vezes"));

    // Left in the first term is the way back to the count, which the modality had filled in and
    // locked.
    cashier.press(Key::left).expectFocus("vezes");
    EXPECT_TRUE(cashier.isEnabled("vezes"));
    cashier.enter("1").expectFocus("vprazo1").enter().enter().enter().enter("100");
    cashier.expectMessage("Confirma Gerar NF-e?").answer(Answer::no).expectMessage("Nova NF-e");
    // The count typed afterwards wins over the 2 of the modality.
    EXPECT_EQ(shop.header(firstSale)[notasaid::n_vezes], 1);
}

TEST_F(NfeCounter, TheWholeAmountOnTheFirstLineEndsTheSaleWhateverTheCount) {
    open();
    sellAHundred();
    clerk.closeItems();
    // Three instalments propose 33,33 for the first. Typing 100 leaves nothing for the others, so
    // they are not asked for and the stored count drops from 3 to 1.
    clerk.saveNoteData().enter("3").enter("30").expectValue("vvalor1", "33,33").enter().enter("A").enter("100");
    cashier.expectMessage("Confirma Gerar NF-e?").answer(Answer::no).expectMessage("Nova NF-e");

    EXPECT_EQ(shop.header(firstSale)[notasaid::n_vezes], 1);
    EXPECT_THAT(titles(receber::valor), ElementsAre(100));
}

/// With four-decimal prices the instalment field shows four decimals, but the header's slot and the receivable keep
/// fewer: it takes no more than they keep, so that what it shows is what is stored.
TEST_F(NfeCounter, AnInstalmentTakesNoMoreDecimalsThanItsSlotAndItsTitleKeep) {
    shop.switches().precocommaisdetrescasasdecimal = true;
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData().enter("2").enter("30").enter().enter("A").expectFocus("vvalor1").enter("10,1234");
    // 10,1234 is cut to 10,12 and shown as 10,1200. The rest is reckoned from the cut value, 100 -
    // 10.12 = 89.88, so the two titles still add up to the sale.
    cashier.expectFocus("vprazo2").expectValue("vvalor1", "10,1200");
    cashier.enter("60").enter().enter("A").expectValue("vvalor2", "89,8800").enter();
    cashier.expectMessageWith("NF-e?").answer(Answer::no);

    EXPECT_EQ(shop.header(firstSale)[notasaid::valor1], "10.12"_d);
    EXPECT_THAT(titles(receber::valor), ElementsAre("10.12"_d, "89.88"_d));
}

TEST_F(NfeCounter, TheListTriesARateAndOpensAVehicle) {
    shop.profile(220);
    // Tied to 0199999, the placeholder of the sale in progress, since the sale has no number of
    // its own yet.
    shop.add(veicprod::table, "codpro|pedido\n1001|0199999");
    open();
    sellAHundred();
    cashier.press(Key::f7).enterUntil("Aliq ICMS").enter("17");
    const auto row = cashier.currentRow();
    EXPECT_THAT(std::vector(row.end() - 5, row.end()), ElementsAre("100,00", "17,00", "0,00", "0,00", "17,00"));
    // The 17% on 100,00 shows as 17,00 in the list, but the stored line still has no tax: the rate
    // was tried, not saved.
    EXPECT_THAT(lines(saida::vlicms), ElementsAre(0));

    cashier.clickCell(0, "Total").expectScreen("vendfis").clickCell(0, "Código").expectScreen("vei");
    cashier.press(Key::escape).press(Key::escape).expectFocus("vcodigo");
}

TEST_F(NfeCounter, EachScanOfABurstIsOnePieceAndLongPricesShowInTheSubtotal) {
    // A default quantity other than 1, so that a scan wrongly taking the default would show.
    shop.switches().quantdefa = 7;
    shop.switches().precocommaisdetrescasasdecimal = true;
    const std::string scan = shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::codexp] + "\n";
    open();
    // Fifty codes arrive in one go, each ended by a line break that acts as Enter. They must
    // become fifty lines of one piece, with none lost or merged.
    clerk.beginSale().type(repeat(scan, 50));
    EXPECT_EQ(lines(saida::quantidade), std::vector<Decimal>(50, 1));
    // 50 x 10 = 500, and 1,333 x 18,75 = 24,99375, together 524,9938 once rounded to four
    // decimals.
    clerk.ringUp("1004", "1,333").expectValue("vsubtot", "524,9938");
}

TEST_F(NfeCounter, TheOptionalQuestionsReachTheRecords) {
    common::Switches& switches = shop.switches();
    switches.emvendausarromaneio = switches.controlarestoquefiscal = true;
    // Switched off, this makes the counter ask at the close whether the sale enters the
    // receivables.
    switches.pedidocombaixadefinanceiro = false;
    open();
    clerk.nameParties().expectScreen("romaneio").enter("R77").expectScreen("tabpr").enter();
    cashier.expectMessage("Pedido com Emissão de nota Fiscal ?").answer(Answer::yes);
    clerk.ringUp("1001", "4").press(Key::escape).expectScreen("baixafin").enter("N").enter().enter();
    clerk.saveNoteData();
    clerk.payAndIssue();

    EXPECT_EQ(shop.header(firstSale)[notasaid::romaneio] + shop.header(firstSale)[notasaid::baixaf], "R77N");
    EXPECT_THAT(lines(saida::quant_f), ElementsAre(4));
    // The N given at the close keeps a paid and issued note out of the receivables.
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
}

TEST_F(NfeCounter, FunctionKeysRepriceAndCancel) {
    open();
    sellAHundred();
    clerk.ringUp("1004");
    // F9 works without being named.
    EXPECT_FALSE(cashier.screen().shows("F9 - FATOR"));
    cashier.press(Key::f3).enter("2").click("Sim").press(Key::f9).enter("1,1").expectValue("vsubtot", "110,00");
    cashier.press(Key::f4).enter(demo::supervisorPassword).expectScreen("ccupom").click("Sim").expectFinished();
    EXPECT_THAT(shop.rows(saida::table), IsEmpty());
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

// F4 cancels the sale and closes the counter: the list by price, which belonged to that sale, closes with it.
TEST_F(NfeCounter, F4EndsTheSaleAndItsListByPrice) {
    open();
    sellAHundred();
    // The list is a window of its own and stays open while the focus returns to the sale, so that
    // F4 has something to close.
    cashier.press(Key::f8).expectScreen("tabestv").focusWindow("vendfis").expectFocus("vcodigo");
    cashier.press(Key::f4).enter(demo::supervisorPassword).expectScreen("ccupom").click("Sim").expectFinished();
    // Focusing a window that no longer exists throws, which is how its closing is seen.
    EXPECT_THROW(cashier.focusWindow("tabestv"), std::runtime_error);
    EXPECT_THAT(shop.rows(saida::table), IsEmpty());
}

TEST_F(NfeCounter, TheTypeListEmptiesTheSlotAndLeavesItsChoiceToBeConfirmed) {
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData();
    cashier.expectFocus("vezes").enter("1").enter().enter().expectFocus("vtpg1").type("C").press(Key::f2);
    // F2 clears the C already typed, and leaving the list by Escape does not bring it back.
    cashier.expectScreen("tbpag").focusWindow("vendfis").expectFocus("vtpg1").expectValue("vtpg1", "");
    cashier.focusWindow("tbpag").press(Key::escape).expectFocus("vtpg1").expectValue("vtpg1", "");
    // Choosing fills the slot but does not leave it; a further Enter takes the type and moves on
    // to the amount.
    cashier.press(Key::f2).enter().expectFocus("vtpg1").expectValue("vtpg1", "D").enter().expectFocus("vvalor1");
}

TEST_F(NfeCounter, OfGoodsOnApprovalSomeComeBackAtTheirPrice) {
    shop.add(tbpag::table, "codigo|desc\nP|Pendente");
    open();
    sellAHundred();
    clerk.closeItems();
    clerk.saveNoteData();
    clerk.pay("P").answer(Answer::no);
    // Raised after the sale, so that a return reckoned at today's price would show: 4 pieces would
    // take off 200 instead of 40.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::venda, 50);

    clerk.recall(firstSale).expectMessage("Nota de pendência continuar").answer(Answer::yes);
    clerk.ringUp("1001", "11").expectMessage("Quantidade de devolucao maior do que consta na Nota.");
    // 11 pieces are more than the 10 on the note and are refused. With 4 returned, 100 - 4 x 10
    // leaves 60,00, the volume shows the pieces coming back, and the stock goes from 990 to 994.
    cashier.enter("4").expectValue("vsubtot", "60,00").expectValue("vvolume", "4,000");
    EXPECT_EQ(shop.stockOf("1001"), 994);
}

}  // namespace
}  // namespace orvak::nfe
