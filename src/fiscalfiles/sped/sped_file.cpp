/*
 * Builds the text of the EFD ICMS/IPI file for one period and writes it to disk. writeSpedFile
 * calls spedText, which checks the period and lets a SpedBuilder do the rest: it first gathers
 * products, notes, printer days and card payments into its fields, then writes the blocks from
 * them through one SpedWriter. Block 0 comes first in the file but declares the participants,
 * items, units and natures that later blocks name, so the gathering must be finished before any
 * line is written. Block C adds up the debits and credits that block E then nets.
 */
#include "fiscalfiles/sped/sped_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/station/station.h"
#include "data/tables/bl0100.h"
#include "data/tables/cfiscal.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/r07.h"
#include "data/tables/saida.h"
#include "data/tables/tabuni.h"
#include "data/tables/ufaliq.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "fiscalfiles/sped/analytic_totals.h"
#include "fiscalfiles/sped/printer_days.h"
#include "fiscalfiles/sped/register_writer.h"
#include "fiscalfiles/sped/sped_builder.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace sped {

namespace entra = data::entra;
namespace estoque = data::estoque;
namespace filial = data::filial;
namespace forneced = data::forneced;

Result<std::string> SpedBuilder::build() {
    const auto accountant = station_.open(data::bl0100::table).rows().first();
    if (!accountant) return Error(ErrorNumber::refused, "Faltou Informar dados do Contabilista");
    gatherProducts();
    gatherSales();
    gatherPurchases();
    gatherConsumerNotes();
    printer_ = gatherPrinterDays(station_, request_.first, request_.last);
    // Needed before block 0: a positive sum makes participants() declare the firm even in a period
    // without sales notes.
    cards_ = cardSales();
    blockZero(*accountant);
    // Must precede blocksDToOne(): each analytic group written here goes through assess() into
    // debits_ and credits_, which E110 reads. In the other order E110 would come out with zeros.
    blockC();
    blocksDToOne();
    // Both are listed in block 9 even when no item or nature was declared, then with a count of 0.
    writer_.finish({"0200", "0400"});
    return writer_.text();
}

void SpedBuilder::blockZero(const Row& accountant) {
    const std::string state = trim(left(branch_[filial::uf], 2)).empty() ? std::string(branch_[filial::estado])
                                                                         : left(branch_[filial::uf], 2);
    writer_.add({"0000", request_.version, "1", spedDate(request_.first), spedDate(request_.last),
                 branch_[filial::nome], digitsOnly(branch_[filial::cgc]), "", state,
                 digitsOnly(branch_[filial::inscricao]), branch_[filial::cod_mun], "", "", "A", "1"});
    writer_.open('0', true);
    writer_.add({"0005", branch_[filial::nome], branch_[filial::cep], branch_[filial::endereco], "", "",
                 branch_[filial::bairro], "", "", ""});
    namespace bl0100 = data::bl0100;
    writer_.add({"0100", accountant[bl0100::campo2], accountant[bl0100::campo3], accountant[bl0100::campo4],
                 accountant[bl0100::campo5], accountant[bl0100::campo6], accountant[bl0100::campo7],
                 accountant[bl0100::campo8], accountant[bl0100::campo9], accountant[bl0100::camp10],
                 accountant[bl0100::camp11], accountant[bl0100::camp12], accountant[bl0100::camp13],
                 accountant[bl0100::camp14]});
    participants();
    itemsAndUnits();
    natures();
    writer_.close('0');
}

void SpedBuilder::participants() {
    std::set<std::string> listed;
    // The firm stands first, for its own notes and for the card sales that block 1 declares in its name.
    const bool ownSales = std::ranges::any_of(notes_, &SpedNote::sale);
    if (ownSales || cards_ > 0) {
        // Marking the code as listed keeps the loop below from looking the firm up among the
        // suppliers when a note carries it.
        listed.insert(std::string(ownParticipant));
        writer_.add({"0150", std::string(ownParticipant), branch_[filial::nome], std::string(brazil),
                     digitsOnly(branch_[filial::cgc]), "", digitsOnly(branch_[filial::inscricao]),
                     branch_[filial::cod_mun], "", branch_[filial::endereco],
                     std::to_string(leadingInteger(branch_[filial::end_numero].toString(0))),
                     branch_[filial::complement], branch_[filial::bairro]});
    }
    const tables::Table suppliers = station_.open(forneced::table);
    const tables::Table states = station_.open(data::ufaliq::table);
    for (const SpedNote& note : notes_) {
        // The code is marked at its first note, whether or not a supplier is found, so each
        // participant is looked up and written at most once.
        if (!listed.insert(note.participant).second) continue;
        const auto supplier = suppliers.find(forneced::byCodigo, {note.participant});
        if (!supplier) continue;
        std::string municipality;
        for (const Row& state : states.rows()) {
            if (state[data::ufaliq::uf] == (*supplier)[forneced::uf]) municipality = state[data::ufaliq::cmun];
            if (!municipality.empty()) break;
        }
        writer_.add({"0150", note.participant, (*supplier)[forneced::nm_for], std::string(brazil),
                     digitsOnly((*supplier)[forneced::cgc]), "", digitsOnly((*supplier)[forneced::inc]), municipality,
                     "", (*supplier)[forneced::end_for], (*supplier)[forneced::numero], (*supplier)[forneced::cid_for],
                     (*supplier)[forneced::bai_for]});
    }
}

