#include "registers/products/screens.h"

#include <map>

#include "common/day/day_guards.h"
#include "data/tables/codbar.h"
#include "data/tables/composi.h"
#include "data/tables/convcbar.h"
#include "data/tables/cor.h"
#include "data/tables/custo.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/itens.h"
#include "data/tables/tabcor.h"
#include "registers/products/barcodes/barcodes.h"
#include "registers/products/costs/cost_sheet.h"
#include "registers/products/costs/cost_sheet_screen.h"
#include "registers/products/references/generation.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

namespace custo = data::custo;
namespace estoque = data::estoque;
namespace familia = data::familia;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;
using testing::IsEmpty;

class ProductsTest : public support::ShopTest {
protected:
    ProductsTest() { shop.empty(estoque::table); }

    support::Operator& open(void (*screen)(common::Station&)) {
        cashier.stop();
        return cashier.start([this, screen] { screen(station); });
    }

    /// Rows of this company.
    void addProducts(const std::string& fields, std::initializer_list<std::string> rows) {
        std::string text = "emp|" + fields;
        for (const std::string& row : rows) text += "\n" + station.emp() + "|" + row;
        shop.add(estoque::table, text);
    }

    void standardLines(const std::string& lines) {
        shop.empty(data::itens::table);
        shop.add(data::itens::table, "item|porc|descricao\n" + lines);
    }

    template <typename T>
    std::vector<T> all(const tables::Field<T>& field) {
        return shop.column(estoque::table, field);
    }
};

TEST_F(ProductsTest, RegistersAReferenceAndMakesItsProducts) {
    shop.empty(data::tabcor::table);
    shop.add(data::tabcor::table, "codigo|desc\n01|AZUL");
    standardLines("001|20|PIS (C)(+)");
    open(editReferences).press(Key::escape).enter("km12").enter().expectMessage("Descrição em Branco Invalida");
    cashier.enter("calca").type("jeans").press(Key::escape).expectFocus("Varejo").enter("99").enter("80").enter("50");
    cashier.enterUntil("Tm1").enter("36").enter("XX").expectMessage("Tamanho Invalido");
    cashier.enterUntil("Cores").enter("0102");
    const auto controls = cashier.screen().controls;
    const auto grid = std::ranges::find(controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
    ASSERT_NE(grid, controls.end());
    EXPECT_EQ(grid->headersInSight.front(), "Ref.") << "the references stay in sight";
    EXPECT_THAT(grid->headersInSight, testing::Contains("Cores"));

    cashier.press(Key::escape).enter("km12").expectMessage("Referencia Cadastrada").press(Key::escape);
    cashier.press(Key::f9).enter("PIS (V)(+)").press(Key::escape).answer(Answer::yes).expectFocus("Atacado");
    cashier.press(Key::escape, 2).answer(Answer::yes).expectValue("Final", "KM12").enter().enter().expectFinished();

    EXPECT_THAT(all(estoque::codigo), ElementsAre("KM123601", "KM12XX01", "KM123602", "KM12XX02"));
    EXPECT_THAT(all(estoque::venda), testing::Each(60));
    EXPECT_THAT(shop.column(data::cor::table, data::cor::desc), ElementsAre("AZUL", ""));
    EXPECT_THAT(shop.column(familia::table, familia::dtexto), ElementsAre("jeans"));

    const auto held = shop.hold(estoque::table, estoque::byCodigo, "KM12XX01");
    open(editReferences).clickCell(0, "Varejo").enter("70").press(Key::escape, 2).answer(Answer::yes).click("Gerar");
    cashier.expectMessageWith("KM12XX01").expectFinished();
    EXPECT_THAT(all(estoque::venda), ElementsAre(70, 60, 70, 70));

    open(editReferences).click("F4 - CANCELAR ITENS").answer(Answer::yes).press(Key::escape, 2).answer(Answer::no);
    EXPECT_THAT(shop.rows(familia::table), IsEmpty());
    EXPECT_EQ(all(estoque::codigo).size(), 4U);
}

/// F4 deletes a reference only as the grid shows it: one that another terminal saved meanwhile is told and kept.
TEST_F(ProductsTest, AReferenceSavedAtAnotherTerminalSinceItWasShownIsNotDeleted) {
    shop.add(familia::table, "codigo|desc\nKM12|CALCA");
    open(editReferences).expectScreen("refgra");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(familia::table);
    theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(familia::desc, "CALCA JEANS"); })
        .orThrow();

    // The click reaches a row that is no longer as drawn: it asks nothing.
    cashier.click("F4 - CANCELAR ITENS");
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(shop.column(familia::table, familia::desc), ElementsAre("CALCA JEANS"));
}

