#pragma once

#include "platform/print/layout.h"

/// The look that all reports share, on paper and in HTML.
namespace orvak::print::theme {

inline constexpr char ink[] = "#1b2430";
inline constexpr char faintInk[] = "#5c6878";
inline constexpr char accent[] = "#1f4470";
inline constexpr char tint[] = "#e6edf6";
inline constexpr char stripe[] = "#f4f6f9";
inline constexpr char rule[] = "#c3ccd8";

/// In order of preference. All have digits of equal width, so that amounts line up.
inline constexpr const char* fontFamilies[] = {"Lato", "Segoe UI", "Liberation Sans", "Arial"};

struct Type {
    double scale;  ///< of the layout's font size
    bool bold;
    const char* colour;
};

inline constexpr Type caption{0.76, false, faintInk};

constexpr Type typeOf(Style style) {
    switch (style) {
        case Style::note:
            return {0.88, false, faintInk};
        case Style::strong:
            return {1, true, ink};
        case Style::heading:
            return {1.3, true, accent};
        case Style::title:
            return {1.8, true, accent};
        case Style::body:
            break;
    }
    return {1, false, ink};
}

/// The sum of the widths of the line's cells.
inline double shares(const Line& line) {
    double sum = 0;
    for (const Cell& cell : line.cells) sum += cell.width;
    return sum;
}

}  // namespace orvak::print::theme
