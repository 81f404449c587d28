/*
 * Exercises a sale against a test shop's tables and compares what they hold afterwards with
 * figures worked out by hand. The first group of tests drives pricing, tax codes, returns,
 * removal, cancellation and repricing through one fixture, where product 1001 starts with a stock
 * of 1000. The `SaleCrash` group repeats an operation on a fresh shop, breaking the disk one write
 * later each time, until a run gets through without a crash. After each run it checks that lines,
 * header, stock, lots and archive agree with one another, whichever write was struck.
 */
#include "common/reindex/balances.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cfopnfdc.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "data/tables/sdexclui.h"
#include "platform/base/format.h"
#include "sales/sale/customers.h"
#include "sales/sale/payment.h"
#include "sales/sale/pricing.h"
#include "sales/sale/tax_codes.h"
#include "support/basics/disk_faults.h"
#include "support/counters/sale_test_base.h"

namespace orvak::sale {
namespace {

using namespace data;
using tables::Row;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SaleTest = support::SaleTestBase;

// Mode "3" is the "V" price times `mod3`, 10 × 1.1 = 11, and "R" is the `prazo` price of 12 as
// long as no promotion applies.
TEST_F(SaleTest, PricesFollowTheMode) {
    shop.config(config::mod3, "1.1"_d);
    shop.add(grupo::table, "numero|indice\nDOBRO|2");
    Row goods{estoque::table};
    goods.set(estoque::venda, 10).set(estoque::prazo, 12).set(estoque::preco_f, 7).set(estoque::promocao, 8);
    const auto price = [&](std::string_view mode) { return priceOf(station, goods, mode).valueOr(-1); };

    EXPECT_THAT((std::array{price("V"), price("F"), price("3"), price("R")}), ElementsAre(10, 7, 11, 12));
    // A promotion valid to this very day still counts, so "R" falls from 12 to 8. The group's
    // index of 2 works on mode "3" alone here, 10 × 1.1 × 2 = 22, and "V" stays at 10.
    goods.set(estoque::dtvalid, station.day()).set(estoque::grupo, "DOBRO");
    EXPECT_THAT((std::array{price("V"), price("3"), price("R")}), ElementsAre(10, 22, 8));
    // An empty or unknown mode has to fail rather than fall back on some price. The helper turns
    // that failure into -1, which no real price here equals.
    EXPECT_THAT((std::array{price(""), price("9"), price("0"), price("Z")}), Each(-1));

    // A reference has its own three prices: "R" reads `preco`, "T" `preco1` and "U" `preco2`. Mode
    // "3" starts from `preco1`, 20 × 1.1 = 22.
    Row reference{familia::table};
    reference.set(familia::preco, 1).set(familia::preco1, 20).set(familia::preco2, 3);
    const auto ofReference = [&](std::string_view mode) { return *referencePriceOf(station, reference, mode); };
    EXPECT_THAT((std::array{ofReference("R"), ofReference("T"), ofReference("U"), ofReference("3")}),
                ElementsAre(1, 20, 3, 22));
}

// One sale object is used throughout, while the tables and the terms change under it. That works
// because `taxCodesOf` opens the table and reads the terms at each call.
TEST_F(SaleTest, TaxCodesComeFromTheTableOfThePurpose) {
    shop.empty(cfopnfe::table);
    shop.empty(cfopnfdc::table);
    shop.add(cfopnfdc::table, "cfop|csosn\n1202|900");
    Sale sale = newSale(nfePolicy);
    const auto codes = [&](const char* cfop, const char* csosn) {
        const auto found = taxCodesOf(sale, Row{estoque::table}.set(estoque::cfop, cfop).set(estoque::csosn, csosn));
        return found ? format("{} {} {}", found->cfop, found->csosn, found->forProduct) : "refused";
    };
    // With `cfopnfe` empty the product's own codes come back, and the last flag is false because
    // there is nothing new for the product to keep.
    EXPECT_EQ(codes("5101", "101"), "5101 101 false");

    // CFOP 5101 is not in the table, so the first row wins although CSOSN 500 has a row. With
    // 5102, which is known, CSOSN 500 selects the row of 5405. With 5405 and the unlisted CSOSN
    // 400, the first row is taken again.
    shop.add(cfopnfe::table, "cfop|csosn\n5102|102\n5405|500");
    EXPECT_EQ(codes("5101", "500"), "5102 102 true");
    EXPECT_EQ(codes("5102", "500"), "5405 500 true");
    EXPECT_EQ(codes("5405", "400"), "5102 102 true");

    // This customer counts as living in another state, so only a CFOP beginning with 6 will do.
    // Until 6102 is added the call refuses, instead of falling back on 5102.
    sale.terms.customer = "0100004";
    EXPECT_EQ(codes("5102", "102"), "refused");
    shop.add(cfopnfe::table, "cfop|csosn\n6102|101");
    EXPECT_EQ(codes("5102", "102"), "6102 101 false");
    // A return ignores the customer's state and takes the first row of `cfopnfdc`, even with the
    // out-of-state customer still set.
    sale.terms.purpose = Purpose::customerReturn;
    EXPECT_EQ(codes("5102", "102"), "1202 900 false");
}

// Adding a line also corrects the stored product: the unknown rate "XX" becomes "1700" and CFOP
// "9999" becomes "5102". The line itself must carry the corrected rate too, not the one that the
// product had when it was read.
TEST_F(SaleTest, TheNfceCounterMendsTheProductAndWantsItsTaxEstimateOffline) {
    shop.config(config::trabsint, "S");
    setProduct("1001", estoque::cf, "XX");
    setProduct("1001", estoque::cfop, "9999");
    Sale sale = newSale(nfcePolicy);
    add(sale, "1001");
    EXPECT_EQ(product("1001")[estoque::cf] + product("1001")[estoque::cfop], "17005102");
    EXPECT_EQ(sale.lines().front()[saida::tb], "1700");

    // A sale keeps `config` as it was when it began, so the changed setting needs a new sale to
    // take effect. The first add still passes, and the refusal comes only once the product has an
    // NCM without an entry in the table.
    shop.config(config::tpemis, "9");
    sale = newSale(nfcePolicy);
    add(sale, "1001");
    setProduct("1001", estoque::classi, "01012100");
    EXPECT_EQ(refusalOf(tryAdd(sale, "1001")), "NCM NAO CASDASTRADO NA TABELA DO <IBPT>");
}

// The stored sale has three pieces at 10. Bringing two back leaves 3 × 10 − 2 × 10 = 10 in the
// header, and a second return of two is refused, as four would exceed the three sold. Stock goes
// from 1000 to 1002 because the fixture's stored sale took none out.
TEST_F(SaleTest, ReturnsLowerASaleAndRaiseAReturnNote) {
    const std::string nota = shop.sale({.items = {{"1001", 3}}, .cliente = "0100001"});
    Sale stored = Sale::recall(station, presalePolicy, nota).value();
    stored.terms.returning = true;
    add(stored, "1001", 2);
    EXPECT_EQ(refusalOf(tryAdd(stored, "1001", 2)), "Quantidade de devolucao maior do que consta na Nota.");
    EXPECT_EQ(shop.header(nota)[notasaid::total], 10);
    EXPECT_EQ(shop.stockOf("1001"), 1002);

    // On a return note the same kind of line adds to the total: two pieces at 7.50 make 15, not
    // −15.
    Sale note = newSale(nfePolicy);
    note.terms.returnNote = true;
    add(note, "1003", 2);
    ASSERT_TRUE(note.close());
    EXPECT_EQ(note.header()[notasaid::total], 15);
    EXPECT_EQ(note.header()[notasaid::tiponota] + note.header()[notasaid::baixaf], "DEVN");
}

// Two failures at different points, both of which must leave no line and no stock movement. The
// first is a total too wide for its field, 999,999 × 99,999 = 99,998,900,001. The second is a lot
// row that another terminal holds.
TEST_F(SaleTest, ALineThatCannotBeWholeIsNotWrittenAtAll) {
    shop.config(config::stcl, "S");
    shop.switches().msalzero = true;
    shop.add(lote::table, "codigo|lote|quantidade\n1001||50");
    Sale sale = newSale(nfcePolicy);
    EXPECT_EQ(refusalOf(tryAdd(sale, "1001", 999'999, 99'999)),
              "Valor Invalido: o total da venda, 99.998.900.001,00, não cabe no campo 'tot_dolar' da nota");
    const auto held = shop.hold(lote::table);
    EXPECT_EQ(refusalOf(tryAdd(sale, "1001")), "Registro em uso em outro terminal");
    EXPECT_THAT(shop.rows(saida::table), IsEmpty());
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

// Follows four balances together: stock, fiscal stock as a difference from its start, the lot and
// the raw material. Each has its own switch or term, so a removal that forgot one, or gave back
// one never taken, would show up here.
TEST_F(SaleTest, ARemovedLineGivesBackJustWhatItTook) {
    shop.config(config::stcl, "S");
    shop.config(config::baixam, "S");
    shop.add(lote::table, "codigo|lote|quantidade\n1001||50");
    shop.add(matprim::table, "codigo|quant\nFIO|100");
    const Decimal fiscalStock = product("1001")[estoque::quant_f];
    Sale sale = newSale(nfcePolicy);
    sale.terms.movesFiscalStock = true;
    add(sale, "1001", 1);
    add(sale, "1001", 3);
    // The issues are stored under the placeholder number, since the sale is not closed. Both name
    // FIO, but only the 8 belong to product 1001; the 5 of product 1002 must stay untouched to the
    // end.
    shop.add(saidam::table, "nota|codigo|codmat|quantidade\n0199999|FIO|1001|8\n0199999|FIO|1002|5");
    const auto balances = [&] {
        return std::array{shop.stockOf("1001"), product("1001")[estoque::quant_f] - fiscalStock,
                          shop.column(lote::table, lote::quantidade)[0],
                          shop.column(matprim::table, matprim::quant)[0]};
    };
    EXPECT_THAT(balances(), ElementsAre(996, -4, 46, 100));

    {
        // The raw material is locked only inside this block. The removal has to fail before it
        // moves any of the other three balances, and the same sale must then be able to try again.
        const auto held = shop.hold(matprim::table);
        EXPECT_FALSE(sale.removeLine(2));
        EXPECT_THAT(balances(), ElementsAre(996, -4, 46, 100));
    }
    ASSERT_TRUE(sale.removeLine(2));
    EXPECT_THAT(balances(), ElementsAre(999, -1, 49, 106));
    ASSERT_TRUE(sale.removeLine(1));
    EXPECT_THAT(balances(), ElementsAre(1000, 0, 50, 108));
    EXPECT_THAT(shop.column(saidam::table, saidam::codmat), ElementsAre("1002"));

    // The order does not set `movesFiscalStock`. If its removal gave fiscal stock back all the
    // same, the second figure would read 5 instead of 0.
    Sale order = newSale(presalePolicy);
    add(order, "1001", 5);
    ASSERT_TRUE(order.removeLine(1));
    EXPECT_THAT(balances(), ElementsAre(1000, 0, 50, 108));
}

// The fixture stores the sale without moving stock, so the balance is 1000 before and 1000 + 3 + 2
// = 1005 after. The two lines of product 1001 must both be counted.
TEST_F(SaleTest, ASaleIsCancelledWholeOrNotAtAll) {
    const std::string nota = shop.sale({.items = {{"1001", 3}, {"1003", 1}, {"1001", 2}}});
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::nf_fiscal, "12");
    Sale sale = Sale::recall(station, nfePolicy, nota).value();
    {
        // Holding the titles makes the cancellation fail on a table other than the lines. Lines
        // and stock must still be as they were, which shows that nothing is given back before
        // every lock is had.
        const auto held = shop.hold(receber::table);
        EXPECT_EQ(refusalOf(sale.cancel("GERENTE")),
                  "registro em uso em outro terminal não foi Possivel excluier nota Registro");
        EXPECT_EQ(shop.rows(saida::table).size(), 3U);
        EXPECT_EQ(shop.stockOf("1001"), 1000);
    }
    ASSERT_TRUE(sale.cancel("GERENTE"));

    EXPECT_EQ(shop.stockOf("1001"), 1005);
    for (const auto* table : {&notasaid::table, &saida::table, &receber::table})
        EXPECT_TRUE(station.open(*table).empty());
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::cancelada), ElementsAre("CAN"));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::cancelada), ElementsAre("CAN", "CAN", "CAN"));
    EXPECT_EQ(shop.rows(mensagem::table).size(), 3U);
}