/// F4 asked of the reference on show holds to it: when another terminal took it out while the question was on show,
/// "Sim" is told so and the reference that the grid shows now stays.
TEST_F(ProductsTest, AReferenceTakenOutElsewhereWhileItsDeletionIsAskedTakesNoOtherWithIt) {
    shop.add(familia::table, "codigo|desc\n5001|VESTIDO CURTO\n5002|VESTIDO LONGO");
    open(editReferences).expectScreen("refgra");
    const std::string shown = cashier.currentRow().front();
    cashier.click("F4 - CANCELAR ITENS").expectMessage("Confirma excluir registro");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(familia::table);
    theirs.remove(theirs.find(familia::byCodigo, {shown}).value()).orThrow();

    cashier.press(Key::tab).answer(Answer::yes);
    cashier.expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    std::vector<std::string> left;
    for (const tables::Row& row : shop.rows(familia::table)) {
        if (!row.deleted()) left.push_back(row[familia::codigo]);
    }
    EXPECT_THAT(left, ElementsAre(shown == "5001" ? "5002" : "5001"));
}

/// The fields below the grid name the reference under its cursor whatever moved it there: a code given up, this
/// station's own deletion, or another's told by the notice; the next F4 then asks of the reference that they name.
TEST_F(ProductsTest, TheFieldsBelowTheGridNameTheReferenceUnderItsCursorWhateverMovedIt) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "deleted at another station" : "deleted here");
        cashier.stop();
        shop.empty(familia::table);
        shop.add(familia::table, "codigo|desc\n5001|VESTIDO CURTO\n5002|VESTIDO LONGO\n50030|BERMUDA SARJA");
        // A code typed and given up with F7 leaves them to the reference under the cursor.
        open(editReferences).press(Key::escape).type("9").press(Key::f7).expectValue("Refer.", "5001");
        cashier.press(Key::down).expectValue("Refer.", "5002").expectValue("nova descricao", "VESTIDO LONGO");
        if (elsewhere) {
            const std::unique_ptr<common::Station> other = shop.terminal("02");
            tables::Table theirs = other->open(familia::table);
            const std::string notice =
                support::changeElsewhere(theirs, theirs.find(familia::byCodigo, {"5002"}).value(), true, {});
            cashier.press(Key::f4).expectMessage(notice);
        } else {
            cashier.press(Key::f4).answer(Answer::yes);
        }
        cashier.expectValue("Refer.", "50030").expectValue("nova descricao", "BERMUDA SARJA");
        cashier.press(Key::up).press(Key::f4).answer(Answer::yes).expectValue("Refer.", "50030");
        EXPECT_THAT(shop.column(familia::table, familia::codigo), ElementsAre("50030"));
    }
}

