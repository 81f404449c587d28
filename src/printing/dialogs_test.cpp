/*
 * Plays the cashier's keys against the dialogs and reads the results after `expectFinished`.
 */
#include "printing/dialogs.h"

#include "support/shop/shop.h"

namespace orvak::printing {
namespace {

using PrintDialogs = support::ShopTest;

TEST_F(PrintDialogs, TheWholeNoteQuestionCanOnlyBeLeftWithAValidLetter) {
    std::string answer;
    cashier.start([&] { answer = askWholeNote(station); });
    // Esc must do nothing, `x` must be refused, and the small `t` must come back as a capital.
    cashier.press(forms::Key::escape).enter("x").expectMessage("Tipo de opção Invalida").enter("t").expectFinished();
    EXPECT_EQ(answer, "T");
}

TEST_F(PrintDialogs, LeavingAnIndexClosesTheDialog) {
    Indices indices;
    cashier.start([&] { indices = askIndices(station); }).enter("1,25").expectFinished();
    EXPECT_EQ(indices.indice1, "1.25"_d);
}

TEST_F(PrintDialogs, EnterDropsTheExtraMessage) {
    // Starts with a value, so that the nothing expected at the end can only come from the dialog.
    std::optional<std::string> message = "";
    cashier.start([&] { message = askExtraMessage(station, "menext"); }).enter("TEXTO").expectFinished();
    EXPECT_EQ(message, std::nullopt);
}

}  // namespace
}  // namespace orvak::printing
