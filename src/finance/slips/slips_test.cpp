/*
 * Plays slip work from the operator's side: `cashier` presses keys and reads screens while `peers`
 * stands in for the bank's service and the mail. `SlipTest` seeds two customers, their titles, one
 * assignor and the slip texts; the tests then register, print, mail, remit and settle slips and
 * compare messages, stored rows, files and the bank's own record. Several steps depend on ids that
 * an earlier step wrote into the title, so rows are read again through `stored`. `NoSlipComponent`
 * runs without the peers, where the component cannot be created.
 */
#include <filesystem>

#include "common/access/permissions.h"
#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/kvrconf.h"
#include "data/tables/mensbol.h"
#include "data/tables/recban.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/account_cards.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/batches.h"
#include "finance/slips/command_file.h"
#include "finance/slips/registration.h"
#include "finance/slips/slip_screens.h"
#include "finance/slips/slip_service.h"
#include "finance/slips/slip_steps.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
namespace receber = data::receber;

constexpr const char* customer = "0000001";

/// A customer with two instalments of one note, 150,00 and 89,90, due this month at bank 01.
class SlipTest : public support::ShopTest {
protected:
    SlipTest() {
        shop.customer(customer, {.name = "MARIA DA SILVA", .email = "maria@exemplo.br"});
        // A tax number of three digits, which makes the service reject this customer's slip.
        shop.customer("0000002", {.name = "JOAO SEM CPF", .taxNumber = "123"});
        shop.add(data::tbpag::table, "codigo\nB");
        shop.add(data::cedente::table,
                 "ccodigo|ccnumero|ccontandv|cconvenio|cccbanco|ambiente\n"
                 "01|12345|6|1234512345|001|1");
        station.change(data::mensbol::table, [](Row& texts) {
            texts.set(data::mensbol::ms1, "Nao receber apos 30 dias").set(data::mensbol::tipoimpr, "1");
            // Taken off a payment that the return settles: a slip paid with 150 is stored as 148.
            texts.set(data::mensbol::vlbaixa, Decimal{2});
        });
        const std::string issued = station.day().ymd();
        // Five days ahead: not overdue, and inside the 30-day ranges that the tests select.
        const std::string due = (station.day() + 5).ymd();
        shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|nm_cli\n" + issued +
                                     "|0045871/01|" + due + "|150|B|0000001|00|01|MARIA DA SILVA\n" + issued +
                                     "|0045871/02|" + due + "|89.90|B|0000001|00|01|MARIA DA SILVA\n" + issued +
                                     "|0045900/01|" + due + "|30|B|0000002|00|01|JOAO SEM CPF");
    }

    // Reads the table afresh, so it shows what a step stored. The number must exist, as the result
    // of the search is dereferenced as it comes.
    Row stored(const std::string& numero) { return *station.open(receber::table).find(receber::byNumero, {numero}); }
    std::string slipFile(const std::string& name) {
        // The slip files are in Windows-1252; once converted, accented words such as "Integração"
        // compare with the literals here.
        return fromWindows1252(shop.files().read(slips::slipFolder(station) / name));
    }

    support::Operator& openEvents() {
        return cashier.start([this] { showSlipEvents(station); }).expectScreen("boeventos");
    }
    /// From the events screen's range to its title fields.
    support::Operator& chooseTitle(const std::string& numero) {
        return cashier.fill("vcodbol", customer).fill("vnumbol", numero);
    }

    // Built before the constructor's body runs, over a `shop` that the base class already made, so
    // bank and mail are there when the first title is seeded.
    support::ShopPeers peers{shop};
};

