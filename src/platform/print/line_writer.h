#pragma once

#include <string>
#include <string_view>

namespace orvak::print {

/// A text print written from top to bottom. Every line is CR LF followed by its text, so the print begins with a
/// line end and its last line has none.
///
///     out.line("TOTAL", spaces(20), formatNumber(total, "999,999.99"));
class LineWriter {
public:
    /// Starts a new line with the given pieces of text.
    template <typename... Pieces>
    void line(const Pieces&... pieces) {
        add("\r\n", pieces...);
    }

    /// Continues the current line.
    template <typename... Pieces>
    void add(const Pieces&... pieces) {
        (text_.append(std::string_view{pieces}), ...);
    }

    /// Writes nothing when `count` is not above zero.
    void emptyLines(int count) {
        for (int i = 0; i < count; ++i) line();
    }

    /// All that was written, in UTF-8. Print files hold it in Windows-1252.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace orvak::print
