/*
 * Drives the order screen through a scripted cashier and compares both what it shows and what the
 * tables hold afterwards. Most cases begin with typeHeader, which brings the cursor to the first
 * reference, and then type lines of the reference 1001. Cases about concurrent work open a second
 * station and write between two keystrokes of the first. A few call the helpers for codes, sizes
 * and references directly, without the screen.
 */
#include "stock/production/order_entry.h"

#include "common/stock/garment_code.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/mordem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "stock/production/garment_check.h"
#include "stock/production/size_lines.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

// The size takes two characters, filled with a blank or cut: "P" gives "1001P AZ", and "XGG" gives
// "XG". The last argument leaves the colour out, so "AZ" is missing from "1001XG".
TEST(GarmentCode, KeepsBlanksAndLeavesTheColourOutWhereProductsHaveNone) {
    EXPECT_EQ(common::garmentCode("1001", "P", "AZ", false), "1001P AZ");
    EXPECT_EQ(common::garmentCode("10012", "GG", "VM", false), "10012GGVM");
    EXPECT_EQ(common::garmentCode("1001", "XGG", "AZ", true), "1001XG");
}

// Indexes count from 0, so index 12 is the thirteenth size. Ten empty labels lie between "M" and
// "GG"; a search that stopped at the first gap would end the line at "M".
TEST(SizeLabels, ALineEndsAtItsLastLabelWhereverItStands) {
    SizeLabels labels{};
    labels[0] = "P";
    labels[1] = "M";
    labels[12] = "GG";
    EXPECT_EQ(firstSize(labels), 0);
    EXPECT_EQ(nextSize(labels, 1), 12) << "the labels beyond the eleventh count too";
    EXPECT_EQ(nextSize(labels, 12), std::nullopt);
}

// Starts each case without orders or production orders, so that row counts can be exact, and with
// one customer, one reference and a product for each of its sizes and colours.
class OrderEntryTest : public support::ShopTest {
protected:
    OrderEntryTest() {
        shop.empty(envio::table);
        shop.empty(ntenvio::table);
        shop.empty(mordem::table);
        shop.customer("0100001");
        // Sizes 1, 2 and 13 only, so that typing a line also crosses the gap between them.
        shop.add(familia::table,
                 "codigo|desc|cores|tam1|tam2|tam13|preco|preco1\n"
                 "1001|CAMISA POLO|AZ VM|P|M|GG|40|50");
        // The sizes are written two characters wide because they are part of the product code, as
        // in "1001P AZ".
        for (const std::string size : {"P ", "M ", "GG"})
            for (const std::string colour : {"AZ", "VM"})
                shop.product("1001" + size + colour, {.desc = "CAMISA POLO", .venda = 50});
    }