/// What is typed into "Detalhamento da Referência" belongs to the reference that it showed: where another station took
/// that one out or saved it, before the typing began or while it went on, it is told once and lands nowhere, and the
/// keys typed on after the notice go nowhere either, while Esc still leads back to the grid.
TEST_F(ProductsTest, TheDetailTypedBesideAReferenceThatWentOrChangedElsewhereLandsNowhere) {
    struct Case {
        bool removed;
        bool whileTyping;
    };
    for (const auto& [removed, whileTyping] : {Case{true, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << (removed ? "removed" : "saved") << (whileTyping ? " while typing" : ""));
        cashier.stop();
        shop.empty(familia::table);
        shop.add(familia::table,
                 "codigo|desc|dtexto\n5001|VESTIDO CURTO|DETALHE 5001\n5002|VESTIDO LONGO|DETALHE "
                 "5002\n50030|BERMUDA SARJA|DETALHE 50030");
        open(editReferences).press(Key::escape).enter("5002").expectMessage("Referencia Cadastrada");
        cashier.expectFocus("Detalhamento da Referência").expectValue("Detalhamento da Referência", "DETALHE 5002");
        if (whileTyping) cashier.press(Key::end).type(" NO");
        const std::unique_ptr<common::Station> other = shop.terminal("02");
        tables::Table theirs = other->open(familia::table);
        const std::string notice =
            support::changeElsewhere(theirs, theirs.find(familia::byCodigo, {"5002"}).value(), removed,
                                     [](tables::Row& row) { row.set(familia::desc, "VESTIDO LONGO AZUL"); });
        cashier.type("VO TEXTO").expectMessage(notice).type("MAIS").press(Key::escape).expectFocus("Varejo");

        std::map<std::string, std::string> details;
        for (const tables::Row& row : shop.rows(familia::table)) {
            if (!row.deleted()) details[row[familia::codigo]] = row[familia::dtexto];
        }
        std::map<std::string, std::string> expected{{"5001", "DETALHE 5001"}, {"50030", "DETALHE 50030"}};
        if (!removed) expected["5002"] = "DETALHE 5002";
        EXPECT_EQ(details, expected);
    }
}

/// The description typed for a new reference goes to the row just added for its code, or nowhere: where another
/// station took that row out while the description was typed, it is told, and the reference that the grid stands on
/// keeps its own.
TEST_F(ProductsTest, TheDescriptionOfANewReferenceTakenOutElsewhereLandsInNoOther) {
    shop.add(familia::table, "codigo|desc\nA100|SAIA MIDI\nA300|BLUSA REGATA");
    open(editReferences).press(Key::escape).enter("A200").expectFocus("nova descricao").type("CAMISA");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(familia::table);
    theirs.remove(theirs.find(familia::byCodigo, {"A200"}).value()).orThrow();
    cashier.type(" XADREZ").enter().expectMessage(
        "Registro excluido em outro terminal. Não foi possível fazer alteração.");

    std::map<std::string, std::string> descriptions;
    for (const tables::Row& row : shop.rows(familia::table)) {
        if (!row.deleted()) descriptions[row[familia::codigo]] = row[familia::desc];
    }
    EXPECT_EQ(descriptions, (std::map<std::string, std::string>{{"A100", "SAIA MIDI"}, {"A300", "BLUSA REGATA"}}));
    cashier.expectValue("Refer.", cashier.currentRow().front()).expectFocus("Descrição");
}

/// A screen that takes away, as it is left, the lines that it added and left without their key.
struct ClearingScreen {
    std::string id;
    void (*screen)(common::Station&);
    const tables::TableDef* table;
    /// What an unfilled line lacks, and what the other station types into one.
    tables::TextField key;
    tables::TextField typed;
    /// The table's rows first; with none, the screen adds the first row itself.
    std::string rows;
    /// Keys that have this station add a line of its own, after those it finds.
    int downs;
    /// The keys that leave it, answering its questions No.
    void (*leave)(support::Operator&);
};

const ClearingScreen clearingScreens[] = {
    {"fichac", editStandardCostSheet, &data::itens::table, data::itens::item, data::itens::descricao,
     "item|porc|descricao\n001|0|DESCONTO\n013|0|LUCRO", 2,
     [](support::Operator& cashier) { cashier.press(Key::escape).answer(Answer::no); }},
    {"refgra", editReferences, &familia::table, familia::codigo, familia::desc, "", 0,
     [](support::Operator& cashier) { cashier.press(Key::escape, 2).answer(Answer::no); }},
};

/// Leaving takes away only the lines that this station added and left without a key, as it last knew them: a line
/// that another station added, or typed into, stays for that station to fill in.
TEST_F(ProductsTest, LeavingTakesAwayOnlyTheLinesThisStationAddedAndNobodyElseTypedInto) {
    enum class Meanwhile { addsItsOwn, typesIntoMine };
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const ClearingScreen& screen : clearingScreens) {
        for (const Meanwhile meanwhile : {Meanwhile::addsItsOwn, Meanwhile::typesIntoMine}) {
            SCOPED_TRACE(screen.id + (meanwhile == Meanwhile::addsItsOwn ? " adds its own" : " types into mine"));
            shop.empty(*screen.table);
            if (!screen.rows.empty()) shop.add(*screen.table, screen.rows);
            open(screen.screen).expectScreen(screen.id).press(Key::down, screen.downs);
            tables::Table theirs = other->open(*screen.table);
            const tables::RecordNumber mine = theirs.recordCount();
            if (meanwhile == Meanwhile::addsItsOwn) {
                theirs.append(theirs.blank().set(screen.typed, "TAXA CARTAO"));
            } else {
                theirs
                    .update(theirs.read(mine).value(), [&](tables::Row& row) { row.set(screen.typed, "TAXA CARTAO"); })
                    .orThrow();
            }
            screen.leave(cashier);
            cashier.expectFinished();

            std::vector<std::string> left;
            for (const tables::Row& row : shop.rows(*screen.table)) {
                if (!row.deleted() && row[screen.key].empty()) left.push_back(row[screen.typed]);
            }
            EXPECT_THAT(left, ElementsAre("TAXA CARTAO")) << "their line stays, and only this station's own goes";
        }
    }
}