// One slip's whole life in order, each stage building on what is stored before it: registration
// gives `int1`, the print batch `int2`, the e-mail `int3`, the remittance `remessa` and `int4`,
// the alteration `int7`, and the return the payment and `int6`. Moving a stage changes what the
// later ones find.
TEST_F(SlipTest, RegisteredSlipsGoFromTheCardToTheBankAndComeBackPaid) {
    // U registers both instalments from the account card; the ids reach the stored titles.
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").press(Key::down);
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto");
    const std::string first = trim(stored("0045871/01")[receber::int1]);
    const std::string second = trim(stored("0045871/02")[receber::int1]);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // The file is split at the line feed only, so the carriage return stays on the line; the match
    // needs the whole line, with a decimal comma. The value is that of the second instalment, the
    // last one registered.
    EXPECT_THAT(split(slipFile("INCLUIRBOLETO.TXT"), '\n'), Contains("TituloValor=89,90\r"));
    EXPECT_THAT(slipFile("incluibol.txt"), HasSubstr("Id Integração: " + second));

    // V then X on the second one: its print batch, and its PDF.
    cashier.press(forms::keyOf(U'V')).expectMessage("Geraracao de lote");
    cashier.press(forms::keyOf(U'X')).expectMessage("Gerar boleto  pdf");
    EXPECT_FALSE(trim(stored("0045871/02")[receber::int2]).empty());
    // The PDF's name joins the customer's code and the first word of the name: 0000001 and MARIA.
    EXPECT_TRUE(shop.files().exists(slips::slipFolder(station) / "BOLETO0000001MARIA.pdf"));
    EXPECT_THAT(slipFile("gerapdf.txt"), HasSubstr("   Status: SUCESSO"));
    // After a slip step Esc closes the card at once.
    cashier.press(Key::escape).expectFinished();

    // The batch by due date asks only for the title that has no print batch yet.
    openEvents().click("Imprimir").expectScreen("reltela");
    const std::string listing = fromWindows1252(shop.files().read(station.folders().textReport()));
    EXPECT_THAT(listing, HasSubstr("0000001 MARIA DA SILVA"));
    EXPECT_THAT(listing, HasSubstr("0045871/01"));
    EXPECT_THAT(listing, Not(HasSubstr("0045871/02")));
    // Only the first instalment is in the batch, so the total is its 150,00; with the second,
    // whose `int2` V has filled, it would be 239,90.
    EXPECT_THAT(listing, HasSubstr("Total:       150,00"));
    cashier.press(Key::escape).expectScreen("boeventos");
    // Printing gives the first instalment its batch too, so both instalments now have one when the
    // remittance is made.
    EXPECT_FALSE(trim(stored("0045871/01")[receber::int2]).empty());

    // The e-mail to the customer, and the remittance numbered by the local sequence.
    chooseTitle("0045871/01").click("E-mail");
    EXPECT_THAT(peers.mailedTo(), ElementsAre("maria@exemplo.br"));
    EXPECT_FALSE(trim(stored("0045871/01")[receber::int3]).empty());
    cashier.click("Remessa").expectMessage("Remessa gerada");
    // The local sequence rises from 0 to 1. It is stored in `recban` as a number and in the title
    // padded to ten digits, and the same ten digits name the file Z0000000001.MER.
    EXPECT_EQ(stored("0045871/01")[receber::remessa], "0000000001");
    EXPECT_EQ(stored("0045871/02")[receber::int4], "1");
    EXPECT_EQ(station.open(data::recban::table).firstOrBlank()[data::recban::remessa], Decimal{1});
    const os::Path month = station.monthFolders().pastabol;
    EXPECT_TRUE(shop.files().exists(month / "Z0000000001.MER"));
    EXPECT_EQ(shop.files().read(month / "REMESSA.TXT"), shop.files().read(slips::slipFolder(station) / "REMESSA.TXT"));

    // The second instalment's value is changed and the alteration goes to the bank; the slip keeps its id.
    ASSERT_TRUE(station.open(receber::table).update(stored("0045871/02"), [](Row& row) {
        // 9990 with two decimals is 99,90: the title's value rises by 10,00 from 89,90 while the
        // bank still holds the old one.
        row.set(receber::valor, Decimal::scaled(9990, 2));
    }));
    chooseTitle("0045871/02").click("Alterar valor").expectMessage("Integração :          1 - " + second);
    // An alteration changes the registered slip and does not make another, so `int1` must still
    // hold the same id; `int7` gets the alteration's protocol.
    EXPECT_EQ(trim(stored("0045871/02")[receber::int1]), second);
    EXPECT_FALSE(trim(stored("0045871/02")[receber::int7]).empty());
    EXPECT_EQ(peers.slipBank().slip(second)->value, Decimal::scaled(9990, 2));

    // The bank pays the first slip, and a payment that it cannot match; after the return the first title is settled.
    const std::string paid = peers.slipBank().slip(first)->nossoNumero;
    shop.files().makeFolder("C:\\retorno");
    // 150 for the first slip, and 150,50 under a number that belongs to no slip, to reach the
    // unmatched list.
    shop.files().write("C:\\retorno\\banco.ret",
                       peers::SlipBank::returnFile(
                           {{paid, 150, station.day()}, {"9999901", Decimal::scaled(15050, 2), station.day()}}));
    cashier.click("Retorno").enter("C:\\retorno\\banco.ret");
    // The job reports twice, first while the service is at work and then when it is done; both
    // messages have to be passed before the rows are looked at.
    cashier.expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO").expectScreen("boeventos");
    const Row settled = stored("0045871/01");
    EXPECT_EQ(settled[receber::dt_pag], station.day());
    // 150 paid less the 2 of `vlbaixa`.
    EXPECT_EQ(settled[receber::pago], Decimal{148});
    EXPECT_EQ(trim(settled[receber::int6]), "LIQUIDADO");
    EXPECT_TRUE(stored("0045871/02")[receber::dt_pag].empty());
    // An unmatched payment does not hold the file back; it is listed in RET3.TXT instead.
    EXPECT_FALSE(shop.files().exists("C:\\retorno\\banco.ret"));
    const std::string unmatched = fromWindows1252(shop.files().read("C:\\REMESSA\\RETORNO\\RET3.TXT"));
    // The 150,50 appears rounded to a whole number, 151.
    EXPECT_THAT(unmatched, HasSubstr("Valor Pago:        151\r\n"));
    EXPECT_THAT(shop.files().read("C:\\REMESSA\\RETORNO\\RET2.TXT"), HasSubstr("Idintegracao: " + first));
}

