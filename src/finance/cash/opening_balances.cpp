#include "finance/cash/opening_balances.h"

#include <set>

#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "common/stock/movement_sum.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "stock/entries/zeroing.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace saida = data::saida;
namespace estoque = data::estoque;

constexpr std::string_view openingNote = "ENCE";

/// The archives of the movement just taken out of `entra` and `saida`, which the job reads.
constexpr std::string_view entryArchive = "ENTRAE";
constexpr std::string_view itemArchive = "SAIDAS";

tables::TableFile archive(const OpeningBalanceJob& job, std::string_view name) {
    return tables::TableFile{job.files, job.folder / std::string{name}};
}

/// The companies that the job renews, with the codes of their products in ascending order.
std::map<std::string, std::set<std::string>> productsOf(const tables::Table& products, const OpeningBalanceJob& job) {
    std::map<std::string, std::set<std::string>> codes;
    for (const Row& product : products.rows()) {
        const std::string company = product[estoque::emp];
        if (!job.company || company == *job.company) codes[company].insert(product[estoque::codigo]);
    }
    if (job.company) codes.try_emplace(*job.company);
    return codes;
}

Row openingLine(tables::Table& lines, const std::string& company, const std::string& code, Decimal net, Date limit) {
    Row line = lines.blank();
    line.set(saida::codigo, code).set(saida::nota, openingNote).set(saida::emp, company);
    line.set(saida::quantidade, net.abs()).set(saida::datal, limit).set(saida::tipo_c_d, net < 0 ? "C" : "D");
    return line;
}

}  // namespace

Result<void> renewOpeningBalances(const OpeningBalanceJob& job) {
    // The job is worked right after the archiving, which writes both: without one it holds and writes nothing.
    for (const std::string_view name : {entryArchive, itemArchive}) {
        if (!archive(job, name).exists()) return refusal(format("A pasta {} não tem a tabela {}", job.folder, name));
    }
    const data::TableFolders folders{job.files, job.folder, job.folder, {.company = job.company.value_or("00")}};
    common::SecuredTables tables{folders};
    if (Result<void> secured = tables.secure(std::array{&saida::table}); !secured) return secured;
    renewOpeningBalances(job, tables);
    return {};
}

void renewOpeningBalances(const OpeningBalanceJob& job, common::SecuredTables& tables) {
    const tables::Table entries = archive(job, entryArchive).openForReading();
    const tables::Table items = archive(job, itemArchive).openForReading();
    const auto companies = productsOf(tables[estoque::table], job);
    tables::Table& lines = tables[saida::table];
    std::vector<Row> added;
    for (const auto& [company, codes] : companies) {
        // The archives keep no sale headers: a line of a number beginning with "C" counts as a complement's.
        const common::MovementSums sums = common::sumMovements(entries, items, {}, {.company = company});
        for (const std::string& code : codes) {
            // Every net is written, however large: a line left out would change the balance. One larger than a line
            // can keep takes as many lines as it needs.
            const Decimal net = sums.balanceOf(code);
            for (const Decimal part : tables::partsWithin(saida::quantidade, net.abs()))
                added.push_back(openingLine(lines, company, code, net < 0 ? -part : part, job.limit));
        }
    }
    tables.removeIf(saida::table, [&](const Row& line) {
        return line[saida::nota] == openingNote && companies.contains(line[saida::emp]);
    });
    lines.appendAll(added);
    lines.reindex();
}

void zeroProductStock(common::Station& station) {
    const forms::MessageOptions question{.icon = forms::Icon::question, .preset = forms::Answer::no};
    if (!station.desktop().confirm("Zerar estoque ?" + spaces(38), question)) return;
    if (!station.desktop().confirm("Tem Certeza ?" + spaces(38), question)) return;

    {
        // Entries of "ACFILAL" are the branch adjustments that a zeroing makes void.
        namespace entra = data::entra;
        common::SecuredTables tables{common::tableFoldersOf(station)};
        if (!station.succeeded(tables.secure(std::array{&entra::table}))) return;
        tables.removeIf(entra::table, [&](const Row& entry) {
            return entry[entra::emp] == station.emp() && entry[entra::n_fiscal] == "ACFILAL";
        });
    }
    station.succeeded(stock::zeroStock(station, stock::ZeroedKind::products));
}

}  // namespace orvak::finance
