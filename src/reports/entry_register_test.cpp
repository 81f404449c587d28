/*
 * Checks the entry book against a small shop whose notes are chosen so that each rule shows in a
 * sum. The fixture stores the same six notes before each test; a test then changes the march
 * filters, the profile or the notes and reads what entryRegisterText returns. Two tests compare
 * the whole text with a file kept in testdata, one of them by way of the screen and the cashier's
 * keys, and the others look for pieces of lines.
 */
#include "reports/entry_register.h"

#include <fstream>
#include <sstream>

#include "data/tables/empresa.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "stock/purchases/import_posting.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

/// Three purchase notes of March, one of them a freight note, and three that the book leaves out.
class EntryRegister : public support::ShopTest {
protected:
    EntryRegister() {
        station.change(data::empresa::table, [](tables::Row& company) {
            company.set(data::empresa::cgc, "11.222.333/0001-81").set(data::empresa::inscricao, "123456789");
        });
        shop.add(
            data::forneced::table,
            "codigo|nm_fant|nm_for\n09001|TECIDOS SA|TECIDOS SOCIEDADE ANONIMA\n09002||FORNECEDOR DE NOME LONGO LTDA");
        shop.empty(data::nfiscal::table);
        // The first three notes make the totals: 1000 less 50 of discount is 950, and 950 + 200 +
        // 300 = 1.450,00. The others each fail one rule: 126 has no value, 127 has an X in obx and
        // 128 enters on 1 April, a day past the period.
        shop.add(data::nfiscal::table,
                 "codigo|cod_fornec|dt_emissao|dtent|vl_nf|per_desc|basecal|al|esp|serie|cd_fiscal|valoricms|obx\n"
                 "000000123|09001|20260301|20260303|1000|50|950|17|NF|1|1102|161.5|\n"
                 "000000124|09002|20260302|20260302|200|0|200|12|NF|1|2353|24|\n"
                 "000000125|99999|20260305|20260305|300|0|0|0|NF|2|1102|0|\n"
                 "000000126|09001|20260305|20260305|0|0|0|0|NF|2|1102|0|\n"
                 "000000127|09001|20260305|20260305|10|0|0|0|NF|2|1102|0|X\n"
                 "000000128|09001|20260305|20260401|10|0|0|0|NF|2|1102|0|");
    }

    // Page 2, freight "S" and the blank date kind, which means by entry date, come from the
    // defaults.
    EntryRegisterFilters march{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 31}, .month = "MARCO/2026"};

    // Reads in binary so that line ends and form feeds come through unchanged. A file that cannot
    // be opened gives an empty string, so the comparison fails.
    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
    // Takes the second to last line of the book. With fewer than two lines the subtraction wraps
    // around and at() throws, which fails the test instead of reading out of range.
    std::string totalsLine(const EntryRegisterFilters& filters) {
        const std::vector<std::string> lines = splitLines(entryRegisterText(station, filters));
        return lines.at(lines.size() - 2);
    }
};

// The expected file was written by hand from the book's columns: never overwrite it with the program's output.
TEST_F(EntryRegister, PrintsTheBookByteForByte) {
    EXPECT_EQ(entryRegisterText(station, march), expected("entry_register.txt"));
}

// Freight note 124 is worth 200, so leaving it out takes 1.450,00 to 1.250,00. By emission date it
// stays out even with "S", and note 128, emitted on 5 March, comes in: 950 + 300 + 10 = 1.260,00.
TEST_F(EntryRegister, FreightCountsOnlyByEntryDateAndWhenIncluded) {
    EXPECT_THAT(totalsLine(march), HasSubstr("    1.450,00"));
    march.freight = "N";
    EXPECT_THAT(totalsLine(march), HasSubstr("    1.250,00"));
    march.dateKind = "1";
    march.freight = "S";
    // By emission date, the note entered in April belongs to March.
    EXPECT_THAT(totalsLine(march), HasSubstr("    1.260,00"));
    shop.profile(4);
    march.dateKind = "";
    // Under substitution the entry-date book totals what it prints, freight as the user chose, and no base or credit.
    EXPECT_THAT(totalsLine(march),
                HasSubstr("    1.450,00" + std::string(22, ' ') + "0,00" + std::string(11, ' ') + "0,00"));
    march.freight = "N";
    EXPECT_THAT(totalsLine(march), HasSubstr("    1.250,00"));
    EXPECT_THAT(entryRegisterText(station, march), HasSubstr("SUBS. TRIBUTARIA   "));
}

// The discount must come off only once: the total goes from 1.450,00 to 1.450,00 + 60,75 =
// 1.510,75.
TEST_F(EntryRegister, TakesAnImportedNoteAtWhatItCameTo) {
    // A supplier's NF-e of 67,50 in goods less 6,75 of discount: vNF 60,75.
    stock::ImportedNote imported{.key = std::string(43, '3') + "1", .codigo = stock::numberOfNote(321), .modelo = "55"};
    imported.serie = "1";
    imported.cod_fornec = "09001";
    imported.dt_emissao = imported.dtentra = Date{2026, 3, 9};
    imported.cdfiscal = "1102";
    imported.vl_nf = "60.75"_d;
    imported.per_desc = "6.75"_d;
    imported.items = {{.codigo = "S1",
                       .codfab = "1001",
                       .descricao = "ITEM",
                       .quantidade = 5,
                       .unitario = "13.5"_d,
                       .subtotal = "67.50"_d,
                       .quanta = 5,
                       .unit = "13.5"_d,
                       .st = "000",
                       .cfop = "1102"}};
    ASSERT_TRUE(stock::postImportedNote(station, imported));
    const std::vector<std::string> lines = splitLines(entryRegisterText(station, march));
    const auto line =
        std::ranges::find_if(lines, [](const std::string& text) { return text.find(" 000321 ") != std::string::npos; });
    ASSERT_NE(line, lines.end());
    EXPECT_THAT(*line, HasSubstr("      60,75      1102"));
    EXPECT_THAT(totalsLine(march), HasSubstr("    1.510,75"));
}

// Numbering starts at 2, so the 42nd note ends page 2 and the 43rd is the first line under the
// header of page 3.
TEST_F(EntryRegister, FortyTwoNotesFillAPageAndTheNextHasItsOwnNumber) {
    shop.empty(data::nfiscal::table);
    std::string notes = "codigo|cod_fornec|dtent|vl_nf|cd_fiscal";
    for (int note = 1; note <= 43; ++note) notes += format("\n{:09}|09001|20260310|1|1102", note);
    shop.add(data::nfiscal::table, notes);
    const std::string text = entryRegisterText(station, march);
    EXPECT_THAT(text, HasSubstr("Pagina - 0002"));
    EXPECT_THAT(text, HasSubstr("Pagina - 0003"));
    EXPECT_THAT(text, HasSubstr("Outras\r\n10/03/26           000000043"));
    EXPECT_EQ(std::ranges::count(text, '\f'), 2);
}

// The four bare enters keep the defaults of the fields between the dates and the month, so the
// saved report must equal the file that the march filters give.
TEST_F(EntryRegister, LeavingTheMonthMakesThePdfAndCloses) {
    cashier.start([&] { showEntryRegister(station); }).expectScreen("regentr").enter("01032026").enter("31032026");
    cashier.enter().enter().enter().enter().enter("MARCO/2026").expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "REGENTR.PDF"});
    EXPECT_THAT(cashier.transcript(), testing::Contains("notice:  GERANDO  REGENTR.PDF "));
    EXPECT_EQ(fromWindows1252(station.files().read(station.folders().textReport())), expected("entry_register.txt"));
}

}  // namespace
}  // namespace orvak::reports
