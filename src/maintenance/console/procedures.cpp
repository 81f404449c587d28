#include "maintenance/console/procedures.h"

#include "common/accounts/automatic_settlement.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/reindex.h"
#include "fiscal/senders/screens.h"
#include "maintenance/support/bureau_registration.h"

namespace orvak::maintenance {
namespace {

using common::Station;

void requireDone(bool done) {
    if (!done) throw refusal("A indexação não foi feita");
}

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
    Procedure{"ENVIASERASA", "cadastra a empresa no serviço de crédito", registerWithBureau},
    Procedure{"CONECTOR", "testa a fonte de dados ODBC", senders::showOdbcDiagnosis},
};

}  // namespace

std::span<const Procedure> consoleProcedures() {
    return procedures;
}

}  // namespace orvak::maintenance
