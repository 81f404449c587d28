#pragma once

#include <QWidget>
#include <string>

#include "platform/print/engine/pages.h"

namespace orvak::print {

std::string pdfOf(const Pages& pages, const std::string& title);

/// Shows the system's printer dialog and prints. False when the user gives up or the printer refuses the job.
bool chooseAndPrint(const Pages& pages, const std::string& title, QWidget* parent);

}  // namespace orvak::print
