#pragma once

#include <functional>
#include <string>

#include "lookups/engine/table_rows.h"
#include "platform/forms/key.h"

namespace orvak::lookups {

/// The letters, the six signs between "Z" and "a", and the space.
bool isLetterOrSpace(forms::Key key);
/// Those and the full stop.
bool isNameKey(forms::Key key);
bool isDigitKey(forms::Key key);

/// How typing in a pick-list finds a row. The default does nothing.
struct Search {
    enum class Typing {
        ahead,  ///< Each key adds to the text and searches at once; Backspace takes one back.
        inBox,  ///< The first key opens a box, and the search runs when the box is left.
    };
    /// Moves the rows for the text, which is in capitals and has no trailing blanks.
    using Finder = std::function<void(TableRows& rows, const std::string& text)>;
    using KeyTest = bool (*)(forms::Key);

    Typing typing = Typing::ahead;
    /// The keys that search.
    KeyTest accepts = nullptr;
    /// Left empty, the box stays open for the list's own buttons to use.
    Finder find = {};
    bool backspaceSearches = true;
    /// Stands beside the text.
    std::string label = {};
    /// The box of `inBox` is on show, and may be entered, from the start; else it comes with the first key.
    bool boxAlwaysShown = false;
    /// The keys that `inBox` types into the box that they open; any other opens it empty, as a digit does in a list
    /// searched by code.
    KeyTest carries = isNameKey;
};

/// The digits and the decimal comma.
bool isPriceKey(forms::Key key);
/// For a list in the order of a price: "12,5" is sought as 12,50. A number too long for a price leaves the list where
/// it is.
void seekPrice(TableRows& rows, const std::string& text);

/// To the first row, in the list's order, whose key begins with the text or comes after it.
Search::Finder nearest();
/// To the first row whose field, in capitals, contains the text. The empty text is in none.
Search::Finder containing(const tables::TextField& field);
Search::Finder equalTo(const tables::TextField& field);

/// For lists of names, by `tipoprocuraEMCLIENTE`: "D" types ahead, "S" opens the box, anything else does nothing.
Search nameSearch(const std::string& mode, std::string label);
/// For lists of goods, by `tipoprocura`: "D" and "C" type ahead, "SD" and "SC" open the box.
Search goodsSearch(const std::string& mode, Search::Finder find);
/// Whether that value of `tipoprocura` asks for the order of the codes.
bool searchesByCode(const std::string& mode);

}  // namespace orvak::lookups
