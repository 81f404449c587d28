#include "common/stock/movement_sum.h"

#include "common/numbering/complementary_note.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;

bool counts(const Row& row, const tables::TextField& company, const tables::DateField& date,
            const MovementBounds& bounds) {
    if (!bounds.company.empty() && row[company] != bounds.company) return false;
    return bounds.upTo.empty() || row[date] <= bounds.upTo;
}

}  // namespace

int issueDirection(std::string_view kind) {
    if (kind == "C" || kind == "*") return -1;
    if (kind == "D" || kind == "E") return 1;
    return 0;
}

GoodsLines::GoodsLines(tables::Table headers) : headers_{std::move(headers)} {}

GoodsLines GoodsLines::of(const tables::TableFile& headers) {
    return headers.exists() ? GoodsLines{headers.open()} : GoodsLines{};
}

bool GoodsLines::movesGoods(const Row& line) const {
    const std::string nota = line[saida::nota];
    if (!isComplementaryNote(nota)) return true;
    if (!headers_) return false;
    auto known = complementary_.find(nota);
    if (known == complementary_.end()) {
        const std::optional<Row> header = headers_->find(notasaid::byNota, nota);
        known = complementary_.emplace(nota, !header || isComplementaryNote(*header)).first;
    }
    return !known->second;
}

int GoodsLines::issueDirection(const Row& line) const {
    return movesGoods(line) ? common::issueDirection(line[saida::tipo_c_d]) : 0;
}

const Ledger productLedger{estoque::table, entra::table, saida::table};
const Ledger materialLedger{matprim::table, entram::table, saidam::table};

const ItemMovements& MovementSums::of(const std::string& code) const {
    static const ItemMovements none{};
    const auto found = byCode_.find(code);
    return found == byCode_.end() ? none : found->second;
}

MovementSums sumMovements(const tables::Table& entries, const tables::Table& issues, const GoodsLines& goods,
                          const MovementBounds& bounds, const IssueWatch& watch) {
    // The raw-material tables call their fields as these do.
    MovementSums sums;
    for (const Row& entry : entries.rows()) {
        if (!counts(entry, entra::emp, entra::dataen, bounds)) continue;
        ItemMovements& item = sums.byCode_[entry[entra::codigo]];
        item.balance += entry[entra::quant_e];
        item.lastCost = entry[entra::compra];
    }
    for (const Row& line : issues.rows()) {
        const int direction = goods.issueDirection(line);
        if (direction == 0 || !counts(line, saida::emp, saida::datal, bounds)) continue;
        const Decimal quantity = line[saida::quantidade];
        sums.byCode_[line[saida::codigo]].balance += direction < 0 ? -quantity : quantity;
        if (watch) watch(line, direction);
    }
    return sums;
}

MovementSums sumMovements(const data::TableFolders& folders, const Ledger& ledger, const MovementBounds& bounds) {
    return sumMovements(folders.file(ledger.entries).open(), folders.file(ledger.issues).open(),
                        GoodsLines::of(folders.file(notasaid::table)), bounds);
}

std::string lotKey(const std::string& code, const std::string& lot) {
    return code + '\n' + lot;
}

std::unordered_map<std::string, Decimal> sumLotMovements(const tables::Table& entries, const tables::Table& issues,
                                                         const GoodsLines& goods) {
    std::unordered_map<std::string, Decimal> balances;
    for (const Row& entry : entries.rows()) {
        if (!entry[entra::lote].empty())
            balances[lotKey(entry[entra::codigo], entry[entra::lote])] += entry[entra::quant_e];
    }
    for (const Row& line : issues.rows()) {
        if (!line[saida::lote].empty() && goods.movesGoods(line))
            balances[lotKey(line[saida::codigo], line[saida::lote])] -= line[saida::quantidade];
    }
    return balances;
}

const MovementBalance* movementBalanceOf(const tables::TableDef& goods) {
    static const MovementBalance balances[] = {
        {estoque::table, estoque::quant, productLedger, false, &estoque::qte},
        {matprim::table, matprim::quant, materialLedger},
        {lote::table, lote::quantidade, productLedger, true},
    };
    for (const MovementBalance& balance : balances) {
        if (&balance.goods == &goods) return &balance;
    }
    return nullptr;
}

Decimal BalancesFromMovements::of(const MovementBalance& balance, const Row& goods) {
    const Ledger& ledger = balance.ledger;
    if (balance.isLot) {
        if (!lots_) lots_ = sumLotMovements(open_(ledger.entries), open_(ledger.issues), goodsLines());
        const auto found = lots_->find(lotKey(goods[lote::codigo], goods[lote::lote]));
        return found == lots_->end() ? Decimal{} : found->second;
    }
    // The raw materials call their fields as the products do.
    const std::string company = goods[estoque::emp];
    auto sums = sums_.find({&ledger, company});
    if (sums == sums_.end()) {
        MovementSums summed = sumMovements(open_(ledger.entries), open_(ledger.issues), goodsLines(), {company});
        sums = sums_.emplace(std::pair{&ledger, company}, std::move(summed)).first;
    }
    return sums->second.balanceOf(goods[estoque::codigo]);
}

const GoodsLines& BalancesFromMovements::goodsLines() {
    if (!goods_) goods_.emplace(open_(notasaid::table));
    return *goods_;
}

tables::Table writeBalancesAt(const BalancesAtDate& job) {
    const MovementSums sums = sumMovements(job.folders, job.ledger, {job.company, job.upTo});
    const tables::Table goods = job.folders.file(job.ledger.goods).open();
    tables::Table result = tables::TableFile{job.folders.files, job.destination}.create(goods.layout());

    // Raw materials keep their cost; with no company named, every row is summed over every company's movements.
    const bool withCost = job.withLastCost && &job.ledger.goods == &productLedger.goods && goods.has(estoque::compra);
    const bool everyCompany = job.company.empty();
    result.batch([&] {
        for (Row row : goods.rows()) {
            if (everyCompany || row[estoque::emp] == job.company) {
                const ItemMovements& item = sums.of(row[estoque::codigo]);
                row.set(estoque::quant, item.balance);
                if (withCost && item.lastCost > 0) row.set(estoque::compra, item.lastCost);
            }
            result.append(row);
        }
    });
    return result;
}

}  // namespace orvak::common
