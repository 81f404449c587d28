/*
 * Checks the note mirror twice over: the first test reads the returned lines and billing directly,
 * the second works the screen as a cashier would. The fixture supplies one complete note, 000123A,
 * and one with gaps, 0000124. Item, customer, unit and billing sit in separate tables tied by code
 * or number, so a broken join shows up as a wrong or blank column.
 */
#include "reports/note_mirror.h"

#include "data/tables/angi.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace mirrorLine;

class NoteMirrors : public support::ShopTest {
protected:
    NoteMirrors() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table, "emp|codigo|emb\n00|1001|CX");
        shop.add(data::cliente::table, "codigo|nm_cli\n0200001|HOSPITAL SAO LUCAS");
        shop.add(data::notasaid::table, "nota|cliente|nf_fiscal\n0000001|0200001|000123A\n0000002|0299999|0000124");
        // Code 1002 is stored ahead of 1001, so finding 1001 in the first row shows that the lines
        // come back sorted.
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|codigo|desc|quantidade|unitario|lote\n"
                 "0000001|0200001|C|1002|PROTESE|1|100|L2\n"
                 "0000001|0200001|C|1001|SERINGA|2.5|3.333|L1\n"
                 "0000002|0299999|C|1001|SERINGA|1|1|");
        shop.add(data::angi::table, "notafisc|ame|crm|datacir\n000123A|A1|12345|20260305");
    }
};

TEST_F(NoteMirrors, ListsTheItemsOfTheNoteWithItsMedicalBilling) {
    const auto mirror = noteMirror(station, "000123A");
    ASSERT_TRUE(mirror);
    ASSERT_EQ(mirror->lines.size(), 2U);
    const WorkTable::Row& first = mirror->lines.rows()[0];
    EXPECT_EQ(std::get<std::string>(first[code]), "1001");
    // 2.5 x 3.333 is 8.3325, kept to two decimals.
    EXPECT_EQ(std::get<Decimal>(first[value]), "8.33"_d);
    EXPECT_EQ(std::get<std::string>(first[unit]), "CX");
    EXPECT_EQ(std::get<std::string>(first[customerName]), "HOSPITAL SAO LUCAS");
    EXPECT_EQ(mirror->billing.crm, "12345");
    const auto other = noteMirror(station, "0000124");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->billing.crm, "");
    // Customer 0299999 is not registered: the item is still listed, with a blank name.
    EXPECT_EQ(std::get<std::string>(other->lines.rows()[0][customerName]), "");
    EXPECT_FALSE(noteMirror(station, "999"));
    EXPECT_EQ(noteMirror(station, "")->lines.size(), 0U);
}

TEST_F(NoteMirrors, AnUnknownNumberIsRefusedAndTheScreenStays) {
    cashier.start([&] { showNoteMirror(station); }).expectScreen("ppl1").enter("999");
    // Three backspaces clear the refused 999. The lower-case a typed next comes back as 000123A.
    cashier.expectMessage("Nota fiscal invalida").press(forms::Key::backspace, 3).type("000123a");
    cashier.press(forms::Key::tab).expectText("SERINGA").expectText("12345").press(forms::Key::escape);
    cashier.expectScreen("ppl1").expectValue("Nota Fiscal ", "000123A");
}

}  // namespace
}  // namespace orvak::reports
