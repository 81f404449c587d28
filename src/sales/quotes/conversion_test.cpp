/*
 * Drives the quote screen through a scripted operator until a quote of another store's goods is
 * closed, turns it into a sale and reads the tables back. The fixture stocks both catalogues,
 * joined by a shared reference, and closeQuote leaves the operator on the closing fields, from
 * where a test goes on to the preview and the "Gera Venda" button. The two-station and crash tests
 * also call planSupply and convertQuote directly, without the screen. Refusals are checked by what
 * stays unwritten: no sale lines, no sale header and the stock as it was.
 */
#include "sales/quotes/conversion.h"

#include "common/day/day_guards.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/outroest.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "sales/quotes/quote_counter.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The 38 trailing blanks belong to the expected text of both questions.
const std::string closeQuestion = "Confirma Fechar Orçamento?" + std::string(38, ' ');
const std::string saleQuestion = "Transformar Orcamento em vendas ?" + std::string(38, ' ');
constexpr char quote[] = "0100001";

/// The other store sells A1 and A2, which this store's 2001 and 2002 supply; B1 has no reference.
class OtherStoreQuote : public support::ShopTest {
protected:
    // R1 and R2 stand in `codesp` on both sides, which is how A1 leads to 2001 and A2 to 2002. The
    // stocks of 5 and 3 differ, so that lowering the wrong product shows.
    void SetUp() override {
        shop.add(outroest::table,
                 "codigo|desc|venda|codesp\nA1|POLO DA OUTRA LOJA|80|R1\nA2|BONE DA OUTRA LOJA|30|R2\nB1|SEM REF|5|");
        ownProduct("2001", "R1", 5);
        ownProduct("2002", "R2", 3);
    }
    // The product has to exist before its reference is set, because the second step finds the row
    // by its code.
    void ownProduct(const std::string& code, const std::string& reference, Decimal stock) {
        shop.product(code, {.desc = "PRODUTO " + code, .venda = 50, .quant = stock});
        shop.set(estoque::table, estoque::byCodigo, code, estoque::codesp, reference);
    }
    /// A closed quote of A1 and A2, with its closing fields on the screen.
    void closeQuote() {
        cashier.start([this] { showQuotes(station); });
        cashier.expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter();
        // After each line of code and quantity the focus is back on the code field; Escape there
        // offers to close the quote.
        cashier.enter("A1").enter("1").expectFocus("vcodigo").enter("A2").enter("1").expectFocus("vcodigo");
        cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes).expectFocus("vcondicao");
    }
    template <typename T>
    std::vector<T> saleLines(const tables::Field<T>& field) {
        return shop.column(saida::table, field);
    }
};

TEST_F(OtherStoreQuote, TheQuoteBecomesASaleOfTheOwnProductsAndTheirStock) {
    closeQuote();
    // Closing the quote has already put the own products on its lines, before any sale is asked
    // for.
    EXPECT_THAT(shop.column(proposta::table, proposta::outroc), ElementsAre("2001", "2002"));
    // The prices are the own products' 50, not the 80 and 30 of the other store's catalogue.
    EXPECT_THAT(shop.column(proposta::table, proposta::unitario), ElementsAre(50, 50));
    cashier.enter("A VISTA").enter().enter().expectScreen("preview").press(Key::escape);
    cashier.expectFocus("Gera Venda").enter().expectMessage(saleQuestion).answer(Answer::yes).expectFinished();

    // One piece of each at 50 gives 50 + 50 = 100.
    EXPECT_EQ(shop.header(quote)[notasaid::total], 100);
    EXPECT_THAT(saleLines(saida::codigo), ElementsAre("2001", "2002"));
    EXPECT_THAT(saleLines(saida::nota), ElementsAre(quote, quote));
    EXPECT_THAT(saleLines(saida::codfisc), ElementsAre("5102", "5102"));
    // One piece leaves each product: 5 becomes 4 and 3 becomes 2.
    EXPECT_EQ(shop.stockOf("2001"), 4);
    EXPECT_EQ(shop.stockOf("2002"), 2);
    // The quote's own header outlives the conversion.
    EXPECT_EQ(shop.rows(pnotasai::table).size(), 1U);
}

TEST_F(OtherStoreQuote, ALineOfMoreThanOnePieceOrWithoutReferenceIsRefused) {
    cashier.start([this] { showQuotes(station); });
    cashier.expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter();
    // B1 is refused at its code and A1 at its quantity, so neither reaches the quote's stored
    // lines.
    cashier.enter("B1").expectMessage("Produto faltando referencia alternativa").expectFocus("vcodigo");
    cashier.enter("A1").enter("2").expectMessage("Valor tem quer ser 1").expectFocus("vquant");
    EXPECT_THAT(shop.column(proposta::table, proposta::codigo), IsEmpty());
}