void SpedBuilder::itemsAndUnits() {
    // Keyed by code, so that each item gets one 0200 and they come out in code order. The first
    // description met is kept, as try_emplace leaves an existing entry alone.
    std::map<std::string, std::string> described;  // code, description
    for (const SpedNote& note : notes_) {
        if (note.cancelled) continue;
        for (const SpedItem& item : note.items) described.try_emplace(item.product, item.description);
    }
    for (const auto& [code, product] : products_) {
        // The same test as in inventory(): a product with stock gets an H010 there, and its code
        // must have a 0200 here. Change both together.
        if (product[estoque::quant] > 0) described.try_emplace(code, product[estoque::desc]);
    }
    units();
    for (const auto& [code, description] : described) {
        const auto product = products_.find(code);
        // The product's own description wins over the one on the note, which serves only for codes
        // that products_ does not hold.
        const std::string text = product != products_.end() ? std::string(product->second[estoque::desc]) : description;
        writer_.add({"0200", code, text, "", "", unitOf(code), "00", "", "", "", "", ""});
    }
}

namespace {

/// The units as block 0 gathers them, each once, in the order they are first met.
class UnitList {
public:
    explicit UnitList(const tables::Table& names) : names_(names) {}

    void add(const std::string& unit, const std::string& description) {
        // A unit that was already listed keeps its first description, whatever a later call
        // passes, so the order of the calls in units() decides the text. A blank unit gets no
        // line.
        if (unit.empty() || !listed_.insert(unit).second) return;
        lines_.push_back({"0190", unit, left(description, unitDescriptionWidth)});
    }

    /// The description that the units table gives the unit; empty when it has none.
    std::string describe(const std::string& unit) const {
        for (const Row& row : names_.rows()) {
            if (trim(row[data::tabuni::unimed]) == unit) return trim(row[data::tabuni::descricao]);
        }
        return {};
    }

    const std::vector<std::vector<std::string>>& lines() const { return lines_; }

private:
    static constexpr std::size_t unitDescriptionWidth = 11;
    // A reference, not a copy: the table must outlive the list, so units() holds it in a variable
    // declared before the list.
    const tables::Table& names_;
    std::set<std::string> listed_;
    std::vector<std::vector<std::string>> lines_;
};

}  // namespace

void SpedBuilder::units() {
    const tables::Table names = station_.open(data::tabuni::table);
    UnitList list(names);
    // A note's item names its unit whether or not the units table describes it; the sales come before the
    // purchases.
    for (const bool sales : {true, false}) {
        for (const SpedNote& note : notes_) {
            if (note.sale != sales || note.cancelled) continue;
            for (const SpedItem& item : note.items) list.add(item.unit, list.describe(item.unit));
        }
    }
    // The stock's 0200 and H010 lines name their units too, and a unit that no 0190 declares has the file
    // refused: a unit met only in the stock is listed like a note's, whether or not the units table describes it.
    for (const auto& [code, product] : products_) {
        if (product[estoque::quant] <= 0) continue;
        const std::string unit = unitOf(code);
        list.add(unit, list.describe(unit));
    }
    // A coupon's item is described by its unit itself.
    for (const Row& item : station_.open(data::saida::table).rows()) {
        const Date day = item[data::saida::datal];
        if (trim(item[data::saida::cupomf]).empty() || day.empty() || day < request_.first || request_.last < day) {
            continue;
        }
        const std::string unit = upper(trim(item[data::saida::unisai]));
        // The unit serves as its own description, so the coupons come last: once a note has listed
        // UN, a coupon's un is turned to UN and dropped here, and the line made for the note
        // stays.
        list.add(unit, unit);
    }
    for (const auto& line : list.lines()) writer_.add(line);
}

