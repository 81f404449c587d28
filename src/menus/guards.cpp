/*
 * Answers yes or no to the conditions a menu can set before it goes on: the day, settings, tax
 * rates, tables with their indexes, a supervisor's consent and the kind of station. Most of these
 * checks pass their condition to `require`, which tells the operator the refusal and hands the
 * same answer back, so a caller needs no message of its own. Checks chained with `&&` stop at the
 * first refusal, so the operator sees one message at a time. Not all are pure questions: some
 * build an index, seed a customer, ask a supervisor or end the program.
 */
#include "menus/guards.h"

#include "common/access/authorisation.h"
#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/crsger.h"
#include "data/tables/email.h"
#include "data/tables/entra.h"
#include "data/tables/itens.h"
#include "data/tables/plano.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"

namespace orvak::menus {
namespace {

using common::Station;

constexpr int standardRate = 17;
constexpr int reducedRate = 12;
constexpr std::string_view noReducedRate = "Alíquota de 12% não definida";

// Speaks only when `holds` is false. The condition is worked out before the call, so whatever it
// does, such as building an index, has happened by the time a message is shown.
bool require(const Station& station, bool holds, std::string_view otherwise,
             std::string_view title = common::versionTitle) {
    if (!holds) station.tell(otherwise, title);
    return holds;
}

// Takes the first row in table order whose `al` equals the rate; later rows with the same rate are
// not looked at. Nothing comes back when no row matches, an empty table included.
std::optional<tables::Row> operationAt(const Station& station, int rate) {
    for (const tables::Row& operation : station.open(data::cfiscal::table).rows()) {
        if (operation[data::cfiscal::al] == rate) return operation;
    }
    return std::nullopt;
}

/// Index files are derived data, so only one that cannot be built stands in the way.
bool hasIndex(const tables::TableFile& file, const tables::IndexDef& index) {
    // An index file that is there is accepted by its presence alone, without being opened.
    // Otherwise it is built on the spot, and `attempt` turns a failure to open the table or build
    // the index into false, so the caller can refuse with its own message.
    return file.files().isFile(file.indexPath(index)) || attempt([&] { file.open().reindex(index); }).ok();
}

}  // namespace

bool sameDay(Station& station) {
    if (station.clock().today() == station.day()) return true;
    station.tell("Data do Sistema foi alterado favor entrar no sistema novamente");
    // No value is returned after this call, so the function relies on it not coming back.
    station.endProgram();
}

bool dayOpen(Station& station) {
    return common::mayPostToday(station);
}

bool senderChosen(Station& station) {
    // T, N and S pass as well as the two letters that the message names.
    return require(station, isOneOf(station.config()[data::config::tipoint], {"A", "U", "T", "N", "S"}),
                   "Tipo de integragacão tem que ser <A> ou <U>", common::attentionTitle);
}

bool terminalNumbered(Station& station) {
    return require(station, !isBlank(station.config()[data::config::nterminal]), "Numero de terminal não definido");
}

bool fiscalPrinterChosen(Station& station) {
    // A blank `mimpres` is refused only while the `impfiscal` switch is on; with the switch off,
    // the setting does not matter.
    return require(station, !station.switches().impfiscal || !isBlank(station.config()[data::config::mimpres]),
                   "Impressora fiscal não definida");
}

bool securityCodeSet(Station& station) {
    return require(station, !isBlank(station.open(data::email::table).firstOrBlank()[data::email::tokennf]),
                   "Codigo <CSC> não configurado favor contactar suporte", common::attentionTitle);
}

bool taxRatesDefined(Station& station) {
    // Both rates need only a row in the table; `cf` is not looked at here, as it is in
    // `printerRateDefined`. With neither defined, only the 17% message appears.
    return require(station, operationAt(station, standardRate).has_value(), "Alíquota de 17% não definida") &&
           require(station, operationAt(station, reducedRate).has_value(), noReducedRate);
}

bool printerRateDefined(Station& station) {
    const auto operation = operationAt(station, reducedRate);
    // A 12% row with its `cf` filled in settles it for every printer. A missing row and a blank
    // `cf` count alike, and then the printer decides.
    if (operation && !isBlank(operation->get(data::cfiscal::cf))) return true;

    // Trimmed and uppercased, so that the prefixes match however the setting was typed: " mp20 x"
    // becomes "MP20 X" and is refused, while a blank setting or another model passes without the
    // rate.
    const std::string printer = upper(trim(station.config()[data::config::mimpres]));
    return require(station, !printer.starts_with("FS345"), noReducedRate) &&
           require(station, !printer.starts_with("MP20"), "Alíquota de 12% não definida para Bematch");
}

bool accountsPresent(Station& station) {
    const tables::TableFile accounts = station.file(data::plano::table);
    // The table comes first because building a missing index has to open it; without the table,
    // neither index is tried.
    return require(station, accounts.exists(),
                   "Arquivo plano.dbf corrompido ou inexistente favor  indexar o sistema") &&
           require(station, hasIndex(accounts, data::plano::byCodigo),
                   "Arquivo plano.idx corrompido ou inexistente favor  indexar o sistema") &&
           require(station, hasIndex(accounts, data::plano::byDescricao),
                   "Arquivo dplano.idx corrompido ou inexistente favor indexar o sistema");
}

bool entryLinesPresent(Station& station) {
    const tables::TableFile entries = station.file(data::entra::table);
    // `holds` is an argument, so each index is tried just before its own message could be shown,
    // and the first failure keeps the later ones from being tried.
    const auto present = [&](bool holds, std::string_view name) {
        return require(station, holds, format("Arquivo <{}> invalido ou corrompido favor indexar o sistema ", name));
    };
    return present(entries.exists(), "entra.dbf") &&
           present(hasIndex(entries, data::entra::byNotaCodigo), "entra1.idx") &&
           present(hasIndex(entries, data::entra::byFornecNota), "entrar.idx") &&
           present(hasIndex(entries, data::entra::byCodigo), "I_entra.idx") &&
           present(hasIndex(entries, data::entra::byNotaFornec), "entra4.idx");
}

bool productTablesIndexed(Station& station) {
    const tables::TableFile costItems = station.file(data::itens::table);
    const tables::TableFile customers = station.file(data::cliente::table);
    // One message serves both tables, so it does not tell which index failed. The chain ends at
    // the first that cannot be built, leaving the rest untried.
    const bool indexed = hasIndex(costItems, data::itens::byItem) && hasIndex(costItems, data::itens::byDescricao) &&
                         hasIndex(customers, data::cliente::byCodigo) && hasIndex(customers, data::cliente::byNome) &&
                         hasIndex(customers, data::cliente::byPfNome) && hasIndex(customers, data::cliente::byCnpj) &&
                         hasIndex(customers, data::cliente::byCpf);
    return require(station, indexed, "Arquivo de indice Faltando o corrompido,<FAVOR INDEXAR O SISTEMA>", "");
}

bool withWalkInCustomer(Station& station) {
    // Run for its effect: the answer is true whatever the seeding did, so this step never refuses.
    registers::seedWalkInCustomer(station);
    return true;
}

bool supervisorAgrees(Station& station) {
    return common::askSupervisor(station).has_value();
}

bool supervisorAgreesIfAny(Station& station) {
    // With no rows in `crsger` there is nobody to ask, so the operator passes without a prompt;
    // the first row added makes the question compulsory.
    return station.open(data::crsger::table).empty() || supervisorAgrees(station);
}

bool mayBackUpHere(Station& station) {
    return require(station, !station.isTerminal(), "Backup deve ser feito  no  servidor e não no Terminal de Rede");
}

bool mayReindexHere(Station& station) {
    return require(station, !station.isTerminal(), "Indexação  deve ser feito  no  servidor e não no Terminal de Rede");
}

bool mayReadClosingsHere(Station& station) {
    return require(station, !station.isTerminal(), "Opcao valida somente no servidor");
}

bool mayReceiveHere(Station& station) {
    return require(station, !station.isTerminal(), "Opção válida somente para servidor");
}

bool mayTransferStockHere(Station& station) {
    // Depends on the `servativ` switch and not on `isTerminal`, unlike the checks above, so a
    // terminal is not refused here for being one.
    return require(station, !station.switches().servativ, "Sistema é um Servidor de Loja não Faz Transferência");
}

}  // namespace orvak::menus
