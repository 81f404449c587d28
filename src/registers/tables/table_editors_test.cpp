#include "data/tables/bande.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/clafisc.h"
#include "data/tables/config.h"
#include "data/tables/modpag.h"
#include "data/tables/plano.h"
#include "data/tables/tabfisc.h"
#include "data/tables/tbpag.h"
#include "data/tables/tele.h"
#include "data/tables/transp.h"
#include "data/tables/unidade.h"
#include "data/tables/venda.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/tables/fiscal_tables.h"
#include "registers/tables/party_tables.h"
#include "registers/tables/payment_tables.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;

class TableEditors : public support::ShopTest {
protected:
    support::Operator& open(std::function<void(common::Station&)> editor) {
        return cashier.start([this, editor = std::move(editor)] { editor(station); });
    }

    void replace(const tables::TableDef& table, std::string_view rows) {
        shop.empty(table);
        shop.add(table, rows);
    }
};

TEST_F(TableEditors, EachOpensAndEscComesBack) {
    const std::pair<std::string, void (*)(common::Station&)> editors[] = {
        {"cadvend", editSellers},       {"tbpag1g", editPaymentTypeCards},       {"tbfisc1", editPaymentTypeDevices},
        {"admcar", editCardAcquirers},  {"cfiscalgt", editFiscalOperationRates}, {"bande", editCardBrands},
        {"cfopsai", editSintegraCfops}, {"clafisc", editFiscalClasses},          {"tabuni", editUnits}};
    for (const auto& [id, editor] : editors) open(editor).expectScreen(id).press(Key::escape).expectFinished();
}

TEST_F(TableEditors, OnlyTheCarriersTheSellersAndTheCardDataHaveASairButton) {
    const std::pair<void (*)(common::Station&), bool> editors[] = {
        {editCarriers, true},       {editSellers, true},   {editPaymentTypeCards, true},
        {editTelephoneBook, false}, {editAccounts, false}, {editPaymentTypes, false}};
    for (const auto& [editor, hasSair] : editors) {
        open(editor);
        EXPECT_EQ(cashier.sees("Sair"), hasSair) << cashier.screen().id;
        EXPECT_FALSE(cashier.screen().shows("Centro de Custos"));
        cashier.press(Key::escape).expectFinished();
    }
}

TEST_F(TableEditors, RowsAreAddedChangedAndDeletedInPlace) {
    shop.empty(transp::table);
    open(editCarriers).enter("5").type("veloz").press(Key::down).enter("2").enter("rapido");
    EXPECT_THAT(shop.column(transp::table, transp::nome), ElementsAre("VELOZ", "RAPIDO"));
    EXPECT_EQ(cashier.rows().front().front(), "2");

    // Enter alone keeps the row.
    cashier.press(Key::f2).expectMessage("Confirma excluir registro").press(Key::enter);
    EXPECT_THAT(shop.column(transp::table, transp::nome), ElementsAre("VELOZ", "RAPIDO"));
    cashier.press(Key::right).press(Key::f2).expectFocus("Cidade");
    cashier.press(Key::left).press(Key::f2).answer(Answer::yes);
    EXPECT_THAT(shop.column(transp::table, transp::nome), ElementsAre("VELOZ"));
    cashier.press(Key::f2).answer(Answer::yes).press(Key::left, 2).enter("9");
    EXPECT_THAT(shop.column(transp::table, transp::codigo), ElementsAre("9"));
}

TEST_F(TableEditors, ARowHeldElsewhereIsLeftAsItIs) {
    const auto held = shop.hold(transp::table);
    open(editCarriers).enter("777").expectMessage("Registro em uso em outro terminal");
    cashier.press(Key::f2).answer(Answer::yes).expectMessage("Registro em uso em outro terminal");
    EXPECT_EQ(cashier.currentRow().front(), "001");
    EXPECT_THAT(shop.column(transp::table, transp::codigo), ElementsAre("001"));
}

