/*
 * Tests the purchase note writer against the tables of a test shop: what a posting stores, what a
 * second save replaces, what is refused, and how an interrupted posting is settled. The crash
 * tests strike the disk at the first write, then at the second and so on, each in a new shop,
 * until a run ends without a crash. The journal tests write their own journal and set the tables
 * to suit, then expect settling to put the balance right or to throw and leave the file as it was.
 */
#include "stock/purchases/purchase_note.h"

#include "common/stock/posting_journal.h"
#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "data/tables/saida.h"
#include "platform/base/seal.h"
#include "platform/base/text.h"
#include "platform/os/journal_file.h"
#include "sales/sale/sale.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;

// Gives the notes that the tests post: typed has a header and payables, posted adds lines and a
// product. The crash tests derive from it to make a new shop for each run.
class PurchaseNoteWriter : public support::ShopTest {
protected:
    PurchaseHeader header() const {
        PurchaseHeader header{.codigo = numberOfNote(123), .cod_fornec = "01001", .modelo = "55", .serie = "1"};
        header.dtent = Date{2026, 3, 10};
        header.vl_nf = 1000;
        header.al = 17;
        header.basecal = 800;
        header.cd_fiscal = "1102";
        // Slot 1 has no date, and 1000 does not divide by three in cents: the two cases that
        // evenPayables must handle.
        header.prazo[0] = Date{2026, 4, 10};
        header.prazo[2] = Date{2026, 6, 10};
        header.prazo[3] = Date{2026, 7, 10};
        return header;
    }

    PurchaseNote typed(const PurchaseHeader& header) const {
        return {.header = header, .payables = evenPayables(amountToPay(header), header.prazo)};
    }

    /// Ten units of "1001" at 5,00, as the import posts them.
    PurchaseNote posted() const {
        PurchaseNote note = typed(header());
        note.header.chavenota = std::string(44, '1');
        tables::Row line = station.open(entra::table).blank();
        line.set(entra::codigo, "1001").set(entra::n_fiscal, note.header.codigo).set(entra::quant_e, 10);
        line.set(entra::cod_fornec, "01001").set(entra::compra, 5).set(entra::emp, station.emp());
        // Two lines of ten make the 20 that the one change adds, since a product is to be named
        // once.
        note.lines = {line, line};
        note.products = {{"1001", [](tables::Row& product) {
                              // Added, not set, so a change made twice would show as 1040 and not
                              // 1020.
                              product.add(estoque::quant, 20).set(estoque::medio, 5).set(estoque::compra, 5);
                          }}};
        return note;
    }

    std::vector<std::string> payableNumbers() const { return shop.column(apagar::table, apagar::numero); }
    std::size_t linesOfTheNote() const {
        return std::ranges::count(shop.column(entra::table, entra::n_fiscal), trimRight(numberOfNote(123)));
    }
};

TEST_F(PurchaseNoteWriter, WritesHeaderBookAndEvenPayables) {
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));

    const tables::Row stored = shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"});
    EXPECT_EQ(stored[nfiscal::tipon], "F");
    EXPECT_EQ(stored[nfiscal::esp], "NF");
    EXPECT_EQ(stored[nfiscal::al], 17);
    EXPECT_EQ(stored[nfiscal::basecal], 800);
    EXPECT_EQ(stored[nfiscal::dt_emissao], station.clock().today());
    EXPECT_EQ(stored[nfiscal::prazo3], Date(2026, 6, 10));
    ASSERT_EQ(shop.rows(icm::table).size(), 1U);
    EXPECT_EQ(shop.rows(icm::table)[0][icm::ent17], 800);
    // A gap among the dates costs no share, and the cents that do not divide go to the first.
    EXPECT_EQ(payableNumbers(), (std::vector<std::string>{"000123   /1", "000123   /3", "000123   /4"}));
    // The amounts are in cents: 333,34 and twice 333,33 make the 1000.
    EXPECT_EQ(shop.column(apagar::table, apagar::valor),
              (std::vector<Decimal>{Decimal::scaled(33334, 2), Decimal::scaled(33333, 2), Decimal::scaled(33333, 2)}));
}

