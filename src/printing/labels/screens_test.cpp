/*
 * Drives the label screens as an operator would, key by key, and checks the three things they
 * leave behind: the printer commands in CODBARRA, the plain text print file and the rows still
 * waiting in the tmpeti queue. Most tests build on one fixture, which gives a shop with two
 * products, the batch files that start printing and an empty queue. A screen is started, products
 * are listed, and Esc usually brings any question and then the printing. The queue is the state
 * the screens share: it is emptied once labels have gone out and kept when nothing was printed or
 * the batch could not start.
 */
#include <functional>

#include "data/tables/cliente.h"
#include "data/tables/codbarra.h"
#include "data/tables/config.h"
#include "data/tables/cozinha.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "data/tables/transp.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "printing/labels/address_labels.h"
#include "printing/labels/barcode_labels.h"
#include "printing/labels/food_entry.h"
#include "printing/labels/kitchen_labels.h"
#include "printing/labels/label_lists.h"
#include "printing/labels/label_procedures.h"
#include "support/screens/lists_beside.h"
#include "support/shop/shop.h"

namespace orvak::printing::labels {
namespace {

using forms::Key;
using support::Answer;
namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;

// Resumes one character after each match, so overlapping matches count too: "aa" is found twice in
// "aaa". The part must not be empty, as an empty one matches at every position.
int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Each test gets a new fixture, so products, files and queue rows never pass from one test to
// another.
class LabelScreens : public support::ShopTest {
protected:
    // Both batch files are present from the start, so a hand-off succeeds unless a test removes
    // one. The queue is emptied last, so that the counts checked later come only from what the
    // test itself lists.
    LabelScreens() {
        shop.product("1001", {.desc = "CAMISA POLO", .venda = "12.5"_d, .codexp = "7891234567895"});
        shop.product("1002", {.desc = "CALCA JEANS", .venda = 80, .codexp = "7890000000017"});
        shop.files().write(station.folders().company / "IMPRESSAO.BAT", "copy teste.txt lpt1");
        shop.files().write(station.folders().company / "IMPRESSAO1.BAT", "copy teste.txt lpt1");
        shop.empty(tmpeti::table);
    }

    // Decodes the file to UTF-8, so that accented texts compare equal to the literals here. It is
    // read anew at each call and shows the file as it stands at that moment.
    std::string stream() { return fromWindows1252(shop.files().read(station.folders().company / "CODBARRA")); }
    std::string printFile() { return fromWindows1252(shop.files().read(station.folders().textReport())); }

