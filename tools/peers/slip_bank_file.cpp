/*
 * Keeps the collection service's state in one text file between calls. A SlipVisit takes the
 * bank's mutex and loads the file when it is made, and saves on leaving unless an exception is on
 * its way out. In between, the maps in memory are the working copy. save() and load() must agree
 * on the order of the fields, since a row carries only its kind and no field names.
 */
#include <exception>

#include "peers/ledger.h"
#include "peers/slip_bank.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

// The collection service's file: one line for each thing that it keeps, its fields apart by tabs, with the tabs,
// line ends and backslashes of the texts written as \t, \r, \n and \\.
namespace orvak::peers {
namespace {

constexpr const char* bookFile = "BOLETOS.TXT";

// The backslash needs its own escape; otherwise a text that holds a backslash followed by t would
// come back as a tab.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[at] != '\\' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        const char next = text[++at];
        // Any other character after a backslash stands for itself, which also turns a doubled
        // backslash into one.
        out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

std::string line(std::initializer_list<std::string> fields) {
    std::string text;
    // The tab depends on there being text already, so the first field must not be empty; the
    // callers pass the row's kind there.
    for (const std::string& field : fields) text += (text.empty() ? "" : "\t") + escaped(field);
    return text + "\n";
}

int integerOf(const std::string& text) {
    return static_cast<int>(leadingInteger(text));
}

Decimal amountOf(const std::string& text) {
    // A text that is no number counts as the default amount instead of stopping the load.
    return Decimal::parse(text).value_or(Decimal{});
}

Date dateOf(const std::string& text) {
    return Date::fromYmd(text);
}

os::Path bookPath() {
    return os::Path{homeFolder} / bookFile;
}

}  // namespace

// Clearing everything first makes memory match the file, so changes left by a call that failed
// vanish at the next visit.
void SlipBank::load() {
    slips_.clear();
    printBatches_.clear();
    alterations_.clear();
    returns_.clear();
    sequence_ = remittances_ = 0;
    // A file that cannot be read counts as an empty book with both counters at zero, which is also
    // the state before the first save.
    const std::string text = world_.files.tryRead(bookPath()).valueOr("");
    for (const std::string& row : split(text, '\n')) {
        if (row.empty()) continue;
        std::vector<std::string> fields;
        // Splitting comes before unescaping: a tab inside a text is still written as backslash and
        // t here, so it cannot be taken for a separator.
        for (const std::string& field : split(row, '\t')) fields.push_back(unescaped(field));
        // A SLIP row is the longest, its kind and ten fields. Shorter rows are filled up with
        // empty texts, so every index used below exists.
        fields.resize(11);
        if (fields[0] == "COUNTERS") {
            sequence_ = integerOf(fields[1]);
            remittances_ = integerOf(fields[2]);
        } else if (fields[0] == "SLIP") {
            slips_[fields[1]] = {.id = fields[1],
                                 .nossoNumero = fields[2],
                                 .payer = fields[3],
                                 .payerName = fields[4],
                                 .value = amountOf(fields[5]),
                                 .due = dateOf(fields[6]),
                                 .situation = fields[7],
                                 .reason = fields[8],
                                 .paidOn = dateOf(fields[9]),
                                 .paid = amountOf(fields[10])};
        } else if (fields[0] == "PRINT") {
            printBatches_[fields[1]] = fields[2];
        } else if (fields[0] == "ALTERATION") {
            alterations_[fields[1]] = {fields[2], fields[3]};
        } else if (fields[0] == "RETURN") {
            returns_[fields[1]] = {fields[2], integerOf(fields[3])};
        }
    }
}

// Writes the whole book anew each time. Amounts go out with two decimals, so 12.5 is kept as
// 12.50.
void SlipBank::save() const {
    std::string text = line({"COUNTERS", std::to_string(sequence_), std::to_string(remittances_)});
    for (const auto& [id, slip] : slips_) {
        text += line({"SLIP", id, slip.nossoNumero, slip.payer, slip.payerName, slip.value.toString(2), slip.due.ymd(),
                      slip.situation, slip.reason, slip.paidOn.ymd(), slip.paid.toString(2)});
    }
    for (const auto& [protocol, id] : printBatches_) text += line({"PRINT", protocol, id});
    for (const auto& [protocol, change] : alterations_) {
        text += line({"ALTERATION", protocol, change.first, change.second});
    }
    for (const auto& [protocol, file] : returns_) {
        text += line({"RETURN", protocol, file.first, std::to_string(file.second)});
    }
    world_.put(bookPath(), text);
}

// The members are set in the order of their declaration, so the lock is held before the file is
// read, and no other visit to this bank can be saving meanwhile.
SlipVisit::SlipVisit(SlipBank& bank) : bank_{bank}, lock_{bank.mutex_}, failures_{std::uncaught_exceptions()} {
    bank_.load();
}

SlipVisit::~SlipVisit() noexcept(false) {
    // More exceptions in flight than at the start mean that this call is failing, so nothing is
    // saved. Comparing counts rather than testing for zero lets a visit made during another
    // unwinding still save: it starts at 1 and ends at 1. The lock is released only after this
    // body, and noexcept(false) lets an error in saving reach the caller.
    if (std::uncaught_exceptions() == failures_) bank_.save();
}

}  // namespace orvak::peers
