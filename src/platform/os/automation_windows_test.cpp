/*
 * Exercises late-bound automation against the scripting runtime's dictionary, a component that
 * stores what it is given and so can hand each value back. The first test sends several kinds of
 * value through calls and compares what returns. The second changes a property, then checks that
 * failures carry the expected numbers.
 */
#include <gtest/gtest.h>

#include "platform/os/automation.h"

namespace orvak::os {
namespace {

/// Wine, like Windows, registers the scripting runtime's components.
class WindowsAutomation : public testing::Test {
protected:
    std::shared_ptr<Component> create(std::string_view progId) { return *automation->create(progId); }

    std::unique_ptr<Automation> automation = systemAutomation();
};

TEST_F(WindowsAutomation, CallsAComponentsMembersByNameWithEveryKindOfValue) {
    const std::shared_ptr<Component> dictionary = create("Scripting.Dictionary");
    const Decimal price = *Decimal::parse("1.25");
    dictionary->call("Add", {"inteiro", 42});
    dictionary->call("Add", {"preço", price});
    dictionary->call("Add", {"texto", "Ação 007"});
    dictionary->call("Add", {"sim", true});
    // The dictionary holds itself, so the component read back under this key must also count five
    // entries.
    dictionary->call("Add", {"outro", dictionary});

    EXPECT_EQ(dictionary->get("Count"), Variant{5});
    EXPECT_EQ(dictionary->call("Item", {"inteiro"}), Variant{42});
    EXPECT_EQ(dictionary->call("Item", {"preço"}), Variant{price});
    EXPECT_EQ(dictionary->call("Item", {"texto"}), Variant{"Ação 007"});
    EXPECT_EQ(dictionary->call("Item", {"sim"}), Variant{true});
    EXPECT_EQ(dictionary->call("Item", {"outro"}).component()->get("Count"), Variant{5});
    EXPECT_EQ(dictionary->call("Exists", {"ausente"}), Variant{false});
    // Reading a missing key makes this dictionary add it with an empty value, so this check comes
    // after those of the count and of Exists.
    EXPECT_TRUE(dictionary->call("Item", {"ausente"}).empty());
}

TEST_F(WindowsAutomation, ChangesPropertiesAndReportsFailures) {
    const std::shared_ptr<Component> dictionary = create("Scripting.Dictionary");
    constexpr int textCompare = 1;
    // The dictionary accepts a new compare mode only while it is empty, so this precedes the first
    // Add.
    dictionary->set("CompareMode", textCompare);
    EXPECT_EQ(dictionary->get("CompareMode"), Variant{textCompare});
    dictionary->call("Add", {"Chave", 1});
    EXPECT_EQ(dictionary->call("Exists", {"CHAVE"}), Variant{true});

    const auto numberOf = [&](auto call) {
        try {
            call();
        } catch (const Error& error) {
            return error.number();
        }
        // Reached only when nothing was thrown; no expectation below uses this number, so a call
        // that succeeds fails its check.
        return ErrorNumber::refused;
    };
    EXPECT_EQ(numberOf([&] { dictionary->call("NoSuchMember"); }), ErrorNumber::componentFailed);
    EXPECT_EQ(numberOf([&] { dictionary->call("Add", {"chave", 2}); }), ErrorNumber::componentFailed);
    EXPECT_EQ(automation->create("Nenhum.Componente").error().number(), ErrorNumber::componentNotInstalled);
}

}  // namespace
}  // namespace orvak::os