/// A cell is written only over the row as the grid read it: a row that another station saved or deleted since is
/// told and left as that station made it, and the row saved elsewhere is shown afresh to be changed again.
TEST_F(TableEditors, ARowSavedOrDeletedElsewhereSinceItWasReadIsNotWrittenOver) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto theirs = [&](const std::function<void(tables::Table&, const tables::Row&)>& act) {
        tables::Table carriers = other->open(transp::table);
        act(carriers, carriers.rows().first().value());
    };
    open(editCarriers).type("777");
    theirs([](tables::Table& carriers, const tables::Row& row) {
        carriers.update(row, [](tables::Row& changed) { changed.set(transp::nome, "DELES"); }).orThrow();
    });
    cashier.enter().expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(shop.column(transp::table, transp::codigo), ElementsAre("001"));
    EXPECT_THAT(shop.column(transp::table, transp::nome), ElementsAre("DELES"));
    EXPECT_EQ(cashier.currentRow().at(1), "DELES");
    cashier.press(Key::left).expectFocus("Código").enter("777");
    EXPECT_THAT(shop.column(transp::table, transp::codigo), ElementsAre("777"));

    cashier.press(Key::left).type("888");
    theirs([](tables::Table& carriers, const tables::Row& row) { carriers.remove(row).orThrow(); });
    cashier.enter().expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    EXPECT_TRUE(shop.rows(transp::table).empty());
}

/// A row that another station saves while the deletion is being confirmed is told of, and kept as it made it.
TEST_F(TableEditors, ARowSavedElsewhereWhileItsDeletionIsAskedIsKept) {
    open(editCarriers).press(Key::f2).expectMessage("Confirma excluir registro");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(transp::table);
    theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(transp::nome, "DELES"); }).orThrow();
    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(shop.column(transp::table, transp::nome), ElementsAre("DELES"));
}

/// Seller 001, on show, is taken out at another station while this one asks its deletion or types over it: the act
/// holds to 001, is told, and reaches no other seller.
TEST_F(TableEditors, AnActOnASellerTakenOutElsewhereMeanwhileReachesNoOther) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto removeTheirs = [&] {
        tables::Table sellers = other->open(venda::table);
        sellers.remove(sellers.find(venda::byNumero, {"001"}).value()).orThrow();
    };
    const std::function<void()> acts[] = {
        [&] {
            cashier.press(Key::f2).expectMessage("Confirma excluir registro");
            removeTheirs();
            cashier.press(Key::tab).answer(Answer::yes);
        },
        [&] {
            cashier.type("Q");
            removeTheirs();
            cashier.type("RST\n77\n");
        },
    };
    for (const auto& act : acts) {
        shop.empty(venda::table);
        shop.add(venda::table, "numero|nome\n000|BALCAO\n001|JOAO");
        open(editSellers).expectScreen("cadvend").press(Key::down);
        ASSERT_EQ(cashier.currentRow().front(), "001");
        act();
        cashier.expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
        EXPECT_EQ(cashier.currentRow().front(), "000");
        cashier.press(Key::escape).expectFinished();
        std::vector<std::string> left;
        for (const tables::Row& row : shop.rows(venda::table)) {
            if (!row.deleted()) left.push_back(row[venda::numero] + " " + row[venda::nome]);
        }
        EXPECT_THAT(left, ElementsAre("000 BALCAO"));
    }
}

/// Seller 001, on show, is changed at another station while this one asks its deletion or types over it: the act is
/// told as a change and writes over nothing; when the other station takes out 000 instead, the deletion takes 001
/// alone.
TEST_F(TableEditors, AnActOnASellerChangedOrBesideOneTakenOutElsewhereHoldsToIt) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto elsewhere = [&](const char* seller, bool removes) {
        tables::Table sellers = other->open(venda::table);
        const tables::Row row = sellers.find(venda::byNumero, {seller}).value();
        if (removes) {
            sellers.remove(row).orThrow();
        } else {
            sellers.update(row, [](tables::Row& changed) { changed.set(venda::nome, "MARIA"); }).orThrow();
        }
    };
    struct Case {
        bool deletes;
        bool neighbourGoes;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {true, false, {"000 BALCAO", "001 MARIA"}},
        {false, false, {"000 BALCAO", "001 MARIA"}},
        {true, true, {}},
    };
    for (const Case& test : cases) {
        shop.empty(venda::table);
        shop.add(venda::table, "numero|nome\n000|BALCAO\n001|JOAO");
        open(editSellers).expectScreen("cadvend").press(Key::down).press(Key::right);
        ASSERT_EQ(cashier.currentRow().front(), "001");
        if (test.deletes) {
            cashier.press(Key::f2).expectMessage("Confirma excluir registro");
            elsewhere(test.neighbourGoes ? "000" : "001", test.neighbourGoes);
            cashier.press(Key::tab).answer(Answer::yes);
        } else {
            cashier.type("Q");
            elsewhere("001", false);
            cashier.type("RST\n");
        }
        if (!test.neighbourGoes) {
            cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        }
        cashier.press(Key::escape).expectFinished();
        std::vector<std::string> left;
        for (const tables::Row& row : shop.rows(venda::table)) {
            if (!row.deleted()) left.push_back(row[venda::numero] + " " + trim(row[venda::nome]));
        }
        EXPECT_THAT(left, testing::ElementsAreArray(test.left)) << test.deletes << test.neighbourGoes;
    }
}

