/*
 * Tests the transfer of a purchase note through its screen and through gatherNote() and copyNote()
 * directly. The fixture sets up a source shop and an empty destination folder, and the tests
 * compare what arrives with what stays. Besides the plain copy they cover the refusals and a disk
 * that fails at successive writes.
 */
#include "stock/entries/note_transfer.h"

#include <map>

#include "data/tables/apagar.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using testing::ElementsAre;

const os::Path destination{"C:\\OUTRA"};

class NoteTransfer : public support::ShopTest {
protected:
    // The data holds the awkward cases: two suppliers share number 000123, one line names a
    // product GONE that does not exist, the stored IPI of 1 differs from the 6 its rate gives, and
    // the payables /1 and /10 are padded differently after the same six digits.
    NoteTransfer() {
        shop.files().makeFolder(destination);
        for (const auto* table : {&nfiscal::table, &entra::table, &apagar::table, &estoque::table, &forneced::table})
            station.file(*table, destination).create();
        shop.product("1001", {.desc = "CANETA COM UMA DESCRICAO BEM MAIS LONGA QUE CINQUENTA LETRAS", .quant = 7});
        shop.add(nfiscal::table, "codigo|cod_fornec|vl_nf\n000123|01001|60\n000123|01002|5");
        shop.add(entra::table,
                 "n_fiscal|cod_fornec|codigo|quant_e|unitario|ipicomp|totalipi\n"
                 "000123|01001|1001|3|20|10|1\n000123|01001|GONE|1|1|0|0\n000123|01002|1001|9|1|0|0");
        shop.add(apagar::table, "codigo|numero|valor\n01001|000123   /1|5\n01001|000123  /10|5\n01002|000123   /1|5");
        shop.config(config::trq, destination.text());
    }

    // Opens the table afresh on each call and returns copies of its rows, so a check sees what is
    // in the folder at that moment.
    std::vector<tables::Row> there(const tables::TableDef& table) {
        std::vector<tables::Row> rows;
        for (const tables::Row& row : station.file(table, destination).open().rows()) rows.push_back(row);
        return rows;
    }
};

TEST_F(NoteTransfer, CopiesTheChosenSuppliersNoteWholeOnce) {
    cashier.start([&] { showNoteTransfer(station); }).expectScreen("transnota");
    cashier.enter("1234567").expectMessage("Nota Fiscal contem mas de 6 Digito");
    // "123" stands for note 000123. As two suppliers have that number, the supplier list comes up,
    // and Enter takes the proposed one.
    cashier.fill("vcod_nota", "123").expectScreen("buscfor").enter();
    cashier.expectMessage("Tranferir nota fiscal ").answer(Answer::yes).expectFinished();

    EXPECT_EQ(there(nfiscal::table).size(), 1);
    // The source still has its three payables, the other supplier's among them; the destination
    // gets just the two of supplier 01001.
    EXPECT_THAT(shop.column(apagar::table, apagar::numero), testing::SizeIs(3));
    std::vector<std::string> payables;
    for (const tables::Row& payable : there(apagar::table)) payables.push_back(payable[apagar::numero]);
    EXPECT_THAT(payables, ElementsAre("000123   /1", "000123  /10"));
    // Both lines arrive, the one naming GONE too, but a single product does, as GONE has no row to
    // copy.
    EXPECT_EQ(there(entra::table).size(), 2);
    ASSERT_EQ(there(estoque::table).size(), 1);
    EXPECT_EQ(there(estoque::table).front()[estoque::desc],
              "CANETA COM UMA DESCRICAO BEM MAIS LONGA QUE CINQUENTA LETRAS");
    EXPECT_EQ(there(forneced::table).size(), 1);
    EXPECT_EQ(there(entra::table).front()[entra::totalipi], 1) << "the copy keeps its IPI";
    // The source line was recomputed while gathering: 3 * 20 * 10 / 100 = 6, where 1 was stored.
    EXPECT_EQ(shop.row(entra::table, entra::byNotaCodigo, {"000123", "1001"})[entra::totalipi], 6);

    // Gathering a transferred note works again, since the check for an earlier transfer is in
    // copyNote().
    const Result<NoteCopy> again = gatherNote(station, "000123   ", "01001");
    ASSERT_TRUE(again);
    const Result<void> copied = copyNote(station, *again, destination);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().message(), "NOTA JA FOI TRANSFERIDA");
    EXPECT_EQ(there(nfiscal::table).size(), 1);
}

