/*
 * Puts the desktop's boxes, notices, waits and error handling under a scripted operator and checks
 * what the blocked calls return. A test sets up hooks on the form, starts it with `open` or
 * `user.start`, and sends keys through `user`; the hooks store their results in locals captured by
 * reference. A box, an inner screen or a wait holds its caller until the script deals with it, so
 * the order of the scripted steps decides which call gets which answer.
 */
#include "platform/forms/desktop.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "support/screens/screen_test_base.h"

namespace orvak::forms {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using DesktopTest = support::ScreenTest;

TEST_F(DesktopTest, QuestionsAreAnsweredByPresetLetterAndEscape) {
    std::vector<Answer> answers;
    user.start([&] {
        answers.push_back(desktop.ask("Um?", Buttons::yesNo, {.preset = Answer::no}));
        answers.push_back(desktop.ask("Dois?", Buttons::yesNo, {.preset = Answer::no}));
        answers.push_back(desktop.ask("Três?", Buttons::yesNoCancel));
        answers.push_back(desktop.ask("Quatro?", Buttons::retryCancel));
    });
    // Enter takes the preset `no` of "Um?", the letter S answers "Dois?" with yes in spite of the
    // same preset, and Escape cancels "Três?". The list of answers therefore also proves the order
    // in which the boxes came.
    user.press(Key::enter).press(keyOf('s')).press(Key::escape).expectMessage("Quatro?").answer(Answer::retry);
    EXPECT_THAT(answers, ElementsAre(Answer::no, Answer::yes, Answer::cancel, Answer::retry));
}

TEST_F(DesktopTest, AnOkBoxTellsEscapeFromOkOnlyWhenAsked) {
    std::vector<Answer> answers;
    user.start([&] {
        answers.push_back(desktop.ask("Um", Buttons::ok));
        answers.push_back(desktop.ask("Dois", Buttons::ok, {.escapeCancels = true}));
        answers.push_back(desktop.ask("Três", Buttons::ok, {.escapeCancels = true}));
    });
    // Escape on a plain OK box still gives `ok`; with `escapeCancels` it gives `cancel`. "Três"
    // gets no key of its own: once `expectMessage` has met it, it counts as answered with OK.
    user.press(Key::escape).press(Key::escape).expectMessage("Três").expectFinished();
    EXPECT_THAT(answers, ElementsAre(Answer::ok, Answer::cancel, Answer::ok));
}

TEST_F(DesktopTest, ABoxHasTheIconAndTitleItIsGivenAndNoneWhereItIsGivenNone) {
    desktop.setTitle("Programa");
    struct Case {
        Buttons buttons;
        MessageOptions options;
        Icon icon;
        std::string title;
    };
    // An option left out differs from one given as empty. A yes/no box without an icon gets the
    // question mark, but `Icon::none` removes it; a missing title falls back to "Programa", but ""
    // stays blank.
    const std::vector<Case> cases{{Buttons::ok, {}, Icon::none, "Programa"},
                                  {Buttons::ok, {.title = "", .icon = Icon::information}, Icon::information, ""},
                                  {Buttons::yesNo, {}, Icon::question, "Programa"},
                                  {Buttons::yesNo, {.title = "Aviso"}, Icon::question, "Aviso"},
                                  {Buttons::yesNo, {.icon = Icon::none}, Icon::none, "Programa"},
                                  {Buttons::retryCancel, {.icon = Icon::error}, Icon::error, "Programa"}};
    for (const Case& box : cases) {
        // The lambda refers to `box`, so the call must be over before the loop moves on; Escape
        // and `expectFinished` see to that for all three button sets.
        user.start([&] { std::ignore = desktop.ask("Caixa", box.buttons, box.options); });
        EXPECT_EQ(user.screen().icon, box.icon) << box.title;
        EXPECT_EQ(user.screen().title, box.title);
        user.press(Key::escape).expectFinished();
    }
}

TEST_F(DesktopTest, AnErrorInAHookReachesTheHandlerAndTheScreenGoesOn) {
    desktop.onError([&](const std::exception_ptr&) { desktop.message("Erro"); });
    auto& field = form.text("A", 3);
    field.onLeave([&] {
        if (field.value() == "x") throw refusal("falhou");
    });
    form.text("B", 3);
    open();
    // The "x" is in the field's value before `onLeave` runs, so the hook refuses it and the focus
    // stays on A. Backspace removes it, and "y" passes the same hook and moves on to B.
    user.enter("x").expectMessage("Erro").expectFocus("A").press(Key::backspace).enter("y").expectFocus("B");
}

TEST_F(DesktopTest, APassingNoticeGoesWithTheHookThatGaveItAndAPlainOneWaitsForAKey) {
    form.button("Gerar", [&] { desktop.passingNotice(" GERANDO  PEDIDO.PDF "); });
    form.button("Gravar", [&] { desktop.notice("Cadastrado com o código 7"); });
    // This hook does not return until the inner screen closes, which is what keeps its passing
    // notice up meanwhile.
    form.button("Abrir", [&] {
        desktop.passingNotice("Aguarde");
        Form inner{desktop, "dentro", "Dentro"};
        inner.button("Fim", [&] { inner.close(); });
        inner.run();
    });
    open();
    user.click("Gerar");
    // By the time `click` returns the hook has ended and its notice is gone, so the transcript is
    // where the test can still find it.
    EXPECT_EQ(user.screen().notice, "") << "the PDF is made and the note with it";
    EXPECT_THAT(user.transcript(), testing::Contains("notice:  GERANDO  PEDIDO.PDF "));
    user.click("Gravar");
    EXPECT_EQ(user.screen().notice, "Cadastrado com o código 7");
    user.click("Abrir").expectScreen("dentro");
    EXPECT_EQ(user.screen().notice, "Aguarde") << "the hook that gave it is still at work";
    // Closing the inner screen lets the outer hook return. Its notice goes then, and the earlier
    // plain one does not come back.
    user.click("Fim").expectScreen("teste");
    EXPECT_EQ(user.screen().notice, "");
}

TEST_F(DesktopTest, EndingTheProgramUnwindsEveryScreenPastTheErrorHandler) {
    auto held = std::make_shared<int>();
    desktop.onError([](const std::exception_ptr&) { FAIL(); });
    form.button("Abrir", [&] {
        // The copy raises the use count to 2 while the hook runs. It is back to 1 at the end only
        // if the stack of this hook was really unwound.
        const auto lock = held;  // NOLINT(performance-unnecessary-copy-initialization): the unwinding must free it
        Form inner{desktop, "dentro", ""};
        // Called two running screens deep: the code 3 has to pass `inner.run`, the hook and
        // `form.run` before `desktop.run` returns it.
        inner.button("Fim", [&] { desktop.endProgram(3); });
        inner.run();
    });
    int exitCode = -1;
    user.start([&] { exitCode = desktop.run([&] { form.run(); }); });
    user.click("Abrir").click("Fim").expectFinished();
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(desktop.depth(), 0);
}

TEST_F(DesktopTest, AWaitEndsByPeerEscapeOrLimitAndKeepsWhatWasTyped) {
    std::vector<WaitOutcome> outcomes;
    bool replied = false;
    int seconds = 0;
    form.text("Código", 5);
    // The timer goes on while its hook answers true, so the bound of 100 lies well above the 30
    // ticks that the test needs.
    form.every(1s, [&] { return ++seconds < 100; }).onKey(Key::f5, [&] {
        outcomes.push_back(desktop.wait([&] { return replied; }, {.text = "Aguarde", .limit = 30s}));
    });
    open();
    // `stopAtWait` has to come before the key that starts the wait; it lets the script type and
    // press Escape in the middle of it. Without it the wait runs on to its end within `press`, as
    // the next test shows.
    user.stopAtWait().press(Key::f5).expectText("Aguarde").stopAtWait().type("12").press(Key::escape);
    // The "12" typed during the cancelled wait is still in the field. The second wait then gets
    // its whole limit, 30 seconds, and the count of exactly 30 shows that the first one used up no
    // ticks.
    user.expectValue("Código", "12").stopAtWait().press(Key::f5).elapse(30s);
    EXPECT_EQ(seconds, 30);
    user.stopAtWait().press(Key::f5);
    // The condition reads `replied` by reference, so changing it while the wait is held is the
    // peer's answer.
    replied = true;
    user.finishWait();
    EXPECT_THAT(outcomes, ElementsAre(WaitOutcome::cancelled, WaitOutcome::timedOut, WaitOutcome::done));
}

TEST_F(DesktopTest, APeerThatKeepsSilentCostsScriptedTimeOnly) {
    std::vector<WaitOutcome> outcomes;
    int seconds = 0;
    // Each tick takes real time, as on a busy machine; the scripted wait still gives the screen all its ticks.
    form.every(1s,
               [&] {
                   std::this_thread::sleep_for(300ms);
                   return ++seconds < 100;
               })
        .onKey(Key::f5,
               [&] { outcomes.push_back(desktop.wait([] { return false; }, {.text = "Aguarde", .limit = 4s})); });
    open();
    const auto began = std::chrono::steady_clock::now();
    user.press(Key::f5);
    EXPECT_THAT(outcomes, ElementsAre(WaitOutcome::timedOut));
    EXPECT_EQ(seconds, 3);
    // Three ticks sleep for about 0.9 s of real time, while the limit is 4 s. Staying under 3 s
    // proves that the limit was counted in scripted time.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
}

TEST_F(DesktopTest, TheOperatorFailsAtOnceAndSaysWhatIsOnTheScreen) {
    form.text("Nome", "ANA", 5).onKey(Key::f5, [] { throw refusal("escapou"); }).onLeave([&] {
        desktop.message("Oi");
    });
    open();
    EXPECT_THAT([&] { user.expectMessage("Oi"); }, ThrowsMessage<std::runtime_error>(HasSubstr("> field Nome: ANA")));
    // The first Enter leaves the field, whose hook opens "Oi"; the second finds that box in the
    // way. The message must then be taken before F5 can reach the form.
    EXPECT_THAT([&] { user.enter().enter(); }, ThrowsMessage<std::runtime_error>(HasSubstr("in the way")));
    user.expectMessage("Oi");
    // No error handler is set here, so the refusal comes out of `press` itself and ends the form;
    // the next key finds nothing running.
    EXPECT_THAT([&] { user.press(Key::f5); }, ThrowsMessage<Error>("escapou"));
    EXPECT_THAT([&] { user.enter(); }, ThrowsMessage<std::runtime_error>(HasSubstr("not running")));
    EXPECT_THROW(desktop.message("Ninguém responde"), AutopilotError);
}

}  // namespace
}  // namespace orvak::forms
