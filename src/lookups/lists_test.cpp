/*
 * Drives the pick lists through a simulated operator: a test fills the tables it needs, opens a
 * list on the station, sends keys or clicks, and reads back the row the list returned. Opening a
 * list through the fixture first stops the one still running and clears the previous choice, so
 * several lists can follow one another in a test. Table contents, hooks and switches are not reset
 * between those openings. The same holds for the mode that group and subgroup upkeep leave behind
 * in the subgroup list, which is why some tests end by setting that list back to choosing.
 */
#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/grupo.h"
#include "data/tables/ncm.h"
#include "data/tables/notasaid.h"
#include "data/tables/subgrupo.h"
#include "data/tables/transp.h"
#include "lookups/customers.h"
#include "lookups/fiscal_codes.h"
#include "lookups/groups.h"
#include "lookups/list_fixture.h"
#include "lookups/notes.h"
#include "lookups/parties.h"
#include "lookups/payments.h"
#include "lookups/products.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;
using Lists = ListTest;

// No table is filled here, so the shop's own data must hold a row for each of these lists: Enter
// straight after opening has to return one. The Escape half starts from a cleared choice, so it
// cannot pass or fail on what Enter chose before it.
TEST_F(Lists, EachOpensChoosesAndGivesUp) {
    const std::pair<std::string, std::function<Choice(common::Station&)>> lists[] = {
        {"venda", [](auto& at) { return pickSeller(at); }},
        {"buscfor", [](auto& at) { return pickNoteSupplier(at, {tables::Row{}}); }},
        {"tabrota", pickRoute},
        {"tabfor", pickSupplier},
        {"tabfor1", pickCustomerAsSupplier},
        {"tabtran", pickCarrier},
        {"tabfun", pickEmployee},
        {"tbmun", pickMunicipality},
        {"tabxml", pickProductForImport},
        {"tbref", pickReference},
        {"tabgrp", pickGroup},
        {"tabsgp", pickOrEditSubgroup},
        {"tabsg1", pickSubgroup},
        {"tbfisc", pickFiscalCode},
        {"tabcest", pickCest},
        {"tabncm", pickNcm},
        {"tbclasf", pickFiscalClass},
        {"cnae", pickCnae},
        {"tbpag", pickPaymentType},
        {"tbcusto", pickAccount},
        {"visual", pickSaleNote},
        {"visent1", pickPurchaseNote}};
    for (const auto& [id, list] : lists) {
        open(list).expectScreen(id).enter().expectFinished();
        EXPECT_TRUE(choice) << id;
        open(list).press(Key::escape).expectFinished();
        EXPECT_FALSE(choice) << id;
    }
}

TEST_F(Lists, TheCaptionIsTheWindowsAndTheHeadingStandsOverTheList) {
    // `caption` is compared with the window title, `heading` with the labels on the form; a list
    // may have either or both.
    struct Case {
        const char* id;
        std::function<Choice(common::Station&)> list;
        std::string_view caption;
        std::string heading;  ///< empty for none
    };
    // The doubled spaces in two of the headings count, since the label is compared as a whole.
    const Case cases[] = {
        {"venda", [](auto& at) { return pickSeller(at); }, common::versionTitle, "Tabela de Vendedores"},
        {"tbpag", pickPaymentType, "Tabela Tipo de Pagamento", ""},
        {"tabfor", pickSupplier, "", "Tabela de Fornecedores"},
        {"tabfor1", pickCustomerAsSupplier, "", "Tabela de Fornecedores"},
        {"tabtran", pickCarrier, "", "Tabela de  Transportadoras"},
        {"buscfor", [](auto& at) { return pickNoteSupplier(at, {tables::Row{}}); }, "FORNECEDOR / NOTA FISCAL", ""},
        {"tbcusto", pickAccount, "", "Tabela  Centro  de Custo"},
        {"tbmun", pickMunicipality, "Tabela de Municipios", ""}};
    for (const Case& list : cases) {
        open(list.list).expectScreen(list.id);
        const forms::Snapshot screen = cashier.screen();
        EXPECT_EQ(screen.title, list.caption) << list.id;
        const auto headings = std::ranges::count_if(screen.controls, [&](const forms::ControlSnapshot& control) {
            return control.kind == forms::ControlSnapshot::Kind::label && control.value == list.heading;
        });
        EXPECT_EQ(headings, list.heading.empty() ? 0 : 1) << list.id << ": the heading over the grid";
        // `id` is a plain character pointer, so it is wrapped in a view to compare the text and
        // not the addresses.
        if (std::string_view{list.id} == "tabfor") cashier.screenshot("/tmp/orvak-tabfor.png");
        cashier.press(Key::escape).expectFinished();
    }
}

