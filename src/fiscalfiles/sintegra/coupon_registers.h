#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/tables/row.h"

namespace orvak::common {
class Station;
}

// The registers of the sales outside the NF-e: the fiscal printer's days (60M and 60A, from its daily totals) and the
// consumer notes of model 2 and NFC-e summed by runs of one day (61).
namespace orvak::fiscalfiles {

/// The configured fiscal printer's daily totals of the period, by day.
/// `storedSerial`: the days are sought under the serial as the settings keep it, not decoded.
std::vector<tables::Row> printerDays(const common::Station& station, Date first, Date last, bool storedSerial = false);

/// 60M and 60A lines of those days, under the configured order number; the stored daily totals are left as they are.
std::vector<std::string> printerDayLines(const common::Station& station, const std::vector<tables::Row>& days);

/// Register 61: consecutive consumer notes of one day and one model.
struct ConsumerRun {
    Date day;
    bool nfce = false;  ///< model 65, else model 2
    std::int64_t first = 0;
    std::int64_t last = 0;
    Decimal total;
    Decimal base;
    Decimal icms;
    Decimal rate;
};

/// The model 2 notes, then the NFC-e, each in number order. The numbers of the two models never mix.
std::vector<ConsumerRun> consumerRuns(const common::Station& station, Date first, Date last);

std::vector<std::string> consumerNoteLines(const std::vector<ConsumerRun>& runs);

/// One 60M line of a day's totals, under the order number given.
std::string printerDayLine(const tables::Row& day, const std::string& order);
/// One 60A line: the day, the printer's serial, the rate field ("1700", "F", "CANC", "DESC") and the amount.
std::string totaliserLine(Date day, const std::string& serial, const std::string& rate, Decimal amount);

}  // namespace orvak::fiscalfiles
