/*
 * Types a supplier's note into the manual entry screen as a user would, and later reads the tables
 * to see whether it was stored in full. Typing goes through the header, the instalments and one
 * item, and checks the focus or the question on the way, so that a step that went astray shows up
 * near its cause. Both halves build on the same constants and on noteNumber, so the amounts typed
 * and the amounts expected change together.
 */
#include "year/typed_purchases.h"

#include <map>

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"

namespace orvak::year {
namespace {

using forms::Key;
namespace d = data;

constexpr int morningHour = 7;
/// The local supplier of the demonstration, whose purchases are in the state.
constexpr char supplier[] = "01001";
constexpr char product[] = "1003";
constexpr char operation[] = "1102";
// Pieces times unit price, 20 times 3, gives the 60 that the header states and that
// typedPurchaseFaults expects in the header and in the payables.
constexpr int pieces = 20;
constexpr int unitPrice = 3;
constexpr int icmsRate = 12;
constexpr int dueDays = 30;
constexpr int instalments = 2;
/// The typed notes' numbers stand apart from those of the suppliers' XML.
constexpr int firstNumber = 700000;
/// Fields that Enter passes on the way to the next that the purchase types.
constexpr int mostFields = 30;

// Note 1 becomes "700001". Typing and checking both go through here, so they agree on the number.
std::string noteNumber(int number) {
    return zeroPadded(firstNumber + number, 6);
}

std::string typed(Date day) {
    return format("{:02}/{:02}/{:04}", day.day(), day.month(), day.year());
}

// Takes whole amounts only, with a decimal comma: 60 becomes "60,00".
std::string money(int amount) {
    return format("{},00", amount);
}

// A control that is not on the top screen counts as not focused, so a caller can keep asking while
// the screen changes.
bool isFocused(drive::Cashier& cashier, const std::string& control) {
    const forms::Snapshot top = cashier.pilot().snapshot();
    const forms::ControlSnapshot* found = top.find(control);
    return found != nullptr && found->focused;
}

// The focus is checked before each Enter, so nothing is pressed if the control already has it. The
// limit keeps a screen that never gets there from looping for ever, and the last check then
// reports it.
void enterUntil(drive::Cashier& cashier, const std::string& control) {
    for (int step = 0; step < mostFields && !isFocused(cashier, control); ++step) cashier.timedKeys("\n");
    cashier.expectFocus(control);
}

void yes(drive::Cashier& cashier, const std::string& question) {
    // The wording is checked before the click, so that some other message is not answered with
    // "Sim" by mistake.
    cashier.expect(cashier.pilot().snapshot().kind == forms::Snapshot::Kind::message &&
                       contains(cashier.pilot().snapshot().message, question),
                   "the question " + question);
    cashier.timed([&] { cashier.pilot().click("Sim"); });
}

void typeHeader(drive::Cashier& cashier, int number, Date day) {
    const int total = pieces * unitPrice;
    cashier.timedKeys(noteNumber(number) + "\n");
    cashier.expectFocus("vmodelo");
    cashier.timedKeys("1\n");
    cashier.timed([&] { cashier.pilot().click("vserie"); });
    cashier.timedKeys("1\n" + typed(day) + "\n");
    cashier.timed([&] { cashier.pilot().click("vcod_fornec"); });
    cashier.timedKeys(std::string{supplier} + "\n" + typed(day) + "\n");
    cashier.timed([&] { cashier.pilot().click("vvl_nf"); });
    cashier.timedKeys(money(total) + "\n\n");
    // For a note of 01/02/2027 the due dates are 03/03/2027 and 02/04/2027. Only dates are typed
    // here; typedPurchaseFaults checks that the amounts add up to the total.
    for (int instalment = 1; instalment <= instalments; ++instalment) {
        cashier.timedKeys(typed(day + instalment * dueDays) + "\n");
    }
    // An empty date closes the instalments.
    cashier.timedKeys("\n");
    cashier.expectFocus("vbaseicms");
    // The whole total is the tax base, followed by the rate.
    cashier.timedKeys(money(total) + "\n" + std::to_string(icmsRate) + "\n");
    enterUntil(cashier, "vcdfiscal");
    cashier.timedKeys(std::string{operation} + "\n");
    yes(cashier, "Confirma inclusão de nota?");
}

// Starts and ends with the focus on the product code, so the screen is ready for a further item
// when this returns.
void typeItem(drive::Cashier& cashier) {
    cashier.expectFocus("vcodigo");
    cashier.timedKeys(std::string{product} + "\n");
    cashier.expectFocus("vcfop");
    cashier.timedKeys(std::string{operation} + "\n" + std::to_string(unitPrice) + "\n" + std::to_string(pieces) + "\n");
    enterUntil(cashier, "vtotalipi");
    cashier.timedKeys("\n");
    yes(cashier, "Confirma Inclusão?");
    cashier.expectFocus("vcodigo");
}

}  // namespace

void typePurchase(Shop& shop, int number, Date day) {
    drive::Cashier& cashier = shop.cashier();
    // The clock is set before the program starts, so that the session runs on the note's own day.
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    cashier.timed([&] { cashier.pilot().menu("Operações Fiscais > Nota Fiscal de Entrada Manual"); });
    cashier.expect(cashier.pilot().snapshot().id == "nfentra2", "the manual entry screen");
    typeHeader(cashier, number, day);
    typeItem(cashier);
    // Escape is pressed until the main screen is on top, at most mostFields times; the check below
    // tells whether it was reached.
    for (int step = 0; step < mostFields && cashier.pilot().snapshot().id != "DRAVO"; ++step) {
        cashier.timed([&] { cashier.pilot().press({Key::escape}); });
    }
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the typed note");
    cashier.stop();
}

std::vector<std::string> typedPurchaseFaults(const std::string& root, int first, int last) {
    soak::Inspection inspection{root};
    const common::Station& station = inspection.station();
    std::map<std::string, Decimal> headers;
    for (const tables::Row& note : station.open(d::nfiscal::table).rows()) {
        // Amounts are summed by note number, so a header stored twice would show as 120.00 instead
        // of passing as 60.00.
        if (trim(note[d::nfiscal::cod_fornec]) == supplier)
            headers[trim(note[d::nfiscal::codigo])] += note[d::nfiscal::vl_nf];
    }
    std::map<std::string, Decimal> entered;
    for (const tables::Row& line : station.open(d::entra::table).rows()) {
        if (trim(line[d::entra::codigo]) == product) entered[trim(line[d::entra::n_fiscal])] += line[d::entra::quant_e];
    }
    std::map<std::string, Decimal> owed;
    for (const tables::Row& payable : station.open(d::apagar::table).rows()) {
        // The part before the slash is the note's number, so "700001/1" and "700001/2" both add to
        // 700001.
        owed[trim(split(payable[d::apagar::numero], '/').front())] += payable[d::apagar::valor];
    }
    const Decimal total{pieces * unitPrice};
    std::vector<std::string> faults;
    // Both ends are included, and a `last` below `first` checks nothing and gives no faults.
    for (int number = first; number <= last; ++number) {
        const std::string note = noteNumber(number);
        // Looking up a note that is not in the map yields zero, so one that was never stored is
        // reported in each of the three checks.
        if (headers[note] != total) {
            faults.push_back(format("the typed note {} is stored at {}, not {}", note, headers[note].toString(2),
                                    total.toString(2)));
        }
        if (entered[note] != pieces) {
            faults.push_back(
                format("the typed note {} entered {} pieces, not {}", note, entered[note].toString(), pieces));
        }
        if (owed[note] != total) {
            faults.push_back(format("the typed note {} owes {} in payables, not {}", note, owed[note].toString(2),
                                    total.toString(2)));
        }
    }
    return faults;
}

}  // namespace orvak::year
