#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/row.h"

namespace orvak::finance {

/// One receivable as the conference shows it, with the fields that the user may change there.
struct CheckedTitle {
    tables::Row title;
    bool checked = false;
    std::string ope;
    std::string unpaidMark;  ///< "( * ) p/Npg", which stays on the screen
    std::string conta;       ///< likewise
    std::string obsc;
};

/// The operator's titles of the day as "RELATORIO CONFERENCIA DE CAIXA" prints them, `linesPerPage` to a page.
std::string conferenceReport(const std::vector<CheckedTitle>& titles, const std::string& company,
                             const std::string& operatorCode, const std::string& operatorName, Date shown, Date day,
                             const std::string& time, int linesPerPage);

/// `MENUCONFERENCIA`, `audrec`: goes through the receivables that one operator recorded on one day, marks each as
/// checked, and prints the operator's list. The list is this station's own, and only the mark and the fields edited
/// there are written back.
void checkOperatorReceipts(common::Station& station);

}  // namespace orvak::finance
