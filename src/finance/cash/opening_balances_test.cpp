/*
 * Runs the renewal of opening-balance lines and the zeroing of stock against a test shop's tables.
 * The renewal tests write archives, seed `saida` where old lines matter, run the job, then read
 * the "ENCE" lines back as short strings. The archives must exist before the job starts, since it
 * refuses a folder that lacks one. The zeroing is driven through the cashier's answers instead.
 */
#include "finance/cash/opening_balances.h"

#include "data/seeds.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::UnorderedElementsAre;
namespace saida = data::saida;

// The archives go to the same network folder that the job is given, and the limit date that
// `renew` passes is the one that `openingLines` expects on the lines of company "00".
class OpeningBalances : public support::ShopTest {
protected:
    /// The archives as a store closing writes them, beside the tables.
    void archive(std::string_view entries, std::string_view items) {
        const os::Path folder = station.folders().network;
        // The layouts come from the live tables, so an archive has the same columns as the table
        // it was taken from.
        tables::TableFile{shop.files(), folder / "ENTRAE"}.create(station.open(data::entra::table).layout());
        tables::TableFile{shop.files(), folder / "SAIDAS"}.create(station.open(saida::table).layout());
        const auto fill = [&](const char* name, const tables::TableDef& like, std::string_view rows) {
            tables::TableFile{shop.files(), folder / name}.open().appendAll(data::parseRows(like, rows));
        };
        fill("ENTRAE", data::entra::table, entries);
        fill("SAIDAS", saida::table, items);
    }

    Result<void> renew(std::optional<std::string> company) {
        return renewOpeningBalances({.files = shop.files(),
                                     .folder = station.folders().network,
                                     .company = std::move(company),
                                     .limit = Date{2026, 3, 9}});
    }

    /// `codigo tipo quantidade` of each opening-balance line of the company.
    std::vector<std::string> openingLines(const std::string& company) {
        std::vector<std::string> lines;
        for (const tables::Row& line : shop.rows(saida::table)) {
            if (line[saida::nota] != "ENCE" || line[saida::emp] != company) continue;
            lines.push_back(line[saida::codigo] + " " + line[saida::tipo_c_d] + " " +
                            line[saida::quantidade].toString());
            // Only "00" is checked for the date: a test may seed a line of "01" without one, and a
            // renewal of "00" leaves that line as it was.
            if (company == "00") {
                EXPECT_EQ(line[saida::datal], Date(2026, 3, 9));
            }
        }
        return lines;
    }
};

TEST_F(OpeningBalances, CarryTheNetOfTheArchivedMovementsOfEachProduct) {
    shop.add(saida::table, "emp|nota|codigo|tipo_c_d|quantidade\n00|ENCE|1004|D|50\n01|ENCE|1004|D|8");
    // Product 1001 comes to 10 - 4 + 1 = 7. The "*" item of 1002 counts as outgoing, giving C 5.
    // Product 1006 nets 2 - 2 = 0 and gets no line, and the old line of 1004 goes because nothing
    // archived stands behind it.
    archive("emp|codigo|quant_e\n00|1001|10\n00|1003|1000000\n00|1006|2",
            "emp|codigo|tipo_c_d|quantidade\n00|1001|C|4\n00|1001|D|1\n00|1002|*|5\n00|1006|C|2\n01|1001|C|3");
    ASSERT_TRUE(renew("00"));
    EXPECT_THAT(openingLines("00"), UnorderedElementsAre("1001 D 7", "1002 C 5", "1003 D 1000000"));
    // The archived C 3 of "01" is ignored, as the job names "00" alone.
    EXPECT_THAT(openingLines("01"), UnorderedElementsAre("1004 D 8"));
}

/// A net larger than one sale line keeps is carried by as many lines as it takes, so that the balance stays whole.
TEST_F(OpeningBalances, ANetLargerThanALineKeepsTakesAsManyLines) {
    // Two full lines of 9999999.999 carry 19999999.998, which leaves 5000000.003 for the third.
    archive("emp|codigo|quant_e\n00|1001|25000000,001", "emp|codigo|tipo_c_d|quantidade\n00|1002|C|1");
    ASSERT_TRUE(renew("00"));
    EXPECT_THAT(openingLines("00"),
                UnorderedElementsAre("1001 D 9999999.999", "1001 D 9999999.999", "1001 D 5000000.003", "1002 C 1"));
}

