/*
 * Drives the typed purchase note screen as a scripted cashier would, then reads the shop's tables
 * to see what was stored. Most tests type a header up to its CFOP, confirm it there, and then add,
 * change or remove items, since the item fields open after the header is saved. Reopened notes are
 * either typed first or put straight into the tables, and a second station on the same shop plays
 * the concurrent user. The two crash tests leave the screen out: they call the item functions
 * directly, cut the disk at successive writes and check what recovery leaves.
 */
#include "stock/entries/typed_note.h"

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/entraf.h"
#include "data/tables/estoque.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "stock/entries/typed_note_screen.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;

// Holds the typing that the tests share. The two helpers stop one step before a confirmation, so
// that each test can give its own CFOP or its own answer there.
class TypedNoteTest : public support::ShopTest {
protected:
    TypedNoteTest() {
        // Both tables start empty because the tests read their rows by position and count, as with
        // `front()`, `size()` and whole columns of `apagar`.
        shop.empty(entra::table);
        shop.empty(apagar::table);
    }

    void TearDown() override {
        // The transcript is printed before the base class tears down, and only for a failed test,
        // to show which step the script had reached.
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    /// Types the header of note 123 of supplier 01001 down to its CFOP.
    void typeHeader() {
        // The focus ends on `vcdfiscal` with nothing saved yet. On the way each refused value is
        // followed by a good one for the same field, so a message that failed to appear would put
        // the rest of the script out of step.
        cashier.start([&] { showTypedNote(station); }).expectScreen("nfentra2");
        cashier.enter("1234567").expectMessage("Nota Fiscal contem mas de 6 Digito");
        // The number is filled with zeros to six digits: 123 becomes 000123, and this is the form
        // that the later lookups use.
        cashier.fill("vcod_nota", "123").expectValue("vcod_nota", "000123").expectFocus("vmodelo");
        cashier.enter("1").expectValue("vmodelo", "01").enter("01").expectMessage("Numero de Serie invalida");
        cashier.fill("vserie", "1").enter("09/03/2026").enter("99999").expectMessage("Fornecedor nao Cadastrado");
        // The issue date typed first, 10/03, is a day after the entry date, 09/03, and is refused;
        // 08/03 is taken in its place below.
        cashier.fill("vcod_fornec", "01001").enter("10/03/2026");
        cashier.expectMessage("Data de emissao nao pode ser maior que data de entrada");
        cashier.fill("vdt_emissao", "08/03/2026").enter("0").expectMessage("Valor Invalido");
        // The bare Enter passes over the discount field. The three due dates after it are what
        // later gives the note three payables.
        cashier.fill("vvl_nf", "1000,00").enter().enter("10/04/2026").enter("10/05/2026").enter("10/06/2026");
        cashier.enter("").expectFocus("vbaseicms");  // an empty date closes the block
        cashier.enter("1000,00").enter("12").enterUntil("vcdfiscal");
    }

    /// Types one item down to its IPI value.
    void typeItem(const std::string& quantity) {
        // Needs a confirmed header, with the cursor in `vcodigo`. Tab does not leave the code or
        // the CFOP field even when its value is good; Enter moves on and Up goes back.
        cashier.expectFocus("vcodigo").press(Key::tab).expectMessage("Código em branco não é válido.");
        cashier.type("1001").press(Key::tab).expectFocus("vcodigo").enter().expectFocus("vcfop");
        cashier.type("1102").press(Key::tab).expectFocus("vcfop").press(Key::up).expectFocus("vcodigo");
        // 5102 is refused for an item of this note and 1102 is taken. The unit value is fixed at
        // 6, so a line's total is six times the quantity passed in: 10 gives 60, 4 gives 24.
        cashier.enter().expectFocus("vcfop").enter("5102").expectMessage("CFOP invalido");
        cashier.fill("vcfop", "1102").enter("6").enter(quantity).enterUntil("vtotalipi");
    }
};

// Takes one note through its whole life: header, payables, first item, a change from 10 to 12,
// then removal by a quantity of 0. Each step starts from the stock and totals that the one before
// it left.
TEST_F(TypedNoteTest, ATypedNoteIsStoredWithItsPayablesAndItsItemsMoveStock) {
    const Decimal before = shop.stockOf("1001");
    typeHeader();
    // Two refusals with different texts: 3102 gets "CFOP invalido" and 0102 gets "CFOP INVALIDO".
    // The letter case is part of the check.
    cashier.enter("3102").expectMessage("CFOP invalido").fill("vcdfiscal", "0102").expectMessage("CFOP INVALIDO");
    cashier.fill("vcdfiscal", "1102").expectMessageWith("Confirma inclusão de nota?").answer(Answer::yes);

    const tables::Row header = shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"});
    EXPECT_EQ(header[nfiscal::vl_nf], 1000);
    EXPECT_EQ(header[nfiscal::dtent], Date(2026, 3, 9));
    EXPECT_EQ(header[nfiscal::al], 12);
    // The last row is taken because the fixture does not empty this table.
    EXPECT_EQ(shop.rows(icm::table).back()[icm::ent12], 1000);
    // Three times 333,33 makes 999,99, so the first payable carries the missing cent and the sum
    // stays 1000,00.
    EXPECT_THAT(shop.column(apagar::table, apagar::valor), ElementsAre("333.34"_d, "333.33"_d, "333.33"_d))
        << "the filled due dates share the whole amount";
    // The note number keeps its blanks up to nine characters, and the number of the payable comes
    // after them.
    EXPECT_THAT(shop.column(apagar::table, apagar::numero), ElementsAre("000123   /1", "000123   /2", "000123   /3"));

    typeItem("10");
    cashier.enter().expectMessageWith("Confirma Inclusão?").answer(Answer::yes).expectFocus("vcodigo");
    EXPECT_EQ(shop.stockOf("1001"), before + 10);
    // The product's purchase price becomes the unit value typed on the item, 6.
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::compra], 6);
    const tables::Row line = shop.rows(entra::table).front();
    // `padded` keeps the column's trailing blanks, so this also pins the stored width: 000123 and
    // five blanks, then the supplier.
    EXPECT_EQ(line.padded(entra::n_fiscal) + line[entra::cod_fornec], "000123     01001");
    EXPECT_EQ(line[entra::quant_e], 10);
    EXPECT_EQ(line[entra::jacalculou], "") << "only the profile that keeps an average cost takes it in";
    // The header's products total is 10 × 6 = 60.
    EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"})[nfiscal::totalpro], 60);

    // F7 moves the cursor into the list of items and Escape brings it back to the code field
    // without closing the note.
    cashier.press(Key::f7).expectFocus("Codigo").press(Key::escape).expectFocus("vcodigo");
    cashier.press(Key::f3).expectScreen("scfop").enter("0").enter("1102").expectText("TOTAL.......: 60,000000");
    cashier.press(Key::escape);
    // A code that is already on the note is offered for change instead of being added a second
    // time. After Yes the cursor is on the CFOP, so two Enters pass the CFOP and the unit value
    // and 12 lands in the quantity.
    cashier.expectFocus("vcodigo").enter("1001").expectMessageWith("confirma alteração?").answer(Answer::yes);
    cashier.enter().enter().enter("12").enterUntil("vipicomp").enter("5").enter("9,00");
    cashier.expectMessageWith("Confirma alteração?").answer(Answer::yes);
    // The new quantity replaces the old one: stock goes from +10 to +12, not to +22.
    EXPECT_EQ(shop.stockOf("1001"), before + 12);
    EXPECT_EQ(shop.rows(entra::table).front()[entra::ipicomp], 0) << "a change keeps the IPI value, not its rate";
    EXPECT_EQ(shop.rows(entra::table).front()[entra::totalipi], 9);
    // Reads the header again at each call, because a row fetched earlier would not show later
    // saves.
    const auto productsTotal = [&] {
        return shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"})[nfiscal::totalpro];
    };
    // 12 × 6 = 72, without the 9,00 of IPI.
    EXPECT_EQ(productsTotal(), 72) << "the header follows a changed line";

    // A quantity of 0 turns the change into a removal, which has its own question at the end. The
    // reloaded item shows a rate of 0,00 beside a value of 9,00, since the 5 typed earlier was not
    // stored.
    cashier.enter("1001").answer(Answer::yes).enter().enter().enter("0").enterUntil("vipicomp");
    cashier.expectValue("vipicomp", "0,00").expectValue("vtotalipi", "9,00").enter().enter();
    cashier.expectMessageWith("Confirma Exclusao do Iem?").answer(Answer::yes).expectFocus("vcodigo");
    EXPECT_EQ(shop.stockOf("1001"), before);
    EXPECT_TRUE(shop.rows(entra::table).empty());
    // The removed line leaves a row in `entraf`, so a removal writes there as well as deleting.
    EXPECT_EQ(shop.rows(entraf::table).size(), 1);
    EXPECT_EQ(productsTotal(), 0) << "and a deleted one";
}