    /// Lists a product with its copies and confirms them.
    support::Operator& list(const std::string& code, const std::string& copies) {
        // Enter is pressed until the copies field is reached, which lets the same helper serve
        // lists with different fields between code and copies. The confirmation is part of it; a
        // test that wants to refuse has to type its own entries.
        return cashier.enter(code)
            .enterUntil("vquant")
            .enter(copies)
            .expectMessage("Confirma Quantidade ")
            .answer(Answer::yes);
    }
};

TEST_F(LabelScreens, TheProductListPrintsTheGeneralLabelsOnEsc) {
    cashier.start([&] { listProductLabels(station); }).expectScreen("telbarra");
    list("1001", "3");
    list("1002", "2").expectFocus("vcodigo");
    // A code already in the list brings the question about deleting it. Answering no leaves the
    // row and its copies alone, so 1001 still counts 3 below.
    cashier.enter("1001").expectMessage("Código Cadastrado deseja Excluir ").answer(Answer::no);
    cashier.press(Key::escape).expectFinished();

    // Here every label is a format of its own: 3 copies of one product and 2 of the other give 5
    // format headers.
    EXPECT_EQ(occurrences(stream(), "\x02O0000\r"), 5);
    EXPECT_EQ(occurrences(stream(),
                          "122201000100010"
                          "1001\r"),
              3);
    EXPECT_EQ(occurrences(stream(),
                          "122201000100010"
                          "1002\r"),
              2);
    // A successful hand-off clears the queue; otherwise the same labels would come out again with
    // the next list.
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
}

TEST_F(LabelScreens, F7BrowsesTheListAndEscGoesBackToTheCode) {
    cashier.start([&] { listProductLabels(station); });
    list("1001", "3");
    // The first Esc only leaves the browsing. Printing needs a second one, pressed on the code
    // field.
    cashier.press(Key::f7).expectFocus("lista").press(Key::escape).expectFocus("vcodigo");
    cashier.press(Key::escape).expectFinished();
    EXPECT_EQ(occurrences(stream(), "\x02O0000\r"), 3);
}

TEST_F(LabelScreens, TheProductListPrintsInEachFirmsLayout) {
    // One firm's run: the profile to set, the answers its layout asks for after Esc, and a piece
    // of output that proves both the layout and the chosen price. The flag tells whether that
    // piece is looked for in the print file instead of CODBARRA.
    struct Case {
        int profile;
        std::function<void(support::Operator&)> choose;
        std::string printed;
        bool sheet = false;
    };
    // For the sheets, the expected text follows from the column widths: the code is padded to 8
    // and the price takes 7, so "1001" and "12,50" stand 4 + 2 = 6 blanks apart. Profile 126
    // answers yes and gets the cash price 12,50; profile 89 answers no and gets 15,90.
    const Case cases[] = {
        {107, [](auto& op) { op.expectScreen("wqform").click("Com Fator"); }, "191100200030055 FT:   1,25\r"},
        {121, [](auto& op) { op.expectMessage("Etiqueta com Preco ?").answer(Answer::yes).answer(Answer::no); },
         "131100000020101 12,50\r"},
        {126, [](auto& op) { op.expectMessage("Usar Preço Vista/Varejo").answer(Answer::yes); }, "1001      12,50",
         true},
        {135, [](auto& op) { op.expectScreen("selvanio").click("Etiqueta 3 COL").answer(Answer::no); },
         "191100100680020SELVANIO MODAS\r"},
        {89, [](auto& op) { op.expectMessage("Usar Preço Vista/Varejo").answer(Answer::no); }, "1001      15,90", true},
        {998, [](auto&) {}, "122301000100250 R$    12,50\r"},
    };
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::grupo, "011");
    // This price differs from the 12.5 of the fixture, so the printed figure shows which of the
    // two was taken.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::prazo, "15.9"_d);
    for (const Case& test : cases) {
        shop.profile(test.profile);
        // Both outputs are removed before each case, so that text left by the previous layout
        // cannot satisfy the check.
        shop.files().remove(station.folders().company / "CODBARRA");
        shop.files().remove(station.folders().textReport());
        cashier.start([&] { listProductLabels(station); });
        list("1001", "1");
        // The layout's questions appear only after this Esc, so the case's answers must follow it.
        cashier.press(Key::escape);
        test.choose(cashier);
        cashier.expectFinished();
        EXPECT_TRUE(contains(test.sheet ? printFile() : stream(), test.printed)) << test.profile;
        EXPECT_TRUE(shop.rows(tmpeti::table).empty()) << test.profile;
    }
}

TEST_F(LabelScreens, TheTagListLaysItsCopiesOutFiveAcrossAndKeepsThemWhenTheBatchIsMissing) {
    namespace codbarra = data::codbarra;
    // The tag list accepts only products of type L; without this both codes would be refused.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::tipo, "L");
    shop.set(estoque::table, estoque::byCodigo, "1002", estoque::tipo, "L");
    cashier.start([&] { listKubanoTags(station); });
    cashier.enter("1001").enter("P ").enter("01").enter("7").answer(Answer::yes);
    cashier.enter("1002").enter("G ").enter("02").enter("2").answer(Answer::yes);
    // Removed after the products are listed, so that the failure comes at the hand-off, when the
    // label rows have already been laid out.
    shop.files().remove(station.folders().company / "IMPRESSAO.BAT");
    cashier.press(Key::escape).answer(Answer::no).expectMessageWith("IMPRESSAO.BAT").expectFinished();

    // Nine labels, five to a row, need two rows. The second holds 1001, 1001, 1002, 1002 and a
    // blank. The numbering of the fields starts after a first unnumbered one, so codigo2 is the
    // third place, with 1002, and codigo4 the fifth, which is empty.
    EXPECT_EQ(shop.column(codbarra::table, codbarra::codigo4), (std::vector<std::string>{"1001", ""}));
    EXPECT_EQ(shop.column(codbarra::table, codbarra::codigo2), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(shop.column(codbarra::table, codbarra::cor), (std::vector<std::string>{"01", "02"}));
    // Since the batch never started, the queue keeps both entries with their copies and can be
    // printed later.
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::neti), (std::vector<Decimal>{7, 2}));
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::cor), (std::vector<std::string>{"01", "02"}));
}

