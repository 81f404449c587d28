#include "stock/purchases/purchase_note.h"

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;

class PurchaseNoteWriter : public support::ShopTest {
protected:
    PurchaseHeader header() const {
        PurchaseHeader header{.codigo = numberOfNote(123), .cod_fornec = "01001", .modelo = "55", .serie = "1"};
        header.dtent = Date{2026, 3, 10};
        header.vl_nf = 1000;
        header.al = 17;
        header.basecal = 800;
        header.cd_fiscal = "1102";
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
        note.lines = {line, line};
        note.products = {{"1001", [](tables::Row& product) {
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
    EXPECT_EQ(shop.column(apagar::table, apagar::valor),
              (std::vector<Decimal>{Decimal::scaled(33334, 2), Decimal::scaled(33333, 2), Decimal::scaled(33333, 2)}));
}

TEST_F(PurchaseNoteWriter, WritesASecondSaveOverTheFirst) {
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));
    PurchaseHeader changed = header();
    changed.al = 18;
    changed.basecal = 500;
    changed.cd_fiscal = "2910";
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
    EXPECT_EQ(payableNumbers().size(), 3U);
    EXPECT_EQ(shop.column(apagar::table, apagar::valor)[0], Decimal::scaled(33334, 2));
}

TEST_F(PurchaseNoteWriter, WritesNothingWhileARowIsHeld) {
    ASSERT_TRUE(writePurchaseNote(station, typed(header())));
    const std::size_t payables = payableNumbers().size();
    PurchaseNote again = posted();
    {
        const tables::LockedRow held = shop.hold(apagar::table);
        const Result<void> written = writePurchaseNote(station, again);
        ASSERT_FALSE(written);
        EXPECT_STREQ(written.error().what(), "Erro ao tentar travar Registro");
    }
    {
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
    struct Run : PurchaseNoteWriter {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            const PurchaseNote note = posted();
            return support::crashesAtWrite(shop.files(), write, [&] { writePurchaseNote(station, note).orThrow(); });
        }

        void expectWholeOrAbsent() {
            recoverPurchaseNote(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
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
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWholeOrAbsent();
    }
    EXPECT_GT(write, 8U);
}

/// A note saved again as it was, cut short at each write, keeps the payables of its first save.
TEST(PurchaseNoteCrash, KeepsANoteSavedAgainAsItWas) {
    struct Run : PurchaseNoteWriter {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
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
            return faults->struck();
        }

        void expectFirstSave() {
            recoverPurchaseNote(station);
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

}  // namespace
}  // namespace orvak::stock