/// A table editor of the menus, with three rows in the order shown and the keys that stand on the middle one, where the
/// user was about to act (`act`) when another station took it out or changed it.
struct EditorOverThreeRows {
    void (*editor)(common::Station&);
    const char* id;
    const tables::TableDef* table;
    tables::TextField code;
    tables::TextField name;
    const char* rows;
    std::vector<Key> standOnTheMiddle;
    /// The column that they stand in.
    const char* column;
    std::vector<Key> act;
};

std::vector<EditorOverThreeRows> editorsOverThreeRows() {
    return {
        {editFiscalOperations,
         "cfiscal",
         &cfiscal::table,
         cfiscal::cd_fiscal,
         cfiscal::descricao,
         "cd_fiscal|descricao\n5102|VENDA\n6102|VENDA FORA\n5405|VENDA COM SUBSTITUICAO TRIBUTARIA\n",
         {Key::down, Key::right, Key::right, Key::right, Key::right, Key::right, Key::right},
         "Excluir",
         {Key::space}},
        {editPaymentTypes,
         "tbpag1",
         &tbpag::table,
         tbpag::codigo,
         tbpag::desc,
         "codigo|desc\nD|DINHEIRO\nC|CHEQUE\nR|CARTAO DE CREDITO\n",
         {Key::down, Key::right},
         "Descrição",
         forms::keysOf("Z\n")},
        {editSellers,
         "cadvend",
         &venda::table,
         venda::numero,
         venda::nome,
         "numero|nome\n000|BALCAO\n001|JOAO\n002|MARIA SOUZA\n",
         {Key::down},
         "Código",
         {Key::f2}},
        {editCarriers,
         "cadtran",
         &transp::table,
         transp::codigo,
         transp::nome,
         "codigo|nome\n1|RAPIDO SUL\n2|VELOZ\n3|LENTO\n",
         {Key::down, Key::right},
         "Razão Social",
         {Key::f2, Key::enter}},
        {editCardBrands,
         "bande",
         &bande::table,
         bande::tband,
         bande::descban,
         "tband|descban\n01|VISA\n02|MASTERCARD\n03|ELO\n",
         {Key::down, Key::right},
         "Bandeira",
         forms::keysOf("AMEX\n")},
        {editUnits,
         "tabuni",
         &unidade::table,
         unidade::und,
         unidade::desc,
         "und|desc\nUN|UNIDADE\nKG|QUILOGRAMA\nCX|CAIXA\n",
         {Key::down},
         "Unidade",
         forms::keysOf("LT\n")},
        {editFiscalClasses,
         "clafisc",
         &clafisc::table,
         clafisc::cfl,
         clafisc::codigo,
         "cfl|codigo\n01|61091000\n02|62034200\n03|64039990\n",
         {Key::down},
         "Cl. Fiscal",
         forms::keysOf("09\n")},
    };
}

/// The live rows of the editor's table, each its code and name.
std::vector<std::string> liveRows(support::Shop& shop, const EditorOverThreeRows& editor) {
    std::vector<std::string> rows;
    for (const tables::Row& row : shop.rows(*editor.table)) {
        if (!row.deleted()) rows.push_back(trim(row[editor.code]) + " " + trim(row[editor.name]));
    }
    return rows;
}

/// Takes out the editor's row of that code, or changes its name, as another station does: or another window of this
/// one where the table lies in the company folder, which what works in that folder shares. Answers the notice that
/// this station's screen gives of it.
std::string actElsewhere(common::Station& here, common::Station& other, const EditorOverThreeRows& editor,
                         const std::string& code, bool removes) {
    tables::Table theirs = (editor.table->folder == tables::Folder::company ? here : other).open(*editor.table);
    for (const tables::Row& row : theirs.rows()) {
        if (trim(row[editor.code]) != code) continue;
        return support::changeElsewhere(theirs, row, removes,
                                        [&](tables::Row& mine) { mine.set(editor.name, "MUDADO"); });
    }
    throw std::runtime_error{"no row " + code};
}