TEST_F(LabelScreens, AProfileWithoutLayoutKeepsTheQueueForTheNextList) {
    // 109 has no entry in productLayouts: the list opens and fills the queue, but Esc finds
    // nothing to print with.
    shop.profile(109);
    cashier.start([&] { listProductLabels(station); });
    list("1001", "7");
    cashier.press(Key::escape).expectFinished();
    EXPECT_FALSE(shop.files().exists(station.folders().company / "CODBARRA"));
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::neti), std::vector<Decimal>{7});

    // The queue belongs to the shop and not to one screen, so another list under another profile
    // takes over the seven labels left behind.
    shop.profile(0);
    cashier.start([&] { listKubanoStickers(station); }).expectScreen("telbarra1");
    EXPECT_EQ(cashier.rows("lista").size(), 2U);
    cashier.press(Key::escape).expectFinished();
    // Seven copies come out as three formats, which fits three labels to a format: 3 + 3 + 1.
    EXPECT_EQ(occurrences(stream(), "\x02O0000\r"), 3);
    EXPECT_TRUE(contains(stream(), "191200200030010R$ 12,50\r"));
}

/// Another program on this company folder (a second label screen, a product entry) works the queue while the list is
/// open: leaving writes back only what the list changed, over the rows as it read them.
TEST_F(LabelScreens, LeavingTheListKeepsWhatOthersQueuedChangedOrRemovedMeanwhile) {
    shop.profile(109);  // prints nothing, so the queue stays to be read
    shop.product("1003", {.desc = "MEIA", .venda = 5});
    shop.product("1004", {.desc = "BONE", .venda = 30});
    // Each of their writes is an opening of its own, closed when done, as another program's save.
    const auto theirs = [&] { return station.file(tmpeti::table).open(); };
    // Fills only the code and the copies; the other fields stay as the blank row has them.
    const auto queued = [&](const std::string& code, int copies) {
        tables::Table queue = theirs();
        queue.append(queue.blank().set(tmpeti::codigo, code).set(tmpeti::neti, copies));
    };
    // Returns the row as it is stored now, which is what the update and removal below are given as
    // the state they expect. A missing code throws, so a wrong setup stops the test instead of
    // changing nothing.
    const auto rowOf = [&](const std::string& code) {
        for (const tables::Row& row : theirs().rows())
            if (row[tmpeti::codigo] == code) return row;
        throw std::logic_error{"not queued: " + code};
    };
    // These three must be queued before the screen opens, because it compares later changes with
    // the rows it read at that point.
    queued("1001", 2);
    queued("1002", 3);
    queued("1003", 6);
    cashier.start([&] { listProductLabels(station); });
    // The deletions stay within the open list for now; the table itself is touched when the list
    // is left. Code 1002 is then listed again with 5 copies instead of 3.
    cashier.enter("1001").expectMessage("Código Cadastrado deseja Excluir ").answer(Answer::yes);
    cashier.enter("1002").expectMessage("Código Cadastrado deseja Excluir ").answer(Answer::yes);
    cashier.enter("1003").expectMessage("Código Cadastrado deseja Excluir ").answer(Answer::yes);
    list("1002", "5");

    // While the list is open, the other program adds 1004, raises 1001 to 7 copies and removes
    // 1003. Each touches a different case: a row the list never saw, one it deleted but that has
    // changed, and one that both sides removed.
    queued("1004", 4);
    theirs().update(rowOf("1001"), [](tables::Row& row) { row.set(tmpeti::neti, 7); }).orThrow();
    theirs().remove(rowOf("1003")).orThrow();
    // Only 1001 conflicts: the list wants to delete a row that no longer looks as it was read. The
    // deletion is refused with this message, while the other edits still go through.
    cashier.press(Key::escape)
        .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.")
        .expectFinished();

    // The other's change stands, its label is still queued, and the list's own edits are stored in its order.
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::codigo), (std::vector<std::string>{"1001", "1004", "1002"}));
    // 1001 keeps the other's 7 and 1004 its 4. The 5 copies of 1002 come last, because the old row
    // was deleted and the new one appended after 1004.
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::neti), (std::vector<Decimal>{7, 4, 5}));
}

TEST_F(LabelScreens, TheTagListOffersOnlyLabelProducts) {
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::tipo, "M");
    shop.set(estoque::table, estoque::byCodigo, "1002", estoque::tipo, "L");
    cashier.start([&] { listKubanoTags(station); });
    // The refusal leaves the operator on the code field, so the next product can be entered
    // straight away.
    cashier.enter("1001").expectMessage("Codigo Inválido");
    list("1002", "1");
    cashier.press(Key::escape).expectMessage("Imprimir a etiqueta com preço?").answer(Answer::yes).expectFinished();
    EXPECT_TRUE(contains(stream(), "121200000670090R$  80,00\r"));
}

