/*
 * Backs a folder up onto a series of diskettes and restores it from them. A backup gzips each file
 * into a working folder, lists the copies in one table, joins everything into one byte stream and
 * cuts that into pieces the size of a diskette; a second table on the first diskette records the
 * stream's files and the number of disks. A restore checks that table, gathers the pieces, and
 * unpacks and tests all files before the target gets any. One Job carries a run: it asks the user
 * through the callbacks in Options and removes the working folder when it ends.
 */
#include "maintenance/backup/floppy_backup.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "common/station/computer.h"
#include "exchange/incoming_archive.h"
#include "platform/archive/gzip.h"
#include "platform/archive/table_packing.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"

namespace orvak::maintenance::floppy {
namespace {

using forms::Answer;
using forms::Buttons;

using tables::FieldType;

// The table of the compressed copies, kept in the working folder and carried inside the stream: each source file's
// name and the name of its compressed copy.
constexpr std::string_view copiesTable = "DISKCNT1.DBF";
// Holds the bare name without its folder, so a restore can put the file into whatever target is
// chosen.
constexpr tables::TextField sourceName{"fil", FieldType::text, 100};
// Ten characters hold a prefix of up to three with three digits and the extension, as in
// "ABC001.DMZ". From the thousandth file on, the number takes a fourth digit and leaves the prefix
// less room.
constexpr tables::TextField compressedName{"compname", FieldType::text, 10};
constexpr std::array<tables::FieldSpec, 2> copiesFields{sourceName, compressedName};
// The table of the stream's files, written on the first diskette: each file's name and size, and the set's disks.
constexpr std::string_view contentsTable = "DISKCONT.DBF";
// Wide enough for an eight-character name with its extension; "DISKCNT1.DBF", itself a file of the
// stream, fills all twelve.
constexpr tables::TextField partName{"fil", FieldType::text, 12};
// Ten digits, so a listed file may have up to 9,999,999,999 bytes.
constexpr tables::NumberField partSize{"siz", FieldType::number, 10};
// Three digits hold at most 999, which is why mostDisks has that value; one cannot grow without
// the other.
constexpr tables::NumberField diskCount{"disks", FieldType::number, 3};
constexpr std::array<tables::FieldSpec, 3> contentsFields{partName, partSize, diskCount};
// Counts the files of the stream, the table of copies among them. The text for tooManyFiles in
// describe repeats the number.
constexpr std::size_t mostFiles = 52000;
constexpr std::size_t mostDisks = 999;
// In lower case, because allTablesSound compares it with an extension it has put in lower case.
constexpr std::string_view tableExtension = ".dbf";
// Inside the working folder, where the control tables are made and read apart from the stream's files.
constexpr std::string_view controlFolder = "controle";

/// The user gave up on a file that could not be reached.
struct Abandoned {};

/// Whether `inner` is `outer` or lies in it, at any depth.
bool isWithin(const os::Path& inner, const os::Path& outer) {
    // Names are compared whole, one folder level at a time: C:\DADOS\X lies in C:\DADOS, but
    // C:\DADOS2 does not, as a comparison of plain text would have it. A folder counts as lying
    // within itself.
    if (!equalIgnoringCase(inner.drive(), outer.drive())) return false;
    const std::vector<std::string> innerNames = inner.names();
    const std::vector<std::string> outerNames = outer.names();
    // Must come before std::equal, which runs through all outer names and would read past the end
    // of a shorter inner list.
    if (outerNames.size() > innerNames.size()) return false;
    return std::equal(outerNames.begin(), outerNames.end(), innerNames.begin(),
                      [](const std::string& one, const std::string& other) { return equalIgnoringCase(one, other); });
}

// Picks the errors that guarded lets the user retry. Any other ends the job and is shown by
// reportFailure.
bool isAccessError(ErrorNumber number) {
    return number == ErrorNumber::accessDenied || number == ErrorNumber::readOnly || number == ErrorNumber::fileInUse;
}

// One file of the stream as the control table lists it; the order of these entries is the order of
// the bytes in the stream.
struct Stored {
    std::string name;
    std::uint64_t size = 0;
};

// State of one backup or restore. It keeps a reference to the Options it was given, so those must
// outlive it.
class Job {
public:
    // A capacity of 0 means that the size is not known yet; measureDisk fills it in before the
    // first calculation that needs it.
    explicit Job(const Options& options)
        : options_{options}, files_{options.files}, capacity_{options.drive.capacity} {}
    // Clears up on each way out, whether the job ended, was cancelled or threw.
    ~Job() { removeWorkingFolder(); }