// The id survives in the title's row, and the bank's side has to recognise it after the restart; a
// service that kept its slips only in memory would refuse the remittance.
TEST_F(SlipTest, TheServiceKnowsTheSlipsThatItRegisteredWhenTheProgramStartsAgain) {
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto");
    cashier.press(forms::keyOf(U'V')).expectMessage("Geraracao de lote").press(Key::escape).expectFinished();
    const std::string registered = trim(stored("0045871/01")[receber::int1]);
    ASSERT_FALSE(registered.empty());

    // The program, and the component with it, start again.
    shop.restart();
    // The peers of the fixture belong to the run before; the restarted shop needs its own, and its
    // station is asked from `shop` anew.
    support::ShopPeers again{shop};
    cashier.start([this] { showSlipEvents(shop.station()); }).expectScreen("boeventos");
    chooseTitle("0045871/01").click("Remessa").expectMessage("Remessa gerada");
    const std::optional<peers::Slip> slip = again.slipBank().slip(registered);
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->situation, "EMITIDO");
}

TEST_F(SlipTest, ASlipMailedAgainCopiesTheFinanceAndTheSellerOfAnOverdueTitle) {
    shop.setting("boleto.financeiro.email", "financeiro@loja.br");
    shop.setting("boleto.financeiro.telefone", "2733334444");
    shop.setting("boleto.vendedor.007", "vendedor7@loja.br");
    // The seller's code on the customer leads to the setting `boleto.vendedor.007`, where the
    // address stands.
    shop.set(data::cliente::table, data::cliente::byCodigo, customer, data::cliente::vendedor, "007");
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").press(Key::escape).expectFinished();

    slips::runTitleStep(station, slips::TitleStep::mailAgain, customer, "0045871/01");
    // The title is due in five days, so the copy goes to the finance address alone; the seller
    // joins only once the title is overdue.
    EXPECT_THAT(peers.mailedTo(), ElementsAre("maria@exemplo.br,financeiro@loja.br")) << "not overdue yet";
    const std::string sent = slipFile("incluiremail.TXT");
    EXPECT_THAT(sent, HasSubstr("EmailAssunto=Reenvio de boleto de pagamento, você está recebendo"));
    EXPECT_THAT(sent, HasSubstr("|Email:financeiro@loja.br|Telefone:2733334444\r\n"));
    EXPECT_THAT(sent, HasSubstr("TipoImpressao=0\r\n"));

    ASSERT_TRUE(station.open(receber::table).update(stored("0045871/01"), [this](Row& row) {
        // One day past due is enough. `runTitleStep` looks the title up again, so it sees this
        // date without a new registration.
        row.set(receber::dt_venc, station.day() - 1);
    }));
    slips::runTitleStep(station, slips::TitleStep::mailAgain, customer, "0045871/01");
    EXPECT_THAT(slipFile("incluiremail.TXT"),
                HasSubstr("EmailDestinatario=maria@exemplo.br,vendedor7@loja.br,financeiro@loja.br\r\n"));
}

TEST_F(SlipTest, ARejectedSlipIsDiscardedAndLeavesTheTitleUnregistered) {
    const Row title = stored("0045900/01");
    const Row payer = *station.open(data::cliente::table).find(data::cliente::byCodigo, {"0000002"});
    cashier.start([&] { slips::registerSlip(station, title, payer); });
    cashier.expectMessage("TITULO REJEITADO Motivo: CPF/CNPJ do sacado invalido");
    cashier.expectMessage("Codigo do cliente->0000002").expectFinished();
    EXPECT_TRUE(trim(stored("0045900/01")[receber::int1]).empty());
    // The rejected slip is still on the bank's list: discarding sets its situation and removes
    // nothing.
    ASSERT_EQ(peers.slipBank().slips().size(), 1U);
    EXPECT_EQ(peers.slipBank().slips().front().situation, "DESCARTADO");
}

