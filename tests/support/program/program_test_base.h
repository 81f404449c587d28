#pragma once

#include "startup/program.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// The whole program on a private copy of the demonstration company.
///
/// The program makes a station of its own and reads the files when it starts. `shop` and `station` are for preparing
/// and inspecting those files: to change a switch, use `switchTo` and not `shop.switches()`.
class ProgramTest : public ShopTest {
protected:
    using ShopTest::ShopTest;

    /// Starts the program, anew if it has run before, and passes the splash.
    Operator& startProgram() {
        cashier.stop();
        cashier.start([this] { startup::runProgram(shop.devices()); });
        return cashier.expectScreen("splash").enter().expectScreen("pastatr");
    }

    /// Starts the program and goes as far as the main screen.
    Operator& logIn(const std::string& password = demo::userPassword) {
        return startProgram().enter().expectScreen("senha").enter(password);
    }

    /// Sets a key of the company's CONFIG.INI for the next start: `switchTo("[0015]", "N")`.
    void switchTo(const std::string& key, const std::string& value) {
        const os::Path file = station.folders().company / "CONFIG.INI";
        std::string text = shop.files().read(file);
        const std::size_t start = text.find(key) + key.size();
        shop.files().write(file, text.replace(start, text.find('|', start) - start, value));
        station.readSwitches();
    }
};

}  // namespace orvak::support
