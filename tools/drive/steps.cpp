/*
 * Passes each key or click through the cashier's `timed`, dropping the time it answers, and tells
 * the main screen by kind and id.
 */
#include "drive/steps.h"

namespace orvak::drive {

void press(Cashier& cashier, forms::Key key) {
    cashier.timed([&] { cashier.pilot().press({key}); });
}

void click(Cashier& cashier, const std::string& caption) {
    cashier.timed([&] { cashier.pilot().click(caption); });
}

bool isMainScreen(const forms::Snapshot& top) {
    return top.kind == forms::Snapshot::Kind::screen && top.id == "DRAVO";
}

}  // namespace orvak::drive
