#include "fiscalfiles/sped/sped_screens.h"

#include <memory>
#include <utility>

#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "data/tables/bl0100.h"
#include "data/tables/r03.h"
#include "data/tables/tabuni.h"
#include "data/tables/totalr03.h"
#include "fiscalfiles/sped/sped_file.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "registers/company/company_data.h"

namespace orvak::fiscalfiles {
namespace {

using forms::Key;
using forms::Verdict;
using lookups::Column;
using lookups::TableRows;

void editUnits(common::Station& station) {
    namespace tabuni = data::tabuni;
    edit(station, TableRows{station.open(tabuni::table)},
         {.id = "tabuni",
          .title = "Tabela de Unidade",
          .columns = {Column{"Unidade", tabuni::unimed}.deletes(), Column{"Descricao", tabuni::descricao}}});
}

}  // namespace

void editTotalisers(common::Station& station) {
    namespace r03 = data::r03;
    namespace totalr03 = data::totalr03;
    tables::Table totalisers = station.open(totalr03::table);
    if (totalisers.empty()) {
        // Filled once, from the printer's last reduction; from then on the user's rows are the ones shown.
        const tables::Table reductions = station.open(r03::table);
        std::optional<Date> last;
        for (const tables::Row& row : reductions.rows()) last = row[r03::datacupom];
        for (const tables::Row& row : reductions.rows()) {
            if (last && !last->empty() && row[r03::datacupom] == *last) totalisers.append(row);
        }
    }
    edit(station, TableRows{totalisers},
         {.id = "totalr03",
          .title = "Totalizador",
          .columns = {Column{"Totalizador Parcial", totalr03::totalparc}, Column{"CFOP", totalr03::cfop},
                      Column{"CST", totalr03::cst}, Column{"IMPOSTO", totalr03::imposto}}});
}

void editAccountant(common::Station& station) {
    namespace bl0100 = data::bl0100;
    // The file declares one accountant: the first row stays, and the others leave the file when the grid closes, which
    // needs the table to this station alone from the start.
    common::SecuredTables secured{common::tableFoldersOf(station)};
    if (!station.succeeded(secured.secure(std::array{&bl0100::table}))) return;
    tables::Table& accountants = secured[bl0100::table];
    edit(station, TableRows{accountants},
         {.id = "bl0100",
          .title = "Contabilista",
          .columns = {Column{"Nome do contabilisata", bl0100::campo2}.deletes(),
                      {"CPF", bl0100::campo3},
                      {"CRC", bl0100::campo4},
                      {"COD. MUN", bl0100::camp14},
                      {"Email", bl0100::camp13}}});
    bool first = true;
    for (const tables::Row& accountant : accountants.rows().toVector()) {
        if (!std::exchange(first, false)) accountants.remove(accountant).orThrow();
    }
    accountants.pack();
}

void askSpedPeriod(common::Station& station) {
    Date first;
    Date last;
    std::string version = "009";
    forms::Form form{station.desktop(), "garq", "Gerador de arquivo Sped Fiscal"};
    auto& period = form.row();
    auto& start = period.date("Periodo", first);
    auto& end = period.date("A", last);
    auto& versionField = form.row().masked("Versao:", version, "999");
    // Leaving the end date forward starts the run, so the cursor passes the version on its way there.
    start.onLeave([&](Key key) {
        if (key == Key::click || forms::isBackward(key)) return Verdict::goOn();
        return Verdict::goTo(versionField);
    });
    versionField.onLeave([&](Key key) {
        if (key == Key::click) return Verdict::goOn();
        return forms::isBackward(key) ? Verdict::goTo(start) : Verdict::goTo(end);
    });
    end.onLeave([&](Key key) {
        // Only the arrows lead back unchecked: Shift+Tab and PgUp accept the period like any other way out.
        if (key == Key::up || key == Key::left) return Verdict::goTo(versionField);
        if (first.empty() || last.empty() || last < first) return form.refuse("Data Invalida");
        auto outcome = writeSpedFile(station, {.first = first, .last = last, .version = version});
        // The run ends without a word; a refusal (no accountant) is shown without title, a file that could not be
        // written with the program's.
        if (!outcome) {
            forms::MessageOptions options;
            if (outcome.error().number() == ErrorNumber::refused) options.title = "";
            station.desktop().message(outcome.error().message(), options);
        }
        return form.close();
    });
    form.run();
}

void showSpedWindow(common::Station& station) {
    // One window: a second opening brings the first forward.
    if (station.desktop().focusKept("geradorsped")) return;
    // The window takes the main window's title, and hides the main window, which takes no key until it closes.
    const auto window =
        std::make_shared<forms::Form>(station.desktop(), "geradorsped", station.desktop().windowTitle());
    forms::Form& form = *window;
    form.fullScreen().hidesWindowsUnder();
    form.label("<Esc> Para Retorna");
    auto& bar = form.menuBar();
    bar.item("&Contabilista", [&station] { editAccountant(station); });
    bar.item("Contra&tante", [&station] { registers::editCompanyData(station); });
    auto& sped = bar.submenu("&Sped");
    sped.item("Gerar Arquivo", [&station] { askSpedPeriod(station); });
    sped.item("Tabela de Unidade", [&station] { editUnits(station); });
    sped.item("Totalizador", [&station] { editTotalisers(station); });
    form.openAbove(window);
}

}  // namespace orvak::fiscalfiles
