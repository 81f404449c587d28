/*
 * These tests drive the product and raw material screens through a simulated cashier and compare
 * the messages, the focus and the stored rows with what is expected. The fixture ties a shop with
 * data, a station and a cashier together; open() starts a screen on that station and the tests
 * then type and click in field order. Most scripts depend on that order, because a plain enter()
 * answers whichever field has the cursor, so a field added to a screen shifts the steps after it.
 * Records, permissions and profiles are set before the screen that should meet them is opened.
 */
#include "common/access/permissions.h"
#include "common/day/day_guards.h"
#include "data/tables/custo.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/itens.h"
#include "data/tables/kvrconf.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "registers/products/items/history.h"
#include "registers/products/screens.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

namespace estoque = data::estoque;
namespace matprim = data::matprim;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;

constexpr const char* newQuestion = "Confirma novo cadastrado de mercadoria?";
// The product screen tells this text itself, and the match depends on the same spelling in both
// places, so a change to one must be made to the other.
constexpr const char* ncmWarning = "NCM NAO CASDASTRADO NA TABELA DO <IBPT>";

class ItemScreenTest : public support::ShopTest {
protected:
    // Purchase entries decide whether an item may be deleted and what balance its history gives,
    // so each test starts without them and adds those it needs.
    ItemScreenTest() { shop.empty(data::entra::table); }

    // The running screen is stopped first, which lets one test call open() several times. The
    // default opens the full product screen; the brief and raw material screens are passed by
    // name.
    support::Operator& open(void (*screen)(common::Station&) = editProducts) {
        cashier.stop();
        return cashier.start([this, screen] { screen(station); });
    }

    tables::Row product(const std::string& code) { return shop.row(estoque::table, estoque::byCodigo, code); }
    bool exists(const std::string& code) { return station.open(estoque::table).contains(estoque::byCodigo, code); }
    // Reads the row afresh and tries to lock it, so the answer is false while a screen still holds
    // the record.
    bool isFree(const std::string& code) { return station.open(estoque::table).lock(product(code), {}).ok(); }
    // The click on the date field comes first for a reason: the full product screen enables its
    // save button when the cursor enters that field, and before that a click on the button would
    // have nothing to act on.
    support::Operator& clickSave() { return cashier.click("Preço Atualizado").click("Salvar"); }
};

