/*
 * Seeds a demo shop with one month of sales and a purchase, then checks that the SINTEGRA file,
 * the SPED file and each sale's NF-e XML state the same amounts. The fixture's constructor writes
 * the table rows, and the tests read those rows back through the file writers on one side and
 * through the XML builder on the other. The XML serves as the expected value, so the sale table
 * holds no expected results of its own. Sales are matched across the sources by the last six
 * digits of the fiscal number. Every test runs once per tax regime, on rows seeded anew by the
 * constructor.
 */
#include <map>
#include <set>

#include "data/tables/bl0100.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/loading.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sintegra/sintegra_variants.h"
#include "fiscalfiles/sped/sped_file.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/fiscal_lines.h"
#include "support/notes/sample_note.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;

// Reads a fixed-width SINTEGRA amount, which has no decimal separator: the last two digits are the
// cents, so 000000005000 is 50.00.
Decimal cents(std::string_view digits) {
    return Decimal::scaled(leadingInteger(digits), 2);
}

/// What the three sides say of a note: its total, ICMS base and ICMS.
struct Totals {
    Decimal total;
    Decimal base;
    Decimal icms;
    // Comparing all three amounts at once lets one EXPECT_EQ cover a note. With the stream
    // operator below, a failure prints the amounts themselves.
    bool operator==(const Totals&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Totals& totals) {
    return out << totals.total.toString(2) << " / " << totals.base.toString(2) << " / " << totals.icms.toString(2);
}

/// One case of the month: a sale's items as the counter stores them.
struct SaleCase {
    const char* name;
    std::string header;  ///< nota|nf_fiscal|frete|icmsubst
    // One item per line, in the column order of the insert into saida. The fixture copies the line
    // whole into the row, so a field moved here must move there too.
    std::string items;   ///< codigo|quantidade|unitario|desconto|codfisc|st|bicms|vlicms|imposto|totalipi|basesub
};

/// `T`, `E` and `S` stand for the regime's taxed, exempt and substituted situations, `I` for the IPI of a firm that
/// charges it. The values are those the NF-e counter keeps: an item of CST 000 at the state's internal rate on its
/// total before discount, as the note declares it.
const SaleCase saleCases[] = {
    {"a taxed and an exempt item", "0100001|0000901|0|0",
     "1001|5|10|0|5102|T|50|8.50|17|0|0\n1004|3|10|0|5102|E|0|0|0|0|0"},
    {"a discount", "0100002|0000902|0|0", "1001|4|10|2|5102|T|40|6.80|17|0|0"},
    {"IPI", "0100003|0000903|0|0", "1001|2|50|0|5102|T|100|17|17|I|0"},
    {"freight", "0100004|0000904|15|0", "1002|1|100|0|5102|T|100|17|17|0|0"},
    {"tax substitution", "0100005|0000905|0|4.20", "1005|2|21|0|5405|S|0|0|0|0|42"},
};

// The values that replace the marks of the sale table under one regime. The name also ends up in
// the test's name, so it must be unique and made of letters, digits or underscores.
struct Regime {
    std::string name;
    std::string code;  ///< `config.simples`
    std::string taxed;
    std::string exempt;
    std::string substituted;
    std::string ipi;
};

// The simples regime uses the three-digit CSOSN codes where the normal one uses CST, and its IPI
// is 0. Under normal, the IPI sale carries 10 on a total of 100.
const Regime regimes[] = {{"normal", "3", "000", "040", "060", "10"}, {"simples", "1", "101", "102", "500", "0"}};

// Swaps each mark for the regime's value, working on its own copy of the items. The pipes on both
// sides are part of the search, so only a field that is exactly the mark matches. Under normal,
// 1001|2|50|0|5102|T|100|17|17|I|0 becomes 1001|2|50|0|5102|000|100|17|17|10|0.
std::string inRegime(std::string items, const Regime& regime) {
    for (const auto& [mark, cst] :
         {std::pair{"|T|", regime.taxed}, {"|E|", regime.exempt}, {"|S|", regime.substituted}, {"|I|", regime.ipi}}) {
        // Searching again from the start ends because the replacement never contains the mark. It
        // puts both pipes back, so a neighbouring mark that shares one is still found.
        for (auto at = items.find(mark); at != std::string::npos; at = items.find(mark)) {
            items.replace(at, 3, "|" + cst + "|");
        }
    }
    return items;
}

/// March 2026: the sales of the table above as NF-e, and a purchase at two rates, in each regime.
class FiscalAgreement : public support::ShopTest, public testing::WithParamInterface<Regime> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already
    // choose the firm's regime here.
    FiscalAgreement() : support::ShopTest(demo::Firm{.regime = GetParam().code}) {
        // The tables are emptied before they are filled, so the files and the sums compared later
        // rest on the rows written below.
        shop.empty(bl0100::table);
        shop.add(bl0100::table, "campo2|campo3|campo5\nJOAO CONTADOR|12345678909|ES012345");
        shop.set(filial::table, filial::cod_mun, "3205309");
        shop.empty(notasaid::table);
        shop.empty(saida::table);
        shop.empty(entra::table);
        for (const SaleCase& sale : saleCases) {
            const auto header = split(sale.header, '|');
            shop.add(notasaid::table,
                     "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie|icm|frete|icmsubst\n" + header[0] +
                         "|" + header[1] + "|C|NF|20260310|0100003|5102|55|1|17|" + header[2] + "|" + header[3]);
            std::string rows;
            for (const std::string& item : splitLines(inRegime(sale.items, GetParam()))) {
                const auto fields = split(item, '|');
                // Quantity times unit price, with the discount left out: the sale of 4 at 10 with
                // a discount of 2 stores 40.00.
                const Decimal total =
                    (Decimal::parse(fields[1]).value() * Decimal::parse(fields[2]).value()).rounded(2);
                rows += header[0] + "|0100003|20260310|C|" + item + "|" + total.toString(2) + "\n";
            }
            shop.add(saida::table,
                     "nota|cliente|datal|tipo_c_d|codigo|quantidade|unitario|desconto|codfisc|st|bicms|vlicms|imposto|"
                     "totalipi|basesub|total1\n" +
                         rows);
            // The header's sums, as the counter keeps them.
            Decimal base;
            Decimal icms;
            Decimal ipi;
            // The sums are read back from the stored items, so this has to follow the insert into
            // saida. The first sale gives a base of 50 and an ICMS of 8.50, its exempt item adding
            // nothing.
            for (const tables::Row& line : station.open(saida::table).matching(saida::byNota, {header[0]})) {
                base += line[saida::bicms];
                icms += line[saida::vlicms];
                ipi += line[saida::totalipi];
            }
            shop.set(notasaid::table, notasaid::byNota, {header[0]}, notasaid::basecal, base);
            shop.set(notasaid::table, notasaid::byNota, {header[0]}, notasaid::imposto, icms);
            shop.set(notasaid::table, notasaid::byNota, {header[0]}, notasaid::totalipi, ipi);
            // The counter spreads the note's freight over its items.
            if (header[2] != "0")
                shop.set(saida::table, saida::byNota, {header[0]}, saida::frete, Decimal::parse(header[2]).value());
        }
        // Product 1001 comes in at 17 percent of 200, which is 34, and 1002 at 12 percent of 100,
        // which is 12. The products test lists these two codes as bought, and the credit of 46,00
        // is their sum, so changes here must be carried there.
        shop.add(entra::table,
                 "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                     station.emp() + "|000957|01001|1001|10|20|20260305|1102|000|200|34|17\n" + station.emp() +
                     "|000957|01001|1002|5|20|20260305|1102|000|100|12|12\n");
    }

