/*
 * Recomputes stock balances from the entry and issue lines instead of correcting the stored
 * quantities. The tables are secured before anything is written; then the movements are summed
 * once and each product of the company takes its sum, followed by the lots where the settings keep
 * them. A balance too large for its field leaves the old quantity, the run goes on, and the
 * failure is reported at the end. Products and materials share this path and differ in their
 * ledger.
 */
#include "common/reindex/balances.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "common/stock/movement_sum.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;
using PositionLine = std::function<void(const std::string&)>;

void show(const PositionLine& line, const std::string& text) {
    // Callers may pass no function, and calling an empty std::function would throw.
    if (line) line(text);
}

/// Answers whether every balance fitted.
bool writeBalances(SecuredTables& tables, const Ledger& ledger, const PositionLine& line) {
    tables[est_redu::table].pack();
    show(line, ":::::::::::");
    std::vector<Row> emptyIssues;
    std::vector<Row> emptyReturns;
    const GoodsLines goods = tables.goodsLines();
    const MovementSums sums = sumMovements(tables[ledger.entries], tables[ledger.issues], goods, {tables.company()},
                                           [&](const Row& issue, int direction) {
                                               // Lines of quantity zero are gathered by direction
                                               // while the sums are made: negative for issues,
                                               // otherwise returns.
                                               if (issue[saida::quantidade].isZero())
                                                   (direction < 0 ? emptyIssues : emptyReturns).push_back(issue);
                                           });

    bool anyGoods = false;
    bool allFit = true;
    tables.repair(ledger.goods, [&](Row& product) {
        if (product[estoque::emp] != tables.company()) return;
        anyGoods = true;
        if (line) line(format("::::::::::::-> Arquivo Estoque REGISTRO ->{:10}", product.number()));

        if (!takeBalance(product, sums)) allFit = false;
    });

    show(line, "::::::::::::-> Arquivo De Saida");
    // With at least one product of the company the empty returns go, with none the empty issues.
    // Their quantity is zero, so removing them after the summing changes no balance.
    tables.remove(ledger.issues, anyGoods ? emptyReturns : emptyIssues);
    show(line, "");
    return allFit;
}

Row lotOfEntry(Row lot, const Row& entry) {
    lot.set(lote::lote, entry[entra::lote]).set(lote::codigo, entry[entra::codigo]);
    lot.set(lote::data, entry[entra::dataen]).set(lote::n_fiscal, entry[entra::n_fiscal]);
    lot.set(lote::emp, entry[entra::emp]).set(lote::desc, entry[entra::desc]);
    return lot.set(lote::cod_fornec, entry[entra::cod_fornec]);
}

/// Lots belong to no company, and every sale line lowers its lot, whatever its type. A lot that entered and has no row
/// is given one. Answers whether all fitted.
bool writeLotBalances(SecuredTables& tables) {
    tables::Table& lots = tables[lote::table];
    std::unordered_map<std::string, Decimal> balanceByLot =
        sumLotMovements(tables[entra::table], tables[saida::table], tables.goodsLines());
    std::unordered_set<std::string> stored;
    for (const Row& lot : lots.rows()) stored.insert(lotKey(lot[lote::codigo], lot[lote::lote]));

    std::vector<Row> newLots;
    for (const Row& entry : tables[entra::table].rows()) {
        if (entry[entra::lote].empty()) continue;
        // The insert succeeds only for a key not seen yet, so two entries of one new lot make a
        // single row, with the data of the first.
        if (stored.insert(lotKey(entry[entra::codigo], entry[entra::lote])).second) {
            newLots.push_back(lotOfEntry(lots.blank(), entry));
        }
    }

    bool allFit = true;
    // Appended before the repair, so that the new rows get their balance in the same pass.
    lots.appendAll(newLots);
    tables.repair(lote::table, [&](Row& lot) {
        // Where a lot is there twice, its first row takes the whole balance.
        const Decimal balance = std::exchange(balanceByLot[lotKey(lot[lote::codigo], lot[lote::lote])], 0);
        if (lot.fits(lote::quantidade, balance)) {
            lot.set(lote::quantidade, balance);
        } else {
            allFit = false;
        }
    });
    return allFit;
}

Result<void> secure(SecuredTables& tables, const Ledger& ledger) {
    return tables.secure(std::array{&est_redu::table, &ledger.goods, &ledger.entries, &ledger.issues});
}

Result<void> outcome(bool allFit) {
    if (!allFit) return refusal("Houve alguma falha ao recalcular o estoque");
    return {};
}

Result<void> recomputeProducts(SecuredTables& tables, const PositionLine& line) {
    // The file is looked for before the table is used, so a folder without settings counts as one
    // without lots.
    const bool withLots =
        tables.folders().file(config::table).exists() && tables[config::table].firstOrBlank()[config::stcl] == "S";
    Result<void> secured = secure(tables, productLedger);
    if (secured && withLots) secured = tables.secure(std::array{&lote::table});
    if (!secured) return secured;

    // Both results are taken before they are joined, so a product that does not fit does not keep
    // the lots from being recomputed.
    const bool productsFit = writeBalances(tables, productLedger, line);
    const bool lotsFit = !withLots || writeLotBalances(tables);
    return outcome(productsFit && lotsFit);
}

SecuredTables tablesOf(const BalanceJob& job) {
    return SecuredTables{{.files = job.files, .company = job.folder, .naming = {job.company, ""}}};
}

}  // namespace

bool takeBalance(Row& goods, const MovementSums& sums) {
    const Decimal balance = sums.balanceOf(goods[estoque::codigo]);
    // On false the row keeps its old quantity; the caller has to remember the failure.
    if (!goods.fits(estoque::quant, balance)) return false;
    // A quantity that is already right is not set again.
    if (goods[estoque::quant] != balance) goods.set(estoque::quant, balance);
    return true;
}

Result<void> recomputeBalances(const BalanceJob& job) {
    SecuredTables tables = tablesOf(job);
    return recomputeProducts(tables, job.showPosition);
}

Result<void> recomputeBalances(const Station& station) {
    return recomputeBalances({station.files(), station.folders().network, station.emp()});
}

Result<void> recomputeBalances(SecuredTables& tables) {
    // Works on the caller's own set of tables and shows no position.
    return recomputeProducts(tables, {});
}

Result<void> recomputeMaterialBalances(const BalanceJob& job) {
    SecuredTables tables = tablesOf(job);
    if (Result<void> secured = secure(tables, materialLedger); !secured) return secured;

    show(job.showPosition, "Aguarde o Processando Saldo");
    tables[materialLedger.entries].pack();
    const bool allFit = writeBalances(tables, materialLedger, job.showPosition);
    // Packed only now, because writeBalances has just removed lines from the issues.
    tables[materialLedger.issues].pack();
    return outcome(allFit);
}

}  // namespace orvak::common
