#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "platform/forms/form.h"

// The shell that every stock, production and fiscal report shares. A report is a description:
//
//     ReportScreen screen{station, "forpro", "Relatório de Produto por Fornecedor"};
//     screen.fields().date("Data Inicial", filters.first);
//     screen.runsOnLeaving(screen.fields().date("Data Final", filters.last), forms::keys::anyKey);
//     screen.report([&] { preview(station, productsBySupplier(station, filters)); });
//     screen.rearm([&] { filters = keptAfterRun(filters); });
//     screen.show();
//
// The fields are bound to a struct of filters. The report reads them as they stand when it runs, through a pure query
// that gives its rows and totals, and hands those to one output road (roads.h). See docs/reports.md.
namespace orvak::reports {

class ReportScreen {
public:
    ReportScreen(common::Station& station, std::string id, std::string caption);

    common::Station& station() const { return station_; }
    forms::Form& form() { return form_; }
    /// Where the filter fields go, captions beside them.
    forms::Panel& fields() { return fields_; }

    /// What a run does, from the filters to the output.
    ReportScreen& report(std::function<void()> run);
    /// After each run the screen stays for another and `reset` puts back what does not keep; without it the screen
    /// closes after its run.
    ReportScreen& rearm(std::function<void()> reset);

    /// Leaving `field` by a key that `keys` checks (see key.h: Enter, Tab, the arrows, the page keys, the mouse) runs
    /// the report, once `check`, if given, lets the field go. Esc closes the screen unchecked, and a dialog that takes
    /// the focus never runs it.
    template <class T>
    forms::Field<T>& runsOnLeaving(forms::Field<T>& field, forms::KeyPolicy keys,
                                   std::function<forms::Verdict(forms::Key)> check = {}) {
        field.keys(keys).onLeave([this, check = std::move(check)](forms::Key key) {
            if (check) {
                const forms::Verdict verdict = check(key);
                if (verdict.way != forms::Verdict::Way::on) return verdict;
            }
            return runNow();
        });
        return field;
    }

    /// Called by a run: the screen closes after it, whether or not it re-arms.
    void closeAfterRun() { closesAfterRun_ = true; }

    /// A button at the foot that runs the report.
    forms::Button& runButton(std::string caption = "Gerar Relatório");
    /// A button at the foot that closes the screen, and that Esc presses.
    forms::Button& closeButton();

    /// Works the screen until Esc, "Sair" or a run that closes it.
    void show();

    /// Runs the report now, from a hook of the screen's own, and answers where the focus goes.
    forms::Verdict runNow();

private:
    common::Station& station_;
    forms::Form form_;
    forms::Panel& fields_;
    std::function<void()> run_;
    std::function<void()> reset_;
    bool closesAfterRun_ = false;
};

/// A key policy: Up and Left go back unchecked; every other way out is checked.
inline forms::Passage upOrLeftGoBack(forms::Key key) {
    return key == forms::Key::up || key == forms::Key::left ? forms::Passage::pass : forms::Passage::check;
}

/// What the reports that test for an empty result say.
inline constexpr std::string_view noData = "Nao Existe Dados para Relatorio";

}  // namespace orvak::reports
