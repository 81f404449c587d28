/*
 * Rebuilds two derived tables, the stock summary from the products and the customers' credit
 * summaries from their receivables, and copies each credit summary into the customer rows of its
 * code. A run first takes hold of all it will write, then reloads the stock, groups the titles by
 * customer and goes once over the locked customers. The new summaries are gathered in memory along
 * the way and stored together at the end, just before the customer rows are committed. The screen
 * only asks for consent, starts the run and shows its progress.
 */
#include "finance/accounts/consolidation.h"

#include <map>
#include <optional>
#include <set>

#include "common/day/day_guards.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using tables::Row;
namespace cad_cli = data::cad_cli;
namespace cliente = data::cliente;
namespace est_redu = data::est_redu;
namespace receber = data::receber;

/// Titles so numbered were settled when their instalments were renegotiated.
constexpr std::string_view settledPrefix = "Vc.Qt.";
// Serves twice: as the value of `obs_sn` that is counted, and as the letter written after that
// count in `ocorre`.
constexpr std::string_view marked = "D";
constexpr std::size_t nameWidth = 30;
constexpr std::size_t phoneWidth = 14;
constexpr std::size_t productNameWidth = 40;

// The caller must hold `summary` exclusively, since its whole content is replaced.
void reloadStockSummary(const Station& station, tables::Table& summary) {
    std::vector<Row> rows;
    for (const Row& product : station.open(data::estoque::table).rows()) {
        Row row = summary.blank();
        row.set(est_redu::emp, product[data::estoque::emp])
            .set(est_redu::codigo, product[data::estoque::codigo])
            .set(est_redu::desc, left(product[data::estoque::desc], productNameWidth))
            .set(est_redu::venda, product[data::estoque::venda].rounded(2))
            .set(est_redu::prazo, product[data::estoque::prazo].rounded(2))
            .set(est_redu::quant, product[data::estoque::quant]);
        // The figures that the branches fill in later start at zero, which readers tell from a field never written.
        row.set(est_redu::incremento, 0).set(est_redu::n_venda_di, 0);
        for (const auto& stock : est_redu::filialNMembers) row.set(stock, 0);
        for (const auto& sales : est_redu::filialNsMembers) row.set(sales, 0);
        rows.push_back(std::move(row));
    }
    // The old rows go only once the new ones are complete. Without the clearing, each run would
    // add another full set.
    summary.clear();
    summary.appendAll(rows);
}

/// The receivables of every company, by customer.
std::map<std::string, std::vector<Row>> titlesByCustomer(const Station& station) {
    // Grouping in one pass spares a search of the receivables for each customer. A code without
    // titles has no entry, so a lookup must allow for that.
    std::map<std::string, std::vector<Row>> titles;
    for (const Row& title : station.open(receber::table).rows()) titles[title[receber::codigo]].push_back(title);
    return titles;
}

// Leaves `ocorre` blank for the run to fill. A missing mean delay is written as 0, so the row
// alone can't tell it from a real one; the run remembers that separately.
Row summaryRow(const Row& customer, const CreditSummary& summary) {
    Row row{cad_cli::table};
    row.set(cad_cli::codigo, customer[cliente::codigo])
        .set(cad_cli::nm_cli, left(customer[cliente::nm_cli], nameWidth))
        .set(cad_cli::spc, customer[cliente::spc])
        .set(cad_cli::vend, customer[cliente::vendedor])
        .set(cad_cli::tel, left(customer[cliente::fone_cli], phoneWidth))
        .set(cad_cli::cheques, summary.titles)
        .set(cad_cli::dt_compra, summary.lastPurchase)
        .set(cad_cli::venc_abert, summary.dueCount)
        .set(cad_cli::venc_valor, summary.dueValue)
        .set(cad_cli::vencidot, summary.overdueCount)
        .set(cad_cli::vencido, summary.overdueValue)
        .set(cad_cli::tit_quitad, summary.settledCount)
        .set(cad_cli::tit_valor, summary.settledValue)
        .set(cad_cli::atrazo, summary.meanDelay().value_or(0));
    return row;
}

