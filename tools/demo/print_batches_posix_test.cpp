/*
 * Runs the installed scripts through a real shell and checks what each run adds to the print
 * folder. The test is one sequence: each expectation rests on the files and numbered prints that
 * the steps before it left.
 */
#include <algorithm>
#include <cstdlib>

#include "demo/print_batches.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::demo {
namespace {

class PrintStandIns : public support::ShopTest {
protected:
    PrintStandIns() { installPrintStandIns(station); }

    /// Runs the stand-in as the program does, in the company folder; answers what it printed last.
    std::string print(const char* batch) {
        const std::string folder = shop.files().nativePath(station.folders().company);
        const std::string command = format("cd '{}' && ./{} 2>/dev/null", folder, batch);
        // A non-zero exit status is told apart from a run that succeeds but leaves no print, which
        // answers an empty text.
        if (std::system(command.c_str()) != 0) return "(refused)";
        const std::vector<os::Path> printed = shop.files().list(os::Path{printedFolder} / "*");
        if (printed.empty()) return "";
        // The numbers are padded with zeros, so the greatest name is the latest print: 0003 comes
        // after 0002.
        return shop.files().read(std::ranges::max(printed, {}, [](const os::Path& file) { return file.name(); }));
    }

    void write(const char* name, const char* text) { shop.files().write(station.folders().company / name, text); }
};

TEST_F(PrintStandIns, PrintTheFileThatTheProgramWroteLast) {
    shop.files().remove(station.folders().textReport());
    shop.files().remove(station.folders().company / "CODBARRA");
    EXPECT_EQ(print("IMPRESSAO.BAT"), "(refused)");
    // A label layout that writes its stream only into CODBARRA.
    write("CODBARRA", "label stream");
    EXPECT_EQ(print("IMPRESSAO.BAT"), "label stream");
    write("teste.txt", "a report");
    EXPECT_EQ(print("IMPRESSAO1.BAT"), "a report");
    write("CODBARRA", "another label");
    EXPECT_EQ(print("IMPRESSAO.BAT"), "another label");
    // Three runs printed; the refused first one must leave no file behind.
    EXPECT_EQ(shop.files().list(os::Path{printedFolder} / "*").size(), 3U);
}

}  // namespace
}  // namespace orvak::demo
