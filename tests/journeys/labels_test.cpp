// Labels from the main menu, as a new user prints them.
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/tmpeti.h"
#include "data/tables/transp.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

// No printer is needed: the test reads the label stream from a file and looks up the batch that
// would have printed it in the shell's record.
class LabelJourney : public support::ProgramTest {
protected:
    LabelJourney() {
        shop.profile(0);
        shop.files().write(station.folders().company / "IMPRESSAO.BAT", "copy teste.txt lpt1");
    }

    // The stream is stored in Windows-1252 and converted here, so that accented text compares with
    // the literals. It is read afresh at each call.
    std::string stream() { return fromWindows1252(shop.files().read(station.folders().company / "CODBARRA")); }
};

TEST_F(LabelJourney, ProductsListedOnTheMenuScreenComeOutOfTheLabelPrinter) {
    logIn().menu("Relatório > Etiquetas > Codigo de Barra > R......................").expectScreen("telbarra");
    cashier.enter("1001").enterUntil("vquant").enter("2").expectMessage("Confirma Quantidade ").answer(Answer::yes);
    cashier.press(Key::escape);

    // The compiler joins the two literals, so the product code must follow the record's leading
    // digits with nothing between them.
    EXPECT_TRUE(contains(stream(),
                         "122201000100010"
                         "1001\r"));
    EXPECT_EQ(shop.shell.batches.back(), station.folders().company / "IMPRESSAO.BAT");
    // The work table is empty again after printing, so these labels are not left over for the next
    // run.
    EXPECT_TRUE(shop.rows(tmpeti::table).empty());
}

// The customer's code is taken from the stored header, and the expected name from the customer's
// own row, so the label is held against the tables and not against a fixed text.
TEST_F(LabelJourney, TheCustomerOfASaleGetsAnAddressLabel) {
    const std::string nota = shop.sale({.cliente = "0100001"});
    const std::string customer = shop.header(nota)[notasaid::cliente];
    logIn().menu("Relatório > Etiquetas > De Cliente > Cliente Modelo 1").expectScreen("remetec");
    cashier.enter(customer).enterUntil("vnumero").enter("2").press(Key::escape);

    const std::string name = shop.row(cliente::table, cliente::byCodigo, customer)[cliente::nm_cli];
    EXPECT_TRUE(contains(stream(), "131100001610015NOME: " + name + "\r"));
    // The 2 typed into vnumero appears as Q0002, filled with zeros to four digits, and the stream
    // ends right after the E.
    EXPECT_TRUE(stream().ends_with("Q0002\rE\r"));
}

// Only the name is typed; the label must show it in place of whatever the screen offered.
TEST_F(LabelJourney, TheSenderLabelCarriesWhatWasTypedForIt) {
    logIn().menu("Relatório > Etiquetas > Da empresa   MOD 1").expectScreen("remetec2");
    cashier.fill("vdrnome", "LOJA MODELO").enterUntil("vnumero").enter("1").press(Key::escape);
    EXPECT_TRUE(contains(stream(), "151100001610015NOME: LOJA MODELO\r"));
}

// A carrier chosen in the list beside the label, after another was typed, comes with its code and its name together.
TEST_F(LabelJourney, ACarrierChosenInTheListBesideTheLabelComesWithItsCode) {
    // Emptied first, so that the list offers these two carriers and no other.
    shop.empty(transp::table);
    shop.add(transp::table, "codigo|nome\n001|TRANSPORTADORA UM\n002|TRANSPORTADORA DOIS");
    logIn().menu("Relatório > Etiquetas > De Cliente > Cliente Modelo 2 Pedraluzia").expectScreen("remetex");
    cashier.enter("0100001").expectFocus("vtransp").press(Key::f2).expectScreen("tabtran").focusWindow("remetex");
    cashier.enter("001").expectValue("vpontoref", "TRANSPORTADORA UM").expectFocus("vnota").type("123");

    // The 123 was typed but not yet confirmed when the list took the focus. The choice must
    // replace 001 and its name together and still leave those three digits in vnota.
    cashier.focusWindow("tabtran").enter().expectScreen("remetex").expectFocus("vnota");
    cashier.expectValue("vtransp", "002").expectValue("vpontoref", "TRANSPORTADORA DOIS").expectValue("vnota", "123");
    cashier.enter().enter("2").enter("1");
    EXPECT_TRUE(contains(stream(), "TRANSPORTADORA: TRANSPORTADORA DOIS")) << stream();
    EXPECT_TRUE(contains(stream(), "NOTA FISCAL: 123")) << stream();
}

}  // namespace
}  // namespace orvak
