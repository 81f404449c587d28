#include "common/numbering/note_numbers.h"

#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/tables/table.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace notasaid = data::notasaid;
namespace saida = data::saida;
using testing::Each;
using testing::ElementsAre;

constexpr std::string_view fiscalNumber = "0000077";

void giveNumber(tables::Row& header) {
    header.set(notasaid::nf_fiscal, fiscalNumber);
}

class NoteNumbers : public support::ShopTest {
protected:
    std::string threeLineSale() { return shop.sale({.items = {{}, {.codigo = "1002"}, {.codigo = "1003"}}}); }

    /// Numbers the sale with the disk dying at the given write; whether it died.
    bool crashesNumberingAt(const std::string& nota, std::size_t write) {
        return support::crashesAtWrite(shop.files(), write,
                                       [&] { ASSERT_TRUE(renumberNote(station, shop.header(nota), giveNumber)); });
    }
};

TEST_F(NoteNumbers, TheLinesFollowTheHeaderWhenItIsNumberedOrLosesItsNumber) {
    const std::string nota = shop.sale({.items = {{}, {.codigo = "1002"}}});
    const std::string other = shop.sale();
    ASSERT_TRUE(renumberNote(station, shop.header(nota), giveNumber));

    EXPECT_EQ(shop.header(nota)[notasaid::nf_fiscal], fiscalNumber);
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), ElementsAre(fiscalNumber, fiscalNumber, ""))
        << "another sale's line keeps its own";

    ASSERT_TRUE(renumberNote(station, shop.header(nota), [](tables::Row& header) {
        header.clear(notasaid::nf_fiscal).set(notasaid::nnfce, "000000005");
    }));
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), Each(""));
    EXPECT_THAT(shop.column(saida::table, saida::nnfce), ElementsAre("000000005", "000000005", ""));
    EXPECT_EQ(shop.header(other)[notasaid::nnfce], "");
}

TEST_F(NoteNumbers, ALineHeldElsewhereKeepsTheHeaderAsItWas) {
    const std::string nota = shop.sale();
    {
        const tables::LockedRow held = shop.hold(saida::table, saida::byNota, {nota});
        EXPECT_FALSE(renumberNote(station, shop.header(nota), giveNumber));
    }
    EXPECT_EQ(shop.header(nota)[notasaid::nf_fiscal], "");
    EXPECT_THAT(shop.column(saida::table, saida::nf_fiscal), Each(""));
}

/// A crash at any write: after the next start the header and its lines carry the same number, and no journal stays.
TEST_F(NoteNumbers, ACrashLeavesHeaderAndLinesNumberedAlike) {
    std::size_t write = 0;
    for (bool crashed = true; crashed;) {
        SCOPED_TRACE(++write);
        const std::string nota = threeLineSale();
        crashed = crashesNumberingAt(nota, write);
        recoverNoteNumbering(station);

        const std::string numbered = shop.header(nota)[notasaid::nf_fiscal];
        EXPECT_TRUE(!crashed || numbered.empty() || numbered == fiscalNumber);
        for (const tables::Row& line : station.open(saida::table).matching(saida::byNota, {nota})) {
            EXPECT_EQ(line[saida::nf_fiscal], numbered);
        }
        EXPECT_THAT(shop.files().list(station.folders().company / "note-numbers.journal*"), testing::IsEmpty());
    }
    EXPECT_GT(write, 4U);
}

/// A disk that fills at any write of a numbering: the start after finds the header and its lines numbered alike.
TEST_F(NoteNumbers, AFullDiskLeavesHeaderAndLinesNumberedAlike) {
    std::size_t growth = 0;
    for (bool struck = true; struck;) {
        SCOPED_TRACE(++growth);
        const std::string nota = shop.sale({.items = {{}, {.codigo = "1002"}}});
        const auto faults = support::DiskFaults::install(shop.files());
        faults->strike(support::DiskFault::diskFull, growth);
        try {
            (void)renumberNote(station, shop.header(nota), giveNumber);
        } catch (const Error&) {
            // The full disk is told by the error handler.
        }
        struck = faults->struck();
        faults->heal();
        recoverNoteNumbering(station);

        const std::string numbered = shop.header(nota)[notasaid::nf_fiscal];
        for (const tables::Row& line : station.open(saida::table).matching(saida::byNota, {nota})) {
            EXPECT_EQ(line[saida::nf_fiscal], numbered);
        }
        EXPECT_THAT(shop.files().list(station.folders().company / "note-numbers.journal*"), testing::IsEmpty());
    }
    EXPECT_GT(growth, 1U);
}

/// A station crashes while it numbers a sale, another numbers the sale before the first starts again: the start takes
/// back only what the first wrote, and the other station's number stays on the header and on every line.
TEST_F(NoteNumbers, AnotherStationsNumberingAfterACrashStands) {
    const std::unique_ptr<Station> other = shop.terminal("02");
    const auto renumbered = [](tables::Row& header) { header.set(notasaid::nf_fiscal, "0000088"); };
    std::size_t write = 0;
    std::size_t overtaken = 0;
    for (bool crashed = true; crashed;) {
        SCOPED_TRACE(++write);
        const std::string nota = threeLineSale();
        crashed = crashesNumberingAt(nota, write);
        const bool stood = shop.header(nota)[notasaid::nf_fiscal] == fiscalNumber;
        if (crashed && !stood) {
            ASSERT_TRUE(renumberNote(*other, shop.header(nota), renumbered));
            ++overtaken;
        }
        recoverNoteNumbering(station);

        const std::string expected = crashed && !stood ? "0000088" : std::string{fiscalNumber};
        EXPECT_EQ(shop.header(nota)[notasaid::nf_fiscal], expected);
        for (const tables::Row& line : station.open(saida::table).matching(saida::byNota, {nota})) {
            EXPECT_EQ(line[saida::nf_fiscal], expected);
        }
    }
    EXPECT_GT(overtaken, 2U);
}

}  // namespace
}  // namespace orvak::common
