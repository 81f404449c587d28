/*
 * Turns a quote into a sale under the same number. `planSupply` only reads: it chooses a product
 * for each quote line and marks the lines that the stock does not cover. `convertQuote` takes that
 * plan, locks the rows it will change, works out their new values in memory, notes them in a
 * journal and only then writes. `recoverQuoteConversion` settles a journal that a crash left
 * behind, and each conversion calls it before its own work.
 */
#include "sales/quotes/conversion.h"

#include <array>
#include <map>

#include "common/day/day_guards.h"
#include "common/numbering/complementary_note.h"
#include "common/stock/posting_journal.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/notasaid.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"

namespace orvak::quotes {
namespace {

namespace estoque = data::estoque;
namespace proposta = data::proposta;
namespace saida = data::saida;
using tables::LockedRow;
using tables::Row;

using Drawn = std::map<std::string, Decimal>;

// Found again by name after a crash, so writing and recovery must both go through `journalPath`.
constexpr std::string_view journalName = "quote-conversion.journal";

// The balance less what earlier lines of the same plan have taken: with 10 in stock and 4 drawn, 6
// are left. The table itself is not changed while planning.
Decimal leftOf(const Row& product, const Drawn& drawn) {
    const auto taken = drawn.find(product[estoque::codigo]);
    return product[estoque::quant] - (taken == drawn.end() ? Decimal{} : taken->second);
}

// Of the products that share the reference, takes the one with the most left, and on a tie the
// later in index order: with 3, 8 and 8 left, the third. Products below zero are passed over
// unless all are, and then the first is taken. With no product at all the row has no layout, which
// callers recognise by a field count of 0.
Row chooseOwn(const common::Station& station, std::string_view reference, const Drawn& drawn) {
    std::optional<Row> best;
    std::optional<Row> first;
    for (const Row& product : station.open(estoque::table).matching(estoque::byCodesp, reference)) {
        if (!first) first = product;
        const Decimal left = leftOf(product, drawn);
        if (left >= 0 && (!best || left >= leftOf(*best, drawn))) best = product;
    }
    return best.value_or(first.value_or(Row{}));
}

// The copy comes first, as the values of the chosen product must replace those that the quote line
// brought along. The description is cut to the width it has in a quote.
Row saleLine(const Row& line, const Row& own) {
    Row sold{saida::table};
    sold.copyFrom(line);
    sold.set(saida::codigo, own[estoque::codigo]);
    sold.set(saida::desc, left(own[estoque::desc], proposta::desc.width));
    sold.set(saida::st, own[estoque::csosn]).set(saida::codfisc, own[estoque::cfop]);
    return sold;
}

/// Locks, once each, the rows that the sale takes goods from, and keeps each as it was read for the journal.
class Holdings {
public:
    explicit Holdings(const common::Station& station) : station_{station} {}

    // Lowers the balance in the held row only; nothing reaches the table until `commit`. A row
    // that does not exist counts as success and is left out. When several lines draw on one
    // product, the later ones find the row already held and lower it further: from 10, lines of
    // 2.5 and 1 give 7.5 and then 6.5, with a single lock.
    Result<void> take(const tables::TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key,
                      Decimal quantity, const tables::NumberField& balance) {
        tables::Table opened = station_.open(table);
        const auto row = opened.find(index, key);
        if (!row) return {};
        const auto place = std::make_pair(&table, row->number());
        auto held = held_.find(place);
        if (held == held_.end()) {
            auto locked = sale::holding(opened.lock(*row));
            if (!locked) return locked.error();
            // Copied after locking and before the first subtraction, so that the journal gets the
            // balance from before the whole sale, not from between two lines.
            Row before = *locked;
            held = held_.emplace(place, Held{std::move(*locked), std::move(before)}).first;
        }
        held->second.row.set(balance, held->second.row[balance] - quantity);
        return {};
    }

    // Must run before `commit`, since the journal has to be on disk before the first balance
    // changes.
    void note(common::PostingJournal& journal) const {
        for (const auto& [place, held] : held_) journal.change(*place.first, held.before, held.row);
    }

    void commit() {
        for (auto& [place, held] : held_) held.row.commit();
    }

private:
    struct Held {
        LockedRow row;
        Row before;
    };

