/*
 * Spawns the `orvak-drive` executable on a test installation's folder, feeds it a script of
 * keystrokes from a file, and checks its exit code, its captured output and what it left in the
 * tables. `begin` writes the script and starts the child, `finish` waits for it and collects the
 * result, and `drive` does one after the other; a test that needs overlapping runs calls the first
 * two itself. The last test works on copies of the folder instead, kills the program at one write
 * after another, and reads the table files byte by byte rather than through the shop's helpers.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "data/tables/cliente.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/print_batches.h"
#include "support/basics/supplier_note.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;

/// A cash sale at the NFC-e counter, from the main screen to the counter free again.
constexpr char cashSale[] = R"(key Enter
expect Nova NFC-e
key Enter Enter Enter
expect Cliente Avulso
key Esc
type 1001
key Enter
type 2
key Enter
key Esc Enter Enter
expect Dados Complementares
key Enter Enter Enter Enter Enter
type D
key Enter Enter
type 50
key Enter
expect 30,00
key Enter
expect Nova NFC-e
key Enter
expect NFC-e - CAIXA LIVRE
)";

/// `orvak-drive` works the program as a process of its own, on this test's installation.
class Driver : public support::ProgramTest {
protected:
    struct Run {
        // Stays -1 for a child that was ended by a signal; a real exit status lies between 0 and
        // 255, so the two cannot be confused.
        int code = -1;
        std::string output;
    };

    /// A run of the driver that has begun; `finish` waits for its end.
    struct Started {
        pid_t child = 0;
        // The path of the file that receives the child's standard output, not the text; `finish`
        // reads it.
        std::string output;
    };

    // `name` tells apart the `.keys` and `.out` files, which lie in one folder for all runs, so
    // runs that overlap need different names or they would overwrite each other's script and
    // output. The child's arguments are the options, then the folder, then the script's path.
    Started begin(std::vector<std::string> options, const std::string& script, const std::string& name = "drive") {
        const std::string folder = shop.root.folder();
        const std::string keys = folder + "/" + name + ".keys";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the child can open the script.
        std::ofstream{keys} << script;
        const std::string output = folder + "/" + name + ".out";
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../bin/orvak-drive";
        options.insert(options.begin(), program.string());
        options.insert(options.end(), {folder, keys});

        // `posix_spawn` takes a null-terminated array of writable pointers. These point into the
        // strings of `options`, which must therefore not grow or change until the spawn has
        // returned.
        std::vector<char*> values;
        values.reserve(options.size() + 1);
        for (std::string& option : options) values.push_back(option.data());
        values.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        // The error comes back as the result, not in `errno`. The file actions are released before
        // it is examined, so the throwing path does not leak them.
        const int started = posix_spawn(&child, values.front(), &actions, nullptr, values.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) throw std::runtime_error{"cannot start " + program.string()};
        return {child, output};
    }

    // Call it once for a `Started`: `waitpid` reaps the child, and the output is complete only
    // after that.
    static Run finish(const Started& started) {
        int status = 0;
        waitpid(started.child, &status, 0);
        std::ifstream printed{started.output};
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {std::istreambuf_iterator<char>{printed}, {}}};
    }

    // Uses the default name, so a second call in one test replaces the first one's files; that is
    // harmless because the first child has already ended.
    Run drive(std::vector<std::string> options, const std::string& script) {
        return finish(begin(std::move(options), script));
    }

    std::vector<tables::Row> notes() { return shop.rows(notasaid::table); }
};

TEST_F(Driver, RunsTheProgramOnTheClockThatItIsGivenAndMoves) {
    // The sale is two pieces at 10,00 paid with 50, hence the 30,00 that its script expects. With
    // the clock frozen, `hora` can be compared to the second, and it must show the moment set by
    // the script, not the 07:59:00 of the start.
    const std::string script =
        std::string{"login demo\nexpect Data: 10/03/2026\nclock 2026-03-10 18:45:10\n"} + cashSale;
    const Run run = drive({"--at", "2026-03-10 07:59:00", "--frozen"}, script);
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(notes().size(), 1U);
    EXPECT_EQ(notes().front()[notasaid::data], (Date{2026, 3, 10}));
    EXPECT_EQ(notes().front()[notasaid::hora], "18:45:10");

    EXPECT_EQ(drive({"--frozen"}, "login demo\n").code, 2) << "frozen at no moment";
}

TEST_F(Driver, ASuppliersNoteIsImportedAndALabelPrintedOnTheDemonstrationAsItIsDelivered) {
    // The figures agree with each other: 4 pieces at 6 make the 24 of the single duplicate, and
    // the stock of 1001 goes from 1000 to 1004.
    support::SupplierNote note{.recipientCnpj = demo::companyCnpj, .number = 777};
    note.items = {{.code = "MALHA-9", .description = "CAMISETA BASICA", .quantity = 4, .unitPrice = 6}};
    note.duplicates = {{"1", "2026-04-10", 24}};
    const os::Path file = station.folders().company / "fornecedor.xml";
    shop.files().write(file, support::supplierXml(note));
    const std::string script =
        "login demo\nclick Importar XML\ntype " + file.text() +
        "\nkey Enter\nexpect Importacao\nclick Vizualizar NF-e\nkey Right\ntype 1001\nkey Enter\n"
        "click Gerar Código\nclick Importar NF-e\nexpect Nota de entrada Gerada com sucesso\nkey Enter\n"
        "menu Relatório > Etiquetas > Codigo de Barra > R......................\n"
        "type 1001\nkey Enter Enter\ntype 2\nkey Enter\nexpect Confirma Quantidade\nclick Sim\n"
        "key Esc\n";
    const Run run = drive({"--at", "2026-03-10 10:30:00"}, script);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(shop.stockOf("1001"), 1004) << "the note's four pieces entered";

    // The demonstration's stand-in printer keeps the label printer's stream where the README says.
    // The program starts the batch and goes on, so the copy may land after the driver has ended.
    std::vector<os::Path> printed;
    // Polls every 20 ms and gives up after 30 seconds; the size check below then fails on an empty
    // list instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    while ((printed = shop.files().list(os::Path{demo::printedFolder} / "*")).empty() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    ASSERT_EQ(printed.size(), 1U);
    EXPECT_EQ(printed.front().name(), "0001-IMPRESSAO.txt");
    const std::string label = shop.files().read(printed.front());
    EXPECT_EQ(label, shop.files().read(station.folders().company / "CODBARRA"));
    EXPECT_NE(label.find("CAMISETA BASICA BRANC"), std::string::npos) << label;
    EXPECT_NE(label.find("R$    10,00"), std::string::npos) << label;
}

TEST_F(Driver, WorksOneDataFolderAsAnotherStationOfTheInstallation) {
    // This test's own station stays logged in while the others sell, and the last line checks that
    // its screen was not disturbed.
    logIn().expectScreen("DRAVO");

    // Two more stations sell at once, each on its own drives, with its own terminal number and its own monitor.
    const std::string sale = std::string{"login demo\n"} + cashSale;
    const Started second = begin({"--at", "2026-03-10 10:30:00", "--station", "CAIXA2"}, sale, "caixa2");
    const Started third = begin({"--at", "2026-03-10 10:30:00", "--station", "CAIXA3"}, sale, "caixa3");
    for (const Started& station : {second, third}) {
        const Run run = finish(station);
        ASSERT_EQ(run.code, 0) << run.output;
    }
    std::vector<std::string> numbers;
    // The first two characters of a note's number differ by station. They are sorted because
    // either sale may be written first.
    for (const tables::Row& note : notes()) numbers.push_back(note[notasaid::nota].substr(0, 2));
    std::ranges::sort(numbers);
    EXPECT_EQ(numbers, (std::vector<std::string>{"02", "03"}));
    const std::vector<tables::Row> lines = shop.rows(saida::table);
    ASSERT_EQ(lines.size(), 2U);
    for (const tables::Row& note : notes()) {
        // Two lines in all, and exactly one with the script's quantity of 2 under each note, rule
        // out a line filed under the other station's note.
        const auto own = std::ranges::count_if(lines, [&](const tables::Row& line) {
            return line[saida::nota] == note[notasaid::nota] && line[saida::quantidade] == 2;
        });
        EXPECT_EQ(own, 1) << "each note has its own line: " << note[notasaid::nota];
    }
    const Run again = drive({"--at", "2026-03-10 10:40:00", "--station", "CAIXA2"}, "login demo\n");
    EXPECT_EQ(again.code, 0) << again.output;
    cashier.expectScreen("DRAVO");
}

/// The rows of a table file as other programs read it: to its end mark, not by its count, and none marked deleted.
std::vector<std::string> rowsAsOthersRead(const std::string& path) {
    std::ifstream file{path, std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>{file}, {}};
    // Reads 16 bits, low byte first: 0x41 0x01 gives 65 + 256 = 321. The casts to `unsigned char`
    // keep bytes from 0x80 up from turning negative, and `at` throws if the file is too short.
    const auto number = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at))) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8U;
    };
    constexpr std::size_t dataStartAt = 8;
    constexpr std::size_t rowSizeAt = 10;
    constexpr char endMark = '\x1A';
    const std::size_t rowSize = number(rowSizeAt);
    std::vector<std::string> rows;
    // A row cut short at the end of the file is left out. The first byte of a row is its deletion
    // flag, and it stays at the front of the strings returned.
    for (std::size_t at = number(dataStartAt); at + rowSize <= bytes.size() && bytes[at] != endMark; at += rowSize) {
        if (bytes[at] != '*') rows.push_back(bytes.substr(at, rowSize));
    }
    return rows;
}

// Searches the raw bytes of the whole row, whatever the column, so `text` must be spelled in the
// table's encoding.
bool anyHolds(const std::vector<std::string>& rows, std::string_view text) {
    return std::ranges::any_of(rows, [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// The deletion of a customer with the supervisor's password, the program killed at each of its writes and started
// again: the customer is gone with his line in the audit log, or stays without it, as any program reads the tables.
TEST_F(Driver, ACustomerDeletionKilledAtAnyWriteKeepsTheCustomerAndItsAuditLineTogether) {
    switchTo("[0038]", "S");
    // Stays as it is throughout; a round works on its own copy, so each kill meets the same
    // starting state.
    const std::filesystem::path pristine = shop.root.folder();
    const auto deletionKilledAt = [](int write) {
        return "login demo\nmenu Cadastro > Cliente > Pessoa Física\ntype 0100002\nkey Enter\nexpect BATISTA\n"
               "key F8\nexpect Confirma exclusão\ntype S\nexpect Senha\ntype chefe\nkill " +
               std::to_string(write) + "\nkey Enter\nkey Esc Esc Esc\n";
    };
    // One byte for each accented letter, as in Windows-1252; the UTF-8 spelling would not be
    // found. The letters after the two escapes are no hexadecimal digits, so the escapes end where
    // they should.
    const std::string nameAsStored = "JO\xC3O BATISTA DE ARA\xDAJO";
    const std::string auditLine = "Usuario GERENTE, Cliente Excluido-> 0100002, " + nameAsStored;
    int write = 1;
    // If the deletion made 12 writes, rounds 1 to 12 would be killed and round 13 would run to its
    // end and be the last, checked like the others.
    for (bool killed = true; killed; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        ASSERT_LT(write, 100);
        const std::filesystem::path root = pristine.string() + "-killed-at-" + std::to_string(write);
        std::filesystem::copy(pristine, root, std::filesystem::copy_options::recursive);
        // Gone however the round ends, a failed assertion too.
        const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> removal{
            &root, [](const std::filesystem::path* copy) {
                // The overload with an error code is used because an exception leaving this
                // deleter would end the test program.
                std::error_code ignored;
                std::filesystem::remove_all(*copy, ignored);
            }};
        const auto run = [&](const std::string& name, const std::string& script) {
            const std::string keys = (root / (name + ".keys")).string();
            std::ofstream{keys} << script;
            const std::string program =
                (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../bin/orvak-drive").string();
            const std::string day = station.day().ymd();
            const std::string at =
                " --at '" + day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6) + " 10:30:00' ";
            // `exec` puts the program in the shell's place, so `system` reports the signal itself.
            // With the shell in between, a kill could come back as an ordinary exit with 137, and
            // `WIFSIGNALED` would be false.
            return std::system(("exec " + program + at + root.string() + " " + keys + " > " + keys + ".out").c_str());
        };
        const int deletion = run("deletion", deletionKilledAt(write));
        killed = WIFSIGNALED(deletion) && WTERMSIG(deletion) == SIGKILL;
        ASSERT_TRUE(killed || deletion == 0) << deletion;
        // The tables are examined only after this second start, which gets nothing but a login in
        // which to put them right.
        ASSERT_EQ(run("start", "login demo\n"), 0);

        // Takes the table's path in the original folder and finds the same relative path in the
        // copy.
        const auto rowsOf = [&](const tables::TableDef& table) {
            return rowsAsOthersRead(
                (root / std::filesystem::relative(shop.files().nativePath(station.file(table).path()), pristine))
                    .string());
        };
        const bool gone = !anyHolds(rowsOf(cliente::table), nameAsStored);
        EXPECT_EQ(anyHolds(rowsOf(mensagem::table), auditLine), gone);
    }
    // `write` ends one past the round that finished, so this asks for at least nine killed rounds;
    // a `kill` that did nothing would leave it at 2.
    EXPECT_GT(write, 10);
}

}  // namespace
}  // namespace orvak
