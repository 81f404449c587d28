/*
 * Runs the import of a carried supplier note against a test shop and checks the rows it leaves.
 * The fixture seeds one fiscal code and describes a supplier note; a test turns that note into
 * XML, reads it back and hands it to keepCarriedNote, then looks at the work rows, entry lines,
 * supplier codes and archive. The size test instead goes through importCarriedKey and the
 * operator's screen.
 */
#include "fiscal/transport/carried_rows.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "data/tables/cfiscal.h"
#include "data/tables/cnpjest.h"
#include "data/tables/dupxml.h"
#include "data/tables/nfexml.h"
#include "data/tables/notaen.h"
#include "data/tables/xmlarq.h"
#include "fiscal/transport/carried_import.h"
#include "support/basics/supplier_note.h"
#include "support/shop/shop.h"

namespace orvak::transport {
namespace {

using namespace testing;
namespace nx = data::nfexml;
namespace ne = data::notaen;

class CarriedRows : public support::ShopTest {
protected:
    // The expected values of the first item come from this row: 6949 leads to 2949 in pr_cfop and
    // to 2202 in cfopest.
    CarriedRows() {
        shop.add(data::cfiscal::table,
                 "cd_fiscal|cfopentr|tipoaliq|cf|csosn|cst|cfopesto\n6949|2949|T|T17|102|000|2202");
    }

    // Goes through real XML, so the tests cover the parsing too. The result is dereferenced
    // unasked, so a note that cannot be read back has no place here.
    documents::XmlNote read(const support::SupplierNote& note) {
        return *documents::readXmlNote(support::supplierXml(note));
    }

    // The first code is in lower case so that the entry line can show it raised to A-10, and 2 at
    // 50 gives the subtotal of 100.
    const support::SupplierNote note{
        .recipientCnpj = "44555666000181",
        .items = {{.code = "a-10", .description = "MESA & CIA", .cfop = "6949", .quantity = 2, .unitPrice = 50},
                  {.code = "B20", .description = "CADEIRA", .icms = "60"},
                  {.code = "C30", .description = "LUMINARIA", .icms = "40", .ipiRate = 10}},
        .duplicates = {{"001", "2026-04-10", 60}, {"002", "2026-05-10", 60}}};
};

TEST_F(CarriedRows, AChosenFileFarLargerThanAnyNoteIsRefusedByItsSizeBeforeItIsRead) {
    // A sparse file: it takes no room on the disk, and would take a terabyte of memory once read.
    const os::Path file = station.folders().company / "grande.xml";
    // resize_file needs a file that exists, so an empty one is written first.
    shop.files().write(file, "");
    std::filesystem::resize_file(shop.files().nativePath(file), std::uintmax_t{1} << 40);
    std::optional<CarriedFile> carried;
    cashier.start([&] { carried = importCarriedKey(station); }).expectFocus("Browse arquivo XML:");
    cashier.enter("grande.xml").expectMessageWith("mais do que qualquer NF-e").expectFinished();
    EXPECT_FALSE(carried);
}

TEST_F(CarriedRows, EachItemGetsItsWorkRowAndEntryLineAndTheNoteIsArchivedOnce) {
    keepCarriedNote(station, read(note));
    const auto rows = shop.rows(nx::table);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_THAT(shop.column(nx::table, nx::itemp), ElementsAre("0001", "0002", "0003"));
    EXPECT_EQ(rows[0][nx::infnfe_id], support::supplierKey(note));
    EXPECT_EQ(rows[0][nx::pr_cfop], "2949");
    // Two duplicates meet three items: the first row ends with the number of the second duplicate,
    // the next row has none, and dupxml holds both.
    EXPECT_EQ(rows[0][nx::cobr_ndup], "002");
    EXPECT_EQ(rows[1][nx::cobr_ndup], "");
    EXPECT_EQ(rows[1][nx::pi_cst], "060");
    EXPECT_EQ(rows[2][nx::icmsvbc], 0) << "the IPI base is no ICMS base";
    EXPECT_EQ(shop.rows(data::dupxml::table).size(), 2U);

    const auto lines = shop.rows(ne::table);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0][ne::codigo], "A-10");
    EXPECT_EQ(lines[0][ne::subtotal], 100);
    EXPECT_EQ(lines[0][ne::tpproc], "L");
    EXPECT_EQ(lines[0][ne::cfopest], "2202");
    EXPECT_EQ(lines[1][ne::baseicms], 0) << "paid before";
    EXPECT_EQ(shop.rows(data::cnpjest::table).size(), 3U);

    // Keeping the same note again must add nothing, so the counts stay at one per item.
    keepCarriedNote(station, read(note));
    EXPECT_EQ(shop.rows(data::xmlarq::table).size(), 3U);
    EXPECT_EQ(shop.rows(data::cnpjest::table).size(), 3U);
    EXPECT_EQ(shop.rows(ne::table).size(), 3U);
}

TEST_F(CarriedRows, AQuantityTooWideForItsFieldEndsNothing) {
    support::SupplierNote wide = note;
    wide.items = {{.code = "X1", .description = "AREIA", .quantity = Decimal{1'000'000}, .unitPrice = 1}};
    keepCarriedNote(station, read(wide));
    const auto rows = shop.rows(nx::table);
    ASSERT_EQ(rows.size(), 1U);
    // The full quantity stays in quanta, while the narrower quantidade is left at zero.
    EXPECT_EQ(rows[0][nx::quanta], 1'000'000);
    EXPECT_EQ(rows[0][nx::quantidade], 0);
}

}  // namespace
}  // namespace orvak::transport
