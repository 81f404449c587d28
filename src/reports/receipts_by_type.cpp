/*
 * Totals receivables by day of issue and payment type, restricted to the authorised notes of a
 * given list. The list is first reduced to a set of numbers, which then filters the receivables
 * inside the period. An ordered map collects the sums, and both result lists are filled from it in
 * one pass. The finished report is previewed and then written out as a PDF.
 */
#include "reports/receipts_by_type.h"

#include <map>
#include <set>

#include "data/tables/empresa.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/attempt.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"

namespace orvak::reports {
namespace {

namespace receber = data::receber;

// The first row of a number decides: insert reports whether the number is new, and only then is
// its status looked at. With "3" as "NAO" and later "3" as "SIM", note 3 stays out.
std::set<std::string> authorisedAmong(std::span<const ListedNote> notes) {
    std::set<std::string> seen;
    std::set<std::string> authorised;
    for (const ListedNote& note : notes) {
        if (seen.insert(note.numero).second && isOneOf(note.aut, {"SIM", "M02"})) authorised.insert(note.numero);
    }
    return authorised;
}

print::Report reportOf(const common::Station& station, const ReceiptsByType& receipts, Date first, Date last) {
    print::Listing listing{{station.empresa()[data::empresa::nome], "Recebimentos por tipo de pagamento",
                            format("Notas autorizadas de {} a {}", first.toString(), last.toString()), station.day()}};
    listing.date("Emissão").text("Tipo", 4).text("Forma de pagamento", 30).total("Valor", "999,999,999.99");
    for (const TypeTotal& day : receipts.days) listing.add({day.issued, day.type, day.description, day.amount});
    for (const TypeTotal& type : receipts.types) listing.conclude(type.type + " " + type.description, type.amount);
    return listing.report();
}

}  // namespace

ReceiptsByType receiptsByType(const common::Station& station, std::span<const ListedNote> notes, Date first,
                              Date last) {
    const std::set<std::string> authorised = authorisedAmong(notes);
    // The date leads the key, so walking the map yields the days in order and each type at its
    // earliest day.
    std::map<std::pair<Date, std::string>, Decimal> sums;
    for (const tables::Row& title : station.file(receber::table).openForReading().rows()) {
        const Date issued = title[receber::dt_emissao];
        if (issued < first || issued > last || !authorised.contains(title[receber::pedido])) continue;
        sums[{issued, title[receber::tipo]}] += title[receber::valor];
    }
    std::map<std::string, std::string> descriptions;
    for (const tables::Row& type : station.file(data::tbpag::table).openForReading().rows()) {
        descriptions.emplace(type[data::tbpag::codigo], type[data::tbpag::desc]);
    }

    ReceiptsByType receipts;
    for (const auto& [key, amount] : sums) {
        // A type without a description gets a blank one through operator[], so its amount is still
        // listed. The reference holds only until the next emplace_back.
        const TypeTotal& day =
            receipts.days.emplace_back(TypeTotal{key.first, key.second, descriptions[key.second], amount});
        // The first day of a type is copied whole, date included; later days add only their
        // amount.
        const auto type = std::ranges::find(receipts.types, day.type, &TypeTotal::type);
        if (type == receipts.types.end()) {
            receipts.types.push_back(day);
        } else {
            type->amount += amount;
        }
    }
    return receipts;
}

void showReceiptsByType(common::Station& station, std::span<const ListedNote> notes, Date first, Date last) {
    const print::Report report = reportOf(station, receiptsByType(station, notes, first, last), first, last);
    print::preview(station.desktop(), station.files(), report);

    const forms::Progress notice = station.desktop().progress("  GERANDO O PDF");
    const os::Path copy = station.folders().program / "backup\\RELCAI.PDF";
    // The user has had the report already; a copy that is open in a viewer is no reason to stop.
    (void)attempt([&] {
        station.files().makeFolder(copy.parent());
        station.files().replace(copy, print::toPdf(report));
    });
}

}  // namespace orvak::reports