TEST_F(OtherStoreQuote, GivingUpOnAShortLineWritesNothingAndLowersNoStock) {
    closeQuote();
    // The stock falls to 0 after the quote was closed, so only the sale's own check can find the
    // line short.
    shop.set(estoque::table, estoque::byCodigo, "2002", estoque::quant, 0);
    cashier.enter().enter().enter().expectScreen("preview").press(Key::escape);
    cashier.click("Gera Venda").expectMessage(saleQuestion).answer(Answer::yes);
    cashier.expectMessage("Codigo->2002Sem estoque suficiente para venda []").expectScreen("tmptab1");
    cashier.press(Key::escape).expectMessage("Favor Verificar o orcamento novamente").expectFinished();

    EXPECT_THAT(saleLines(saida::codigo), IsEmpty());
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
    // 2001 had enough for its line, yet keeps all 5: one short line that is given up stops the
    // whole sale.
    EXPECT_EQ(shop.stockOf("2001"), 5);
}

TEST_F(OtherStoreQuote, NoSaleIsMadeWhileAStoreClosingCutShortWaitsToBePutBack) {
    closeQuote();
    cashier.enter().enter().enter().expectScreen("preview").press(Key::escape);
    // A folder under the journal's name in the network folder is enough to have the conversion
    // refused.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    cashier.click("Gera Venda").expectMessage(saleQuestion).answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
    EXPECT_THAT(saleLines(saida::codigo), IsEmpty());
    EXPECT_EQ(shop.stockOf("2001"), 5);
}

TEST_F(OtherStoreQuote, OfTwoStationsConvertingOneQuoteOneSucceedsAndTheOtherIsTold) {
    closeQuote();
    cashier.enter().enter().enter().expectScreen("preview").press(Key::escape);
    const auto other = shop.terminal();
    // The plan is made before either terminal sells, and the same plan serves both attempts below.
    const std::vector<SuppliedLine> plan = planSupply(*other, quote);
    // While its terms are on show the quote is this terminal's: the other can neither reopen it nor sell it.
    const auto reopened = other->open(pnotasai::table).lock(pnotasai::byNota, quote);
    ASSERT_FALSE(reopened);
    EXPECT_TRUE(tables::isHeld(reopened.error()));
    EXPECT_EQ(convertQuote(*other, quote, plan).error().message(), "Registro em uso em outro terminal");

    cashier.click("Gera Venda").expectMessage(saleQuestion).answer(Answer::yes).expectFinished();
    // The refusal is now for the number, not for a lock: the sale exists. The text has a no-break
    // space and then a plain blank after "ja".
    EXPECT_EQ(convertQuote(*other, quote, plan).error().message(), "Nota ja\u00A0 existe 0100001");
    EXPECT_EQ(shop.rows(notasaid::table).size(), 1U);
    EXPECT_THAT(saleLines(saida::codigo), ElementsAre("2001", "2002"));
    // 5 less one piece is 4; a second conversion that got through would have left 3.
    EXPECT_EQ(shop.stockOf("2001"), 4);
}

/// The disk dies at each write of a conversion in turn: after the restart the sale's header, its lines and the stock
/// that they take are all there or none, and the quote can then be sold.
TEST(OtherStoreQuoteCrash, LeavesTheSaleWholeOrNotMade) {
    // Derives from the fixture to use its shop and station outside a TEST_F. The empty TestBody is
    // needed because GoogleTest declares it pure virtual.
    struct Run : OtherStoreQuote {
        void TestBody() override {}

        // GoogleTest calls SetUp only for the tests that it runs itself, so an object built by
        // hand has to call it. The screen is stopped once the quote is closed, and the conversion
        // then runs without it.
        Run() {
            SetUp();
            closeQuote();
            cashier.stop();
            shop.entriesForBalances();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { convert(); });
        }

        // orThrow turns a refusal into an exception, so a conversion that was refused cannot pass
        // for one that was done.
        void convert() { convertQuote(station, quote, planSupply(station, quote)).orThrow(); }

        // Recovery comes first, since the tables may be half written until then. The presence of
        // the sale's header then decides which state everything else must match.
        void expectWholeOrNone() {
            recoverQuoteConversion(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool sold = !shop.rows(notasaid::table).empty();
            EXPECT_EQ(saleLines(saida::codigo).size(), sold ? 2U : 0U);
            EXPECT_EQ(shop.stockOf("2001"), sold ? 4 : 5);
            EXPECT_EQ(shop.stockOf("2002"), sold ? 2 : 3);
            // A sale that stands has used up the number. One taken back must leave the quote fit
            // to be converted again, from the full stock.
            if (sold) return;
            convert();
            EXPECT_EQ(shop.stockOf("2001"), 4);
            EXPECT_EQ(saleLines(saida::codigo).size(), 2U);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 4U);
}

}  // namespace
}  // namespace orvak::quotes