/// A unit value wider than its line's column keeps is refused at its field, which keeps the cursor, and the note goes
/// on; so is a quantity whose line would make the totals of the line or of the note too wide to show and keep, as the
/// line's own total, the products' and the quantities', each named by the field that makes them so.
TEST_F(TypedNoteTest, AValueThatItsColumnsOrTheNotesTotalsCannotKeepIsRefusedAtItsFieldAndTheNoteGoesOn) {
    typeHeader();
    cashier.fill("vcdfiscal", "1102").expectMessageWith("Confirma inclusão de nota?").answer(Answer::yes);
    cashier.expectFocus("vcodigo").enter("1001").expectFocus("vcfop").enter("1102").expectFocus("vunitario");
    cashier.enter("123.456,123456").expectMessage("O valor 123.456,123456 não cabe no campo 'Valor Unitário'.");
    // The refused text is still in the field, so Ctrl+A comes first to let the next value replace
    // it.
    cashier.expectFocus("vunitario").press(forms::ctrl('A')).enter("10,00").expectFocus("vquant");
    cashier.enter("123.456.789").expectMessage("O valor 123.456.789 não cabe no campo 'Quantidade'.");
    // 999.999 × 10,00 = 9.999.990,00, which still fits and leaves room for just 9,99 more in the
    // note's total.
    cashier.expectFocus("vquant").press(forms::ctrl('A')).enter("999.999").enterUntil("vtotalipi");
    EXPECT_EQ(cashier.value("Valor Total Prod."), "9.999.990,000000");
    cashier.enter().expectMessageWith("Confirma Inclusão?").answer(Answer::yes).expectFocus("vcodigo");
    EXPECT_EQ(cashier.value("vtotal"), "9.999.990,00");
    EXPECT_EQ(cashier.value("vquantpro"), "999.999,00");
    EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"})[nfiscal::totalpro], 9'999'990);

    // The second line would take the products' total past what it shows.
    cashier.enter("1004").expectFocus("vcfop").enter("1102").expectFocus("vunitario");
    // One more unit at 10,00 would make 10.000.000,00. The quantity is the field named in the
    // message, though 1 is a small number, because it is the entry that completes the line's
    // total.
    cashier.press(forms::ctrl('A')).enter("10,00").enter("1");
    cashier.expectMessage("O valor 1 não cabe no campo 'Quantidade'.").expectFocus("vquant");
    // A quantity of 0 is accepted, as the line then adds nothing, and this frees the cursor to go
    // back to the unit value.
    cashier.press(forms::ctrl('A')).enter("0");
    // The number of steps back is bounded, so a cursor that does not reach `vunitario` makes the
    // test fail instead of looping for good.
    for (int back = 0; back < 4 && cashier.focus() != "vunitario"; ++back) cashier.press(Key::up);
    // 9.999.990,00 + 9,99 = 9.999.999,99, the exact upper edge, which must be accepted.
    cashier.press(forms::ctrl('A')).enter("9,99").press(forms::ctrl('A')).enter("1").enterUntil("vtotalipi").enter();
    cashier.expectMessageWith("Confirma Inclusão?").answer(Answer::yes).expectFocus("vcodigo");
    EXPECT_EQ(cashier.value("vtotal"), "9.999.999,99");
    ASSERT_EQ(shop.rows(entra::table).size(), 2U);
    EXPECT_TRUE(cashier.running());
}

