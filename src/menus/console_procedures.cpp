#include "menus/console_procedures.h"

#include "common/accounts/automatic_settlement.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/reindex.h"
#include "fiscal/events/resend_screen.h"
#include "fiscal/senders/screens.h"
#include "maintenance/support/bureau_registration.h"
#include "menus/launcher.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "printing/labels/label_procedures.h"
#include "sales/tef/client.h"

namespace orvak::menus {
namespace {

using common::Station;
using maintenance::Answers;
using maintenance::Argument;
using maintenance::Procedure;
using Kind = Argument::Kind;

void requireDone(bool done) {
    if (!done) throw refusal("A indexação não foi feita");
}

constexpr std::array cardSaleArguments{
    Argument{"Cupom", Kind::text, 9}, Argument{"Valor", Kind::number}, Argument{"Rede", Kind::text, 20},
    Argument{"NSU", Kind::text, 20},  Argument{"Data", Kind::date},    Argument{"Hora (HH:MM:SS)", Kind::text, 8},
};

/// `Tef_CNC`: cancels an earlier card sale.
std::string cancelCardSale(Station& station, const Answers& answers) {
    tef::Client client{station};
    station.kept<tef::Session>().coupon = answers.text(0);
    const tef::CardSale sale{answers.number(1), answers.text(2), answers.text(3), answers.date(4), answers.text(5)};
    const bool done = client.cancelSale(sale);
    const std::string& message = station.kept<tef::Session>().message;
    return format("Tef_CNC: {}\n{}", done ? ".T." : ".F.", message.empty() ? "" : message + '\n');
}

constexpr std::array labelArguments{Argument{"Layout ou tela", Kind::text, 20}};

std::string printLabelsNamed(Station& station, const Answers& answers) {
    return printing::labels::runLabelProcedure(station, trim(answers.text(0)));
}

// A line a procedure: its name, what it does, the arguments that the console asks for, and what it runs.
constexpr std::array procedures{
    Procedure{"INDEXA", "corrige e reindexa todas as tabelas",
              [](Station& station) { requireDone(common::reindex(station)); }},
    Procedure{"INDEXAMOV", "compacta e reindexa as tabelas de movimento",
              [](Station& station) { requireDone(common::packAndReindexMovements(station)); }},
    Procedure{"AT_SALDO", "recalcula o saldo dos produtos",
              [](Station& station) { common::recomputeBalances(station).orThrow(); }},
    Procedure{"BAIXAAUTO", "baixa os cheques e títulos vencidos",
              [](Station& station) { common::settleOverdueReceivables(station); }},
    Procedure{"CREADBF", "cria e atualiza as tabelas", [](Station& station) { common::prepareTables(station); }},
    Procedure{"ENVIASERASA", "cadastra a empresa no serviço de crédito", maintenance::registerWithBureau},
    Procedure{"CONECTOR", "testa a fonte de dados ODBC", senders::showOdbcDiagnosis},
    Procedure{"IMPORTATXT", "importa um pedido de um arquivo texto",
              [](Station& station) { (void)Launcher{station}.launch("importatxt"); }},
    Procedure{"ITENSNF", "acerta os itens de uma NF-e recusada e a reenvia", events::showItemCorrectionForSupport},
    Procedure{"TEF_CNC", "cancela uma venda com cartão (TEF)", cardSaleArguments, cancelCardSale},
    Procedure{"ETIQUETA", "imprime a fila de etiquetas num layout, ou abre a tela de escolha do layout", labelArguments,
              printLabelsNamed},
};

}  // namespace

maintenance::Procedures consoleProcedures() {
    return procedures;
}

}  // namespace orvak::menus
