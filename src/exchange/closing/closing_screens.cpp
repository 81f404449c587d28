/*
 * Runs two forms on the server's desktop: one reads a store's closing, the other takes the last
 * read back. In the first, leaving the closing number field starts the work: the typed values
 * become a `ClosingName`, `sourceOf` settles the folders, `fetchArchive` brings the archive in and
 * `read` merges it, shows the stock comparison and reindexes. A failure on the way ends the chain
 * there, before any later step runs. The second form asks its question as it opens and closes
 * whatever the answer.
 */
#include "exchange/closing/closing_screens.h"

#include "common/printer/hand_off.h"
#include "common/reindex/reindex.h"
#include "common/screens/viewers.h"
#include "common/settings/setting_folders.h"
#include "data/tables/config.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/closing_undo.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using forms::Verdict;
namespace config = data::config;

constexpr std::string_view diskette = "A:\\";

/// Where the archive is looked for, and copied to first.
struct ArchiveSource {
    // The archive is opened from here, whether or not it was copied from elsewhere first. It is
    // `exchangeFolder` unless `config.drive` names another folder.
    os::Path readingFolder;
    os::Path copyFrom;  ///< `lerarq`, or the diskette; empty for none
    bool fromDiskette = false;
};

/// `drive` of the settings, else `C:\LER`. The folders of `lerarq` and `drive`, which the read takes the archive from
/// and unpacks it in, must be none of ours. Looks for the diskette when no reading folder is set.
Result<ArchiveSource> sourceOf(const Station& station) {
    const tables::Row settings = station.config();
    // Both settings are checked before any folder is used, so a refused `lerarq` or `drive` ends
    // the read with nothing copied.
    const Result<std::optional<common::ForeignFolder>> copied = readingFolderSetting(station);
    if (!copied) return copied.error();
    const std::string drive = trim(settings[config::drive]);
    ArchiveSource source{.readingFolder = exchangeFolder};
    if (!drive.empty()) {
        // The label goes along so that a refusal can name the setting to correct.
        const auto reading = common::foreignFolder(station, drive, "Local de Leitura (config.drive)");
        if (!reading) return reading.error();
        source.readingFolder = *reading;
    }
    // Only a blank `drive` makes the diskette worth looking for. With `drive` set to `D:\FECHA`,
    // neither the lookup nor its message takes place.
    const bool readsDiskette = drive.empty();
    if (readsDiskette && station.files().isFolder(diskette)) {
        source.copyFrom = diskette;
        source.fromDiskette = true;
    } else if (readsDiskette) {
        station.tell("Drive ou Diskete com Problema o Sistema farar uma procura arquivo de fechamento na pasta ler");
    }
    // Set last on purpose: a folder in `lerarq` takes the place of the diskette as the folder to
    // copy from.
    if (*copied) source.copyFrom = **copied;
    return source;
}

/// Brings the archive into the reading folder. False, after telling the user, when it is not to be found.
bool fetchArchive(const Station& station, const ArchiveSource& source, const ClosingName& name, bool& stay) {
    const os::FileSystem& files = station.files();
    // With nothing to copy from, the archive must already lie in the reading folder, and the last
    // check of this function decides.
    if (!source.copyFrom.empty()) {
        const os::Path origin = source.copyFrom / name.archive();
        if (!files.exists(origin)) {
            if (source.fromDiskette) {
                station.tell("Arquivo não Encontrado no Diskete processamento encerrado");
                return false;
            }
            station.tell("Arquivo nao encontrado " + origin.text());
            // Tells the caller to keep the form open on the number field, so that the user can
            // correct what was typed. The other failures leave `stay` as it was, and the form
            // closes.
            stay = true;
            return false;
        }
        files.makeFolder(exchangeFolder);
        files.copy(origin, exchangeFolder / name.archive());
    }
    if (!files.exists(source.readingFolder / name.archive())) {
        station.tell("Arquivo de Fechamento não Encontrado na Pasta Ler");
        return false;
    }
    return true;
}

// Nothing is saved or shown when the read gave no comparison lines. Otherwise the text is saved as
// the print file before the viewer opens, with CRLF between lines and after the last.
void showComparison(const Station& station, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    common::savePrintFile(station, join(lines, "\r\n") + "\r\n");
    common::showTextReport(station, "Comparação de Estoque Loja/Servidor");
}

