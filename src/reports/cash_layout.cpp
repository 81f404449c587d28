#include "reports/cash_layout.h"

#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::reports {

std::string periodOf(const CashRange& range) {
    return "Período: " + range.first.toString() + " a " + range.last.toString();
}

void addTextLines(print::Report& report, const std::vector<std::string>& lines) {
    bool first = true;
    for (const std::string& text : lines) {
        // A line that ends in an amount shows it in a column of its own, so that the amounts stand aligned.
        const std::string trimmed = trimRight(text);
        const std::size_t cut = trimmed.find_last_of(' ');
        const bool amount = !trimmed.empty() && isDigit(trimmed.back()) && cut != std::string::npos;
        const std::string label = amount ? trim(trimmed.substr(0, cut)) : trim(trimmed);
        const std::string figure = amount ? trimmed.substr(cut + 1) : std::string{};
        std::string escaped;
        for (const char character : label) {
            escaped += character;
            if (character == '{') escaped += '{';
        }
        report.layout.summary.push_back({.cells = {{.text = escaped, .width = 3},
                                                   {.text = figure, .width = 1, .align = print::Align::right},
                                                   {.text = "", .width = 4}},
                                         .spaceAbove = first ? 4.0 : 0.0});
        first = false;
    }
}

bool askToCloseTheCash(const common::Station& station) {
    // The question ends in 38 blanks, as the cash has always asked it.
    const std::string question = "Fechar o Caixa ?" + std::string(38, ' ');
    return station.desktop().ask(question, forms::Buttons::yesNo,
                                 {.icon = forms::Icon::question, .preset = forms::Answer::no}) == forms::Answer::yes;
}

}  // namespace orvak::reports
