#include "support/screens/lists_beside.h"

#include "data/tables/plano.h"
#include "reports/notes_by_party.h"
#include "reports/products_by_supplier.h"
#include "reports/titles/payables.h"
#include "reports/titles/receivables.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using forms::Key;

/// A list beside a report screen's filter, opened before a run.
struct FilterCase {
    const char* name;
    support::ListBesideAt beside;
    /// Opens the screen and the list from the filter; the list is on top.
    std::function<void(support::Operator&)> open;
    /// From the filter, in the screen's window: runs the report, which the screen stays for.
    std::function<void(support::Operator&)> run;
};

/// Every list beside a report's filter belongs to the run that it was opened for: once the report has run and the
/// screen stands for the next, what is chosen in it reaches no filter; chosen before, the row reaches the filter.
class ReportListsBeside : public support::ShopTest {
protected:
    ReportListsBeside() { shop.add(data::plano::table, "codigo|descricao\n10100001|ALUGUEL"); }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    /// Lets go of what the run showed, until the screen is on top again.
    static void backTo(support::Operator& op, const std::string& window) {
        while (op.running() && op.screen().id != window) {
            if (op.screen().kind == forms::Snapshot::Kind::message) {
                op.enter();
            } else {
                op.press(Key::escape);
            }
        }
    }

    /// Enter from the filter on, until the report has run and shown what it found; then back to the screen.
    static void runFromHere(support::Operator& op, const std::string& window) {
        constexpr int fieldsAtMost = 12;
        for (int field = 0; field < fieldsAtMost && op.screen().id == window; ++field) op.enter();
        EXPECT_NE(op.screen().id, window) << "the report did not run";
        backTo(op, window);
    }

    /// The titles due, with the focus on its filter `fieldsBefore` fields down, and the list beside it open.
    FilterCase dueTitles(const char* name, support::ListBesideAt beside, int fieldsBefore) {
        return {name, beside,
                [this, fieldsBefore](support::Operator& op) {
                    op.start([this] { showDueTitles(station); }).expectScreen("avencer");
                    for (int field = 0; field < fieldsBefore; ++field) op.enter();
                    op.press(Key::f2);
                },
                [](support::Operator& op) { runFromHere(op, "avencer"); }};
    }

    std::vector<FilterCase> cases() {
        return {
            {"products by supplier",
             {"forpro", "tabfor", "Codigo Fornecedor"},
             [this](support::Operator& op) {
                 op.start([this] { showProductsBySupplier(station); }).expectScreen("forpro").enter().press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter().enter().enter().enter().expectFocus("Data Final").enter();
                 backTo(op, "forpro");
             }},
            {"exit notes by carrier",
             {"forfrete", "tabtran", "Transp."},
             [this](support::Operator& op) {
                 op.start([this] { showExitNotesByCarrier(station); }).expectScreen("forfrete").enter().press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter().enter().expectFocus("Data Final").enter();
                 backTo(op, "forfrete");
             }},
            {"payables due",
             {"relpag", "tbcusto", "Conta"},
             [this](support::Operator& op) {
                 op.start([this] { showPayablesDue(station); }).expectScreen("relpag").enter().enter().enter();
                 op.expectFocus("Conta").press(Key::f2);
             },
             [](support::Operator& op) {
                 op.enter().enter().enter();
                 backTo(op, "relpag");
             }},
            dueTitles("due titles' customer", {"avencer", "clienteb", "Cliente"}, 4),
            dueTitles("due titles' seller", {"avencer", "venda", "Vendedor"}, 5),
        };
    }
};

TEST_F(ReportListsBeside, AChoiceMadeAfterTheReportRanReachesNoFilterAndOneBeforeDoes) {
    for (const FilterCase& each : cases()) {
        SCOPED_TRACE(each.name);
        each.open(cashier);
        cashier.expectScreen(each.beside.list).focusWindow(each.beside.window).expectFocus(each.beside.field);
        each.run(cashier);
        ASSERT_TRUE(cashier.running());
        support::expectChoiceDropped(cashier, each.beside);
        cashier.stop();

        // The control: chosen before the run, the row reaches the filter.
        each.open(cashier);
        support::expectChoiceLands(cashier, each.beside);
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::reports