    /// The note's own XML, its `infNFe`.
    xml::Element xmlContent(const std::string& nota) {
        const tables::Row header = shop.header(nota);
        documents::StoredNote stored = documents::loadNote(station, header, documents::Model::nfe);
        stored.note.header.chavenf = documents::AccessKey{.stateCode = stored.note.emitter.municipality.substr(0, 2),
                                                          .yearMonth = "2603",
                                                          .cnpj = digitsOnly(stored.note.emitter.cnpj),
                                                          .model = documents::Model::nfe,
                                                          .number = leadingInteger(header[notasaid::nf_fiscal]),
                                                          .emission = documents::normalEmission,
                                                          .code = "12300000"}
                                         .text();
        return support::contentOf(documents::buildNfe(stored.note, documents::Dialect::lines));
    }

    /// The note's own XML: vNF, vBC and vICMS of its totals.
    Totals xmlTotals(const std::string& nota) {
        const xml::Element content = xmlContent(nota);
        return {support::spedAmount(support::valuesOf(content, "total/ICMSTot/vNF")),
                support::spedAmount(support::valuesOf(content, "total/ICMSTot/vBC")),
                support::spedAmount(support::valuesOf(content, "total/ICMSTot/vICMS"))};
    }
};

/// What a note's XML says of its items, as register 54 sums them, and of each product, as register 75 names it.
struct XmlItems {
    Decimal value;  ///< vProd less vDesc
    Decimal base;
    Decimal ipi;
    Decimal freight;
    std::map<std::string, std::string> descriptions;
    std::map<std::string, std::string> rates;  ///< pICMS as whole percent, "0000" without one
};

