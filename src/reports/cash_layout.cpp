#include "reports/cash_layout.h"

#include "platform/forms/desktop.h"

namespace orvak::reports {

std::string periodOf(const CashRange& range) {
    return "Período: " + range.first.toString() + " a " + range.last.toString();
}

void addTextLines(print::Report& report, const std::vector<std::string>& lines) {
    bool first = true;
    for (const std::string& text : lines) {
        std::string escaped;
        for (const char character : text) {
            escaped += character;
            if (character == '{') escaped += '{';
        }
        report.layout.summary.push_back(
            {.cells = {{.text = escaped, .style = print::Style::note}}, .spaceAbove = first ? 4.0 : 0.0});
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
