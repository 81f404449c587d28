/*
 * Works whole screens through the fixture's `form` and `desktop` and a simulated `user`, checking
 * the focus, the messages, and the values shown and stored. A test first describes its fields and
 * hooks, then calls `open`, then drives the screen with a chain of keys and clicks. The hooks hold
 * references to the test's locals, so what a field stores or a hook logs is what the assertions
 * read. Numbers are typed and shown with a decimal comma, while the pictures and the `_d` literals
 * use a point.
 */
#include "platform/forms/form.h"

#include <gmock/gmock.h>

#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "support/basics/temporary_root.h"
#include "support/screens/screen_test_base.h"

namespace orvak::forms {
namespace {

using testing::ElementsAre;
using FormTest = support::ScreenTest;

TEST_F(FormTest, HooksRunInOrderAndOnlyOnceAroundADialog) {
    std::vector<std::string> log;
    for (const std::string name : {"A", "B", "C"}) {
        // The hooks copy `name`, which ends with each turn of the loop, long before they run;
        // `log` is held by reference.
        form.text(name, 5)
            .canEnter([&, name] { return name != "B"; })
            .onEnter([&, name] { log.push_back("enter " + name); })
            .onLeave([&, name](Key key) {
                log.push_back("leave " + name + " " + nameOf(key));
                desktop.message("Oi");
            })
            .onLeft([&, name](Key) { log.push_back("left " + name); });
    }
    open();
    // B refuses to be entered, so Tab goes from A to C and Up from C back to A. The message opened
    // inside each leave hook takes the focus for a while, yet must not make the hooks run again.
    user.press(Key::tab).expectMessage("Oi").expectFocus("C").press(Key::up).expectMessage("Oi");
    EXPECT_THAT(log, ElementsAre("enter A", "leave A Tab", "left A", "enter C", "leave C Up", "left C", "enter A"));
}

TEST_F(FormTest, ARefusalKeepsTheFocusAndShowsWhatTheHookPutBack) {
    Decimal price = 10;
    form.number("Preço", price, "99,999.99").onLeave([&] {
        if (price > 0) return form.accept();
        // The typed 0 is already in `price` when the hook runs. The hook's 7 replaces it, and the
        // refused field is read again and shows 7,00. The later 1234,5 is above 0 and is accepted.
        price = 7;
        return form.refuse("Valor inválido");
    });
    open();
    user.enter("0").expectMessage("Valor inválido").expectValue("Preço", "7,00").enter("1234,5").expectFinished();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(price, "1234.5"_d);
}

TEST_F(FormTest, PasswordsShowDotsOrStarsAndKeepWhatIsTyped) {
    std::string dotted;
    std::string starred;
    form.text("A", dotted, 8).password();
    form.text("B", starred, 8).starredPassword();
    open();
    // One sign is shown for each character typed, while the bound strings receive the text itself.
    user.type("ab1").expectValue("A", "•••").enter().type("cd2").expectValue("B", "***").enter();
    EXPECT_EQ(dotted, "ab1");
    EXPECT_EQ(starred, "cd2");
}

TEST_F(FormTest, PoliciesSayWhichKeysLeaveAndWhichAreChecked) {
    int checks = 0;
    form.keys(keys::enterOrUp);
    form.text("A", 5);
    form.text("B", 5).onLeave([&] { ++checks; });
    form.text("C", 5).keys(keys::leftGoesBack);
    form.closeButton();
    open();
    // Enter takes the focus to B. Tab, Down and the click on C are not in the form's policy and
    // leave it there; Up goes back to A without running B's hook, so nothing is counted.
    user.enter().press(Key::tab).press(Key::down).click("C").expectFocus("B").press(Key::up).expectFocus("A");
    EXPECT_EQ(checks, 0);
    // Leaving B by Enter runs the one check. C has a policy of its own: the first Left only moves
    // the caret before the x, and the second, at the start of the text, goes back to B. The close
    // button then leaves B unchecked.
    user.enter().enter().type("x").press(Key::left).expectFocus("C").press(Key::left).expectFocus("B");
    user.click("Sair").expectFinished();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(accepted);
}

TEST_F(FormTest, AScannerBurstSurvivesScreensAndMessagesThatOpenMeanwhile) {
    std::vector<std::string> sold;
    std::string code;
    form.text("Código", code, 14).onLeave([&] {
        // Empties the bound code at once, so that the next scan starts in a blank field whatever
        // this one leads to.
        const auto typed = std::exchange(code, "");
        if (typed == "9") return form.refuse("Codigo Invalido");
        Form dialog{desktop, "quantidade", "Quantidade"};
        auto& quantity = dialog.acceptAtEnd().text("Quantidade", 3);
        dialog.run();
        // The field belongs to `dialog`, so its value can still be read after `run` has returned,
        // but not beyond this scope.
        sold.push_back(typed + "x" + quantity.value());
        return Verdict::stay();
    });
    open();
    // All the keys are typed ahead. 1 opens the dialog and 2 answers it, 9 is refused, and 3 and 4
    // must still reach the field and a second dialog in spite of the message.
    user.type("1\n2\n9\n3\n4\n").expectMessage("Codigo Invalido");
    EXPECT_THAT(sold, ElementsAre("1x2", "3x4"));
}

TEST_F(FormTest, APickedValueIsCheckedAsIfTyped) {
    std::optional<std::string> pick;
    std::string code = "1";
    form.text("Grupo", code, 3).lookup([&] { return pick; }).onLeave([&] {
        return code == "7" ? Verdict::goOn() : form.refuse("Grupo não cadastrado.");
    });
    form.text("Nome", 10);
    open();
    // An empty pick changes nothing and runs no check: the leave hook would have refused the 1
    // that is there.
    user.press(Key::f2).expectValue("Grupo", "1");
    pick = "5";
    user.press(Key::f2).expectMessage("Grupo não cadastrado.");
    pick = "7";
    // A picked value that passes also moves the focus on, with no Enter needed.
    user.press(Key::f2).expectFocus("Nome");
}

TEST_F(FormTest, HooksRedirectAndHideWithoutLosingTheFocus) {
    bool awaitingQuantity = false;
    auto& code = form.text("Código", 5).visibleWhen([&] { return !awaitingQuantity; });
    auto& quantity = form.integer("Quantidade", 0, 3).visibleWhen([&] { return awaitingQuantity; });
    auto& pages = form.pages();
    // Entering this field presses Enter at once, so the focus passes on from it.
    pages.page("Um").text("Vendedor", 3).onEnter([&] { form.press(Key::enter); });
    auto& total = pages.page("Dois").text("Total", 3);
    code.onLeave([&] { awaitingQuantity = true; }).onKey(Key::escape, [&] { total.focus(); });
    quantity.onKey(Key::escape, [&] { awaitingQuantity = false; }).onLeave([&] {
        // Code is hidden while the flag is set, so the flag is cleared before the verdict sends
        // the focus there.
        awaitingQuantity = false;
        return Verdict::goTo(code);
    });
    open();
    user.enter("1").expectFocus("Quantidade").enter("2").expectFocus("Código").press(Key::escape).expectFocus("Total");
    // Giving the focus to Total has turned to the second page, which holds it; pages count from 0.
    EXPECT_EQ(pages.current(), 1);
    // Here Esc hides the very field that has the focus, which must then land on one that is
    // visible.
    user.fill("Código", "1").press(Key::escape).expectFocus("Total");
    EXPECT_FALSE(user.sees("Quantidade"));
}

TEST_F(FormTest, TheInnermostBindingWinsAndSeesWhatWasTyped) {
    std::string text;
    std::vector<std::string> log;
    form.text("A", text, 5).onKey(Key::f5, [&] { log.push_back("field " + text); });
    form.legend(Key::f5, "<F5> Gravar", [&] { log.push_back("form"); });
    form.buttons().button("&Gerar", [&] { log.push_back("button"); });
    desktop.hotKey(alt('M'), [&] { log.push_back("hot"); });
    open();
    // The click on the hint presses F5 while A has the focus, so A's binding runs and already
    // finds `ab` stored. Alt+G then takes the focus to the button, so the next F5 meets no field
    // binding and falls to the form's.
    user.type("ab").click("Gravar").press(alt('G')).press(Key::f5).press(alt('M'));
    EXPECT_THAT(log, ElementsAre("field ab", "button", "form", "hot"));
}

TEST_F(FormTest, MenusSkipWhatIsDisabledAndRunTheChoiceAfterClosing) {
    std::string chosen;
    bool allowed = false;
    auto& registers = form.menuBar().submenu("&Cadastro");
    registers.item("Produto", [&] { chosen = "produto"; }).enabledWhen([&] { return allowed; });
    registers.separator();
    registers.submenu("Cliente").item("Fisica", [&] { chosen = "fisica"; });
    form.menuBar().item("&Sair", [&] { form.close(); });
    open();
    // Produto is disabled and the separator cannot be chosen, so the menu opens on Cliente; Right
    // opens its submenu and Enter runs Fisica.
    user.press(alt('C')).press(Key::right).press(Key::enter);
    EXPECT_EQ(chosen, "fisica");
    EXPECT_THROW(user.menu("Cadastro > Produto"), std::runtime_error);
    // The condition is asked again at each use, so changing the flag is enough and the menu need
    // not be rebuilt.
    allowed = true;
    user.menu("Cadastro > Produto");
    EXPECT_EQ(chosen, "produto");
    // F10 opens the bar on Cadastro and Right moves to Sair. Standing on an item does not run it,
    // so the screen is still there until Enter.
    user.press(Key::f10).press(Key::right).expectScreen("teste").press(Key::enter).expectFinished();
}

TEST_F(FormTest, ChoicesAreMadeByKeyAndByMouse) {
    int order = 0;
    int state = -1;
    bool print = false;
    bool active = false;
    form.options("Ordem", order, {"Código", "Nome", "Grupo"});
    form.dropDown("UF", state, {"ES", "MG", "RJ"});
    form.yesNo("Imprimir", print);
    form.check("Ativo", active);
    open();
    // Down moves the options from 0 to 1. In the list, Space opens it, Down goes from ES to MG and
    // Enter picks index 1. The yes/no field ignores the x and takes the s as yes.
    user.press(Key::down).enter().type(" ").press(Key::down).press(Key::enter).enter().enter("xs").click("Ativo");
    EXPECT_EQ(std::tuple(order, state, print, active), std::tuple(1, 1, true, true));
    user.click("Grupo").expectValue("Ordem", "Grupo");
}

TEST_F(FormTest, ADateThatDoesNotExistCannotBeLeft) {
    Date date{2026, 1, 5};
    form.acceptAtEnd().date("Data", date);
    open();
    // The refused date is not stored, and the field goes back to the bound one. Dates are read day
    // first, so 1/3/26 is 1 March 2026.
    user.enter("31022026").expectMessage("O valor 31/02/2026 do campo 'Data' não é uma data.");
    user.expectValue("Data", "05/01/2026").enter("1/3/26");
    EXPECT_EQ(date, Date(2026, 3, 1));
}

TEST_F(FormTest, AnHourThatIsNoneCannotBeLeft) {
    std::string start = "08:00";
    std::string end;
    form.acceptAtEnd().time("H.Ini", start);
    form.time("H.Fim", end);
    open();
    // 2400 fails by its hour alone and 0860 by its minutes alone. The message shows the text as
    // masked, such as 24:00.
    for (const char* typed : {"9999", "2561", "2400", "0860"}) {
        const std::string shown = formatText(typed, "99:99");
        user.enter(typed).expectMessage(format("O valor {} do campo 'H.Ini' não é uma hora.", shown));
    }
    EXPECT_EQ(start, "08:00");
    // An hour left empty is none that was typed.
    user.enter("2359").press(Key::backspace, 4).enter();
    EXPECT_EQ(start, "23:59");
    EXPECT_EQ(end, "");
}

TEST_F(FormTest, ANumberThatItsFieldCannotHoldIsRefusedNamingTheField) {
    Decimal paid = 10;
    Decimal weight = 0;
    form.acceptAtEnd().number("Valor Pago", paid, "999,999.99");
    form.number("Peso", weight, "99,999.9999");
    open();
    // The picture has room for six whole digits and this number has seven; 150.000,00 has six and
    // is stored.
    user.enter("1500000,00")
        .expectMessage("O valor 1500000,00 não cabe no campo 'Valor Pago'.")
        .expectFocus("Valor Pago")
        .expectValue("Valor Pago", "10,00");
    EXPECT_EQ(paid, 10) << "nothing cut is stored";
    user.enter("150.000,00")
        .enter("2.75")
        .expectMessage(
            "O valor 2.75 do campo 'Peso' não é um número: o ponto separa os milhares, e a vírgula os decimais.");
    EXPECT_EQ(weight, 0);
    user.enter("2.750,5").expectFinished();
    EXPECT_EQ(std::pair(paid, weight), std::pair(Decimal{150'000}, "2750.5"_d));
}

TEST_F(FormTest, ANumberThatItsTableColumnCannotKeepIsRefusedAndItsDecimalsAreTheColumns) {
    // The width counts the decimal point: 12 with 6 decimals leaves 5 whole digits. So
    // 99999.999999 just fits, while 123456.123456 needs 13 places, although the picture would take
    // it.
    constexpr tables::NumberField unitario{"unitario", tables::FieldType::number, 12, 6};
    constexpr tables::NumberField qcarga{"qcarga", tables::FieldType::number, 18, 2};
    Decimal price = 1;
    Decimal weight = 0;
    Decimal rate = 0;
    form.acceptAtEnd().number("Valor Unitário", price, "999999.999999").keeps(unitario);
    // Here the column comes with the binding instead of through `keeps`, and limits the field in
    // the same way.
    form.number("Peso", forms::Binding<Decimal>{weight}.keeping(qcarga), "99,999.9999");
    form.number("IPI %", rate, "99.99").keeps(tables::NumberField{"ipicomp", tables::FieldType::number, 4, 2});
    open();
    user.enter("123.456,123456")
        .expectMessage("O valor 123.456,123456 não cabe no campo 'Valor Unitário'.")
        .expectFocus("Valor Unitário");
    EXPECT_EQ(price, 1) << "nothing is stored that the column cannot keep";
    user.enter("99.999,999999").expectFocus("Peso");
    EXPECT_EQ(price, "99999.999999"_d);
    user.enter("1,2345").expectFocus("IPI %");
    EXPECT_EQ(weight, "1.23"_d) << "the decimals that the column does not keep are not taken";
    user.enter("12,55").expectMessage("O valor 12,55 não cabe no campo 'IPI %'.");
    // The width is measured with all the column's decimals: 12,5 counts as 12.50, five places
    // where the column has four.
    user.enter("12,5").expectMessage("O valor 12,5 não cabe no campo 'IPI %'.");
    user.enter("9,99").expectFinished();
    EXPECT_EQ(rate, "9.99"_d) << "a column keeps no number wider than its width says with all its decimals";
}

/// The act copies the value into a narrower column and computes a total from it: the value is refused, naming its
/// field, where either cannot keep it, and takes no more decimals than the narrowest column keeps.
TEST_F(FormTest, ANumberIsHeldAgainstEveryColumnItIsCopiedIntoAndTheFiguresMadeOfIt) {
    constexpr tables::NumberField valor{"valor", tables::FieldType::number, 12, 3};
    constexpr tables::NumberField pago{"pago", tables::FieldType::number, 10, 2};
    Decimal value = 0;
    Decimal quantity = 0;
    form.acceptAtEnd().number("Valor", value, "999,999,999.9999").keeps(valor).keeps(pago);
    // `value` is read when the quantity is checked, so the product uses what Valor has stored by
    // then.
    form.number("Quantidade", quantity, "9999999999").keepsFigure([&](const Decimal& typed) {
        return fitsPicture(typed * value, "9,999,999.99");
    });
    open();
    // The first column would take it, as 12345678.910 fills exactly 12 places; the second refuses
    // it, as 12345678.91 needs 11 and has 10.
    user.enter("12.345.678,91").expectMessage("O valor 12.345.678,91 não cabe no campo 'Valor'.").expectFocus("Valor");
    EXPECT_EQ(value, 0);
    user.press(ctrl('A')).enter("10,1234").expectFocus("Quantidade");
    EXPECT_EQ(value, "10.12"_d) << "the decimals that the narrower column lacks are not taken";
    // 1000000 times 10.12 is 10,120,000, one whole digit more than the picture of the total holds.
    // 98814 gives 999,997.68, which fits.
    user.enter("1000000").expectMessage("O valor 1000000 não cabe no campo 'Quantidade'.").expectFocus("Quantidade");
    EXPECT_EQ(quantity, 0);
    user.press(ctrl('A')).enter("98814").expectFinished();
    EXPECT_EQ(quantity, 98814);
}

TEST_F(FormTest, ViewersScrollAndSurviveNewOrDamagedContents) {
    support::TemporaryRoot root;
    auto& viewer = form.viewer().text("linha 1\nlinha 2");
    // These bytes are no picture, and the screen must open all the same.
    form.image("no picture");
    form.onKey(Key::f2, [&] { viewer.html("<b>Olá</b><img src='/etc/passwd'>"); });
    form.onKey(Key::f3, [&] { viewer.pdf("%PDF-1.4 cut short"); });
    open();
    user.expectText("linha 2");
    for (const Key key : {Key::end, Key::f2, Key::f3}) {
        // Scrolling and taking a picture of the screen make the viewer draw each content, so
        // damage that shows only in drawing is met as well.
        user.press(key).press(Key::pageDown).screenshot(root.folder() + "/viewer.png");
    }
    user.expectText("(PDF)").press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::forms
