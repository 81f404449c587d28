#include "exchange/stores/remittance.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entrarq.h"
#include "data/tables/estoque.h"
#include "data/tables/esttmp.h"
#include "data/tables/grupo.h"
#include "data/tables/numrem.h"
#include "data/tables/remessa.h"
#include "data/tables/subgrupo.h"
#include "exchange/incoming_archive.h"
#include "exchange/profile_traits.h"
#include "exchange/stores/remittance_report.h"
#include "exchange/table_moves.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/held_rows.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

constexpr int largestCounter = 9999;
/// The pending pack's one line of four values: anything larger is none of ours.
constexpr std::uint64_t largestPendingText = 4 << 10;
/// A remittance carries a day's lines and at most the company's products, packed: far below this. A larger archive
/// under its name is not the one packed, and is not read to be compared.
constexpr std::uint64_t largestRemittanceArchive = 512 << 20;

/// `esttmp`: of every product of the company, or of those of the lines, in the order in which they first come.
std::vector<Row> productsToSend(const Station& station, const std::vector<Row>& lines, RemittanceKind kind) {
    const tables::Table products = station.open(d::estoque::table);
    std::vector<Row> rows;
    if (kind == RemittanceKind::byReference) {
        for (const Row& product : products.rows(d::estoque::byCodigo)) rows.push_back(product);
        return rows;
    }
    std::set<std::string> sent;
    for (const Row& line : lines) {
        const std::string code = line[d::remessa::codigo];
        if (sent.contains(code)) continue;
        const std::optional<Row> product = products.find(d::estoque::byCodigo, code);
        if (!product) continue;
        sent.insert(code);
        rows.push_back(*product);
    }
    return rows;
}

std::vector<os::Path> membersOf(const Station& station, RemittanceKind kind) {
    const os::FileSystem& files = station.files();
    const os::Path company = station.folders().company;
    std::vector<os::Path> members = files.plainFiles(company / "esttmp.*");
    members.push_back(company / "remessa.dbf");
    if (kind != RemittanceKind::byReference) {
        // The group tables are the network folder's, wherever the remittance is packed.
        for (const char* pattern : {"grupo.*", "subgrupo.*"}) {
            for (const os::Path& file : files.plainFiles(station.folders().network / pattern)) members.push_back(file);
        }
    }
    return members;
}

/// What a pack still owes once its counter is stepped, kept beside the line table from just before the step until the
/// lines are emptied: the counter that it spent, its archive and a digest of the archive's bytes, and how many records
/// `entrarq` had before it, or -1 for a kind that keeps no lines there. A crash between the step and the emptying would
/// leave the lines to be packed again under the next number.
struct PendingPack {
    int counter = 0;
    std::string archive;
    std::size_t digest = 0;
    int keptBefore = -1;

    std::string text() const { return format("{} {} {} {}\r\n", counter, archive, digest, keptBefore); }
    static std::optional<PendingPack> parse(const std::string& text) {
        PendingPack pending;
        std::istringstream in{text};
        if (!(in >> pending.counter >> pending.archive >> pending.digest >> pending.keptBefore)) return std::nullopt;
        return pending;
    }
};

/// `<computador>entra.dbf`
os::Path linesPath(const Station& station) {
    std::string workstation = trim(station.config()[d::config::computador]);
    // Without a number the line table would be `entra` itself.
    if (workstation.empty()) workstation = "00";
    // The workstation's number is a setting: `.\` would make the line table `entra` itself.
    return os::entryIn(station.folders().company, workstation + "entra.dbf").value();
}

os::Path pendingPackOf(const Station& station) {
    return linesPath(station).withExtension("rem");
}

std::size_t digestOf(const std::string& bytes) {
    return std::hash<std::string>{}(bytes);
}

int keptRecords(const Station& station) {
    const tables::TableFile kept = station.file(d::entrarq::table);
    return kept.exists() ? kept.open().recordCount() : 0;
}