/// Types the editor's act on after a notice, then leaves: the rows stay as they are meanwhile, `expected`.
void typeOnAndLeave(support::Operator& cashier, support::Shop& shop, const EditorOverThreeRows& editor,
                    const std::vector<std::string>& expected) {
    for (const Key typedOn : editor.act) cashier.press(typedOn);
    cashier.expectScreen(editor.id);
    EXPECT_EQ(liveRows(shop, editor), expected);
    cashier.press(Key::escape).expectFinished();
    EXPECT_EQ(liveRows(shop, editor), expected);
}

/// Whatever key reaches a grid whose row under the cursor went or changed at another station since it was drawn goes
/// nowhere: the change is told, the page is drawn anew, and the keys typed on after it act on no row until the user
/// aims again. Neither the row that takes the place of the one taken out nor the one changed is marked, typed over or
/// deleted.
TEST_F(TableEditors, NoKeyActsOnARowOnShowThatAnotherStationTookOutOrChanged) {
    const std::vector<EditorOverThreeRows> editors = editorsOverThreeRows();
    const Key keys[] = {Key::right, Key::left, Key::up,    Key::down,  Key::pageDown, Key::home,
                        Key::end,   Key::tab,  Key::enter, Key::space, Key::f2,       forms::keysOf("Z").front()};
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto live = [&](const EditorOverThreeRows& editor) { return liveRows(shop, editor); };
    for (const EditorOverThreeRows& editor : editors) {
        for (const bool removed : {true, false}) {
            for (const Key key : keys) {
                SCOPED_TRACE(std::string{editor.id} + (removed ? " removed, key " : " changed, key ") +
                             std::to_string(static_cast<std::uint32_t>(key)));
                replace(*editor.table, editor.rows);
                open(editor.editor).expectScreen(editor.id);
                for (const Key move : editor.standOnTheMiddle) cashier.press(move);
                cashier.expectFocus(editor.column);
                const std::vector<std::string> shown = cashier.currentRow();
                ASSERT_FALSE(shown.empty());
                // A table of the company folder is shared by what works in that folder: another window of this
                // workstation, or a station whose company folder it is too.
                const bool ownFolder = editor.table->folder == tables::Folder::company;
                tables::Table theirs = (ownFolder ? station : *other).open(*editor.table);
                std::optional<tables::Row> middle;
                for (const tables::Row& row : theirs.rows()) {
                    if (trim(row[editor.code]) == shown.front()) middle = row;
                }
                ASSERT_TRUE(middle);
                if (removed) {
                    theirs.remove(*middle).orThrow();
                } else {
                    theirs.update(*middle, [&](tables::Row& row) { row.set(editor.name, "MUDADO"); }).orThrow();
                }
                const std::vector<std::string> expected = live(editor);

                cashier.press(key).expectMessage(
                    removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                            : "Registro alterado em outro terminal. Não foi possível fazer alteração.");
                cashier.expectScreen(editor.id);
                // The page is drawn anew: the row in the place of the one taken out, or the one changed as it is now.
                const std::vector<std::string> redrawn = cashier.currentRow();
                EXPECT_EQ(redrawn.front() == shown.front(), !removed);
                EXPECT_EQ(redrawn.at(1) == "MUDADO", !removed);
                for (const Key typedOn : editor.act) cashier.press(typedOn);
                cashier.expectScreen(editor.id);
                EXPECT_EQ(live(editor), expected);
                cashier.press(Key::escape).expectFinished();
                EXPECT_EQ(live(editor), expected);
            }
        }
    }
}

