#include "data/side_copies.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/carried_rows.h"
#include "data/printer_registers.h"
#include "data/tables/catalogue.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/folder_names.h"
#include "platform/os/journal_file.h"

namespace orvak::data {
namespace {

using tables::Layout;
using tables::Row;
using tables::Table;
using tables::TableDef;
using tables::TableFile;

struct SideCopy {
    std::string_view table;
    std::string_view file;  ///< As the earlier version named it; without an extension it is a `.dbf`.
};

constexpr std::array sideCopies{
    SideCopy{"apagar", "apgx"},
    SideCopy{"histre1", "hrecx"},
    SideCopy{"audrec", "audr"},
    SideCopy{"cfopentr", "cfopentr.tmp"},
    SideCopy{"cfopsai", "cfopsai.tmp"},
    SideCopy{"cfopnfce", "cfopnfce.tmp"},
    SideCopy{"cfopnfe", "cfopnfe.tmp"},
    SideCopy{"cfopnfdc", "cfopnfdc.tmp"},
    SideCopy{"cfopnfdf", "cfopnfdf.tmp"},
    SideCopy{"cfopestor", "cfopestor.tmp"},
    SideCopy{"pnotasai", "pnotasai.tmp"},
    SideCopy{"notaserv", "cnotaser"},
    SideCopy{"notasaid", "notasaid.tmp"},
    SideCopy{"ntexclui", "ntexclui.tmp"},
    SideCopy{"notamat", "notamat.tmp"},
    SideCopy{"angi", "angi.tmp"},
    SideCopy{"saida", "saida.tmp"},
    SideCopy{"sdexclui", "sdexclui.tmp"},
    SideCopy{"saidam", "saidam.tmp"},
    SideCopy{"sai_ante", "sai_ante.tmp"},
    SideCopy{"sai_ence", "sai_ence.tmp"},
    SideCopy{"proposta", "proposta.tmp"},
    SideCopy{"estoque", "crestoq"},
    SideCopy{"matprim", "crmatpr"},
    SideCopy{"familia", "sfami"},
    SideCopy{"cliente", "CCliente"},
    SideCopy{"forneced", "forneced.tmp"},
    SideCopy{"nfiscal", "Tnfiscal"},
    SideCopy{"nfc", "Tnfc"},
    SideCopy{"entra", "entra.tmp"},
    SideCopy{"entraex", "entraex.tmp"},
    SideCopy{"entraf", "entraf.tmp"},
    SideCopy{"entram", "entraM.tmp"},
    SideCopy{"entramf", "entraMf.tmp"},
    SideCopy{"envio", "envio.tmp"},
    SideCopy{"ordpro", "ordpro.tmp"},
    SideCopy{"ntenvio", "ntenvio.tmp"},
    SideCopy{"ordentr", "ordentr.tmp"},
    SideCopy{"r03", "R03.ABN"},
    SideCopy{"r04", "R04.ABN"},
    SideCopy{"r05", "R05.ABN"},
    SideCopy{"r07", "R07.ABN"},
    SideCopy{"itemcanc", "Itemcanc.tmp"},
    SideCopy{"cab60m", "cab60m.tmp"},
    SideCopy{"cedente", "cedente.tmp"},
    SideCopy{"mensbol", "MENSBOL.tmp"},
    SideCopy{"config", "CONFIG.ABN"},
    SideCopy{"empresa", "empresa.ABN"},
    SideCopy{"cadser", "cadser.ABN"},
    SideCopy{"tbpag", "tbpag.ABN"},
    SideCopy{"admcar", "admcar.ABN"},
    SideCopy{"bande", "bande.ABN"},
    SideCopy{"notacte", "notaCTE.tmp"},
    SideCopy{"notanfce", "notaNFCE.tmp"},
    SideCopy{"notaf", "notaf.tmp"},
    SideCopy{"notam", "notaM.tmp"},
    SideCopy{"filial", "filial.tmp"},
    SideCopy{"receber", "recx"},
    SideCopy{"grupo", "grupo.ABN"},
    SideCopy{"lote", "lote.tmp"},
    SideCopy{"cfiscal", "cfiscal.tmp"},
    SideCopy{"caifech", "caifech.tmp"},
    SideCopy{"mdferodo", "MDFERODO.ABN"},
    SideCopy{"mdfeidoc", "MDFEIDOC.ABN"},
    SideCopy{"cte", "CTE.ABN"},
    SideCopy{"motorista", "motorista.ABN"},
    SideCopy{"kvrconf", "KVRconf.tmp"},
};

/// Whether a field can bear the name: a letter, then letters, digits and underscores.
bool isFieldName(std::string_view name) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return !name.empty() && isLetter(name.front()) &&
           std::ranges::all_of(name, [&](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
}

/// Whether the rows of the copy can go into the table by field name: a field of the copy that the table has is of the
/// same type there, and one field at least is, or the rows would come in blank. A field that the table no longer has
/// is dropped, as an upgrade drops it; but a name that no field can bear says that the header is spoilt, and the rows
/// would come in without what that field held.
bool fits(const Layout& copy, const TableDef& table) {
    const Layout current{table.fields, table.level};
    bool shares = false;
    for (const tables::Column& column : copy.columns()) {
        if (!isFieldName(column.name)) return false;
        const tables::Column* own = current.find(column.name);
        if (own == nullptr) continue;
        if (own->type != column.type) return false;
        shares = true;
    }
    return shares;
}

/// What a side copy is found to be before anything is written: a table whose rows go into their table, each but the
/// `refused`, or no such table, for `reason`.
struct Judgement {
    std::optional<TableFile> copy;
    std::string reason;
    std::size_t taken = 0;
    std::vector<tables::RecordNumber> refused;
};

Judgement refusedWhole(std::string reason) {
    return {.reason = std::move(reason)};
}

/// Reads every value of every row of the copy as the table's fields take it.
Judgement judgeRows(const TableFile& copy, const TableDef& table) {
    Judgement judged{.copy = copy};
    const auto layout = std::make_shared<const Layout>(table.fields, table.level);
    for (const Row& row : copy.openForReading().rows()) {
        try {
            static_cast<void>(carriedRow(layout, row));
            ++judged.taken;
        } catch (const Error& error) {
            if (!cannotBeCarried(error)) throw;
            if (judged.refused.empty()) judged.reason = error.message();
            judged.refused.push_back(row.number());
        }
    }
    return judged;
}

/// Judges the copy by what it is, a plain table file of its folder with fields that its table has, and then by the
/// values of its rows.
Judgement judge(const TableFile& target, const os::Path& path) {
    const os::FileSystem& files = target.files();
    // A link may lead to the table itself, or out of the installation; another name of a file may be the table's
    // own, whose rows would then come in twice; and a pipe would hold the start for good.
    if (!files.isPlainFile(path)) return refusedWhole("não é um arquivo comum desta pasta");
    const auto layout = TableFile::storedLayout(files, path);
    if (!layout) return refusedWhole("não é uma tabela");
    if (!fits(*layout, *target.definition())) return refusedWhole("seus campos não são os da tabela");
    const TableFile copy{files, path};
    // A copy named like its table would share its memo file.
    if (layout->memoCount() > 0 && copy.memoPath() == target.memoPath()) {
        return refusedWhole("seu memo é o da própria tabela");
    }
    if (files.exists(copy.memoPath()) && !files.isPlainFile(copy.memoPath())) {
        return refusedWhole(format("seu memo {} não é um arquivo comum desta pasta", copy.memoPath().name()));
    }
    try {
        // A copy cut short has lost rows that nobody can tell.
        if (const std::string damage = copy.openForReading().damage(); !damage.empty()) return refusedWhole(damage);
        return judgeRows(copy, *target.definition());
    } catch (const Error& error) {
        if (!cannotBeCarried(error) && error.number() != ErrorNumber::notATable) throw;
        return refusedWhole(error.message());
    }
}

os::Path journalOf(const TableFile& target) {
    return target.path().parent() / format("{}~back.txt", target.path().stem());
}

/// What the journal says: which renewal of the table had not yet taken the copy in. It must name the copy.
std::optional<int> renewalBefore(const os::FileSystem& files, const os::Path& journal, const os::Path& copy) {
    const std::optional<std::string> body = os::readJournal(files, journal);
    if (!body) return std::nullopt;
    const std::vector<std::string> lines = split(*body, '\n');
    constexpr int renewals = 256;
    int renewal = -1;
    if (lines.size() >= 2) std::from_chars(lines[1].data(), lines[1].data() + lines[1].size(), renewal);
    if (lower(lines.front()) != lower(copy.name()) || renewal < 0 || renewal >= renewals)
        throw os::SpoiltJournal{journal};
    return renewal;
}

void removeCopy(const TableFile& copy, const os::Path& journal) {
    const os::FileSystem& files = copy.files();
    files.remove(copy.path());
    files.remove(copy.memoPath());
    files.syncFolder(journal.parent());
    files.remove(journal);
}

/// The name under which a copy that did not come back whole is kept for support, which no start takes back:
/// `apgx~recusada.dbf`, or with a number where an earlier one has that name.
TableFile keptName(const TableFile& copy) {
    const os::FileSystem& files = copy.files();
    for (int number = 1;; ++number) {
        const TableFile named{files, os::setAsideName(copy.path(), number)};
        if (!files.exists(named.path()) && !files.exists(named.memoPath())) return named;
    }
}

/// Renames the copy, and its memo file with it unless that is its table's, by the links themselves where they are
/// links.
std::string setAside(const TableFile& copy, const TableFile& target, const os::Path& journal) {
    const os::FileSystem& files = copy.files();
    const TableFile kept = keptName(copy);
    files.rename(copy.path(), kept.path());
    const bool ownMemo = !equalIgnoringCase(copy.memoPath().text(), target.memoPath().text());
    if (ownMemo && files.exists(copy.memoPath())) files.rename(copy.memoPath(), kept.memoPath());
    files.syncFolder(journal.parent());
    files.remove(journal);
    return kept.path().name();
}

/// "os registros 2, 3, 4", for the message: the first few, and how many more.
std::string recordsNamed(const std::vector<tables::RecordNumber>& records) {
    constexpr std::size_t named = 5;
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < std::min(records.size(), named); ++at) numbers.push_back(std::to_string(records[at]));
    std::string text = records.size() == 1 ? "o registro " + numbers.front() : "os registros " + join(numbers, ", ");
    if (records.size() > named) text += format(" e mais {}", records.size() - named);
    return text;
}

/// Sets the copy aside and says so, naming it, its table and what kept it or some of its rows out.
void setAsideAndTell(const TableFile& target, const Judgement& judged, const os::Path& path, const os::Path& journal,
                     SideCopyNotices& notices) {
    const std::string kept = setAside(judged.copy.value_or(TableFile{target.files(), path}), target, journal);
    const std::string table = target.path().name();
    if (!judged.copy) {
        notices.push_back(format("A cópia {} da tabela {} não foi retomada: {}. Ela foi guardada como {}.", path.text(),
                                 table, judged.reason, kept));
    } else {
        notices.push_back(format("Da cópia {} da tabela {}, {} não {} à tabela: {} Ela foi guardada como {}.",
                                 path.text(), table, recordsNamed(judged.refused),
                                 judged.refused.size() == 1 ? "voltou" : "voltaram", judged.reason, kept));
    }
}

/// Takes one side copy back into its table, or finishes doing so where a crash stopped an earlier start. A copy that
/// cannot come back whole is set aside and told.
void takeBack(const TableFile& target, const os::Path& path, const CarriedRowChange& change,
              const std::function<void()>& beforeTakingIn, SideCopyNotices& notices) {
    const os::FileSystem& files = target.files();
    const os::Path journal = journalOf(target);
    const std::optional<int> before = renewalBefore(files, journal, path);
    const TableFile named{files, path};
    if (before && !files.exists(path)) return removeCopy(named, journal);

    const Judgement judged = judge(target, path);
    const auto finish = [&] {
        if (judged.refused.empty() && judged.copy) return removeCopy(*judged.copy, journal);
        setAsideAndTell(target, judged, path, journal, notices);
    };
    if (!judged.copy || (!before && judged.taken == 0)) return finish();

    // Only a renewal of the table made since the journal was written can have taken the copy in.
    const bool existed = target.exists();
    if (!existed) target.create();
    {
        Result<tables::TableRenewal> held = tables::TableRenewal::claim(target);
        if (!held) return;  // In use: the next start takes it back.
        if (before && existed && held->renewals() != *before) return finish();
        if (!before || !existed) os::writeJournal(files, journal, format("{}\n{}\n", path.name(), held->renewals()));

        if (beforeTakingIn) beforeTakingIn();
        const Table taken = judged.copy->openForReading();
        if (renewWithRows(*held, *target.definition(), &taken, change) != judged.refused.size()) {
            throw Error{ErrorNumber::tableDamaged, format("A cópia {} mudou enquanto era retomada.", path.text())};
        }
    }
    target.open().reindex();
    finish();
}

/// The side copy of a table of this station, if it has one.
std::optional<os::Path> sideCopyOf(const TableFolders& folders, const TableDef& table) {
    // A terminal leaves the network folder to the server.
    if (table.folder == tables::Folder::network && !folders.isServer()) return std::nullopt;
    const auto side = std::ranges::find(sideCopies, table.name, &SideCopy::table);
    if (side == sideCopies.end()) return std::nullopt;
    os::Path path = folders.file(table).path().parent() / std::string{side->file};
    return path.extension().empty() ? path.withExtension(".dbf") : path;
}

/// Takes back the table's side copy, if it has one, within a pass whose folders `names` has read.
void takeBackIfAny(const TableFolders& folders, const TableDef& table, os::FolderNames& names,
                   SideCopyNotices& notices) {
    const std::optional<os::Path> path = sideCopyOf(folders, table);
    if (!path) return;
    const TableFile target = folders.file(table);
    const os::Path journal = journalOf(target);
    if (!names.mayHold(*path) && !names.mayHold(journal)) return;
    if (!folders.files.exists(*path) && !folders.files.exists(journal)) return;

    // A register's rows get their keys, and its archive is made anew from it afterwards.
    if (isPrinterRegister(table)) {
        takeBack(
            target, *path, keyRegisterRow, [&] { forgetArchive(folders, table); }, notices);
    } else {
        takeBack(target, *path, {}, {}, notices);
    }
}

}  // namespace

void checkSideCopyJournals(const TableFolders& folders) {
    // Nearly every start finds no journal: the folder is read once rather than looked through for each.
    os::FolderNames names{folders.files};
    for (const SideCopy& side : sideCopies) {
        const TableDef& table = *findTable(side.table);
        const std::optional<os::Path> path = sideCopyOf(folders, table);
        const os::Path journal = journalOf(folders.file(table));
        if (path && names.mayHold(journal)) static_cast<void>(renewalBefore(folders.files, journal, *path));
    }
}

void takeBackSideCopy(const TableFolders& folders, const TableDef& table, SideCopyNotices& notices) {
    os::FolderNames names{folders.files};
    takeBackIfAny(folders, table, names, notices);
}

SideCopyNotices takeBackSideCopies(const TableFolders& folders) {
    SideCopyNotices notices;
    // Each copy writes only its own names and its table's, none that a later one asks after.
    os::FolderNames names{folders.files};
    for (const SideCopy& side : sideCopies) takeBackIfAny(folders, *findTable(side.table), names, notices);
    return notices;
}

}  // namespace orvak::data