TEST_F(ItemScreenTest, RegistersAProductByKeyboardThroughItsChecks) {
    shop.add(data::grupo::table, "numero|desc\n77|CAMISAS");
    // This product already owns the barcode typed first below, so the duplicate check has a code,
    // 1002, to name in its message.
    shop.product("1002", {.codexp = "7891000100103"});
    open().enter().expectMessage("Código em branco não é válido.");
    // The code is typed in lower case and is found again later as typed, while the description and
    // the long text are expected back in capitals.
    cashier.enter("ab1").expectMessage(newQuestion).answer(Answer::yes);
    cashier.enter().expectMessage("Descrição em branco não e válido.").enter("camisa polo");
    // Group 78 does not exist and keeps the cursor in place; 77 was added above, and its name
    // appears beside the field.
    cashier.enter("78").expectMessage("Grupo não cadastrado.").enter("77").expectText("CAMISAS").enter();
    cashier.enter("7891000100103").expectMessageWith("1002").enter("7891000100202").enter("r1");
    cashier.enter().expectMessage("Campo em branco invalido").enter("un").enter("12").enter();
    cashier.enter("s").type("gola alta").press(Key::escape).expectFocus("*Preço Compra").enter("10").enter();
    // A number that the field cannot take is refused by naming both the value and the field, and
    // the cursor stays, so the 5 typed next lands in the same field. The stored minimum of 5
    // further down confirms it.
    cashier.enter("150,125")
        .expectMessage("O valor 150,125 não cabe no campo 'Est. Mínimo'.")
        .enter("5")
        .enter("25,90")
        .enter("22")
        .enter("000");
    // The CSOSN check only tells: 999 brings up two messages in a row, yet the cursor moves on and
    // 999 is what gets stored. The blank CEST that follows is reported in the same way without
    // holding the cursor.
    cashier.enter("999").expectMessage("CSOSN Invalido").expectMessageWith("CSOSN VALIDO:");
    cashier.enter().expectMessage("CODIGO DO CEST INVALIDO").enter("5102");
    // Seven digits are refused and must be typed again. Eight digits that are missing from the tax
    // table bring a warning, and the cursor goes on.
    cashier.enter("6109100").expectMessage("NCM TEM QUE SER OITO DIGITO").enter("61059000").expectMessage(ncmWarning);
    cashier.enterUntil("tipo").enter("x").expectMessage("Tipo Inválido").enter("l").enter();
    // The date field has not been entered yet, so the button must still be disabled although the
    // earlier fields are filled.
    EXPECT_FALSE(cashier.isEnabled("Salvar"));
    cashier.enter("9").expectMessage("Fornecedor Inválido").enter("01001").enter().enter("n");
    // After a successful insertion the form is blank again with the cursor on the code, and the
    // code just stored is shown as the last one registered.
    cashier.enter().expectMessage("Confirma Inclusão?").answer(Answer::yes).expectFocus("codigo");
    cashier.expectValue("descricao", "").expectValue("Ultimo código cadastrado:", "ab1");

    const auto stored = product("ab1");
    EXPECT_EQ(stored[estoque::desc], "CAMISA POLO");
    EXPECT_EQ(stored[estoque::compl_], "GOLA ALTA");
    EXPECT_EQ(stored[estoque::venda], "25.9"_d);
    EXPECT_EQ(stored[estoque::sprazo], 22);
    EXPECT_EQ(stored[estoque::estmin], 5);
    EXPECT_EQ(stored[estoque::csosn], "999");
    EXPECT_NE(stored[estoque::fornec], "");
    EXPECT_EQ(stored[estoque::data], station.day());
}

TEST_F(ItemScreenTest, ChangesAProductByMouseAndHoldsItThroughAPickList) {
    open().press(Key::f2).expectScreen("tabest");
    // The code is taken from the row on which the list opens, so the test does not depend on how
    // the list is sorted.
    const std::string code = cashier.currentRow().front();
    const Decimal balance = shop.stockOf(code);
    // Opening and escaping a pick list inside the record must not release the lock on it, which
    // the next check confirms.
    cashier.enter().expectFocus("descricao").click("CFOP").press(Key::f2).press(Key::escape);
    EXPECT_FALSE(isFree(code));

    cashier.click("*Preço Varejo").type("12,34");
    clickSave().expectMessage("Salvar Alterações?").answer(Answer::yes);
    EXPECT_EQ(product(code)[estoque::venda], "12.34"_d);
    // Saving a price must leave the stock balance as it was, and the lock must be gone once the
    // save is done.
    EXPECT_EQ(shop.stockOf(code), balance);
    EXPECT_TRUE(isFree(code));
}

TEST_F(ItemScreenTest, MeetsOtherTerminals) {
    // Up takes the cursor back to the code before the other terminal takes the record, so the next
    // Enter has to load it again and meets the lock.
    open().enter("1001").press(Key::up);
    const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
    cashier.enter().expectMessage("Registro em uso em outro terminal").expectFocus("codigo");

    cashier.enter("N1").answer(Answer::yes).enter("meu").fill("*Unidade", "UN");
    // Declining keeps the new item in the form, with its code closed to editing. Another terminal
    // then registers the same code, so the second save finds an existing row: it asks about
    // changes instead of an inclusion, and the answer yes replaces the other description with MEU.
    clickSave().expectMessage("Confirma Inclusão?").answer(Answer::no);
    EXPECT_FALSE(cashier.isEnabled("codigo"));
    shop.product("N1", {.desc = "DO OUTRO"});
    clickSave().expectMessage("Salvar Alterações?").answer(Answer::yes).expectFocus("codigo");
    EXPECT_EQ(product("N1")[estoque::desc], "MEU");
}

