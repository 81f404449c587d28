#include "exchange/closing/store_closing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>

#include "common/day/day_fence.h"
#include "common/day/day_guards.h"
#include "common/installation/preparation.h"
#include "common/reindex/progress_window.h"
#include "common/reindex/secured_tables.h"
#include "common/settings/switches.h"
#include "common/station/computer.h"
#include "common/station/station.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/juntap.h"
#include "data/tables/mensagem.h"
#include "data/tables/nfiscal.h"
#include "data/tables/not_ante.h"
#include "data/tables/notasaid.h"
#include "data/tables/presta.h"
#include "data/tables/receber.h"
#include "data/tables/rede.h"
#include "data/tables/sai_ante.h"
#include "data/tables/sai_ence.h"
#include "data/tables/saida.h"
#include "data/tables/segfech.h"
#include "data/tables/tmpeti.h"
#include "exchange/closing/closing_members.h"
#include "exchange/closing/weekday_copy.h"
#include "exchange/incoming_archive.h"
#include "exchange/table_moves.h"
#include "exchange/table_snapshot.h"
#include "finance/cash/opening_balances.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/journal_file.h"

namespace orvak::exchange {
namespace {

using common::SecuredTables;
using common::Station;
using tables::Row;
namespace d = data;

constexpr std::string_view noMovement =
    "ATENÇÃO: NÃO existe nenhum Movimento feito Hoje.O Fechamento pode ja  ter sido feito hoje, Nao ‚ seguro fazer "
    "novamente,Verifique antes se as Vendas estao zeradas";
constexpr std::string_view closedAlready =
    "ATENÇÃO: O Fechamento ja  foi feito hoje, Nao ‚ seguro fazer novamente, caso queira fechar, Verifique antes se as "
    "Vendas estao zeradas";
/// The last closing number of a day; a sixth closing would write over the fifth's files.
constexpr std::string_view lastDayNumber = "5";
constexpr std::string_view openingNote = "ENCE";
constexpr std::string_view pendingNote = "P";

/// The tables that the closing holds and keeps; while its way back stands, none of them can be written.
std::span<const tables::TableDef* const> securedTables() {
    return common::dayClosingTables();
}

/// The files of the data folder that the closing writes besides its tables and members.
constexpr std::array workFiles{"ENTRAE", "SAIDAS", "tmpcli", "movcarn"};

/// The work tables of the reports that a closing removes first.
constexpr std::array reportWorkTables{"saida13", "nota13", "saida10", "nota10"};

/// The work files that a closing clears out of the data folder.
constexpr std::string_view workFilePattern = "tmp*.*";

os::Path snapshotFolder(const Station& station) {
    return station.folders().company / std::string{common::dayClosingJournal};
}

/// The files that the closing `name` writes or removes besides its tables, but the work files that it clears: the
/// members and their second copies, the work files and tables, the report and the archive.
std::vector<os::Path> namedFiles(const Station& station, const ClosingName& name) {
    const os::Path data = station.folders().company;
    std::vector<os::Path> written = memberFiles(station, name);
    for (const auto& stems :
         {std::span<const char* const>{workFiles}, std::span<const char* const>{reportWorkTables}}) {
        for (const char* stem : stems) {
            const tables::TableFile table{station.files(), data / stem};
            written.push_back(table.path());
            written.push_back(table.memoPath());
        }
    }
    written.push_back(data / name.report());
    written.push_back(exchangeFolder / name.archive());
    return written;
}

/// The label queue's files: though named as the work files are, they are a table that the closing keeps.
std::string labelQueueFiles(const Station& station) {
    return station.file(d::tmpeti::table).path().stem() + ".*";
}

/// The work files that the closing clears out of the data folder.
std::vector<os::Path> workFilesOf(const Station& station) {
    std::vector<os::Path> found;
    for (const os::Path& file : station.files().plainFiles(station.folders().company / workFilePattern)) {
        if (!os::matchesWildcard(labelQueueFiles(station), file.name())) found.push_back(file);
    }
    return found;
}

std::vector<os::Path> closingFiles(const Station& station, const ClosingName& name) {
    std::vector<os::Path> written = namedFiles(station, name);
    for (const os::Path& file : workFilesOf(station)) written.push_back(file);
    return written;
}

/// Which closing a way back is of: its day and its number.
std::string labelOf(const ClosingName& name) {
    return name.day.ymd() + name.number;
}

constexpr std::size_t dayDigits = 8;

/// A list of a version that wrote no label: the closing whose archive it names, when it names one archive of this
/// station. The names carry no year, and a leap year holds every day that they can name.
std::string labelOfArchive(const Station& station, std::span<const os::Path> named) {
    constexpr std::string_view anyLeapYear = "2000";
    constexpr std::size_t monthAndDay = 4;
    const std::string terminal = upper(station.terminal());
    std::vector<std::string> labels;
    for (const os::Path& file : named) {
        if (lower(file.parent().text()) != lower(exchangeFolder.text())) continue;
        const std::string archive = upper(file.name());
        if (!archive.starts_with('F') || !archive.ends_with(".ZIP")) continue;
        const std::string parts = archive.substr(1, archive.size() - 1 - 4);
        if (parts.size() < monthAndDay + terminal.size() || parts.substr(2, terminal.size()) != terminal) continue;
        const std::string month = parts.substr(0, 2);
        const std::string day = parts.substr(2 + terminal.size(), 2);
        labels.push_back(std::string{anyLeapYear} + month + day + parts.substr(monthAndDay + terminal.size()));
    }
    return labels.size() == 1 ? labels.front() : std::string{};
}

/// What the closing of `label` may have written besides its tables: the files of its own day and number, and the work
/// files, the label queue only for a list of the earlier version, which kept it among them. Nothing for a label that
/// names no closing of this station.
std::optional<os::JobFiles> closingJobFiles(const Station& station, std::string_view label,
                                            bool earlierVersion = false) {
    if (label.size() < dayDigits) return std::nullopt;
    const ClosingName name{.day = Date::fromYmd(label.substr(0, dayDigits)),
                           .terminal = station.terminal(),
                           .number = std::string{label.substr(dayDigits)}};
    if (!name.check()) return std::nullopt;
    os::JobFiles job;
    for (const os::Path& file : namedFiles(station, name)) job.add(file);
    job.add(station.folders().company, std::string{workFilePattern});
    if (!earlierVersion) job.except(station.folders().company, labelQueueFiles(station));
    return job;
}

/// Before its first write, the closing makes sure that its put-back will take its way back for its own.
Result<void> checkOwnFiles(const Station& station, const ClosingName& name) {
    const std::optional<os::JobFiles> own = closingJobFiles(station, labelOf(name));
    for (const os::Path& file : closingFiles(station, name)) {
        if (!own || !own->holds(file)) return refusal(format("Nome de arquivo inválido para o fechamento: {}", file));
    }
    return {};
}

bool isNew(const Row& customer) {
    return customer[d::cliente::ocorre].starts_with("NOVO");
}

/// The guards that stop a closing before it changes anything.
Result<void> checkDay(const Station& station, SecuredTables& tables, const ClosingName& name) {
    const Date day = name.day;
    const bool moved = std::ranges::any_of(tables[d::notasaid::table].rows(),
                                           [&](const Row& note) { return note[d::notasaid::data] == day; }) ||
                       std::ranges::any_of(tables[d::entra::table].rows(),
                                           [&](const Row& entry) { return entry[d::entra::dataen] == day; });
    if (!moved) return refusal(std::string{noMovement});

    const os::Path lastNotes = secondCopyFolder(station) / (name.member(notesMember) + ".dbf");
    if (station.files().exists(lastNotes)) {
        const tables::Table notes = tables::TableFile{station.files(), lastNotes}.openForReading();
        const Row first = notes.firstOrBlank();
        if (first.has("data") && first.value("data").date() == day) return refusal(std::string{closedAlready});
    }
    const std::optional<Row> branch = common::branchRow(tables[d::filial::table], station.emp());
    if (!branch) return refusal("Filial " + station.emp() + " não cadastrada");
    if (name.number == lastDayNumber && (*branch)[d::filial::fechanum] == lastDayNumber &&
        (*branch)[d::filial::dataf] == day) {
        return refusal(std::string{closedAlready});
    }
    if ((*branch)[d::filial::rz].toInt() + 1 > largestSequence) {
        return refusal(format("Numero de fechamento acima de {}", largestSequence));
    }
    return {};
}

std::set<std::string> pendingNotes(const tables::Table& notes) {
    std::set<std::string> pending;
    for (const Row& note : notes.rows()) {
        if (note[d::notasaid::tipo1] == pendingNote) pending.insert(note[d::notasaid::nota]);
    }
    return pending;
}

/// `not_ante` and `sai_ante`: what the next day's closing report starts from.
void writePendingCarryOver(const Station& station, SecuredTables& tables) {
    const std::set<std::string> pending = pendingNotes(tables[d::notasaid::table]);
    replaceRows(tables[d::not_ante::table], rowsWhere(tables[d::notasaid::table], [&](const Row& note) {
                    return pending.contains(note[d::notasaid::nota]);
                }));
    replaceRows(tables[d::sai_ante::table], rowsWhere(tables[d::saida::table], [&](const Row& line) {
                    return line[d::saida::emp] == station.emp() && pending.contains(line[d::saida::nota]);
                }));
}

/// Packs the members and verifies that the archive holds each of them whole before anything is emptied.
Result<void> packArchive(const Station& station, const ClosingName& name) {
    const os::FileSystem& files = station.files();
    const os::Path data = station.folders().company;
    // The closing by payment date prints no closing file: its archive carries no report.
    if (files.exists(data / name.printedReport())) files.copy(data / name.printedReport(), data / name.report());
    const std::vector<os::Path> contents = common::filesToCopy(station, files.walk(data / name.memberPattern()));
    files.makeFolder(exchangeFolder);
    return packWhole(files, exchangeFolder / name.archive(), contents);
}

/// The work files go, but the label queue and its index, which hold labels still to print.
void removeWorkFiles(const Station& station) {
    for (const os::Path& file : workFilesOf(station)) station.files().remove(file);
}

/// `ENTRAE` and `SAIDAS` take the movement up to the day out of `entra` and `saida`, and the opening-balance lines
/// carry what they came to.
void archiveMovement(const Station& station, SecuredTables& tables, const Date day) {
    const os::Path data = station.folders().company;
    const std::string& branch = station.emp();
    tables::Table& entries = tables[d::entra::table];
    const std::vector<Row> archivedEntries = rowsWhere(
        entries, [&](const Row& entry) { return entry[d::entra::emp] == branch && entry[d::entra::dataen] <= day; });
    writeTable(station.files(), data / "ENTRAE", entries.layout().fields(), travellingLevel(station), archivedEntries);
    entries.clear();

    const std::set<std::string> pending = pendingNotes(tables[d::notasaid::table]);
    tables.repair(d::saida::table, [&](Row& line) {
        line.set(d::saida::situacao, pending.contains(line[d::saida::nota]) ? pendingNote : "");
    });
    tables::Table& lines = tables[d::saida::table];
    const RowTest archived = [&](const Row& line) {
        const Date closed = line[d::saida::datal];
        return line[d::saida::emp] == branch && !closed.empty() && closed <= day &&
               line[d::saida::situacao] != pendingNote;
    };
    writeTable(station.files(), data / "SAIDAS", lines.layout().fields(), travellingLevel(station),
               rowsWhere(lines, archived));
    tables.removeIf(d::saida::table, archived);
    lines.pack();
    finance::renewOpeningBalances({.files = station.files(), .folder = data, .company = branch, .limit = day}, tables);
}

/// `sai_ence`: one opening-balance line per product of the branch.
void writeOpeningLines(const Station& station, SecuredTables& tables) {
    std::set<std::string> codes;
    replaceRows(tables[d::sai_ence::table], rowsWhere(tables[d::saida::table], [&](const Row& line) {
                    return line[d::saida::emp] == station.emp() && line[d::saida::nota] == openingNote &&
                           codes.insert(line[d::saida::codigo]).second;
                }));
}

/// `tmpcli`, `presta`, `movcarn`: what the emptied tables leave behind.
void keepAside(const Station& station, SecuredTables& tables) {
    const os::Path data = station.folders().company;
    const tables::Table& customers = tables[d::cliente::table];
    writeTable(station.files(), data / "tmpcli", customers.layout().fields(), travellingLevel(station),
               rowsWhere(customers, isNew));
    tables[d::presta::table].appendAll(rowsWhere(
        tables[d::receber::table], [](const Row& receivable) { return receivable[d::receber::tipo] == "U"; }));
    if (station.switches().sistematrabalhacomcarne) {
        const tables::TableFile kept{station.files(), data / "movcarn"};
        tables::Table moved =
            kept.exists() ? kept.openExclusive().value() : kept.create(tables[d::carne::table].layout());
        moved.appendAll(tables[d::carne::table].rows());
    }
}

/// "Esvaziando os arquivos de movimento".
void emptyMovement(const Station& station, SecuredTables& tables, Date day) {
    keepAside(station, tables);
    tables[d::nfiscal::table].clear();
    tables.removeIf(d::apagar::table, [&](const Row& payable) {
        return payable[d::apagar::tipo] != "S" || payable[d::apagar::dt_emissao] != day;
    });
    tables[d::apagar::table].pack();
    tables[d::receber::table].clear();
    tables[d::juntap::table].clear();
    if (station.switches().sistematrabalhacomcarne) tables[d::carne::table].clear();
    tables.removeIf(d::saida::table, [](const Row& line) {
        return line[d::saida::nota] != openingNote && line[d::saida::situacao] != pendingNote;
    });
    tables[d::saida::table].pack();
    tables.removeIf(d::notasaid::table, [](const Row& note) { return note[d::notasaid::tipo1] != pendingNote; });
    tables[d::notasaid::table].pack();
    tables.repair(d::notasaid::table, [](Row& note) { note.set(d::notasaid::fecha, "X"); });
    tables.repair(d::cliente::table, [](Row& customer) {
        if (isNew(customer)) customer.set(d::cliente::ocorre, "");
    });
    tables.repair(d::cad_cli::table, [](Row& summary) {
        if (summary[d::cad_cli::ocorre].starts_with("NOVO")) summary.set(d::cad_cli::ocorre, "");
    });
    tables.repair(d::estoque::table, [](Row& product) {
        product.set(d::estoque::sprazo, product[d::estoque::prazo]).set(d::estoque::quant_a, 0);
    });
    tables[d::estoque::table].pack();
}

/// The closing counters, last of all: from this write on the day is closed.
void stepCounters(const Station& station, SecuredTables& tables, const ClosingName& name, int sequence) {
    tables::Table& branches = tables[d::filial::table];
    const Row branch = *common::branchRow(branches, station.emp());
    branches
        .update(branch,
                [&](Row& row) {
                    row.set(d::filial::rz, sequence).set(d::filial::fechanum, name.number);
                    row.set(d::filial::ultnota_a, row[d::filial::ultnota]);
                    row.set(d::filial::dataf, name.day).set(d::filial::datasist, name.day);
                    row.set(d::filial::quebra, "N").set(d::filial::desfezfec, "");
                })
        .orThrow();
    tables::Table& network = tables[d::rede::table];
    if (network.empty()) network.append(network.blank());
    tables.repair(d::rede::table, [&](Row& row) { row.set(d::rede::nrfecha, sequence); });
    tables.repair(d::segfech::table, [&](Row& row) {
        if (row[d::segfech::data] == name.day) row.set(d::segfech::descricao, "COMPLETOU");
    });
}

void writeStockSnapshot(const Station& station, SecuredTables& tables) {
    replaceRows(tables[d::est_ante::table], rowsWhere(tables[d::estoque::table], [&](const Row& product) {
                    return product[d::estoque::emp] == station.emp() && product[d::estoque::tipo] == "L";
                }));
}

void removeReportWorkTables(const Station& station) {
    for (const char* stem : reportWorkTables) {
        std::ignore = tables::TableFile{station.files(), station.folders().company / stem}.remove();
    }
}

/// The messages that the closing report listed are not listed again.
void markListedMessages(SecuredTables& tables) {
    tables.repair(d::mensagem::table, [](Row& message) {
        if (message[d::mensagem::ativa] == "F") message.set(d::mensagem::ativa, "N");
    });
}

/// The closing proper, in tables held from its guards to its last write. Once the guards pass, `before` keeps the day
/// as it was, and every file that the closing writes, until the last write is on the disk; `weekday` is built aside.
Result<int> closeDay(const Station& station, const ClosingName& name, std::optional<TableSnapshot>& before,
                     WeekdayCopy& weekday) {
    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = tables.secure(securedTables()); !secured) {
        // The reports' work tables go before the closing asks for its tables, whoever holds those.
        removeReportWorkTables(station);
        return secured.error();
    }
    const Result<void> checked = checkDay(station, tables, name);
    if (checked) {
        before = TableSnapshot::take(common::tableFoldersOf(station), securedTables(), snapshotFolder(station),
                                     closingFiles(station, name), labelOf(name));
    }
    // A closing that its guards refuse removes the reports' work tables and marks the messages that its report listed
    // all the same; one that goes on does so inside its way back.
    removeReportWorkTables(station);
    markListedMessages(tables);
    if (!checked) return checked.error();
    const int sequence = (*common::branchRow(tables[d::filial::table], station.emp()))[d::filial::rz].toInt() + 1;
    {
        const common::ProgressWindow shown(station, "Por favor aguarde fazendo copia de segurança do sistema");
        common::tellLeftOut(station, weekday.build());
    }
    {
        const common::ProgressWindow shown(station, "Verificando Arquivo de Pendencia...");
        writePendingCarryOver(station, tables);
    }
    {
        const common::ProgressWindow shown(station, "Processando arquivo de movimentação ");
        writeMembers(station, tables, name, sequence);
        removeWorkFiles(station);
    }
    {
        const common::ProgressWindow shown(station, "Copiando segurança do disco para diretorio \\ler");
        archiveMovement(station, tables, name.day);
    }
    writeOpeningLines(station, tables);
    {
        const common::ProgressWindow shown(station, "Esvaziando os arquivos de movimento");
        emptyMovement(station, tables, name.day);
    }
    stepCounters(station, tables, name, sequence);
    writeStockSnapshot(station, tables);
    // The archive comes last, as the store sees it: one that cannot be written puts the whole day back.
    {
        const common::ProgressWindow shown(station, "Por Favor Aguarde Sistema Fazendo Backup");
        if (Result<void> packed = packArchive(station, name); !packed) return packed.error();
    }
    return sequence;
}

}  // namespace