/// An item that another station changed on its note since this one listed it is neither changed nor deleted here: that
/// is told, and the line and its product's stock stay as the other station left them.
TEST_F(TypedNoteTest, AnItemThatAnotherStationChangedSinceItWasListedIsToldAndKept) {
    const Decimal before = shop.stockOf("1001");
    // A second station on the same shop, so its writes reach the same tables as the screen under
    // test.
    const std::unique_ptr<common::Station> other = shop.terminal();
    for (const bool removal : {false, true}) {
        SCOPED_TRACE(removal ? "removal" : "change");
        typeHeader();
        cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
        typeItem("10");
        cashier.enter().expectMessageWith("Confirma Inclusão?").answer(Answer::yes).expectFocus("vcodigo");
        cashier.enter("1001").expectMessageWith("confirma alteração?").answer(Answer::yes);
        {
            // The block ends the life of the other station's table before the screen goes on. The
            // lot is changed because neither the change nor the removal below types it: the
            // refusal must come from the line being different, not from a clash over the quantity.
            tables::Table lines = other->open(entra::table);
            lines.update(lines.rows().first().value(), [](tables::Row& row) { row.set(entra::lote, "L2"); }).orThrow();
        }

        // The same path serves both rounds: 0 leads to the question of the removal, 12 to that of
        // the change.
        cashier.enter().enter().enter(removal ? "0" : "12").enterUntil("vipicomp").enter().enter();
        cashier.expectMessageWith(removal ? "Confirma Exclusao do Iem?" : "Confirma alteração?").answer(Answer::yes);
        cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        const tables::Row stored = shop.rows(entra::table).front();
        EXPECT_EQ(stored[entra::quant_e], 10);
        EXPECT_EQ(stored[entra::lote], "L2");
        EXPECT_EQ(shop.stockOf("1001"), before + 10);
        // A refused removal must not leave a copy among the deleted lines either.
        EXPECT_TRUE(shop.rows(entraf::table).empty());
        // A refused removal closes the screen by itself, while a refused change keeps it open and
        // needs Escape.
        if (!removal) cashier.press(Key::escape);
        cashier.expectFinished();
        // The next round types the same note number again. With the old header left in place it
        // would meet a stored note, and with the old stock it would start 10 too high.
        shop.empty(entra::table);
        shop.empty(nfiscal::table);
        shop.empty(apagar::table);
        shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, before);
    }
}