TEST_F(ItemScreenTest, WritesNoProductWhileADayClosingCutShortWaitsToBePutBack) {
    // A folder with the journal's name in the network folder is enough to stand for an interrupted
    // closing. The three ways of writing are then tried in turn: change, insertion and deletion.
    // Each still asks its question, and the refusal comes after the answer yes.
    const os::Path cutShort = station.folders().network / std::string{common::dayClosingJournal};
    shop.files().makeFolder(cutShort);
    open().press(Key::f2).expectScreen("tabest");
    const std::string code = cashier.currentRow().front();
    const Decimal price = product(code)[estoque::venda];
    cashier.enter().expectFocus("descricao").click("*Preço Varejo").type("12,34");
    clickSave().expectMessage("Salvar Alterações?").answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    // The refused change must leave the stored price alone, so it is compared with the one read
    // before typing.
    EXPECT_EQ(product(code)[estoque::venda], price);

    open().enter("N1").answer(Answer::yes).enter("meu").fill("*Unidade", "UN");
    clickSave().expectMessage("Confirma Inclusão?").answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    EXPECT_FALSE(exists("N1"));

    open().enter("1003").click("F8-Exclui").expectMessage("Confirma Excluir Produto?").answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage});
    EXPECT_TRUE(exists("1003"));

    // With the folder gone, the insertion refused above is repeated with the same input and must
    // now succeed, which shows that the journal was what held it back.
    shop.files().removeFolder(cutShort, cutShort.parent());
    open().enter("N1").answer(Answer::yes).enter("meu").fill("*Unidade", "UN");
    clickSave().expectMessage("Confirma Inclusão?").answer(Answer::yes).expectFocus("codigo");
    EXPECT_TRUE(exists("N1"));
}

TEST_F(ItemScreenTest, DeletesOnlyWhatNeverMovedAndOnlyItsOwnSnapshot) {
    shop.sale();
    shop.add(data::entra::table, "codigo\n1002");
    // Both snapshot rows are for product 1003 but belong to different companies. Deleting the
    // product from this station must remove its own row and leave that of company 77.
    shop.add(data::est_ante::table, "emp|codigo\n77|1003\n" + station.emp() + "|1003");
    // The lambda returns the operator by reference, so each call can be chained with the message
    // expected. The screen finishes after a refused deletion as well as after a completed one,
    // hence the fresh open() each time.
    const auto remove = [&](const std::string& code) -> auto& {
        return open().enter(code).click("F8-Exclui").expectMessage("Confirma Excluir Produto?").answer(Answer::yes);
    };
    remove("1001").expectMessageWith("movimentação de saida").expectFinished();
    remove("1002").expectMessageWith("movimentação de entrada").expectFinished();
    remove("1003").expectFinished();

    EXPECT_TRUE(exists("1001") && exists("1002"));
    EXPECT_FALSE(exists("1003"));
    EXPECT_THAT(shop.column(data::est_ante::table, data::est_ante::emp), ElementsAre("77"));
}

TEST_F(ItemScreenTest, BriefScreenAssignsAutomaticCodes) {
    // With automatic codes on, a blank code is accepted instead of refused. The setting of 4 asks
    // for four characters, and the new product is found as 1007.
    shop.switches().codauto = true;
    shop.switches().tmcod = 4;
    open(editProductsBriefly).enter().answer(Answer::yes).enter("meia").enter().enter("un").enter("2").enter("5");
    cashier.enterUntil("*NCM").enter("61159600").expectMessage(ncmWarning).enter().answer(Answer::yes);
    EXPECT_EQ(product("1007")[estoque::venda], 5);
    // The brief screen has no field for the type, so the L must have been filled in without the
    // user.
    EXPECT_EQ(product("1007")[estoque::tipo], "L");
}