TEST_F(PurchaseNoteWriter, WritesASecondSaveOverTheFirst) {
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));
    PurchaseHeader changed = header();
    changed.al = 18;
    changed.basecal = 500;
    changed.cd_fiscal = "2910";
    // The note brings no payables, and replace is the default, so the three of the first save are
    // removed. The writer does not look at the CFOP 2910 for this.
    ASSERT_TRUE(writePurchaseNote(station, {.header = changed}));

    ASSERT_EQ(shop.rows(nfiscal::table).size(), 1U);
    const tables::Row stored = shop.rows(nfiscal::table)[0];
    // No column of the book for 18: the header keeps what it was given.
    EXPECT_EQ(stored[nfiscal::al], 18);
    EXPECT_EQ(stored[nfiscal::basecal], 500);
    ASSERT_EQ(shop.rows(icm::table).size(), 1U);
    EXPECT_EQ(shop.rows(icm::table)[0][icm::ent17], 0);
    EXPECT_TRUE(payableNumbers().empty());
}

TEST_F(PurchaseNoteWriter, KeepsThePayablesWhenTold) {
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));
    PurchaseNote again = typed(header());
    again.stored = StoredPayables::keep;
    again.header.vl_nf = 10;
    ASSERT_TRUE(writePurchaseNote(station, again));
    // The second note also carries three payables, so 6 here would mean that they were added to
    // those kept.
    EXPECT_EQ(payableNumbers().size(), 3U);
    EXPECT_EQ(shop.column(apagar::table, apagar::valor)[0], Decimal::scaled(33334, 2));
}

TEST_F(PurchaseNoteWriter, WritesNothingWhileARowIsHeld) {
    // Saved once first, so that there is a payable to hold.
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));
    const std::size_t payables = payableNumbers().size();
    PurchaseNote again = posted();
    {
        // The writer reaches the payables after it has locked the header and the book, so the
        // refusal comes half way through the locking.
        const tables::LockedRow held = shop.hold(apagar::table);
        const Result<void> written = writePurchaseNote(station, again);
        ASSERT_FALSE(written);
        EXPECT_STREQ(written.error().what(), "Erro ao tentar travar Registro");
    }
    {
        // Products are locked last, so here the writer already holds the note's header, book row
        // and payables.
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, {"1001"});
        ASSERT_FALSE(writePurchaseNote(station, again));
    }
    EXPECT_EQ(shop.stockOf("1001"), 1000);
    EXPECT_EQ(linesOfTheNote(), 0U);
    EXPECT_EQ(payableNumbers().size(), payables);

    again.products.push_back({"9999", [](tables::Row&) {}});
    EXPECT_STREQ(writePurchaseNote(station, again).error().what(), "Produto 9999 não cadastrado no estoque");
}

TEST(PayableNumbers, KeepTheirWidthPastTheNinth) {
    EXPECT_EQ(payableNumber(numberOfNote(123), 1), "000123   /1");
    EXPECT_EQ(payableNumber(numberOfNote(123), 10), "000123  /10");
    EXPECT_TRUE(carriesPayables("1910"));
    EXPECT_FALSE(carriesPayables("2911"));
    EXPECT_TRUE(evenPayables(100, {}).empty());
}

/// The disk fails at each write of a posting in turn; after the restart the note is there whole or not at all.
TEST(PurchaseNoteCrash, LeavesTheNoteWholeOrAbsent) {
    // Made by hand in the loop below, one for each write struck, so TestBody needs a body though
    // it is not run.
    struct Run : PurchaseNoteWriter {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            const PurchaseNote note = posted();
            // orThrow turns a refusal into an exception, so a note that was refused cannot pass
            // for one that was posted.
            return support::crashesAtWrite(shop.files(), write, [&] { writePurchaseNote(station, note).orThrow(); });
        }

        void expectWholeOrAbsent() {
            recoverPurchaseNote(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            // The header decides: with it stored, all the rest must be there, and without it none.
            const bool posted = !shop.rows(nfiscal::table).empty();
            EXPECT_EQ(linesOfTheNote(), posted ? 2U : 0U);
            EXPECT_EQ(shop.stockOf("1001"), posted ? 1020 : 1000);
            EXPECT_EQ(payableNumbers().size(), posted ? 3U : 0U);
            EXPECT_EQ(shop.rows(icm::table).size(), posted ? 1U : 0U);
            // And it can be posted again once taken back.
            if (!posted) {
                EXPECT_TRUE(writePurchaseNote(station, this->posted()));
            }
        }
    };
    std::size_t write = 1;
    // Ends with the first run that the fault does not reach. The counter goes up once more after
    // it, so it ends one past that run.
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWholeOrAbsent();
    }
    // At least writes 1 to 7 crashed; a fault that never struck would end the loop with the
    // counter at 2 and test nothing.
    EXPECT_GT(write, 8U);
}

