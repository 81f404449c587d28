/*
 * Collects a period, three one-character codes and an optional inventory date in a window, then
 * turns them into one `SintegraRequest` for `writeSintegraFile`. Opening it first secures and
 * clears the work tables, and the window is built only when that succeeded. The fields are bound
 * to members of the screen, so the handlers read what was typed straight from them. A run that
 * reaches the writer closes the window whether it was written or refused, while a failed date
 * check leaves it open for another try.
 */
#include "fiscalfiles/sintegra/sintegra_screen.h"

#include <array>

#include "common/installation/preparation.h"
#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "data/tables/checfop.h"
#include "data/tables/config.h"
#include "data/tables/tipo10.h"
#include "data/tables/tipo11.h"
#include "data/tables/tipo50.h"
#include "data/tables/tipo53.h"
#include "data/tables/tipo54.h"
#include "data/tables/tipo60a.h"
#include "data/tables/tipo60d.h"
#include "data/tables/tipo60i.h"
#include "data/tables/tipo60m.h"
#include "data/tables/tipo60r.h"
#include "data/tables/tipo70.h"
#include "data/tables/tipo71.h"
#include "data/tables/tipo74.h"
#include "data/tables/tipo75.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::fiscalfiles {
namespace {

/// Each opening starts the register work tables and the totals per CFOP afresh. Register 90's `tipo90` is no part of
/// them: it keeps its rows.
Result<void> emptyRegisterTables(const common::Station& station) {
    static constexpr std::array emptied{&data::tipo10::table,  &data::tipo11::table,  &data::tipo50::table,
                                        &data::tipo53::table,  &data::tipo54::table,  &data::tipo60m::table,
                                        &data::tipo60a::table, &data::tipo60d::table, &data::tipo60i::table,
                                        &data::tipo60r::table, &data::tipo70::table,  &data::tipo71::table,
                                        &data::tipo74::table,  &data::tipo75::table,  &data::checfop::table};
    common::SecuredTables tables{common::tableFoldersOf(station)};
    // The tables are secured together before the first is cleared, so a failure returns before the
    // loop has emptied any of them.
    if (Result<void> secured = tables.secure(emptied); !secured) return secured;
    for (const tables::TableDef* table : emptied) tables[*table].clear();
    return {};
}

class SintegraScreen {
public:
    explicit SintegraScreen(common::Station& station);
    void run() { form_.run(); }

private:
    void leaveEndDate();
    void generate();
    void report(const SintegraOutcome& outcome);

