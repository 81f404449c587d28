// The bank's return taken at Boletos: a payment that its title cannot keep settles nothing, names the title and leaves
// the file where it was; once the title can keep it, the same return taken again settles them all, and then goes.

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/mensbol.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/slips/registration.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Key;

class BankReturnJourney : public support::ProgramTest {
protected:
    BankReturnJourney() {
        shop.customer("0000001", {.name = "MARIA DA SILVA", .email = "maria@exemplo.br"});
        shop.add(tbpag::table, "codigo\nB");
        station.change(mensbol::table, [](tables::Row& texts) { texts.set(mensbol::vlbaixa, Decimal{}); });
        shop.add(cedente::table, "ccodigo|ccnumero|ccontandv|cconvenio|cccbanco|ambiente\n01|12345|6|1234512345|001|1");
        const std::string day = station.day().ymd();
        shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|nm_cli\n" + day +
                                     "|0009001/1|" + day + "|12345678.91|B|0000001|00|01|MARIA DA SILVA\n" + day +
                                     "|0045871/01|" + day + "|150|B|0000001|00|01|MARIA DA SILVA");
        const tables::Row payer = shop.row(cliente::table, cliente::byCodigo, "0000001");
        for (const char* numero : {"0009001/1", "0045871/01"}) {
            cashier.start([&] { finance::slips::registerSlip(station, title(numero), payer); }).expectFinished();
        }
    }

    tables::Row title(const std::string& numero) { return shop.row(receber::table, receber::byNumero, numero); }
    std::string nossoNumero(const std::string& numero) {
        return peers.slipBank().slip(trim(title(numero)[receber::int1]))->nossoNumero;
    }

    /// From the main screen, its tile "Boletos".
    support::Operator& openSlips() {
        for (int pressed = 0; pressed < 60 && cashier.focus() != "boeventos"; ++pressed) cashier.press(Key::tab);
        return cashier.expectFocus("boeventos").press(Key::enter).expectScreen("boeventos");
    }

    support::ShopPeers peers{shop};
};

TEST_F(BankReturnJourney, AReturnThatATitleCannotKeepStaysUntilAllItCarriesIsKept) {
    const os::Path file = "C:\\retorno\\banco.ret";
    shop.files().makeFolder(file.parent());
    shop.files().write(
        file, peers::SlipBank::returnFile({{nossoNumero("0045871/01"), 150, station.day()},
                                           {nossoNumero("0009001/1"), Decimal::scaled(1234567891, 2), station.day()}}));
    logIn();
    openSlips().click("Retorno").enter(file.text()).expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO");
    cashier.expectMessage(
        "Título 0009001/1: o valor pago 12.345.678,91 não cabe no campo 'pago'\nNenhum título do retorno foi baixado.");
    cashier.expectMessage(file.text() + " fica onde está, para ser lido de novo: nem tudo o que ele traz foi guardado");
    EXPECT_TRUE(shop.files().exists(file));
    EXPECT_TRUE(title("0009001/1")[receber::dt_pag].empty());
    EXPECT_TRUE(title("0045871/01")[receber::dt_pag].empty());

    // The title is brought within what it keeps; the same return taken again settles both, and then goes.
    ASSERT_TRUE(station.open(receber::table).update(title("0009001/1"), [](tables::Row& row) {
        row.set(receber::valor, Decimal::scaled(999999999, 2));
    }));
    cashier.expectScreen("boeventos").click("Retorno").enter(file.text()).expectMessage("EM PROCESSAMENTO");
    cashier.expectMessage("PROCESSADO").expectScreen("boeventos");
    EXPECT_EQ(title("0009001/1")[receber::pago], Decimal::scaled(999999999, 2));
    EXPECT_EQ(title("0045871/01")[receber::pago], 150);
    EXPECT_FALSE(shop.files().exists(file));
    // The slips were the service's all along: none of the payments is logged as one that it could not match.
    EXPECT_EQ(shop.files().read("C:\\REMESSA\\RETORNO\\RET3.TXT"), "");
}

}  // namespace
}  // namespace orvak
