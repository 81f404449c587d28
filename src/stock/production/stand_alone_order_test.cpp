/*
 * Drives the stand-alone order screen through a simulated cashier and compares what it shows with
 * the rows stored in ordpro. The fixture supplies one reference with its products, and typeHeader
 * takes a new order OP7 as far as the reference field, where most tests begin. A second terminal
 * or a held row stands for other stations at work. The last test calls appendOrderHeader directly,
 * without the screen.
 */
#include "stock/production/stand_alone_order.h"

#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/ordpro.h"
#include "stock/production/size_lines.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

class StandAloneOrderTest : public support::ShopTest {
protected:
    // The reference has sizes P and M in its first two slots and GG in the thirteenth. GG lies
    // beyond the eleven sizes of this screen, so a line here ends after its second size.
    StandAloneOrderTest() {
        shop.empty(ordpro::table);
        shop.add(familia::table,
                 "codigo|desc|cores|tam1|tam2|tam13|preco|preco1\n"
                 "1001|CAMISA POLO|AZ VM|P|M|GG|40|50");
        // A product code is the reference, the size padded to two characters, and the colour, as
        // in "1001P AZ". No product is made for GG.
        for (const std::string size : {"P ", "M "})
            for (const std::string colour : {"AZ", "VM"})
                shop.product("1001" + size + colour, {.desc = "CAMISA POLO", .venda = 50});
    }