    common::Station& station_;
    forms::Form form_;
    // The three codes start with the same values that `generate()` falls back on when a field is
    // left blank.
    std::string agreement_ = "3";
    std::string nature_ = "3";
    std::string purpose_ = "1";
    Date first_;
    Date last_;
    std::string inventory_ = "N";
    Date inventoryDate_;
    /// The inventory date is open until "Incluir Inventario" is left with anything but "S".
    bool inventoryDateOpen_ = true;
    // Copies of the period, refreshed when the end date is left. The request is built from
    // `first_` and `last_`, so what these two hold does not reach the file.
    Date shownFirst_;
    Date shownLast_;
    // Set once by the constructor and not owned here; they let a refused date take the focus back
    // to its own field.
    forms::Control* firstField_ = nullptr;
    forms::Control* lastField_ = nullptr;
};

// The handlers capture `this` and the fields are tied to the members, so the screen must stay
// where it was built for as long as the form runs.
SintegraScreen::SintegraScreen(common::Station& station)
    : station_(station), form_(station.desktop(), "sintegra", "Gerador de Arquivo Sintegra") {
    auto& codes = form_.row();
    codes.text("Codigo de Convenio", agreement_, 1);
    codes.text("Natureza da Operação", nature_, 1);
    codes.text("Código da Operação", purpose_, 1);
    form_.heading("Periodo de Apuração para o Sintegra");
    auto& period = form_.row();
    firstField_ = &period.date("Mes Data de Inicio", first_);
    lastField_ = &period.date("Mes Data Final", last_).onLeft([this](forms::Key) { leaveEndDate(); });
    auto& inventory = form_.row();
    // Leaving the field with "N" also clears the date, so one typed earlier under "S" does not
    // linger in a closed field.
    inventory.text("Incluir Inventario", inventory_, 1).upper().onLeft([this](forms::Key) {
        inventoryDateOpen_ = inventory_ == "S";
        if (!inventoryDateOpen_) inventoryDate_ = {};
    });
    inventory.date("Informe a data do inventario", inventoryDate_).enabledWhen([this] { return inventoryDateOpen_; });
    auto& shown = form_.row();
    shown.date("Periodo", shownFirst_);
    shown.date("A", shownLast_);
    form_.buttons().button("Gerar Arquivo", [this] { generate(); }).primary();
    form_.closeButton();
}

/// The end date is proposed as the inventory date.
void SintegraScreen::leaveEndDate() {
    shownFirst_ = first_;
    shownLast_ = last_;
    // Under "S" the end date replaces any inventory date; otherwise it fills only an empty one.
    // With "N", a first end date of 31/03 is taken over, and changing it to 30/04 afterwards
    // leaves 31/03 in place.
    if (inventory_ == "S" || inventoryDate_.empty()) inventoryDate_ = last_;
}

void SintegraScreen::generate() {
    const forms::MessageOptions warning{.title = "Atenção", .icon = forms::Icon::warning};
    if (first_.empty()) {
        station_.desktop().message("Data inválida", warning);
        firstField_->focus();
        return;
    }
    // Equal dates pass, so a period of a single day is accepted.
    if (last_.empty() || last_ < first_) {
        station_.desktop().message("Data inválida", warning);
        lastField_->focus();
        return;
    }
    // A date alone does not ask for the inventory, since `leaveEndDate()` may fill it under "N";
    // the "S" is needed too. The two settings default in opposite ways: an empty `icmsout` leaves
    // its rule off, an empty `exib53` leaves its rule on.
    SintegraRequest request{.period = {.first = first_, .last = last_},
                            .inventory = inventory_ == "S" && !inventoryDate_.empty(),
                            .inventoryDate = inventoryDate_,
                            .rules = {.otherValuesWithoutBase = station_.config()[data::config::icmsout] == "S",
                                      .substitutionRegisters = station_.config()[data::config::exib53] != "N"}};
    // The appended default guarantees that `front()` has a character to read: "" becomes "3",
    // while "1" becomes "13" and is cut back to '1'.
    request.period.agreement = left(agreement_ + "3", 1).front();
    request.period.nature = left(nature_ + "3", 1).front();
    request.period.purpose = left(purpose_ + "1", 1).front();
    // The check reports and their PDF close the generation, which tells of the PDF once it is written.
    auto outcome = writeSintegraFile(station_, request);
    if (!outcome) {
        // The result is dropped on purpose: the refusal has been told by then, and the window
        // closes either way.
        std::ignore = station_.succeeded(Result<void>{tellEachRefusedNote(station_, outcome.error())});
        form_.close();
        return;
    }
    report(*outcome);
    form_.close();
}

void SintegraScreen::report(const SintegraOutcome& outcome) {
    std::string copies;
    for (const os::Path& copy : outcome.copies) copies += "\n" + copy.text();
    std::string checked = "\nNenhuma diferenca no registro 50: ERROSINT.TXT";
    if (outcome.differences > 0)
        checked = format("\n{} nota(s) com diferenca no registro 50: ERROSINT.TXT", outcome.differences);
    station_.desktop().message(format("Arquivo {} gravado com {} linhas.", outcome.file.text(), outcome.lines) +
                               "\nCopias:" + copies + checked);
}

}  // namespace

void showSintegraScreen(common::Station& station) {
    if (!station.succeeded(emptyRegisterTables(station))) return;
    // The screen is a temporary that lives until `run()` returns, which keeps the members behind
    // the fields alive while the form is in use.
    SintegraScreen(station).run();
}

}  // namespace orvak::fiscalfiles
