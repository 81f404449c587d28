#pragma once

#include <functional>
#include <string>

#include "common/station/station.h"
#include "platform/forms/form.h"
#include "stock/production/size_lines.h"

// The size grid of the production screens: a reference, its colour, and a field for each of the reference's sizes,
// captioned with its label, over the totals of the whole grid. What a screen does at each step is its table of rules.
namespace orvak::stock::production {

/// What Esc in a size does with the quantities typed since the line was last stored.
enum class EscapeInSize {
    /// Stores the line as it stands, as Enter would, without the check of the size.
    storesLine,
    /// Drops them: the line stays as the last size left with Enter stored it.
    dropsLine,
    /// Leaves the size as Enter does: its check, the store, then the next size or the end of the line.
    actsAsEnter,
};

/// What one screen's size grid does. An empty answer lets the step go on; a text is shown and the field stays.
struct SizeGridRules {
    /// The reference typed: gives the line its labels, description and price.
    std::function<std::optional<std::string>(SizeLine& line)> acceptReference;
    /// The colour typed: opens the line, loading what is stored of it.
    std::function<std::optional<std::string>(SizeLine& line)> acceptColour;
    /// A size left with Enter: the check of its product.
    std::function<std::optional<std::string>(const SizeLine& line, int slot)> checkSize;
    /// Stores the line as it stands; false when it could not (the keeper has said why).
    std::function<bool(const SizeLine& line)> post;
    /// Where a screen posts each size on its own, in place of `post`: the size just left, which it may clear.
    std::function<bool(SizeLine& line, int slot)> postSize;
    /// F4 in a size: takes the line out, after asking.
    std::function<void(const SizeLine& line)> cancel;
    /// The totals that the grid shows under the sizes.
    std::function<SizeTotals()> totals;
    /// The reference's colours, shown once it is taken.
    std::function<std::string()> colourList;
    /// Whether `key` steps back from size `slot` without its check: the line is stored, and it ends when `slot` is its
    /// last size, else the size before takes the focus. Empty, no key steps back.
    std::function<bool(int slot, forms::Key key)> stepsBack;
    /// Esc in a size gives the line up, after storing or dropping what was typed; the reference has the focus again.
    EscapeInSize escape = EscapeInSize::storesLine;
    /// The hint of what Esc does once a line is given up; empty, it stays as the size left it.
    std::string hintAfterEscape;
    /// What the colour field holds each time it takes the focus.
    std::string presetColour;
    /// Of a size's field.
    std::string quantityPicture = "999";
    /// Of each size's total.
    std::string totalPicture = "99999";
    /// Whether the totals show under the sizes, and their caption; a screen that keeps fewer sizes shows fewer totals.
    bool showsTotals = true;
    int totalSlots = sizeSlots;
    std::string totalsCaption = "TOTAL GERAL =>";
    /// The column that keeps the quantity of size `slot`, from 0, where the line is stored: a size takes only what
    /// its column keeps.
    std::function<const tables::NumberField&(int slot)> quantityColumn;
};

class SizeGridEditor {
public:
    /// Lays the fields out on `panel`, which belongs to `form`. F2 in the reference opens the references beside the
    /// screen, a list that belongs to the line at hand: it closes when the line ends, and nothing chosen in it after
    /// reaches the next.
    SizeGridEditor(common::Station& station, forms::Form& form, forms::Panel& panel, SizeGridRules rules);
    SizeGridEditor(const SizeGridEditor&) = delete;
    SizeGridEditor& operator=(const SizeGridEditor&) = delete;

    SizeLine& line() { return line_; }
    forms::TextField& referenceField() { return *reference_; }
    forms::TextField& colourField() { return *colour_; }
    /// Whether the user is typing the sizes of a line.
    bool lineOpen() const { return open_; }
    /// Ends the line; the reference field is ready for the next.
    void clearLine();
    /// The hint of what Esc does, which the grid changes as the focus moves.
    std::string& escapeHint() { return hint_; }
    /// Ties the reference field to `lines`, the grid of the lines typed so far: F7 goes down to the lines, which open
    /// only while the reference is blank and `open` holds, and Esc in them comes back up.
    void joinLines(forms::Grid& lines, std::function<bool()> open);

private:
    void layOutLine(forms::Panel& panel);
    void offerReferences();
    void layOutSizes(forms::Panel& panel);
    forms::Verdict leaveSize(int slot, forms::Key key);
    forms::Verdict afterSize(int slot);
    void stepBack(int slot);

    common::Station& station_;
    forms::Form& form_;
    SizeGridRules rules_;
    SizeLine line_;
    std::string hint_;
    bool open_ = false;
    bool referenceTaken_ = false;
    /// Counts the lines ended: the list of references belongs to the line at hand.
    int linesEnded_ = 0;
    forms::TextField* reference_ = nullptr;
    forms::TextField* colour_ = nullptr;
    std::array<forms::NumberField*, sizeSlots> sizes_{};
};

/// A field of the grid's current line, as a column reads it.
inline std::function<std::string()> lineText(const forms::VectorRows<tables::Row>& rows,
                                             const tables::TextField& field) {
    return [&rows, &field] { return rows.current()[field]; };
}
inline std::function<Decimal()> lineNumber(const forms::VectorRows<tables::Row>& rows,
                                           const tables::NumberField& field) {
    return [&rows, &field] { return rows.current()[field]; };
}

/// The fields with which every order grid begins; the order tables name them alike.
struct LineHead {
    const tables::TextField& reference;
    const tables::TextField& colour;
    const tables::TextField& description;
    const tables::NumberField& price;
};

/// The reference, colour, description and price columns of an order grid.
void addLineHead(forms::Grid& grid, const forms::VectorRows<tables::Row>& rows, const LineHead& head);

}  // namespace orvak::stock::production