TEST_F(ProductsTest, ProductCodesFollowTheInstallation) {
    struct Case {
        std::string reference;
        bool fiveCharacters;
        bool withoutColour;
        std::vector<std::string> codes;
    };
    for (const Case& each :
         {Case{"KM12", false, false, {"KM12P 01", "KM125001", "KM12XG01"}}, Case{"KM12", true, false, {"KM12 P 01"}},
          Case{"KM123", false, true, {"KM123P", "KM12350", "KM123XG"}}}) {
        shop.empty(estoque::table);
        shop.switches().referenciacom5digito = each.fiveCharacters;
        shop.switches().msemcor = each.withoutColour;
        tables::Row reference{familia::table};
        reference.set(familia::codigo, each.reference).set(familia::cores, "01-  -03");
        // Where references keep five characters, size slots 14 to 16 make no product.
        reference.set(familia::tam2, "P").set(familia::tam14, "50").set(familia::tam16, "XGG");
        ProductGenerator{station}.generate(reference);
        EXPECT_EQ(all(estoque::codigo), each.codes);
    }
}

TEST_F(ProductsTest, GenerationLeavesAlikeCodesAndOwnFiscalCodesAlone) {
    addProducts("codigo|desc|classi|csosn", {"KM1233601|OUTRO||", "KM12338|VELHO|111|500"});
    shop.add(familia::table, "codigo|desc|tam1|tam2|ncm|preco2\nKM123|NOVO|36|38|222|7");
    shop.switches().msemcor = true;
    ProductGenerator{station}.generate(shop.rows(familia::table).back());
    shop.switches().migualref = true;
    open(editReferences).press(Key::escape, 2).expectFinished();

    EXPECT_THAT(all(estoque::desc), ElementsAre("OUTRO", "NOVO", "NOVO", "NOVO"));
    EXPECT_THAT(all(estoque::classi), ElementsAre("", "111", "222", ""));
    EXPECT_THAT(all(estoque::csosn), ElementsAre("", "500", "", ""));
    EXPECT_THAT(all(estoque::consu), ElementsAre(0, 0, 0, 7));
}

TEST_F(ProductsTest, StandardSheetRepricesThisCompanyOnly) {
    addProducts("codigo|compra|prazo", {"A|10|1"});
    shop.add(custo::table, "codigo|item|emp|porc|descricao\nA|001|77|50|X (V)(+)\nREF|001|" + station.emp() + "||");
    standardLines("001|20|PIS (V)(+)\n001|9|DOBRADA (V)(+)\n|9|SEM ITEM (V)(+)\n002|5|(+)(C)\n013|30|LUCRO");
    open(editStandardCostSheet).press(Key::escape).answer(Answer::yes).answer(Answer::yes).expectFinished();

    EXPECT_THAT(shop.column(custo::table, custo::item), ElementsAre("001", "001", "002", "013"));
    EXPECT_EQ(sheetOf(station, "A").size(), 3U);
    EXPECT_THAT(all(estoque::venda), ElementsAre("16.875"_d));
    EXPECT_THAT(all(estoque::prazo), ElementsAre(1));

    standardLines("001|100|PIS (V)(+)\n002|5|ICM (V)(-)");
    open(editStandardCostSheet).press(Key::escape).answer(Answer::yes).answer(Answer::yes).expectMessageWith("100");
    EXPECT_THAT(all(estoque::venda), ElementsAre("16.875"_d));
    shop.profile(105);
    open(editStandardCostSheet).press(Key::escape).answer(Answer::yes).expectFinished();
    EXPECT_THAT(all(estoque::prazo), ElementsAre("19.5"_d));
}

