/*
 * Drives both screens as a clerk would, with a store that makes the closing and a server that
 * reads it. A test starts a screen, types the fields in order, and then checks the messages and
 * what the server's tables hold. The cases cover a full read with its undo, an archive that is not
 * there, and folder settings that are refused before anything changes.
 */
#include "exchange/closing/closing_screens.h"

#include "data/tables/caifech.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "exchange/closing/store_closing.h"
#include "exchange/table_moves.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using forms::Answer;
namespace d = data;

// `shop` and `station` come from the base and play the store; `office` is a second installation
// that plays the server. `office` must stay declared ahead of the other two members, because both
// are initialised from it.
class ClosingScreens : public support::ShopTest {
protected:
    void TearDown() override {
        // The clerk is stopped first, so that no screen is still being driven when the base takes
        // its part down.
        clerk.stop();
        ShopTest::TearDown();
    }

    support::Shop office;
    common::Station& server = office.station();
    support::Operator clerk{office.desktop};
};

TEST_F(ClosingScreens, TheServerReadsTheTypedClosingAndUndoesIt) {
    const ClosingName name{.day = station.day(), .terminal = "01", .number = ""};
    shop.sale();
    shop.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
    runStoreClosing(station, name).orThrow();
    office.files().makeFolder(exchangeFolder);
    // Stands in for carrying the archive from the store's exchange folder to the server's.
    office.files().write(exchangeFolder / name.archive(), shop.files().read(exchangeFolder / name.archive()));

    // The diskette is looked for once the closing is named.
    clerk.start([this] { showClosingRead(server); });
    // Month 13 keeps the clerk on the month field, so the next entry corrects it to 03 and the
    // blank number then starts the read.
    clerk.expectScreen("servidor").enter("01").enter("10").enter("13").expectMessage("Mes Invalido ");
    clerk.enter("03").enter("");
    clerk.expectMessage("Drive ou Diskete com Problema o Sistema farar uma procura arquivo de fechamento na pasta ler");
    // The store sent its balances of before its sales; the server's are worked out with the store's movement.
    clerk.expectScreen("reltela").expectText("1999          1000       999");
    clerk.press(forms::Key::escape).expectFinished();
    // The read moves the branch's `rz` from 0 to 1, and the undo below must bring it back to 0.
    EXPECT_EQ(server.filial()[d::filial::rz], 1);
    EXPECT_THAT(clerk.transcript(), testing::Contains("progress: Por favor aguarde Verificando estoque loja/servidor"));

    clerk.start([this] { showClosingUndo(server); });
    clerk.expectMessageWith("Confirma Cancelamento de Leitura?").answer(Answer::yes).expectFinished();
    EXPECT_EQ(server.filial()[d::filial::rz], 0);
    // The undo removed the only recorded read, so a second one stops at the message.
    clerk.start([this] { showClosingUndo(server); }).expectMessage("Não Existe Leitura a ser Cancelado no Servidor");
    clerk.expectFinished();
}

/// "Local de Leitura" shows the setting as it is: blank when the closings come through `C:\LER`.
TEST_F(ClosingScreens, AMissingArchiveClosesTheScreen) {
    clerk.start([this] { showClosingRead(server); }).expectValue("Local de Leitura", "");
    clerk.expectScreen("servidor").enter("01").enter("10").enter("03").enter("").expectMessageWith("Drive ou Diskete");
    clerk.expectMessage("Arquivo de Fechamento não Encontrado na Pasta Ler");
    clerk.expectFinished();

    // With a reading folder set, the missing archive is the first message: the diskette is no
    // longer looked for.
    office.config(d::config::drive, "D:\\FECHA");
    clerk.start([this] { showClosingRead(server); }).expectValue("Local de Leitura", "D:\\FECHA");
    clerk.enter("01").enter("10").enter("03").enter("").expectMessage(
        "Arquivo de Fechamento não Encontrado na Pasta Ler");
    clerk.expectFinished();
}

/// A reading folder or a folder to copy from that names the server's own is refused, naming the setting, before the
/// archive is looked for.
TEST_F(ClosingScreens, AReadingFolderOfOurOwnIsRefusedNamingTheSetting) {
    struct Case {
        const tables::FieldSpec& setting;
        std::string said;
    };
    for (const Case& each :
         {Case{d::config::drive, "Local de Leitura (config.drive): a pasta "},
          Case{d::config::lerarq, "Caminho para ler  Arquivos ,Fechamento,term (config.lerarq): a pasta "}}) {
        for (const os::Path& folder : office.ownFolderNames()) {
            SCOPED_TRACE(folder.text());
            // Both settings are blanked on each round, so the refusal can come only from the one
            // under test.
            office.config(d::config::drive, "");
            office.config(d::config::lerarq, "");
            office.config(each.setting, folder.text());
            const auto before = office.dataDigests();
            clerk.start([this] { showClosingRead(server); }).enter("01").enter("10").enter("03").enter("");
            clerk.expectMessageWith(each.said).expectFinished();
            // Equal digests show that the refused read left the server's data as it was.
            EXPECT_EQ(office.dataDigests(), before);
        }
    }
}

}  // namespace
}  // namespace orvak::exchange
