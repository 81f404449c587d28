#pragma once

#include <string>
#include <string_view>

namespace orvak::printing::labels {

/// A label printer's command stream, in the printer language DPL, written step by step.
///
/// Every step starts on a line of its own: where something stands since the last carriage return, the step is first
/// preceded by one. So the label end "E", which has no carriage return of its own, is closed by whatever follows it.
class DplStream {
public:
    /// STX, the command, CR.
    void system(std::string_view command);
    /// The command, CR.
    void command(std::string_view command);
    /// A field: its fifteen-character header, the data, CR.
    void field(std::string_view header, std::string_view data);
    /// "E": the printer prints the format.
    void end();
    /// Bytes of a step of their own, such as the LF and CR that some layouts write after the label end.
    void step(std::string_view bytes);

    /// UTF-8, as the texts came; the printer file holds it in Windows-1252.
    const std::string& text() const { return text_; }

private:
    void startLine();

    std::string text_;
    bool lineOpen_ = false;
};

}  // namespace orvak::printing::labels