TEST_F(TypedNoteTest, TheProfileThatKeepsAnAverageCostTakesEachSavedItemIntoIt) {
    shop.profile(130);
    // 10 in stock at 3 and 10 bought at 5 give (30 + 50) / 20 = 4, a whole number that needs no
    // rounding.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 10);
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::medio, 3);
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    // Typed by hand instead of through `typeItem`, which fixes the unit value at 6.
    cashier.expectFocus("vcodigo").enter("1001").enter("1102").enter("5").enter("10").enterUntil("vtotalipi");
    cashier.enter().expectMessageWith("Confirma Inclusão?").answer(Answer::yes).expectFocus("vcodigo");

    const tables::Row product = shop.row(estoque::table, estoque::byCodigo, "1001");
    EXPECT_EQ(product[estoque::medio], 4) << "10 at 5,00 onto 10 at 3,00";
    EXPECT_EQ(product[estoque::quant], 20);
    const tables::Row line = shop.rows(entra::table).front();
    EXPECT_EQ(line[entra::jacalculou], "S");
    EXPECT_EQ(line[entra::prcustoant], 3) << "the line keeps the cost before it";
    // No journal may stay behind once the item and its average cost are both saved.
    EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
    cashier.press(Key::escape).expectFinished();
}

TEST_F(TypedNoteTest, ALinesCodeAndCfopAreRefusedWithTheExclamationMark) {
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes).expectFocus("vcodigo");
    // The icon is checked while the message is still on the screen, before the script goes on
    // typing. The message is passed as the failure text to tell the three cases apart.
    const auto expectWarning = [&](const std::string& message) {
        EXPECT_EQ(cashier.screen().icon, forms::Icon::warning) << message;
        cashier.expectMessage(message);
    };
    cashier.enter("");
    expectWarning("Código em branco não é válido.");
    cashier.enter("NADA");
    expectWarning("Código não cadastrado.");
    cashier.fill("vcodigo", "1001").expectFocus("vcfop").enter("");
    expectWarning("Classificação Fiscal em branco não é válido.");
    cashier.expectFocus("vcfop");
}

/// Enter answers each question of the removal by the button proposed, which for those that remove the item is "Não".
TEST_F(TypedNoteTest, WithTheProfileThatRemovesByCodeEnterAnswersEachQuestionOfTheRemoval) {
    // Under this profile a code already on the note brings the question of removal, where the
    // other tests are asked about a change.
    shop.profile(130);
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    typeItem("10");
    // Here the proposed button is Yes: a bare Enter stores the item, as the single row below
    // shows.
    cashier.enter().expectMessageWith("Confirma Inclusão?").press(Key::enter).expectFocus("vcodigo");
    cashier.enter("1001").expectMessageWith("deseja exclui?").press(Key::enter).expectFocus("vcodigo");
    EXPECT_EQ(shop.rows(entra::table).size(), 1U);
    // Yes goes straight to the last field, without passing through the quantity, and a second
    // question still stands before the removal.
    cashier.enter("1001").expectMessageWith("deseja exclui?").answer(Answer::yes).expectFocus("vtotalipi");
    cashier.enter().expectMessageWith("Confirma Exclusao do Iem?").press(Key::enter).expectFinished();
    EXPECT_EQ(shop.rows(entra::table).size(), 1U) << "No closes the screen and leaves the line";
}