TEST_F(LabelScreens, TheJewelleryDialogChoosesThePrice) {
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::prazo, "15.9"_d);
    cashier.start([&] { listJewelleryTags(station); });
    list("1001", "2");
    // The wholesale button prints the prazo price, 15,90 here, and not the 12,50 of venda.
    cashier.press(Key::escape).expectScreen("tag").click("Preço Atacado ").expectFinished();
    EXPECT_TRUE(contains(stream(), "191100200030060R$ 15,90\r"));
    // The two copies are asked of the printer through the quantity command, not by repeating the
    // format.
    EXPECT_TRUE(contains(stream(), "Q0002\rE\r\n\r"));
}

TEST_F(LabelScreens, EscOnTheDialogKeepsTheQueue) {
    cashier.start([&] { listJewelleryTags(station); });
    list("1001", "2");
    // The dialog comes up after the list has been left, so a second Esc cancels the printing
    // without returning to the list. The queued row must survive that.
    cashier.press(Key::escape).expectScreen("tag").press(Key::escape).expectFinished();
    EXPECT_EQ(shop.rows(tmpeti::table).size(), 1U);
}

TEST_F(LabelScreens, FoodLabelsKeepTheirOwnDatesInTheQueue) {
    shop.profile(138);
    cashier.start([&] { listProductLabels(station); }).expectScreen("etqbrumo");
    // Up goes back to the code with the description still shown. An unknown code then has to clear
    // it, or the operator would see the name of the previous product.
    cashier.enter("1001").expectFocus("vfabem").press(Key::up).expectFocus("vcodigo");
    EXPECT_NE(cashier.value("vdesc"), "");
    cashier.fill("vcodigo", "NADA").expectMessage("Codigo não Cadastrado").expectValue("vdesc", "");
    cashier.fill("vcodigo", "1001").enter("01/03/2026").enter("31/05/2026").enter("500 G").enter("L1").enter("1");
    // Esc on this dialog prints nothing and returns to the entry with the first label still
    // queued, so the later click prints both labels.
    cashier.expectScreen("etqfm1").press(Key::escape);
    // The second date is left blank and keeps the one typed for the previous product: this label
    // comes out with VAL.31/05/2026 beside its own FAB.02/03/2026.
    cashier.expectFocus("vcodigo").enter("1002").enter("02/03/2026").enter("").enter("1 KG").enter("L2").enter("1");
    cashier.expectScreen("etqfm1").click("Etiqueta modelo 2");
    cashier.press(Key::escape).expectFinished();

    const std::string printed = stream();
    EXPECT_TRUE(contains(printed, "121100000400010FAB.01/03/2026 - VAL.31/05/2026\r"));
    EXPECT_TRUE(contains(printed, "121100000400210FAB.02/03/2026 - VAL.31/05/2026\r"));
    EXPECT_TRUE(contains(printed, "121200000050130500 G"));
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
}

TEST_F(LabelScreens, TheBarCodeFormNeedsAProductAndPrintsModelOneOnEsc) {
    cashier.start([&] { printBarCodeLabels(station, BarCodeModel::threeAcross); });
    // A blank code does not move on, so no label can be queued without a product.
    cashier.enter("").expectFocus("vcodigo");
    cashier.enter("1001").enter("05/03/2026").enter("2").expectFocus("vcodigo");
    cashier.enter("1002").enter("").enter("1");
    // The 2 + 1 labels asked for take three queue rows.
    EXPECT_EQ(shop.column(tmpeti::table, tmpeti::neti), (std::vector<Decimal>{2, 1, 1}));
    cashier.press(Key::escape).expectFinished();
    // The three labels fit side by side, so a single format carries them all.
    EXPECT_EQ(occurrences(stream(), "\x02O0000\r"), 1);
    EXPECT_TRUE(contains(stream(), "120000400080325 FAB:05/03/26\r"));
}

TEST_F(LabelScreens, ModelTwoPrintsEachProductAtOnce) {
    cashier.start([&] { printBarCodeLabels(station, BarCodeModel::wide); });
    cashier.enter("1001").enter("05/03/2026").enter("3");
    // Checked before any Esc: this model prints as soon as the copies are entered and empties the
    // queue after each product. Three copies are three complete formats of quantity one.
    EXPECT_EQ(occurrences(stream(), "Q001\rE"), 3);
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
    cashier.press(Key::escape).expectFinished();
}