/// The read itself; false when it did not happen.
bool read(Station& station, const ArchiveSource& source, const ClosingName& name) {
    // The read calls back through this when it has customer names to put to the user; only an OK
    // answer counts as true.
    const ReadQuestions questions{.customerNames = [&station](const std::string& names) {
        station.desktop().beep();
        return station.desktop().ask(names, forms::Buttons::ok) == forms::Answer::ok;
    }};
    station.desktop().passingNotice("Por favor aguarde lendo movimentação");
    const Result<ClosingRead> done = readStoreClosing(station, name, source.readingFolder / name.archive(), questions);
    if (!station.succeeded(done)) return false;
    if (!done->ageWarning.empty()) station.tell(done->ageWarning);
    showComparison(station, done->stockComparison);
    // The reindex comes after the user has seen the comparison. Its outcome is ignored because the
    // read itself already stands.
    std::ignore = reindexAfterRead(station, *done);
    return true;
}

}  // namespace

// The fields start with this station's terminal and today's day and month, so a closing of the
// same day needs only its number. The handlers hold these locals by reference, which works because
// `form.run()` is called before they go out of scope.
void showClosingRead(Station& station) {
    const std::optional<LastRead> last = lastRead(station);
    std::string terminal = station.terminal();
    std::string day = format("{:02}", station.day().day());
    std::string month = format("{:02}", station.day().month());
    std::string number;

    forms::Form form{station.desktop(), "servidor", "Ler Fechamento no Servidor"};
    auto& typed = form.row();
    typed.masked("Terminal", terminal, "99");
    typed.masked("Dia do Fechamento", day, "99");
    // Checks the range as soon as the field is left: "13" is refused here, before a date is built
    // from it.
    typed.masked("Mês", month, "99").onLeave([&] {
        const int value = static_cast<int>(leadingInteger(month));
        return value >= 1 && value <= 12 ? Verdict::goOn() : form.refuse("Mes Invalido ");
    });
    typed.text("Numero de Fechamento", number, 1).onLeave([&] {
        // The year is not asked for; it is that of the station's current day.
        const ClosingName name{.day = Date{station.day().year(), static_cast<int>(leadingInteger(month)),
                                           static_cast<int>(leadingInteger(day))},
                               .terminal = terminal,
                               .number = trim(number)};
        // The month field lets through 1 to 12 whatever the day, so a day and month that together
        // give an empty date are caught here.
        if (name.day.empty()) return form.refuse("Mes Invalido ");
        if (Result<void> named = name.check(); !named) return form.refuse(named.error().message());
        const Result<ArchiveSource> source = sourceOf(station);
        if (!station.succeeded(source)) return form.close();
        bool stay = false;
        // `stay` is meaningful only when the fetch returned false.
        if (!fetchArchive(station, *source, name, stay)) return stay ? Verdict::stay() : form.close();
        read(station, *source, name);
        return form.close();
    });
    form.display("Local de Leitura", trim(station.config()[config::drive]), 40);
    auto& shown = form.row();
    shown.display("Data do Ultimo fechamento", last ? last->day.toString() : "", 10);
    shown.display("Numero", last ? format("{:4}", last->sequence) : "", 4);
    form.run();
}

void showClosingUndo(Station& station) {
    // Without a recorded read the user gets the message and no form is opened.
    const std::optional<LastRead> last = lastRead(station);
    if (!last) return station.tell(std::string{noReadToUndo});
    forms::Form form{station.desktop(), "cancela", "Cancelar Leitura no Servidor"};
    form.display("Data da Leitura", last->day.toString(), 10);
    form.display("Numero de Fechamento", format("{:04}", last->sequence), 4);
    form.label(last->status);
    form.onOpen([&] {
        // "No" is the proposed answer, so the undo takes a deliberate choice.
        if (station.ask("Confirma Cancelamento de Leitura?" + spaces(38), common::Proposed::no)) {
            const Result<UndoReport> undone = undoLastRead(station);
            if (station.succeeded(undone)) {
                // Rows changed since the read are left alone, and the user learns how many before
                // the indexes are rebuilt.
                if (undone->missing > 0) {
                    station.tell(format("{} registro(s) da leitura foram alterados depois dela e ficaram como estão",
                                        undone->missing));
                }
                std::ignore = common::reindex(station);
            }
        }
        form.close();
    });
    form.run();
}

}  // namespace orvak::exchange