TEST_F(ItemScreenTest, ProfilesClosePricesAndOpenFoodTexts) {
    // Under this profile the sale prices are passed over: from the minimum stock the cursor lands
    // directly on the CST.
    shop.profile(514);
    open().enter("1001").fill("Est. Mínimo", "1").expectFocus("*CST");
    shop.profile(138);
    // Under this profile a long text opens on leaving certain fields. Ingredients follow the
    // location, and Escape hands the cursor to the supplier; after the date another text opens,
    // and Escape leads on to the weighed flag. Passing through the date also enables the save
    // button clicked next.
    open().enter("1001").fill("Local", "A1").expectText("Ingredientes").type("sal").press(Key::escape);
    cashier.expectFocus("Ultimo Fornecedor").enter().enter().press(Key::escape).expectFocus("pesado");
    cashier.click("Salvar").answer(Answer::yes);
    EXPECT_EQ(product("1001")[estoque::ingredien], "SAL");
}

TEST_F(ItemScreenTest, HistoryRewritesTheBalanceOfThisCompany) {
    const std::string emp = station.emp();
    // Note A carries both an NFC-e and an NF-e number, note B just the latter, and sale P has no
    // note here at all, so three ways of naming a document are covered.
    shop.add(data::notasaid::table, "nota|nnfce|nf_fiscal\nA|7|8\nB||9");
    // A complementary note's line moves no goods, and the balance written back leaves it out.
    shop.add(data::saida::table, "codigo|nota|tipo_c_d|datal|quantidade|emp\n1001|A|C|20260301|3|" + emp +
                                     "\n1001|B|D|20260302|1|" + emp +
                                     "\n1001|P|*|20260303|5|77\n1001|C100001|C|20260302|2|" + emp);
    shop.add(data::entra::table, "codigo|dataen|quant_e|emp\n1001|20260301|10|" + emp);

    std::vector<std::string> listed;
    for (const Movement& moved : movementsOf(station, products(), "1001")) {
        listed.push_back(moved.document + ":" + moved.balance.toString() + ":" + moved.companyBalance.toString());
    }
    // Each entry reads document, balance over all companies, balance of this company. The purchase
    // of 10 comes first although it shares its day with sale A. A takes 3 and leaves 7; B has type
    // D, so its 1 comes back and makes 8. P took 5 in company 77, which lowers the first balance
    // to 3 and leaves the second at 8. Line C100001 is absent.
    EXPECT_THAT(listed, ElementsAre(":10:10", "NFCe 7:7:7", "NFe  9:8:8", "PEDI P:3:8"));

    open().enter("1001").press(Key::f7).expectText("NFCe 7").press(Key::escape);
    // Opening the history corrects the stored balance while the product is loaded. The save that
    // follows must not put the earlier balance back, so 8, the figure of this company, is
    // expected.
    clickSave().answer(Answer::yes);
    EXPECT_EQ(shop.stockOf("1001"), 8);
    cashier.enter("1002").press(Key::f7).expectMessage("Mercadoria Sem Movimentação");
    EXPECT_EQ(shop.stockOf("1002"), 0);
}