/// `entrarq` takes the lines sent, those of them that it has not already taken since the pack began.
void keepSentLines(const Station& station, const std::vector<Row>& sent, int keptBefore) {
    tables::Table kept = station.file(d::entrarq::table).openOrCreate();
    std::vector<Row> taken;
    for (const Row& row : kept.rows()) {
        if (static_cast<int>(row.number()) > keptBefore) taken.push_back(row);
    }
    std::vector<Row> wanted;
    for (const Row& line : sent) {
        Row row = kept.blank();
        wanted.push_back(row.copyFrom(line));
    }
    kept.appendAll(tables::notYetHeld(wanted, std::move(taken)));
}

/// The lines of the line table as the pack stamps them with the remittance's number.
std::vector<Row> stampedLines(const Station& station, const std::vector<Row>& lines, int number) {
    const tables::Table stamped = station.open(d::remessa::table);
    std::vector<Row> rows;
    for (const Row& line : lines) {
        Row row = stamped.blank();
        row.copyFrom(line);
        rows.push_back(row.set(d::remessa::remessa, number));
    }
    return rows;
}

}  // namespace

void recoverRemittance(const Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path pendingFile = pendingPackOf(station);
    const Result<std::string> text = files.tryRead(pendingFile, largestPendingText);
    if (!text) {
        if (text.error().number() == ErrorNumber::refused) (void)station.succeeded(text);
        return;
    }
    const std::optional<PendingPack> pending = PendingPack::parse(*text);
    if (!pending) {
        files.remove(pendingFile);
        return;
    }
    const tables::TableFile counters = station.file(d::numrem::table, station.folders().network);
    const int counter = counters.exists() ? counters.open().firstOrBlank()[d::numrem::numero].toInt() : 0;
    // The number is this pack's once the counter reached it and the archive under its name is still the one packed:
    // after a crash before the step another station may have spent the number on an archive of its own.
    const Result<std::string> archive =
        files.tryRead(station.folders().company / pending->archive, largestRemittanceArchive);
    if (!archive && archive.error().number() == ErrorNumber::refused) (void)station.succeeded(archive);
    if (counter >= pending->counter && archive && digestOf(*archive) == pending->digest) {
        Result<tables::Table> lines = remittanceLines(station).openExclusive();
        if (!lines) return;
        if (pending->keptBefore >= 0) {
            const std::vector<Row> sent = stampedLines(station, rowsWhere(*lines), pending->counter);
            keepSentLines(station, sent, pending->keptBefore);
        }
        lines->clear();
    }
    files.remove(pendingFile);
}

std::string remittanceArchiveName(const std::string& store, int counter) {
    return format("R{}{:04}.zip", store, counter);
}

int remittanceNumber(const std::string& store, int counter) {
    return static_cast<int>(leadingInteger(store)) * 10000 + counter;
}

tables::TableFile remittanceLines(const Station& station) {
    const tables::TableFile lines{station.files(), linesPath(station)};
    if (!lines.exists()) lines.create(d::entra::table.fields);
    return lines;
}

bool startWithoutLines(const Station& station) {
    Result<tables::Table> lines = remittanceLines(station).openExclusive();
    if (!station.succeeded(lines)) return false;
    lines->clear();
    return true;
}

Row remittanceLine(const Station& station, const tables::Table& lines, const Row& product, Decimal quantity) {
    namespace entra = d::entra;
    namespace estoque = d::estoque;
    Row line = lines.blank();
    line.set(entra::emp, station.emp()).set(entra::codigo, product[estoque::codigo]);
    line.set(entra::desc, product[estoque::desc]).set(entra::cod_fornec, "ENTRA").set(entra::n_fiscal, "ENTRA ");
    line.set(entra::quant_e, quantity).set(entra::hora, station.clock().now().timeText());
    line.set(entra::compra, product[estoque::compra]).set(entra::prazo, product[estoque::prazo]);
    line.set(entra::venda, product[estoque::venda]).set(entra::consu, product[estoque::consu]);
    line.set(entra::dataen, station.day()).set(entra::dt_alt, station.day());
    line.set(entra::grupo, product[estoque::grupo]).set(entra::local, product[estoque::local]);
    return line;
}

