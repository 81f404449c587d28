#include "common/stock/posting_journal.h"

#include <gmock/gmock.h>

#include "common/station/station.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;

constexpr std::array ownTables{&estoque::table, &entra::table};

/// A posting of two writes, the product's change and an entry line in the order that a case gives, whose job notes
/// each write as it reaches its table and dies after the first: the product 1001 (cost 6, balance 100 as its one
/// entry gives) costs 8 and holds 110 in the posting.
struct PostingCutAfterItsFirstWrite : support::ShopTest {
    void TestBody() override {}
    using support::ShopTest::shop;
    using support::ShopTest::station;

    const os::Path journal = station.folders().company / "posting.journal";

    explicit PostingCutAfterItsFirstWrite(bool lineFirst) {
        shop.empty(entra::table);
        shop.product("1001");
        shop.entriesForBalances();
        tables::Table lines = station.open(entra::table);
        tables::LockedRow product = *station.open(estoque::table).lock(estoque::byCodigo, "1001");
        Row after = product;
        after.set(estoque::compra, 8).set(estoque::quant, 110);
        PostingJournal posting;
        if (lineFirst) posting.append(entra::table, lines.recordCount(), line());
        posting.change(estoque::table, product, after);
        if (!lineFirst) posting.append(entra::table, lines.recordCount(), line());
        posting.write(station, journal, true);
        if (lineFirst) {
            lines.append(line());
        } else {
            product.copyFrom(after);
            product.commit();
        }
        PostingJournal::noteWritten(station, journal, 1);
    }

    Row line() const {
        Row row{entra::table};
        row.set(entra::emp, station.emp());
        return row.set(entra::codigo, "1001").set(entra::quant_e, 10).set(entra::hora, "10:00:00");
    }

    std::size_t linesOfTen() const {
        return std::ranges::count_if(shop.rows(entra::table), [](const Row& row) { return row[entra::quant_e] == 10; });
    }

    void settle() { PostingJournal::settle(station, journal, ownTables); }
};

/// The product 1001 holds 100, as its entry lines give.
class PostingJournalGuard : public support::ShopTest {
protected:
    PostingJournalGuard() {
        shop.empty(entra::table);
        shop.product("1001");
        shop.entriesForBalances();
    }

    const os::Path journal = station.folders().company / "posting.journal";
};

/// The put-back of a posting is killed or torn at each of its writes in turn and run again: it ends as one run whole,
/// taking back the posting's own writes once, even where another station wrote a line of the same values since.
TEST(PostingJournalPutBack, CutShortAndRunAgainEndsAsOneRunWhole) {
    struct Case {
        const char* what;
        bool lineFirst;
        bool twinLine;  ///< another station enters a line of the same values after the crash
        std::size_t linesAfter;
    };
    const Case cases[] = {
        {"the cost written, a number that only our own movement takes back", false, false, 0},
        {"the line written, and another station's of the same values after it", true, true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::size_t writes = support::tryEveryWrite([&](std::size_t write) {
            SCOPED_TRACE(testing::Message() << "put-back cut at write " << write);
            PostingCutAfterItsFirstWrite run{test.lineFirst};
            if (test.twinLine) {
                const std::unique_ptr<Station> other = run.shop.terminal();
                other->open(entra::table).append(run.line());
            }
            const bool struck = support::crashesAtWrite(run.shop.files(), write, [&] { run.settle(); });
            run.settle();
            EXPECT_FALSE(run.shop.files().exists(run.journal));
            EXPECT_EQ(run.linesOfTen(), test.linesAfter);
            const Row product = run.shop.row(estoque::table, estoque::byCodigo, "1001");
            EXPECT_EQ(product[estoque::compra], 6);
            EXPECT_EQ(product[estoque::quant], 100 + 10 * static_cast<int>(test.linesAfter)) << "as its lines give";
            return struck;
        });
        EXPECT_GT(writes, 4U);
    }
}

/// A posting whose second write is refused, as a value too wide for its column or a disk that fails: its first write
/// is put back at once through its journal and the refusal says so, while one refused before its journal was written
/// passes as it came. Either way the act's lock is let go and nothing of it stays.
TEST_F(PostingJournalGuard, APostingRefusedHalfWayIsPutBackAtOnceAndSaysSo) {
    const auto refusedAfter = [&](bool journalWritten) {
        return PostingJournal::guarded(station, journal, ownTables, [&] {
            tables::Table lines = station.open(entra::table);
            tables::LockedRow product = *station.open(estoque::table).lock(estoque::byCodigo, "1001");
            Row after = product;
            after.set(estoque::quant, 110);
            Row line{entra::table};
            line.set(entra::emp, station.emp()).set(entra::codigo, "1001").set(entra::quant_e, 10);
            PostingJournal posting;
            posting.change(estoque::table, product, after);
            posting.append(entra::table, lines.recordCount(), line);
            if (!journalWritten) throw Error{ErrorNumber::numericOverflow, "O valor não cabe no campo 'quant_e'."};
            posting.write(station, journal);
            product.copyFrom(after);
            product.commit();
            throw Error{ErrorNumber::writeFailed, "Falha ao gravar entra."};
        });
    };
    const std::size_t linesBefore = shop.rows(entra::table).size();
    for (const bool journalWritten : {true, false}) {
        SCOPED_TRACE(journalWritten ? "refused after the first write" : "refused before the journal");
        try {
            refusedAfter(journalWritten);
            ADD_FAILURE() << "the posting was not refused";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), journalWritten ? "Falha ao gravar entra. Nada foi gravado."
                                                      : "O valor não cabe no campo 'quant_e'.");
        }
        EXPECT_EQ(shop.stockOf("1001"), 100);
        EXPECT_EQ(shop.rows(entra::table).size(), linesBefore);
        EXPECT_FALSE(shop.files().exists(journal));
        EXPECT_TRUE(station.open(estoque::table).lock(estoque::byCodigo, "1001")) << "the lock was let go";
    }
}

}  // namespace
}  // namespace orvak::common
