/*
 * Runs both supplier screens against a simulated distribution service. arrives puts documents into
 * its inbox, download works through the download screen's messages, and position and filed read
 * what was left behind. Documents are numbered from 1 as they arrive in a test, and that number is
 * the position the assertions expect. The steps of a test build on each other, since the log, the
 * files and the position carry over from one download to the next.
 */
#include "events/supplier_screens.h"

#include <filesystem>

#include "data/tables/nfexml.h"
#include "data/tables/nsu.h"
#include "fiscal/senders/distribution.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"

namespace orvak::events {
namespace {

using forms::Key;
using senders::Distribution;
using testing::ElementsAre;
using testing::HasSubstr;

// One digit repeated 44 times will do, as the download tests a key only for its length and for
// being all digits.
std::string keyOf(char digit) {
    return std::string(44, digit);
}

// The key stands in the `Id` and in the protocol's `chNFe`; the download reads the latter. The
// `vNF` makes it count as a note.
std::string wholeNote(const std::string& key) {
    return format(
        "<nfeProc><NFe><infNFe Id=\"NFe{0}\"><ide><cNF>777</cNF><natOp>VENDA</natOp><mod>55</mod><nNF>12</nNF>"
        "<dhEmi>2019-03-05T10:00:00-03:00</dhEmi></ide><emit><xNome>MALHARIA SUL</xNome></emit>"
        "<vNF>1234.50</vNF></infNFe></NFe><protNFe><chNFe>{0}</chNFe></protNFe></nfeProc>",
        key);
}

// A standing of 1 leaves the note awaited until it can be had; 2 and 3 mark it as withdrawn.
std::string summary(const std::string& key, int standing = 1) {
    return format("<resNFe><chNFe>{}</chNFe><vNF>9.00</vNF><cSitNFe>{}</cSitNFe></resNFe>", key, standing);
}

class SupplierNotes : public support::ShopTest {
protected:
    void arrives(const std::string& document) { shop.root.put(format("C:\\PEERS\\inbox\\{}.xml", ++sent), document); }

    /// Answers all that the operator was told.
    std::string download() {
        // The screen of the step before may still be open, as after a download that recorded
        // nothing.
        cashier.stop();
        cashier.start([this] { showSupplierDownload(station); }).enter();
        std::string told;
        // Ends when the screen closes or when something other than a message is on show, so it
        // serves both outcomes of a download.
        while (cashier.running() && cashier.screen().kind == forms::Snapshot::Kind::message) {
            told += cashier.screen().message;
            cashier.answer(support::Answer::ok);
        }
        return told;
    }

    // Needs a stored row, so a download must have set the position before.
    std::int64_t position() { return leadingInteger(shop.rows(data::nsu::table).at(0)[data::nsu::nsuinit]); }
    std::vector<std::string> filed() { return shop.root.names(Distribution::folder() / "*-nfe.xml"); }