TEST_F(LabelScreens, TheKitchenLabelKeepsOneRowPerProduct) {
    // The screen opens only when this table exists, so the test has to create it first.
    station.file(data::cozinha::table).create();
    cashier.start([&] { editKitchenLabels(station); }).expectScreen("cozinha").screenshot("/tmp/orvak-cozinha.png");
    // The blanks around the text are dropped before printing, as the next check shows. The copies
    // are left untouched and default to 1, hence Q0001.
    cashier.enter("1001").fill("vcampo01", "  250 KCAL ").fill("vcampo28", "1 KG").click("Imprimir");
    EXPECT_TRUE(contains(stream(), "191100002160305250 KCAL\r"));
    EXPECT_TRUE(stream().ends_with("Q0001\rE\r"));
    // Entering the code again brings back the texts stored by the last printing, so only what
    // differs has to be typed.
    cashier.enter("1001").expectValue("vcampo28", "1 KG").fill("vcampo28", "2 KG").fill("vquant", "25");
    cashier.click("Imprimir");
    EXPECT_TRUE(contains(stream(),
                         "192200000200025"
                         "2 KG\r"));
    EXPECT_TRUE(contains(stream(), "Q0025\rE\r"));
    cashier.click("Sair").expectFinished();
    // The second printing replaced the product's row instead of adding another.
    EXPECT_EQ(shop.rows(data::cozinha::table).size(), 1U);
}

/// A label is stored only over the texts that the screen read for its product: what another station stored for it
/// since, even a first row, is told and kept, shown in place of the screen's, and nothing is printed.
TEST_F(LabelScreens, TheKitchenLabelKeepsWhatAnotherStationStoredSinceItWasRead) {
    namespace cozinha = data::cozinha;
    station.file(cozinha::table).create();
    // A second station on the same shop, with its own opening of the table, so that its writes
    // reach the first screen as those of another terminal would.
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table theirs = other->open(cozinha::table);
    // Nothing has been printed before the first round and the file does not exist yet; an empty
    // string stands for that, so before and after can still be compared.
    const auto printed = [&] {
        return shop.files().exists(station.folders().company / "CODBARRA") ? stream() : std::string{};
    };
    cashier.start([&] { editKitchenLabels(station); }).expectScreen("cozinha");
    // The first round starts with no stored row and the other station adds one. The second starts
    // with the row the first round left, which the other station then changes.
    for (const bool hadRow : {false, true}) {
        SCOPED_TRACE(hadRow ? "over a stored row" : "a first row");
        const std::string before = printed();
        // The code is entered before the other station writes: this is when the screen reads the
        // texts it will later compare with the table.
        cashier.enter("1001").fill("vcampo28", "1 KG");
        if (hadRow) {
            theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(cozinha::campo28, "3 KG"); })
                .orThrow();
        } else {
            theirs.append(theirs.blank().set(cozinha::codigo, "1001").set(cozinha::campo28, "3 KG"));
        }
        cashier.click("Imprimir")
            .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        // The text is stored before it is printed, so a refused save must leave the output exactly
        // as it was.
        EXPECT_EQ(printed(), before) << "nothing printed";
        EXPECT_EQ(shop.column(cozinha::table, cozinha::campo28), (std::vector<std::string>{"3 KG"}));
        cashier.expectValue("vcampo28", "3 KG");
        // Printed again, the screen's texts go over what it now shows.
        const std::string kept = hadRow ? "4 KG" : "2 KG";
        cashier.fill("vcampo28", kept).click("Imprimir");
        EXPECT_TRUE(contains(printed(), "192200000200025" + kept + "\r"));
        EXPECT_EQ(shop.column(cozinha::table, cozinha::campo28), (std::vector<std::string>{kept}));
    }
    cashier.click("Sair").expectFinished();
}

