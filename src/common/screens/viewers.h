#pragma once

#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

inline constexpr std::string_view defaultReportTitle = "Relatorio Fechamento de Caixa";

/// `reltela`: shows `folders().textReport()` until Esc. F2 opens the printer-port dialog.
void showTextReport(const Station& station, std::string_view title = defaultReportTitle);

/// `formpdf`: shows PEDIDO.PDF of the company folder.
void showOrderPdf(const Station& station);

/// `formpdf`, for another PDF file.
void showPdfFile(const Station& station, const os::Path& file);

/// `formpdf1`: asks for a PDF file and shows it.
void chooseAndShowPdf(const Station& station);

/// `Calendario`: shows a calendar that opens on the day's date, and answers the date on which it was left.
Date showCalendar(const Station& station);

/// `CALCULADORA`: starts the system's calculator.
void startCalculator(const Station& station);

}  // namespace orvak::common