// Each line is archived with all that follow it: 1, 2, 3, then 2, 3, then 3, so three lines make
// six rows.
TEST_F(SaleTest, TheCumulativeArchiveRepeatsTheLinesAndLogsNothing) {
    Sale sale = newSale(presalePolicy);
    for (const char* code : {"1001", "1002", "1003"}) add(sale, code);
    ASSERT_TRUE(sale.cancel("GERENTE", Archiving::cumulative));
    EXPECT_THAT(shop.column(sdexclui::table, sdexclui::item), ElementsAre(1, 2, 3, 2, 3, 3));
    EXPECT_THAT(shop.rows(mensagem::table), IsEmpty());
}

// The first note loses its lines while another customer's sale is stored with its own. Recalling
// the first must therefore take the customer from the header, and not from a line that belongs to
// the other note.
TEST_F(SaleTest, ANoteWithoutLinesKeepsItsOwnParties) {
    const std::string empty = shop.sale({.cliente = "0100002"});
    shop.empty(saida::table);
    shop.sale({.cliente = "0100003"});
    EXPECT_EQ(Sale::recall(station, nfePolicy, empty)->terms.customer, "0100002");
}

// Two pieces at 10 × 1.1 make 22. The first instalment goes to 0, because it was reckoned from the
// old total.
TEST_F(SaleTest, AFactorRepricesTheLinesAndClearsTheInstalments) {
    const std::string nota = shop.sale({.items = {{"1001", 2}}});
    Sale sale = Sale::recall(station, presalePolicy, nota).value();
    ASSERT_TRUE(sale.reprice("1.1"_d));
    EXPECT_EQ(sale.tally().subtotal, 22);
    EXPECT_EQ(shop.header(nota)[notasaid::valor1], 0);
}

