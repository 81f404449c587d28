/*
 * Checks through the scripted cashier that a window is remembered by its whole title and that
 * typing during a lock is lost.
 */
#include "common/screens/main_window.h"

#include "platform/forms/form.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using MainWindow = support::ShopTest;

TEST_F(MainWindow, ComesBackOnlyWhenItWasFoundByItsWholeTitle) {
    cashier.start([&] {
        forms::Form form{shop.desktop, "principal", "Loja "};
        form.fullScreen().showDuring([&] {
            // The form's title ends in a blank, so this one matches nothing, and the single "to
            // the front" expected below comes from the next line.
            EXPECT_FALSE(RememberedWindow(shop.desktop, "Loja").bringBack());
            EXPECT_TRUE(RememberedWindow(shop.desktop, "Loja ").bringBack());
        });
    });
    EXPECT_THAT(cashier.transcript(), testing::Contains("window: to the front").Times(1));
}

TEST_F(MainWindow, WhatIsTypedDuringALockIsDropped) {
    cashier.start([&] {
        forms::Form form{shop.desktop, "tela", "Tela"};
        form.text("Primeiro", 5).onLeave([&] { const InputLock lock{shop.desktop}; });
        form.text("Segundo", 5);
        form.run();
    });
    // The line break leaves "Primeiro", whose handler creates and ends a lock at once; "perdi",
    // still waiting, is dropped with it.
    cashier.type("a\nperdi").expectFocus("Segundo").expectValue("Segundo", "");
}

}  // namespace
}  // namespace orvak::common
