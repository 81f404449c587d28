#include <gmock/gmock.h>

#include "data/tables/bl0100.h"
#include "data/tables/cfiscal.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/nfiscal.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sped/sped_file.h"
#include "fiscalfiles/sped/sped_test_shop.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"
#include "stock/purchases/import_screen.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/fiscal_lines.h"
#include "support/basics/supplier_note.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;

/// A supplier's NF-e of March with a discount on each item, imported and posted as the user does it.
class ImportedPurchaseTotals : public support::ShopTest {
protected:
    ImportedPurchaseTotals() {
        prepareForSped(shop);
        shop.switches().codauto = true;
        shop.switches().tmcod = 4;
        shop.setWhere(cfiscal::table, cfiscal::cd_fiscal, "5102", cfiscal::cfopentr, "1102");
        shop.setWhere(cfiscal::table, cfiscal::cd_fiscal, "5102", cfiscal::tipoaliq, "T");
    }

    /// 67,50 in goods less 6,75 of discount: 60,75.
    void importNote() {
        support::SupplierNote note{.emitterCnpj = "44555666000181", .recipientCnpj = "11222333000181", .number = 321};
        note.items = {{.code = "CAM-1", .quantity = 3, .unitPrice = "12.5"_d, .icmsRate = 17, .discount = "3.75"_d},
                      {.code = "CAM-2", .quantity = 2, .unitPrice = 15, .icmsRate = 17, .discount = 3}};
        note.duplicates = {{"1", "2026-04-09", "60.75"_d}};
        const std::string xml = support::supplierXml(note);
        ASSERT_THAT(xml, testing::HasSubstr("<vNF>60.75</vNF>"));
        const os::Path file = station.folders().company / "nota.xml";
        shop.files().write(file, xml);
        cashier.start([this, file] { stock::importSupplierNoteFile(station, file); }).expectScreen("impoxml");
        cashier.click("Vizualizar NF-e").click("Gerar Código").expectMessage("1007").expectMessage("1008");
        cashier.click("Importar NF-e").expectMessage("Nota de entrada Gerada com sucesso").expectFinished();
    }

    const SintegraRequest march{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}};
    const SpedRequest spedMarch{.first = march.period.first, .last = march.period.last};
};

/// The amounts of the file's lines of one register, by their field numbers (REG is 1).
std::vector<Decimal> fieldsOf(const std::string& sped, std::string_view reg, std::size_t field) {
    std::vector<Decimal> amounts;
    for (const std::string& line : splitLines(sped)) {
        const auto fields = split(line, '|');
        if (fields.size() > field && fields[1] == reg) amounts.push_back(support::spedAmount(fields[field]));
    }
    return amounts;
}

TEST_F(ImportedPurchaseTotals, TheMonthsFilesDeclareTheTotalThatTheNoteCarries) {
    importNote();
    // The header keeps the note as a typed one does: its value before the discount, and the discount.
    const tables::Row header = shop.rows(nfiscal::table).back();
    EXPECT_EQ(header[nfiscal::vl_nf], "67.50"_d);
    EXPECT_EQ(header[nfiscal::per_desc], "6.75"_d);
    EXPECT_EQ(header[nfiscal::acrescimo], 0);
    const Decimal note = "60.75"_d;

    const std::string sped = spedText(station, spedMarch).value();
    const std::vector<support::C100> notes = support::c100Lines(sped);
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0].totals.total, note);
    EXPECT_THAT(fieldsOf(sped, "C100", 14), testing::ElementsAre("6.75"_d));   // VL_DESC
    EXPECT_THAT(fieldsOf(sped, "C100", 16), testing::ElementsAre("67.50"_d));  // VL_MERC
    EXPECT_THAT(fieldsOf(sped, "C190", 5), testing::ElementsAre(note));
    // Each item declares its value and its discount, which net to the note.
    const std::vector<Decimal> values = fieldsOf(sped, "C170", 7);
    const std::vector<Decimal> discounts = fieldsOf(sped, "C170", 8);
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(values[0] + values[1], "67.50"_d);
    EXPECT_EQ(values[0] + values[1] - discounts[0] - discounts[1], note);

    Decimal declared;
    for (const support::Register50& line : support::register50Lines(sintegraLines(station, march).value())) {
        if (!line.own && !line.output) declared += line.totals.total;
    }
    EXPECT_EQ(declared, note);

    const SpedOutcome spedFile = writeSpedFile(station, spedMarch).value();
    EXPECT_EQ(support::fileFaults("check-sped", shop.files().nativePath(spedFile.file)), "");
    const SintegraOutcome sintegraFile = writeSintegraFile(station, march).value();
    EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(sintegraFile.file)), "");
    // The check report finds the note's register 50 lines at the note's own total.
    EXPECT_EQ(sintegraFile.differences, 0);
}

}  // namespace
}  // namespace orvak::fiscalfiles