// The customer's row and the expected text agree on one title of 10,00, while the date in the
// warning is that of the sale stored on 5 January 2026.
TEST_F(SaleTest, TheSituationWarnsOfTheOldestOverdueTitle) {
    shop.sale({.cliente = "0100001", .tipo = "C", .data = Date{2026, 1, 5}});
    shop.add(cad_cli::table, "codigo|vencidot|vencido\n0100001|1|10");
    const Situation situation = situationOf(station, *findCustomer(station, "0100001"), station.day());
    EXPECT_THAT(situation.lines, ::testing::Contains("Tit.Vencidos:    1  (     10,00)"));
    EXPECT_EQ(situation.warning, "Cliente com titulos Vencidos;  Data do mais Antigo em:05/01/2026");
}

/// The power fails at each write in turn, from the first line to the title of the last instalment.
TEST(SaleCrash, NeverSplitsASaleNorLosesStock) {
    // Derives from the fixture so that each turn of the loop gets a shop of its own. `TestBody` is
    // pure virtual in GoogleTest and needs a body before the class can be created by hand.
    struct Run : support::SaleTestBase {
        void TestBody() override {}

        // Two pieces at 7.50 and one at 10 make 25; the discount of 1 leaves the 24 that is paid.
        // Each `orThrow` turns an ordinary refusal into an exception, so that it cannot pass for a
        // completed run.
        void sell() {
            Sale sale = newSale(nfcePolicy);
            for (const char* code : {"1003", "1001", "1003"}) add(sale, code);
            sale.close().orThrow();
            grantDiscount(sale, {DiscountWay::amount, 1}).orThrow();
            Payment{sale, billOf(sale, DiscountWay::amount), DiscountWay::amount}
                .record({.type = "D", .value = 24}, "")
                .orThrow();
        }

        // Tells whether the sale got as far as the given write to a `.dbf` file. A crash that was
        // struck but did not surface as an exception counts too, through `struck`. The disk is
        // healed on both paths, since the checks that follow use the same files.
        bool crashesAt(std::size_t write) {
            const auto faults = support::DiskFaults::install(shop.files());
            faults->strike(support::DiskFault::crash, write, "*.dbf");
            try {
                sell();
            } catch (const support::SimulatedCrash&) {
                faults->heal();
                return true;
            }
            faults->heal();
            return faults->struck();
        }

        void expectWhole() {
            // The next sale is begun before the tables are read, so the rows compared below are
            // those that resuming leaves behind.
            const std::size_t resumed = Sale{station, nfcePolicy}.lines().size();
            const auto numbers = shop.column(saida::table, saida::nota);
            const bool closed = !shop.rows(notasaid::table).empty();
            // Without a header, every stored line must come back in the resumed sale. With one,
            // the next sale starts empty and all three lines carry the final number; a mixture
            // would mean a split sale.
            EXPECT_EQ(resumed, closed ? 0 : numbers.size());
            EXPECT_TRUE(!closed || numbers == std::vector<std::string>(3, "0100001"));

            // Stock is compared after a recount here. The two products start with 1300 pieces
            // together and each line sells one, so two stored lines must leave 1298.
            ASSERT_TRUE(common::recomputeBalances(station));
            EXPECT_EQ(shop.stockOf("1001") + shop.stockOf("1003"), 1300 - static_cast<int>(numbers.size()));
        }
    };
    std::size_t write = 1;
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWhole();
    }
    // The counter ends two above the last write that crashed, so this asks for at least 19 struck
    // writes. Had no write been struck, the loop would end with 2 and the checks would have proved
    // little.
    EXPECT_GT(write, 20U);
}