/// The first of a summary's sums that its column cannot keep, as the refusal that names it and the customer.
std::optional<std::string> tooWideFigure(const Row& customer, const CreditSummary& summary) {
    // An empty row is enough to ask whether a value fits, so the sums are tested before
    // `summaryRow` sets any of them. Two paid titles of 600000000.01 and 600000000 add up to
    // 1200000000.01, which `tit_valor` refuses.
    const Row blank{cad_cli::table};
    for (const auto& [field, value] :
         {std::pair{&cad_cli::venc_valor, summary.dueValue}, std::pair{&cad_cli::vencido, summary.overdueValue},
          std::pair{&cad_cli::tit_valor, summary.settledValue}}) {
        if (!blank.fits(*field, value)) {
            return format("O valor {} não cabe no campo '{}' do cliente {}.", value.toString(), field->name,
                          trim(customer[cliente::codigo]));
        }
    }
    return std::nullopt;
}

/// The customer row takes the figures of its code's summary; its mean delay stays when there was none to take.
void storeSummary(Row& customer, const Row& summary, bool hasMeanDelay) {
    customer.set(cliente::datauc, summary[cad_cli::dt_compra])
        .set(cliente::cheques, summary[cad_cli::cheques])
        .set(cliente::venc_abert, summary[cad_cli::venc_abert])
        .set(cliente::venc_valor, summary[cad_cli::venc_valor])
        .set(cliente::vencido, summary[cad_cli::vencido])
        .set(cliente::vencidot, summary[cad_cli::vencidot])
        .set(cliente::tit_quitad, summary[cad_cli::tit_quitad])
        .set(cliente::tit_valor, summary[cad_cli::tit_valor]);
    if (hasMeanDelay) customer.set(cliente::atrazo, summary[cad_cli::atrazo]);
}

// Appends to what is there. A count of 3 on blank text gives " 3D"; a second 3 trims that to "3D"
// and gives "3D 3D".
std::string withMarks(const std::string& occurrences, int count) {
    return trim(occurrences) + padLeft(std::to_string(count), 2) + std::string{marked};
}

}  // namespace

// A total delay of zero counts as no mean, just as having no settled title does, which also keeps
// the division from a zero divisor. Ten days over three settled titles are 3.33, rounded to 3.
std::optional<int> CreditSummary::meanDelay() const {
    if (settledCount == 0 || delayDays == 0) return std::nullopt;
    return (Decimal{delayDays} / settledCount).rounded(0).toInt();
}

CreditSummary summarize(const std::vector<Row>& titles, Date today) {
    CreditSummary summary;
    for (const Row& title : titles) {
        ++summary.titles;
        if (title[receber::obs_sn] == marked) ++summary.marked;
        // `lastPurchase` starts empty, so it stays empty for a customer without titles.
        if (title[receber::dt_emissao] > summary.lastPurchase) summary.lastPurchase = title[receber::dt_emissao];
        const bool paid = !title[receber::dt_pag].empty();
        if (paid || title[receber::numero].starts_with(settledPrefix)) {
            ++summary.settledCount;
            summary.settledValue += title[receber::valor];
            // A settled title with a blank delay adds nothing here but still counts in the divisor
            // of the mean.
            summary.delayDays += title[receber::atrazo].toInt();
        } else if (title[receber::dt_venc] < today) {
            ++summary.overdueCount;
            summary.overdueValue += title[receber::valor];
        } else {
            summary.dueValue += title[receber::valor];
        }
    }
    // Holds because each title falls into exactly one of the three branches: 6 titles, 3 of them
    // settled and 1 overdue, leave 2 due.
    summary.dueCount = summary.titles - summary.settledCount - summary.overdueCount;
    return summary;
}

