/*
 * Runs a full-screen command window with a line for the statement and a viewer holding all the
 * output of the session. Enter hands the line to the interpreter and appends what it prints; the
 * up arrow offers earlier statements; Esc clears the line or, on a blank one, counts towards
 * closing. Failures part in two: some are shown here beside the statement, the others are thrown
 * on out of the key handler.
 */
#include "maintenance/console/console.h"

#include <ranges>

#include "maintenance/console/interpreter.h"
#include "maintenance/console/procedures.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using forms::Key;

constexpr int longestStatement = 254;
constexpr int escapesToLeave = 2;
constexpr std::size_t statementsRecalled = 20;

class Console {
public:
    Console(common::Station& station, Procedures procedures) : station_{station}, interpreter_{station, procedures} {
        form_.fullScreen();
        viewer_ = &form_.group("Janela de Comandos ").viewer().lines(16).stretch().skip().text(output_);
        form_.text("Comando", line_, longestStatement)
            .upper()
            .width(100)
            .stretch()
            .keys(forms::keys::enterOnly)
            .onKey(Key::enter, [this] { confirm(); })
            .onKey(Key::escape, [this] { escape(); })
            .onKey(Key::up, [this] { recall(); });
        form_.legend(Key::up, "Comandos anteriores");
        form_.buttons().button("Sair", forms::Icon::exit, [this] { form_.close(); }).unchecked().skip();
    }

    void run() { form_.run(); }

private:
    void confirm() {
        const std::string statement = trim(line_);
        if (statement.empty()) return;
        // Stored before it runs, so a statement that fails can be recalled and corrected.
        history_.insert(history_.begin(), statement);
        print("Comando: " + statement + '\n');
        // The field puts its text in upper case, so "quit" is caught too. Returning here skips
        // line_.clear(), which leaves the statement in the line.
        if (statement.starts_with("QUIT")) {
            return station_.desktop().message("O comando QUIT não é aceito neste programa.",
                                              {.title = "Atenção", .icon = forms::Icon::information});
        }

        const auto printed = attempt([&] { return interpreter_.run(statement); });
        // Cleared before the result is looked at, so the line is empty after a failure too, even
        // one that is thrown on.
        line_.clear();
        if (printed) return print(*printed);
        if (isLeftToTheErrorHandler(printed.error())) throw printed.error();
        showFailure(printed.error(), statement);
    }

    void showFailure(const Error& error, const std::string& statement) {
        station_.desktop().pause(
            format("Erro: {:4}\nMESSAGE(): {}\nMESSAGE(1): {}\nMétodo : janelacomando.confirm\n"
                   "Pressione qq. tecla para continuar ...",
                   static_cast<int>(error.number()), error.message(), statement));
    }

    void escape() {
        // The line is emptied in either case, but only an Esc on a blank one reaches the counter:
        // from a fresh window with COUNT typed, one Esc clears it and two more close the form.
        if (isBlank(std::exchange(line_, {})) && ++escapes_ == escapesToLeave) form_.close();
    }

    /// The statement that is picked only goes into the line, where it can be changed before it runs.
    void recall() {
        if (history_.empty()) return;
        forms::Menu menu;
        for (const std::string& statement : history_ | std::views::take(statementsRecalled)) {
            // The ampersands are doubled for the caption alone. The handler keeps its own copy of
            // the statement as it was written.
            menu.item(replaceAll(statement, "&", "&&"), [this, statement] { line_ = statement; });
        }
        // The picked item has set line_ by now, so it is the picked statement that goes to the
        // front; its older entry stays where it was.
        if (station_.desktop().popup(menu)) history_.insert(history_.begin(), line_);
    }

    void print(const std::string& text) {
        output_ += text;
        viewer_->text(output_);
    }

    common::Station& station_;
    Interpreter interpreter_;
    std::string line_;
    std::string output_ = "Digite HELP para ver os comandos.\n";
    /// The newest first.
    std::vector<std::string> history_;
    int escapes_ = 0;
    // Declared after station_, which it is built from, and after the strings it is bound to, so it
    // is destroyed before them.
    forms::Form form_{station_.desktop(), "janelacomando", "Janela de Comando"};
    forms::Viewer* viewer_ = nullptr;
};

}  // namespace

void runConsole(common::Station& station, Procedures procedures) {
    Console{station, procedures}.run();
}

}  // namespace orvak::maintenance