/// The lot of the crash test's product before its sale.
constexpr int lotBefore = 50;

/// A crash at any write of two lines of one product: the lines that the station's next sale resumes are those whose
/// stock and lot moved, at once and not at the next recount, and nothing of the crash stays on the disk.
TEST(SaleCrash, AResumedLineHasMovedItsStock) {
    struct Run : support::SaleTestBase {
        void TestBody() override {}

        Decimal before = 0;

        // The settings and the lot are written before the faulty stretch begins, so the writes
        // counted are those of the sale in the lambda.
        bool crashesAt(std::size_t write) {
            shop.config(config::stcl, "S");
            shop.add(lote::table, format("codigo|lote|quantidade\n1001||{}", lotBefore));
            before = shop.stockOf("1001");
            return support::crashesAtWrite(shop.files(), write, [&] {
                Sale sale = newSale(nfcePolicy);
                add(sale, "1001", 2);
                add(sale, "1001", 3);
            });
        }

        // The resumed sale may have no line, the first, or both, which is 0, 2 or 5 pieces sold.
        // The lot must then stand at 50, 48 or 45. Beginning the sale has to settle an interrupted
        // line by itself, as no recount is made.
        void expectStockOfTheResumedLines() {
            const Sale resumed{station, nfcePolicy};
            Decimal sold = 0;
            for (const Row& line : resumed.lines()) sold += line[saida::quantidade];
            EXPECT_EQ(shop.stockOf("1001"), before - sold);
            EXPECT_EQ(shop.column(lote::table, lote::quantidade)[0], lotBefore - sold);
            // Nor does the line's journal stay, whole or half written aside.
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), testing::IsEmpty());
        }
    };
    std::size_t write = 1;
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectStockOfTheResumedLines();
    }
    EXPECT_GT(write, 8U);
}

