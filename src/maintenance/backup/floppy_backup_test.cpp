/*
 * Tests the backup and the restore against a temporary file system in which an ordinary folder
 * plays the diskette. The fixture plays the user: its answers to the messages also change the
 * diskette, moving files between the drive folder and a box that keeps the set in order. A typical
 * test puts files into the source, calls backUp, then startRestore to put the first diskette back,
 * then restore, and compares the target with the source. Other tests alter the set, the drive or
 * the target in between and check the outcome code, the messages and that nothing was left behind
 * or overwritten.
 */
#include "maintenance/backup/floppy_backup.h"

#include <filesystem>
#include <map>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exchange/exchange_test.h"
#include "platform/archive/gzip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "support/basics/temporary_root.h"

namespace orvak::maintenance::floppy {
namespace {

using forms::Answer;
using forms::Buttons;
using Disk = std::map<std::string, std::string>;

const os::Path drive = "A:\\";
const os::Path source = "C:\\tmpcop";
const os::Path target = "C:\\RESTAURA";
const os::Path working = "C:\\TEMP\\20261228.042";
// Far less than a real diskette, so that a few thousand bytes of noise already need several
// pieces.
constexpr std::uint64_t capacity = 4000;
// Of the control table on the first diskette.
constexpr tables::TextField nameField{"fil", tables::FieldType::text, 12};
// Ten digits: 9999999999 is the largest size a row can state, which a test below uses for a forged
// set.
constexpr tables::NumberField sizeField{"siz", tables::FieldType::number, 10};
constexpr tables::NumberField disksField{"disks", tables::FieldType::number, 3};
// Of the table of the compressed copies.
constexpr tables::TextField sourceField{"fil", tables::FieldType::text, 100};
constexpr tables::TextField compressedField{"compname", tables::FieldType::text, 10};

// Random bytes hardly shrink when compressed, so the size asked for decides how many diskettes a
// set takes. The same seed gives the same bytes on each run.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random{seed};
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The user at the drive: takes each written diskette out into a box, and puts them back in order when asked.
class FloppyBackup : public ::testing::Test {
protected:
    // The folder must exist for the drive to count as having a diskette in it; an empty one is a
    // blank diskette.
    FloppyBackup() { files().makeFolder(drive); }

    os::FileSystem& files() { return root.files(); }

    // No program folders are given here; the tests about refused folders add their own.
    Options options() {
        return {.files = files(),
                .drive = {drive, capacity},
                .working = working,
                .prefix = "LJA",
                .ask = [this](const std::string& text, Buttons buttons) { return answer(text, buttons); }};
    }

    // Recognises a question by a part of its text and records it first, so tests can check what
    // was said. A message that matches none of the parts gets yes. The answers to a full diskette
    // and to the number of diskettes needed can be set by a test.
    Answer answer(const std::string& text, Buttons) {
        asked.push_back(text);
        if (contains(text, "Continuar com o próximo disquete")) {
            // The change comes before the answer, since the operation goes on with the drive as
            // soon as it has its yes.
            changeDisk();
            return Answer::yes;
        }
        if (contains(text, "O disco está cheio")) return full;
        if (contains(text, "Não foi encontrado")) return Answer::no;
        if (contains(text, "necessário(s)")) return goOn;
        return Answer::yes;
    }

    // Empties the drive as well as returning what was in it, so what is written next starts on a
    // blank diskette.
    Disk takeOut() {
        Disk disk;
        for (const os::Path& file : files().list(drive / "*.*")) {
            disk[file.name()] = files().read(file);
            files().remove(file);
        }
        return disk;
    }

    void putIn(const Disk& disk) {
        for (const auto& [name, bytes] : disk) files().write(drive / name, bytes);
    }

    void changeDisk() {
        if (restoring) {
            takeOut();
            // box.at throws when the restore asks for more diskettes than were written, which
            // fails the test instead of reading an empty drive.
            putIn(box.at(++inDrive));
        } else {
            box.push_back(takeOut());
        }
    }