/// A `trq` that names this installation's own folders, however, is refused naming the setting, and no table changes.
TEST_F(NoteTransfer, RefusesOurOwnFoldersNamingTheSetting) {
    // Hashes the content of the five files, so that a changed byte shows even where the number of
    // rows is the same.
    const auto tables = [&] {
        std::map<std::string, std::size_t> digests;
        for (const auto* table : {&nfiscal::table, &entra::table, &apagar::table, &estoque::table, &forneced::table}) {
            const os::Path file = station.file(*table).path();
            digests[file.name()] = std::hash<std::string>{}(shop.files().read(file));
        }
        return digests;
    };
    // A look at the note, given up at the question, is what every refusal below must leave as it finds.
    cashier.start([&] { showNoteTransfer(station); }).fill("vcod_nota", "123").expectScreen("buscfor").enter();
    cashier.expectMessage("Tranferir nota fiscal ").answer(Answer::no).press(forms::Key::escape).expectFinished();
    // The look above has already turned the stored IPI of 1 into 6. Later looks compute the same
    // 6, so a difference from this state would come from the transfer itself.
    const auto before = tables();
    for (const os::Path& folder : shop.ownFolderNames()) {
        SCOPED_TRACE(folder.text());
        shop.config(config::trq, folder.text());
        cashier.start([&] { showNoteTransfer(station); }).fill("vcod_nota", "123").expectScreen("buscfor").enter();
        cashier.expectMessage("Tranferir nota fiscal ").answer(Answer::yes);
        cashier.expectMessageWith("Trans. de Arquivo (config.trq): a pasta " + folder.text()).expectFinished();
        EXPECT_EQ(tables(), before);
    }
}

TEST_F(NoteTransfer, RefusesRawMaterialsAndHeldPayables) {
    {
        // The block ends this hold before the next part. The held payable is instalment 10, which
        // shows that the search by six digits reaches it and that the message names it.
        const tables::LockedRow held = shop.hold(apagar::table, apagar::byCodigoNumero, {"01001", "000123  /10"});
        const Result<NoteCopy> note = gatherNote(station, "000123   ", "01001");
        ASSERT_FALSE(note);
        EXPECT_THAT(note.error().message(), testing::HasSubstr("000123  /10"));
    }
    // A row in entram for the same number and supplier is enough to make the note one of raw
    // materials.
    shop.add(entram::table, "n_fiscal|cod_fornec|codigo\n000123|01001|M1");
    EXPECT_EQ(gatherNote(station, "000123   ", "01001").error().message(), "Nota Cadastradad é de mateiria prima");
    EXPECT_TRUE(there(nfiscal::table).empty());
}

/// The disk dies at each write of the copy in turn: the copy made again then finds the note whole, its header, lines,
/// payables, supplier and product once each, and a third copy is refused.
TEST(NoteTransferCrash, ACopyCutShortIsFinishedWholeAndOnce) {
    // Deriving from the fixture gives each Run its own shop and destination. TestBody has to be
    // defined because the base class leaves it abstract.
    struct Run : NoteTransfer {
        void TestBody() override {}
        using NoteTransfer::there;

        bool crashesAt(std::size_t write) {
            // Gathering writes to the source lines too, so it is done before the faults begin and
            // the counted writes are those of the copy alone. The note stays in the member for the
            // repeated copy.
            note = gatherNote(station, "000123   ", "01001").value();
            // orThrow() turns a copy that answers with an error into an exception, so it cannot
            // pass for a finished one.
            return support::crashesAtWrite(shop.files(), write, [&] { copy().orThrow(); });
        }

        Result<void> copy() { return copyNote(station, *note, destination); }

        std::optional<NoteCopy> note;

        void expectWholeOrNone() {
            // Without a header the copy was cut short and must be accepted again. With one it has
            // to be complete already, so the counts below are checked without another copy.
            if (there(nfiscal::table).empty()) {
                EXPECT_TRUE(copy());
            }
            EXPECT_EQ(there(nfiscal::table).size(), 1);
            EXPECT_EQ(there(entra::table).size(), 2);
            EXPECT_EQ(there(apagar::table).size(), 2);
            EXPECT_EQ(there(estoque::table).size(), 1);
            EXPECT_EQ(there(forneced::table).size(), 1);
            // With the header in place a further copy must be refused, whichever way the note was
            // completed.
            EXPECT_FALSE(copy());
        }
    };
    // Asks for at least 7 from the helper, so that the test cannot pass without having tried a
    // fair number of writes.
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 6U);
}

}  // namespace
}  // namespace orvak::stock
