/*
 * Sets the form's title, adds a heading only where one is given, and returns a 14-line grid over
 * the caller's rows.
 */
#include "lookups/engine/frame.h"

namespace orvak::lookups {

forms::Grid& addHeadedGrid(forms::Form& form, const std::string& title, const std::string& heading,
                           forms::RowSource& rows) {
    constexpr int linesOnShow = 14;
    form.title(title);
    if (!heading.empty()) form.heading(heading);
    return form.grid(rows).lines(linesOnShow);
}

}  // namespace orvak::lookups
