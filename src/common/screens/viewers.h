#pragma once

#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

inline constexpr std::string_view defaultReportTitle = "Relatorio Fechamento de Caixa";

/// `reltela`: shows `folders().textReport()`, or another text file, until Esc. F2 opens the printer-port dialog.
void showTextReport(Station& station, std::string_view title = defaultReportTitle);
void showTextReport(Station& station, std::string_view title, const os::Path& file);

/// `formpdf`: shows PEDIDO.PDF of the company folder.
void showOrderPdf(Station& station);

/// `formpdf1`: asks for a PDF file and shows it.
void chooseAndShowPdf(Station& station);

/// `Calendario`: shows a calendar that opens on the day's date, and answers the date on which it was left.
Date showCalendar(Station& station);

/// `CALCULADORA`: starts the system's calculator.
void startCalculator(const Station& station);

}  // namespace orvak::common
