#pragma once

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "support/screens/operator.h"

namespace orvak::support {

/// For screens that need nothing but a desktop.
class ScreenTest : public testing::Test {
protected:
    /// Runs `form` up to its first input.
    void open() {
        user.start([this] { accepted = form.run(); });
    }

    void TearDown() override { user.stop(); }

    forms::Desktop desktop;
    forms::Form form{desktop, "teste", "Teste"};
    bool accepted = false;
    Operator user{desktop};
};

}  // namespace orvak::support