    void TearDown() override {
        // Printed before the base class takes the shop down, and only for a failed case.
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    /// Opens the screen and types the header of order 000123 of production order OP1, priced retail.
    void typeHeader() {
        cashier.start([&] { showOrderEntry(station); }).expectScreen("emped");
        cashier.expectFocus("vordem").enter("OP1");
        // Asked because the fixture emptied the order headers, so none names OP1.
        cashier.expectMessage("Atenção ordem não cadastrada Confirma inclusão?" + std::string(16, ' '));
        cashier.answer(Answer::yes).expectFocus("vpedido").enter("000123");
        cashier.expectFocus("vcliente").enter("0100001").expectFocus("vfunc").enter("001");
        // The first Enter accepts the order date, which the screen fills with the station's day;
        // the date typed is the delivery. Coming to the price mode then opens its list.
        cashier.enter().enter("10/02/2027").expectScreen("tabpr").enter();
        cashier.expectScreen("emped").expectValue("vmodpag", "V").enter().expectFocus("VREF");
    }

    // A size that the reference lacks has no control in the snapshot, so absence is what the tests
    // look for.
    bool shown(const std::string& name) {
        const auto controls = cashier.screen().controls;
        return std::ranges::find(controls, name, &forms::ControlSnapshot::name) != controls.end();
    }

    // Reads the stored line instead of the screen, to prove that the pieces were really written.
    Decimal storedPieces(const std::string& colour) {
        return lineOf(shop.row(envio::table, envio::byLoteRefCor, {"000123", "1001", colour})).pieces();
    }
};

// The last argument limits how many sizes are looked at: with 11, the reference 2002 has none, as
// its only size is the thirteenth. The colourless 3003 is refused until msemcor is on.
TEST_F(OrderEntryTest, AReferenceTypedIsCheckedInTheSizesThatTheScreenKeeps) {
    shop.add(familia::table, "codigo|desc|cores|tam13\n2002|SAIA|AZ|GG\n3003|BLUSA||P");
    // An empty string stands for an accepted reference.
    const auto refusalOf = [&](const std::string& code, int slots) {
        SizeLabels labels;
        const Result<tables::Row> found = typedReference(station, code, labels, slots);
        return found ? std::string{} : std::string{found.error().what()};
    };
    EXPECT_EQ(refusalOf("", sizeSlots), "Referencia Invalida");
    EXPECT_EQ(refusalOf("9999", sizeSlots), "Referencia não Cadastrada");
    EXPECT_EQ(refusalOf("2002", 11), "Referencia sem tamanho invalida") << "its only size is beyond the eleventh";
    EXPECT_EQ(refusalOf("2002", sizeSlots), "");
    EXPECT_EQ(refusalOf("3003", sizeSlots), "Referencia sem cor invalida");
    shop.switches().msemcor = true;
    EXPECT_EQ(refusalOf("3003", sizeSlots), "");
}

TEST_F(OrderEntryTest, TakesAnOrderByReferenceColourAndSizeKeepingItsTotals) {
    typeHeader();
    // "SO" is the colour that the screen proposes; "PR" is not among the reference's "AZ VM".
    cashier.enter("1001").expectFocus("VCOR").expectValue("VCOR", "SO").enter("PR").expectMessage("Cor Invalida");
    EXPECT_TRUE(shown("Q13"));
    EXPECT_FALSE(shown("Q3")) << "only the reference's own sizes show";
    cashier.fill("VCOR", "AZ").expectFocus("Q1").enter("5").expectFocus("Q2").enter("3");
    cashier.expectFocus("Q13").enter("2").expectFocus("VREF");
    // 5 + 3 + 2, each size stored as it was typed.
    EXPECT_EQ(storedPieces("AZ"), 10);
    cashier.expectValue("VTpeca", "10").expectValue("vtq13", "2");

    // The 4 pieces of VM are stored when Enter leaves the first size, so F4 has a stored line to
    // remove and the total falls back to 10.
    cashier.enter("1001").enter("VM").enter("4").press(Key::f4).expectMessage("Confirma excluir registro");
    cashier.answer(Answer::yes).expectFocus("VREF").expectValue("VTpeca", "10");
    EXPECT_EQ(shop.rows(envio::table).size(), 1U) << "the cancelled line is gone";

    // Taking the same colour again reopens its line instead of adding one: 8 in place of 5 makes
    // 13 pieces, and 13 at 50 make 650.
    cashier.enter("1001").enter("AZ").expectMessage("Referência e cor ja cadastrada sistema liberando para alteraçaão");
    cashier.expectValue("Q1", "5").enter("8").expectValue("VTpeca", "13").expectValue("VTtotal", "650,00");
    const tables::Row header = shop.row(ntenvio::table, ntenvio::byLote, "000123");
    EXPECT_EQ(header[ntenvio::ordem] + "|" + header[ntenvio::cliente] + "|" + header[ntenvio::modpag], "OP1|0100001|V");
    EXPECT_EQ(shop.rows(mordem::table).size(), 1U);

    // The two Enters pass the sizes 2 and 13 unchanged, back to the reference.
    cashier.enter().enter().expectFocus("VREF").press(Key::f3).expectFocus("VREF");
    EXPECT_THAT(shop.files().read(station.folders().textReport()),
                testing::ContainsRegex("CAMISA POLO +\\|  50,00\\|  AZ  \\|.*\\|  13   \\|"))
        << "F3 prints the order";
}

// The refused 1000 must not stay in the line: the cursor remains on the size, and the 5 typed next
// is all that is stored.
TEST_F(OrderEntryTest, AQuantityTooWideForItsSizeIsRefusedNamingTheSizeAsTheScreenShowsIt) {
    typeHeader();
    cashier.enter("1001").enter("AZ").expectFocus("Q1");
    // Read from the screen, so that the message is compared with the label exactly as shown.
    const std::string size = cashier.value("TA1");
    ASSERT_FALSE(size.empty());
    cashier.enter("1000").expectMessage("O valor 1000 não cabe no campo 'Quantidade " + size + "'.");
    cashier.expectFocus("Q1").enter("5").expectFocus("Q2");
    EXPECT_EQ(storedPieces("AZ"), 5) << "the line takes the count typed again";
}

// The line has 5 + 1 + 1 = 7 pieces. While another holder has it, a 9 typed for the 5 is refused
// and the total stays 7; once released, the same 9 gives 11.
TEST_F(OrderEntryTest, ALineHeldElsewhereIsToldAndTheTotalsStay) {
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").expectValue("VTpeca", "7");
    {
        // Held only until the end of this block, which is what lets the second try succeed.
        const tables::LockedRow held = shop.hold(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"});
        cashier.enter("1001").enter("AZ").expectMessage(
            "Referência e cor ja cadastrada sistema liberando para alteraçaão");
        cashier.enter("9").expectMessage("Registro em uso em outro terminal");
        cashier.expectFocus("Q1").expectValue("VTpeca", "7");
    }
    cashier.enter("9").expectFocus("Q2").expectValue("VTpeca", "11");
    EXPECT_EQ(storedPieces("AZ"), 11);
}

/// A line that another station changed or removed while its sizes were typed is told, and shows then what is stored of
/// it: what is typed on goes over that. In the grid, a key on such a line is told and the line shown again.
TEST_F(OrderEntryTest, ALineChangedOrRemovedElsewhereIsToldAndTakenAgainAsItStands) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        shop.empty(envio::table);
        shop.empty(ntenvio::table);
        tables::Table theirs = other->open(envio::table);
        // Looked up anew at each call, because an update must start from the row as it stands now.
        const auto line = [&] { return theirs.find(envio::byLoteRefCor, {"000123", "1001", "AZ"}).value(); };
        typeHeader();
        cashier.enter("1001").enter("AZ").enter("5").expectFocus("Q2");
        const std::string notice =
            support::changeElsewhere(theirs, line(), removed, [](tables::Row& row) { row.set(envio::qtd1, 9); });
        cashier.enter("3").expectMessage(notice);
        // The 3 just typed is not stored: the screen shows the other station's 9, or nothing for a
        // removed line.
        cashier.expectFocus("Q2").expectValue("VTpeca", removed ? "0" : "9");
        // Typing goes on over what was taken again: 9 + 3 + 1 = 13, or 0 + 3 + 1 = 4 for the
        // removed line, which is stored again as one row.
        cashier.enter("3").enter("1").expectFocus("VREF").expectValue("VTpeca", removed ? "4" : "13");
        EXPECT_EQ(storedPieces("AZ"), removed ? 4 : 13);
        EXPECT_EQ(shop.rows(envio::table).size(), 1U);

        theirs.update(line(), [](tables::Row& row) { row.set(envio::qtd2, 7); }).orThrow();
        cashier.press(Key::f7).press(Key::down);
        cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        // The total's cell, after the other station put 7 in the second size: 9 + 7 + 1 = 17, or 0
        // + 7 + 1 = 8.
        EXPECT_EQ(cashier.rows().at(0).at(20), removed ? "8" : "17");
        cashier.press(Key::escape).expectFocus("VREF").press(Key::escape);
        cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::no).expectFinished();
    }
}

