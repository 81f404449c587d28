#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::reports {

struct AbcFilters {
    Date first;
    Date last;
    std::string firstGroup;          ///< `vgr1`: a group range only when one of its first five characters is filled
    std::string lastGroup;           ///< `vgr2`
    std::string firstSeller;         ///< `vvend1`
    std::string lastSeller = "zzz";  ///< `vvend2`
    std::string firstCode;           ///< `vcod1`: a prefix bound, as the final one
    std::string lastCode;            ///< `vcod2`: blank for no upper bound
    int items = 0;                   ///< `vnitens`: how many of the most sold; 0 for all
    std::string aboveZero = "N";     ///< `per`: "S" keeps only products with a balance above zero
};

/// One product of the turnover report, as the report's work table keeps it.
struct AbcLine {
    std::string code;
    std::string description;
    Decimal previous;      ///< `S_MES`, whole
    Decimal returned;      ///< `SAI_DIAS`
    Decimal out;           ///< `TOT_SAID`: what left by sale, returns left out
    Decimal transfersOut;  ///< `TRANSS`
    Decimal transfersIn;   ///< `TRANSE`
    Decimal entered;       ///< `TOT_ENTR`
    Decimal balance;       ///< `QUANT`
    Decimal stockValue;    ///< `TOTAL`: the balance at the term price
    Decimal unitPrice;     ///< `CUSTO`
    Decimal salesValue;    ///< `PRAZO`
    Decimal costValue;     ///< `COMPRA`
    Decimal margin;        ///< `LIQUIDO`
    Decimal termPrice;     ///< `prazo` of the product as registered, for its share of the sales
};

struct AbcTurnover {
    /// The most sold first; equal quantities by code.
    std::vector<AbcLine> lines;
    Decimal discount;      ///< of the notes of the period
    Decimal returnsValue;  ///< of every return of the period, whoever made it
    Decimal salesTotal;    ///< of the notes of the period, the base of the shares
};

/// The turnover of this company's products of type "L" in the period. With the setting `pend` "S", the sales kept
/// pending are left out.
AbcTurnover abcTurnover(const common::Station& station, AbcFilters filters);

/// The 132-column report, as written to the print file (UTF-8).
std::string abcTurnoverText(const common::Station& station, const AbcFilters& filters, const AbcTurnover& turnover);

/// `rotativ`: "Relatório" > "Estoque" > "Rotatividade ABC".
void showAbcTurnover(common::Station& station);

}  // namespace orvak::reports
