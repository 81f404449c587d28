#pragma once

#include <memory>
#include <string_view>

namespace orvak::forms {
class Progress;
}

namespace orvak::common {

class Station;

/// `mensa`: one line of text over a bar, on show for as long as the object lives. The user cannot close it.
/// A station without screens shows nothing.
class ProgressWindow {
public:
    explicit ProgressWindow(const Station& station, std::string_view text = {});
    ~ProgressWindow();

    /// `termometro`: the text is cut to 59 characters.
    void show(std::string_view text, int percent);

private:
    std::unique_ptr<forms::Progress> progress_;
};

}  // namespace orvak::common