/// The disk dies at each write of a recalled sale repriced by a factor, in turn: after the restart every line has
/// its old price or every line its new one, and the sale's total is theirs.
TEST(SaleCrash, AFactorRepricesEveryLineOrNone) {
    struct Run : support::SaleTestBase {
        void TestBody() override {}

        // The sale is closed on a working disk with lines of 10, 20 and 30, a total of 60. Only
        // its repricing is then struck.
        Run() {
            Sale sale = newSale(nfcePolicy);
            for (const int price : {10, 20, 30}) add(sale, "1001", 1, price);
            sale.close().orThrow();
            number_ = sale.number();
        }

        bool crashesAt(std::size_t write) {
            // The sale opens its lines once the disk may die, so that their own writes are struck too.
            return support::crashesAtWrite(
                shop.files(), write, [&] { Sale::recall(station, nfcePolicy, number_).value().reprice(2).orThrow(); });
        }

        // Settling the journal plays the part of the restart. Afterwards a mixture such as 20, 20,
        // 30 is wrong, and the header must say 60 or 120 to match its lines.
        void expectWholeOrNone() {
            settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), IsEmpty());
            const auto prices = shop.column(saida::table, saida::unitario);
            EXPECT_THAT(prices, testing::AnyOf(ElementsAre(10, 20, 30), ElementsAre(20, 40, 60)));
            Decimal lines = 0;
            for (const Row& line : shop.rows(saida::table)) lines += line[saida::total1];
            EXPECT_EQ(shop.rows(notasaid::table).at(0)[notasaid::total], lines);
        }

    private:
        std::string number_;
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