namespace {

/// The nature of an operation code: the first row of the CFOP table under that code; for an entry, else the first
/// row whose entry code it is, as a purchase is entered under the CFOP of the supplier's sale.
std::optional<std::string> natureOf(const tables::Table& operations, const std::string& code, bool entry) {
    namespace cfiscal = data::cfiscal;
    // Kept aside while the scan goes on, because a row under the code itself wins even when it
    // comes later. For the entry code 1102, a first row 5102 with entry code 1102 only sets this;
    // a following row 1102 is returned at once.
    std::optional<std::string> asEntry;
    for (const Row& row : operations.rows()) {
        if (trim(row[cfiscal::cd_fiscal]) == code) return row[cfiscal::descricao];
        if (entry && !asEntry && trim(row[cfiscal::cfopentr]) == code) asEntry = row[cfiscal::descricao];
    }
    return asEntry;
}

}  // namespace

void SpedBuilder::natures() {
    // How the period uses a code: entry opens the second way of matching in natureOf, named forces
    // an 0400 line even when no row matches.
    struct Use {
        bool entry = false;  ///< an entry line carries it
        bool named = false;  ///< a C170 names it, so it must be declared
    };
    std::map<std::string, Use> codes;
    for (const SpedNote& note : notes_) {
        // Cancelled notes and our own NF-e write no C170, so their items name no nature.
        if (note.cancelled || (note.sale && note.model == "55")) continue;
        for (const SpedItem& item : note.items) {
            Use& use = codes[trim(item.cfop)];
            use.entry |= !note.sale;
            use.named = true;
        }
    }
    // Every purchase line of the period names its nature, that of a note the file does not declare too.
    for (const Row& line : station_.open(entra::table).rows()) {
        const Date day = line[entra::dataen];
        if (day.empty() || day < request_.first || request_.last < day) continue;
        const std::string code = trim(line[entra::cfop]);
        // These codes are marked as entries but not as named, so one that natureOf does not find
        // is left out instead of being declared by its bare code.
        if (!code.empty() && leadingInteger(line[entra::n_fiscal]) > 0) codes[code].entry = true;
    }
    const tables::Table operations = station_.open(data::cfiscal::table);
    for (const auto& [code, use] : codes) {
        const std::optional<std::string> nature = natureOf(operations, code, use.entry);
        // A nature that a C170 names is declared even without a row, lest the file be refused.
        if (nature || use.named) writer_.add({"0400", code, nature.value_or(code)});
    }
}

void SpedBuilder::blockC() {
    // Printer days count as data too, so a period that has nothing else still opens the block with
    // 0.
    writer_.open('C', !notes_.empty() || !consumerNotes_.empty() || !printer_.days.empty());
    for (const SpedNote& note : notes_) writeNote(note);
    for (const ConsumerNote& note : consumerNotes_) writeConsumerNote(note);
    // The notes assess their own groups as they write them; the printer days hand theirs back, and
    // they are assessed here, once.
    for (const AnalyticGroup& group : writePrinterDays(writer_, printer_)) assess(group);
    writer_.close('C');
}