TEST_F(OpeningBalances, ThePurgeRenewsEveryCompanyItArchived) {
    // With no company named, the products in `estoque` decide who is renewed, so "01" needs one
    // there. Its net is 9 - 2 = 7.
    shop.add(data::estoque::table, "emp|codigo|tipo\n01|1001|L");
    archive("emp|codigo|quant_e\n00|1001|3\n01|1001|9", "emp|codigo|tipo_c_d|quantidade\n01|1001|C|2");
    ASSERT_TRUE(renew(std::nullopt));
    EXPECT_THAT(openingLines("00"), UnorderedElementsAre("1001 D 3"));
    EXPECT_THAT(openingLines("01"), UnorderedElementsAre("1001 D 7"));
}

TEST_F(OpeningBalances, NeedTheItemsInExclusiveUse) {
    archive("emp|codigo|quant_e\n00|1001|3", "emp|codigo|tipo_c_d|quantidade\n00|1001|C|2");
    // Kept in a variable so that the hold on `saida` lasts through the renewal.
    const auto held = shop.hold(saida::table);
    EXPECT_FALSE(renew("00"));
}

/// The archives are what the job reads: without either it refuses, naming it, and leaves every file as it was, with no
/// archive of its own making beside them.
TEST_F(OpeningBalances, AFolderWithoutAnArchiveIsRefusedChangingNothing) {
    // Dated with the job's limit, because `openingLines` checks the date of this untouched line
    // too.
    shop.add(saida::table, "emp|nota|codigo|tipo_c_d|quantidade|datal\n00|ENCE|1004|D|50|20260309");
    const os::Path folder = station.folders().network;
    for (const char* missing : {"SAIDAS", "ENTRAE"}) {
        SCOPED_TRACE(missing);
        // The pass before leaves one archive behind; clearing both makes each pass lack just the
        // one it names.
        for (const char* name : {"SAIDAS.dbf", "ENTRAE.dbf"}) shop.files().remove(folder / name);
        archive("emp|codigo|quant_e\n00|1001|3", "emp|codigo|tipo_c_d|quantidade\n00|1001|C|2");
        shop.files().remove(folder / (std::string{missing} + ".dbf"));
        // Taken after the removal, so an archive created by the job itself would show up as a
        // difference.
        const std::vector<os::Path> before = shop.files().list(folder / "*");
        const std::string lines = shop.files().read(folder / "saida.dbf");

        const Result<void> renewed = renew("00");
        ASSERT_FALSE(renewed);
        EXPECT_EQ(renewed.error().message(), format("A pasta {} não tem a tabela {}", folder, missing));
        EXPECT_EQ(shop.files().list(folder / "*"), before);
        EXPECT_EQ(shop.files().read(folder / "saida.dbf"), lines);
        EXPECT_THAT(openingLines("00"), UnorderedElementsAre("1004 D 50"));
    }
}

TEST_F(OpeningBalances, TheZeroingCancelsEachProductAfterTwoQuestions) {
    shop.add(data::entra::table, "emp|n_fiscal|codigo|quant_e|dataen\n00|ACFILAL|1001|5|20260310");
    cashier.start([this] { zeroProductStock(station); })
        .expectMessageWith("Zerar estoque ?")
        .answer(forms::Answer::yes);
    // A no to the second question ends the run with the added `entra` line still there.
    cashier.expectMessageWith("Tem Certeza ?").answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.rows(data::entra::table).size(), 7U);

    cashier.start([this] { zeroProductStock(station); }).answer(forms::Answer::yes).answer(forms::Answer::yes);
    cashier.expectFinished();
    EXPECT_EQ(shop.stockOf("1001"), 0);
    // One row fewer than after the refusal: zeroing leaves `entra` shorter, even though the
    // balance is brought to zero.
    EXPECT_EQ(shop.rows(data::entra::table).size(), 6U);
}

}  // namespace
}  // namespace orvak::finance