/// A note saved again as it was, cut short at each write, keeps the payables of its first save.
TEST(PurchaseNoteCrash, KeepsANoteSavedAgainAsItWas) {
    struct Run : PurchaseNoteWriter {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            // Saved before the faults are installed, so the writes counted are those of the second
            // save.
            writePurchaseNote(station, typed(header())).orThrow();
            const auto faults = support::DiskFaults::install(shop.files());
            faults->strike(support::DiskFault::crash, write);
            try {
                writePurchaseNote(station, typed(header())).orThrow();
            } catch (const support::SimulatedCrash&) {
                faults->heal();
                return true;
            }
            faults->heal();
            // Asks the fault itself, so a strike that raised nothing here still keeps the loop
            // going.
            return faults->struck();
        }

        void expectFirstSave() {
            recoverPurchaseNote(station);
            // Both saves are the same, so three payables are right whether the second is taken
            // back or stands. None would mean old rows removed and not replaced, six both sets
            // together.
            EXPECT_EQ(payableNumbers().size(), 3U);
            EXPECT_EQ(shop.rows(nfiscal::table).size(), 1U);
        }
    };
    std::size_t write = 1;
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectFirstSave();
    }
}

/// The journals of a purchase note and of a sale line, spoilt: none is applied, and the start is told which it was.
TEST_F(PurchaseNoteWriter, SettlesNoJournalThatIsNotWholeOrNotOfItsJob) {
    struct Job {
        os::Path journal;
        const tables::TableDef& lines;
        std::function<void()> settle;
    };
    const Job jobs[]{
        {station.folders().company / "purchase-note.journal", entra::table, [&] { recoverPurchaseNote(station); }},
        {sale::lineJournalOf(station), saida::table, [&] { sale::settleInterruptedLine(station); }},
    };
    const tables::Row product = shop.row(estoque::table, estoque::byCodigo, {"1001"});
    // The journal names a row by its record number, so the spoilt entries below need it as text.
    const std::string record = std::to_string(product.number());
    // A balance put back to nothing, and a line not yet appended, which keeps the posting from standing.
    tables::Row emptied = product;
    emptied.set(estoque::quant, 0);
    const std::size_t customers = shop.rows(cliente::table).size();
    for (const Job& job : jobs) {
        const std::size_t lineCount = shop.rows(job.lines).size();
        common::PostingJournal journal;
        // The old value is 0 and the new one is the stored 1000: a spoilt journal that was applied
        // all the same would empty the balance, which the check for 1000 below would show.
        journal.change(estoque::table, emptied, product);
        journal.append(job.lines, station.open(job.lines).recordCount(), station.open(job.lines).blank());
        journal.write(station, job.journal);
        const std::string whole = shop.files().read(job.journal);
        const std::string lines = *unsealed(whole);
        const std::string zeroing = lines.substr(0, lines.find('\n') + 1);
        const auto zeroingWith = [&](const std::string& from, const std::string& to) {
            return replaceAll(zeroing, from, to);
        };
        // The first three fail as files, being cut short or not sealed. The others are sealed anew
        // over altered entries, so they can be refused only for what they say.
        const std::pair<const char*, std::string> spoilt[]{
            {"cut at a byte", whole.substr(0, whole.size() - 5)},
            {"cut at a line", zeroing},
            {"without its mark", zeroing + lines},
            {"a register outside the job", sealed("append\tcliente\t0\tcodigo\t0100001\n" + lines)},
            {"a table that no job has", sealed("append\tnada\t0\tcodigo\t0100001\n" + lines)},
            {"a row the table does not hold",
             sealed(zeroingWith("estoque\t" + record + "\t", "estoque\t99999\t") + lines)},
            {"a row that is another product", sealed(zeroingWith("\t1001\t", "\t1002\t") + lines)},
            {"a row without its identity", sealed("change\testoque\t" + record + "\t0\tquant\t0\t1\n" + lines)},
            {"an append of one field",
             sealed("append\t" + std::string{job.lines.name} + "\t0\tcodigo\t1001\n" + lines)},
            {"a field the table does not have", sealed(zeroingWith("\tquant\t", "\tnada\t") + lines)},
            {"no kind of write", sealed("rename\testoque\t" + record + "\n" + lines)},
        };
        for (const auto& [how, bytes] : spoilt) {
            SCOPED_TRACE(job.journal.name() + ": " + how);
            shop.files().write(job.journal, bytes);
            EXPECT_THROW(job.settle(), os::SpoiltJournal);
            EXPECT_EQ(shop.files().read(job.journal), bytes);
            EXPECT_EQ(shop.stockOf("1001"), 1000);
            EXPECT_EQ(shop.rows(job.lines).size(), lineCount);
            EXPECT_EQ(shop.rows(cliente::table).size(), customers);
        }
        // Whole and its job's, it is settled: the line never came, so the balance is what the movements give.
        shop.files().write(job.journal, whole);
        // 1 is neither the journal's old value, 0, nor the 1000 expected, so the 1000 found
        // afterwards must come from settling.
        shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 1);
        job.settle();
        EXPECT_FALSE(shop.files().exists(job.journal));
        EXPECT_EQ(shop.stockOf("1001"), 1000);
        // Set again so that the next job starts from 1000 even if the check above failed, as
        // EXPECT does not stop the test.
        shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 1000);
    }
}

