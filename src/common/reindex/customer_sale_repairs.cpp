/*
 * Puts customers and sales right in tables that are secured for exclusive use before anything is
 * written. The customer repair asks before it looks for repeated ones and again before it removes
 * them, then adds the customers that receivables name but the register lacks. The sale repair sums
 * instalments, rebuilds indexes and carries purchase costs from entries to products.
 */
#include "common/reindex/customer_sale_repairs.h"

#include <array>
#include <map>
#include <ranges>
#include <set>
#include <unordered_map>

#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;

/// A sale's total is rebuilt from every slot that a counter may fill, so that one paid in more than twelve instalments
/// keeps its whole total.
constexpr int instalments = 20;

/// Prints each pair of customers that share a code, and answers the rows that are not the one to keep.
std::vector<Row> repeatedCustomers(const tables::Table& customers, std::string& listing) {
    // The sorted map puts the listing in order of code. Three customers under one code give two
    // printed pairs, first with second and second with third, in the order read, as the sort by
    // date comes after the printing.
    std::map<std::string, std::vector<Row>> byCode;
    for (const Row& customer : customers.rows(cliente::byCodigo)) byCode[customer[cliente::codigo]].push_back(customer);
    std::vector<Row> repeated;
    for (auto& [code, rows] : byCode) {
        for (std::size_t at = 1; at < rows.size(); ++at) {
            listing += std::string(54, '-') + "\n";
            listing += trim(rows[at - 1][cliente::codigo]) + " " + trim(rows[at - 1][cliente::nm_cli]) + "|" +
                       trim(rows[at][cliente::codigo]) + " " + trim(rows[at][cliente::nm_cli]) + "\n";
        }
        // The earliest change stays; a blank date counts earliest, and among equal dates the earlier row.
        std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[cliente::dt_alt]; });
        // A group has at least one row, so `begin() + 1` is valid, and a code used once adds
        // nothing.
        repeated.insert(repeated.end(), rows.begin() + 1, rows.end());
    }
    return repeated;
}

// Looks the customer up by code when its receivable is reached, so a second receivable of a
// customer just added finds it and adds no duplicate. The lookup goes through the code index,
// which has to be fresh when this is called. A receivable whose name starts with six blanks gives
// no customer.
void addMissingCustomers(tables::Table& customers, const tables::Table& receivables) {
    for (const Row& receivable : receivables.rows()) {
        if (isBlank(left(receivable[receber::nm_cli], 6))) continue;
        if (customers.contains(cliente::byCodigo, receivable[receber::codigo])) continue;
        Row customer = customers.blank();
        customer.set(cliente::codigo, receivable[receber::codigo]).set(cliente::nm_cli, receivable[receber::nm_cli]);
        customer.set(cliente::fone_cli, receivable[receber::fone_cli])
            .set(cliente::end_cli, receivable[receber::end_cli]);
        customer.set(cliente::bai_cli, receivable[receber::bai_cli])
            .set(cliente::cid_cli, receivable[receber::cid_cli]);
        customer.set(cliente::uf_cli, receivable[receber::uf_cli]).set(cliente::cpf_cli, receivable[receber::cpf_cli]);
        customers.append(customer.set(cliente::pf_cpf, receivable[receber::pf_cpf]));
    }
}

void notice(const Station& station, const std::string& text) {
    if (forms::Desktop* desktop = station.devices().desktop) desktop->notice(text);
}

/// A cost under half a unit counts as none.
bool hasNoCost(Decimal cost) {
    return cost.rounded(0).isZero();
}

}  // namespace

Result<std::string> repairCustomers(const Station& station) {
    SecuredTables tables{tableFoldersOf(station)};
    if (Result<void> secured = tables.secure(std::array{&cliente::table, &cad_cli::table}); !secured)
        return secured.error();

    std::string listing;
    std::vector<Row> repeated;
    bool removing = false;
    // Declining leaves `repeated` empty and skips the second question. Agreeing brings the second
    // question even when no code repeats, and a yes there still fills the blank kinds and packs.
    if (station.ask(" Verificar e Excluir Clientes Repetidos", Proposed::no)) {
        repeated = repeatedCustomers(tables[cliente::table], listing);
        removing = station.ask("Confirma Excluir os Repetidos", Proposed::no);
    }
    notice(station, "Aguarde processamento ...");
    tables[cad_cli::table].reindex();
    notice(station, "Atualizando Arquivo de Cliente [cliente.dbf]");
    // Only the removal rewrites the customers, and with them the blank kind of person.
    if (removing) {
        tables.repair(cliente::table, [](Row& customer) {
            if (customer[cliente::j].empty()) customer.set(cliente::j, "F");
        });
        // `repeated` was read from the table as it stood before, so the removal precedes the pack,
        // which moves records.
        tables.remove(cliente::table, repeated);
        tables[cliente::table].pack();
    }
    tables[cliente::table].reindex();
    // The additions come after the repair above, so a customer made here keeps a blank `j` until a
    // later run that removes.
    addMissingCustomers(tables[cliente::table], station.open(receber::table));
    notice(station, "");
    return listing;
}

Result<void> repairSales(const Station& station) {
    SecuredTables tables{tableFoldersOf(station)};
    const std::array wanted{&notasaid::table, &saida::table, &receber::table, &estoque::table, &entra::table};
    if (Result<void> secured = tables.secure(wanted); !secured) return secured;

    // A sale whose instalments add up to more than its total can keep keeps its total, and is named.
    std::optional<Error> tooWide;
    tables.repair(notasaid::table, [&tooWide](Row& sale) {
        Decimal total;
        for (int slot = 1; slot <= instalments; ++slot) total += sale[notasaid::valorN[slot]];
        if (sale.fits(notasaid::total, total)) {
            sale.set(notasaid::total, total);
        } else if (!tooWide) {
            // Kept for the end: the first such sale is the one named, and the work on the others
            // goes on.
            tooWide = refusal(
                format("O valor {} não cabe no campo 'total' da nota {}.", total.toString(), sale[notasaid::nota]));
        }
    });
    for (const tables::TableDef* table : {&notasaid::table, &saida::table, &receber::table, &estoque::table})
        tables[*table].reindex();

    std::vector<Row> entries;
    // Copied out so that the loop below can go from the last entry to the first.
    for (const Row& entry : tables[entra::table].rows()) entries.push_back(entry);
    std::unordered_map<std::string, std::pair<Decimal, Date>> costs;
    for (const Row& product : tables[estoque::table].rows()) {
        if (product[estoque::emp] == tables.company())
            costs.try_emplace(product[estoque::codigo], product[estoque::compra], product[estoque::data]);
    }
    // Going backwards, an entry replaces a cost for as long as that cost rounds to zero. With a
    // product at 0.40 and entries of 2 and then 0.2, the 0.2 is taken first and gives way to the
    // 2, which stays. If no entry reaches half a unit, the first entry's cost remains.
    for (const Row& entry : std::ranges::reverse_view(entries)) {
        const auto found = costs.find(entry[entra::codigo]);
        if (found == costs.end() || !hasNoCost(found->second.first)) continue;
        found->second = {entry[entra::compra], entry[entra::dataen]};
    }
    tables.repair(estoque::table, [&](Row& product) {
        const auto found = costs.find(product[estoque::codigo]);
        if (product[estoque::emp] != tables.company() || found == costs.end()) return;
        product.set(estoque::compra, found->second.first).set(estoque::data, found->second.second);
    });
    tables[entra::table].reindex();
    if (tooWide) return *tooWide;
    return {};
}

}  // namespace orvak::common