/// The module is installed by putting its table in the network folder; the program never makes it.
TEST_F(LabelScreens, TheKitchenLabelNeedsItsInstalledTableAndTakesItsWidths) {
    EXPECT_FALSE(station.file(data::cozinha::table).exists());
    cashier.start([&] { editKitchenLabels(station); }).expectMessage("Modulo nao disponivel").expectFinished();

    // A copy of the field list, so that the installed table can differ from the program's own
    // definition.
    std::vector<tables::FieldSpec> fields{data::cozinha::table.fields.begin(), data::cozinha::table.fields.end()};
    constexpr int narrowed = 16;
    for (tables::FieldSpec& field : fields) {
        if (field.name == data::cozinha::campo02.name) field.width = narrowed;
    }
    // A table set up without one of the texts: that text has no field and is neither read nor kept.
    std::erase_if(fields, [](const tables::FieldSpec& field) { return field.name == data::cozinha::campo05.name; });
    station.file(data::cozinha::table).create(fields);
    // Exactly 60 characters, and its first 16 are "VALOR ENERGETICO". The same text therefore
    // tests both a field filled to its last character and one cut at the narrowed width.
    const std::string energy = "VALOR ENERGETICO DE 250 KCAL POR PORCAO DE CEM GRAMAS ASSADA";
    const std::string preparation(50, 'P');
    cashier.start([&] { editKitchenLabels(station); }).expectScreen("cozinha");
    cashier.enter("1001").fill("vcampo01", energy).fill("vcampo02", energy).fill("vcampo17", preparation);
    EXPECT_EQ(cashier.value("vcampo02"), "VALOR ENERGETICO") << "the field takes no more than the table holds";
    // A text without a column gets no field on the screen, so nothing can be typed that would be
    // lost on saving.
    EXPECT_EQ(cashier.screen().find("vcampo05"), nullptr);
    cashier.click("Imprimir").enter("1001").expectValue("vcampo17", preparation);
    cashier.click("Sair").expectFinished();
    const tables::Row stored = shop.rows(data::cozinha::table).front();
    EXPECT_EQ(stored[data::cozinha::campo01], energy) << "the whole of a 60-character field";
    EXPECT_EQ(stored[data::cozinha::campo02], energy.substr(0, narrowed)) << "as wide as the installed field";
    EXPECT_EQ(stored[data::cozinha::campo17], preparation);
}

TEST_F(LabelScreens, TheCustomerLabelIsOneFormatWithItsCopies) {
    cashier.start([&] { printRecipientLabels(station); });
    // An unknown customer is refused and the cursor stays, so the valid code can follow directly.
    cashier.enter("9999999").expectMessage("Cliente inexistente  ");
    cashier.enter("0100001").enterUntil("vnumero").enter("2").expectFocus("vcodigo");
    EXPECT_TRUE(contains(stream(), "151100002010015DESTINATARIO\r"));
    EXPECT_TRUE(contains(
        stream(), "131100001610015NOME: " +
                      shop.row(data::cliente::table, data::cliente::byCodigo, "0100001")[data::cliente::nm_cli] + "\r"))
        << stream();
    // However many labels are wanted, there is one format and the count goes into its closing
    // quantity command.
    EXPECT_TRUE(stream().ends_with("Q0002\rE\r"));
    // The same commands are also written to the print file.
    EXPECT_EQ(printFile(), stream());
    cashier.press(Key::escape).expectFinished();
}

TEST_F(LabelScreens, TheShippingLabelCarriesTheCarrier) {
    cashier.start([&] { printShippingLabels(station); });
    cashier.enter("0100001").enter("777").expectMessage("Transportadora Invalida");
    // After the carrier come the invoice number, the volumes and the copies. The 2 therefore shows
    // up as VOLUME in the label, not as a quantity.
    cashier.enter("001").enter("123").enter("2").enter("1");
    EXPECT_TRUE(contains(stream(), "131100000300015NOTA FISCAL: 123    VOLUME: 2\r"));
    cashier.press(Key::escape).expectFinished();
}

/// A list beside a label's field: how it is opened, and how the label it was opened for is printed and the next begun.
struct LabelListCase {
    // Names the case in a failure message, as all cases run in one loop.
    const char* name;
    // The label's window, the list's screen and the label field that the choice goes to, in that
    // order.
    support::ListBesideAt beside;
    std::function<void(support::Operator&)> open;
    // Must end on the same field the list was opened for, now belonging to the next label; only
    // then does a wrongly delivered choice have somewhere to land.
    std::function<void(support::Operator&)> printAndGoOn;
};

