/*
 * Drives the open and save dialogs with simulated keys and clicks over a temporary folder tree,
 * and checks the path given back and the message shown when a name is turned down. The dialog runs
 * inside the callback handed to `user.start`, so `chosen` is set only once that call has ended;
 * the tests therefore wait for `expectFinished` before they read it.
 */
#include "platform/forms/file_dialog.h"

#include <gmock/gmock.h>

#include "support/basics/temporary_root.h"
#include "support/screens/screen_test_base.h"

namespace orvak::forms {
namespace {

using testing::ElementsAre;

class FileDialogTest : public support::ScreenTest {
protected:
    FileDialogTest() {
        files.makeFolder("C:\\notas\\maio");
        files.write("C:\\notas\\leia.txt", "");
        files.write("C:\\notas\\maio\\1.XML", "<a/>");
    }

    support::TemporaryRoot root;
    const os::FileSystem& files = root.files();
    const FileDialog dialog{.folder = "C:\\notas", .patterns = "*.xml"};
    std::optional<os::Path> chosen;
};

TEST_F(FileDialogTest, BrowsesToAFileThatExists) {
    user.start([&] { chosen = chooseFile(desktop, files, dialog); });
    // leia.txt is in the folder too, but it matches no pattern and is not listed.
    EXPECT_THAT(user.rows(), ElementsAre(ElementsAre("..", "Pasta"), ElementsAre("maio", "Pasta")));
    user.enter("2.xml").expectMessage("Arquivo não encontrado");
    user.doubleClickCell(1, "Nome").press(Key::down).enter().expectFinished();
    EXPECT_EQ(chosen, os::Path{"C:\\notas\\maio\\1.xml"});
}

/// Any file may be typed into the name box: one of another kind, or a link to one, is refused and the dialog stays.
TEST_F(FileDialogTest, GivesBackOnlyAFileOfItsPatterns) {
    root.link("C:\\notas\\leia.xml", "C:\\notas\\leia.txt");
    root.put("C:\\ORVAK-E\\dados\\cliente.dbf", "tabela");
    user.start([&] { chosen = chooseFile(desktop, files, dialog); });
    for (const char* typed : {"leia.txt", "leia.xml", "C:\\ORVAK-E\\dados\\cliente.dbf"}) {
        SCOPED_TRACE(typed);
        user.fill("Nome do arquivo", typed).expectMessage("Escolha um arquivo *.xml");
    }
    user.fill("Nome do arquivo", "maio\\1.xml").expectFinished();
    EXPECT_EQ(chosen, os::Path{"C:\\notas\\maio\\1.xml"});

    // Nor is a file of another kind offered to be replaced.
    root.put("C:\\notas\\novo.txt", "texto");
    user.start([&] { chosen = chooseNewFile(desktop, files, dialog); });
    user.enter("novo.txt").expectMessage("Escolha um arquivo *.xml");
    // A name without an extension takes that of the pattern: `novo` becomes novo.xml, and novo.txt
    // beside it raises no question.
    user.fill("Nome do arquivo", "novo").expectFinished();
    EXPECT_EQ(chosen, os::Path{"C:\\notas\\novo.xml"});
}

TEST_F(FileDialogTest, AsksBeforeReplacingAFile) {
    user.start([&] { chosen = chooseNewFile(desktop, files, dialog); });
    // `maio\1` stands for the file 1.xml that is already there, hence the question. After the No
    // the name is still in the box, so typing 0 makes it `maio\10`, which is new and is taken
    // without asking.
    user.enter("maio\\1").expectMessageWith("já existe").answer(Answer::no).enter("0").expectFinished();
    EXPECT_EQ(chosen, os::Path{"C:\\notas\\maio\\10.xml"});
}

}  // namespace
}  // namespace orvak::forms