TEST_F(SlipTest, ARemittanceMarksOnlyTheSlipsThatItCarried) {
    for (const char* numero : {"0045871/01", "0045871/02"}) {
        ASSERT_TRUE(station.open(receber::table).update(stored(numero), [](Row& row) {
            // Both titles look registered and printed, under an id that the service never gave.
            row.set(receber::int1, "BX-NAO-ENVIADO").set(receber::int2, "IMP1");
        }));
    }
    const slips::Selection all{
        .first = station.day(), .last = station.day() + 30, .firstCompany = "00", .lastCompany = "00"};
    // The service knows none of them: it refuses, and nothing is numbered.
    cashier.start([&] { slips::makeRemittance(station, all, "BX-NAO-ENVIADO"); });
    cashier.expectMessageWith("nao localizado").expectFinished();
    // The sequence stays at zero because nothing is numbered on a refusal. Where the service
    // answers that nothing is pending, a number is taken all the same, as
    // `OnlyTheSlipsSentInTheRemittanceAreMarked` shows.
    EXPECT_EQ(station.open(data::recban::table).firstOrBlank()[data::recban::remessa], Decimal{});
    EXPECT_TRUE(trim(stored("0045871/01")[receber::remessa]).empty());
}

TEST_F(SlipTest, ARefusedAlterationKeepsItsFileAndTheFormerProtocol) {
    ASSERT_TRUE(station.open(receber::table).update(stored("0045871/01"), [](Row& row) {
        // An id unknown to the bank forces the refusal, and the older protocol in `int7` is there
        // to show whether the failing call stored anything over it.
        row.set(receber::int1, "DESCONHECIDO").set(receber::int7, "ALT-ANTERIOR");
    }));
    openEvents();
    chooseTitle("0045871/01").click("Alterar valor").expectMessage("ErroClasse: EBoletoNaoLocalizado");
    EXPECT_EQ(trim(stored("0045871/01")[receber::int7]), "ALT-ANTERIOR");
    EXPECT_TRUE(shop.files().exists(slips::slipFolder(station) / "INCLUIRALTERACAO.TXT"));
}

TEST_F(SlipTest, ATitleJustTypedOnTheCardKeepsTheIdOfItsSlip) {
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(Key::escape).enter(station.day().toString()).enter("0045999/01");
    cashier.expectMessage("Titulo não Cadastrado Confirma Inclusão?                ").answer(Answer::yes);
    cashier.enter((station.day() + 5).toString()).enter().enter("01").enter().enter("50").enter().enter("B");
    cashier.enterUntil("lobs").enter().expectMessage("Confirma Inclusão?                ").answer(Answer::yes);
    cashier.press(Key::f7).press(Key::down, 2).press(forms::keyOf(U'U')).expectMessage("Gerar Boleto");
    const std::string id = trim(stored("0045999/01")[receber::int1]);
    ASSERT_FALSE(id.empty());
    // Exactly one slip, with the id now in the typed title, shows that neither seeded instalment
    // was registered in its place.
    ASSERT_EQ(peers.slipBank().slips().size(), 1U);
    EXPECT_EQ(peers.slipBank().slips().front().id, id);
}

TEST_F(SlipTest, TheBatchListingNamesTheCustomerOfATitleTypedOnTheCard) {
    shop.set(data::cliente::table, data::cliente::byCodigo, customer, data::cliente::fone_cli, "27 99999-0000");
    Row typed = stored("0045871/01");
    // Only the copy in memory is blanked; the stored row is untouched. Name and telephone are then
    // missing from the title, and the listing must take them from the customer table.
    typed.set(receber::nm_cli, "").set(receber::fone_cli, "");
    const std::string listing = slips::batchListing(station, {.titles = {typed}, .total = typed[receber::valor]});
    EXPECT_THAT(listing, HasSubstr("0000001 MARIA DA SILVA "));
    EXPECT_THAT(listing, HasSubstr(" 27 99999-0000 "));
}

TEST_F(SlipTest, BothWaysToTheSlipsAskTheRightToTheReceivables) {
    // The whole table as bytes, so that a write of the same values in another form would show as
    // well.
    const std::string before = shop.files().read(station.file(receber::table).path());
    for (const char* level : {"1", "2"}) {
        station.permissions() =
            common::Permissions{tables::Row{data::kvrconf::table}.set(data::kvrconf::nivelrec, level)};
        const bool denied = std::string_view{level} == "1";
        // `boeventos`, the main screen's button, and `aboleto_D`, which Alt+F5 opens from anywhere.
        for (const auto& [screen, open] : std::vector<std::pair<std::string, std::function<void()>>>{
                 {"boeventos", [this] { showSlipEvents(station); }},
                 {"aboleto_D", [this] { showSlipScreen(station); }}}) {
            SCOPED_TRACE(screen + " at level " + level);
            cashier.start(open);
            if (denied) {
                // The refusal comes before a screen opens, and the call ends with the message.
                cashier.expectMessage("Acesso Negado").expectFinished();
            } else {
                cashier.expectScreen(screen).press(Key::escape).expectFinished();
            }
        }
    }
    EXPECT_EQ(shop.files().read(station.file(receber::table).path()), before);
}