TEST_F(TypedNoteTest, AReopenedNoteIsUpdatedWholeAndKeepsItsPayablesOnNo) {
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    typeItem("4");
    cashier.enter().answer(Answer::yes).press(Key::escape).expectFinished();
    // Written while no screen is open, so the reopened note loads 50 and has to carry it through
    // its own save.
    shop.set(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"}, nfiscal::isenta, 50);

    // A number that is already stored opens the list of its notes, and Enter there takes the one
    // proposed.
    cashier.start([&] { showTypedNote(station); }).enter("123").expectScreen("buscfor").enter();
    cashier.expectValue("vdtentra", "09/03/2026").expectValue("vtotal", "24,00");
    // No leaves the payables alone: the three made with the note are still there at the end. The
    // header is saved all the same, with the new CFOP.
    cashier.enterUntil("vcdfiscal").enter("2102").answer(Answer::no).expectFocus("vcodigo");
    // The header is updated in place; a second row would mean that the note was added again.
    EXPECT_EQ(shop.rows(nfiscal::table).size(), 1);
    const tables::Row header = shop.rows(nfiscal::table).front();
    EXPECT_EQ(header[nfiscal::cd_fiscal], "2102");
    EXPECT_EQ(header[nfiscal::isenta], 50) << "a field that the screen loaded is written back";
    EXPECT_EQ(shop.rows(apagar::table).size(), 3);
}

/// A reopened note's header is written back only as it was reopened: a field that another station saved in it since is
/// told and kept, and the header's own save writes nothing over it.
TEST_F(TypedNoteTest, AReopenedHeaderThatAnotherStationChangedSinceIsToldAndKept) {
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    typeItem("4");
    cashier.enter().answer(Answer::yes).press(Key::escape).expectFinished();

    cashier.start([&] { showTypedNote(station); }).enter("123").expectScreen("buscfor").enter();
    cashier.expectValue("vdtentra", "09/03/2026");
    const std::unique_ptr<common::Station> other = shop.terminal();
    {
        // This write comes after the screen has loaded the header and before it saves, which is
        // the window under test. It touches `isenta`, a field that the cashier does not type.
        tables::Table headers = other->open(nfiscal::table);
        headers.update(headers.rows().first().value(), [](tables::Row& row) { row.set(nfiscal::isenta, 50); })
            .orThrow();
    }
    // The header's save is attempted after this answer, so the message about the other station
    // comes here and not at the reopening.
    cashier.enterUntil("vcdfiscal").enter("2102").answer(Answer::no);
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    const tables::Row header = shop.rows(nfiscal::table).front();
    EXPECT_EQ(header[nfiscal::isenta], 50);
    // The CFOP typed here, 2102, was dropped with the rest of the save.
    EXPECT_EQ(header[nfiscal::cd_fiscal], "1102");
}

TEST_F(TypedNoteTest, AtTheSupplierAStoredNoteIsReopenedWholeAndOneOfModel55IsOnlyViewed) {
    // Two notes of one supplier that differ mainly in their model: 01 can be changed, 55 can be
    // looked at but not edited.
    shop.add(nfiscal::table,
             "codigo|cod_fornec|modelo|vl_nf|isenta|basesubst|valorfrete|dtent|dt_emissao\n"
             "000077|01001|01|10|7|8|9|20260309|20260309\n000078|01001|55|10|0|0|0|20260309|20260309");
    // Escape declines the list, so nothing is loaded and the number can still be edited. The note
    // is then found a second way, when its supplier is entered.
    cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").press(Key::escape);
    EXPECT_TRUE(cashier.isEnabled("vcod_nota"));
    cashier.enter().enter().enter("09/03/2026").expectFocus("vcod_fornec");
    EXPECT_FALSE(cashier.isEnabled("vcod_nota")) << "the number is fixed once the supplier has the focus";
    cashier.enter("01001");
    cashier.expectMessageWith("confirma alteração?").answer(Answer::yes);
    cashier.expectValue("VISENTA", "7,00").expectValue("vbasesubst", "8,00");
    // With no due date typed, the first one brings a message, but the script still reaches the
    // CFOP. Later tests on notes without payables pass the same way.
    cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
    cashier.expectMessageWith("contas a pagar").answer(Answer::no);
    const tables::Row stored = shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000077"});
    EXPECT_EQ(stored[nfiscal::isenta], 7) << "what the reopening loaded is saved back";
    EXPECT_EQ(stored[nfiscal::valorfrete], 9);
    // The screen is still open in the items, so this run is ended before another one starts.
    cashier.stop();

    cashier.start([&] { showTypedNote(station); }).enter("78").expectScreen("buscfor").enter();
    cashier.enterUntil("vcod_fornec").enter();
    EXPECT_FALSE(cashier.isEnabled("vcdfiscal"));
    EXPECT_FALSE(cashier.isEnabled("vvl_nf"));
    cashier.press(Key::escape).expectFinished();
}

// A note is known by supplier and number together. Changing the number after a reopening must
// therefore add a note, and the access key that was loaded must not go with it.
TEST_F(TypedNoteTest, ANewNumberTypedOverAReopenedNoteTakesNotItsAccessKey) {
    const std::string key = "32260399888777000100550010000000771000000771";
    shop.add(nfiscal::table, "codigo|cod_fornec|chavenota|modelo|vl_nf|dtent|dt_emissao\n000077|01001|" + key +
                                 "|01|10|20260309|20260309");
    cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").enter();
    // The reopening puts the cursor on the model, one field past the number, so Up goes back to
    // it.
    cashier.expectFocus("vmodelo").press(Key::up).expectFocus("vcod_nota").fill("vcod_nota", "79");
    cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
    cashier.expectMessageWith("Confirma inclusão de nota?").answer(Answer::yes).expectFocus("vcodigo");
    EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000077"})[nfiscal::chavenota], key);
    EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000079"})[nfiscal::chavenota], "")
        << "a typed note names no other note's key";
    cashier.press(Key::escape).expectFinished();
}

// The same rule for the other half of the note's identity: the number stays 000077 and the
// supplier changes.
TEST_F(TypedNoteTest, AnotherSupplierTypedOverAReopenedNoteMakesANoteOfItsOwn) {
    const std::string key = "32260399888777000100550010000000771000000771";
    shop.add(nfiscal::table, "codigo|cod_fornec|chavenota|modelo|vl_nf|dtent|dt_emissao\n000077|01001|" + key +
                                 "|01|10|20260309|20260309");
    // One line of 2 × 5 = 10, so the total on show tells whether the old supplier's lines are
    // still counted.
    shop.add(entra::table, "n_fiscal|cod_fornec|codigo|quant_e|unitario\n000077|01001|1001|2|5");
    cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").enter();
    cashier.expectValue("vtotal", "10,00").enterUntil("vcod_fornec").fill("vcod_fornec", "01002");
    cashier.expectValue("vtotal", "0,00");  // the lines are the other supplier's
    cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
    cashier.expectMessageWith("Confirma inclusão de nota?").answer(Answer::yes).expectFocus("vcodigo");
    const tables::Row kept = shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000077"});
    EXPECT_EQ(kept[nfiscal::chavenota], key);
    const tables::Row added = shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01002", "000077"});
    EXPECT_EQ(added[nfiscal::chavenota], "");
    // The other header values, such as the 10 of the note's value, do carry over to the new note;
    // the key does not.
    EXPECT_EQ(added[nfiscal::vl_nf], 10);
    cashier.press(Key::escape).expectFinished();
}

TEST_F(TypedNoteTest, TheTotalsOfAReopenedNoteAreOnShowAndItsHeaderIsClosedInTheItems) {
    shop.add(nfiscal::table, "codigo|cod_fornec|modelo|vl_nf|dtent|dt_emissao\n000077|01001|01|10|20260309|20260309");
    // The two lines differ in `st`, 010 and 000, and both carry ICMS, so the ICMS totals show
    // which lines are counted: 100 and 18 for the first alone, 150 and 27 for both.
    shop.add(entra::table,
             "n_fiscal|cod_fornec|codigo|quant_e|unitario|st|baseicms|vlicms|totalipi|desconto|totalbsub|totalvsub\n"
             "000077|01001|1001|2|5|010|100|18|3|1|40|7\n000077|01001|1002|1|5|000|50|9|2|1|0|0");
    cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").enter();
    cashier.expectValue("vquantpro", "3,00").expectValue("Total IPI", "5,00").expectValue("Total Desconto", "2,00");
    cashier.expectValue("Total base ST", "40,00").expectValue("Total ICMS ST", "7,00");
    // Only the line under substitution counts its ICMS while the note is only reopened.
    cashier.expectValue("Total Base Icms", "100,00").expectValue("TotalIcms", "18,00");
    // Leaves a picture of the screen in the temporary folder; no check depends on it.
    cashier.screenshot("/tmp/orvak-nfentra2.png");

    cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
    cashier.expectMessageWith("contas a pagar").answer(Answer::no).expectFocus("vcodigo");
    // Once the header is saved and the items are open, both lines count: 100 + 50 and 18 + 9.
    cashier.expectValue("Total Base Icms", "150,00").expectValue("TotalIcms", "27,00");
    const char* header[]{"vcod_nota",   "vmodelo",     "vserie",    "vdtentra",    "vcod_fornec",
                         "vdt_emissao", "vvl_nf",      "vper_desc", "vprazo1",     "vbaseicms",
                         "vicm",        "vvaloricms",  "VISENTA",   "vbasecalipi", "vvalipi",
                         "vbasesubst",  "vvalorsubst", "quanticms", "quantsub",    "vcdfiscal"};
    // All the header fields are closed during the items, not just the number and the supplier.
    for (const char* field : header) EXPECT_FALSE(cashier.isEnabled(field)) << field;
    cashier.press(Key::escape).expectFinished();
}

/// The list of a reopened note's lines shows copies: a key on a line that another station changed or removed since is
/// told and goes nowhere, the line is listed again as it stands or taken off, and what is typed on waits for the user
/// to aim again.
TEST_F(TypedNoteTest, AKeyOnAListedLineThatAnotherStationChangedOrRemovedIsToldAndGoesNowhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    // One round: the key pressed on the listed line, and whether the other station removed that
    // line or changed it.
    struct Case {
        Key key;
        bool removed;
    };
    // The keys cover the ways of leaving or touching a line: moving down or up, Enter, and a digit
    // that would start an edit. The digit is tried against both a removal and a change.
    for (const auto& [key, removed] : {Case{Key::down, true}, Case{Key::enter, false}, Case{forms::keyOf('7'), true},
                                       Case{forms::keyOf('7'), false}, Case{Key::up, false}}) {
        // Doubling the key and adding the flag gives each case its own number, so the two rounds
        // with the digit 7 can be told apart.
        SCOPED_TRACE(static_cast<std::uint32_t>(key) * 2 + removed);
        // All five rounds share one fixture, so each starts by storing the same note and its three
        // lines again.
        shop.empty(nfiscal::table);
        shop.empty(entra::table);
        shop.add(nfiscal::table,
                 "codigo|cod_fornec|modelo|vl_nf|dtent|dt_emissao\n000077|01001|01|10|20260309|20260309");
        shop.add(entra::table,
                 "n_fiscal|cod_fornec|codigo|quant_e|unitario|cfop|st\n000077|01001|1001|2|5|1102|000\n"
                 "000077|01001|1002|1|5|1102|000\n000077|01001|1003|4|5|1102|000");
        cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").enter();
        cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
        cashier.expectMessageWith("contas a pagar").answer(Answer::no).expectFocus("vcodigo");
        // The middle line is the target, so there is a neighbour on both sides that a stray key
        // could reach.
        cashier.press(Key::f7).press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(0), "1002");
        // Five steps to the right reach the CFOP column, the sixth of the list.
        for (int column = 0; column < 5; ++column) cashier.press(Key::right);

        tables::Table theirs = other->open(entra::table);
        const tables::Row line = theirs.find(entra::byNotaFornec, {lineNumberOf("000077"), "01001", "1002"}).value();
        // Makes the change or the removal through the other station and returns the notice that
        // the screen should then show.
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(entra::quant_e, 6); });
        cashier.press(key).expectMessage(notice);
        // Typed on after the notice: it lands on no line.
        cashier.type("5403").press(Key::enter);
        // Code, quantity and CFOP of each row. The CFOP must read 1102 everywhere: the 5403 typed
        // after the notice would show up here had it landed on a line. A changed line comes back
        // with the other station's quantity, 6.
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.at(0) + " " + row.at(2) + " " + row.at(5));
        if (removed) {
            EXPECT_THAT(shown, ElementsAre("1001 2,000 1102", "1003 4,000 1102"));
        } else {
            EXPECT_THAT(shown, ElementsAre("1001 2,000 1102", "1002 6,000 1102", "1003 4,000 1102"));
        }
        // The first Escape leaves the list, the second closes the note.
        cashier.press(Key::escape).press(Key::escape).expectFinished();
    }
}