    // To be called once after a backup. The last diskette is still in the drive then, as no
    // question follows it, so it joins the box here; without this the set would lack its last
    // piece. Afterwards the first diskette is in and further changes walk through the box.
    void startRestore() {
        box.push_back(takeOut());
        restoring = true;
        inDrive = 0;
        putIn(box.front());
    }

    support::TemporaryRoot root;
    std::vector<Disk> box;
    std::vector<std::string> asked;
    std::size_t inDrive = 0;
    bool restoring = false;
    // Cancel by default, so that a test must choose to have a full diskette overwritten.
    Answer full = Answer::cancel;
    Answer goOn = Answer::yes;
};

TEST(FloppyCapacity, IsTheDrivesWholeKilobytesTimesAThousand) {
    // 1457664 bytes are 1423.5 kilobytes of 1024; the half is dropped and 1423 times 1000 gives
    // 1423000.
    EXPECT_EQ(capacityOf(1457664), 1423000u);
    EXPECT_EQ(workingFolder("C:\\TEMP", "20261228", 7), os::Path{"C:\\TEMP\\20261228.007"});
}

TEST_F(FloppyBackup, ASetOfSeveralDiskettesGivesBackTheSameFiles) {
    // The two runs of noise make about 8000 bytes that do not compress, which at 4000 a diskette,
    // with the control table taking room on the first, needs at least three. The empty file and
    // the 20000 equal characters cover the other extremes of compression.
    const std::map<std::string, std::string> originals{{"estoque.dat", noise(5000, 1)},
                                                       {"CONFIG.INI", "[geral]\nemp=01\n"},
                                                       {"vazio.txt", ""},
                                                       {"saida.fpt", std::string(20000, 'x') + noise(3000, 2)}};
    for (const auto& [name, bytes] : originals) root.put(source / name, bytes);
    // An older file of the same name, which the restore must replace.
    root.put(target / "CONFIG.INI", "antigo");

    ASSERT_EQ(backUp(options(), source), Outcome::done);
    EXPECT_FALSE(files().exists(working));
    startRestore();
    ASSERT_GE(box.size(), 3u);
    const std::string contents = box.front().at("DISKCONT.DBF");
    // The control table shares the first diskette, so the first piece is shorter by its size; the
    // second piece has a diskette to itself and fills it.
    EXPECT_EQ(box.front().at("LJAbkp.001").size() + contents.size(), capacity);
    EXPECT_EQ(box[1].at("LJAbkp.002").size(), capacity);
    EXPECT_THAT(box[1], testing::SizeIs(1));
    // The control table is one that other programs read: a row for each file of the stream, with the set's disks.
    root.put("C:\\LIDO\\diskcont.dbf", contents);
    const std::vector<std::string> read =
        split(exchange::readByDbfread(files(), "C:\\LIDO\\diskcont.dbf", "FIL,SIZ,DISKS"), '\n');
    // The stream holds the table of compressed copies and one copy for each source file, here 001
    // to 004. With three diskettes a row reads like LJA001.DMZ|5023|3: the number of disks is that
    // of the whole set and repeats in each row.
    for (const char* file : {"DISKCNT1\\.DBF", "LJA001\\.DMZ", "LJA004\\.DMZ"}) {
        EXPECT_THAT(read, testing::Contains(testing::MatchesRegex(format("{}\\|[1-9][0-9]*\\|{}", file, box.size()))));
    }

    ASSERT_EQ(restore(options(), target), Outcome::done);
    for (const auto& [name, bytes] : originals) EXPECT_EQ(files().read(target / name), bytes) << name;
    EXPECT_FALSE(files().exists(working));
    EXPECT_THAT(asked, testing::Contains("Restauração terminada."));
}

TEST_F(FloppyBackup, LeavesOutWhatIsNoPlainFileOfTheFolderAndSaysWhich) {
    root.put(source / "estoque.dat", "comum");
    root.put("C:\\FORA\\segredo.dbf", "de fora");
    const std::string outside = files().nativePath("C:\\FORA\\segredo.dbf");
    // A hard link is a second name for the file outside and looks like a plain file in a listing.
    // std::filesystem works on the host's own paths, hence nativePath.
    std::filesystem::create_hard_link(outside, files().nativePath(source / "cliente.dat"));
    std::filesystem::create_symlink(outside, files().nativePath(source / "ligado.dat"));
    // Left out as well, but without a message, as the last check of this test shows.
    root.put(source / "apgx~recusada.dbf", "guardada para o suporte");

    ASSERT_EQ(backUp(options(), source), Outcome::done);
    startRestore();
    ASSERT_EQ(restore(options(), target), Outcome::done);
    EXPECT_EQ(files().read(target / "estoque.dat"), "comum");
    for (const char* left : {"cliente.dat", "ligado.dat", "apgx~recusada.dbf"})
        EXPECT_FALSE(files().exists(target / left));
    for (const char* told : {"cliente.dat", "ligado.dat"}) {
        EXPECT_THAT(asked, testing::Contains(
                               testing::AllOf(testing::HasSubstr(told), testing::HasSubstr("ficou fora da cópia"))));
    }
    EXPECT_THAT(asked, testing::Not(testing::Contains(testing::HasSubstr("recusada"))));
}

/// A set that another installation wrote, of the older table level and in small letters, reads back.
TEST_F(FloppyBackup, ASetWrittenElsewhereReadsBack) {
    const os::Path elsewhere = "C:\\OUTRA";
    const std::string original = noise(700, 8);
    root.put(elsewhere / "LJA001.DMZ", archive::gzip(original));
    {
        // The block ends the table's life before its file is read as plain bytes for the stream.
        const std::array<tables::FieldSpec, 2> fields{sourceField, compressedField};
        tables::Table copies =
            tables::TableFile{files(), elsewhere / "diskcnt1.dbf"}.create(fields, tables::Level::older);
        // The row names the copy in small letters while the file was written as LJA001.DMZ, so the
        // names must be matched whatever their case.
        copies.append(copies.blank().set(sourceField, "estoque.dbt").set(compressedField, "lja001.dmz"));
    }
    std::string stream;
    std::vector<std::pair<std::string, std::uint64_t>> parts;
    // The stream has no marks between its files. The rows of the control table must stand in the
    // order of the bytes, since only their sizes tell where one file ends and the next begins.
    for (const char* name : {"LJA001.DMZ", "diskcnt1.dbf"}) {
        stream += files().read(elsewhere / name);
        parts.emplace_back(name, files().size(elsewhere / name));
    }
    {
        const std::array<tables::FieldSpec, 3> fields{nameField, sizeField, disksField};
        tables::Table contents =
            tables::TableFile{files(), drive / "diskcont.dbf"}.create(fields, tables::Level::older);
        for (const auto& [name, size] : parts) {
            // The whole set fits on one diskette, so each row states 1.
            contents.append(contents.blank().set(nameField, name).set(sizeField, Decimal{size}).set(disksField, 1));
        }
    }
    files().write(drive / "LJAbkp.001", stream);

    ASSERT_EQ(restore(options(), target), Outcome::done);
    EXPECT_EQ(files().read(target / "estoque.dbt"), original);
}

TEST_F(FloppyBackup, GivesBackAFileLargerThanTheUsualLimitOfUnpacking) {
    // 80 MB of rows whose fields change, most of them blank, as a year of sale items is.
    std::string table;
    // The loop stops at the first row that reaches 83886080 bytes, which at 950 a row takes 88302
    // rows. Row 7 begins with 0000002 and 000007, so neighbouring rows differ and the table still
    // shrinks greatly when compressed.
    for (int row = 0; table.size() < (std::size_t{80} << 20); ++row) {
        table += padRight(format(" {:07}{:06}PAO FRANCES", row / 3, row % 50), 950);
    }
    root.put(source / "saida.dat", table);

    ASSERT_EQ(backUp(options(), source), Outcome::done);
    startRestore();
    ASSERT_EQ(restore(options(), target), Outcome::done);
    EXPECT_EQ(files().read(target / "saida.dat"), table);
}

// One bad table must stop the whole restore, the good files of the set included: the target has to
// stay exactly as it was, not half replaced.
TEST_F(FloppyBackup, ASetWithATableThatIsNoneRestoresNothing) {
    const std::vector<tables::FieldSpec> fields{{"numero", tables::FieldType::text, 2},
                                                {"nome", tables::FieldType::text, 30}};
    // The target gets valid tables under the same names, so there is something to lose if a file
    // were copied before the check.
    for (const os::Path& folder : {source, target}) {
        files().makeFolder(folder);
        tables::TableFile{files(), folder / "filial.dbf"}.create(fields);
        tables::TableFile{files(), folder / "cliente.dbf"}.create(fields);
    }
    root.put(target / "CONFIG.INI", "antigo");
    // Takes names and contents together, so that a file added, removed or changed in the target
    // shows up in the comparison.
    const auto targetFiles = [&] {
        std::map<std::string, std::string> found;
        for (const os::Path& file : files().list(target / "*.*")) found[file.name()] = files().read(file);
        return found;
    };
    const auto before = targetFiles();
    root.put(source / "CONFIG.INI", "novo");
    // Sixteen bytes of plain text, 3000 bytes of noise and an empty file: too short, long enough
    // but senseless, and nothing at all.
    for (const std::string& forged : {std::string{"nao e uma tabela"}, noise(3000, 3), std::string{}}) {
        SCOPED_TRACE(forged.size());
        root.put(source / "filial.dbf", forged);
        // The backup takes the file as it is; it is the restore that refuses it.
        ASSERT_EQ(backUp(options(), source), Outcome::done);
        startRestore();
        EXPECT_EQ(restore(options(), target), Outcome::damaged);
        EXPECT_EQ(targetFiles(), before);
        EXPECT_FALSE(files().exists(working));
        EXPECT_THAT(asked, testing::Not(testing::Contains("Restauração terminada.")));
        // The next round writes a new set, so the fixture goes back to backing up, with an empty
        // box and a blank diskette.
        box.clear();
        restoring = false;
        takeOut();
    }
}

TEST_F(FloppyBackup, AStoredNameOutsideTheTargetRestoresNothing) {
    root.put(source / "aaaaaa.txt", "dados");
    ASSERT_EQ(backUp(options(), source), Outcome::done);
    const os::Path piece = drive / "LJAbkp.001";
    // Both names are eleven characters long with the blank after them, so no size in the control
    // table changes and only the name itself can give the set away.
    files().write(piece, replaceAll(files().read(piece), "aaaaaa.txt ", "..\\aaa.txt "));

    startRestore();
    EXPECT_EQ(restore(options(), target), Outcome::damaged);
    // The target joined with the stored name would lead here, one folder above it.
    EXPECT_FALSE(files().exists("C:\\aaa.txt"));
    EXPECT_FALSE(files().exists(target / "aaaaaa.txt"));
    EXPECT_FALSE(files().exists(working));
}

TEST_F(FloppyBackup, AFullDisketteIsOverwrittenOnlyWhenTheUserSaysSo) {
    root.put(source / "a.txt", noise(100, 3));
    // Leaves 10 of the 4000 bytes free, too few for a piece.
    root.put(drive / "ocupado.bin", noise(capacity - 10, 4));

    EXPECT_EQ(backUp(options(), source), Outcome::cancelled);
    EXPECT_TRUE(files().exists(drive / "ocupado.bin"));
    EXPECT_FALSE(files().exists(working));

    // No is the answer that lets the diskette be emptied and used; cancel, as above, leaves it
    // alone and ends the backup.
    full = Answer::no;
    ASSERT_EQ(backUp(options(), source), Outcome::done);
    EXPECT_FALSE(files().exists(drive / "ocupado.bin"));
    startRestore();
    ASSERT_EQ(restore(options(), target), Outcome::done);
    EXPECT_EQ(files().read(target / "a.txt"), files().read(source / "a.txt"));
}

TEST_F(FloppyBackup, RefusesWithItsCodeAndWritesNoDiskette) {
    Options english = options();
    english.english = true;
    // The source folder does not exist yet. Once made but still empty, it gives a different code.
    EXPECT_EQ(backUp(english, source), Outcome::noSourceOrPrefix);
    files().makeFolder(source);
    EXPECT_EQ(backUp(english, source), Outcome::noFiles);
    EXPECT_THAT(asked, testing::Contains("An error occurred during backup operation."));

    root.put(source / "a.txt", "a");
    // Refuses at the question that tells how many diskettes are needed, which must come before
    // anything is written.
    goOn = Answer::no;
    EXPECT_EQ(backUp(options(), source), Outcome::cancelled);
    EXPECT_THAT(files().list(drive / "*.*"), testing::IsEmpty());
    EXPECT_FALSE(files().exists(working));
    // The drive is still empty, and the fixture answers no to "Não foi encontrado", which ends the
    // restore.
    EXPECT_EQ(restore(options(), target), Outcome::cancelled);
}

TEST_F(FloppyBackup, NeverTakesTheProgramsFoldersForADiskette) {
    root.put(source / "a.txt", noise(100, 3));
    const os::Path data = "C:\\ORVAK-E\\dados";
    root.put(data / "cliente.dbf", "tabela");
    root.put("C:\\ORVAK-E\\ORVAK.INI", "ajustes");
    root.put("C:\\COPIA\\estoque.dbf", "tabela de outra pasta");
    const os::Path documents = "C:\\ORVAK-E\\Empresa_XML\\11222333000181";
    // Holds neither a table nor settings, so a link to it can be refused only by where it leads,
    // not by its contents.
    root.put(documents / "nota-nfe.xml", "<nfeProc/>");
    // Folders elsewhere that are links to the program's.
    root.link("C:\\DISQUETE", documents);
    root.link("D:\\LIVRE\\dados", data);
    // With this answer a folder wrongly taken for a diskette would be emptied, and the checks on
    // the files below would fail.
    full = Answer::no;
    // In turn: the data folder, the same in other letters and with a closing backslash, the folder
    // above it, the root that holds them all, a strange folder with a table in it, the source
    // itself, and two links.
    for (const char* given : {"C:\\ORVAK-E\\dados", "c:\\orvak-e\\DADOS\\", "C:\\ORVAK-E", "C:\\", "C:\\COPIA",
                              "C:\\tmpcop", "C:\\DISQUETE", "D:\\LIVRE\\dados"}) {
        asked.clear();
        Options wrong = options();
        wrong.drive.folder = given;
        wrong.programFolders = {"C:\\ORVAK-E", data};
        EXPECT_EQ(backUp(wrong, source), Outcome::programFolder) << given;
        // Exactly one message: the refusal comes before any question about diskettes.
        EXPECT_THAT(asked, testing::ElementsAre(testing::HasSubstr("guarda dados ou configurações do sistema")));
    }
    EXPECT_EQ(files().read(data / "cliente.dbf"), "tabela");
    EXPECT_EQ(files().read("C:\\ORVAK-E\\ORVAK.INI"), "ajustes");
    EXPECT_EQ(files().read("C:\\COPIA\\estoque.dbf"), "tabela de outra pasta");
    EXPECT_EQ(files().read(documents / "nota-nfe.xml"), "<nfeProc/>");
    EXPECT_TRUE(files().exists(source / "a.txt"));
    EXPECT_EQ(describe(Outcome::programFolder),
              "9: o drive informado é uma pasta de dados ou de configuração do sistema: nada foi gravado nem apagado");
}

/// A set may carry tables and settings, of this installation or another: it is restored into none of the program's
/// folders, by whatever name they are given, before a diskette is read, and into a folder of another as it is.
TEST_F(FloppyBackup, RestoresIntoNoneOfTheProgramsFolders) {
    const os::Path data = "C:\\ORVAK-E\\dados";
    root.put(source / "ORVAK.INI", "ajustes da copia");
    root.put(source / "saida.fpt", "memorandos da copia");
    root.put(data / "saida.fpt", "memorandos");
    root.put("C:\\ORVAK-E\\ORVAK.INI", "ajustes");
    root.link("C:\\ATALHO", data);
    root.link("D:\\LIVRE\\programa", "C:\\ORVAK-E");
    ASSERT_EQ(backUp(options(), source), Outcome::done);
    startRestore();
    // This local hides the fixture's flag of the same name, which startRestore has already set.
    Options restoring = options();
    restoring.programFolders = {"C:\\ORVAK-E", data};
    // Spellings that name a program folder only after "." and ".." are resolved, and links that
    // must be followed, stand beside the plain paths. The root is refused because it holds them.
    for (const char* given : {"C:\\ORVAK-E\\dados", "c:\\orvak-e\\DADOS\\.", "C:\\ORVAK-E\\x\\..", "C:\\ORVAK-E",
                              "C:\\", "C:\\ATALHO", "D:\\LIVRE\\programa"}) {
        SCOPED_TRACE(given);
        asked.clear();
        EXPECT_EQ(restore(restoring, given), Outcome::programTarget);
        EXPECT_THAT(asked, testing::ElementsAre(testing::StartsWith("Restaurar na pasta: a pasta")));
    }
    EXPECT_EQ(files().read(data / "saida.fpt"), "memorandos");
    EXPECT_EQ(files().read("C:\\ORVAK-E\\ORVAK.INI"), "ajustes");
    EXPECT_FALSE(files().exists(working));

    // The same diskette is still in the drive after the refusals. A settings file in the set is no
    // obstacle when the target is a folder apart.
    ASSERT_EQ(restore(restoring, target), Outcome::done);
    EXPECT_EQ(files().read(target / "ORVAK.INI"), "ajustes da copia");
    EXPECT_EQ(files().read(target / "saida.fpt"), "memorandos da copia");
    EXPECT_EQ(files().read(data / "saida.fpt"), "memorandos");
}

TEST_F(FloppyBackup, ASetOfOtherSizesThanDiskettesHaveIsNotRead) {
    root.put(source / "a.txt", noise(100, 5));
    ASSERT_EQ(backUp(options(), source), Outcome::done);
    const Disk written = takeOut();
    // Makes the given diskette the whole set, whatever the round before left in the drive, and
    // restores from it at the usual capacity.
    const auto restoredFrom = [&](const Disk& disk) {
        box = {disk};
        restoring = true;
        inDrive = 0;
        takeOut();
        putIn(disk);
        return restore(options(), target);
    };
    // One diskette's worth of bytes is added, so the piece is larger than a diskette can hold and
    // than its control table states.
    Disk grown = written;
    grown.at("LJAbkp.001") += noise(capacity, 6);
    // Gives the written set with one field changed in the first row of its control table. The
    // change is made on a copy outside the drive, and the inner block ends the table's life before
    // the file is read back.
    const auto withContents = [&](const tables::NumberField& field, Decimal value) {
        Disk changed = written;
        const os::Path copy = "C:\\MUDADO\\DISKCONT.DBF";
        root.put(copy, written.at("DISKCONT.DBF"));
        {
            tables::Table contents = tables::TableFile{files(), copy}.open();
            EXPECT_TRUE(
                contents.update(contents.rows().first().value(), [&](tables::Row& row) { row.set(field, value); }));
        }
        changed.at("DISKCONT.DBF") = files().read(copy);
        return changed;
    };
    // States 999 disks for a set that is only one.
    const Disk manyDisks = withContents(disksField, 999);
    // Its control table alone gives it away: the diskette need not even hold its piece.
    Disk hugeFile = withContents(sizeField, Decimal{9999999999});
    hugeFile.erase("LJAbkp.001");
    for (const Disk& disk : {grown, manyDisks, hugeFile}) {
        asked.clear();
        EXPECT_EQ(restoredFrom(disk), Outcome::damaged);
        // "Nº " belongs to the message for an unexpected error. Its absence shows that the set was
        // refused by a check and not by a failed read.
        EXPECT_THAT(asked, testing::Not(testing::Contains(testing::HasSubstr("Nº "))));
        // Not even the target folder is made for a refused set.
        EXPECT_FALSE(files().exists(target));
    }
    // The unchanged set restores, so the refusals above come from the changes and not from the way
    // the set was put in.
    EXPECT_EQ(restoredFrom(written), Outcome::done);
    EXPECT_EQ(files().read(target / "a.txt"), files().read(source / "a.txt"));

    // A set whose one piece is larger than this drive's diskettes is whole in itself, yet no diskette set of them.
    root.put(source / "b.txt", noise(2 * capacity, 7));
    Options larger = options();
    // 8000 bytes of noise fit one piece at 12000 a diskette. The restore then runs at 4000, where
    // no piece may be that large.
    larger.drive.capacity = 3 * capacity;
    ASSERT_EQ(backUp(larger, source), Outcome::done);
    EXPECT_EQ(restoredFrom(takeOut()), Outcome::damaged);
    EXPECT_FALSE(files().exists(target / "b.txt"));
}

TEST_F(FloppyBackup, TellsInItsStatusLineHowFarItIs) {
    std::vector<std::string> shown;
    Options told = options();
    told.status = [&shown](const std::string& text) { shown.push_back(text); };
    root.put(source / "a.txt", "a");
    root.put(source / "b.txt", "b");
    ASSERT_EQ(backUp(told, source), Outcome::done);
    startRestore();
    ASSERT_EQ(restore(told, target), Outcome::done);
    // The whole list is compared, so an extra, missing or reordered text fails. Files are counted
    // from 1, both when compressed and when unpacked.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"1 de 2 compactados...", "2 de 2 compactados...",
                                        "Aguarde, gravando o(s) disquete(s)...", "Lendo arquivos do disquete...",
                                        "Descompactando arquivos...", "1 de 2 arquivos descompactados...",
                                        "2 de 2 arquivos descompactados...", "Copiando arquivos para o diretório..."}));
    EXPECT_EQ(formTitle(false), "Cópia de segurança");
    EXPECT_EQ(formTitle(true), "Backup form");
}