// Has no `ShopPeers`, so nothing provides the component and its creation fails, which is the state
// these checks need.
class NoSlipComponent : public support::ShopTest {};

TEST_F(NoSlipComponent, TheSlipScreenSaysSoAndTheCardChangesNothing) {
    cashier.start([this] { showSlipEvents(station); }).expectScreen("boeventos").expectText("não está instalado");
    cashier.click("Imprimir").expectMessageWith("BoletoX.spdBoletoX").press(Key::escape).expectFinished();

    shop.customer(customer);
    shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n" + station.day().ymd() +
                                 "|0045871/01|" + station.day().ymd() + "|150|B|0000001|00");
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    // The card goes through its usual first message and then shows the reason in place of a slip;
    // `int1` must stay blank, or the title would pass for registered.
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").expectMessageWith("não está instalado");
    cashier.expectMessage("Codigo do cliente->0000001").press(Key::escape).expectFinished();
    EXPECT_TRUE(trim(station.open(receber::table).firstOrBlank()[receber::int1]).empty());
}

}  // namespace
}  // namespace orvak::finance

namespace orvak::finance {
namespace {

TEST_F(SlipTest, ThePaidTitleKeepsItsPaymentAndTheWriteOffGoesToTheBank) {
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").press(Key::escape).expectFinished();
    const std::string id = trim(stored("0045871/01")[receber::int1]);
    ASSERT_TRUE(station.open(receber::table).update(stored("0045871/01"), [this](Row& row) {
        // Paid yesterday with the full 150. Were the return to settle it again, the row would show
        // today and 148.
        row.set(receber::dt_pag, station.day() - 1).set(receber::pago, Decimal{150});
    }));
    const std::string paid = peers.slipBank().slip(id)->nossoNumero;
    shop.files().makeFolder("C:\\retorno");
    shop.files().write("C:\\retorno\\pago.ret", peers::SlipBank::returnFile({{paid, 150, station.day()}}));
    openEvents().click("Retorno").enter("C:\\retorno\\pago.ret").expectMessage("EM PROCESSAMENTO");
    cashier.expectMessage("PROCESSADO");
    EXPECT_EQ(stored("0045871/01")[receber::dt_pag], station.day() - 1);
    EXPECT_EQ(stored("0045871/01")[receber::pago], Decimal{150});
    // The situation is still brought up to date, though date and amount are left as they were.
    EXPECT_EQ(trim(stored("0045871/01")[receber::int6]), "LIQUIDADO");

    cashier.click("Baixa").expectMessage("Remessa de baixa gerada");
    EXPECT_THAT(slipFile("REMESSA.TXT"), HasSubstr("01REMESSABAIXA"));
    EXPECT_EQ(peers.slipBank().slip(id)->situation, "BAIXADO");
}

/// A payment that its title cannot keep settles nothing of the return, names the title, and the return stays where the
/// job can take it again.
TEST_F(SlipTest, AReturnWhosePaymentNoTitleKeepsStaysAndNamesTheTitle) {
    station.change(data::mensbol::table, [](Row& texts) { texts.set(data::mensbol::vlbaixa, Decimal{}); });
    const std::string issued = station.day().ymd();
    // 12.345.678,91 fits the title's value but not `pago`, which later in this test takes
    // 9.999.999,99.
    shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|nm_cli\n" + issued + "|0009001/1|" +
                                 (station.day() + 5).ymd() + "|12345678.91|B|0000001|00|01|MARIA");
    const Row payer = *station.open(data::cliente::table).find(data::cliente::byCodigo, {customer});
    for (const char* numero : {"0009001/1", "0045871/01"}) {
        cashier.start([&] { slips::registerSlip(station, stored(numero), payer); }).expectFinished();
    }
    const auto nossoNumero = [&](const char* numero) {
        return peers.slipBank().slip(trim(stored(numero)[receber::int1]))->nossoNumero;
    };
    const os::Path file = "C:\\retorno\\banco.ret";
    shop.files().makeFolder(file.parent());
    // The payment that fits comes first. It must stay unsettled as well: a job that wrote title by
    // title and stopped at the failure would leave it paid.
    shop.files().write(
        file, peers::SlipBank::returnFile({{nossoNumero("0045871/01"), 150, station.day()},
                                           {nossoNumero("0009001/1"), Decimal::scaled(1234567891, 2), station.day()}}));
    openEvents().click("Retorno").enter(file.text()).expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO");
    cashier.expectMessage(
        "Título 0009001/1: o valor pago 12.345.678,91 não cabe no campo 'pago'\nNenhum título do retorno foi baixado.");
    cashier.expectMessage(file.text() + " fica onde está, para ser lido de novo: nem tudo o que ele traz foi guardado");
    cashier.expectScreen("boeventos");
    EXPECT_TRUE(shop.files().exists(file));
    for (const char* numero : {"0009001/1", "0045871/01"}) EXPECT_TRUE(stored(numero)[receber::dt_pag].empty());

