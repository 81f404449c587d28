/*
 * Fixes the texts, tables, indexes and switches that set the three account cards apart, and
 * prepares the rows a card starts from. A card hands its policy and a party's code to workCopy,
 * which reads that party's titles, filters and sorts them in memory, and adds a placeholder when
 * nothing is left. The policies are constant and hold references to the table definitions, so the
 * only state shared between calls is in the tables themselves. The audit writer stands apart: it
 * takes no policy, so the caller decides which card leaves a trace.
 */
#include "finance/accounts/card_policy.h"

#include <algorithm>

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/contafun.h"
#include "data/tables/forneced.h"
#include "data/tables/funciona.h"
#include "data/tables/mensagem.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"

namespace orvak::finance::cards {
namespace {

using common::Station;
using tables::Row;
namespace receber = data::receber;
namespace apagar = data::apagar;

/// Where the work copy goes by due date rather than by issue date.
constexpr common::ProfileTrait ordersByDueDate{19};
/// Receivables are known by the first ten characters of the number alone.
constexpr std::size_t receivableKey = 10;
/// The audit log keeps this much of a text.
constexpr std::size_t auditWidth = 100;

}  // namespace

// The number length is the ten-character key, not the width of the column as in the other two
// policies. The tests find the screen by id and the total by the openTotal text, so a change to
// either must be made there too.
const CardPolicy customers{.id = "movicli",
                           .caption = "Ficha Financeira do Cliente            ",
                           .frame = "  Recebimento e Inclusão de Titulos  ",
                           .openTotal = "Valor a Receber:",
                           .wrongType = "Tipo de Pagamento inexistente",
                           .heading = "Ficha Financeira",
                           .firstCaption = "Visualização de Titulos",
                           .titles = receber::table,
                           .parties = data::cliente::table,
                           .partyIndex = data::cliente::byCodigo,
                           .titlesOfParty = receber::byCodigo,
                           .partyName = data::cliente::nm_cli,
                           .remark = receber::obsc,
                           .numberLength = receivableKey,
                           .receivable = true};

const CardPolicy suppliers{.id = "movpag",
                           .caption = "Ficha Financeira do Fornecedor          ",
                           .frame = "  Pagamento e Inclusão de Titulos  ",
                           .openTotal = "Valor a Pagar:",
                           .wrongType = "Tipo de Pagamento",
                           .heading = "Ficha Financeira",
                           .firstCaption = "Visualização de Titulos",
                           .titles = apagar::table,
                           .parties = data::forneced::table,
                           .partyIndex = data::forneced::byCodigo,
                           .titlesOfParty = apagar::byCodigo,
                           .partyName = data::forneced::nm_for,
                           .remark = apagar::historico,
                           .numberLength = apagar::numero.width,
                           .receivable = false};

// The index also covers the number, but workCopy gives it the party alone. The hours flag is what
// makes workCopy store the placeholder row.
const CardPolicy employees{.id = "movfun",
                           .caption = "Ficha Financeira do Funcionario          ",
                           .frame = "  Pagamento e Inclusão de Titulos  ",
                           .openTotal = "Valor a Receber:",
                           .wrongType = "",
                           .heading = "Movimentação de Conta",
                           .firstCaption = "Visualização de Titulo",
                           .titles = data::contafun::table,
                           .parties = data::funciona::table,
                           .partyIndex = data::funciona::byCodigo,
                           .titlesOfParty = data::contafun::byCodigoNumero,
                           .partyName = data::funciona::nome,
                           .remark = data::contafun::obs,
                           .numberLength = data::contafun::numero.width,
                           .receivable = false,
                           .hours = true};

// The fields of receber are used on rows of all three tables, so each table needs its own tipo,
// dt_emissao, numero, codigo and emp. The rows returned are copies, and sorting them leaves the
// table as it was.
std::vector<Row> workCopy(const Station& station, const CardPolicy& policy, const std::string& party) {
    tables::Table stored = station.open(policy.titles);
    std::vector<Row> titles;
    for (const Row& title : stored.matching(policy.titlesOfParty, {party})) {
        // Case and surrounding blanks don't count: "p " is left out just as "P" is.
        if (upper(trim(title[receber::tipo])) != "P") titles.push_back(title);
    }
    // Profile 19 has no effect on suppliers or employees, which stay in issue order.
    const bool byDueDate = policy.receivable && station.has(ordersByDueDate);
    const auto& date = byDueDate ? receber::dt_venc : receber::dt_emissao;
    // Receivables are ordered on nine characters, one less than their key: 123456789A and
    // 123456789B of the same date compare equal.
    const std::size_t ordered = policy.receivable ? receivableKey - 1 : policy.numberLength;
    // The date leads the sort key and the number decides within a day. The sort is stable, so
    // titles with equal keys keep the order in which the index gave them.
    std::ranges::stable_sort(
        titles, {}, [&](const Row& title) { return title[date].ymd() + left(title.padded(receber::numero), ordered); });
    // Also reached when the party has titles but all of them are of type "P".
    if (titles.empty()) {
        Row placeholder = stored.blank();
        placeholder.set(receber::dt_emissao, station.day())
            .set(receber::codigo, party)
            .set(receber::emp, station.emp());
        // The employee's account is worked in place, so its placeholder is stored; the others live on the card.
        if (policy.hours) stored.append(placeholder);
        titles.push_back(placeholder);
    }
    return titles;
}

void audit(const Station& station, const std::string& text) {
    Row entry{data::mensagem::table};
    // The date is the station's day. A text of 130 characters keeps its first 100, so what
    // identifies the entry belongs at the start.
    entry.set(data::mensagem::data, station.day()).set(data::mensagem::mensagem, left(text, auditWidth));
    station.open(data::mensagem::table).append(entry);
}

}  // namespace orvak::finance::cards