void SpedBuilder::writeNote(const SpedNote& note) {
    const std::string direction = note.sale ? "1" : "0";
    const std::string issuer = note.sale ? "0" : "1";
    if (note.cancelled) {
        // A cancelled note carries its identity only: no participant, date or amount.
        std::vector<std::string> fields = {"C100", direction, issuer, "", note.model, "02", "1", note.number, note.key};
        // Nine fields are set and the other 20 are added empty, so the line has the 29 fields of a
        // full C100.
        fields.resize(noteFields);
        writer_.add(fields);
        return;
    }
    // The note's freight is the sum of its items' shares, as the counter spreads it over them. An item's value is
    // before its discount, and what the operation comes to, after it, as the note's own total is.
    AnalyticTotals groups;
    Decimal goods;
    Decimal discount;
    Decimal freight;
    Decimal insurance;
    Decimal other;
    Decimal ipi;
    for (const SpedItem& item : note.items) {
        // An item of 100,00 with 10,00 discount, 5,00 freight and 4,00 IPI comes to 99,00 of
        // operations, while its value after discount is 90,00. The CFOP is the note's, so within
        // one note the groups differ by CST and rate alone.
        groups.add({.cst = item.cst,
                    .cfop = note.cfop,
                    .rate = item.rate,
                    .operations = item.value - item.discount + item.freight + item.insurance + item.other + item.ipi,
                    .base = item.base,
                    .icms = item.icms,
                    .value = item.value - item.discount});
        goods += item.value;
        discount += item.discount;
        freight += item.freight;
        insurance += item.insurance;
        other += item.other;
        ipi += item.ipi;
    }
    Decimal total;
    Decimal base;
    Decimal icms;
    // The note's total, base and ICMS are summed from the same groups that the C190 lines below
    // are written from, so that C100 agrees with them.
    for (const AnalyticGroup& group : groups.groups()) {
        total += group.operations;
        base += group.base;
        icms += group.icms;
    }
    // The fields go by position and add up to noteFields; one added or dropped shifts all that
    // follow.
    writer_.add({"C100",
                 direction,
                 issuer,
                 note.participant,
                 note.model,
                 "00",
                 "1",
                 note.number,
                 note.key,
                 spedDate(note.date),
                 spedDate(note.date),
                 spedAmount(total),
                 "0",
                 spedAmount(discount),
                 "",
                 spedAmount(goods),
                 note.freightMode,
                 spedAmount(freight),
                 spedAmount(insurance),
                 spedAmount(other),
                 spedAmount(base),
                 spedAmount(icms),
                 "",
                 "",
                 ipi > 0 ? spedAmount(ipi) : "",
                 "",
                 "",
                 "",
                 ""});
    // Our own NF-e declares no items.
    if (!(note.sale && note.model == "55")) writeItems(note);
    for (const AnalyticGroup& group : groups.groups()) {
        writer_.add({"C190", group.cst, group.cfop, spedAmount(group.rate), spedAmount(group.operations),
                     spedAmount(group.base), spedAmount(group.icms), spedAmount({}), spedAmount({}),
                     spedAmount(group.reducedBase), spedAmount({}), ""});
        assess(group);
    }
}

void SpedBuilder::writeItems(const SpedNote& note) {
    int place = 0;
    for (const SpedItem& item : note.items) {
        // The CFOP stands twice: as the operation code and as the nature, which is why natures()
        // has to declare the item's CFOP under 0400.
        std::vector<std::string> fields = {"C170",
                                           std::to_string(++place),
                                           item.product,
                                           item.description,
                                           spedQuantity(item.quantity),
                                           item.unit,
                                           spedAmount(item.value),
                                           spedAmount(item.discount),
                                           "0",
                                           item.cst,
                                           item.cfop,
                                           item.cfop,
                                           spedAmount(item.base),
                                           spedAmount(item.rate),
                                           spedAmount(item.icms)};
        fields.resize(itemFields);
        writer_.add(fields);
    }
}

void SpedBuilder::writeConsumerNote(const ConsumerNote& note) {
    writer_.add({"C350", note.series, "", note.number, spedDate(note.date), "", spedAmount(note.goods),
                 spedAmount(note.goods), note.discount > 0 ? spedAmount(note.discount) : "", "", "", ""});
    AnalyticTotals groups;
    int place = 0;
    for (const SpedItem& item : note.items) {
        writer_.add({"C370", std::to_string(++place), item.product, spedQuantity(item.quantity), item.unit,
                     spedAmount(item.value), ""});
        // An item of 50,00 at 18 has a base of 50,00 and 9,00 of ICMS; without a rate both stay
        // zero.
        const bool taxed = item.rate > 0;
        groups.add({.cst = item.cst,
                    .cfop = note.cfop,
                    .rate = item.rate,
                    .operations = item.value,
                    .base = taxed ? item.value : Decimal{},
                    .icms = taxed ? percentOf(item.value, item.rate) : Decimal{},
                    .value = item.value});
    }
    for (const AnalyticGroup& group : groups.groups()) {
        // Items are grouped by rate, so this matches the test made for each item above. Without a
        // rate the two fields go out empty, not as 0,00.
        const bool taxed = group.rate > 0;
        writer_.add({"C390", group.cst, group.cfop, spedAmount(group.rate), spedAmount(group.operations),
                     taxed ? spedAmount(group.base) : "", taxed ? spedAmount(group.icms) : "", "", ""});
        assess(group);
    }
}

void SpedBuilder::assess(const AnalyticGroup& group) {
    const char first = group.cfop.empty() ? ' ' : group.cfop.front();
    const bool leftOut = isOneOf(group.cfop, {"5605", "5929", "6929", "1605"});
    // The first digit decides: 18,00 of ICMS under 5102 goes to the debits, under 1102 to the
    // credits, and under 5929 to neither, as that code is in the list above. A blank CFOP falls in
    // neither range.
    if (!leftOut && first >= '5' && first <= '7') debits_ += group.icms;
    if (!leftOut && first >= '1' && first <= '3') credits_ += group.icms;
}