TEST_F(ItemScreenTest, CostSheetStoresTheCostAndProposesThePrice) {
    shop.empty(data::itens::table);
    // With a purchase price of 10 the expected figures work out as follows. Freight of 5% adds
    // 0.50 and gives 10.50; the 20% tax is a share of the sale, so 10.50 / 0.8 = 13.125 is the
    // cost. Profit of 30% adds 3 more, and 13.50 / 0.8 = 16.875 is the price, shown as 16,88.
    shop.add(data::itens::table, "item|porc|descricao\n001|20|PIS (V)(+)\n002|5|FRETE (+)(C)\n013|30|LUCRO");
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compra, 10);
    open().enter("1001").press(Key::f9).press(Key::space).answer(Answer::yes);
    cashier.expectFocus("descricao").expectValue("*Preço Varejo", "16,88");
    EXPECT_EQ(product("1001")[estoque::custoc], "13.125"_d);
    // The sheet stores the cost at once but merely proposes the price: the form shows 16,88 while
    // the table still has 10 until the product is saved.
    EXPECT_EQ(product("1001")[estoque::venda], 10);
    // One cost row is stored for each of the three items. The same count after the later
    // calculations shows that the rows are replaced and do not pile up.
    EXPECT_EQ(shop.rows(data::custo::table).size(), 3U);

    // 41,76495 is stored as 41,765, which must not be rounded once more.
    cashier.stop();
    // The factor is the same as above: 24.7496 × 1.6875 = 41.76495. Rounding that to 41.765 and
    // then again would give 41.77, so the value was chosen to tell the two ways apart.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compra, "24.7496"_d);
    open().enter("1001").press(Key::f9).expectText("Qualquer tecla - Calcular").press(Key::space);
    cashier.answer(Answer::yes).expectValue("*Preço Varejo", "41,76");
    cashier.stop();
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compra, 10);

    shop.profile(105);
    // The keys change roles under this profile: Space closes the sheet without calculating, and
    // Escape calculates. The new price is then found in the table without the save button being
    // used.
    open().enter("1001").press(Key::f9).expectText("Outra tecla - Fechar").press(Key::space).expectScreen("cadestoq");
    cashier.press(Key::f9).press(Key::escape).answer(Answer::yes).expectValue("*Preço Atacado", "12,00");
    EXPECT_EQ(product("1001")[estoque::venda], 12);
    EXPECT_EQ(shop.rows(data::custo::table).size(), 3U);
}

// A user who may not type a sale price does not set one through the cost sheet either.
TEST_F(ItemScreenTest, TheCostSheetSetsNoPriceThatTheUserMayNotChange) {
    shop.empty(data::itens::table);
    shop.add(data::itens::table, "item|porc|descricao\n001|20|PIS (V)(+)\n002|5|FRETE (+)(C)\n013|30|LUCRO");
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compra, 10);
    // Both sale prices are closed to this user, so the retail and the term price are each checked
    // for staying as they were.
    station.permissions() = common::Permissions{
        tables::Row{data::kvrconf::table}.set(data::kvrconf::acprvenda, "N").set(data::kvrconf::acprprazo, "N")};
    const Decimal term = product("1001")[estoque::prazo];
    // Both kinds of sheet are run, since they are driven by different keys and treat the price
    // differently for a user who may change it.
    for (const int profile : {0, 105}) {
        SCOPED_TRACE(profile);
        shop.profile(profile);
        open().enter("1001").press(Key::f9);
        // By markup the sheet computes on Esc; Space closes it.
        if (profile == 105) cashier.press(Key::space).expectScreen("cadestoq").press(Key::f9).press(Key::escape);
        if (profile != 105) cashier.press(Key::space);
        cashier.answer(Answer::yes).expectValue("*Preço Varejo", "10,00");
        EXPECT_EQ(product("1001")[estoque::venda], 10);
        EXPECT_EQ(product("1001")[estoque::prazo], term);
        cashier.stop();
    }
    // The cost is no sale price: it is stored as for any user.
    EXPECT_EQ(product("1001")[estoque::custoc], "13.125"_d);
}

