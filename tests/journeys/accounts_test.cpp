#include "data/tables/cad_cli.h"
#include "data/tables/receber.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class AccountsJourney : public support::ProgramTest {
protected:
    /// Esc until the main screen, past the card, its entry screen and the menu that it leaves open again.
    void toMainScreen() {
        for (int step = 0; step < 5 && cashier.screen().id != "DRAVO"; ++step) cashier.press(Key::escape);
        cashier.expectScreen("DRAVO");
    }
};

TEST_F(AccountsJourney, AMonthlyRunIsSettledExportedAndConsolidatedToTheCent) {
    logIn().menu("Financeiro > Contas a Receber > Crédito Automático").expectScreen("increc");
    cashier.enter("0100002").enter(station.day().toString()).enter(station.day().toString()).enter();
    cashier.enter("99,90").enter("2").enter("CT0042").type("MENSALIDADE").click("Gerar Parcelas").answer(Answer::yes);

    // The card of the customer shows both titles open, the second due next month.
    cashier.menu("Financeiro > Contas a Receber > Lançamento").expectScreen("clirec").enter("0100002");
    cashier.expectScreen("movicli").expectValue("Valor a Receber:", "199,80");
    ASSERT_EQ(cashier.rows().size(), 2U);
    EXPECT_EQ(shop.row(receber::table, receber::byNumero, "CT0042/02")[receber::dt_venc], station.day().plusMonths(1));

    // The first is paid on the card, which then counts it as paid.
    cashier.press(Key::escape).enter().enter("CT0042/01").answer(Answer::yes);
    cashier.enterUntil("vdt_pag").enter(station.day().toString()).enterUntil("vtipo1").enter("D");
    cashier.enterUntil("lobs").enter().answer(Answer::yes);
    while (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.answer(Answer::no);
    toMainScreen();

    cashier.menu("Financeiro > Contas a Receber > Gerar Arquivo Texto").expectScreen("gerarec").enter().enter().enter();
    const std::string day = station.day().toString();
    const std::string file = "REC" + day.substr(3, 2) + day.substr(8, 2) + ".TXT";
    const std::string line = "\"\",\"28\",\"2359\",\"" + day + "\",\"99,90\",\"20\",\"00010\",\"00015\",\"CT0042/01\"";
    EXPECT_EQ(shop.files().read(station.folders().company / file), line + std::string(126 - line.size(), ' ') + "\r\n");

    toMainScreen();
    cashier.menu("Gerencial > Consolidar Cliente").answer(Answer::yes);
    toMainScreen();
    const tables::Row summary = shop.row(cad_cli::table, cad_cli::byCodigo, "0100002");
    EXPECT_EQ(summary[cad_cli::cheques], 2);
    EXPECT_EQ(summary[cad_cli::tit_quitad], 1);
    EXPECT_EQ(summary[cad_cli::tit_valor], "99.90"_d);
    EXPECT_EQ(summary[cad_cli::venc_abert], 1);
    EXPECT_EQ(summary[cad_cli::venc_valor], "99.90"_d);
}

TEST_F(AccountsJourney, EachBanksSlipScreenOpensFromTheReportsMenu) {
    logIn();
    for (const auto& [entry, id] : std::vector<std::pair<std::string, std::string>>{{"Banestes", "boleto"},
                                                                                    {"Banco do Brasil", "bbrasil"},
                                                                                    {"Caixa Economica", "bcaixa"},
                                                                                    {"Banco HSBC", "bhsbc"},
                                                                                    {"Bradesco", "bradesco"},
                                                                                    {"Itau", "bitau"},
                                                                                    {"Unibanco", "buni"},
                                                                                    {"Real", "breal"}}) {
        cashier.menu("Relatório > Financeiro > Boleto Bancario > " + entry).expectScreen(id);
        toMainScreen();
    }
}

}  // namespace
}  // namespace orvak