TEST_F(ProductsTest, AHeldCostLineKeepsTheWholeSheet) {
    shop.add(custo::table, "codigo|item\nA|001\nA|002");
    const auto held = shop.hold(custo::table, custo::byCodigoItem, {"A", "002"});
    EXPECT_FALSE(storeSheet(station, "A", {{"003", "", 1}}, readSheet(station, "A").stored));
    EXPECT_THAT(shop.column(custo::table, custo::item), ElementsAre("001", "002"));
}

/// A sheet replaces only the lines that it was read from: where another terminal stored the code's sheet since, over
/// stored lines or over the standard sheet, this one is told and writes nothing.
TEST_F(ProductsTest, ACostSheetStoredAtAnotherTerminalSinceItWasReadIsNotReplaced) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const std::string stored : {"codigo|item|porc\nA|001|10\nA|002|5", ""}) {
        shop.empty(custo::table);
        if (!stored.empty()) shop.add(custo::table, stored);
        const ReadSheet mine = readSheet(station, "A");
        const ReadSheet theirs = readSheet(*other, "A");
        ASSERT_TRUE(storeSheet(*other, "A", {{"009", "DELES", 7}}, theirs.stored));

        const Result<void> written = storeSheet(station, "A", {{"003", "MEU", 1}}, mine.stored);
        ASSERT_FALSE(written);
        EXPECT_TRUE(tables::isChanged(written.error()) || tables::isMissing(written.error()));
        EXPECT_THAT(shop.column(custo::table, custo::item), ElementsAre("009"));
    }
    EXPECT_TRUE(storeSheet(station, "A", {{"003", "MEU", 1}}, readSheet(station, "A").stored));
    EXPECT_THAT(shop.column(custo::table, custo::item), ElementsAre("003"));
}

/// The reference's sheet shows copies of its stored lines: typing into one that another terminal changed or removed
/// since is told and lands nowhere, the line is shown again as it stands or taken off, and the sheet is then stored as
/// shown.
TEST_F(ProductsTest, ACostLineChangedOrRemovedElsewhereTakesNoTypingAndTheSheetIsStoredAsShown) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        shop.empty(custo::table);
        shop.add(custo::table, "codigo|item|descricao|porc\nA|001|FRETE|10\nA|002|TAXA|5\nA|003|LUCRO|20");
        cashier.start([&] { (void)runCostSheet(station, SheetKind::reference, "A", 100); }).expectScreen("tcref");
        cashier.press(Key::down).press(Key::right);
        ASSERT_EQ(cashier.currentRow().at(0), "TAXA");
        tables::Table theirs = other->open(custo::table);
        const tables::Row line = theirs.find(custo::byCodigoItem, {"A", "002"}).value();
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(custo::porc, 7); });
        cashier.type("9").expectMessage(notice);
        // Typed on after the notice: it lands on no line.
        cashier.type("9").press(Key::enter);
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.at(0) + " " + row.at(1));
        if (removed) {
            EXPECT_THAT(shown, ElementsAre("FRETE 10,00", "LUCRO 20,00"));
        } else {
            EXPECT_THAT(shown, ElementsAre("FRETE 10,00", "TAXA 7,00", "LUCRO 20,00"));
        }
        cashier.press(Key::escape).expectMessage("Aceitar novo Preço de Venda").answer(Answer::no).expectFinished();
        const std::vector<Decimal> stored = shop.column(custo::table, custo::porc);
        const std::vector<Decimal> expected = removed ? std::vector<Decimal>{10, 20} : std::vector<Decimal>{10, 7, 20};
        EXPECT_EQ(stored, expected);
    }
}

TEST_F(ProductsTest, BillOfMaterialsCostsAndReplacesLines) {
    addProducts("codigo|desc|tipo|compra", {"P1|BOLO|L|0", "P2|TORTA|L|0", "M1|FARINHA|M|2.5"});
    open(editBillOfMaterials).enter("M1").expectMessage("Código Inválido").enter("P1");
    cashier.enter("P2").expectMessage("Código não cadastrado.").expectValue("descricaoDoProduto", "").press(Key::f2);
    EXPECT_EQ(cashier.rows().size(), 1U);
    cashier.enter().expectValue("descricaoDoProduto", "BOLO").enter("2").answer(Answer::yes);
    cashier.enter("M1").answer(Answer::yes).enter("1,25").answer(Answer::yes);
    EXPECT_THAT(shop.column(data::composi::table, data::composi::custo), ElementsAre("3.13"_d));

    cashier.fill("produto", "P2");
    EXPECT_THAT(cashier.rows(), IsEmpty());
    cashier.fill("produto", "P1").press(Key::f7).press(Key::f4).answer(Answer::yes);
    EXPECT_THAT(shop.rows(data::composi::table), IsEmpty());
}