/// An editor opened over an empty table, to which another station adds a row before this one types: what is typed goes
/// into a row of this station's own, and the other's row stays as that station wrote it.
TEST_F(TableEditors, TypingIntoAnEditorShownEmptyLandsOnNoRowAddedElsewhereSince) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const EditorOverThreeRows& editor : editorsOverThreeRows()) {
        SCOPED_TRACE(editor.id);
        shop.empty(*editor.table);
        open(editor.editor).expectScreen(editor.id);
        tables::Table theirs = (editor.table->folder == tables::Folder::company ? station : *other).open(*editor.table);
        tables::Row row = theirs.blank();
        row.set(editor.code, "9");
        row.set(editor.name, "DELES");
        theirs.append(row);
        cashier.type("7\n").press(Key::escape).expectFinished();
        EXPECT_THAT(liveRows(shop, editor), testing::UnorderedElementsAre("7 ", "9 DELES"));
    }
}

/// Up or Down goes to the row drawn above or below, or nowhere: where another station took that row out or changed it
/// since it was drawn, the move is told and goes nowhere, neither past it to a further row nor to a new row in its
/// place, and what is typed on after it acts on no row until the user aims again.
TEST_F(TableEditors, AMoveTowardARowTakenOutOrChangedElsewhereGoesNowhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const EditorOverThreeRows& editor : editorsOverThreeRows()) {
        for (const bool removed : {true, false}) {
            for (const Key move : {Key::up, Key::down}) {
                SCOPED_TRACE(std::string{editor.id} + (removed ? " removed" : " changed") +
                             (move == Key::up ? " above" : " below"));
                replace(*editor.table, editor.rows);
                open(editor.editor).expectScreen(editor.id);
                for (const Key key : editor.standOnTheMiddle) cashier.press(key);
                const std::vector<std::string> middle = cashier.currentRow();
                const std::string neighbour = cashier.rows().at(move == Key::up ? 0 : 2).front();
                const std::string notice = actElsewhere(station, *other, editor, neighbour, removed);
                const std::vector<std::string> expected = liveRows(shop, editor);

                cashier.press(move).expectMessage(notice);
                EXPECT_EQ(cashier.currentRow().front(), middle.front());
                typeOnAndLeave(cashier, shop, editor, expected);
            }
        }
    }
}

/// Typing over a row, the user moves toward a row changed at another station meanwhile: the move is refused and told,
/// and what he typed goes with it, also when he aims again afterwards.
TEST_F(TableEditors, TypingOverARowGoesWithAMoveRefusedTowardARowChangedElsewhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const EditorOverThreeRows editor = editorsOverThreeRows().at(1);
    for (const Key aimAgain : {Key::up, Key::down}) {
        SCOPED_TRACE(aimAgain == Key::up ? "aims up" : "aims down");
        replace(*editor.table, editor.rows);
        open(editor.editor).expectScreen(editor.id);
        for (const Key key : editor.standOnTheMiddle) cashier.press(key);
        cashier.expectFocus(editor.column).type("TYPED");
        tables::Table theirs = other->open(*editor.table);
        for (const tables::Row& row : theirs.rows()) {
            if (trim(row[editor.code]) != cashier.rows().at(2).front()) continue;
            theirs.update(row, [&](tables::Row& mine) { mine.set(editor.name, "MUDADO"); }).orThrow();
        }
        const std::vector<std::string> expected = liveRows(shop, editor);

        cashier.press(Key::down).expectMessage(
            "Registro alterado em outro terminal. Não foi possível fazer alteração.");
        cashier.press(aimAgain);
        EXPECT_EQ(liveRows(shop, editor), expected);
        cashier.press(Key::escape).expectFinished();
        EXPECT_EQ(liveRows(shop, editor), expected);
    }
}

