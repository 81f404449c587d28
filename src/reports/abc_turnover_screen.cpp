/*
 * Asks for the filters of the turnover report on a screen and, once its last field is left, writes
 * the report, opens it in WordPad and asks whether to print it. The fields write straight into one
 * `AbcFilters`, which the report then reads, so it has to live until the screen is done.
 */
#include "common/printer/hand_off.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "reports/abc_turnover.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

/// The bound that stands for every seller.
constexpr std::string_view lastSellerOfAll = "zzz";
/// 80 characters in all, as the question always was.
const std::string printQuestion = "Confirma Impressão Relatório Rotatividade?" + spaces(38);

void send(common::Station& station, const AbcFilters& filters) {
    common::savePrintFile(station, abcTurnoverText(station, filters, abcTurnover(station, filters)));
    // The result is ignored, so a failed copy stops neither WordPad nor the print question.
    std::ignore = common::copyToReadingFolder(station, "teste");
    common::openInWordPad(station);
    const forms::MessageOptions options{.icon = forms::Icon::question, .preset = forms::Answer::no};
    if (station.desktop().confirm(printQuestion, options)) station.succeeded(runPrintProgram(station));
}

}  // namespace

void showAbcTurnover(common::Station& station) {
    // The final seller starts empty in place of its default `zzz`, which is put in when the field
    // is left empty, so that the user sees the bound in use.
    AbcFilters filters{.first = station.day(), .last = station.day(), .lastSeller = ""};
    ReportScreen screen{station, "rotativ", "Rotatividade ABC"};
    auto& fields = screen.fields();
    fields.date("Data Inicial", filters.first);
    fields.date("Data Final", filters.last);
    fields.text("Grupo Inicial", filters.firstGroup, 12);
    fields.text("Grupo Final", filters.lastGroup, 12);
    fields.text("Vendedor  Inicial", filters.firstSeller, 3);
    fields.text("Vend. final", filters.lastSeller, 3).onLeave([&filters] {
        if (filters.lastSeller.empty()) filters.lastSeller = lastSellerOfAll;
    });
    fields.text("Código Inicio", filters.firstCode, 13);
    fields.text("Código final", filters.lastCode, 13);
    fields.integer("Qtd Itens <Enter> Todos", filters.items, 4);
    screen.runsOnLeaving(letterField(fields, "Dif.Zero (S/N)?", filters.aboveZero), forms::keys::anyKey);
    screen.report([&] { send(station, filters); });
    screen.show();
}

}  // namespace orvak::reports