/// The disk dies at each write of a line added to a recalled sale, and of one taken out of it, in turn: after the
/// restart the sale's total is that of the lines it still has.
TEST(SaleCrash, ARecalledSaleTotalsTheLinesItKeeps) {
    struct Run : support::SaleTestBase {
        void TestBody() override {}

        // An addition starts from one line of 100, a removal from lines of 100 and 50. Either way
        // the total may end only as 100 or 150, and the header has to agree with the lines that
        // are stored.
        explicit Run(bool removes) : removes_{removes} {
            Sale sale = newSale(nfcePolicy);
            add(sale, "1001", 1, 100);
            if (removes_) add(sale, "1001", 1, 50);
            sale.close().orThrow();
            number_ = sale.number();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                Sale sale = Sale::recall(station, nfcePolicy, number_).value();
                if (removes_) {
                    sale.removeLine(2).orThrow();
                } else {
                    add(sale, "1001", 1, 50);
                }
            });
        }

        void expectWholeOrNone() {
            settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), IsEmpty());
            Decimal lines = 0;
            for (const Row& line : shop.rows(saida::table)) lines += line[saida::total1];
            EXPECT_EQ(shop.rows(notasaid::table).at(0)[notasaid::total], lines);
        }

    private:
        bool removes_;
        std::string number_;
    };
    for (const bool removes : {false, true}) {
        SCOPED_TRACE(removes ? "removal" : "addition");
        EXPECT_GT(support::crashAtEveryWrite<Run>(removes), 3U);
    }
}

}  // namespace
/// The disk dies at each write of a line's removal, and of the sale's cancellation, in turn: after the restart the
/// product's balance is that of the lines still stored, at once and not at the next recount, and the archive holds
/// the lines that went, or none.
TEST(SaleCrash, ARemovedLineOrACancelledSaleGivesBackItsStockOnce) {
    // The sale is left open, so its lines stay under the placeholder and the next `Sale` at this
    // station picks them up. `before` is read ahead of the first line, so it is the balance with
    // nothing sold.
    struct Run : support::SaleTestBase {
        void TestBody() override {}

        explicit Run(bool cancels) : cancels_{cancels} {
            before = shop.stockOf("1001");
            Sale sale = newSale(nfcePolicy);
            add(sale, "1001", 2);
            add(sale, "1001", 3);
            // The five pieces issued 5 of a raw material, which goes back with them.
            shop.config(config::baixam, "S");
            shop.add(matprim::table, "codigo|quant|emp\nM1|7|" + station.emp());
            shop.add(saidam::table, format("nota|codigo|codmat|quantidade|tipo_c_d|emp\n{}|M1|1001|5|C|{}",
                                           sale.number(), station.emp()));
            shop.entriesForBalances();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                Sale sale{station, nfcePolicy};
                if (cancels_) {
                    sale.cancel("", Archiving::cumulative).orThrow();
                } else {
                    sale.removeLine(1).orThrow();
                }
            });
        }

        void expectWholeOrNone() {
            settleInterruptedLine(station);
            EXPECT_THAT(shop.files().list(lineJournalOf(station).text() + "*"), testing::IsEmpty());
            Decimal stored = 0;
            for (const Row& line : shop.rows(saida::table)) stored += line[saida::quantidade];
            EXPECT_EQ(shop.stockOf("1001"), before - stored);
            Decimal issued = 0;
            for (const Row& issue : shop.rows(saidam::table)) issued += issue[saidam::quantidade];
            EXPECT_EQ(issued, stored) << "a piece's raw material is issued while it is sold";
            EXPECT_EQ(shop.row(matprim::table, matprim::byCodigo, "M1")[matprim::quant], 12 - issued);
            const std::size_t lines = shop.rows(saida::table).size();
            if (cancels_) {
                // The cumulative archive of two lines has 2 + 1 = 3 rows. It must be complete once
                // the lines are gone and empty while they are still there.
                EXPECT_EQ(shop.rows(sdexclui::table).size(), lines == 0 ? 3U : 0U);
            } else {
                EXPECT_EQ(stored, lines == 1 ? 3 : 5);
            }
        }

        Decimal before = 0;

    private:
        bool cancels_;
    };
    for (const bool cancels : {false, true}) {
        SCOPED_TRACE(cancels ? "cancellation" : "removal");
        EXPECT_GT(support::crashAtEveryWrite<Run>(cancels), 4U);
    }
}

}  // namespace orvak::sale
