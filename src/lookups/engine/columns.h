#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/grid.h"
#include "platform/tables/row.h"

namespace orvak::lookups {

/// A field of a table as a column of a grid: `Column{"Nome", venda::nome}.upper()`.
/// Its kind, length and picture follow from the field.
class Column {
public:
    /// How a column reaches the grid's current row.
    struct Access {
        std::function<const tables::Row&()> read;
        /// Applies an edit to it. Left empty, the column cannot be typed in.
        std::function<void(const std::function<void(tables::Row&)>&)> write = {};
    };
    /// Whether what was typed may be stored. It tells the user why not.
    using Check = std::function<bool(const std::string& typed)>;

    Column(std::string header, const tables::FieldSpec& field) : header_{std::move(header)}, field_{field} {}

    /// Shown and typed in capitals.
    Column& upper();
    /// Room on the screen, in characters, for a long field.
    Column& width(int characters);
    /// The picture of a number, or the mask of a text, whose literals are not stored. An empty one changes nothing.
    Column& picture(std::string picture);
    /// For a text: asked when the cell is left.
    Column& checked(Check check);
    /// In a grid register, F2 here deletes the row.
    Column& deletes();
    bool deletesRow() const { return deletes_; }

    /// A number worked out from the row, in the field's place: the field gives its width and decimals.
    Column& shows(std::function<Decimal(const tables::Row&)> amount);

    /// The cursor never stands in it.
    Column& skip();
    /// The cursor stands in it, but it takes no typing: where the user lacks the right to what it holds.
    Column& readOnly(bool locked = true);
    /// Shown on the status line while the cursor stands in it.
    Column& hint(std::string text);
    Column& onKey(forms::Key key, forms::Action action);
    /// Runs each time the mouse pointer leaves the column's heading.
    Column& onHeadingLeft(forms::Action action);

    forms::Control& addTo(forms::Grid& grid, const Access& access) const;

private:
    forms::TextField& addText(forms::Grid& grid, const Access& access) const;
    forms::NumberField& addNumber(forms::Grid& grid, const Access& access) const;
    template <typename T>
    forms::Control& finish(forms::Field<T>& added) const;

    std::string header_;
    tables::FieldSpec field_;
    std::string picture_;
    std::string hint_;
    Check check_;
    std::map<forms::Key, forms::Action> keys_;
    forms::Action headingLeft_;
    std::function<Decimal(const tables::Row&)> amount_;
    int width_ = 0;
    bool upper_ = false;
    bool deletes_ = false;
    bool skipped_ = false;
    bool readOnly_ = false;
};

using Columns = std::vector<Column>;

}  // namespace orvak::lookups