// In the payment list, Enter outside the key column only leaves the focus on NFCE. In the fiscal
// code list it chooses even two columns to the right. The payment list is never closed by a key:
// opening the second list stops it.
TEST_F(Lists, EnterOutsideTheKeyColumnChoosesOnlyWhereTheListSaysSo) {
    open(pickPaymentType).press(Key::right).enter().expectFocus("NFCE");
    replace(cfiscal::table, "cd_fiscal\n5102\n");
    open(pickFiscalCode).press(Key::right, 2).enter();
    EXPECT_EQ(chosen(cfiscal::cd_fiscal), "5102");
}

// Case does not matter to the search: "rap" finds "Rapido Sul". Confirme ends the search but not
// the list, and is then disabled. By keyboard, the first Enter ends the search and the second
// chooses the row it found.
TEST_F(Lists, ACarrierFoundByKeyboardIsChosenAtOnce) {
    replace(transp::table, "codigo|nome\n1|Rapido Sul\n2|VELOZ\n");
    open(pickCarrier).click("Nova Pesquisa").type("rap").click("Confirme").expectScreen("tabtran");
    EXPECT_EQ(highlighted(), "1");
    EXPECT_FALSE(cashier.isEnabled("Confirme"));
    cashier.click("Nova Pesquisa").enter("ve").enter();
    EXPECT_EQ(chosen(transp::codigo), "2");
}

/// Enter on a carrier that another station took out or changed since the list drew it chooses nothing: it is told, and
/// Enter typed on after the notice chooses nothing either, until the user aims again with a move key.
TEST_F(Lists, EnterOnARowThatWentOrChangedElsewhereChoosesNothingUntilTheUserAimsAgain) {
    // The second terminal works on the same shop, so what it writes reaches the table behind the
    // list that is open here.
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        replace(transp::table, "codigo|nome\n1|RAPIDO SUL\n2|VELOZ\n3|LENTO\n");
        open(pickCarrier).expectScreen("tabtran").press(Key::up);
        ASSERT_EQ(highlighted(), "2");
        // This must come after the list has drawn its rows, or there would be no outdated row to
        // press Enter on. `orThrow` makes a write that did not succeed stop the test, instead of
        // leaving carrier 2 as it was.
        tables::Table theirs = other->open(transp::table);
        const tables::Row veloz = theirs.find(transp::byCodigo, {"2"}).value();
        removed ? theirs.remove(veloz).orThrow()
                : theirs.update(veloz, [](tables::Row& row) { row.set(transp::nome, "VELOZ NORTE"); }).orThrow();
        cashier.press(Key::enter)
            .expectMessage(removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                                   : "Registro alterado em outro terminal. Não foi possível fazer alteração.");
        // This is the Enter typed on after the notice: the list stays open and `choice` stays
        // empty. The Up that follows is the new aim, so the next Enter takes carrier 1.
        cashier.press(Key::enter).expectScreen("tabtran");
        EXPECT_FALSE(choice);
        cashier.press(Key::up).enter();
        EXPECT_EQ(chosen(transp::codigo), "1");
    }
}

TEST_F(Lists, TheCestAndNcmListsAreTitledByTheVersionAlone) {
    const std::pair<Choice (*)(common::Station&), const char*> lists[] = {{pickCest, "Tabela CEST"},
                                                                          {pickNcm, "Tabela de NCM"}};
    for (const auto& [list, caption] : lists) {
        open(list);
        EXPECT_EQ(cashier.screen().title, common::versionTitle);
        EXPECT_FALSE(cashier.screen().shows(caption));
        cashier.press(Key::escape).expectFinished();
    }
}

