#pragma once

namespace orvak::common {
class Station;
}

namespace orvak::fiscalfiles {

/// `geradorsped`: the accountant, the company, the units and the generation of the EFD ICMS/IPI file.
void showSpedWindow(common::Station& station);

/// `garq`: asks for the period and the layout version; leaving the end date writes the file.
void askSpedPeriod(common::Station& station);

/// "Totalizador": the CST, CFOP and rate of each of the printer's partial totalisers, which block C gives its coupon
/// items. An empty table first takes the totalisers of the last reduction.
void editTotalisers(common::Station& station);

/// The accountant of register 0100; the file takes the first row.
void editAccountant(common::Station& station);

}  // namespace orvak::fiscalfiles