TEST_F(ItemScreenTest, RawMaterialsStartAfreshAndKeepClearOfProductCodes) {
    // The fiscal class is checked only where this help text is installed, so the file has to exist
    // before the field is reached.
    shop.files().write(station.folders().program / "hlp0001.txt", "ORIGEM E SITUACAO");
    // Code 1001 belongs to a finished product, and the raw material screen must refuse it even
    // though it keeps its records in another table.
    open(editRawMaterials).enter("1001").expectMessage("Codigo ja cadastrado em produto acabado");
    cashier.enter("m1").answer(Answer::yes).enter("linha").enter().enter().enter("kg").enter().enter();
    cashier.enter("s").type("azul").press(Key::escape).expectFocus("Pç. Custo").enter("2,5").enter();
    cashier.enter();
    EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
    cashier.expectMessageWith("Aliquota Fiscal não foi definida");
    // 300 fails because 3 is not an accepted origin, so the help opens and the cursor returns to
    // the same field. 001 passes: origin 0 followed by 01.
    cashier.enter("300").expectText("ORIGEM E SITUACAO").press(Key::escape).enter("001").enter("5");
    cashier.fill("Local", "A1").enter().enter().answer(Answer::yes);
    // The second material gets neither a long text nor a location. The blanks expected for it
    // below show that nothing typed for the first was carried over.
    cashier.enter("m2").answer(Answer::yes).enter("botao").fill("Unidade", "un");
    cashier.click("Preço Atualizado").enter().answer(Answer::yes);

    EXPECT_THAT(shop.column(matprim::table, matprim::compl_), ElementsAre("AZUL", ""));
    EXPECT_THAT(shop.column(matprim::table, matprim::local), ElementsAre("A1", ""));
    EXPECT_THAT(shop.column(matprim::table, matprim::tipo), ElementsAre("M", "M"));

    // An entry of 4 is added after both materials were saved. Opening the history of M1 writes
    // that balance to its row, M2 keeps 0, and the same entry then blocks the deletion.
    shop.add(data::entram::table, "codigo|quant_e|emp\nM1|4|" + station.emp());
    cashier.enter("m1").press(Key::f7).press(Key::escape).press(Key::f8).answer(Answer::yes);
    cashier.expectMessageWith("movimentação de entrada").expectFinished();
    EXPECT_THAT(shop.column(matprim::table, matprim::quant), ElementsAre(4, 0));
}

TEST_F(ItemScreenTest, RawMaterialChangeDeclinedWritesNothingAndKeepsItHeld) {
    shop.add(matprim::table, "codigo|desc|emb\nM1|LINHA|KG");
    open(editRawMaterials).enter("m1").fill("descricao", "LINHA GROSSA").click("Preço Atualizado").enter();
    // Declining leaves the typed text on the screen and the old text in the table, and the record
    // remains locked by this screen.
    cashier.expectMessage("Salvar Alterações?").answer(Answer::no).expectFocus("codigo");
    cashier.expectValue("descricao", "LINHA GROSSA");
    const auto stored = shop.row(matprim::table, matprim::byCodigo, "M1");
    EXPECT_EQ(stored[matprim::desc], "LINHA");
    EXPECT_FALSE(station.open(matprim::table).lock(stored, {}).ok());
}

// Another item taken while a list beside the record is open: the list closes with the item that it was opened for,
// and nothing chosen in it reaches the next.
TEST_F(ItemScreenTest, AListBesideTheItemClosesWhenAnotherIsLoaded) {
    shop.add(matprim::table, "codigo|desc|emb\nM1|LINHA|KG\nM2|BOTAO|UN");
    // The same steps run on both screens. Each case gives the field whose list opens beside the
    // record, the names of the two windows, and a second item to load while that list is still
    // open.
    const struct {
        void (*screen)(common::Station&);
        const char* first;
        const char* field;
        const char* list;
        const char* window;
        const char* next;
    } cases[] = {
        {editProducts, "1001", "Ultimo Fornecedor", "tabfor", "cadestoq", "1002"},
        {editRawMaterials, "m1", "Class. Fiscal:", "tbclasf", "matprim", "m2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.field);
        open(each.screen).enter(each.first).click(each.field).press(Key::f2).expectScreen(each.list);
        // The record's window is brought to the front without closing the list, then the cursor
        // goes up to the code and another item is loaded.
        cashier.focusWindow(each.window).click("descricao").press(Key::up).expectFocus("codigo").enter(each.next);
        cashier.expectScreen(each.window);
        EXPECT_EQ(cashier.screen().windows, 1);
        // Asking for a window that is not open throws, which proves that the list is closed and
        // not just hidden behind the record. The empty field shows that no choice reached the
        // second item.
        EXPECT_THROW(cashier.focusWindow(each.list), std::runtime_error);
        EXPECT_EQ(cashier.value(each.field), "");
    }
}

}  // namespace
}  // namespace orvak::registers