TEST_F(FloppyBackup, AFailureIsToldAndTheWorkingFolderGoes) {
    root.put(source / "a.txt", "a");
    // A file stands where the parent of the working folder should be, so the folder cannot be
    // made.
    root.put("C:\\ARQUIVO", "um arquivo, não uma pasta");
    Options nowhere = options();
    nowhere.working = "C:\\ARQUIVO\\20261228.042";
    EXPECT_EQ(backUp(nowhere, source), Outcome::noWorkingFolder);
    EXPECT_THAT(asked, testing::IsSupersetOf(
                           {"Não foi possível criar um diretório temporário", "Houve falha na operação de Backup."}));

    // A folder where the first piece should go: nothing that the user can put right.
    files().makeFolder(drive / "LJAbkp.001");
    // The file inside keeps the folder from being empty, so it cannot simply give way to the
    // piece.
    root.put(drive / "LJAbkp.001" / "dentro.txt", "x");
    EXPECT_EQ(backUp(options(), source), Outcome::abandoned);
    // Only the fixed parts of the message are compared; the error number, method and line depend
    // on where the failure arose.
    EXPECT_THAT(asked.back(), testing::StartsWith("Ocorreu um erro não esperado.  Contate o suporte\n"
                                                  "técnico e passe as seguintes informações\nNº de Erro: "));
    EXPECT_THAT(asked.back(), testing::HasSubstr("\nMétodo    : "));
    EXPECT_THAT(asked.back(), testing::HasSubstr("\nLinha     : "));
    // The working folder must go after a failure just as after a success.
    EXPECT_FALSE(files().exists(working));

    // The empty path is what the screen passes on when the user gives up the question for the
    // folder.
    EXPECT_EQ(restore(options(), ""), Outcome::cancelled);
    EXPECT_EQ(asked.back(), "Um diretório deve ser especificado para o backup");
}

}  // namespace
}  // namespace orvak::maintenance::floppy
