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

/// Whether the rows of the copy can go into the table by field name: a field of the copy that the table has is of the
/// same type there, and one field at least is, or the rows would come in blank. A field that the table no longer has
/// is dropped, as an upgrade drops it.
bool fits(const Layout& copy, const TableDef& table) {
    const Layout current{table.fields, table.level};
    bool shares = false;
    for (const tables::Column& column : copy.columns()) {
        const tables::Column* own = current.find(column.name);
        if (own == nullptr) continue;
        if (own->type != column.type) return false;
        shares = true;
    }
    return shares;
}

/// The copy, when it is one that can be taken in.
std::optional<TableFile> usableCopy(const TableFile& target, const os::Path& path) {
    const os::FileSystem& files = target.files();
    // A link, or another name of a file, may be the table's own, whose rows would then come in twice.
    if (!files.isPlainFile(path)) return std::nullopt;
    const auto layout = TableFile::storedLayout(files, path);
    if (!layout || !fits(*layout, *target.definition())) return std::nullopt;
    const TableFile copy{files, path};
    // A copy named like its table would share its memo file.
    if (layout->memoCount() > 0 && copy.memoPath() == target.memoPath()) return std::nullopt;
    if (files.exists(copy.memoPath()) && !files.isPlainFile(copy.memoPath())) return std::nullopt;
    try {
        static_cast<void>(copy.openForReading().rows().count());
    } catch (const Error&) {
        return std::nullopt;
    }
    return copy;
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

/// Takes one side copy back into its table, or finishes doing so where a crash stopped an earlier start.
void takeBack(const TableFile& target, const os::Path& path, const CarriedRowChange& change,
              const std::function<void()>& beforeTakingIn) {
    const os::FileSystem& files = target.files();
    const os::Path journal = journalOf(target);
    const std::optional<int> before = renewalBefore(files, journal, path);
    const TableFile named{files, path};
    if (before && !files.exists(path)) return removeCopy(named, journal);

    const std::optional<TableFile> copy = usableCopy(target, path);
    if (!copy) return;
    if (!before && copy->openForReading().empty()) return removeCopy(*copy, journal);

    // Only a renewal of the table made since the journal was written can have taken the copy in.
    const bool existed = target.exists();
    if (!existed) target.create();
    {
        Result<tables::TableRenewal> held = tables::TableRenewal::claim(target);
        if (!held) return;  // In use: the next start takes it back.
        if (before && existed && held->renewals() != *before) return removeCopy(*copy, journal);
        if (!before || !existed) os::writeJournal(files, journal, format("{}\n{}\n", path.name(), held->renewals()));

        if (beforeTakingIn) beforeTakingIn();
        const Table taken = copy->openForReading();
        renewWithRows(*held, *target.definition(), &taken, change);
    }
    target.open().reindex();
    removeCopy(*copy, journal);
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

}  // namespace

void checkSideCopyJournals(const TableFolders& folders) {
    for (const SideCopy& side : sideCopies) {
        const TableDef& table = *findTable(side.table);
        if (const std::optional<os::Path> path = sideCopyOf(folders, table)) {
            static_cast<void>(renewalBefore(folders.files, journalOf(folders.file(table)), *path));
        }
    }
}

void takeBackSideCopy(const TableFolders& folders, const TableDef& table) {
    const std::optional<os::Path> path = sideCopyOf(folders, table);
    if (!path) return;
    const TableFile target = folders.file(table);
    if (!folders.files.exists(*path) && !folders.files.exists(journalOf(target))) return;

    // A register's rows get their keys, and its archive is made anew from it afterwards.
    if (isPrinterRegister(table)) {
        takeBack(target, *path, keyRegisterRow, [&] { forgetArchive(folders, table); });
    } else {
        takeBack(target, *path, {}, {});
    }
}

void takeBackSideCopies(const TableFolders& folders) {
    for (const SideCopy& side : sideCopies) takeBackSideCopy(folders, *findTable(side.table));
}

}  // namespace orvak::data