/// F4 takes a line off the grid only as the grid read it: one that another terminal changed since is told and kept.
TEST_F(ProductsTest, BillOfMaterialsKeepsALineChangedAtAnotherTerminalSinceItWasShown) {
    addProducts("codigo|desc|tipo|compra", {"P1|BOLO|L|0", "M1|FARINHA|M|2.5"});
    shop.add(data::composi::table, "codigo|cod_baixa|quant|custo\nP1|M1|1|2,5");
    open(editBillOfMaterials).enter("P1");
    ASSERT_EQ(cashier.rows().size(), 1U);
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(data::composi::table);

    cashier.press(Key::f7).press(Key::f4).expectMessage("Item Cadastrado  Deseja Excluir ");
    theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(data::composi::quant, 3); }).orThrow();
    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(shop.column(data::composi::table, data::composi::quant), ElementsAre(3));
    EXPECT_EQ(cashier.rows().at(0).at(2), "3,000") << "the grid takes the line again as it stands";
}

/// The grid shows copies of the bill's lines: a key on one that another terminal changed or removed since is told and
/// goes nowhere, the line is shown again as it stands or taken off, and what is typed on waits for the user to aim.
TEST_F(ProductsTest, BillOfMaterialsKeysOnALineChangedOrRemovedElsewhereAreToldAndGoNowhere) {
    addProducts("codigo|desc|tipo|compra", {"P1|BOLO|L|0", "M1|FARINHA|M|2", "M2|ACUCAR|M|3", "M3|OVO|M|1"});
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Case {
        Key key;
        bool removed;
    };
    for (const auto& [key, removed] : {Case{Key::down, true}, Case{Key::f4, false}, Case{Key::f4, true},
                                       Case{Key::enter, true}, Case{Key::enter, false}, Case{Key::up, false}}) {
        SCOPED_TRACE(static_cast<std::uint32_t>(key) * 2 + removed);
        shop.empty(data::composi::table);
        shop.add(data::composi::table, "codigo|cod_baixa|quant|custo\nP1|M1|1|2\nP1|M2|2|6\nP1|M3|3|3");
        open(editBillOfMaterials).enter("P1");
        cashier.press(Key::f7).press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(0), "M2");

        tables::Table theirs = other->open(data::composi::table);
        const tables::Row line = theirs.find(data::composi::byCodigoCodBaixa, {"P1", "M2"}).value();
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(data::composi::quant, 5); });
        cashier.press(key).expectMessage(notice);
        // Typed on after the notice: no line is offered for deletion.
        cashier.press(Key::f4).press(Key::enter);
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.at(0) + " " + row.at(2));
        if (removed) {
            EXPECT_THAT(shown, ElementsAre("M1 1,000", "M3 3,000"));
        } else {
            EXPECT_THAT(shown, ElementsAre("M1 1,000", "M2 5,000", "M3 3,000"));
        }
        EXPECT_EQ(shop.rows(data::composi::table).size(), removed ? 2U : 3U);
        // Aimed again, F4 offers the line on show.
        cashier.press(Key::up).press(Key::f4).expectMessage("Item Cadastrado  Deseja Excluir ").answer(Answer::no);
        cashier.press(Key::escape).expectFinished();
    }
}

TEST_F(ProductsTest, RepricesAllProductsOfAReferenceOrNone) {
    addProducts("codigo|codexp|codesp|venda|prazo", {"A||R1|5|4", "B|789|R1|6|4", "C|790|R10|7|4", "D|791||8|4"});
    open(repriceByReference).enter().expectMessage("Codigo barra/Referencia invalida");
    cashier.enter("791").expectMessage("Referência no cadastro de produto em branco");
    cashier.enter("789").enter().enter().enter("x").expectMessage("Preço Inválido").enter("v");
    cashier.expectValue("Valor", "6,00");
    {
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "B");
        cashier.enter("9").expectMessage("Registro em uso em outro terminal");
        EXPECT_THAT(all(estoque::venda), ElementsAre(5, 6, 7, 8));
    }
    cashier.enter().expectFocus("Referência");
    EXPECT_THAT(all(estoque::venda), ElementsAre(9, 9, 7, 8));
    EXPECT_THAT(all(estoque::prazo), testing::Each(4));
}