Decimal SpedBuilder::cardSales() const {
    Decimal total;
    for (const Row& payment : station_.open(data::r07::table).rows()) {
        const Date day = payment[data::r07::datacupom];
        if (day.empty() || day < request_.first || request_.last < day) continue;
        // The amount is read as whole cents: 12345 counts as 123,45.
        total += Decimal::scaled(leadingInteger(payment[data::r07::vpago]), 2);
    }
    return total;
}

void SpedBuilder::blocksDToOne() {
    writer_.open('D', false);
    writer_.close('D');
    assessment();
    // Block 9 lists G before E by its own ranking, though E is written first.
    writer_.open('G', false);
    writer_.close('G');
    inventory();
    writer_.open('1', true);
    const std::string card = cards_ > 0 ? "S" : "N";
    writer_.add({"1010", "N", "N", "N", "N", "N", "N", card, "N", "N"});
    // The same condition as in participants(), so the firm's 0150 is there when 1600 names it.
    if (cards_ > 0) writer_.add({"1600", std::string(ownParticipant), spedAmount(cards_), spedAmount({})});
    writer_.close('1');
}

void SpedBuilder::assessment() {
    writer_.open('E', true);
    writer_.add({"E100", spedDate(request_.first), spedDate(request_.last)});
    // Debits of 500,00 against credits of 320,00 leave 180,00 due and nothing carried; the other
    // way round, nothing is due and 180,00 is carried. At most one of the two is above zero.
    const Decimal balance = debits_ - credits_;
    const Decimal due = balance > 0 ? balance : Decimal{};
    const Decimal carried = balance < 0 ? -balance : Decimal{};
    const std::string zero = spedAmount({});
    writer_.add({"E110", spedAmount(debits_), zero, zero, zero, spedAmount(credits_), zero, zero, zero, zero,
                 spedAmount(due), zero, spedAmount(due), spedAmount(carried), zero});
    // Month before year: a period starting in March 2024 gives 032024.
    const std::string month = format("{:02}{:04}", request_.first.month(), request_.first.year());
    writer_.add({"E116", "000", spedAmount(due), spedDate(request_.last), "121-0", "", "", "", "", month});
    writer_.close('E');
}

void SpedBuilder::inventory() {
    writer_.open('H', true);
    Decimal value;
    // H005 carries the total and goes before the H010 lines, so these are held back until the
    // whole stock has been added up.
    std::vector<std::vector<std::string>> lines;
    for (const auto& [code, product] : products_) {
        const Decimal quantity = product[estoque::quant];
        // Negative or zero stock gets neither a line nor a share in the total; itemsAndUnits() and
        // units() leave it out by the same test.
        if (quantity <= 0) continue;
        const Decimal cost = product[estoque::compra];
        value += cost * quantity;
        lines.push_back({"H010", code, unitOf(code), spedQuantity(quantity), spedAmount(cost),
                         spedAmount(cost * quantity), "0", "", "", "9999", ""});
    }
    writer_.add({"H005", spedDate(request_.last), spedAmount(value), "01"});
    for (const auto& line : lines) writer_.add(line);
    writer_.close('H');
}

}  // namespace sped

Result<std::string> spedText(const common::Station& station, const SpedRequest& request) {
    if (request.first.empty() || request.last.empty() || request.last < request.first) {
        return Error(ErrorNumber::refused, "Data inválida");
    }
    return sped::SpedBuilder(station, request).build();
}

Result<SpedOutcome> writeSpedFile(const common::Station& station, const SpedRequest& request) {
    auto text = spedText(station, request);
    // An error in building the text returns before the folder or the file is touched.
    if (!text) return text.error();
    const os::Path file{spedFile};
    try {
        station.files().makeFolder(file.parent());
        // The text is converted here only, so spedText answers it as built. An Error thrown by the
        // calls in this block becomes a writeFailed result.
        station.files().replace(file, toWindows1252(*text));
    } catch (const Error& failure) {
        return Error(ErrorNumber::writeFailed, "Nao foi possivel gravar " + file.text() + ": " + failure.message());
    }
    // SpedWriter::add replaces line breaks inside the fields and ends each line with one, so
    // counting line feeds gives the same number that 9999 declares.
    return SpedOutcome{.file = file, .lines = static_cast<int>(std::ranges::count(*text, '\n'))};
}

}  // namespace orvak::fiscalfiles
