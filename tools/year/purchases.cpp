/*
 * Writes a supplier's note as XML into the company folder, drives the import screen to take it in,
 * and reads three tables back to see whether each note landed whole. The supplier's codes are
 * stored first by meetTheSupplier, since the XML names its items by them. The same constants feed
 * the XML and the expected figures, so a change to one moves both. Tables and files are reached
 * through a short-lived Inspection, the screens through the shop's cashier.
 */
#include "year/purchases.h"

#include <array>
#include <map>

#include "data/tables/apagar.h"
#include "data/tables/cnpjest.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "soak/purchase_operations.h"
#include "support/basics/supplier_note.h"

namespace orvak::year {
namespace {

constexpr char supplierCnpj[] = "22333444000181";
// A note has one line for each of these, so the array's size is also the count of lines that
// payableFaults expects.
constexpr std::array boughtProducts{1001, 1002, 1003, 1004};
/// More than the counters sell in a week, so that the stock lasts the year.
constexpr int piecesBought = 30;
constexpr int unitPrice = 3;
constexpr int dueDays = 30;
/// Each note is paid in two duplicates, the first due after `dueDays`, the second after twice as long.
constexpr int duplicatesPerNote = 2;
/// The notes are imported before the counters open.
constexpr int morningHour = 8;

/// The note's number as the payables' numbers begin with it.
std::string noteNumber(long number) {
    // Note 1 becomes 000001, both in the XML's file name and in the keys that payableFaults looks
    // up.
    return zeroPadded(number, 6);
}

// Four products of 30 pieces at 3 come to 360. The size is cast before it multiplies, so that the
// product is signed.
Decimal noteTotal() {
    return Decimal{static_cast<long long>(boughtProducts.size()) * piecesBought * unitPrice};
}

}  // namespace

void meetTheSupplier(const std::string& root) {
    soak::Inspection inspection{root};
    common::Station& station = inspection.station();
    soak::enterSalesAsPurchases(station);
    tables::Table codes = station.open(data::cnpjest::table);
    for (const int product : boughtProducts) {
        // Product 1001 gets the supplier's code F1001. importPurchase writes its items' codes in
        // the same format, and the two must stay alike for an item to be tied to its product.
        codes.append(codes.blank()
                         .set(data::cnpjest::cnpj, supplierCnpj)
                         .set(data::cnpjest::codfab, format("F{}", product))
                         .set(data::cnpjest::codpro, std::to_string(product)));
    }
}

std::vector<std::string> importPurchase(Shop& shop, long number, Date day) {
    support::SupplierNote written{
        .emitterCnpj = supplierCnpj, .recipientCnpj = demo::companyCnpj, .number = number, .issued = day.iso()};
    for (const int product : boughtProducts) {
        written.items.push_back({.code = format("F{}", product), .quantity = piecesBought, .unitPrice = unitPrice});
    }
    // The second duplicate takes what the first leaves, so that both add up to the total whatever
    // the half comes to; here each is 180.
    const Decimal half = noteTotal() / 2;
    // A note of 2027-01-04 falls due on 2027-02-03 and 2027-03-05.
    written.duplicates = {{"1", (day + dueDays).iso(), half}, {"2", (day + 2 * dueDays).iso(), noteTotal() - half}};
    const std::string file = format("NFE{}.xml", noteNumber(number));
    {
        // The inspection lives in this block alone, and so is gone before the cashier starts the
        // program below.
        soak::Inspection inspection{shop.root()};
        const common::Station& station = inspection.station();
        station.files().write(station.folders().company / file, support::supplierXml(written));
    }

    drive::Cashier& cashier = shop.cashier();
    // Set before the start, so that the program comes up on the note's own day.
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    cashier.timed([&] { cashier.pilot().menu("Operações Fiscais > Importacao do XML da Nota  de Entrada"); });
    cashier.timed([&] { cashier.pilot().click("Browse arquivo XML:"); });
    cashier.timedKeys(file);
    cashier.timed([&] { cashier.pilot().click("Arquivo"); });
    std::vector<std::string> faults;
    // A note that is refused leaves something else on top, such as the message that it was
    // imported before. Its description goes into the fault, and the import button, which belongs
    // to the other screen, is not clicked.
    if (cashier.pilot().snapshot().id != "impoxml") {
        faults.push_back(
            format("the note {} did not reach the import screen: {}", number, cashier.pilot().snapshot().describe()));
    } else {
        cashier.timed([&] { cashier.pilot().click("Importar NF-e"); });
        const forms::Snapshot top = cashier.pilot().snapshot();
        // Both the kind and the text must fit; whatever else is on top is described in the fault.
        if (top.kind != forms::Snapshot::Kind::message ||
            !contains(top.message, "Nota de entrada Gerada com sucesso")) {
            faults.push_back(format("the note {} was not posted: {}", number, top.describe()));
        }
    }
    // Reached after a refusal too, so that the next import can start the program again.
    cashier.stop();
    return faults;
}

// Gathers each table by note number in one pass, then checks each number of the range. Notes
// outside the range are gathered but not reported, and a `last` below `first` gives no faults.
std::vector<std::string> payableFaults(const std::string& root, long first, long last) {
    soak::Inspection inspection{root};
    common::Station& station = inspection.station();
    std::map<std::string, Decimal> stored;
    for (const tables::Row& header : station.open(data::nfiscal::table).rows()) {
        // Headers of the same number add up, so that a note posted twice shows as 720.00 instead
        // of passing.
        stored[trim(header[data::nfiscal::codigo])] += header[data::nfiscal::vl_nf];
    }
    std::map<std::string, Decimal> owed;
    std::map<std::string, int> payables;
    for (const tables::Row& payable : station.open(data::apagar::table).rows()) {
        // 000001/1 and 000001/2 are both cut at the slash to 000001, which brings the duplicates
        // together under their note.
        const std::string key = trim(split(payable[data::apagar::numero], '/').front());
        owed[key] += payable[data::apagar::valor];
        ++payables[key];
    }
    std::map<std::string, int> lines;
    for (const tables::Row& line : station.open(data::entra::table).rows()) ++lines[trim(line[data::entra::n_fiscal])];

    std::vector<std::string> faults;
    for (long number = first; number <= last; ++number) {
        const std::string key = noteNumber(number);
        // Looking up an absent key in these maps yields zero, so a note that was never imported is
        // reported by all four checks.
        if (stored[key] != noteTotal()) {
            faults.push_back(format("the purchase {} is stored at {}, not {}", key, stored[key].toString(2),
                                    noteTotal().toString(2)));
        }
        if (lines[key] != static_cast<int>(boughtProducts.size())) {
            faults.push_back(format("the purchase {} has {} line(s)", key, lines[key]));
        }
        if (owed[key] != noteTotal()) {
            faults.push_back(format("the purchase {} owes {} in payables, not {}", key, owed[key].toString(2),
                                    noteTotal().toString(2)));
        }
        // Not covered by the sum above: a single payable of 360 owes the right total but is one
        // duplicate short.
        if (payables[key] != duplicatesPerNote) {
            faults.push_back(
                format("the purchase {} has {} payable(s), not {}", key, payables[key], duplicatesPerNote));
        }
    }
    return faults;
}

}  // namespace orvak::year