Result<int> runStoreClosing(const Station& station, const ClosingName& name) {
    if (Result<void> named = name.check(); !named) return named.error();
    if (Result<void> own = checkOwnFiles(station, name); !own) return own.error();
    recoverStoreClosing(station);
    const os::Path data = station.folders().company;
    std::optional<TableSnapshot> before;
    WeekdayCopy weekday{station.files(), data, name.day};
    const Result<int> closed = [&]() -> Result<int> {
        try {
            const Result<int> sequence = closeDay(station, name, before, weekday);
            if (sequence) weekday.swapIn();
            return sequence;
        } catch (const Error& error) {
            return error;
        }
    }();
    if (closed) {
        before->drop();
        weekday.dropLastWeeks();
        return closed;
    }
    // Whatever stopped it, the day stays as it was; a snapshot that a full disk cut short is only cleared away. A file
    // that stops the put-back too is named, with why, beside what stopped the closing.
    if (const std::optional<std::string> stopped = putBackOrSayWhy(station)) {
        return Error{closed.error().number(), format("{}\n\n{}", closed.error().message(), *stopped)};
    }
    return closed.error();
}

std::optional<std::string> putBackOrSayWhy(const Station& station) {
    try {
        recoverStoreClosing(station);
        return std::nullopt;
    } catch (const os::SpoiltJournal&) {
        throw;
    } catch (const Error& failure) {
        return format("{}. Não foi possível desfazê-lo agora: {}\nCorrija esse arquivo e entre de novo no sistema.",
                      common::dayClosingCutShortMessage, failure.message());
    }
}

bool recoverStoreClosing(const Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path data = station.folders().company;
    // Last week's copy comes back once the day's way back is known to be whole and free, and before it is dropped: a
    // start that finds no way back takes the closing to have stood.
    const bool restored = TableSnapshot::restore(
        common::tableFoldersOf(station), securedTables(), snapshotFolder(station),
        [&](std::string_view label, std::span<const os::Path> named) {
            if (!label.empty()) return closingJobFiles(station, label);
            return closingJobFiles(station, labelOfArchive(station, named), true);
        },
        [&] { WeekdayCopy::settle(files, data, false); });
    // A way back still there belongs to a closing at work, or waits for the tables: its copies are not this start's.
    if (!restored && !files.isFolder(snapshotFolder(station))) WeekdayCopy::settle(files, data, true);
    return restored;
}

void closeStoreDay(const Station& station, const std::string& closingNumber) {
    const ClosingName name{.day = station.day(), .terminal = station.terminal(), .number = closingNumber};
    const Result<int> closed = runStoreClosing(station, name);
    if (!station.succeeded(closed)) return;
    station.tell("FIM DO FECHAMENTO TECLE <ENTER>");
    station.endProgram();
}

}  // namespace orvak::exchange