    void TearDown() override {
        // The transcript is printed for failed tests alone, to show the steps that led there.
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    /// Opens the screen on order OP7, delivered on 10/02/2027 and priced retail.
    void typeHeader() {
        cashier.start([&] { showStandAloneOrder(station); }).expectScreen("ordav");
        cashier.expectFocus("vordem").enter("op7").expectValue("vordem", "OP7");
        // The first enter keeps the order date as shown. Leaving the delivery date moves to the
        // price mode, which opens its list tabpr on taking the focus.
        cashier.expectFocus("vdata").enter().enter("10/02/2027").expectScreen("tabpr").enter();
        cashier.expectScreen("ordav").expectValue("vmodpag", "V").enter().expectFocus("VREF");
    }

    std::vector<tables::Row> stored() { return shop.rows(ordpro::table); }

    // Reads the table and not the screen, so a test can tell what was stored from what is merely
    // shown.
    Decimal storedPieces(const std::string& colour) {
        return lineOf(shop.row(ordpro::table, ordpro::byOrdemRef, {"OP7", "1001", colour})).pieces();
    }
};

// Types two colours of one reference and follows the totals: 5 + 3 = 8 pieces for AZ, then 2 + 0
// more for VM make 10, worth 500 at 50 each.
TEST_F(StandAloneOrderTest, KeepsAHeaderAndALinePerColourAsTheSizesAreLeft) {
    typeHeader();
    cashier.enter("1001").expectFocus("VCOR").expectValue("VCOR", "SO");
    EXPECT_EQ(cashier.screen().find("Q13"), nullptr) << "the order keeps eleven sizes";
    EXPECT_NE(cashier.screen().find("vtq11"), nullptr);
    EXPECT_EQ(cashier.screen().find("vtq12"), nullptr) << "and eleven size totals";
    // Esc in the colour takes it as Enter does.
    cashier.type("AZ").press(Key::escape).expectScreen("ordav").expectFocus("Q1");
    cashier.screenshot("/tmp/orvak-ordav.png").enter("5");
    EXPECT_EQ(storedPieces("AZ"), 5) << "each size left is stored";
    cashier.expectFocus("Q2").enter("3").expectFocus("VREF").expectValue("VTpeca", "8");
    cashier.enter("1001")
        .enter("VM")
        .enter("2")
        .enter("0")
        .expectValue("VTpeca", "10")
        .expectValue("VTtotal", "500,00");

    const std::vector<tables::Row> rows = stored();
    // One header and two lines: the second colour adds no header of its own.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0][ordpro::ref], "") << "the header comes first, with a blank reference";
    // The header keeps the colour of the line that started the order, here AZ.
    EXPECT_EQ(rows[0][ordpro::cor] + "|" + rows[0][ordpro::modpag], "AZ|V");
    EXPECT_EQ(rows[1][ordpro::tam2] + "|" + rows[1][ordpro::prazo].toString(), "M|50");
    EXPECT_EQ(rows[0][ordpro::datae], Date(2027, 2, 10));
}

/// A size is stored over the line only as this station last stored or read it: a line that another terminal stored
/// meanwhile is told and kept as that terminal left it. The line then shows what is stored, and what is typed on goes
/// over that.
TEST_F(StandAloneOrderTest, ALineStoredAtAnotherTerminalMeanwhileIsNotWrittenOver) {
    typeHeader();
    cashier.enter("1001").fill("VCOR", "AZ").enter("5").expectFocus("Q2");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(ordpro::table);
    // Stores a new first quantity as the other terminal would. The row is found afresh at each
    // call, so the update starts from its present state.
    const auto change = [&](int pieces) {
        const tables::Row line = theirs.find(ordpro::byOrdemRef, {"OP7", "1001", "AZ"}).value();
        theirs.update(line, [&](tables::Row& row) { row.set(ordpro::qtd1, pieces); }).orThrow();
    };
    // The screen last stored 5 here, so its next store meets a row that has changed.
    change(9);

    cashier.enter("3").expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(storedPieces("AZ"), 9);
    // The refused 3 is not added: the screen shows the other terminal's 9 and keeps the focus in
    // the second size.
    cashier.expectFocus("Q2").expectValue("Q1", "9").expectValue("VTpeca", "9");
    // Typed again, the 3 goes over the line just read: 9 + 3 = 12.
    cashier.enter("3").expectFocus("VREF").expectValue("VTpeca", "12");
    EXPECT_EQ(storedPieces("AZ"), 12);

    // Nor does F4 take it out unseen.
    cashier.enter("1001").enter("AZ").expectMessage("Referência e cor ja cadastrada sistema liberando para alteraçaão");
    cashier.expectFocus("Q1").press(Key::f4).expectMessage("Confirma excluir registro");
    // The change falls between the question and its answer, so the removal meets a row other than
    // the one shown.
    change(7);
    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    // The line survives with the other terminal's 7 and the stored 3.
    EXPECT_EQ(storedPieces("AZ"), 10);
    cashier.expectFocus("VREF").expectValue("VTpeca", "10");
}

/// Esc is no key of the sizes, so it leaves one as Enter does: with its check, which a size of no product fails.
TEST_F(StandAloneOrderTest, EscInASizeLeavesItAsEnterDoes) {
    {
        // Without this product, size M exists in VM but not in AZ, so the same key can be tried on
        // a size that fails its check and on one that passes. The block closes the table before
        // the screen starts.
        tables::Table products = station.open(estoque::table);
        ASSERT_TRUE(products.remove(products.find(estoque::byCodigo, "1001M AZ").value()));
    }
    typeHeader();
    // Size P has its product, so Esc stores the 5 and moves on to the second size.
    cashier.enter("1001").enter("AZ").type("5").press(Key::escape).expectFocus("Q2");
    EXPECT_EQ(storedPieces("AZ"), 5);
    cashier.type("3").press(Key::escape);
    cashier.expectMessage("referência,tamanho e cor não cadastrado em estoque favor veriricar").expectFocus("Q2");
    EXPECT_EQ(storedPieces("AZ"), 5) << "a size refused is stored by no key";
    cashier.expectValue("VTpeca", "5").expectValue("hint", "Esc - Retornar para a Referência");
    // Answering no keeps the stored line, yet the focus still returns to the reference.
    cashier.press(Key::f4).expectMessage("Confirma excluir registro").answer(Answer::no).expectFocus("VREF");
    // The last size of a line left with Esc ends it, as Enter would.
    cashier.enter("1001").enter("VM").type("2").press(Key::escape).expectFocus("Q2").type("1").press(Key::escape);
    cashier.expectFocus("VREF");
    EXPECT_EQ(storedPieces("VM"), 3);
}

// Tries F7 twice: with the reference blank it goes down to the lines, and with one typed it shows
// a message and the focus stays.
TEST_F(StandAloneOrderTest, F7BrowsesTheLinesOnlyFromABlankReferenceAndEscComesBack) {
    typeHeader();
    cashier.enter("1001").fill("VCOR", "AZ").enter("5").enter("3").expectFocus("VREF");
    cashier.press(Key::f7).expectFocus("Ref.").expectText("Esc - Sair da Grade");
    cashier.press(Key::escape).expectFocus("VREF");
    cashier.type("1001").press(Key::f7).expectMessage("Para navegar grade o campo ref tem que estar em branco");
    cashier.expectFocus("VREF");
}

// Closes the screen and opens the order again, to check that loading replaces the lines held and
// does not add to them.
TEST_F(StandAloneOrderTest, AnOrderTakenAgainCountsItsLinesOnceAndADeletedLineLeavesTheHeader) {
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("3").press(Key::escape).expectFinished();

    cashier.start([&] { showStandAloneOrder(station); }).enter("OP7").expectValue("VTpeca", "8");
    // Going back up to the number and leaving it again loads the order a second time; the total
    // stays 8, where adding would give 16.
    cashier.press(Key::up).expectFocus("vordem").enter().expectValue("VTpeca", "8");
    // The dates come back from the stored order, but the price list opens again because leaving
    // the number clears the mode.
    cashier.expectValue("vdatae", "10/02/2027").enter().enter().expectScreen("tabpr").enter().enter();
    cashier.expectFocus("VREF").enter("1001").enter("AZ");
    cashier.expectMessage("Referência e cor ja cadastrada sistema liberando para alteraçaão");
    cashier.expectValue("Q1", "5").press(Key::f4).expectMessage("Confirma excluir registro").answer(Answer::yes);
    cashier.expectFocus("VREF").expectValue("VTpeca", "0");
    // The line is gone from the table and the header row remains, so the order still exists
    // without lines.
    ASSERT_EQ(stored().size(), 1U);
    EXPECT_EQ(stored()[0][ordpro::ref], "");
}

TEST_F(StandAloneOrderTest, ALineHeldElsewhereIsToldAndStoredOnceItIsFree) {
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").expectValue("VTpeca", "6");
    {
        // The row is held until the end of this block, which is what frees it for the second try.
        const tables::LockedRow held = shop.hold(ordpro::table, ordpro::byOrdemRef, {"OP7", "1001", "AZ"});
        cashier.enter("1001").enter("AZ").expectMessage(
            "Referência e cor ja cadastrada sistema liberando para alteraçaão");
        // Opening the held line works; storing it is what fails. The focus stays in the first size
        // and the total remains 5 + 1 = 6.
        cashier.enter("9").expectMessage("Registro em uso em outro terminal");
        cashier.expectFocus("Q1").expectValue("VTpeca", "6");
    }
    // The same 9 is now stored over the 5, and with the 1 of the second size makes 10.
    cashier.enter("9").expectFocus("Q2").expectValue("VTpeca", "10");
    EXPECT_EQ(storedPieces("AZ"), 10);
}

// OP8 already has a header and a line when a second header is appended, as if another station had
// just been quicker; OP9 has no rows yet.
TEST_F(StandAloneOrderTest, OfTwoStationsStartingOneOrderTheFirstHeaderStands) {
    tables::Table orders = station.open(ordpro::table);
    orders.append(orders.blank().set(ordpro::ordem, "OP8").set(ordpro::cor, "VM"));
    // A row with a reference is no header, so it must not decide which header stays.
    orders.append(orders.blank().set(ordpro::ordem, "OP8").set(ordpro::ref, "1001").set(ordpro::cor, "VM"));
    appendOrderHeader(orders, orders.blank().set(ordpro::ordem, "OP8").set(ordpro::cor, "AZ"));
    appendOrderHeader(orders, orders.blank().set(ordpro::ordem, "OP9").set(ordpro::cor, "PR"));

    std::vector<std::string> headers;
    for (const tables::Row& row : station.open(ordpro::table).rows())
        if (row[ordpro::ref].empty()) headers.push_back(row[ordpro::ordem] + " " + row[ordpro::cor]);
    // The later OP8 header, with colour AZ, has been taken out again, while the OP9 one met no
    // earlier header and stays.
    EXPECT_EQ(headers, (std::vector<std::string>{"OP8 VM", "OP9 PR"}));
}

}  // namespace
}  // namespace orvak::stock::production
