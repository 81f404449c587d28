/*
 * Decides which rows of each working table a purge archives and merges them with the rows the
 * archive already holds. A rule joins a row test, a date that ranks copies and a key built as
 * text; mergeIntoArchive sorts by the date, drops repeated keys where the rows stay in the working
 * table, and then sorts by key. The second sort relies on the order left by the first, so both are
 * stable.
 */
#include "maintenance/purge/archive_rules.h"

#include <algorithm>
#include <array>
#include <set>

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"

namespace orvak::maintenance::purge {
namespace {

using tables::Row;
namespace saida = data::saida;

constexpr std::string_view openingNote = "ENCE";
// The widths at which the archive keys write numbers.
constexpr std::size_t amountWidth = 12;
constexpr std::size_t entryQuantityWidth = 5;
constexpr std::size_t itemQuantityWidth = 7;
constexpr int keyDecimals = 2;

/// Text at its full width, whatever the row's own layout.
std::string full(const Row& row, const tables::TextField& field) {
    // Padding keeps neighbouring parts of a key apart: at width 3, "AB" then "C" gives a different
    // key from "A" then "BC".
    return padRight(row[field], static_cast<std::size_t>(field.width));
}

// Padded on the left so that text order follows size: 9 sorts before 10 because a space comes
// before a digit.
std::string number(const Row& row, const tables::NumberField& field, std::size_t width) {
    return padLeft(row[field].toString(keyDecimals), width);
}

bool upTo(const Row& row, const tables::DateField& field, Date limit) {
    const Date date = row[field];
    return !date.empty() && date <= limit;
}

// For tables copied whole at each purge; their rows stay in place, so the merge thins the repeated
// copies by key.
bool everyRow(const Row& /*row*/, Date /*limit*/, const std::string& /*company*/) {
    return true;
}

/// Receivables and payables are the branch's own, and only archived.
template <const tables::TextField& company, const tables::DateField& issued>
bool ownTitle(const Row& row, Date limit, const std::string& branch) {
    return row[company] == branch && upTo(row, issued, limit);
}

// The branch is ignored, so rows of all branches pass on their date alone.
template <const tables::DateField& date>
bool datedUpTo(const Row& row, Date limit, const std::string& /*company*/) {
    return upTo(row, date, limit);
}

// Opening-balance lines pass even when undated or later than the limit, so passing here does not
// by itself mark a row as movement.
bool itemUpTo(const Row& row, Date limit, const std::string& /*company*/) {
    return upTo(row, saida::datal, limit) || isOpeningBalance(row);
}

// Also builds the keys of `apagar` rows through the `receber` field definitions, so both tables
// have to carry these fields alike.
std::string titleKey(const Row& row) {
    namespace receber = data::receber;
    return row[receber::dt_emissao].ymd() + full(row, receber::numero) + number(row, receber::valor, amountWidth) +
           full(row, receber::banco) + full(row, receber::cheque) + full(row, receber::codigo) +
           full(row, receber::emp);
}

const std::array<ArchiveRule, 10> rules{{
    {&data::nfiscal::table, datedUpTo<data::nfiscal::dt_emissao>, &data::nfiscal::dt_alt,
     [](const Row& row) {
         namespace nfiscal = data::nfiscal;
         return row[nfiscal::dt_emissao].ymd() + full(row, nfiscal::codigo) + full(row, nfiscal::cod_fornec) +
                full(row, nfiscal::emp);
     },
     true, 20},
    {&data::envio::table, datedUpTo<data::envio::data>, &data::envio::data,
     [](const Row& row) { return full(row, data::envio::emp) + full(row, data::envio::lote); }, true, 30},
    {&data::notasaid::table, datedUpTo<data::notasaid::data>, &data::notasaid::dt_alt,
     [](const Row& row) {
         namespace notasaid = data::notasaid;
         return row[notasaid::data].ymd() + full(row, notasaid::nota) + number(row, notasaid::total, amountWidth) +
                full(row, notasaid::emp);
     },
     true, 40},
    {&data::receber::table, ownTitle<data::receber::emp, data::receber::dt_emissao>, &data::receber::dt_alt, titleKey,
     false, 60},
    {&data::entra::table, datedUpTo<data::entra::dataen>, &data::entra::dt_alt,
     [](const Row& row) {
         namespace entra = data::entra;
         return row[entra::dataen].ymd() + full(row, entra::codigo) + full(row, entra::hora) + full(row, entra::emp) +
                number(row, entra::quant_e, entryQuantityWidth);
     },
     true, 70},
    {&saida::table, itemUpTo, &saida::dt_alt,
     [](const Row& row) {
         return row[saida::datal].ymd() + full(row, saida::nota) + number(row, saida::total1, amountWidth) +
                full(row, saida::codigo) + number(row, saida::quantidade, itemQuantityWidth) + full(row, saida::emp);
     },
     true, 75},
    {&data::cliente::table, everyRow, &data::cliente::dt_alt,
     [](const Row& row) {
         namespace cliente = data::cliente;
         // The name is part of the key, so a customer whose name changed is kept once under each
         // name.
         return full(row, cliente::codigo) + full(row, cliente::nm_cli) + row[cliente::data].toString();
     },
     false, 80},
    {&data::estoque::table, everyRow, &data::estoque::dt_alt,
     [](const Row& row) { return full(row, data::estoque::emp) + full(row, data::estoque::codigo); }, false, 85},
    {&data::forneced::table, everyRow, &data::forneced::dt_alt,
     [](const Row& row) { return full(row, data::forneced::codigo) + full(row, data::forneced::nm_for); }, false, 90},
    {&data::apagar::table, ownTitle<data::apagar::emp, data::apagar::dt_emissao>, &data::apagar::dt_alt, titleKey,
     false, 90},
}};

/// Receivables of no branch ("", letters) are dropped from the archive.
bool ofSomeBranch(const ArchiveRule& rule, const Row& row) {
    if (rule.table != &data::receber::table) return true;
    const std::string branch = row[data::receber::emp];
    // The length counts as well: "5" falls between "00" and "99" as text, yet it is dropped.
    return branch.size() == 2 && branch >= "00" && branch <= "99";
}

}  // namespace

std::span<const ArchiveRule> archiveRules() {
    return rules;
}

bool isOpeningBalance(const Row& item) {
    return item[saida::nota] == openingNote;
}

std::vector<Row> mergeIntoArchive(const ArchiveRule& rule, std::vector<Row> added, std::vector<Row> held) {
    std::vector<Row> rows = std::move(added);
    std::ranges::move(held, std::back_inserter(rows));
    // Applies to held rows too, so ones archived earlier under no branch go at the next merge.
    std::erase_if(rows, [&](const Row& row) { return !ofSomeBranch(rule, row); });

    // Most recent first, rows never changed last; among equals the newly archived come first.
    std::ranges::stable_sort(rows, [&](const Row& left, const Row& right) {
        const Date a = left[*rule.recency];
        const Date b = right[*rule.recency];
        // Two undated rows compare as equal, which a valid sort order needs; 10 May, none, 12 May
        // becomes 12 May, 10 May, none.
        if (a.empty() || b.empty()) return !a.empty() && b.empty();
        return a > b;
    });
    std::vector<std::pair<std::string, Row>> keyed;
    keyed.reserve(rows.size());
    std::set<std::string> seen;
    for (Row& row : rows) {
        std::string key = rule.key(row);
        // The first row seen of a key is its latest copy: one held from 5 March beats one added
        // from 3 March, while on equal dates the added one stays. With `removed` set, no key is
        // recorded and every row is kept.
        if (!rule.removed && !seen.insert(key).second) continue;
        keyed.emplace_back(std::move(key), std::move(row));
    }
    // Rows of one key keep their recency order here, which matters where `removed` let several
    // through.
    std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Row>::first);

    std::vector<Row> merged;
    merged.reserve(keyed.size());
    for (auto& [key, row] : keyed) merged.push_back(std::move(row));
    return merged;
}

}  // namespace orvak::maintenance::purge
