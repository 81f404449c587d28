/*
 * Checks the two queries on their returned rows, then both screens from first field to listing.
 * Every test starts from the same fixture, whose rows mix entries that must be listed with entries
 * that each break one rule. A change to a fixture row can therefore alter the expected counts in
 * more than one test.
 */
#include "reports/notes_by_party.h"

#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/transp.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace supplierNoteLine;

class NotesByParty : public support::ShopTest {
protected:
    NotesByParty() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table,
                 "emp|codigo|desc|codfor\n00|1001|CAMISA|01002\n00|1002|BERMUDA|01001\n01|1003|OUTRA|01001");
        shop.empty(data::entra::table);
        // Only the first row may be listed. "ENTRA" and "0" are not note numbers, product 1003
        // belongs to company 01, and 10 March is past the period.
        shop.add(data::entra::table,
                 "n_fiscal|cod_fornec|codigo|desc|compra|quant_e|dataen\n"
                 "0012345678|01001|1001|CAMISA DA NOTA|10|2.5|20260302\n"
                 "ENTRA|01001|1001|CAMISA|10|1|20260302\n"
                 "0|01001|1001|CAMISA|10|1|20260302\n"
                 "000777|01001|1003|OUTRA EMPRESA|10|1|20260302\n"
                 "000778|01001|1001|FORA DO PERIODO|10|1|20260310");
        // The one row in `entram` shows that both tables are read. It was bought from 01002, but
        // its product is registered under 01001.
        shop.add(
            data::entram::table,
            "n_fiscal|cod_fornec|codigo|desc|compra|quant_e|dataen\n000900|01002|1002|BERMUDA DA NOTA|30|1|20260303");
        shop.add(data::transp::table, "codigo|nome\n007|RODOVIARIO SUL");
        // Number 2 is stored ahead of number 1 to test the sorting, carrier 009 is missing from
        // `transp`, and the last note is outside the period.
        shop.add(data::notasaid::table,
                 "nota|transp|obsc|pesol_esp|data|total\n"
                 "0000002|007|entregar cedo|12,5|20260302|100\n"
                 "0000001|007||3|20260302|50\n"
                 "0000003|009|sem cadastro||20260303|20\n"
                 "0000004|007||1|20260310|20");
    }

    const Date first{2026, 3, 1};
    const Date last{2026, 3, 9};
};

TEST_F(NotesByParty, ListsTheNumberedEntryLinesByTheProductsSupplier) {
    const WorkTable all = entryNotesBySupplier(station, first, last, "");
    ASSERT_EQ(all.size(), 2U);
    // BERMUDA comes first because its registered supplier, 01001, precedes the shirt's 01002.
    const WorkTable::Row& bermuda = all.rows()[0];
    EXPECT_EQ(std::get<std::string>(bermuda[supplierCode]), "01001");
    EXPECT_EQ(std::get<std::string>(bermuda[description]), "BERMUDA");
    const WorkTable::Row& shirt = all.rows()[1];
    EXPECT_EQ(std::get<std::string>(shirt[note]), "001234");
    // The quantity 2.5 is stored as 3, yet the total is 10 x 2.5 = 25, so it was not worked out
    // from the rounded figure.
    EXPECT_EQ(std::get<Decimal>(shirt[quantity]), 3);
    EXPECT_EQ(std::get<Decimal>(shirt[total]), 25);
    const WorkTable one = entryNotesBySupplier(station, first, last, "01002");
    ASSERT_EQ(one.size(), 1U);
    // With a supplier given, the text comes from the note; without one, it is the product's own,
    // as for BERMUDA above.
    EXPECT_EQ(std::get<std::string>(one.rows()[0][description]), "CAMISA DA NOTA");
}

TEST_F(NotesByParty, ListsTheSalesByCarrierWithTheirNamesAndWeights) {
    const std::vector<tables::Row> notes = exitNotesByCarrier(station, first, last, "");
    ASSERT_EQ(notes.size(), 3U);
    EXPECT_EQ(notes[0][data::notasaid::nota], "0000001");
    // The carrier's name has replaced the note's "entregar cedo", while the unregistered 009 keeps
    // its remark.
    EXPECT_EQ(notes[1][data::notasaid::obsc], "RODOVIARIO SUL");
    EXPECT_EQ(notes[1][data::notasaid::tot_dolar], "12.5"_d);
    EXPECT_EQ(notes[2][data::notasaid::obsc], "sem cadastro");
    EXPECT_EQ(exitNotesByCarrier(station, first, last, "009").size(), 1U);
}

TEST_F(NotesByParty, BothScreensRunFromTheFinalDate) {
    cashier.start([&] { showEntryNotesBySupplier(station); }).expectScreen("forentr").enter("01032026");
    // Supplier 9 is refused and erased. The next two enters pass the blank supplier and the file
    // letter, leading to the final date.
    cashier.enter("9").expectMessage("Fornecedor Invalido ").press(forms::Key::backspace).enter().enter();
    cashier.enter("09032026").expectText("CAMISA").press(forms::Key::escape).expectScreen("forentr");
    cashier.press(forms::Key::escape).expectFinished();

    cashier.start([&] { showExitNotesByCarrier(station); }).expectScreen("forfrete").enter("01032026").enter("8");
    cashier.expectMessage("Transportadora Invalida").press(forms::Key::backspace).enter("007");
    // The text "12,5" is listed with three decimals.
    cashier.expectText("RODOVIARIO SUL").enter().enter("09032026").expectText("12,500").screenshot("/tmp/transp.png");
}

}  // namespace
}  // namespace orvak::reports