// Each list beside a label's field belongs to the label it was opened for: once that label is printed and the next
// begun, which shows the same blank fields, nothing chosen in it reaches the next; chosen for the label on show, the
// row reaches the field.
TEST_F(LabelScreens, AChoiceMadeForALabelAlreadyPrintedNeverReachesTheNext) {
    shop.set(data::cliente::table, data::cliente::byCodigo, "0100001", data::cliente::j_ref, "");
    shop.add(data::transp::table, "codigo|nome\n998|TRANSPORTES ALFA\n999|TRANSPORTES ZETA");
    const std::vector<LabelListCase> cases{
        {"recipient's customer",
         {"remetec", "clienteb", "vcodigo"},
         [this](support::Operator& op) { op.start([this] { printRecipientLabels(station); }).press(Key::f2); },
         [](support::Operator& op) { op.enter("0100001").enterUntil("vnumero").enter("1").expectFocus("vcodigo"); }},
        {"shipping's customer",
         {"remetex", "clienteb", "vcodigo"},
         [this](support::Operator& op) { op.start([this] { printShippingLabels(station); }).press(Key::f2); },
         [](support::Operator& op) {
             op.enter("0100001").enter().enter("123").enter("2").enter("1").expectFocus("vcodigo");
         }},
        {"shipping's carrier",
         {"remetex", "tabtran", "vtransp"},
         [this](support::Operator& op) {
             // The carrier field comes after the customer, so a customer has to be entered before
             // F2 can open this list.
             op.start([this] { printShippingLabels(station); }).enter("0100001").expectFocus("vtransp");
             op.press(Key::f2);
         },
         [](support::Operator& op) {
             // Printing returns to the customer field. The customer is entered again to bring the
             // next label to its carrier field, where a late choice could arrive.
             op.enter("998").enter("123").enter("2").enter("1").expectFocus("vcodigo");
             op.enter("0100001").expectFocus("vtransp");
         }},
    };
    for (const LabelListCase& each : cases) {
        SCOPED_TRACE(each.name);
        each.open(cashier);
        // The list stays open while the focus returns to the label, which is then printed with the
        // list still beside it.
        cashier.expectScreen(each.beside.list).focusWindow(each.beside.window);
        each.printAndGoOn(cashier);
        support::expectChoiceDropped(cashier, each.beside, Key::end);
        // Ends the screen with its list, so that the control below and the next case start from a
        // new one.
        cashier.stop();

        // The control: chosen for the label on show, the row reaches the field.
        each.open(cashier);
        support::expectChoiceLands(cashier, each.beside, Key::end);
        cashier.stop();
    }
}

TEST_F(LabelScreens, TheCarrierListLeavesTheLabelFreeAndItsCarrierReachesTheLabel) {
    cashier.start([&] { printShippingLabels(station); });
    cashier.enter("0100001").enter("777").expectMessage("Transportadora Invalida").press(Key::f2);
    cashier.expectScreen("tabtran");
    // The label and the list are open side by side: the list does not block the label, and the
    // focus can move between them.
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.focusWindow("remetex").expectFocus("vtransp").focusWindow("tabtran").enter().expectFocus("vnota");
    // The code is read back from the field because the test does not fix which carrier stands
    // first in the list.
    const std::string code = cashier.value("vtransp");
    const std::string name = trim(shop.row(data::transp::table, data::transp::byCodigo, code)[data::transp::nome]);
    // With an empty name the checks below would pass without proving anything, so the test stops
    // here.
    ASSERT_FALSE(name.empty());
    cashier.expectValue("vpontoref", name).enter("123").enter("2").enter("1");
    // The label has room for only the first 10 characters of the name.
    EXPECT_TRUE(contains(stream(), "TRANSPORTADORA: " + name.substr(0, 10))) << stream();
    cashier.press(Key::escape).expectFinished();
}

TEST_F(LabelScreens, TheSenderSheetReportsAMissingBatch) {
    station.change(data::config::table, [](tables::Row& row) { row.set(data::config::drnome, "LOJA MODELO"); });
    shop.files().remove(station.folders().company / "IMPRESSAO1.BAT");
    cashier.start([&] { printSenderSheet(station); });
    cashier.enterUntil("vnumero").enter("3").expectMessage("Confirma Impressão de Etiqueta").answer(Answer::yes);
    cashier.expectMessageWith("IMPRESSAO1.BAT").expectFinished();
    // The sheets are written before the batch is started, so all three are in the print file
    // although the hand-off failed.
    EXPECT_EQ(occurrences(printFile(), "LOJA MODELO"), 3);
}