/// The list edits the tax columns of its copies only; a change of the item is held to the line as it was listed, so
/// what was typed into the list is no change of another station's.
TEST_F(TypedNoteTest, AnItemEditedInTheListIsChangedOverItsLineAsListed) {
    shop.add(nfiscal::table, "codigo|cod_fornec|modelo|vl_nf|dtent|dt_emissao\n000077|01001|01|10|20260309|20260309");
    shop.add(entra::table, "n_fiscal|cod_fornec|codigo|quant_e|unitario|cfop|st\n000077|01001|1001|2|5|1102|000");
    cashier.start([&] { showTypedNote(station); }).enter("77").expectScreen("buscfor").enter();
    cashier.enterUntil("vprazo1").enter().expectMessage("Data Invalida").enterUntil("vcdfiscal").enter("1102");
    cashier.expectMessageWith("contas a pagar").answer(Answer::no).expectFocus("vcodigo");
    cashier.press(Key::f7);
    // Moves to the CFOP column, as the tax columns are the ones that the list lets the user edit.
    for (int column = 0; column < 5; ++column) cashier.press(Key::right);
    cashier.type("1403").press(Key::enter).press(Key::escape).expectFocus("vcodigo");

    // The change starts from the edited copy, so it proposes 1403 while the stored line still has
    // 1102. Comparing the stored line with the copy as edited would wrongly report another
    // station's change.
    cashier.enter("1001").expectMessageWith("confirma alteração?").answer(Answer::yes).expectValue("vcfop", "1403");
    cashier.enter().enter().enter("3").enterUntil("vipicomp").enter().enter();
    cashier.expectMessageWith("Confirma alteração?").answer(Answer::yes).expectFocus("vcodigo");
    const tables::Row stored = shop.rows(entra::table).front();
    // One save brings both edits to the table: the quantity typed in the fields and the CFOP typed
    // in the list.
    EXPECT_EQ(stored[entra::quant_e], 3);
    EXPECT_EQ(stored[entra::cfop], "1403");
    cashier.press(Key::escape).expectFinished();
}