XmlItems itemsOf(const xml::Element& content) {
    XmlItems items;
    for (const xml::Element* item : content.findAll("det")) {
        const std::string code = item->textOf("prod/cProd");
        items.value +=
            support::spedAmount(item->textOf("prod/vProd")) - support::spedAmount(item->textOf("prod/vDesc"));
        // The group below ICMS is named after the item's tax situation, such as ICMS00 or
        // ICMSSN101, so the wildcard reads the field whichever group the note has.
        items.base += support::spedAmount(item->textOf("imposto/ICMS/*/vBC"));
        items.ipi += support::spedAmount(item->textOf("imposto/IPI/IPITrib/vIPI"));
        items.descriptions[code] = item->textOf("prod/xProd");
        const Decimal rate = support::spedAmount(item->textOf("imposto/ICMS/*/pICMS"));
        // Gives the rate the four-digit form of register 75, whose last two digits are decimals:
        // 17 becomes 1700. If a product appears twice in a note, its first rate is kept, while the
        // description above takes the last.
        items.rates.try_emplace(code, zeroPadded(leadingInteger(rate.toString(0)), 2) + "00");
    }
    items.freight = support::spedAmount(content.textOf("total/ICMSTot/vFrete"));
    return items;
}

// Sums the register 54 lines per note and collects register 75 per product, then holds both
// against the XML of each sale.
TEST_P(FiscalAgreement, TheItemsAndProductsOfTheFileAgreeWithTheNotesXml) {
    const SintegraRequest march{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}};
    const std::vector<std::string> sintegra = sintegraLines(station, march).value();
    std::map<std::string, XmlItems> byRegister54;
    std::map<std::string, std::pair<std::string, std::string>> byRegister75;  ///< description and ICMS rate
    for (const std::string& line : sintegra) {
        // Offsets count from zero. Position 27 is the first digit of the CFOP, and 5 or above
        // marks an output: the sales' 5102 passes, the purchase's 1102 does not.
        if (line.starts_with("54") && mid(line, 27, 1) >= "5") {
            XmlItems& items = byRegister54[mid(line, 21, 6)];
            // Item number 991 is the note's freight line, whose amount stands in the discount
            // column at 74. Its other columns are left out of the item sums.
            if (mid(line, 34, 3) == "991") {
                items.freight += cents(mid(line, 74, 12));
            } else {
                items.value += cents(mid(line, 62, 12));
                items.base += cents(mid(line, 86, 12));
                items.ipi += cents(mid(line, 110, 12));
            }
        }
        if (line.starts_with("75"))
            byRegister75[trim(mid(line, 18, 14))] = {trim(mid(line, 40, 53)), mid(line, 104, 4)};
    }
    // The purchase names its products first, with its own rates.
    const std::set<std::string> bought = {"1001", "1002"};
    for (const SaleCase& sale : saleCases) {
        SCOPED_TRACE(sale.name);
        const auto header = split(sale.header, '|');
        const XmlItems xml = itemsOf(xmlContent(header[0]));
        // Without this, a note with no items would skip the product loop below and pass unchecked.
        ASSERT_FALSE(xml.descriptions.empty());
        // Indexing adds an entry of zeros for a note the file lacks, so a missing sale shows up as
        // differing amounts.
        const XmlItems& written = byRegister54[right(header[1], 6)];
        EXPECT_EQ(written.value, xml.value);
        EXPECT_EQ(written.base, xml.base);
        EXPECT_EQ(written.ipi, xml.ipi);
        EXPECT_EQ(written.freight, xml.freight);
        for (const auto& [code, description] : xml.descriptions) {
            // Stops before the lookups below, which would otherwise insert an empty entry for a
            // product the file lacks.
            ASSERT_TRUE(byRegister75.contains(code)) << code;
            EXPECT_EQ(byRegister75[code].first, left(description, 53)) << code;
            // A bought product may carry the purchase's rate: 1002 came in at 12 percent and is
            // sold at 17. That leaves 1004 and 1005 for the rate check.
            if (!bought.contains(code)) {
                EXPECT_EQ(byRegister75[code].second, xml.rates.at(code)) << code;
            }
        }
    }
}