/// The order's header is written over only as the screen read it: a delivery date that another station gave the order
/// since it was brought back, or a header that it made for the number meanwhile, is told and kept.
TEST_F(OrderEntryTest, AHeaderThatAnotherStationWroteSinceItWasReadIsToldAndKept) {
    const std::unique_ptr<common::Station> other = shop.terminal();
    // In the first round the screen has read a header that is then changed; in the second it found
    // none and one appears before its first colour.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "changed" : "made meanwhile");
        if (stored) {
            typeHeader();
            cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").press(Key::escape);
            cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::no).expectFinished();
            cashier.start([&] { showOrderEntry(station); }).expectScreen("emped").enter("OP1");
            // Enter on number, customer, seller and both dates; the price mode is passed over
            // because the stored line already gave it.
            cashier.enter().enter().enter().enter().enter().expectFocus("VREF");
        } else {
            typeHeader();
        }
        tables::Table headers = other->open(ntenvio::table);
        if (stored) {
            headers
                .update(headers.rows().first().value(),
                        [](tables::Row& row) {
                            row.set(ntenvio::datae, Date{2027, 3, 1});
                        })
                .orThrow();
        } else {
            headers.append(headers.blank().set(ntenvio::lote, "000123").set(ntenvio::datae, Date{2027, 3, 1}));
        }
        // The conflict shows at the colour, since that is when the header is written.
        cashier.enter("1001").enter("VM").expectMessage(
            "Registro alterado em outro terminal. Não foi possível fazer alteração.");
        const std::vector<tables::Row> rows = shop.rows(ntenvio::table);
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows.front()[ntenvio::datae], Date(2027, 3, 1));
        EXPECT_NE(rows.front()[ntenvio::cor], "VM");
        // The screen ends before the rows are cleared for the next round, so that nothing it holds
        // is in the way.
        cashier.stop();
        headers.removeAll(headers.rows()).orThrow();
        tables::Table lines = other->open(envio::table);
        lines.removeAll(lines.rows()).orThrow();
    }
}

