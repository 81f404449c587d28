/*
 * Checks which headers the notes report keeps, what it shows for them, and both outputs of its
 * screen. The fixture gives each document kind a header and adds two that must drop out; the
 * direct test compares flattened lines, and the screen test reads the written spreadsheet back and
 * then looks at the preview.
 */
#include "reports/sales/notes_in_period.h"

#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/basics/spreadsheet.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class NotesInPeriod : public support::ShopTest {
protected:
    NotesInPeriod() {
        shop.empty(data::notasaid::table);
        // Header 0000002 has a coupon of zeros and 0000005 falls a day late, so neither may appear
        // on 10 March. The spaces around the first name must be gone in the spreadsheet.
        shop.add(data::notasaid::table,
                 "nota|cliente|nome|data|tipo1|nf_fiscal|cupomf|nnfce|modelo|nprot|total\n"
                 "0000004|0000001| ZULEIDE |20260310|CH|0000777||000000123|55|135|100\n"
                 "0000001|0000002|ANTONIO|20260310|D||000456||65||20\n"
                 "0000002|0000002|ANTONIO|20260310|D||000000|||\n"
                 "0000003|0000001|ZULEIDE|20260310|D|||000000009|65|136|30\n"
                 "0000005|0000001|ZULEIDE|20260311|D|0000778|||55|137|40");
        shop.empty(data::saida::table);
        // Only the first two items belong to a header's customer: 5 - 2 = 3 for 0000004. The 7 and
        // the 1 name other customers and must not count.
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|quantidade\n"
                 "0000004|0000001|C|5\n0000004|0000001|D|2\n0000004|0000009|C|7\n0000001|0000003|C|1");
    }

    // Flattens each line to its number, document, net quantity, type and authorisation, so one
    // comparison covers both the choice of rows and their order.
    std::vector<std::string> lines(const NoteFilters& filters) {
        std::vector<std::string> shown;
        const WorkTable table = notesInPeriod(station, filters);
        for (const WorkTable::Row& line : table.rows()) {
            using namespace noteLine;
            shown.push_back(trim(std::get<std::string>(line[NUMERO])) + "|" + std::get<std::string>(line[NFCE_NFE]) +
                            "|" + std::get<Decimal>(line[QUANTIDADE]).toString() + "|" +
                            std::get<std::string>(line[TIPO]) + "|" + std::get<std::string>(line[AUT]));
        }
        return shown;
    }

    const Date day{2026, 3, 10};
};

TEST_F(NotesInPeriod, EveryHeaderWithADocumentNumber) {
    EXPECT_EQ(lines({day, day}),
              (std::vector<std::string>{"|000456|0|D|NAO", "0000003|000000009|0|D|SIM", "0000004|0000777|3|C|SIM"}));
    // The filter "C" finds the type "CH", which the one-character TIPO column shows as "C".
    EXPECT_EQ(lines({day, day, "C"}), (std::vector<std::string>{"0000004|0000777|3|C|SIM"}));
    EXPECT_EQ(lines({day, day, "", "0000002"}), (std::vector<std::string>{"|000456|0|D|NAO"}));
}

TEST_F(NotesInPeriod, TheSpreadsheetOrTheLayoutByModel) {
    // Four enters accept the two dates, the customer and the payment type as proposed, which
    // leaves 10 March as the whole period.
    cashier.start([&] { showNotesInPeriod(station); }).expectScreen("notas").enter().enter().enter().enter();
    cashier.expectMessage("Confirma Gerar Arquivo para EXCEL?" + spaces(38)).answer(forms::Answer::yes);
    cashier.expectFinished();
    const os::Path sheet = station.folders().company / "notas.xls";
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{sheet});
    // The date 46091.0 is the spreadsheet's day number for 10 March 2026. Text order puts
    // "000000009" first and "000456" last, because its fourth character is already a 4.
    EXPECT_EQ(support::readSpreadsheet(station.files().nativePath(sheet)),
              "CODIGO|CLIENTE|DT_EMISSAO|NUMERO|VALOR|VEND|NFCE_NFE|QUANTIDADE|TIPO|MODELO|AUT\n"
              "0000001|ZULEIDE|46091.0|0000003|30.0||000000009|0.0|D|65|SIM\n"
              "0000001|ZULEIDE|46091.0|0000004|100.0||0000777|3.0|C|55|SIM\n"
              "0000002|ANTONIO|46091.0||20.0||000456|0.0|D|65|NAO\n");  // in the text order of the numbers
    cashier.start([&] { showNotesInPeriod(station); }).enter().enter().enter().enter();
    cashier.expectMessage("Confirma Gerar Arquivo para EXCEL?" + spaces(38)).answer(forms::Answer::no);
    // Both models must show in one preview, which proves the grouping.
    cashier.expectText("Modelo 55").expectText("Modelo 65").press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