// The typed 3 is the code of Milho, yet the highlight is on Arroz, code 2: codes are not searched.
// "mi" then reaches Milho by its description.
TEST_F(Lists, NcmCodesAreFoundByDescriptionOnly) {
    replace(ncm::table, "codigo|descricao\n1|Tecidos\n2|Arroz\n3|Milho\n");
    open(pickNcm).type("3");
    EXPECT_EQ(highlighted(), "2");
    cashier.enter("mi").enter();
    EXPECT_EQ(chosen(ncm::codigo), "3");
}

// Numbers are typed without their leading zeros: 123 finds 0000123 and 45 finds 000000045. A and B
// share the same `nf_fiscal`, but the NF-e search gives B, the one without an `nnfce`; A is
// reached by its NFC-e number.
TEST_F(Lists, ASaleIsFoundByItsDocumentNumber) {
    replace(notasaid::table, "nota|nf_fiscal|nnfce\nB|0000123|\nA|0000123|000000045\nC||\n");
    open(pickSaleNote).fill("NF-e", "123").enter();
    EXPECT_EQ(chosen(notasaid::nota), "B");
    open(pickSaleNote).fill("NFC-e", "45").enter();
    EXPECT_EQ(chosen(notasaid::nota), "A");
}

TEST_F(Lists, GroupUpkeepLeavesThePickListAPickList) {
    replace(grupo::table, "numero|desc\n|SEM CODIGO\n");
    cashier.start([&] { editGroups(station); });
    // Read while the upkeep is still open: the row without a code is gone, and the only row now
    // has "." as its description. The next two entries fill in its code and description, and the
    // description is kept in capitals.
    EXPECT_THAT(shop.column(grupo::table, grupo::desc), ElementsAre("."));
    cashier.enter("7").enter("roupas").press(Key::escape).expectFinished();

    // F2 depends on the column: in the code column it asks nothing and Enter still chooses, while
    // one column to the right it asks whether to delete the row.
    open(pickGroup).press(Key::f2).expectScreen("tabgrp").enter();
    EXPECT_EQ(chosen(grupo::desc), "ROUPAS");
    open(pickGroup).press(Key::right).press(Key::f2).expectMessage("Confirma excluir registro").answer(Answer::no);
}

// To whom the group or subgroup register is closed, its pick-list only chooses: no row is added, changed or deleted.
TEST_F(Lists, AGroupListClosedToTheUserOnlyChooses) {
    replace(grupo::table, "numero|desc\n7|ROUPAS\n");
    replace(subgrupo::table, "numero|desc\n1|MEIA\n");
    const std::pair<std::string, std::function<Choice(common::Station&)>> lists[] = {{"mc5", pickGroup},
                                                                                     {"MENUSUB", pickOrEditSubgroup}};
    for (const auto& [action, list] : lists) {
        // The hook stays on the station after this pass, so it holds its own copy of `action`.
        station.hooks().isOpenToUser = [action](std::string_view asked) { return asked != action; };
        const std::vector<std::string> before = shop.root.everyFile();
        const std::string groups = shop.files().read(station.file(grupo::table).path());
        const std::string subgroups = shop.files().read(station.file(subgrupo::table).path());
        // Each key tries one way to alter the table: Down past the row, typing in the description,
        // F2 to delete. Left then returns to the code column for Enter to choose. Comparing the
        // files as a whole catches an added, changed or deleted row alike.
        open(list).press(Key::down).press(Key::right).type("X").press(Key::f2).press(Key::left).enter();
        EXPECT_NE(fieldOf(choice, grupo::numero).value_or(""), "") << action;
        EXPECT_EQ(shop.files().read(station.file(grupo::table).path()), groups) << action;
        EXPECT_EQ(shop.files().read(station.file(subgrupo::table).path()), subgroups) << action;
    }
    letSubgroupListChoose(station);
}