/// PgUp, PgDn, Home and End, with typing open over the middle row or not, where another station took out or changed
/// either the row under the cursor or the row drawn where the key lands (the first or the last, all three being on
/// show): the key is told and goes nowhere, the typing with it, and what is typed on after it lands nowhere.
TEST_F(TableEditors, APageKeyTowardOrFromARowTakenOutOrChangedElsewhereGoesNowhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const std::vector<EditorOverThreeRows> editors = editorsOverThreeRows();
    struct Case {
        Key key;
        /// Where the key lands among the three rows drawn.
        std::size_t lands;
        /// It moves the caret where a cell is being typed: it is tried only without typing.
        bool inTheCell;
    };
    const Case cases[] = {
        {Key::pageUp, 0, false}, {Key::pageDown, 2, false},          {Key::home, 0, true},
        {Key::end, 2, true},     {forms::ctrl(Key::home), 0, false}, {forms::ctrl(Key::end), 2, false}};
    // The three editors whose column on the middle row takes a text.
    for (const std::size_t index : {1U, 3U, 4U}) {
        const EditorOverThreeRows& editor = editors.at(index);
        for (const Case& test : cases) {
            for (const auto& [typing, removed, landing] : {std::tuple{false, true, true},
                                                           {false, false, true},
                                                           {true, true, true},
                                                           {true, false, true},
                                                           {true, true, false},
                                                           {true, false, false}}) {
                if (typing && test.inTheCell) continue;
                SCOPED_TRACE(format("{} {}{}, {} {}", editor.id, forms::nameOf(test.key), typing ? " typing" : "",
                                    landing ? "landing row" : "current row", removed ? "removed" : "changed"));
                replace(*editor.table, editor.rows);
                open(editor.editor).expectScreen(editor.id);
                for (const Key key : editor.standOnTheMiddle) cashier.press(key);
                cashier.expectFocus(editor.column);
                const std::vector<std::vector<std::string>> drawn = cashier.rows();
                ASSERT_EQ(drawn.size(), 3U);
                if (typing) cashier.type("TYPED");
                const std::string notice =
                    actElsewhere(station, *other, editor, drawn.at(landing ? test.lands : 1).front(), removed);
                const std::vector<std::string> expected = liveRows(shop, editor);

                cashier.press(test.key).expectMessage(notice);
                if (landing) {
                    EXPECT_EQ(cashier.currentRow().front(), drawn.at(1).front());
                }
                typeOnAndLeave(cashier, shop, editor, expected);
            }
        }
    }
}

