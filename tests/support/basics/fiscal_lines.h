#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/decimal.h"

// The notes' lines of the month's fiscal files, read back by their places and fields.
namespace orvak::support {

/// What a file says of one note: its total, ICMS base and ICMS.
struct NoteTotals {
    Decimal total;
    Decimal base;
    Decimal icms;
    bool operator==(const NoteTotals&) const = default;
};

/// One register 50 line of a SINTEGRA file (a note and one of its CFOPs and rates).
struct Register50 {
    std::string model;
    std::string number;  ///< six digits
    std::string cfop;
    std::string cnpj;       ///< of the party
    std::string date;       ///< YYYYMMDD
    std::string series;     ///< without blanks
    std::string situation;  ///< "N" normal, "S" cancelled, "4" a voided number ...
    bool own = false;       ///< issued by the firm ('P'), not by a third party ('T')
    bool output = false;    ///< CFOP of 5000 and above
    NoteTotals totals;
};

std::vector<Register50> register50Lines(const std::vector<std::string>& sintegraLines);

/// One C100 line of a SPED file, a note's header.
struct C100 {
    bool output = false;      ///< IND_OPER 1
    bool own = false;         ///< IND_EMIT 0
    std::string participant;  ///< COD_PART, which a 0150 line describes
    std::string model;
    std::string situation;  ///< COD_SIT, "02" for a cancelled note
    std::string series;
    std::string number;   ///< six digits
    std::string issued;   ///< DT_DOC, DDMMYYYY
    std::string entered;  ///< DT_E_S
    NoteTotals totals;
};

std::vector<C100> c100Lines(std::string_view spedText);

/// The CNPJ (or CPF) of each participant of a SPED file's 0150 lines, by its code.
std::map<std::string, std::string> participantCnpjs(std::string_view spedText);

/// A SPED amount, "1234,56"; empty is zero.
Decimal spedAmount(const std::string& text);

}  // namespace orvak::support
