#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "support/screens/operator.h"

namespace orvak::support {

/// A message box as a user meets a refusal: that text under that title, with one OK button, which is then pressed.
inline void expectPlainMessage(Operator& cashier, std::string_view title, const std::string& text) {
    const forms::Snapshot box = cashier.screen();
    ASSERT_EQ(box.kind, forms::Snapshot::Kind::message) << box.describe();
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.message, text);
    std::vector<std::string> buttons;
    for (const forms::ControlSnapshot& control : box.controls) {
        if (control.kind == forms::ControlSnapshot::Kind::button) buttons.push_back(control.caption);
    }
    EXPECT_THAT(buttons, testing::ElementsAre("OK"));
    cashier.press(Key::enter);
}

}  // namespace orvak::support