/// On the last row of the three, all on show, while another station adds a row after it: Down, PgDn and End stay among
/// the rows drawn, Down adding a row of this station's own, and what is typed on never lands on the other's row.
TEST_F(TableEditors, AMoveKeyLandsOnNoRowThatAnotherStationAddedPastTheLastOnShow) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const std::vector<EditorOverThreeRows> editors = editorsOverThreeRows();
    for (const EditorOverThreeRows& editor : editors) {
        for (const Key key : {Key::down, Key::pageDown, Key::end, forms::ctrl(Key::end)}) {
            SCOPED_TRACE(format("{} {}", editor.id, forms::nameOf(key)));
            replace(*editor.table, editor.rows);
            open(editor.editor).expectScreen(editor.id);
            for (const Key move : editor.standOnTheMiddle) cashier.press(move);
            cashier.press(Key::down).expectFocus(editor.column);
            const std::string last = cashier.currentRow().front();
            const bool ownFolder = editor.table->folder == tables::Folder::company;
            tables::Table theirs = (ownFolder ? station : *other).open(*editor.table);
            tables::Row added = theirs.blank();
            added.set(editor.code, std::string(static_cast<std::size_t>(editor.code.width), 'Z'));
            added.set(editor.name, "OUTRO");
            theirs.append(added);
            const auto theirsAsAdded = [&] {
                return std::ranges::count(liveRows(shop, editor), trim(added[editor.code]) + " OUTRO");
            };

            cashier.press(key);
            EXPECT_NE(cashier.currentRow().front(), trim(added[editor.code]));
            if (key != Key::down) {
                EXPECT_EQ(cashier.currentRow().front(), last);
            }
            for (const Key typedOn : editor.act) cashier.press(typedOn);
            if (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.answer(Answer::no);
            EXPECT_EQ(theirsAsAdded(), 1);
            // The first Esc may give up what the act began to type into a row of this station's own.
            for (int tries = 0; tries < 2 && cashier.running(); ++tries) {
                cashier.press(Key::escape);
                if (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.answer(Answer::no);
            }
            cashier.expectFinished();
            EXPECT_EQ(theirsAsAdded(), 1);
        }
    }
}

/// Typing over the middle row, the user clicks the row above or below, which another station took out or changed
/// meanwhile: the click is told and goes nowhere, and what he typed goes with it, as with a move key refused; typed on,
/// it lands nowhere either.
TEST_F(TableEditors, TypingOverARowGoesWithAClickRefusedOnARowTakenOutOrChangedElsewhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const std::vector<EditorOverThreeRows> editors = editorsOverThreeRows();
    for (const std::size_t index : {1U, 3U, 4U}) {
        const EditorOverThreeRows& editor = editors.at(index);
        for (const auto& [clicked, removed] : {std::pair{0, true}, {0, false}, {2, true}, {2, false}}) {
            SCOPED_TRACE(format("{} row {} {}", editor.id, clicked, removed ? "removed" : "changed"));
            replace(*editor.table, editor.rows);
            open(editor.editor).expectScreen(editor.id);
            for (const Key key : editor.standOnTheMiddle) cashier.press(key);
            cashier.expectFocus(editor.column).type("TYPED");
            const std::vector<std::vector<std::string>> drawn = cashier.rows();
            const std::string notice =
                actElsewhere(station, *other, editor, drawn.at(static_cast<std::size_t>(clicked)).front(), removed);
            const std::vector<std::string> expected = liveRows(shop, editor);

            cashier.clickCell(clicked, editor.column).expectMessage(notice);
            EXPECT_EQ(cashier.currentRow().front(), drawn.at(1).front());
            EXPECT_EQ(liveRows(shop, editor), expected);
            for (const Key typedOn : editor.act) cashier.press(typedOn);
            cashier.press(Key::escape).expectFinished();
            EXPECT_EQ(liveRows(shop, editor), expected);
        }
    }
}

/// The only row on show, clicked and typed into, is taken out at another station, and the user types on into the
/// emptied grid: told of it, whether or not the grid was drawn anew meanwhile, he makes no row until he aims again.
TEST_F(TableEditors, KeysTypedOnIntoAGridEmptiedElsewhereMakeNoRow) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    const auto live = [&] {
        return std::ranges::count_if(shop.rows(plano::table), [](const tables::Row& row) { return !row.deleted(); });
    };
    for (const auto& [drawnAnew, typedFirst] : {std::pair{false, true}, {true, true}, {false, false}}) {
        SCOPED_TRACE(std::string{drawnAnew ? "drawn anew" : "not drawn"} + (typedFirst ? ", typed into" : ""));
        replace(plano::table, "codigo|descricao|tipo\n10100001|CAIXA|A\n");
        open(editAccounts).expectScreen("ccusto");
        cashier.clickCell(0, "Descrição");
        if (typedFirst) cashier.type("X");
        tables::Table theirs = other->open(plano::table);
        // Its screen leaves a row to type into where it takes out the last.
        for (const tables::Row& row : theirs.rows()) theirs.remove(row).orThrow();
        theirs.append(theirs.blank());
        // All its rows are read, as a total or a print reads them, which steps off the row that went; or it is drawn
        // anew.
        if (drawnAnew) cashier.elapse(std::chrono::seconds{1});
        EXPECT_EQ(cashier.rows().size(), 1U);
        cashier.type("00090\nX00091\n")
            .expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.")
            .expectScreen("ccusto");
        EXPECT_EQ(live(), 1);
        EXPECT_EQ(shop.column(plano::table, plano::descricao).back(), "");
        cashier.type("Z\n").press(Key::escape).expectFinished();
        EXPECT_EQ(shop.column(plano::table, plano::descricao).back(), "");
    }
}

TEST_F(TableEditors, ANumberNeverOutgrowsItsField) {
    // What the field cannot hold is refused naming the field, rather than cut to fit.
    open(editPaymentPlans).press(Key::right, 2).enter("-999");
    cashier.expectMessage("O valor -999 não cabe no campo 'Nº Vezes'.").expectFocus("Nº Vezes");
    cashier.press(Key::backspace, 4).enter("-9").enterUntil("%2").enter("-999,999");
    cashier.expectMessageWith("não cabe no campo '%2'").expectFocus("%2").press(forms::ctrl('A')).enter("5");
    cashier.enterUntil("% 12").enter("12,5");
    EXPECT_THAT(shop.column(modpag::table, modpag::nvezes), ElementsAre(-9));
    EXPECT_THAT(shop.column(modpag::table, modpag::pN[2]), ElementsAre(5));
    EXPECT_THAT(shop.column(modpag::table, modpag::pN[12]), ElementsAre("12.5"_d));
}

TEST_F(TableEditors, APaymentTypeTakesOnlyAnAccountOfTheChart) {
    shop.empty(plano::table);
    open(editAccounts).enter("10100001").enter("caixa").press(Key::escape);
    EXPECT_THAT(shop.column(plano::table, plano::codigo), ElementsAre("10100001"));

    open(editPaymentTypes).enterUntil("Conta").enter("101").expectMessage("Código Inválido no plano de contas");
    EXPECT_EQ(shop.rows(tbpag::table).front()[tbpag::contac], "");
    cashier.expectFocus("Conta").enter("10100001");
    EXPECT_EQ(shop.rows(tbpag::table).front()[tbpag::contac], "10100001");
}

