/*
 * Shows one month as a grid of day buttons and answers the date that was chosen last. Buttons,
 * arrow keys and page keys all go through `choose`, which stores the date and redraws the whole
 * grid from it. `dateAt` derives each cell's date from the chosen month, so the grid keeps no
 * dates of its own.
 */
#include <array>

#include "common/screens/viewers.h"
#include "common/text/numbers.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::common {
namespace {

using forms::Key;

constexpr int daysInWeek = 7;
// A month of 31 days that starts on a Saturday needs 6 + 31 = 37 cells, more than five weeks hold.
constexpr int weeksShown = 6;
constexpr int cellWidth = 6;
constexpr std::array weekdays{"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};

/// Printed documents spell March without its cedilla; a screen need not.
std::string headingOf(Date date) {
    return format("{} de {}", replaceAll(monthName(date), "Marco", "Março"), date.year());
}

class Calendar {
public:
    explicit Calendar(const Station& station) : form_{station.desktop(), "calend", ""}, chosen_{station.day()} {
        auto& header = form_.row();
        header.button("<", [this] { choose(chosen_.plusMonths(-1)); }).skip().width(cellWidth);
        header.heading([this] { return headingOf(chosen_); }).align(forms::Align::center).stretch();
        header.button(">", [this] { choose(chosen_.plusMonths(1)); }).skip().width(cellWidth);
        addDays();
        form_.buttons().button("Enter Finalizar", [this] { form_.accept(); }).primary();

        const auto step = [this](Key key, int days) { form_.onKey(key, [this, days] { choose(chosen_ + days); }); };
        step(Key::left, -1);
        step(Key::right, 1);
        step(Key::up, -daysInWeek);
        step(Key::down, daysInWeek);
        form_.onKey(Key::pageUp, [this] { choose(chosen_.plusMonths(-1)); });
        form_.onKey(Key::pageDown, [this] { choose(chosen_.plusMonths(1)); });
        // The buttons were made without captions; this first call fills them in, so it must follow
        // `addDays`.
        choose(chosen_);
    }

    Date run() {
        form_.run();
        // However the form ends, this is the date last chosen, or the station's day if none was.
        return chosen_;
    }

private:
    void addDays() {
        auto& month = form_.row();
        for (int weekday = 0; weekday < daysInWeek; ++weekday) {
            auto& column = month.column();
            column.label(weekdays.at(weekday)).tone(forms::Tone::muted).align(forms::Align::center);
            // Builds the grid column by column, but numbers the cells row by row: Monday's column
            // holds cells 1, 8, 15 and so on.
            for (int cell = weekday; cell < daysInWeek * weeksShown; cell += daysInWeek) {
                cells_.at(cell) = &column.button("", [this, cell] { choose(dateAt(cell)); }).skip().width(cellWidth);
            }
        }
    }

    Date dateAt(int cell) const {
        const Date first = chosen_.firstOfMonth();
        // Steps back from the first of the month to the Sunday on or before it. May 2024 began on
        // a Wednesday, so cell 0 is 28 April and cell 3 is 1 May.
        return first + (cell - (static_cast<int>(first.weekday()) - static_cast<int>(Weekday::sunday)));
    }

    void choose(Date date) {
        // Must be stored before the loop, since `dateAt` works from the chosen month.
        chosen_ = date;
        for (int cell = 0; cell < daysInWeek * weeksShown; ++cell) {
            const Date shown = dateAt(cell);
            // Days of the neighbouring months are shown but cannot be clicked; the arrow keys
            // still cross into them.
            cells_.at(cell)->caption(std::to_string(shown.day())).enable(shown.month() == chosen_.month());
            cells_.at(cell)->tone(shown == chosen_ ? forms::Tone::accent : forms::Tone::normal);
        }
    }

    forms::Form form_;
    Date chosen_;
    std::array<forms::Button*, daysInWeek * weeksShown> cells_{};
};

}  // namespace

Date showCalendar(const Station& station) {
    return Calendar{station}.run();
}

}  // namespace orvak::common
