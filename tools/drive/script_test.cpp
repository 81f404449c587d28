/*
 * Runs whole scripts against a small form with one field and one menu item, and checks the exit
 * code and the printed output.
 */
#include "drive/script.h"

#include <sstream>

#include <gmock/gmock.h>

#include "platform/forms/form.h"

namespace orvak::drive {
namespace {

using testing::HasSubstr;

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome drive(const std::string& lines) {
    forms::Desktop desktop;
    forms::Form form{desktop, "ola", "Saudação"};
    auto& name = form.text("Nome", 10);
    form.menuBar().submenu("&Falar").item("Bom dia", [&] { desktop.message("Bom dia, " + name.value()); });

    std::ostringstream output;
    std::istringstream input{lines};
    Script script{desktop, output};
    // Runs a script line from within a command, so `perform` is entered twice.
    script.add("greet", [&](const std::string&) { script.perform("menu Falar > Bom dia"); });
    const int exitCode = script.run([&] { form.run(); }, input);
    return {exitCode, output.str()};
}

TEST(Script, WorksTheProgramAndPrintsWhatAppears) {
    const auto outcome = drive("# a comment\ntype Ana\nkey alt+f Enter\nexpect dia, Ana\nclick OK\nshow\ngreet\n");
    EXPECT_EQ(outcome.exitCode, 0);
    // The last message stands once, though both the inner and the outer `perform` print news. No
    // line tells of the program's end, as it is still open then.
    EXPECT_EQ(outcome.output,
              "window ola: Saudação\nmessage [ORVAK-e]: Bom dia, Ana\n"
              "window ola: Saudação\n> field Nome: Ana\n  menu Falar\nmessage [ORVAK-e]: Bom dia, Ana\n");
}

TEST(Script, StopsAtTheFirstLineThatFails) {
    // Each failing line stands second, after `type Ana`; were `greet` still run, its message would
    // show in the output.
    for (const std::string line : {"expect Boa noite", "click Nada", "key Hiper", "menu Falar > Nada", "dance"}) {
        const auto outcome = drive("type Ana\n" + line + "\ngreet\n");
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr("FAILED at line 2 (" + line + ")"));
        EXPECT_THAT(outcome.output, Not(HasSubstr("Bom dia, ")));
    }
}

}  // namespace
}  // namespace orvak::drive