TEST_F(TableEditors, TheTelephoneBookFindsANameByItsStart) {
    replace(tele::table, "nome\nANA\nBRUNO\nCARLA\n");
    open(editTelephoneBook).press(Key::f3).enter(" BR").expectFocus("Nome");
    EXPECT_EQ(cashier.currentRow().front(), "BRUNO");
    cashier.press(Key::f3).enter("br");
    EXPECT_TRUE(cashier.currentRow().empty());
}

TEST_F(TableEditors, TheMarkDeletesUnaskedButEnterPassesItBy) {
    replace(cfiscal::table, "cd_fiscal\n5102\n6102\n5405\n");
    open(editFiscalOperations).press(Key::enter, 6).expectFocus("Código").clickCell(0, "Excluir");
    EXPECT_THAT(shop.column(cfiscal::table, cfiscal::cd_fiscal), ElementsAre("6102", "5405"));
}

TEST_F(TableEditors, LeavingACfopListCompletesTheFiscalOperations) {
    replace(cfiscal::table, "cd_fiscal\n5102\n");
    replace(cfopnfe::table, "cfop\n5949\n5102\n6102\n6102\n");
    const auto editor = [](common::Station& at) { editCfopList(at, cfopnfe::table, "cfopnfe"); };
    open(editor).press(Key::escape).clickCell(0, "Excluir").click("Fechar").expectFinished();
    EXPECT_EQ(shop.rows(cfiscal::table).size(), 1);

    open(editor).click("Sair").expectFinished();
    EXPECT_THAT(shop.column(cfiscal::table, cfiscal::cd_fiscal), ElementsAre("5102", "6102"));
    EXPECT_EQ(station.open(cfopnfe::table).recordCount(), 3);
}

TEST_F(TableEditors, PriceIndicesGoIntoTheSettings) {
    open(editPriceIndices).fill("Preco 2", "FEIRA").enter("1,25").press(Key::escape);
    EXPECT_EQ(station.config()[config::dmodN[2]], "FEIRA");
    EXPECT_EQ(station.config()[config::modN[2]], "1.25"_d);
}

TEST_F(TableEditors, AProductGetsOnlyKnownFiscalCodes) {
    replace(cfiscal::table, "cd_fiscal|descricao\n5102|VENDA DE MERCADORIA ADQUIRIDA\n");
    open([](auto& at) { editProductFiscalCodes(at, "1001"); });
    cashier.click("Sit. Tributaria.").expectMessage("Codigo Fiscal em Branco Invalido");
    cashier.enter("9999").expectMessage("Codigo Fiscal Invalido");
    cashier.press(Key::f2).enter().enter("060").expectMessage("Confirma Inclusão").answer(Answer::yes);
    EXPECT_THAT(cashier.rows(), ElementsAre(ElementsAre("5102", "VENDA DE MERCADORIA", "060")));

    cashier.enter("5102").expectMessage("Codigo  Cadastrado Deseja Excluir").answer(Answer::yes).expectFocus("CFOP");
    EXPECT_TRUE(shop.rows(tabfisc::table).empty());
}

/// A code that another station changed while the question to delete it was open is told and kept.
TEST_F(TableEditors, AProductsFiscalCodeChangedElsewhereWhileItsDeletionIsAskedIsKept) {
    replace(cfiscal::table, "cd_fiscal|descricao\n5102|VENDA DE MERCADORIA ADQUIRIDA\n");
    shop.add(tabfisc::table, "codpro|codfisc|descfisc|st\n1001|5102|VENDA DE MERCADORIA|060");
    open([](auto& at) { editProductFiscalCodes(at, "1001"); });
    cashier.enter("5102").expectMessage("Codigo  Cadastrado Deseja Excluir");
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table theirs = other->open(tabfisc::table);
    theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(tabfisc::st, "010"); }).orThrow();
    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    ASSERT_EQ(shop.rows(tabfisc::table).size(), 1U);
    EXPECT_EQ(shop.rows(tabfisc::table).front()[tabfisc::st], "010");
}

}  // namespace
}  // namespace orvak::registers
