#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "sales/tef/record.h"

namespace orvak::tef {

/// What lasts from one dealing with the TEF client to the next: `station.kept<Session>()`.
struct Session {
    std::string message;  ///< `tipomes`: for the caller to show; empty when there is none
    std::string coupon;   ///< `ccupom`: identifies the transaction in hand
    Reader reader = Reader::operatorUnlessReceipt;
    bool announcesCheck = true;  ///< `exibirmensagem`
};

/// `cria_dbftef`: leaves this PC's four exchange tables empty, as a counter wants them when it opens.
void resetTables(const common::Station& station);

/// `IF_FormaPagamento`: the row of `tbpag`, or nothing after telling the user that there is none.
std::optional<tables::Row> findPaymentType(common::Station& station, std::string_view code);

}  // namespace orvak::tef
