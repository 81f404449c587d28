#pragma once

#include <string>
#include <vector>

#include "platform/forms/binding.h"
#include "platform/forms/controls.h"
#include "platform/forms/field.h"
#include "platform/forms/grid.h"

namespace orvak::forms {

class Pages;

/// Controls one under the other, or side by side in a `row`. Each call adds one and answers it. The focus visits
/// them in the order in which they were added to the screen, whichever panel they went into; the buttons at
/// the foot come last.
class Panel : public Chained<Panel> {
public:
    using Chained::Chained;

    /// Up to `length` characters.
    TextField& text(std::string caption, const Binding<std::string>& value, int length);
    TextField& text(std::string caption, int length) { return text(std::move(caption), "", length); }
    /// In the mask `9` takes a digit, `A` a letter, `X` anything, `!` anything as a capital; the rest are literals.
    /// With nothing typed, the value is empty.
    TextField& masked(std::string caption, const Binding<std::string>& value, std::string mask);
    /// An hour of the day typed as "99:99"; one that is none, such as "25:61", is refused naming the field.
    TextField& time(std::string caption, const Binding<std::string>& value);
    /// Text of several lines. Enter breaks the line, which is stored as CR LF; Tab leaves.
    TextField& memo(std::string caption, const Binding<std::string>& value, int columns, int lines);
    /// `picture` is like "99,999.99". Comma and point both type the decimal comma.
    NumberField& number(std::string caption, const Binding<Decimal>& value, std::string picture);
    IntegerField& integer(std::string caption, const Binding<int>& value, int digits);
    /// Typed as ddmmyyyy or ddmmyy, with or without the slashes.
    DateField& date(std::string caption, const Binding<Date>& value);
    /// One letter that takes only S or N.
    FlagField& yesNo(std::string caption, const Binding<bool>& value);
    FlagField& check(std::string caption, const Binding<bool>& value);
    /// All choices on show, one under the other; side by side when placed in a row.
    ChoiceField& options(std::string caption, const Binding<int>& value, std::vector<std::string> choices);
    ChoiceField& dropDown(std::string caption, const Binding<int>& value, std::vector<std::string> choices);

    /// Read-only boxes.
    TextField& display(std::string caption, const Binding<std::string>& value, int length);
    NumberField& display(std::string caption, const Binding<Decimal>& value, std::string picture);
    Label& label(Binding<std::string> text);
    Label& heading(Binding<std::string> text) { return label(std::move(text)).size(Size::heading); }

    Button& button(std::string caption, Action action);
    Button& button(std::string caption, Icon icon, Action action);
    /// A large launcher button; put them in `tiles`.
    Button& tile(std::string caption, Icon icon, Action action);
    Image& image(std::string bytes = {});
    Viewer& viewer();
    /// `rows` must outlive the screen's run.
    Grid& grid(RowSource& rows);

    Panel& row();
    Panel& column();
    /// A column in a titled frame.
    Panel& group(std::string title = {});
    /// A column on a dark ground, for what the customer reads: the product, the total.
    Panel& banner();
    /// Rows of `perRow` equal tiles, among which the arrow keys move.
    Panel& tiles(int perRow);
    Pages& pages();
    /// Empty room that pushes what follows to the far end.
    void spacer();

    /// Captions stand to the left of the fields inside, aligned, and not above them. For long lists of fields.
    Panel& captionsBeside();
};

/// Panels behind tabs. The page follows the focus; a click on a tab or Ctrl+PgUp/PgDn turns it.
class Pages : public Chained<Pages> {
public:
    using Chained::Chained;

    Panel& page(std::string title);
    int current() const;
    /// Turns to the page and moves the focus into it.
    void select(int index);
    Pages& onTurn(Action action);
};

}  // namespace orvak::forms