    const common::Station& station_;
    std::map<std::pair<const tables::TableDef*, tables::RecordNumber>, Held> held_;
};

os::Path journalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

}  // namespace

// The sale keeps the quote's number, so a sale that already bears it blocks the conversion.
Result<void> checkNumberFree(const common::Station& station, std::string_view quote) {
    if (!station.open(data::notasaid::table).contains(data::notasaid::byNota, quote)) return {};
    return refusal("Nota ja\u00A0 existe " + std::string{quote});
}

std::vector<SuppliedLine> planSupply(const common::Station& station, std::string_view quote) {
    std::vector<SuppliedLine> plan;
    Drawn drawn;
    for (const Row& line : station.open(proposta::table).matching(proposta::byNotaCliente, quote)) {
        Row own = chooseOwn(station, line[proposta::referencia], drawn);
        // Compared before this line's own quantity is drawn. With products of 10 and 5 and two
        // lines of 6, the first line takes the product with 10; that leaves 4 against 5, so the
        // second line takes the other product and is short.
        const bool isShort = own.layout().fieldCount() == 0 || line[proposta::quantidade] > leftOf(own, drawn);
        if (own.layout().fieldCount() > 0) drawn[own[estoque::codigo]] += line[proposta::quantidade];
        plan.push_back({line, std::move(own), isShort});
    }
    return plan;
}

// Holds the header's lock until the conversion has returned. Callers that already hold the header
// use the other overload.
Result<void> convertQuote(common::Station& station, std::string_view quote, const std::vector<SuppliedLine>& plan) {
    auto header = sale::holding(station.open(data::pnotasai::table).lock(data::pnotasai::byNota, quote));
    if (!header) return header.error();
    return convertQuote(station, *header, plan);
}

// Up to the writing of the journal a refusal leaves stock, quote and sales unwritten, because all
// changes are gathered in memory first. The `isShort` marks are not looked at here: whether a
// short line may be sold is for the caller to settle beforehand.
Result<void> convertQuote(common::Station& station, const tables::LockedRow& header,
                          const std::vector<SuppliedLine>& plan) {
    // A journal left by an earlier crash is settled first, before the number is checked and
    // balances are read, and before this conversion writes its own to the same path.
    recoverQuoteConversion(station);
    const std::string quote = header[data::pnotasai::nota];
    if (auto free = checkNumberFree(station, quote); !free) return free;
    if (std::ranges::any_of(plan, [](const SuppliedLine& planned) { return planned.own.layout().fieldCount() == 0; })) {
        return refusal("Favor Verificar o orcamento novamente");
    }

    tables::Table sales = station.open(data::notasaid::table);
    // The sales open hold off a store's closing, whose put-back would undo the sale.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    tables::Table quoteLines = station.open(proposta::table);
    auto lines = sale::holding(quoteLines.lockAll(quoteLines.matching(proposta::byNotaCliente, quote)));
    if (!lines) return lines.error();
    const bool keepsLots = station.config()[data::config::stcl] == "S";
    Holdings holdings{station};
    // A quote under a complementary note's number becomes one, which moves no goods.
    const bool movesGoods = !common::isComplementaryNote(header);
    std::vector<Row> sold;
    for (const SuppliedLine& planned : plan) {
        const Row line = saleLine(planned.line, planned.own);
        const Decimal quantity = line[saida::quantidade];
        if (!movesGoods) {
            sold.push_back(line);
            continue;
        }
        if (auto held = holdings.take(estoque::table, estoque::byCodigo, line[saida::codigo], quantity, estoque::quant);
            !held) {
            return held;
        }
        // The lot is lowered in addition to the product's balance, and is sought under the code of
        // the chosen product.
        if (keepsLots && !isBlank(line[saida::lote])) {
            const tables::KeyValues lot{line[saida::codigo], line[saida::lote]};
            if (auto held =
                    holdings.take(data::lote::table, data::lote::byCodigoLote, lot, quantity, data::lote::quantidade);
                !held) {
                return held;
            }
        }
        sold.push_back(line);
    }

    std::vector<std::pair<LockedRow*, Row>> supplied;
    for (LockedRow& line : *lines) {
        // Planned and locked lines are paired by record number. A locked line that the plan does
        // not know stays unchanged.
        const auto planned =
            std::ranges::find_if(plan, [&](const SuppliedLine& each) { return each.line.number() == line.number(); });
        if (planned == plan.end()) continue;
        Row changed = line;
        supplied.emplace_back(&line, changed.set(proposta::outroc, planned->own[estoque::codigo]));
    }
    Row saleHeader{data::notasaid::table};
    saleHeader.copyFrom(header);
    tables::Table items = station.open(saida::table);

    // The sale's header is the last write: once it is in, the sale stands whole.
    common::PostingJournal journal;
    holdings.note(journal);
    for (const auto& [line, changed] : supplied) journal.change(proposta::table, *line, changed);
    // Nothing has been appended yet, so each line is noted with the record count from before the
    // sale.
    for (const Row& line : sold) journal.append(saida::table, items.recordCount(), line);
    journal.append(data::notasaid::table, sales.recordCount(), saleHeader);
    journal.write(station, journalPath(station));
    holdings.commit();
    for (auto& [line, changed] : supplied) {
        line->copyFrom(changed);
        line->commit();
    }
    items.appendAll(sold);
    sales.append(saleHeader);
    // The journal goes only after the header is in; removed earlier, it could not help settle a
    // crash between the writes.
    station.files().remove(journalPath(station));
    return {};
}

void recoverQuoteConversion(common::Station& station) {
    // Names each table that `convertQuote` enters in its journal; a table added there belongs here
    // too.
    constexpr std::array ownTables{&estoque::table, &data::lote::table, &proposta::table, &saida::table,
                                   &data::notasaid::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::quotes