/// An order of another production order is moved to this one only as the question showed it: one that another station
/// moved meanwhile stays where that station put it.
TEST_F(OrderEntryTest, AnOrderMovedElsewhereWhileItsMoveIsAskedStaysThere) {
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").press(Key::escape);
    cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::no).expectFinished();
    cashier.start([&] { showOrderEntry(station); }).expectScreen("emped").enter("OP2").answer(Answer::yes);
    // The question is left open here, so that the other station's write falls between the reading
    // of the header and the answer.
    cashier.fill("vpedido", "000123").expectMessageWith("deseja transferir para a ordem =>OP2");
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table headers = other->open(ntenvio::table);
    headers.update(headers.rows().first().value(), [](tables::Row& row) { row.set(ntenvio::ordem, "OP3"); }).orThrow();
    cashier.answer(Answer::yes).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(shop.row(ntenvio::table, ntenvio::byLote, "000123")[ntenvio::ordem], "OP3");
    // The header is locked before the lines, so its refusal leaves them untouched.
    EXPECT_EQ(shop.row(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"})[envio::ordem], "OP1");
}

/// An order is deleted only as the screen read it: one that another station wrote to since, as its header shows, is
/// told and kept whole.
TEST_F(OrderEntryTest, AnOrderThatAnotherStationWroteToIsNotDeletedUnseen) {
    typeHeader();
    // One colour only: it appends the header without keeping it locked, which is what lets the
    // other station write to it below.
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").expectFocus("VREF");
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table headers = other->open(ntenvio::table);
    headers.update(headers.rows().first().value(),
                   [](tables::Row& row) {
                       row.set(ntenvio::datae, Date{2027, 3, 1});
                   })
        .orThrow();
    cashier.press(Key::f9).expectMessage("Confirma Excluir Pedido ?" + std::string(31, ' ')).answer(Answer::yes);
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(shop.rows(ntenvio::table).size(), 1U);
    EXPECT_EQ(shop.rows(envio::table).size(), 1U);
}

// Three visits: the first order brought back, a second number whose typed price mode has no price,
// and the first order deleted.
TEST_F(OrderEntryTest, AnOrderTakenAgainIsLoadedOnceAndAnUnpricedModeIsRefused) {
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").press(Key::escape);
    cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::no).expectFinished();

    cashier.start([&] { showOrderEntry(station); }).expectScreen("emped").enter("OP1");
    cashier.expectValue("vpedido", "000123").enter().expectValue("VTpeca", "7");
    // Going back and accepting the number again reloads the lines; adding them to those already
    // there would show 14.
    cashier.press(Key::up).expectFocus("vpedido").enter().expectValue("VTpeca", "7");
    cashier.expectValue("vcliente", "0100001").enter().enter().enter().enter().expectFocus("VREF");
    cashier.press(Key::up).expectFocus("VREF");  // the header is closed once the lines begin
    cashier.stop();

    cashier.start([&] { showOrderEntry(station); }).enter("OP1").fill("vpedido", "000124").enter("0100001");
    cashier.enter("001").enter().enter().expectScreen("tabpr").enter();
    // "X" is typed over the mode chosen in the list, and is refused only when the reference needs
    // a price.
    cashier.expectScreen("emped").fill("vmodpag", "X").enter("1001");
    cashier.expectMessage("Tabela de preço inválida: <X>").expectFocus("VREF");
    cashier.stop();

    cashier.start([&] { showOrderEntry(station); })
        .enter("OP1")
        .fill("vpedido", "000123")
        .enter()
        .enter()
        .enter()
        .enter();
    cashier.expectFocus("VREF").press(Key::f9).expectMessage("Confirma Excluir Pedido ?" + std::string(31, ' '));
    // Answering no keeps the screen and the order; answering yes deletes both line and header and
    // ends the screen.
    cashier.answer(Answer::no).press(Key::f9).answer(Answer::yes).expectFinished();
    EXPECT_TRUE(shop.rows(envio::table).empty());
    EXPECT_FALSE(station.open(ntenvio::table).contains(ntenvio::byLote, "000123"));
}