TEST(PurchaseNoteJournal, IsSettledOnlyOnTheRowsThatItWrote) {
    // A posting cut short after its product's balance; then, before the station starts again, the day's closing on the
    // server removes a product and packs the products, which gives the rows after it new numbers.
    const struct {
        const char* how;
        std::size_t removed;  ///< Of the first three products; the second is the one posted.
        bool spoilt;
    } cases[]{{"a row before it removed", 0, true}, {"a row after it removed", 2, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        support::Shop shop;
        common::Station& station = shop.station();
        const std::vector<tables::Row> products = shop.rows(estoque::table);
        ASSERT_GE(products.size(), 3U);
        const tables::Row& product = products[1];
        const std::string code = product[estoque::codigo];
        const std::string next = products[2][estoque::codigo];
        const Decimal stock = product[estoque::quant];
        const Decimal nextStock = products[2][estoque::quant];
        tables::Row posted = product;
        posted.set(estoque::quant, stock + 5);
        // Stands for the write that the posting had made: the table already has 5 more when the
        // posting is cut short.
        shop.set(estoque::table, estoque::byCodigo, {code}, estoque::quant, stock + 5);
        const os::Path path = station.folders().company / "purchase-note.journal";
        common::PostingJournal journal;
        journal.change(estoque::table, product, posted);
        // This line is not appended to the table, so the posting is not whole and must be taken
        // back.
        journal.append(entra::table, station.open(entra::table).recordCount(), station.open(entra::table).blank());
        journal.write(station, path);
        const std::string written = shop.files().read(path);
        {
            tables::Table packed = *station.file(estoque::table).openExclusive();
            packed.remove(*packed.read(products[test.removed].number())).orThrow();
            // Packing closes the gap: with the first product gone, the journal's record number
            // leads to the product after the posted one; with the third gone, it still leads to
            // the posted one.
            packed.pack();
        }
        if (test.spoilt) {
            // Applying the journal here would give the next product the old balance of another, so
            // it must be refused and nothing changed.
            EXPECT_THROW(recoverPurchaseNote(station), os::SpoiltJournal);
            EXPECT_EQ(shop.files().read(path), written);
            EXPECT_EQ(shop.stockOf(code), stock + 5);
            EXPECT_EQ(shop.stockOf(next), nextStock);
        } else {
            recoverPurchaseNote(station);
            EXPECT_FALSE(shop.files().exists(path));
            EXPECT_EQ(shop.stockOf(code), stock);
        }
    }
}

}  // namespace
}  // namespace orvak::stock
