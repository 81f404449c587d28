/*
 * Lets menu tests start the main screen or a single action as the cashier, each time stopping
 * whatever ran before.
 */
#pragma once

#include "menus/launcher.h"
#include "menus/main_screen.h"
#include "support/shop/shop.h"

namespace orvak::menus {

class MenusTest : public support::ShopTest {
protected:
    support::Operator& openMainScreen() {
        cashier.stop();
        return cashier.start([this] { runMainScreen(station); }).expectScreen("DRAVO");
    }

    support::Operator& launch(std::string_view action) { return launch(station, action); }

    // The action is captured as a view, so its text must outlive the run.
    support::Operator& launch(common::Station& at, std::string_view action) {
        cashier.stop();
        return cashier.start([&at, action] { Launcher{at}.launch(action); });
    }
};

}  // namespace orvak::menus