TEST_F(ProductsTest, FiscalGridEditsTheProductFound) {
    addProducts("codigo|desc", {"1|BOLO", "2|ARROZ", "3|CAFE"});
    open(editProductFiscalGrid).enter("bo").expectFocus("NCM").enter("19059090");
    cashier.click("Gerar Relatório").expectText("19059090").press(Key::escape).expectFinished();
    EXPECT_THAT(all(estoque::classi), ElementsAre("19059090", "", ""));
}

TEST_F(ProductsTest, FiscalGridWritesNothingWhileAStoreClosingCutShortWaitsToBePutBack) {
    addProducts("codigo|desc|classi", {"1|BOLO|11111111"});
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    open(editProductFiscalGrid).enter("bo").expectFocus("NCM").enter("22222222");
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    cashier.press(Key::escape).expectFinished();
    EXPECT_THAT(all(estoque::classi), ElementsAre("11111111"));
}

TEST_F(ProductsTest, BarcodesComeFromProductCodes) {
    open(editBarcodeConversions).press(Key::down).press(Key::right).enter("10").enter("A").expectFinished();
    addProducts("codigo|codexp", {"|", "0005678|", "0987654321098|", "56789|", "98765432109876|", "A567|", "AB12|",
                                  "C1|", "Z|2005678000008"});
    open(offerBarcodeGeneration).answer(Answer::yes).expectMessageWith("Codigo de Barra cotem letra 10B12");
    EXPECT_THAT(all(estoque::codexp), ElementsAre("", "2005678000015", "2987654300008", "5678900000007",
                                                  "9876543210982", "1056700000009", "", "", "2005678000008"));

    shop.profile(76);
    addProducts("codigo", {"00056780"});
    cashier.stop();
    ASSERT_TRUE(generateBarcodesLeniently(station));
    EXPECT_EQ(all(estoque::codexp).back(), "9005678000001");
    EXPECT_EQ(all(estoque::codexp).at(6), "1000000000009");
}

TEST_F(ProductsTest, CountedBarcodesStopAtTheCountersEnd) {
    shop.profile(23);
    addProducts("codigo|codexp", {"A|", "B|", "C|789567800019"});
    open(offerBarcodeGeneration).enter("7895678").enter("0001").press(Key::escape).answer(Answer::yes).expectFinished();
    EXPECT_THAT(all(estoque::codexp), ElementsAre("7895678000208", "789567800028", "789567800019"));
    EXPECT_THAT(shop.column(data::codbar::table, data::codbar::c2), ElementsAre("0003"));

    addProducts("codigo", {"D"});
    open(offerBarcodeGeneration).enter().enter("9999").press(Key::escape).answer(Answer::yes).expectMessageWith("fim");
    EXPECT_EQ(all(estoque::codexp).back(), "");
}

TEST_F(ProductsTest, ListsOnlyBarcodesSharedWithinTheCompany) {
    addProducts("codigo|desc|codexp", {"1|C|55", "2|A|55", "3|B|55", "4||", "5||", "6||556", "7||7"});
    shop.add(estoque::table, "emp|codigo|codexp\n77|8|7");
    std::vector<std::string> codes;
    for (const auto& row : productsSharingABarcode(station, [](const auto&) {})) codes.push_back(row[estoque::codigo]);
    EXPECT_THAT(codes, ElementsAre("2", "3", "1"));
}

/// The disk dies at each write of a cost sheet that replaces two stored lines by three, in turn: after the restart
/// the code has its old sheet or its new one, never a part of either.
TEST(CostSheetCrash, TheOldSheetOrTheNewOneStandsWhole) {
    struct Run : ProductsTest {
        void TestBody() override {}

        Run() { shop.add(custo::table, "codigo|item|porc\nA|001|10\nA|002|5"); }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] {
                const CostSheet sheet{{"003", "", 1}, {"004", "", 2}, {"005", "", 3}};
                storeSheet(station, "A", sheet, readSheet(station, "A").stored).orThrow();
            });
        }

        void expectWholeOrNone() {
            recoverCostSheet(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), IsEmpty());
            EXPECT_THAT(shop.column(custo::table, custo::item),
                        testing::AnyOf(ElementsAre("001", "002"), ElementsAre("003", "004", "005")));
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::registers
