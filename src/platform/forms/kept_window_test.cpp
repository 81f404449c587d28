#include <gmock/gmock.h>

#include "platform/forms/form.h"
#include "support/screens/screen_test_base.h"

namespace orvak::forms {
namespace {

using testing::ElementsAre;

struct Line {
    std::string code;
};

/// A list of the lines that its opener keys, kept above it, with a note of its own.
class LineList {
public:
    LineList(Desktop& desktop, std::vector<Line>& lines) : rows_{lines}, form_{desktop, "lista", "Lista"} {
        form_.text("Obs", note, 10);
        form_.grid(rows_).lines(5).text("Linha", rows_.field(&Line::code), 10);
        form_.buttons().button("&Fechar", [this] { form_.close(); });
        form_.onKey(Key::f8, [&desktop] { desktop.message("Linha inválida"); });
        form_.onKey(Key::f9, [&desktop] { (void)desktop.confirm("Continua?"); });
    }

    static void open(const std::shared_ptr<LineList>& list) { list->form_.openAbove(list); }

    std::string note;

private:
    VectorRows<Line> rows_;
    Form form_;
};

class KeptWindow : public support::ScreenTest {
protected:
    /// The opener: a code field whose Enter keys a line, F7 for the list, and a display of the list's note.
    void openCounter() {
        auto& code = form.text("Código", code_, 10);
        code.onLeave([this] {
            if (!code_.empty()) lines_.push_back({code_});
            code_.clear();
            return Verdict::stay();
        });
        form.display("Obs da lista", seenNote_, 10);
        form.onKey(Key::f7, [this] {
            const auto list = std::make_shared<LineList>(desktop, lines_);
            list_ = list;
            LineList::open(list);
        });
        form.onOtherWindow([this] {
            if (const auto list = list_.lock()) seenNote_ = list->note;
        });
        open();
    }

    std::vector<std::string> linesOnShow() const {
        const auto snapshot = user.screen();
        std::vector<std::string> shown;
        for (const auto& control : snapshot.controls) {
            if (control.kind != ControlSnapshot::Kind::grid) continue;
            for (const auto& row : control.rows) shown.push_back(row.at(0));
        }
        return shown;
    }