TEST_F(LabelScreens, TheProductLabelSheetPairsItsLabels) {
    const Product shirt{.codigo = padRight("ABC1234567", 14), .venda = "1234.5"_d};
    // A label takes 19 characters: 8 of the code, a blank and 10 for the price, with 51 blanks
    // between two labels. The third label has no partner, and 19 blanks fill its place to keep the
    // line at full length.
    EXPECT_EQ(productLabelSheet(shirt, 3), "\x0f\r\nABC12345   1.234,50" + spaces(51) +
                                               "ABC12345   1.234,50\r\n\r\n"
                                               "\r\nABC12345   1.234,50" +
                                               spaces(51) + spaces(19) + "\r\n\r\n\x12");
    // A price of zero is printed as blanks, not as 0,00: after the X come 7 to fill the code, 1
    // between, 10 for the price, 51 of gap and 19 for the empty place.
    EXPECT_EQ(productLabelSheet({.codigo = "X", .venda = 0}, 1),
              "\x0f\r\nX" + spaces(7 + 1 + 10 + 51 + 19) + "\r\n\r\n\x12");
    // With no copies only the codes that switch condensed print on and off remain.
    EXPECT_EQ(productLabelSheet(shirt, 0), "\x0f\x12");
}

TEST_F(LabelScreens, TheProductLabelReportShowsItsSheetForOneFirmOnly) {
    shop.profile(17);
    cashier.start([&] { listProductLabelsByProfile(station); }).expectScreen("retipro");
    // A blank code and an unknown one are told apart by their messages.
    cashier.enter("").expectMessage("Codigo Invalido");
    cashier.enter("9999").expectMessage("Codigo não Cadastrado");
    cashier.enter("1001").enter("2").expectScreen("reltela").press(Key::escape);
    cashier.press(Key::escape).expectFinished();
    EXPECT_TRUE(contains(printFile(), "1001          12,50"));
}

TEST_F(LabelScreens, TheSenderSheetOfOneFirmHasThePostalCodeOnTheCity) {
    // Works on a copy of the settings, which is passed straight to the function; the station keeps
    // its own.
    tables::Row settings = station.config();
    settings.set(data::config::drnome, "LOJA").set(data::config::drcidade, "VITORIA").set(data::config::druf, "ES");
    settings.set(data::config::drcep, "29010000");
    // 25 for the city, 2 for the state, 3 blanks and 9 for the postal code make 39, padded to the
    // 40 of every line.
    const std::string city = padRight("VITORIA", 25) + "ES" + "   " + "29010000 ";
    EXPECT_EQ(senderSheet(settings, 1, true), "\x1bx0\x0f\x1bx0\x0f" + padRight("LOJA", 40) + "\r\n" + spaces(40) +
                                                  "\r\n" + spaces(40) + "\r\n" + padRight(city, 40) + "\r\n" +
                                                  spaces(40) + "\r\n\r\n");
    EXPECT_TRUE(senderSheet(settings, 2, false).starts_with("\x1bx0\x0f\r\n\r\nLOJA"));
    // Without the flag the postal code is still printed, once per sheet; only its place changes.
    EXPECT_EQ(occurrences(senderSheet(settings, 2, false), "29010000 "), 2);
}

TEST_F(LabelScreens, TheConsolePrintsInALayoutThatNoScreenOpens) {
    // The queue is filled directly, since no list screen leads to this layout.
    shop.add(tmpeti::table, "codigo|neti\n1001|3");
    EXPECT_EQ(runLabelProcedure(station, "GAVONI"), "Etiquetas enviadas à impressora\n");
    ASSERT_EQ(shop.shell.printerJobs.size(), 1U);
    EXPECT_EQ(shop.shell.printerJobs[0].port, "PRN");
    // The first run emptied the queue, so this one finds nothing and says so instead of sending an
    // empty sheet.
    EXPECT_EQ(runLabelProcedure(station, "etqmurdo"), "Fila de etiquetas vazia: nada impresso\n");
    EXPECT_THROW(std::ignore = runLabelProcedure(station, "NENHUM"), Error);
}

TEST_F(LabelScreens, TheBrandDialogPrintsOnlyForItsFirms) {
    shop.add(tmpeti::table, "codigo|neti|tam\n1001|1|P ");
    // Profile 5 is in neither of the brand lists. The dialog opens and closes as usual, but
    // nothing is printed and the label stays queued.
    shop.profile(5);
    cashier.start([&] { std::ignore = runLabelProcedure(station, "etqlogo"); }).expectScreen("etqlogo");
    cashier.click("Imprimir").expectFinished();
    EXPECT_EQ(shop.rows(tmpeti::table).size(), 1U);

    shop.profile(199);
    cashier.start([&] { std::ignore = runLabelProcedure(station, "etqlogo"); });
    cashier.fill("vmarca", "MARCA").fill("vlote", "L77").click("Imprimir").expectFinished();
    EXPECT_TRUE(contains(stream(), "141100001790020MARCA          \r"));
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
}

}  // namespace
}  // namespace orvak::printing::labels