    support::ShopPeers peers{shop};
    int sent = 0;
};

TEST_F(SupplierNotes, EveryWholeNoteIsRecordedAndTheNextDownloadAsksAgain) {
    arrives(wholeNote(keyOf('1')));
    arrives("<resEvento><chNFe>" + keyOf('1') + "</chNFe></resEvento>");
    arrives(wholeNote("..\\CONFIG"));
    // A cancelled note of which only the summary exists: it is not filed, but does not hold the
    // position either.
    arrives(summary(keyOf('3'), 3));
    arrives(wholeNote(keyOf('2')));
    EXPECT_THAT(download(), HasSubstr("chave de acesso inválida"));
    // Notes were recorded, so the screen has closed by itself.
    cashier.expectFinished();
    EXPECT_THAT(filed(), ElementsAre(keyOf('1') + "-nfe.xml", keyOf('2') + "-nfe.xml"));
    // Where the key `..\CONFIG` would have led as part of a file name.
    EXPECT_FALSE(shop.files().exists("C:\\ORVAK-E\\CONFIG-nfe.xml"));
    // Two of the five documents were filed, yet none is awaited, so the position passes all five.
    EXPECT_EQ(position(), 5);

    EXPECT_THAT(download(), HasSubstr("Nao existe notas a ser baixada"));
    // Nothing was recorded this time, so the screen stays open and its grid can be read.
    EXPECT_EQ(cashier.expectScreen("baixaxml").rows().size(), 2U);
}

TEST_F(SupplierNotes, ThePositionWaitsBeforeASummaryUntilItsNoteCanBeHad) {
    arrives(wholeNote(keyOf('1')));
    arrives(summary(keyOf('2')));
    arrives(wholeNote(keyOf('3')));
    EXPECT_THAT(download(), HasSubstr("1 nota(s) ainda sem o XML completo"));
    EXPECT_THAT(filed(), ElementsAre(keyOf('1') + "-nfe.xml", keyOf('3') + "-nfe.xml"));
    // The summary is document 2, so the position stops at 1, although note 3 behind it is already
    // filed.
    EXPECT_EQ(position(), 1);

    // This is document 4. The next answer starts after 1 and brings documents 2 and 3 once more.
    arrives(wholeNote(keyOf('2')));
    download();
    EXPECT_EQ(shop.files().read(Distribution::folder() / (keyOf('2') + "-nfe.xml")), wholeNote(keyOf('2')));
    // Note 3 was handled in both downloads and still has a single row in the log.
    EXPECT_EQ(Distribution{station}.openLog().rows().toVector().size(), 3U);
    EXPECT_EQ(position(), 4);

    peers.setMode(support::Mode::reject);
    download();
    // A rejected query neither moves the position nor leaves its answer pending.
    EXPECT_EQ(position(), 4);
    EXPECT_FALSE(shop.files().exists(Distribution::pendingAnswer()));
}

TEST_F(SupplierNotes, TheDanfeGoesToTheMonthOfTheNote) {
    // The log is still empty, so there is no key to draw from.
    cashier.start([this] { showSupplierNotes(station); }).click("Gerar Danfe");
    cashier.expectMessage("Nenhuma nota selecionada");
    arrives(wholeNote(keyOf('1')));
    download();

    cashier.start([this] { showSupplierNotes(station); }).click("Gerar Danfe");
    EXPECT_THAT(cashier.currentRow(),
                ElementsAre(keyOf('1'), "MALHARIA SUL", "12", "05/03/2019", "55", "VENDA", "1.234,50"));
    // `201903` comes from the note's `dhEmi`, 2019-03-05.
    const os::Path pdf =
        format("c:\\ORVAK-E\\Empresa_XML\\{}\\FORNECEDOR\\201903\\{}-nfe.pdf", station.cnpj(), keyOf('1'));
    EXPECT_TRUE(shop.files().isFile(pdf));
    EXPECT_THAT(shop.shell.documents, ElementsAre(pdf));
}

/// The folder shown below the list is that of the note under the cursor, also where another station took the note on
/// show out of the list and the cursor stands on the one before, saved only the folder, which no column shows, or took
/// the last note out.
TEST_F(SupplierNotes, TheFolderShownIsThatOfTheNoteUnderTheCursorWhateverMovedIt) {
    arrives(wholeNote(keyOf('1')));
    arrives(wholeNote(keyOf('2')));
    download();
    cashier.start([this] { showSupplierNotes(station); });
    ASSERT_EQ(cashier.currentRow().at(0), keyOf('2'));

    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = Distribution{*other}.openLog();
    // Read before the changes: the first row is note 1, the second is note 2, on which the cursor
    // of the first terminal stands.
    const std::vector<tables::Row> notes = theirs.rows().toVector();
    theirs.update(notes.at(0), [](tables::Row& row) { row.set(data::nfexml::inf_infcpl, "C:\\XML\\OUTRA"); }).orThrow();
    theirs.remove(notes.at(1)).orThrow();
    // The row under the cursor is gone, so the cursor falls back to note 1, and the line must show
    // the folder that note 1 has been given meanwhile.
    cashier.press(Key::f5).expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(cashier.currentRow().at(0), keyOf('1'));
    EXPECT_EQ(cashier.value("clxml"), "Pasta do xml->C:\\XML\\OUTRA");

    // A save elsewhere of the folder alone, which no column shows, is followed too.
    theirs
        .update(theirs.rows().toVector().at(0),
                [](tables::Row& row) { row.set(data::nfexml::inf_infcpl, "C:\\XML\\TERCEIRA"); })
        .orThrow();
    cashier.press(Key::f5).expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(cashier.value("clxml"), "Pasta do xml->C:\\XML\\TERCEIRA");

    // With the last note gone, no folder is named.
    theirs.remove(theirs.rows().toVector().at(0)).orThrow();
    cashier.press(Key::f5).expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
    EXPECT_EQ(cashier.value("clxml"), "");
}

/// An answer left pending, or a note's XML, far larger than any is told by name and not read.
TEST_F(SupplierNotes, AFileLargerThanAnyAnswerOrNoteIsToldUnread) {
    const auto swell = [&](const os::Path& file) {
        // Only the length is changed; no content is written. 300 shifted by 30 is 300 GB in bytes,
        // or 300 x 1024 = 307200 MB, the figure in the messages.
        std::filesystem::resize_file(shop.files().nativePath(file), std::uint64_t{300} << 30);
    };
    arrives(wholeNote(keyOf('1')));
    download();
    const os::Path xml = Distribution::folder() / (keyOf('1') + "-nfe.xml");
    swell(xml);
    cashier.start([this] { showSupplierNotes(station); }).click("Gerar Danfe");
    cashier.expectMessageWith(xml.name() + " tem 307200.0 MB");
    EXPECT_TRUE(shop.shell.documents.empty());

    // Stands for a download that failed half way, so the next one reads this file before it would
    // ask the service.
    shop.files().write(Distribution::pendingAnswer(), "<retDistDFeInt/>");
    swell(Distribution::pendingAnswer());
    EXPECT_THAT(download(), HasSubstr(Distribution::pendingAnswer().name() + " tem 307200.0 MB"));
}

}  // namespace
}  // namespace orvak::events