/// A group that another station is adding has no code until it is typed there: opening the upkeep here leaves it.
TEST_F(Lists, GroupUpkeepLeavesARowThatAnotherStationIsFillingIn) {
    for (const auto& [upkeep, table] : {std::pair{&editGroups, &grupo::table}, {&editSubgroups, &subgrupo::table}}) {
        replace(*table, "numero|desc\n1|MEIA\n");
        const std::unique_ptr<common::Station> other = shop.terminal("02");
        tables::Table theirs = other->open(*table);
        // Like the "SEM CODIGO" row that the upkeep drops in an earlier test, this one has no
        // code, but the station that appended it still has the table open.
        theirs.append(theirs.blank().set(grupo::desc, "CALCADOS"));
        cashier.start([&] { upkeep(station); }).press(Key::escape).expectFinished();
        EXPECT_THAT(shop.column(*table, grupo::desc), ElementsAre("MEIA", "CALCADOS"));
    }
}

TEST_F(Lists, AfterTheSubgroupUpkeepTheSubgroupListIsThatUpkeepUntilAProductScreenOpens) {
    replace(subgrupo::table, "numero|desc\n1|MEIA\n2|BONE\n");
    for (const auto upkeep : {editSubgroups, editGroups}) {
        cashier.start([&] { upkeep(station); }).press(Key::escape).expectFinished();
        // Enter leaves the list standing, and after Escape nothing has been chosen.
        open(pickOrEditSubgroup).expectScreen("tabsgp").enter().expectScreen("tabsgp");
        cashier.press(Key::f2).expectMessage("Confirma excluir registro").answer(Answer::no);
        cashier.press(Key::escape);
        EXPECT_EQ(chosen(subgrupo::numero), "(nothing)");
    }

    letSubgroupListChoose(station);
    // With the list choosing again, F2 brings up no question, and Enter takes BONE, number 2,
    // although it was stored after MEIA.
    open(pickOrEditSubgroup).press(Key::f2).expectScreen("tabsgp").enter();
    EXPECT_EQ(chosen(subgrupo::numero), "2");
}

// The first list finds a word inside the description: FINA leads to MEIA FINA. The second
// highlights nothing for "mei" and answers only to the whole text; completed to "meia" it takes
// MEIA, not MEIA FINA, and the same Enter chooses it.
TEST_F(Lists, SubgroupsAreFoundByPartOrByWhole) {
    replace(subgrupo::table, "numero|desc\n2|MEIA FINA\n1|MEIA\n3|BONE\n");
    open(pickOrEditSubgroup).fill("Localizar Subgrupo", "FINA").enter();
    EXPECT_EQ(chosen(subgrupo::numero), "2");

    open(pickSubgroup).type("mei");
    EXPECT_EQ(highlighted(), "");
    cashier.enter("a");
    EXPECT_EQ(chosen(subgrupo::numero), "1");
}

TEST_F(Lists, ThePriceModeMustBeChosenAmongThoseOffered) {
    std::string mode;
    const auto ask = [&]() -> auto& {
        return cashier.start([&] { mode = choosePriceMode(station); });
    };
    shop.config(config::modN[3], 2);
    // Escape does not close this list, so the caller gets a mode only once a row is chosen.
    ask().press(Key::escape).expectScreen("tabpr").screenshot("/tmp/orvak-tabpr.png");
    EXPECT_EQ(cashier.screen().title, "") << "no caption, only the heading over the list";
    cashier.expectText("Tabelas de Preço");
    EXPECT_EQ(cashier.rows().size(), 11);
    EXPECT_EQ(cashier.rows()[2][1], "");
    cashier.enter();
    EXPECT_EQ(mode, "V");

    // The switch moves the row that the list opens on: Enter pressed at once now gives 1 where it
    // gave V before. A single click on a cell chooses too, with no Enter after it.
    shop.switches().opcaodefalt = 10;
    ask().enter();
    EXPECT_EQ(mode, "1");
    ask().clickCell(8, "Tabela").expectFinished();
    EXPECT_EQ(mode, "O");

    shop.profile(114);
    shop.switches().mterm = false;
    ask().expectText("U- 21 Dias").press(Key::down).enter();
    EXPECT_EQ(mode, "P");
}

}  // namespace
}  // namespace orvak::lookups