// Compares total, base and ICMS per note across register 50, C100 and the XML, then goods and
// discount, then has both written files checked for layout, and last ties the month's ICMS to
// E110.
TEST_P(FiscalAgreement, TheFilesAndTheNotesXmlAgreeOnEveryTotal) {
    const SintegraRequest march{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}};
    const std::vector<std::string> sintegra = sintegraLines(station, march).value();
    const std::string sped = spedText(station, {.first = march.period.first, .last = march.period.last}).value();
    std::map<std::string, Totals> byRegister50;
    for (const support::Register50& line : support::register50Lines(sintegra)) {
        if (line.own && line.output) {
            // A note can have several register 50 lines, one for each rate, as with a taxed and an
            // exempt item, so they are added up. C100 has one line per note and is simply
            // assigned.
            Totals& totals = byRegister50[line.number];
            totals.total += line.totals.total;
            totals.base += line.totals.base;
            totals.icms += line.totals.icms;
        }
    }
    std::map<std::string, Totals> byC100;
    for (const support::C100& line : support::c100Lines(sped)) {
        if (line.output) byC100[line.number] = {line.totals.total, line.totals.base, line.totals.icms};
    }
    // VL_DESC and VL_MERC of each sale's C100, by its number.
    std::map<std::string, std::pair<Decimal, Decimal>> goodsByC100;
    for (const std::string& line : splitLines(sped)) {
        const auto fields = split(line, '|');
        // Lines begin with a pipe, so field 0 is empty and the indexes equal the layout's field
        // numbers. The size is tested first because fields up to 16 are read; a 1 in field 2 marks
        // an output.
        if (fields.size() > 16 && fields[1] == "C100" && fields[2] == "1") {
            // Padding to six digits gives the same key as the last six digits of the stored
            // number: 901 and 0000901 both become 000901.
            goodsByC100[zeroPadded(leadingInteger(fields[8]), 6)] = {support::spedAmount(fields[14]),
                                                                     support::spedAmount(fields[16])};
        }
    }
    Decimal xmlIcms;
    for (const SaleCase& sale : saleCases) {
        SCOPED_TRACE(sale.name);
        const auto header = split(sale.header, '|');
        const std::string number = right(header[1], 6);
        const Totals xml = xmlTotals(header[0]);
        xmlIcms += xml.icms;
        EXPECT_EQ(byRegister50[number], xml);
        EXPECT_EQ(byC100[number], xml);
        const xml::Element content = xmlContent(header[0]);
        EXPECT_EQ(goodsByC100[number],
                  std::pair(support::spedAmount(support::valuesOf(content, "total/ICMSTot/vDesc")),
                            support::spedAmount(support::valuesOf(content, "total/ICMSTot/vProd"))));
    }
    const SintegraOutcome sintegraFile = writeSintegraFile(station, march).value();
    EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(sintegraFile.file)), "");
    const SpedOutcome spedFile =
        writeSpedFile(station, {.first = march.period.first, .last = march.period.last}).value();
    EXPECT_EQ(support::fileFaults("check-sped", shop.files().nativePath(spedFile.file)), "");
    // The sales' ICMS is the month's debit, the purchase's 46,00 its credit.
    std::string debits = xmlIcms.toString(2);
    std::ranges::replace(debits, '.', ',');
    EXPECT_THAT(sped, testing::HasSubstr("|E110|" + debits + "|"));
}

// All the forms are expected at one path, so each is checked right after it is written and before
// the next one replaces it.
TEST_P(FiscalAgreement, EveryFormOfTheSintegraFilePassesTheLayoutChecker) {
    const common::SintegraPeriod march{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    const os::Path file = station.folders().company / "SINT0326.TXT";
    const auto faultsOf = [&] { return support::fileFaults("check-sintegra", shop.files().nativePath(file)); };
    for (const SintegraGenerator generator :
         {SintegraGenerator::withoutWriteCorrections, SintegraGenerator::earlier, SintegraGenerator::withNfce}) {
        writeVariantFile(station, generator, march, march.last).value();
        EXPECT_EQ(faultsOf(), "") << static_cast<int>(generator);
    }
    // The second coupon form stores its corrections, so it comes last.
    for (const CouponStage stage :
         {CouponStage::couponSales, CouponStage::withDeletedCoupons, CouponStage::secondForm}) {
        writeCouponStageFile(station, stage, march, march.last).value();
        EXPECT_EQ(faultsOf(), "") << static_cast<int>(stage);
    }
}

// Runs each test once per regime and ends its name with normal or simples, which shows the failing
// regime in the output.
INSTANTIATE_TEST_SUITE_P(Regimes, FiscalAgreement, testing::ValuesIn(regimes),
                         [](const testing::TestParamInfo<Regime>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::fiscalfiles
