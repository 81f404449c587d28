#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct EmployeeAccountFilters {
    std::string employee;  ///< `vcodigo`; blank for every employee
    Date first;            ///< `dt1`
    Date last;             ///< `dt2`
};

/// The employees' accounts of a period as the text of `teste.txt`: each employee's documents of `contafun`, money or
/// hours, on pages of their own, with the balance to settle and the hours worked.
std::string employeeAccountText(const common::Station& station, const EmployeeAccountFilters& filters);

/// Hours and minutes as the account prints them: 480 minutes are "008:00".
std::string hoursText(int minutes);

/// `func1`: "Relatório" > "Outros" > "Funcionario".
void showEmployeeAccount(common::Station& station);

}  // namespace orvak::reports