    std::vector<Line> lines_;
    std::string code_;
    std::string seenNote_;
    std::weak_ptr<LineList> list_;
};

TEST_F(KeptWindow, KeysGoToTheWindowWithTheFocusAndEachShowsWhatTheOtherWrites) {
    openCounter();
    user.enter("1001").press(Key::f7).expectScreen("lista").expectFocus("Obs");
    user.enter("frágil").expectValue("Obs", "frágil");
    EXPECT_EQ(list_.lock()->note, "frágil");
    EXPECT_THAT(linesOnShow(), ElementsAre("1001"));

    user.focusWindow().expectScreen("teste").expectFocus("Código").expectValue("Obs da lista", "frágil");
    user.enter("1002");
    EXPECT_EQ(code_, "");
    user.focusWindow("lista").expectScreen("lista");
    EXPECT_THAT(linesOnShow(), ElementsAre("1001", "1002"));

    // A click on a control of the window under the list gives it the focus and acts there.
    user.click("Código").expectScreen("teste").type("99").focusWindow().expectScreen("lista");
    EXPECT_EQ(list_.lock()->note, "frágil");
}

TEST_F(KeptWindow, ClosingEitherWindowLeavesTheOtherAsItWas) {
    openCounter();
    user.press(Key::f7).focusWindow("teste").type("12");
    user.focusWindow("lista").click("Fechar").expectScreen("teste").expectFocus("Código").expectValue("Código", "12");
    EXPECT_TRUE(list_.expired());
    user.enter();
    EXPECT_EQ(lines_.size(), 1U);

    // Once the opener has closed and the program has returned, the list is still worked until it closes.
    user.press(Key::f7).focusWindow("teste").press(Key::escape).expectScreen("lista");
    EXPECT_TRUE(user.running());
    EXPECT_THAT(linesOnShow(), ElementsAre("12"));
    user.type("ok").expectValue("Obs", "ok").click("Fechar").expectFinished();
    EXPECT_TRUE(list_.expired());
}

TEST_F(KeptWindow, AScreenOpenedAboveBothHoldsThemUntilItCloses) {
    form.onKey(Key::f8, [this] { (void)desktop.confirm("Continua?"); });
    openCounter();
    user.press(Key::f7).focusWindow("teste").press(Key::f8).expectMessage("Continua?");
    EXPECT_THROW(user.focusWindow("lista"), std::runtime_error);
    EXPECT_THROW(user.click("Fechar"), std::runtime_error);
    user.answer(Answer::yes).expectScreen("teste").focusWindow().expectScreen("lista");
}

// A message that a window kept above its opener shows is closed as well by a click on its button as by a key: either
// way the focus is back in that window, never in the opener under it.
TEST_F(KeptWindow, AMessageOfTheKeptWindowGivesItBackTheFocusHoweverItIsClosed) {
    openCounter();
    const std::function<void()> closings[]{[&] { user.press(Key::enter); }, [&] { user.click("OK"); }};
    for (const auto& close : closings) {
        user.expectScreen("teste").press(Key::f7).expectScreen("lista").press(Key::f8);
        ASSERT_EQ(user.screen().message, "Linha inválida");
        close();
        user.expectScreen("lista").expectFocus("Obs").type("x").expectValue("Obs", "x");
        user.press(Key::f9).click("Sim").expectScreen("lista").expectFocus("Obs");
        user.click("Fechar").expectScreen("teste");
    }
}

TEST_F(KeptWindow, OnlyAKeptWindowThatTakesInputIsBroughtForward) {
    std::vector<bool> found;
    form.onKey(Key::f8, [&] { found.push_back(desktop.focusKept("lista")); });
    // From a screen that holds its opener, the list under it cannot have the focus.
    form.onKey(Key::f9, [&] {
        Form other{desktop, "outra", "Outra"};
        other.text("Nome", code_, 10);
        other.onKey(Key::f8, [&] { found.push_back(desktop.focusKept("lista")); });
        other.run();
    });
    openCounter();
    user.press(Key::f8).expectScreen("teste");
    user.press(Key::f7).focusWindow("teste").press(Key::f8).expectScreen("lista").expectFocus("Obs");
    user.focusWindow("teste").press(Key::f9).expectScreen("outra").press(Key::f8).expectScreen("outra");
    EXPECT_THAT(found, ElementsAre(false, true, false));
}

// A window of its own that hides those under it leaves them no key and no click; one that only covers its opener, as
// a list beside filling the screen, leaves it the keys once it has the focus.
TEST_F(KeptWindow, AHiddenWindowTakesNoKeyAndNoClickWhileACoveredOneStillDoes) {
    std::string typed;
    const auto openFilling = [&](std::string id, bool hides) {
        const auto window = std::make_shared<Form>(desktop, std::move(id), "");
        window->fullScreen().text("Campo", typed, 10);
        if (hides) window->hidesWindowsUnder();
        window->openAbove(window);
    };
    form.onKey(Key::f8, [&] { openFilling("cobre", false); });
    form.onKey(Key::f9, [&] { openFilling("propria", true); });
    openCounter();

    user.press(Key::f8).expectScreen("cobre").focusWindow("teste").expectScreen("teste").enter("1001");
    ASSERT_EQ(lines_.size(), 1U);
    user.focusWindow("cobre").press(Key::escape).expectScreen("teste");

    user.press(Key::f9).expectScreen("propria");
    EXPECT_THROW(user.focusWindow("teste"), std::runtime_error);
    EXPECT_THROW(user.focusWindow(), std::runtime_error);
    EXPECT_THROW(user.click("Obs da lista"), std::runtime_error);
    user.enter("1002").expectScreen("propria");
    EXPECT_EQ(lines_.size(), 1U);
    EXPECT_EQ(typed, "1002");

    // Closed, it gives the keys back to its opener, which is in sight again.
    user.press(Key::escape).expectScreen("teste").enter("1003");
    EXPECT_EQ(lines_.size(), 2U);
}

}  // namespace
}  // namespace orvak::forms