    Outcome backUp(const os::Path& source);
    Outcome restore(const os::Path& target);
    /// Tells support staff what went wrong where.
    Outcome reportFailure(const Error& error) const;

private:
    std::string say(std::string_view portuguese, std::string_view english) const {
        return std::string{options_.english ? english : portuguese};
    }
    // Anything but a clear yes, such as a closed dialog, counts as no.
    bool yes(const std::string& text) const { return options_.ask(text, Buttons::yesNo) == Answer::yes; }
    void tell(const std::string& text) const { std::ignore = options_.ask(text, Buttons::ok); }
    void show(const std::string& text) const { options_.status(text); }
    template <typename Step>
    void guarded(const Step& step) const;
    Outcome unpack(const os::Path& target, std::map<std::string, std::string>& parts) const;
    /// Whether every table among the files is one that the program can read, memos and all.
    bool allTablesSound(const std::vector<std::pair<std::string, std::string>>& restored) const;

    bool waitForDisk() const;
    /// A drive given without its size tells it once a diskette is in.
    void measureDisk() {
        // Measured once and then kept, so all pieces of a set are cut to the size of the diskette
        // that was in the drive first. Call it after waitForDisk, when there is a folder to
        // measure.
        if (capacity_ == 0) capacity_ = capacityOf(files_.totalSpace(options_.drive.folder));
    }
    /// Why the drive may not be written and emptied; empty when it may.
    std::string refusalOfDrive(const os::Path& source) const;
    bool makeWorkingFolder() const { return files_.tryMakeFolder(options_.working).ok(); }
    void removeWorkingFolder() const;
    Outcome compress(const os::Path& source) const;
    Outcome writeDisks();
    /// The bytes of the control table of the first diskette, for the stream of `parts` over `disks` diskettes.
    std::string contentsTableOf(const std::vector<os::Path>& parts, std::uint64_t disks) const;
    Outcome writePiece(std::size_t number, const std::string& piece, const std::string& contents) const;
    std::uint64_t freeSpace() const;
    // With prefix "ABC", piece 2 is "ABCbkp.002". The number in the name is how readPieces tells
    // whether the right diskette is in.
    os::Path pieceName(std::size_t number) const {
        return options_.drive.folder / format("{}bkp.{:03}", options_.prefix, number);
    }

    /// The rows of a control table, from its bytes; none when they are no table with those fields.
    std::optional<std::vector<tables::Row>> controlRows(std::string_view name, const std::string& bytes,
                                                        std::span<const tables::FieldSpec> fields) const;
    struct Contents {
        std::vector<Stored> files;
        std::uint64_t disks = 0;
    };
    std::optional<Contents> readContents(const std::string& bytes) const;
    /// The set as its control table on the first diskette describes it.
    struct Set {
        std::uint64_t disks = 0;
        // Bytes that the control table takes from the first diskette, which leaves its piece
        // shorter than the others.
        std::uint64_t contentsSize = 0;
        // Sum of the sizes listed in the control table; the pieces together must come to exactly
        // this.
        std::uint64_t streamSize = 0;
    };
    /// Whether a set so described is one that these diskettes can hold, and needs all its diskettes.
    bool fitsTheDiskettes(const Set& set) const;
    /// The size that piece `number` of the set has.
    std::uint64_t pieceSize(const Set& set, std::size_t number) const;
    Outcome readPieces(const Set& set, std::string& stream) const;