std::string ownStoreNumber(const Station& station) {
    if (station.has(namesStoresByTerminal)) return trim(station.config()[d::config::nterminal]);
    return station.emp();
}

Result<PackedRemittance> packRemittance(const Station& station, const std::string& store, RemittanceKind kind,
                                        const std::function<Result<void>(const std::vector<Row>&)>& beforePacking) {
    const tables::TableFile lineFile = remittanceLines(station);
    Result<tables::Table> lineTable = lineFile.openExclusive();
    if (!lineTable) return lineTable.error();
    const std::vector<Row> lines = rowsWhere(*lineTable);

    // One counter numbers the remittances of every store; it lies with the shared tables.
    tables::Table counters = station.file(d::numrem::table, station.folders().network).openOrCreate();
    Result<tables::LockedRow> counter = counters.lockFirst(tables::counterWait);
    if (!counter) return counter.error();
    const int next = (*counter)[d::numrem::numero].toInt() + 1;
    if (next > largestCounter) return refusal(format("Contador de remessas acima de {}", largestCounter));
    const PackedRemittance packed{
        .counter = next, .number = remittanceNumber(store, next), .archive = remittanceArchiveName(store, next)};

    Result<tables::Table> stamped = station.file(d::remessa::table).openExclusive();
    if (!stamped) return stamped.error();
    stamped->clear();
    for (const Row& line : lines) {
        Row row = stamped->blank();
        row.copyFrom(line);
        row.set(d::remessa::remessa, packed.number);
        stamped->append(row);
    }
    const std::vector<Row> sent = rowsWhere(*stamped);

    const tables::TableFile products = station.file(d::esttmp::table);
    tables::Table kept = products.create();
    kept.appendAll(productsToSend(station, sent, kind));
    const os::Path company = station.folders().company;
    if (station.isTerminal()) {
        station.file(d::esttmp::table, company).create().appendAll(kept.rows());
        station.file(d::remessa::table, company).create().appendAll(sent);
    }

    if (beforePacking) {
        if (Result<void> done = beforePacking(sent); !done) return done.error();
    }

    const std::vector<os::Path> members = membersOf(station, kind);
    const os::Path archive = company / packed.archive;
    if (Result<void> whole = packWhole(station.files(), archive, members); !whole) return whole.error();
    station.files().makeFolder(exchangeFolder);
    station.files().copy(archive, exchangeFolder / packed.archive);

    // From here on the number is spent: its archive exists. What follows the step is kept aside first, so that a
    // crash before the lines are emptied is finished and not packed again.
    const PendingPack pending{.counter = next,
                              .archive = packed.archive,
                              .digest = digestOf(station.files().read(archive, largestRemittanceArchive)),
                              .keptBefore = kind == RemittanceKind::byReference ? keptRecords(station) : -1};
    const os::Path pendingFile = pendingPackOf(station);
    station.files().replace(pendingFile, pending.text());
    counter->set(d::numrem::numero, next);
    counter->commit();
    if (kind == RemittanceKind::byReference) keepSentLines(station, sent, pending.keptBefore);
    lineTable->clear();
    station.files().remove(pendingFile);
    return packed;
}

Result<PackedRemittance> packAndReportRemittance(const Station& station, const std::string& store, RemittanceKind kind,
                                                 const std::function<Result<void>()>& beforeReport) {
    const auto report = [&](const std::vector<Row>& stamped) -> Result<void> {
        if (beforeReport) {
            if (Result<void> done = beforeReport(); !done) return done.error();
        }
        std::vector<Row> lines = stamped;
        if (kind == RemittanceKind::byCodeList) {
            std::ranges::stable_sort(lines, {}, [](const Row& line) { return line[d::remessa::desc]; });
        }
        previewRemittance(station, "Remessa para Loja", lines);
        return {};
    };
    return packRemittance(station, store, kind, report);
}

}  // namespace orvak::exchange