    // The payments wait at the bank: once the title can keep its own, asking after each settles it, and the return,
    // taken again, brings nothing that is not kept and goes.
    cashier.press(Key::escape).expectFinished();
    ASSERT_TRUE(station.open(receber::table).update(stored("0009001/1"), [](Row& row) {
        row.set(receber::valor, Decimal::scaled(999999999, 2));
    }));
    for (const char* numero : {"0009001/1", "0045871/01"}) {
        cashier.start([&] { slips::querySituation(station, stored(numero)); }).expectFinished();
    }
    // A situation answer carries the day of payment but no amount, so the title's own value is
    // stored: 9.999.999,99, not the 12.345.678,91 of the return.
    EXPECT_EQ(stored("0009001/1")[receber::pago], Decimal::scaled(999999999, 2));
    EXPECT_EQ(stored("0045871/01")[receber::pago], Decimal{150});
    // Both titles are paid by now, so the same file holds nothing left to store and is removed at
    // the end.
    openEvents().click("Retorno").enter(file.text()).expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO");
    cashier.expectScreen("boeventos");
    EXPECT_FALSE(shop.files().exists(file));
}

TEST_F(SlipTest, LeavingTheReturnWithEscKeepsTheFileAndNoFileNoUpload) {
    // Esc gives no path, and the message comes without an upload.
    openEvents().click("Retorno").press(Key::escape).expectMessage("Arquivo nao encontrado");
    shop.files().makeFolder("C:\\retorno");
    shop.files().write("C:\\retorno\\banco.ret", peers::SlipBank::returnFile({{"1", 1, station.day()}}));
    // Here Esc falls on the message of the job under way, after the upload: RET1.TXT holds the
    // upload's answer, RET2.TXT is not written, and the return stays where it was.
    cashier.click("Retorno").enter("C:\\retorno\\banco.ret").expectScreen("mensagem").press(Key::escape);
    cashier.expectScreen("boeventos");
    EXPECT_TRUE(shop.files().exists("C:\\retorno\\banco.ret"));
    EXPECT_THAT(shop.files().read("C:\\REMESSA\\RETORNO\\RET1.TXT"), HasSubstr("   Status: SUCESSO"));
    EXPECT_FALSE(shop.files().exists("C:\\REMESSA\\RETORNO\\RET2.TXT"));
}

TEST_F(SlipTest, AReturnLargerThanAnyIsRefusedByNameUnreadAndKept) {
    shop.files().makeFolder("C:\\retorno");
    shop.files().write("C:\\retorno\\banco.ret", peers::SlipBank::returnFile({{"1", 1, station.day()}}));
    // 300 MB, which would take gigabytes to read and hand over.
    const std::uint64_t size = std::uint64_t{300} << 20;
    std::filesystem::resize_file(shop.files().nativePath("C:\\retorno\\banco.ret"), size);
    openEvents().click("Retorno").enter("C:\\retorno\\banco.ret");
    cashier.expectMessage(
        format("O arquivo C:\\retorno\\banco.ret tem 300.0 MB ({} bytes), mais do que qualquer "
               "arquivo desse tipo: não foi lido",
               size));
    cashier.expectScreen("boeventos");
    EXPECT_EQ(shop.files().size("C:\\retorno\\banco.ret"), size);
    EXPECT_FALSE(shop.files().exists("C:\\REMESSA\\RETORNO\\RET1.TXT"));
}

TEST_F(SlipTest, TheAssignorsAreEditedInPlaceAndTheEnvironmentIsStoredAsTyped) {
    shop.empty(data::cedente::table);
    cashier.start([this] { editAssignors(station); }).expectScreen("cedente");
    EXPECT_TRUE(cashier.rows().empty());
    // Down on the empty grid opens a row; the entries follow the columns, from `ccodigo` to
    // `ambiente`.
    cashier.press(Key::down).enter("02").enter("998877").enter("1").enter("1234599887").enter("104").enter("7");
    const Row assignor = station.open(data::cedente::table).firstOrBlank();
    EXPECT_EQ(assignor[data::cedente::ccodigo], "02");
    EXPECT_EQ(assignor[data::cedente::cccbanco], "104");
    EXPECT_EQ(assignor[data::cedente::ambiente], "7");
    // "7" is stored as typed but names no environment, so the set-up brings no address.
    EXPECT_FALSE(slips::setupFor(station, assignor).url.has_value());

    // Leaving the agreement's heading with the mouse says how to fill it in, each time; other headings say nothing.
    for (int time = 0; time < 2; ++time) {
        cashier.passOverHeading("Numero do Convenio");
        EXPECT_EQ(cashier.screen().title, "Atenção o Numero do Convenio");
        cashier.expectMessage("Dever ser preenchido com o numero da agencia + o numero da conta corrente sem digito");
    }
    cashier.passOverHeading("Conta Corrente").expectScreen("cedente");
    cashier.press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::finance

namespace orvak::finance {
namespace {

TEST_F(SlipTest, TheWalkStartsAtTheFirstTitleOfABankAndTakesTheCustomerAsked) {
    const std::string early = (station.day() + 1).ymd();
    const std::string late = (station.day() + 9).ymd();
    // Three titles around the seeded ones: /01 is unpaid, without a bank and due first; /02 is
    // paid, without a bank and due last; /03 is of type C at bank 01.
    shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|banco|dt_pag\n" + early + "|0046000/01|" +
                                 early + "|10|B|0000001|00||\n" + late + "|0046000/02|" + late + "|10|B|0000001|00||" +
                                 station.day().ymd() + "\n" + late + "|0046000/03|" + late + "|10|C|0000001|00|01|");
    const auto numbers = [](const std::vector<Row>& titles) {
        std::vector<std::string> found;
        found.reserve(titles.size());
        for (const Row& title : titles) found.push_back(trim(title[receber::numero]));
        return found;
    };
    const auto range = [this](std::string tipo, std::string cliente) {
        return slips::selectionOf(station, std::move(tipo), station.day(), station.day() + 30, std::move(cliente));
    };
    // `true` leaves out paid titles. 0046000/01 is inside the dates but missing: in order of due
    // date it comes before the first title with a bank, where the walk starts.
    EXPECT_THAT(numbers(slips::selectedTitles(station, range("B", ""), true)),
                ElementsAre("0045871/01", "0045871/02", "0045900/01"));
    // With `false` the paid 0046000/02 is back. It has no bank either, yet it lies after the
    // start, so a blank bank alone does not exclude a title.
    EXPECT_THAT(numbers(slips::selectedTitles(station, range("B", "0000001"), false)),
                ElementsAre("0045871/01", "0045871/02", "0046000/02"));
    EXPECT_THAT(numbers(slips::selectedTitles(station, range("", "0000002"), true)), ElementsAre("0045900/01"));
    EXPECT_THAT(numbers(slips::selectedTitles(station, range("C", ""), true)), ElementsAre("0046000/03"));
}

}  // namespace
}  // namespace orvak::finance

namespace orvak::finance {
namespace {

TEST_F(SlipTest, OnlyTheSlipsSentInTheRemittanceAreMarked) {
    cashier.start([this] { openCustomerCard(station, customer); }).expectScreen("movicli");
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").press(forms::keyOf(U'V'));
    cashier.expectMessage("Geraracao de lote").press(Key::down);
    cashier.press(forms::keyOf(U'U')).expectMessage("Gerar Boleto").press(forms::keyOf(U'V'));
    cashier.expectMessage("Geraracao de lote").press(Key::escape).expectFinished();
    const std::string sent = trim(stored("0045871/02")[receber::int1]);
    // The range covers both instalments, but the ids handed over name only the second; marking by
    // range would mark the first too.
    const slips::Selection range = slips::selectionOf(station, "B", station.day(), station.day() + 30, customer);
    cashier.start([&] { slips::makeRemittance(station, range, sent); }).expectMessage("Remessa gerada");
    cashier.expectFinished();
    EXPECT_EQ(stored("0045871/02")[receber::remessa], "0000000001");
    EXPECT_TRUE(trim(stored("0045871/01")[receber::remessa]).empty());
    EXPECT_TRUE(trim(stored("0045871/01")[receber::int4]).empty());

    // The slip went to the bank already: the service answers without a remittance, which still takes a number.
    cashier.start([&] { slips::makeRemittance(station, range, sent); });
    cashier.expectMessage("Nenhum boleto pendente de remessa").expectFinished();
    // The number 2 is used up though no file bears it, so the sequence can have gaps; the title
    // keeps the number of the remittance that carried it.
    EXPECT_EQ(station.open(data::recban::table).firstOrBlank()[data::recban::remessa], Decimal{2});
    EXPECT_EQ(stored("0045871/02")[receber::remessa], "0000000001");
    EXPECT_FALSE(shop.files().exists(station.monthFolders().pastabol / slips::remittanceFileName("0000000002")));
    EXPECT_TRUE(shop.files().exists(station.monthFolders().pastabol / slips::remittanceFileName("0000000001")));
}

}  // namespace
}  // namespace orvak::finance

namespace orvak::finance {
namespace {

/// Whatever is typed into the return's dialog, the job removes only a bank return that it sent: never a table or the
/// settings, nor one of them reached through a link or another name, nor a return that changed while it was processed.
TEST_F(SlipTest, AProcessedReturnRemovesOnlyTheReturnThatWasSent) {
    shop.setting("boleto.financeiro.email", "financeiro@loja.br");
    const os::Path customers = station.folders().company / "cliente.dbf";
    const os::Path settings = station.folders().program / "ORVAK.INI";
    shop.files().makeFolder("C:\\retorno");
    shop.root.link("C:\\retorno\\clientes.ret", customers);
    // A second name for the same table file rather than a link to it. It looks like an ordinary
    // file, so the dialog lets it through and the removal has to notice it.
    std::filesystem::create_hard_link(shop.files().nativePath(customers),
                                      shop.files().nativePath("C:\\retorno\\outro.ret"));
    // The bytes of both files as one string; the later comparison fails if either has changed.
    const std::string ours = shop.files().read(customers) + shop.files().read(settings);

    for (const os::Path& typed : {customers, settings, os::Path{"C:\\retorno\\clientes.ret"}}) {
        SCOPED_TRACE(typed.text());
        cashier.start([&] { slips::uploadReturn(station); }).enter(typed.text());
        // Refused in the dialog already, the link too although its name ends in `.ret`; Esc then
        // ends the job as if no file were given.
        cashier.expectMessage("Escolha um arquivo *.RET").press(Key::escape);
        cashier.expectMessage("Arquivo nao encontrado").expectFinished();
    }
    // The table's bytes are sent as if they were a return, and only the removal at the end is
    // withheld.
    cashier.start([&] { slips::uploadReturn(station); }).enter("C:\\retorno\\outro.ret");
    cashier.expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO");
    cashier.expectMessage("C:\\retorno\\outro.ret é um atalho ou outro nome de um arquivo e fica onde está");
    cashier.expectFinished();
    EXPECT_EQ(shop.files().read(customers) + shop.files().read(settings), ours);
    EXPECT_TRUE(shop.files().exists("C:\\retorno\\outro.ret"));

    // A return written over while the bank processed it stays; one processed as it was sent goes.
    const std::string sent = peers::SlipBank::returnFile({{"9999901", 10, station.day()}});
    shop.files().write("C:\\retorno\\banco.ret", sent);
    cashier.start([&] { slips::uploadReturn(station); }).enter("C:\\retorno\\banco.ret");
    cashier.expectMessage("EM PROCESSAMENTO");
    // Written between the two messages, after the upload and before the removal. The added payment
    // was never sent, so deleting the file would lose it.
    shop.files().write("C:\\retorno\\banco.ret", sent + "PAGO;9999902;10,00;01012030\r\n");
    cashier.expectMessage("PROCESSADO")
        .expectMessage("C:\\retorno\\banco.ret mudou depois de enviado e fica onde está");
    cashier.expectFinished();
    EXPECT_TRUE(shop.files().exists("C:\\retorno\\banco.ret"));
    // A return reached through a folder that leads into our data stays there.
    const os::Path inOurs = station.folders().company / "banco.ret";
    shop.files().write(inOurs, sent);
    // The file itself is a plain one; it is the folder on the way to it that is a link.
    shop.root.link("C:\\atalho", station.folders().company);
    cashier.start([&] { slips::uploadReturn(station); }).enter("C:\\atalho\\banco.ret");
    cashier.expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO");
    cashier
        .expectMessage(
            "Remoção recusada: a pasta C:\\atalho leva a C:\\ORVAK-E\\dados, que guarda os dados ou a "
            "configuração deste sistema")
        .expectFinished();
    EXPECT_TRUE(shop.files().exists(inOurs));
    shop.files().write("C:\\retorno\\banco.ret", sent);
    // The same content, unchanged and in an ordinary folder, is removed: the refusals above come
    // from their circumstances and not from the return.
    cashier.start([&] { slips::uploadReturn(station); }).enter("C:\\retorno\\banco.ret");
    cashier.expectMessage("EM PROCESSAMENTO").expectMessage("PROCESSADO").expectFinished();
    EXPECT_FALSE(shop.files().exists("C:\\retorno\\banco.ret"));
}

}  // namespace
}  // namespace orvak::finance