    const Options& options_;
    const os::FileSystem& files_;
    // Bytes counted on for each diskette, or 0 until measured. A restore derives the expected
    // piece sizes from it, so a set of several diskettes is accepted only under the same capacity
    // it was written with.
    std::uint64_t capacity_;
    /// The folder being backed up.
    os::Path source_;
};

/// A whole number of a control table, which is no more than its field can hold.
std::optional<std::uint64_t> countIn(const tables::Row& row, const tables::NumberField& field) {
    const Decimal number = row[field];
    // Tested before the cast, since a negative number would turn into a huge unsigned one.
    if (!number.isWhole() || number < 0) return std::nullopt;
    return static_cast<std::uint64_t>(number.toInt64());
}

/// A write-protected diskette or a file that someone else holds: the user may put that right and retry the step.
template <typename Step>
void Job::guarded(const Step& step) const {
    // A retry runs the step again from its beginning, so a step must be fit to be repeated: it
    // either starts by removing what it left behind, as in writePiece, or changes its result only
    // once the read has succeeded.
    while (true) {
        try {
            step();
            return;
        } catch (const Error& error) {
            if (!isAccessError(error.number())) throw;
            const std::string lines =
                "Você provavelmente está tentando gravar em\n"
                "um disco protegido contra gravação ou escrever\n"
                "em algum arquivo que está sendo acessado por outra pessoa";
            // Abandoned is not an Error, so it passes the handlers for Error and reaches backUp or
            // restore, which return Outcome::abandoned without a second message.
            if (options_.ask(lines, Buttons::retryCancel) != Answer::retry) throw Abandoned{};
        }
    }
}

Outcome Job::reportFailure(const Error& error) const {
    // The place comes from the error itself, so support sees where it was raised and not where it
    // was caught.
    const std::source_location& where = error.where();
    tell(
        format("Ocorreu um erro não esperado.  Contate o suporte\ntécnico e passe as seguintes informações\n"
               "Nº de Erro: {}\nMétodo    : {}\nLinha     : {}",
               static_cast<int>(error.number()), where.function_name(), where.line()));
    return Outcome::abandoned;
}

bool Job::waitForDisk() const {
    // Returns at once when the drive's folder is there, and false only when the user gives up. It
    // does not tell one diskette from another; callers do that, as readPieces does by the piece's
    // name.
    while (options_.drive.folder.empty() || !files_.isFolder(options_.drive.folder)) {
        const std::string question = say("Não há disquete no drive ou este não está formatado !\nContinuar ?",
                                         "Floppy not ready or disk not formatted !\nRetry ?");
        if (!yes(question)) return false;
    }
    return true;
}

// Judges the drive before a backup starts, and again just before a diskette is emptied, since the
// folder may have been missing or had other contents the first time.
std::string Job::refusalOfDrive(const os::Path& source) const {
    // No drive is written before a diskette is in it.
    if (options_.drive.folder.empty()) return {};
    const os::Path drive = files_.absolute(options_.drive.folder);
    // Besides the program's folders, the source may not be the drive, or the backup would write
    // into what it copies, nor may the working folder, which holds the compressed copies still to
    // be written.
    std::vector<os::Path> guarded = options_.programFolders;
    guarded.push_back(source);
    guarded.push_back(options_.working);
    // Each is judged by its name and by where its links lead, as a drive may be a link into the program's folders.
    const std::array drives{drive, files_.resolved(drive)};
    const auto overlaps = [&](const os::Path& folder) {
        for (const os::Path& full : {files_.absolute(folder), files_.resolved(folder)}) {
            for (const os::Path& place : drives) {
                // Looks both ways: a drive inside a guarded folder is refused, and so is one that
                // contains a guarded folder. With C:\ORVAK\DADOS guarded, both C:\ORVAK\DADOS\X
                // and C:\ORVAK are turned down.
                if (isWithin(place, full) || isWithin(full, place)) return true;
            }
        }
        return false;
    };
    // The control table of an earlier set is the diskette's own, not the program's.
    const bool holdsProgramFiles = std::ranges::any_of(files_.list(drive / "*.*"), [](const os::Path& file) {
        // Catches a folder that is on no list but has the program's files directly in it.
        return os::isProgramFileName(file) && !equalIgnoringCase(file.name(), contentsTable);
    });
    if (std::ranges::none_of(guarded, overlaps) && !holdsProgramFiles) {
        return {};
    }
    return say(format("A pasta {} guarda dados ou configurações do sistema e não será apagada nem usada como "
                      "disquete. Escolha um disquete ou uma pasta que não seja do sistema.",
                      options_.drive.folder),
               format("The folder {} holds the system's data or settings and will be neither emptied nor used as a "
                      "diskette. Choose a diskette or a folder that is not the system's.",
                      options_.drive.folder));
}

void Job::removeWorkingFolder() const {
    // The job may end before the folder was made, for instance on a refused drive or an empty
    // prefix.
    if (!files_.isFolder(options_.working)) return;
    files_.removeMatching(options_.working, "*.*");
    // The working folder is one made for the job in the folder of temporary files.
    files_.removeFolder(options_.working, options_.working.parent());
}

// Reckoned from the files in the folder and the fixed capacity, not asked of the drive, so an
// ordinary folder can stand in for a diskette and fills up at the same point.
std::uint64_t Job::freeSpace() const {
    std::uint64_t used = 0;
    for (const os::Path& file : files_.list(options_.drive.folder / "*.*")) used += files_.size(file);
    // The comparison keeps the unsigned subtraction from wrapping: files of 1,500,000 bytes
    // against a capacity of 1,423,000 give 0, not a huge number.
    return used < capacity_ ? capacity_ - used : 0;
}

Outcome Job::compress(const os::Path& source) const {
    const os::FolderWalk walked = files_.walk(source / "*.*");
    // A name means one file: which of two that differ only in case is the table, the names do not tell.
    if (!walked.twins.empty()) throw os::twinsRefusal(walked.twins.front());
    // The user is told of each file left out, as the backup goes on without it.
    for (const os::Path& other : walked.passedOver) tell(common::leftOutOfCopy(other));
    const std::vector<os::Path>& sources = walked.files;
    if (sources.empty()) return Outcome::noFiles;
    // The table lies in the working folder beside the copies, so writeDisks picks it up as one
    // more file of the stream. It goes out of scope when this method returns, before the stream is
    // read.
    tables::Table copies = tables::TableFile{files_, options_.working / std::string{copiesTable}}.create(copiesFields);
    for (std::size_t position = 1; position <= sources.size(); ++position) {
        const os::Path& file = sources[position - 1];
        // Numbering the copies gives short, distinct names whatever the sources are called; with
        // prefix "ABC" the first is "ABC001.DMZ". The row appended below is what leads back to the
        // real name.
        const std::string compressed = format("{}{:03}.DMZ", options_.prefix, position);
        tables::Row copy = copies.blank();
        copies.append(copy.set(sourceName, file.name()).set(compressedName, compressed));
        guarded([&] { files_.write(options_.working / compressed, archive::gzip(files_.read(file))); });
        show(say(format("{} de {} compactados...", position, sources.size()),
                 format("{} of {} files packed...", position, sources.size())));
    }
    return Outcome::done;
}

std::string Job::contentsTableOf(const std::vector<os::Path>& parts, std::uint64_t disks) const {
    // A folder of its own keeps this table from mixing with the files of the stream. It is built,
    // read back as bytes and removed, so it can be made twice in one run.
    const os::Path folder = options_.working / std::string{controlFolder};
    files_.makeFolder(folder);
    const tables::TableFile file{files_, folder / std::string{contentsTable}};
    {
        // The inner block ends the table's life before its file is read, so the bytes are those of
        // a finished table.
        tables::Table contents = file.create(contentsFields);
        for (const os::Path& part : parts) {
            tables::Row row = contents.blank();
            // The number of disks is repeated in each row, though readContents takes it from the
            // first.
            row.set(partName, part.name())
                .set(partSize, Decimal{static_cast<std::int64_t>(files_.size(part))})
                .set(diskCount, Decimal{static_cast<std::int64_t>(disks)});
            contents.append(row);
        }
    }
    std::string bytes = files_.read(file.path());
    files_.removeFolder(folder, options_.working);
    return bytes;
}

Outcome Job::writeDisks() {
    if (!waitForDisk()) return Outcome::cancelled;
    measureDisk();
    // This one list gives both the order in which the bytes are joined and the order of the
    // control table's rows. The two must agree, or a restore would cut the stream in the wrong
    // places.
    const std::vector<os::Path> parts = files_.list(options_.working / "*.*");
    if (parts.empty()) return Outcome::noFiles;
    if (parts.size() > mostFiles) return Outcome::tooManyFiles;

    std::string stream;
    for (const os::Path& part : parts) stream += files_.read(part);
    const auto contentsFor = [&](std::uint64_t disks) { return contentsTableOf(parts, disks); };
    // The number of disks has a fixed width, so the table's size does not hang on it.
    const std::uint64_t contentsSize = contentsFor(0).size();
    const std::uint64_t capacity = capacity_;
    // The first diskette must have room for the control table and at least one byte of the stream.
    // This also keeps the length of the first piece from wrapping below zero.
    if (capacity <= contentsSize) return Outcome::tooManyDisks;
    // Rounds up. With a capacity of 1,423,000, a stream of 3,000,000 and a control table of 500
    // bytes, 4,423,499 / 1,423,000 gives 3 diskettes.
    const std::uint64_t disks = (stream.size() + contentsSize + capacity - 1) / capacity;
    if (disks > mostDisks) return Outcome::tooManyDisks;
    // Built a second time, now with the real number of disks; its size is the one already reckoned
    // with.
    const std::string contents = contentsFor(disks);

    const std::string question = say(format("Será(ão) necessário(s) {} disquete(s) para o backup.\nContinuar ?", disks),
                                     format("We need {} diskette(s) for archive.\nContinue ?", disks));
    if (!yes(question)) return Outcome::cancelled;
    if (!waitForDisk()) return Outcome::cancelled;
    show(say("Aguarde, gravando o(s) disquete(s)...", "Wait, writing diskette(s)..."));

    std::size_t start = 0;
    for (std::size_t number = 1; start < stream.size() || number == 1; ++number) {
        // In the example above the pieces are 1,422,500, 1,423,000 and 154,500 bytes; substr
        // shortens the last one by itself.
        const std::size_t length = number == 1 ? capacity - contents.size() : capacity;
        const Outcome written = writePiece(number, stream.substr(start, length), number == 1 ? contents : "");
        if (written != Outcome::done) return written;
        start += length;
        // Leaves before the question below, so the user is not asked for a diskette that nothing
        // would be written to.
        if (start >= stream.size()) break;
        const std::string next = say("Disquete gerado.\nContinuar com o próximo disquete ?",
                                     "Diskette processed.\nContinue on next diskette ?");
        if (!yes(next) || !waitForDisk()) return Outcome::cancelled;
    }
    tell(say("Backup criado com sucesso.", "Archive created."));
    return Outcome::done;
}

Outcome Job::writePiece(std::size_t number, const std::string& piece, const std::string& contents) const {
    const os::Path contentsFile = options_.drive.folder / std::string{contentsTable};
    // Comes round again after another diskette was put in or this one emptied, and measures the
    // space anew each time.
    while (true) {
        bool written = false;
        guarded([&] {
            // An earlier piece of this name and an old control table go first, so their bytes
            // count as free. It also means that a later diskette of the set keeps no control table
            // that could pass it off as a first one.
            files_.remove(pieceName(number));
            files_.remove(contentsFile);
            // Leaves the step, not the method: written stays false and the user is asked what to
            // do about the full diskette.
            if (piece.size() + contents.size() > freeSpace()) return;
            if (!contents.empty()) files_.write(contentsFile, contents);
            files_.write(pieceName(number), piece);
            written = true;
        });
        if (written) return Outcome::done;
        const std::string full =
            say("O disco está cheio. Como você deseja proceder? \nSelecione \"Sim\" para continuar em outro disquete.\n"
                "Selecione \"Não\" para sobrescrever o disquete.\nSelecione \"Cancelar\" para abortar a operação.",
                "The disk is full. How do you wish to proceed? \nSelect \"Yes\" to continue with another disk.\n"
                "Select \"No\" to overwrite the disk.\nSelect \"Cancel\" to abort the operation.");
        const Answer answer = options_.ask(full, Buttons::yesNoCancel);
        // "No" empties this diskette and tries again, "Yes" waits for another, and anything else
        // cancels the backup.
        if (answer == Answer::no) {
            // Whatever the drive was given as, only a folder that is not the program's is emptied.
            if (const std::string refusal = refusalOfDrive(source_); !refusal.empty()) {
                tell(refusal);
                return Outcome::programFolder;
            }
            guarded([&] { files_.removeMatching(options_.drive.folder, "*.*"); });
        } else if (answer != Answer::yes || !waitForDisk()) {
            return Outcome::cancelled;
        }
    }
}

Outcome Job::backUp(const os::Path& source) {
    // Kept for writePiece, which has to check the drive against the source again before it empties
    // anything.
    source_ = source;
    Outcome outcome = Outcome::noSourceOrPrefix;
    // Comes before the working folder is made and before a file is compressed, so a refused drive
    // costs no work and leaves nothing behind.
    if (const std::string refusal = refusalOfDrive(source); !refusal.empty()) {
        tell(refusal);
        return Outcome::programFolder;
    }
    if (options_.prefix.empty() || !files_.isFolder(source)) {
        outcome = Outcome::noSourceOrPrefix;
    } else if (!makeWorkingFolder()) {
        tell(say("Não foi possível criar um diretório temporário", "Unable to create a temp directory"));
        outcome = Outcome::noWorkingFolder;
    } else {
        // All files are compressed before the first diskette is asked for, as the number of
        // diskettes depends on the packed sizes.
        outcome = compress(source);
    }
    if (outcome == Outcome::done) outcome = writeDisks();
    // A user who cancelled needs no message of failure. Errors that are thrown do not pass here;
    // they are reported by the function that owns the job.
    if (outcome != Outcome::done && outcome != Outcome::cancelled) {
        tell(say("Houve falha na operação de Backup.", "An error occurred during backup operation."));
    }
    return outcome;
}

std::optional<std::vector<tables::Row>> Job::controlRows(std::string_view name, const std::string& bytes,
                                                         std::span<const tables::FieldSpec> fields) const {
    const os::Path folder = options_.working / std::string{controlFolder};
    files_.makeFolder(folder);
    const os::Path file = folder / std::string{name};
    // The bytes are written out as a file because openIncoming works on a path, here one in the
    // control folder.
    files_.write(file, bytes);
    std::optional<std::vector<tables::Row>> rows;
    {
        Result<tables::Table> table = exchange::openIncoming(files_, file);
        if (table && std::ranges::all_of(fields, [&](const tables::FieldSpec& field) { return table->has(field); })) {
            // Sets the result even for a table without rows, so that an empty table can be told
            // from bytes that are no table with these fields.
            rows.emplace();
            for (const tables::Row& row : table->rows()) rows->push_back(row);
        }
    }
    // Comes after the block that closes the table, and frees the folder for the next control
    // table.
    files_.removeFolder(folder, options_.working);
    return rows;
}

/// The set as its control table describes it; none when the table is damaged or names a file outside the working
/// folder.
std::optional<Job::Contents> Job::readContents(const std::string& bytes) const {
    const std::optional<std::vector<tables::Row>> rows = controlRows(contentsTable, bytes, contentsFields);
    if (!rows || rows->empty()) return std::nullopt;
    Contents contents;
    for (const tables::Row& row : *rows) {
        const std::string name = trim(row[partName]);
        const std::optional<std::uint64_t> size = countIn(row, partSize);
        // One bad row makes the whole table count as damaged, since a lost size would shift all
        // files that follow in the stream.
        if (!os::isPlainName(name) || !size) return std::nullopt;
        contents.files.push_back({name, *size});
    }
    const std::optional<std::uint64_t> disks = countIn(rows->front(), diskCount);
    if (!disks) return std::nullopt;
    contents.disks = *disks;
    return contents;
}

bool Job::fitsTheDiskettes(const Set& set) const {
    const std::uint64_t capacity = capacity_;
    // Zero disks are turned away first because the last line subtracts one from the count. The
    // test of contentsSize does the same for the subtraction in pieceSize.
    if (set.disks == 0 || set.disks > mostDisks || set.contentsSize >= capacity) return false;
    const std::uint64_t written = set.streamSize + set.contentsSize;
    // The total must fit on the disks but not on one fewer. With 3 disks of 1,423,000 bytes,
    // 3,000,500 passes, being over 2,846,000 and not over 4,269,000; a count of 4 for the same
    // total would be damaged.
    return written <= set.disks * capacity && written > (set.disks - 1) * capacity;
}

std::uint64_t Job::pieceSize(const Set& set, std::size_t number) const {
    const std::uint64_t capacity = capacity_;
    const std::uint64_t firstPiece = capacity - set.contentsSize;
    // Where the piece begins in the stream. With a control table of 500 bytes and a capacity of
    // 1,423,000, piece 3 begins at 1,422,500 + 1,423,000 = 2,845,500.
    const std::uint64_t start = number == 1 ? 0 : firstPiece + (number - 2) * capacity;
    // Gives a full piece or what is left of the stream: from 2,845,500 of 3,000,000 that is
    // 154,500 bytes. The inner min yields 0 instead of wrapping for a piece that would begin past
    // the end.
    return std::min(number == 1 ? firstPiece : capacity, set.streamSize - std::min(start, set.streamSize));
}

Outcome Job::readPieces(const Set& set, std::string& stream) const {
    const std::size_t disks = set.disks;
    for (std::size_t number = 1; number <= disks; ++number) {
        // Asks again until the diskette with this piece is in, so a wrong one does no harm to the
        // stream.
        while (!files_.isFile(pieceName(number))) {
            const std::string question =
                say(format("Não foi encontrado o arquivo esperado no disquete !\nPor favor,insira o disquete de Nº "
                           "{}.\nContinua ?",
                           number),
                    format("No archive file on diskette !\nPlease,insert diskette # {}.\nContinue ?", number));
            if (!yes(question) || !waitForDisk()) return Outcome::cancelled;
        }
        // Nothing larger than a diskette's piece is read in.
        if (files_.size(pieceName(number)) != pieceSize(set, number)) return Outcome::damaged;
        // The read finishes before anything is appended, so a retry cannot add a piece twice.
        guarded([&] { stream += files_.read(pieceName(number)); });
        if (number == disks) break;
        const std::string next = say("Leitura do disquete terminada.\nContinuar com o próximo disquete ?",
                                     "Diskette read completed.\nContinue on next diskette ?");
        if (!yes(next) || !waitForDisk()) return Outcome::cancelled;
    }
    return Outcome::done;
}

Outcome Job::restore(const os::Path& target) {
    if (target.empty()) {
        tell(say("Um diretório deve ser especificado para o backup",
                 "You must specify a directory for proceeding the backup operation."));
        return Outcome::cancelled;
    }
    // Checked before a diskette is read, so the user learns at once that the target will not do.
    if (Result<void> foreign = files_.checkForeignFolder(target, options_.programFolders, "Restaurar na pasta");
        !foreign) {
        tell(foreign.error().message());
        return Outcome::programTarget;
    }
    show(say("Lendo arquivos do disquete...", "Reading files from disk..."));
    if (!waitForDisk()) return Outcome::cancelled;
    measureDisk();
    if (!makeWorkingFolder()) return Outcome::noWorkingFolder;
    while (!files_.isFile(options_.drive.folder / std::string{contentsTable})) {
        const std::string question =
            say("Não foi encontrado o primeiro arquivo no disquete.\nPor favor,insira o "
                "disquete de Nº 1\nContinua ?",
                "Beginning of archive was not found on diskette.\nPlease,insert diskette # "
                "1\nContinue ?");
        if (!yes(question) || !waitForDisk()) return Outcome::cancelled;
    }
    const os::Path contentsFile = options_.drive.folder / std::string{contentsTable};
    // A genuine control table is smaller than a diskette, as writeDisks sees to; a larger file is
    // turned away before it is read into memory.
    if (files_.size(contentsFile) >= capacity_) return Outcome::damaged;
    std::string contentsBytes;
    guarded([&] { contentsBytes = files_.read(contentsFile); });
    const std::optional<Contents> contents = readContents(contentsBytes);
    if (!contents || contents->files.size() > mostFiles) return Outcome::damaged;
    Set set{.disks = contents->disks, .contentsSize = contentsBytes.size()};
    for (const Stored& file : contents->files) {
        // Bounds each size before it is added. With 1,423,000 bytes a diskette the limit is
        // 1,421,577,000, the most that 999 diskettes hold.
        if (file.size > mostDisks * capacity_) return Outcome::damaged;
        set.streamSize += file.size;
    }
    if (!fitsTheDiskettes(set)) return Outcome::damaged;

    std::string stream;
    if (const Outcome read = readPieces(set, stream); read != Outcome::done) return read;

    // Cut the stream back into its files, then unpack all of them before the target gets any.
    std::map<std::string, std::string> parts;
    std::uint64_t start = 0;
    for (const Stored& file : contents->files) {
        if (start + file.size > stream.size()) return Outcome::damaged;
        // Keyed in upper case, so that the names in the table of copies are found whatever their
        // case; unpack looks them up the same way.
        parts[upper(file.name)] = stream.substr(start, file.size);
        start += file.size;
    }
    // The listed sizes must use up the stream to its last byte, and the table of copies must be
    // among the files, as the real names stand there alone.
    if (start != stream.size() || !parts.contains(std::string{copiesTable})) return Outcome::damaged;
    return unpack(target, parts);
}

bool Job::allTablesSound(const std::vector<std::pair<std::string, std::string>>& restored) const {
    // Each table is read whole beside its memos, in the working folder, before the target gets the first file.
    const os::Path staged = options_.working / "conferir";
    files_.makeFolder(staged);
    // All files are written before the first table is opened, because a table's memo file may come
    // after it in the list.
    for (const auto& [name, bytes] : restored) files_.write(staged / name, bytes);
    return std::ranges::all_of(restored, [&](const auto& file) {
        // Files that are no tables pass unread; one table that cannot be opened fails the whole
        // restore.
        return lower(os::Path{file.first}.extension()) != tableExtension ||
               exchange::openIncoming(files_, staged / file.first).ok();
    });
}

Outcome Job::unpack(const os::Path& target, std::map<std::string, std::string>& parts) const {
    show(say("Descompactando arquivos...", "Unpacking files..."));
    const std::optional<std::vector<tables::Row>> rows =
        controlRows(copiesTable, parts[std::string{copiesTable}], copiesFields);
    if (!rows) return Outcome::damaged;
    // Everything is held in memory until the last file has been checked, so a set found damaged
    // leaves the target as it was.
    std::vector<std::pair<std::string, std::string>> restored;
    for (const tables::Row& row : *rows) {
        const std::string name = trim(row[sourceName]);
        const std::string compressed = upper(trim(row[compressedName]));
        // A name that is no plain entry could lead out of the target folder. The lookup comes
        // first because operator[] below would add an empty part for an unknown name.
        if (!os::isPlainName(name) || !parts.contains(compressed)) return Outcome::damaged;
        const std::string& packed = parts[compressed];
        // The unpacked size is limited in proportion to the packed one, so a damaged copy cannot
        // fill the memory.
        auto unpacked = archive::gunzip(packed, archive::largestTableFrom(packed.size()));
        if (!unpacked) return Outcome::damaged;
        restored.emplace_back(name, std::move(*unpacked));
        show(say(format("{} de {} arquivos descompactados...", restored.size(), rows->size()),
                 format("{} of {} files unpacked...", restored.size(), rows->size())));
    }
    if (!allTablesSound(restored)) return Outcome::damaged;
    show(say("Copiando arquivos para o diretório...", "Copying files to data directory..."));
    if (!files_.isFolder(target) && !files_.tryMakeFolder(target)) return Outcome::noWorkingFolder;
    // Each file is a step of its own, so a retry repeats that one file and not those already in
    // place.
    for (const auto& [name, bytes] : restored) guarded([&] { files_.replace(target / name, bytes); });
    tell(say("Restauração terminada.", "Recover completed."));
    return Outcome::done;
}

}  // namespace

// Counts 1000 bytes for each whole kilobyte, which leaves a margin for what the diskette needs
// beyond the files' own bytes: 1,457,664 bytes are 1423 whole kilobytes and count as 1,423,000.
// Another formula would change the piece sizes that a restore expects of sets already written.
std::uint64_t capacityOf(std::uint64_t bytes) {
    constexpr std::uint64_t kilobyte = 1024;
    constexpr std::uint64_t counted = 1000;
    return bytes / kilobyte * counted;
}

// The remainder runs from 0 to 998 and so fits the three digits: a random number of 1000 gives the
// ending ".001".
os::Path workingFolder(const os::Path& temporary, std::string_view day, unsigned random) {
    constexpr unsigned randoms = 999;
    return temporary / format("{}.{:03}", day, random % randoms);
}

std::string describe(Outcome outcome) {
    // An outcome with no entry here makes at() throw, so a new one needs its words added.
    static const std::map<Outcome, std::string_view> words{
        {Outcome::done, "concluído"},
        {Outcome::noSourceOrPrefix, "a pasta de origem não existe ou falta o prefixo dos arquivos"},
        {Outcome::tooManyFiles, "são mais de 52000 arquivos a gravar"},
        {Outcome::noFiles, "não há arquivos a copiar"},
        {Outcome::cancelled, "cancelado pelo usuário, ou não havia disquete no drive"},
        {Outcome::tooManyDisks, "seriam necessários mais de 999 disquetes"},
        {Outcome::damaged, "os disquetes não formam um conjunto deste backup: nada foi restaurado"},
        {Outcome::noWorkingFolder, "não foi possível criar a pasta de trabalho"},
        {Outcome::abandoned, "um arquivo não pôde ser gravado ou lido, e a operação foi abandonada"},
        {Outcome::programFolder,
         "o drive informado é uma pasta de dados ou de configuração do sistema: nada foi "
         "gravado nem apagado"},
        {Outcome::programTarget,
         "a pasta da restauração é uma pasta de dados ou de configuração do sistema, ou guarda uma delas: nada foi "
         "gravado"}};
    return format("{}: {}", static_cast<int>(outcome), words.at(outcome));
}

std::string_view formTitle(bool english) {
    return english ? "Backup form" : "Cópia de segurança";
}

// The working folder goes with the job, whatever became of it.
Outcome backUp(const Options& options, const os::Path& source) {
    // Declared outside the try, so the handlers can still report through it. The working folder
    // goes once the function returns, after the user has closed the message.
    Job job{options};
    try {
        return job.backUp(source);
    } catch (const Abandoned&) {
        return Outcome::abandoned;
    } catch (const Error& error) {
        return job.reportFailure(error);
    }
}

Outcome restore(const Options& options, const os::Path& target) {
    // The same frame as in backUp: giving up on a file ends quietly, an unexpected error is shown
    // first, and both come back as Outcome::abandoned.
    Job job{options};
    try {
        return job.restore(target);
    } catch (const Abandoned&) {
        return Outcome::abandoned;
    } catch (const Error& error) {
        return job.reportFailure(error);
    }
}

}  // namespace orvak::maintenance::floppy