/// The number field knows an executed order by a sale of its whole number; Esc by a sale whose number begins with it.
TEST_F(OrderEntryTest, ASaleThatBeginsWithTheOrdersNumberLetsItBeTypedButNotExecuted) {
    // One digit longer than the order's number, so it begins with that number without being it.
    shop.add(notasaid::table, "nota\n0001230");
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").press(Key::escape);
    EXPECT_EQ(cashier.screen().icon, forms::Icon::warning);
    cashier.expectMessage("Pedido ja foi  executado ").expectFinished();
    // The warning ended the screen: no stock moved and, as the next check shows, no sale was made.
    EXPECT_EQ(shop.stockOf("1001P AZ"), 100);
    EXPECT_FALSE(station.open(notasaid::table).contains(notasaid::byNota, "000123"));
}

TEST_F(OrderEntryTest, AnExecutedOrderIsExecutedAgainForTheSizesAddedWhereTheProfileAllows) {
    shop.profile(14);
    typeHeader();
    cashier.enter("1001").enter("AZ").enter("5").enter("1").enter("1").press(Key::escape);
    cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::yes).expectFinished();
    // 100 in stock less the 5 sold.
    EXPECT_EQ(shop.stockOf("1001P AZ"), 95);

    cashier.start([&] { showOrderEntry(station); }).enter("OP1").expectValue("vpedido", "000123").enter();
    // The header fields are skipped for an executed order, so one Enter on the number leads to the
    // reference.
    cashier.expectMessage("Pedido ja executado invalido para alteração").expectFocus("VREF");
    cashier.enter("1001").enter("VM").enter("2").enter("0").enter("0").expectFocus("VREF").press(Key::escape);
    cashier.expectMessage("Pedido ja foi  executado ").expectMessage("Confirma executar saida do pedido novamente");
    cashier.answer(Answer::yes).expectFinished();
    // 100 less the 2 just added, while AZ stays at 95 and does not fall to 90.
    EXPECT_EQ(shop.stockOf("1001P VM"), 98) << "the size added is sold";
    EXPECT_EQ(shop.stockOf("1001P AZ"), 95) << "the sizes sold before move nothing";
}

}  // namespace
}  // namespace orvak::stock::production