TEST_F(TypedNoteTest, AnItemSavedWithoutACodeWritesNothingAndClosesTheScreen) {
    typeHeader();
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    // From the list the cursor can be put past the code field, which alone refuses an empty code.
    cashier.expectFocus("vcodigo").press(Key::f7).expectFocus("Codigo");
    // Filling `vquant` directly skips `vcodigo` and its check, so the item reaches its save with
    // an empty code. The save has to refuse it by itself.
    cashier.fill("vquant", "5").fill("vtotalipi", "1");
    cashier.expectMessage("O sistema não  conseguiu registrar código por isso será finalizado,Favor entrar novamente")
        .expectFinished();
    EXPECT_TRUE(shop.rows(entra::table).empty());
}

TEST_F(TypedNoteTest, NumbersKeepTheirShapeAndRawMaterialNotesAreRefused) {
    // Plain digits are filled with zeros to six and then with blanks to nine characters, as the
    // note is stored.
    EXPECT_EQ(noteNumberOf("12"), "000012   ");
    // A letter in front is not skipped to reach the digits: A45 gives zeros, not 000045.
    EXPECT_EQ(noteNumberOf("A45"), "000000   ");
    // This one keeps its letter and gets no zeros, just one blank to reach nine characters.
    EXPECT_EQ(noteNumberOf("P1234567"), "P1234567 ");
    // The result can be empty, so a caller has to check it before using the number.
    EXPECT_FALSE(noteNumberOf("0000987"));
}

TEST_F(TypedNoteTest, TheNoteWithItsItemsAndTheirTotalsFitsTheWindowWithoutScrolling) {
    typeHeader();
    // Checked twice, with the header alone and again once an item is listed, because the list and
    // its totals take up room.
    EXPECT_FALSE(cashier.screen().scrolls);
    cashier.fill("vcdfiscal", "1102").answer(Answer::yes);
    typeItem("4");
    cashier.enter().answer(Answer::yes).expectFocus("vcodigo").expectText("Total IPI").expectText("Total ICMS ST");
    EXPECT_FALSE(cashier.screen().scrolls) << "the totals under the items stay in sight";
    cashier.press(Key::escape).expectFinished();
}

