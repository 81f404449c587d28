// Reads that go without the latch, each disturbed in the middle as a busy shop could disturb it.
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/tables/engine/store.h"
#include "platform/tables/test_model.h"

namespace orvak::tables::sample {
namespace {

using namespace std::chrono_literals;

/// How long a writer of another terminal is given before the read goes on without it: a writer that hangs is the
/// fault looked for, and a sanitized build on a busy machine may take more than two seconds just to open the table.
constexpr auto writerPatience = 15s;

class UnlatchedReads : public Fixture {
protected:
    UnlatchedReads() {
        Table items = file().open();
        items.append(item("A").set(venda, 1).set(ativo, false));
        items.append(item("B"));
    }

    /// The selling price and the flag of row 1, read in two halves with `between` run once in the middle, as the
    /// engine reads a row of an index; answers them as the read that counted found them.
    std::pair<Decimal, bool> readDisturbed(const std::function<void()>& between) {
        Store store{file(), Use::shared};
        Index& index = store.index(byCodigo);
        // Loads the index and sees the header, as the seek before would have.
        store.readBy(index, [] {});
        std::pair<Decimal, bool> found;
        bool disturbed = false;
        store.readBy(index, [&] {
            found.first = store.readLatched(1)[venda];
            if (!disturbed) between();
            disturbed = true;
            found.second = store.readLatched(1)[ativo];
        });
        return found;
    }

    /// Writes bytes of the table as a program that honours no lock would: those of the header from `offset`, or
    /// those of a field of row 1.
    void writeAsAnotherProgram(std::size_t offset, std::string_view bytes) const {
        os::File table = root.files().open(file().path(), os::OpenMode::update);
        table.write(offset, bytes);
    }
    void writeAsAnotherProgram(const FieldSpec& field, std::string_view bytes) const {
        const std::string header = root.files().read(file().path()).substr(0, 12);
        const auto dataStart = static_cast<unsigned char>(header[8]) + 256 * static_cast<unsigned char>(header[9]);
        writeAsAnotherProgram(dataStart + Row{table}.layout().find(field)->offset, bytes);
    }
};

/// Runs `work` in a process of its own, and waits for it as long as a terminal would wait for a writer. Answers
/// whether it finished without failing.
bool inAnotherProcess(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (const std::exception&) {
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + writerPatience;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(UnlatchedReads, RowRewrittenByAnotherTerminalInTheMiddleIsReadAgainWhole) {
    // A change of no key, whose seal is the same second as the one before it whenever it comes soon enough: only the
    // header's count of writes tells that it came.
    const auto found = readDisturbed([&] {
        EXPECT_TRUE(inAnotherProcess([&] {
            Table items = file().open();
            auto row = items.lock(1).value();
            row.set(venda, 2).set(ativo, true);
            row.commit();
        }));
    });
    EXPECT_EQ(found, std::pair(Decimal{2}, true));
}

TEST_F(UnlatchedReads, WriterKilledInTheMiddleHasTheReadMadeUnderTheLatch) {
    // What a writer leaves when it dies in the middle of a row: the seal that says it is writing, and half the row.
    const auto found = readDisturbed([&] {
        writeAsAnotherProgram(24, std::string{"\x01\0\0\0", 4});
        writeAsAnotherProgram(venda, " 5.00");
    });
    EXPECT_EQ(found, std::pair(Decimal{5}, false));
    const Table items = file().open();
    EXPECT_EQ(column(items.rows(byCodigo)), (Texts{"A", "B"}));
}

TEST_F(UnlatchedReads, OtherProgramsWriteInTheMiddleOrJustBeforeIsNoticed) {
    const auto found = readDisturbed([&] {
        writeAsAnotherProgram(venda, " 3.00");
        writeAsAnotherProgram(ativo, "T");
    });
    EXPECT_EQ(found, std::pair(Decimal{3}, true));

    const Table items = file().open();
    ASSERT_TRUE(items.contains(byCodigo, "A"));
    writeAsAnotherProgram(codigo, "Z");
    const std::optional<Row> changed = items.find(byCodigo, "Z");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->number(), 1);
}

TEST_F(UnlatchedReads, HeaderThatAnotherProgramSpoiltIsRefusedAtEachRead) {
    const Table items = file().open();
    ASSERT_TRUE(items.contains(byCodigo, "A"));
    // A row one byte longer than the fields.
    const std::uint16_t rowSize = Row{table}.layout().rowSize() + 1;
    writeAsAnotherProgram(10, std::string{static_cast<char>(rowSize & 0xFF), static_cast<char>(rowSize >> 8)});
    for (int read = 0; read < 2; ++read) {
        EXPECT_THAT([&] { static_cast<void>(items.find(byCodigo, "B")); }, throwsError(ErrorNumber::notATable));
    }
}

}  // namespace
}  // namespace orvak::tables::sample
