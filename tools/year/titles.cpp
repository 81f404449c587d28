#include "year/titles.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "year/production.h"

namespace orvak::year {

std::vector<std::string> receivableFaults(common::Station& station, std::map<std::string, long long>& byType) {
    namespace receber = data::receber;
    namespace notasaid = data::notasaid;
    std::map<std::string, Decimal> owed;
    for (const tables::Row& title : station.open(receber::table).rows()) {
        // A title's number is the note's, then a slash (a backslash from the pre-sale counter) and the instalment.
        const std::string number = trim(split(replaceAll(title[receber::numero], "\\", "/"), '/').front());
        if (number.empty() || trim(title[receber::codigo]) == "CAIXA") continue;
        owed[number] += title[receber::valor];
        ++byType[trim(title[receber::tipo])];
    }
    std::vector<std::string> faults;
    const std::set<std::string> orders = orderSales(station);
    for (const tables::Row& note : station.open(notasaid::table).rows()) {
        const std::string number = trim(note[notasaid::nota]);
        if (orders.contains(number)) continue;
        // A return pays nothing back in titles, and a cancelled note owes nothing.
        const bool owes = isBlank(note[notasaid::cancelada]) && trim(note[notasaid::tiponota]) != "DEV";
        const Decimal expected = owes ? Decimal{note[notasaid::total]} : Decimal{};
        if (owed[number] != expected) {
            faults.push_back(format("the note {} owes {} in titles, but {}", number, expected.toString(2),
                                    owed[number].toString(2)));
        }
    }
    return faults;
}

}  // namespace orvak::year