/// The disk dies at each write of a change and of a removal of a typed note's item in turn: after the restart the line,
/// its product's balance, the header's products total and the deleted lines have all moved or none.
TEST(TypedNoteCrash, AnItemChangedOrRemovedMovesItsLineItsStockAndItsHeaderTogether) {
    // Derives from the fixture to get a shop and a station of its own. The empty `TestBody` is
    // there because GoogleTest leaves that method pure virtual, and without it the struct could
    // not be created.
    struct Run : TypedNoteTest {
        void TestBody() override {}

        const PurchaseHeader header{.codigo = numberOfNote(123), .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};
        // Read while the members are initialised, before the constructor's body adds the item, so
        // the 10 of the item are not part of it.
        const Decimal before = shop.stockOf("1001");

        explicit Run(bool removal) : removal_{removal} {
            shop.entriesForBalances();
            // The state before the crash: 10 at 6, so the header's total is 60. The value returned
            // is kept because the change and the removal both need it to name the line.
            added_ = addItem(station, header, {.codigo = "1001", .cfop = "1102", .unitario = 6, .quantidade = 10}, 0)
                         .value();
        }

        // Runs one operation with the disk failing at the given write. The item is already stored
        // by then, so its own writes are not among those counted.
        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                if (removal_) {
                    removeItem(station, header, added_, false, 0).orThrow();
                } else {
                    const ItemInput changed{.codigo = "1001", .cfop = "1102", .unitario = 6, .quantidade = 12};
                    // 72 is 12 × 6, the products total that the header must show if the change
                    // goes through.
                    changeItem(station, header, added_, changed, false, 72).orThrow();
                }
            });
        }

        void expectWholeOrNone() {
            // Recovery has to run before the tables are read, since until then a half-made change
            // may still be in them.
            recoverPurchaseNote(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            std::vector<tables::Row> lines = shop.rows(entra::table);
            // Lines numbered INICIAL do not belong to this note. Left in, they would make
            // `empty()` false after a removal and could be the line that `at(0)` picks.
            std::erase_if(lines, [](const tables::Row& line) { return line[entra::n_fiscal] == "INICIAL"; });
            // The line itself decides which outcome is expected, and the stock, the header and the
            // deleted lines must all agree with it. Either outcome is accepted at any write; a
            // mixture is not.
            const bool edited = removal_ ? lines.empty() : lines.at(0)[entra::quant_e] == 12;
            // 10 if nothing happened, 12 after the change, 0 after the removal; the header's total
            // follows as 60, 72 or 0.
            const Decimal quantity = !edited ? 10 : removal_ ? 0 : 12;
            EXPECT_EQ(shop.stockOf("1001"), before + quantity);
            EXPECT_EQ(shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"})[nfiscal::totalpro],
                      quantity * 6);
            // A deleted line is expected in one case alone, that of a removal which went through.
            EXPECT_EQ(shop.rows(entraf::table).size(), removal_ && edited ? 1U : 0U);
        }

    private:
        bool removal_;
        TypedItem added_;
    };
    for (const bool removal : {false, true}) {
        SCOPED_TRACE(removal ? "removal" : "change");
        // The lower bound keeps the test from passing on a run that met hardly any writes.
        EXPECT_GT(support::crashAtEveryWrite<Run>(removal), 3U);
    }
}

/// The disk dies at each write of the average-cost pass after a saved item: after the restart the product has its new
/// average and the line its mark, or neither.
TEST(TypedNoteCrash, TheAverageCostOfASavedItemMovesWithTheLinesMark) {
    // Built like the run above, but the item is stored beforehand and just the average-cost pass
    // is interrupted.
    struct Run : TypedNoteTest {
        void TestBody() override {}

        const PurchaseHeader header{.codigo = numberOfNote(123), .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};

        Run() {
            shop.profile(130);
            shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 10);
            shop.set(estoque::table, estoque::byCodigo, "1001", estoque::medio, 3);
            // Adding the item here does not take it into the average. That is left to
            // `includeInAverageCost`, so before it the product still has 3 and the line has no
            // mark.
            addItem(station, header, {.codigo = "1001", .cfop = "1102", .unitario = 5, .quantidade = 10}, 0).orThrow();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write,
                                           [&] { includeInAverageCost(station, header).orThrow(); });
        }

        void expectWholeOrNone() {
            recoverPurchaseNote(station);
            const bool marked = shop.rows(entra::table).at(0)[entra::jacalculou] == "S";
            // The mark tells which average to expect: (10 × 3 + 10 × 5) / 20 = 4 with it, the old
            // 3 without.
            EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::medio], marked ? 4 : 3);
            // The pass is run again whatever the crash left. An unmarked line is taken in now and
            // goes from 3 to 4; a marked one must be passed over and stay at 4.
            includeInAverageCost(station, header).orThrow();
            EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::medio], 4) << "counted once";
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 2U);
}

}  // namespace
}  // namespace orvak::stock