bool consolidateCustomers(const Station& station, const std::function<void(int, int, const Row&)>& progress) {
    // Everything that the run writes is had first: a summary open elsewhere or a customer row in use leaves all as
    // it was.
    auto stock = station.file(est_redu::table).openExclusive();
    if (!station.succeeded(stock)) return false;
    auto summaries = station.file(cad_cli::table).openExclusive();
    if (!station.succeeded(summaries)) return false;
    tables::Table customers = station.open(cliente::table);
    // The customers open hold off a store's closing, whose put-back would undo the run, for as long as it writes.
    if (!station.succeeded(common::requireDayInPlace(station))) return false;
    auto held = customers.lockAll(customers.rows());
    if (!station.succeeded(held)) return false;

    // The first write. No refusal may return early from here on, or the tables would be left
    // partly rebuilt.
    reloadStockSummary(station, *stock);
    const auto titles = titlesByCustomer(station);
    // A customer whose titles add up past what its summary keeps keeps the figures and summary it had, and is named.
    std::map<std::string, Row> summariesBefore;
    // Must be read before the table is cleared below. If a code occurs twice, its first row is the
    // one kept.
    for (const Row& row : summaries->rows()) summariesBefore.try_emplace(row[cad_cli::codigo], row);
    std::set<std::string> keptAsTheyWere;
    std::optional<std::string> tooWide;
    // Two customer rows that share a code share the first one's figures and summary row.
    std::vector<Row> codeSummaries;
    std::map<std::string, std::pair<std::size_t, bool>> byCode;  ///< the summary's place, and whether it has a mean
    const int total = customers.recordCount();
    int running = 0;
    for (tables::LockedRow& customer : *held) {
        const std::string code = customer[cliente::codigo];
        const auto found = titles.find(code);
        // A customer without titles is summed over an empty list, so its old figures are replaced
        // by zeros.
        const CreditSummary summary =
            summarize(found == titles.end() ? std::vector<Row>{} : found->second, station.day());
        // The size before the push is the index that the new row will get. An index is stored
        // because a pointer would not survive the vector's growth. For a repeated code nothing is
        // inserted and `entry` is the first row's.
        const auto [entry, isNew] = byCode.try_emplace(code, codeSummaries.size(), summary.meanDelay().has_value());
        if (isNew) {
            if (auto refused = tooWideFigure(customer, summary)) {
                // Only the first refusal is told at the end, though every refused code is kept as
                // it was.
                if (!tooWide) tooWide = std::move(refused);
                keptAsTheyWere.insert(code);
                if (const auto before = summariesBefore.find(code); before != summariesBefore.end())
                    codeSummaries.push_back(before->second);
            } else {
                codeSummaries.push_back(summaryRow(customer, summary));
            }
        }
        // Has to come before the index is used: a refused code that had no earlier summary pushed
        // no row, so its place belongs to the next code or lies past the end.
        if (keptAsTheyWere.contains(code)) {
            if (progress) progress(++running, total, customer);
            continue;
        }
        Row& stored = codeSummaries[entry->second.first];
        // Runs for each customer row, so two rows that share a code with 3 marked titles leave "3D
        // 3D" in their one summary.
        if (summary.marked > 0) stored.set(cad_cli::ocorre, withMarks(stored[cad_cli::ocorre], summary.marked));
        storeSummary(customer, stored, entry->second.second);
        if (progress) progress(++running, total, customer);
    }
    // Summaries whose code no longer has a customer row disappear here, as only codes met in the
    // pass were gathered.
    summaries->clear();
    summaries->appendAll(codeSummaries);
    customers.commitAll(*held);
    // Told after everything is stored. A customer left out does not make the run a failure, so the
    // answer is still true.
    if (tooWide) station.tell(*tooWide);
    return true;
}

// The labels read the two strings through references, so the progress function changes what is
// shown just by assigning them.
void openConsolidation(Station& station) {
    forms::Form form{station.desktop(), "consoli", "Consolidação de Cliente"};
    std::string counter;
    std::string current;
    form.label([&] { return counter; });
    form.label([&] { return current; });
    form.onOpen([&] {
        if (station.ask("Confirma Consolidar Cliente?" + std::string(38, ' '), common::Proposed::no)) {
            // The result can be dropped, because a refusal has already been told by the run
            // itself.
            consolidateCustomers(station, [&](int running, int total, const Row& customer) {
                counter = "De: " + padLeft(std::to_string(running), 5) + " at‚ " + padLeft(std::to_string(total), 5);
                current = "Cliente: " + customer[cliente::codigo] + "  " + customer[cliente::nm_cli];
            });
        }
        // Closes after either answer, so the form never waits for input of its own.
        form.close();
    });
    form.run();
}

}  // namespace orvak::finance
