/*
 * Gathers the period's purchases and sales from the stored tables into PeriodNotes, the common
 * input of the registers and the report. Purchase lines are checked, sorted and grouped into
 * notes, sales are read header by header, and purchase headers then add the notes that have no
 * lines. The items are summed into one total per note and CFOP only after that, and the party
 * check, the corrections and the cancelled notes follow in this order. A refusal at the line check
 * or the party check ends the gathering without a result.
 */
#include "fiscalfiles/sintegra/note_rows.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "common/station/station.h"
#include "common/stock/purchase_value.h"
#include "common/taxes/stated_ipi.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/cfop_flags.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "fiscalfiles/sintegra/keyed_sort.h"
#include "fiscalfiles/sintegra/note_corrections.h"
#include "fiscalfiles/sintegra/note_totals.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using tables::Row;
namespace entra = data::entra;
namespace nfiscal = data::nfiscal;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
namespace cliente = data::cliente;
namespace forneced = data::forneced;

constexpr std::size_t numberDigits = 6;

/// Purchases without goods, declared by their headers: in this order.
constexpr std::string_view otherEntryCfops[] = {"1303", "1302", "1253", "1252", "2302", "2303",
                                                "1949", "1556", "5916", "2925", "2923", "1551"};
/// Freight documents, which register 70 declares: in this order.
constexpr std::string_view freightCfops[] = {"2353", "1353", "2352", "1352"};

/// Second and third characters of a CST that carry a withheld tax, and the CSOSNs that do.
bool substitutes(std::string_view cst, const NoteRules& rules) {
    // A CST is judged without its first character, so "060" and "160" both count as "60". A CSOSN
    // is compared whole: "201" matches although its tail "01" is not in the first list.
    const std::string tail = mid(cst, 1, 2);
    return isOneOf(tail, {"10", "30", "60", "70"}) || isOneOf(cst, {"201", "202"}) ||
           (rules.csosn203Withholds && cst == "203");
}

bool taxedExit(std::string_view cst) {
    return isOneOf(mid(cst, 1, 2), {"00", "20"});
}

// Purchase lines come from two tables, and a field that the row lacks counts as zero, so the sums
// made with it still hold.
Decimal numberOr(const Row& row, const tables::NumberField& field) {
    return row.has(field) ? row[field] : Decimal{};
}

// Keeps the last fourteen digits and fills with zeros on the left: a CPF 12345678901 becomes
// "00012345678901".
std::string fourteen(std::string_view digits) {
    return padLeft(right(digitsOnly(digits), 14), 14, '0');
}

// The fourteen zeros and "ISENTO" stand when the supplier is not found, and the zeros also when
// its CNPJ holds no digit. checkPartyNumbers later refuses a total with such zeros, unless its
// model is 65.
Party supplierParty(const tables::Table& suppliers, const std::string& code) {
    Party party{.code = code, .cnpj = std::string(14, '0'), .registration = "ISENTO"};
    if (auto supplier = suppliers.find(forneced::byCodigo, {code})) {
        if (!digitsOnly((*supplier)[forneced::cgc]).empty()) party.cnpj = fourteen((*supplier)[forneced::cgc]);
        party.registration = registrationText((*supplier)[forneced::inc]);
        party.state = (*supplier)[forneced::uf];
    }
    return party;
}

/// The supplier must have a CNPJ typed as digits, since the registers write it so.
Result<void> checkEntryLine(const Row& line, const tables::Table& suppliers) {
    const std::string number = line[entra::n_fiscal];
    const std::string code = line[entra::cod_fornec];
    if (trim(line[entra::st]).empty()) {
        return refusal("item da nota " + padRight(number, 11) +
                       " sem classificacao fiscal favor acertar validacao "
                       "cancelada");
    }
    // A supplier that is not registered gets an empty CNPJ here and so is refused by the same
    // message as one registered without a CNPJ, with blanks in place of the name.
    const auto supplier = suppliers.find(forneced::byCodigo, {code});
    const std::string name = supplier ? padRight((*supplier)[forneced::nm_for], 50) : spaces(50);
    const std::string cnpj = supplier ? padRight((*supplier)[forneced::cgc], 16) : std::string{};
    const std::string who = " codigo " + padRight(code, 5) + " " + name;
    if (trim(cnpj).empty()) return refusal("Fornecedor" + who + " com CNPJ invalido");
    const std::string retype = " com CNPJ invalido ->" + cnpj + " favor digitar sem <.> ou </>";
    if (contains(cnpj, ".") || contains(cnpj, "/")) return refusal("Fornecedor" + who + retype);
    if (contains(cnpj, "-")) {
        return refusal("Fornecedor  codigo " + padRight(code, 5) + "  " + name + retype);
    }
    return {};
}

// Both ends belong to the period, and a blank date belongs to none.
bool inPeriod(Date day, Date first, Date last) {
    return !day.empty() && first <= day && day <= last;
}

/// The NFC-e form's scope: its purchases with "E" or "T", its sales with "S" or "T".
bool takesEntries(const NoteRules& rules) {
    return !rules.includesNfce || isOneOf(rules.scope, {"E", "T"});
}

bool takesExits(const NoteRules& rules) {
    return !rules.includesNfce || isOneOf(rules.scope, {"S", "T"});
}

/// Only the purchases of the one note asked for, by scope "E".
bool limitsEntries(const NoteRules& rules) {
    return rules.includesNfce && rules.scope == "E" && !rules.onlyNote.empty();
}

bool takenEntryLine(const Row& line, const NoteRules& rules) {
    // The first six characters are compared as stored, without filling with zeros, so onlyNote
    // must be written as the purchase line has it. Without this limit a line needs a number above
    // zero; a blank number or "000000" is left out.
    if (limitsEntries(rules)) return left(line[entra::n_fiscal], numberDigits) == rules.onlyNote;
    return leadingInteger(line[entra::n_fiscal]) > 0;
}

/// The purchase lines of the period, of every company, with their note numbers in six digits.
Result<std::vector<Row>> entryLines(const common::Station& station, Date first, Date last, const NoteRules& rules) {
    std::vector<Row> lines;
    if (!takesEntries(rules)) return lines;
    const tables::Table suppliers = station.open(forneced::table);
    for (const tables::TableDef* table : {&entra::table, &data::entram::table}) {
        for (const Row& line : station.open(*table).rows()) {
            if (!inPeriod(line[entra::dataen], first, last) || !takenEntryLine(line, rules)) continue;
            // Only lines already taken are checked, so a faulty supplier outside the period does
            // not stop the generation. The first bad line refuses the whole period, and no partial
            // list is returned.
            if (auto checked = checkEntryLine(line, suppliers); !checked) return checked.error();
            lines.push_back(line);
        }
    }
    // Number and supplier must come first in the key, because addEntries finds a note as a run of
    // neighbouring lines. CFOP and CST then settle the item numbers within the note, and equal
    // keys keep their stored order, the lines of entra before those of entram.
    const auto key = [](const Row& line) {
        return std::tuple{sixDigitNumber(line[entra::n_fiscal]), std::string(line[entra::cod_fornec]),
                          std::string(line[entra::cfop]), std::string(line[entra::st])};
    };
    stableSortByKey(lines, key);
    return lines;
}

// One gathering of one period: the steps of run share notes_, looseTotals_ and exemptByNote_, and
// each step reads what the earlier ones left there. It keeps a reference to the station, which
// must outlive it, but its own copy of the rules.
class Gathering {
public:
    Gathering(const common::Station& station, Date first, Date last, const NoteRules& rules)
        : station_(station),
          first_(first),
          last_(last),
          rules_(rules),
          suppliers_(station.open(forneced::table)),
          customers_(station.open(cliente::table)),
          purchases_(station.open(nfiscal::table)) {}

    // The items of entries must be in notes_ before addHeadersWithoutLines, which finds out from
    // them which headers lack lines. Call it once for each object, as the result is moved out of
    // notes_.
    Result<PeriodNotes> run() {
        const NoteRules& rules = rules_;
        auto lines = entryLines(station_, first_, last_, rules_);
        if (!lines) return lines.error();
        addEntries(*lines);
        addExits();
        addHeadersWithoutLines();
        // The summing gets the exempt amounts and a way to look up a purchase header, since both
        // are known per note and not per item.
        buildNoteTotals(notes_, rules, exemptByNote_, [this](const std::string& supplier, const std::string& number) {
            return purchaseHeader(supplier, number);
        });
        // Totals made from headers alone have no items to be summed from, so they wait in
        // looseTotals_ and are appended behind the summed ones.
        for (NoteTotal& total : looseTotals_) notes_.totals.push_back(total);
        return std::move(notes_);
    }

private:
    std::optional<Row> purchaseHeader(const std::string& supplier, const std::string& number) const {
        for (const Row& header : purchases_.matching(nfiscal::byFornecCodigo, {supplier})) {
            // Both numbers are compared in their six-digit form, so a header stored as "1234"
            // answers for "001234". Where several headers of the supplier reduce to the same
            // number, the first one found is used.
            if (sixDigitNumber(header[nfiscal::codigo]) == number) return header;
        }
        return std::nullopt;
    }

    void addEntries(const std::vector<Row>& lines) {
        for (auto begin = lines.begin(); begin != lines.end();) {
            const std::string number = sixDigitNumber((*begin)[entra::n_fiscal]);
            const std::string supplier = (*begin)[entra::cod_fornec];
            // The run ends where number or supplier changes. A change of CFOP or CST stays inside
            // the note, and two suppliers using the same number give two notes.
            const auto end = std::find_if(begin, lines.end(), [&](const Row& line) {
                return sixDigitNumber(line[entra::n_fiscal]) != number || line[entra::cod_fornec] != supplier;
            });
            addEntry(number, supplier, std::span(begin, end));
            begin = end;
        }
    }

    // The first line gives the date and the header, if there is one, the model, series and
    // situation; what the header leaves blank keeps the defaults of NoteItem. The result is a
    // pattern copied into every item of the note, so the items agree in these fields.
    void addEntry(const std::string& number, const std::string& supplier, std::span<const Row> lines) {
        const auto header = purchaseHeader(supplier, number);
        NoteItem note{.direction = Direction::entry,
                      .party = supplierParty(suppliers_, supplier),
                      .date = lines.front()[entra::dataen],
                      .number = number};
        if (header && !trim((*header)[nfiscal::modelo]).empty()) {
            note.model = zeroPadded(leadingInteger((*header)[nfiscal::modelo]), 2);
            note.series = trim((*header)[nfiscal::serie]);
        }
        if (header && !trim((*header)[nfiscal::tipont]).empty()) note.status = (*header)[nfiscal::tipont];
        int place = 0;
        for (const Row& line : lines) {
            NoteItem item = note;
            item.place = ++place;
            item.cfop = line[entra::cfop];
            item.cst = line[entra::st];
            item.product = line[entra::codigo];
            item.quantity = line[entra::quant_e];
            // The CST alone decides whether the withheld tax enters the item's value, while a
            // substitution base on the line is enough to record base and tax. Ten units at 5.00
            // with 3.00 withheld are worth 53.00 under CST 060; under CST 000 with a substitution
            // base they are worth 50.00, and the 3.00 is still kept in withheld.
            const bool substituted = substitutes(item.cst, rules_);
            const bool withheld = substituted || line[entra::totalbsub] > 0;
            item.value = (item.quantity * line[entra::unitario]).rounded(2);
            if (substituted) item.value += line[entra::totalvsub];
            item.discount = line[entra::desconto];
            item.base = line[entra::baseicms];
            item.icms = line[entra::vlicms];
            // In this form an item keeps its ICMS base only under a CST ending in "00" or "20"
            // with nothing withheld, and no item carries the line's ICMS. The line's freight,
            // insurance and other expenses are taken only in the opposite form, further down.
            if (rules_.entryBasesByCst) {
                const bool taxed = isOneOf(mid(item.cst, 1, 2), {"00", "20"}) && !withheld;
                if (!taxed) item.base = {};
                item.icms = {};
            }
            if (withheld) item.substitutionBase = line[entra::totalbsub];
            if (withheld) item.withheld = line[entra::totalvsub];
            item.ipi = line[entra::totalipi];
            item.rate = numberOr(line, entra::aliqicmsp);
            if (!rules_.entryBasesByCst) {
                item.accessories =
                    numberOr(line, entra::frete) + numberOr(line, entra::seguro) + numberOr(line, entra::outrasdesp);
            }
            notes_.items.push_back(item);
        }
        // The items above are already stored, so a note without header still counts; it only lacks
        // the note-level lines and the exempt amount, which the header alone holds.
        if (!header) return;
        const std::string cfop = (*header)[nfiscal::cd_fiscal];
        const Decimal rate = (*header)[nfiscal::al];
        const ItemKind insurance = rules_.insuranceAs992 ? ItemKind::insurance : ItemKind::earlierInsurance;
        const std::pair<ItemKind, Decimal> amounts[] = {{ItemKind::freight, (*header)[nfiscal::valorfrete]},
                                                        {insurance, (*header)[nfiscal::valorsegur]},
                                                        {ItemKind::other, (*header)[nfiscal::outras]}};
        // Each positive amount becomes an item of its own under the header's CFOP and rate, after
        // the products. The kind chosen for the insurance settles whether itemNumber writes 992 or
        // 998.
        for (const auto& [kind, amount] : amounts) {
            if (amount <= 0) continue;
            NoteItem item = noteLevelItem(note, kind, amount, cfop, rate);
            if (rules_.entryBasesByCst) item.base = accessoryBase(*header, kind, amount);
            notes_.items.push_back(item);
        }
        // The exempt amount belongs to the note as a whole, so it is booked once, under the
        // header's CFOP, and not spread over the items.
        exemptByNote_[{Direction::entry, supplier, number, cfop}] += (*header)[nfiscal::isenta];
    }

    /// A freight, insurance or other expense of a purchase is part of its ICMS base by the header's flags.
    static Decimal accessoryBase(const Row& header, ItemKind kind, Decimal amount) {
        // Without an ICMS base on the header no expense can be part of one. The flags read
        // differently when blank: freight and other expenses then count as part of the base, while
        // insurance counts only with an explicit "S".
        if (header[nfiscal::basecal] <= 0) return {};
        switch (kind) {
            case ItemKind::freight:
                return header[nfiscal::oute] != "N" ? amount : Decimal{};
            case ItemKind::insurance:
            case ItemKind::earlierInsurance:
                return header[nfiscal::outvs] == "S" ? amount : Decimal{};
            case ItemKind::other:
                return isOneOf(header[nfiscal::outd], {"N", "I"}) ? Decimal{} : amount;
            case ItemKind::product:
                break;
        }
        return {};
    }

    static bool takenExit(const Row& header, Date first, Date last) {
        return !trim(header[notasaid::nf_fiscal]).empty() && header[notasaid::tipo] == "C" &&
               header[notasaid::esp] == "NF" && inPeriod(header[notasaid::data], first, last) &&
               header[notasaid::notatn] != "M2";
    }

    static bool takenNfce(const Row& header, Date first, Date last) {
        // The blank nf_fiscal asked for here is the opposite of what takenExit asks, so no header
        // can pass both tests.
        return !trim(header[notasaid::nnfce]).empty() && header[notasaid::modelo] == "65" &&
               inPeriod(header[notasaid::data], first, last) && trim(header[notasaid::nf_fiscal]).empty();
    }

    void addExits() {
        if (!takesExits(rules_)) return;
        // One NF-e asked for by its number, and no NFC-e.
        const bool limited = rules_.includesNfce && !rules_.onlyNote.empty();
        std::vector<Row> headers;
        for (const Row& header : station_.open(notasaid::table).rows()) {
            const bool nfce = rules_.includesNfce && !limited && takenNfce(header, first_, last_);
            // The sale header is compared whole, with a zero before the number asked for: "001234"
            // finds only a header stored as "0001234".
            const bool asked = !limited || header[notasaid::nf_fiscal] == "0" + rules_.onlyNote;
            if (nfce || (asked && takenExit(header, first_, last_))) headers.push_back(header);
        }
        stableSortByKey(headers, [](const Row& header) { return sixDigitNumber(exitNumber(header)); });
        const tables::Table items = station_.open(saida::table);
        for (const Row& header : headers) addExit(header, items);
    }

    /// The NF-e number, or the NFC-e's for a note of model 65 that has none.
    static std::string exitNumber(const Row& header) {
        const std::string nfe = trim(header[notasaid::nf_fiscal]);
        return nfe.empty() ? std::string(header[notasaid::nnfce]) : nfe;
    }

    void addExit(const Row& header, const tables::Table& itemTable) {
        std::vector<Row> lines = itemTable.matching(saida::byNota, {header[notasaid::nota]}).toVector();
        // A sale header without lines declares nothing, not even its freight.
        if (lines.empty()) return;
        // The sort comes before the note is set up, because customer and date are taken from the
        // first line. It also fixes the item numbers: by customer, CFOP and CST, with ties as they
        // were found.
        std::ranges::stable_sort(lines, {}, [](const Row& line) {
            return std::tuple{std::string(line[saida::cliente]), std::string(line[saida::codfisc]),
                              std::string(line[saida::st])};
        });
        NoteItem note{.direction = Direction::exit,
                      .party = customerParty(customers_, lines.front()[saida::cliente]),
                      .date = lines.front()[saida::datal],
                      .number = sixDigitNumber(exitNumber(header))};
        // The period was tested on the header's date, but the line's date is the one declared; the
        // header's date serves only when the line has none.
        if (note.date.empty()) note.date = header[notasaid::data];
        if (!trim(header[notasaid::modelo]).empty())
            note.model = zeroPadded(leadingInteger(header[notasaid::modelo]), 2);
        // An NFC-e has no series of its own in the registers.
        if (note.model == "65") note.series = "";
        // A cancelled sale keeps its items and amounts here. Its "S" is what addCancelledNotes
        // later looks for when the rules want cancelled notes without total.
        note.status = trim(header[notasaid::cancelada]) == "CAN" ? "S" : "N";
        int place = 0;
        for (const Row& line : lines) {
            NoteItem item = note;
            item.place = ++place;
            item.cfop = line[saida::codfisc];
            item.cst = line[saida::st];
            item.product = line[saida::codigo];
            item.quantity = line[saida::quantidade];
            item.discount = line[saida::desconto];
            // The value is net of the discount: 3 units at 10.00 with 2.00 off give 28.00. Under
            // CFOP 1202 with returnsKeepDiscount it stays 30.00, and the discount is still
            // recorded in its own field.
            item.value = (item.quantity * line[saida::unitario]).rounded(2);
            if (item.cfop != "1202" || !rules_.returnsKeepDiscount) item.value -= item.discount;
            if (taxedExit(item.cst) && !substitutes(item.cst, rules_)) {
                item.base = line[saida::bicms];
                item.icms = line[saida::vlicms];
            }
            // The base is the line's own, but the withheld tax is the header's amount for the
            // whole note, repeated on each such item. It must not be read as the item's share.
            if (substitutes(item.cst, rules_)) {
                item.substitutionBase = line[saida::basesub];
                item.withheld = header[notasaid::icmsubst];
            }
            item.ipi = common::statedIpiOf(line);
            // The line's own rate wins, and the header's stands in when the line has none. An item
            // without base keeps the default rate, so no rate appears where nothing was taxed.
            const Decimal lineRate = line[saida::imposto] > 0 ? line[saida::imposto] : header[notasaid::icm];
            if (item.base > 0) item.rate = lineRate;
            notes_.items.push_back(item);
        }
        if (header[notasaid::frete] > 0) {
            NoteItem freight = noteLevelItem(note, ItemKind::freight, header[notasaid::frete],
                                             header[notasaid::cd_fiscal], header[notasaid::icm]);
            if (freight.series.empty()) freight.series = "1";  // whatever the note's model
            notes_.items.push_back(freight);
        }
    }

    /// The company's purchase headers of the period, in stored order.
    std::vector<Row> periodHeaders() const {
        std::vector<Row> headers;
        for (const Row& header : purchases_.rows()) {
            // Unlike the purchase lines, which are taken from every company, the headers are
            // limited to the station's own. The date tested is dtent, also when the issue date is
            // the one declared later.
            if (trim(header[nfiscal::codigo]).empty() || header[nfiscal::emp] != station_.emp()) continue;
            if (inPeriod(header[nfiscal::dtent], first_, last_)) headers.push_back(header);
        }
        return headers;
    }

    /// A purchase header whose lines are not among the period's, under its number, supplier and CFOP, is a warning,
    /// and the generation goes on; one of the other entries without lines is declared by its header alone.
    void addHeadersWithoutLines() {
        // Two sets, because the questions differ: the warning asks whether the note has an item
        // under the header's very CFOP, and the declaration by header asks whether the note has
        // any item at all.
        std::set<std::tuple<std::string, std::string, std::string>> lined;
        std::set<std::pair<std::string, std::string>> totalled;
        for (const NoteItem& item : notes_.items) {
            if (item.direction != Direction::entry) continue;
            lined.emplace(item.number, item.party.code, item.cfop);
            totalled.emplace(item.number, item.party.code);
        }
        const std::vector<Row> headers = periodHeaders();
        for (const Row& header : headers) {
            if (!takesEntries(rules_)) break;
            const bool asked = rules_.onlyNote.empty() || !rules_.includesNfce ||
                               left(header[nfiscal::codigo], numberDigits) == rules_.onlyNote;
            if (!asked) continue;
            const std::string number = sixDigitNumber(header[nfiscal::codigo]);
            const std::string cfop = header[nfiscal::cd_fiscal];
            // These CFOPs may lack items without a warning. 1556, 5916, 2925, 2923 and 1551 are
            // not among them, so such a header without items is both warned about and declared
            // from its header.
            const bool listed = !isOneOf(
                cfop, {"2353", "2302", "2303", "1353", "2352", "1352", "1253", "1252", "1303", "1302", "1949"});
            if (listed && !lined.contains({number, header[nfiscal::cod_fornec], cfop})) {
                // Told as it is met: the generation goes on, and may yet stop.
                station_.tell("NOTA de entrada ->" + padRight(number, 9) + " Com CFOP->" + cfop + " SEM ITEM");
            }
        }
        // The CFOPs form the outer loop, so the totals come out in the order of the list and,
        // within one CFOP, in stored order.
        for (const std::string_view cfop : otherEntryCfops) {
            for (const Row& header : headers) {
                if (header[nfiscal::cd_fiscal] != cfop) continue;
                const std::string supplier = left(header[nfiscal::cod_fornec], 5);
                const std::string number = sixDigitNumber(header[nfiscal::codigo]);
                // The insertion fails both for a note that already has items and for one already
                // declared by an earlier header, so no note is declared twice here.
                if (!totalled.emplace(number, supplier).second) continue;
                looseTotals_.push_back(headerTotal(header, supplier, number));
            }
        }
        for (const std::string_view cfop : freightCfops) {
            for (const Row& header : headers) {
                if (header[nfiscal::cd_fiscal] == cfop) notes_.freight.push_back(freightNote(header));
            }
        }
    }

    NoteTotal headerTotal(const Row& header, const std::string& supplier, const std::string& number) const {
        NoteTotal total{.direction = Direction::entry,
                        .party = supplierParty(suppliers_, supplier),
                        .date = rules_.headersByIssueDate ? header[nfiscal::dt_emissao] : header[nfiscal::dtent],
                        .series = "",
                        .number = number,
                        .cfop = header[nfiscal::cd_fiscal]};
        if (!trim(header[nfiscal::modelo]).empty()) {
            total.model = zeroPadded(leadingInteger(header[nfiscal::modelo]), 2);
        }
        total.total = common::purchaseNoteValue(header);
        // The whole value is declared as other values, and base and ICMS are left at their
        // defaults.
        total.other = total.total;
        return total;
    }

    /// A carrier that is not among the suppliers is written with fourteen zeros, not another's CNPJ.
    FreightNote freightNote(const Row& header) const {
        FreightNote freight{.carrier = supplierParty(suppliers_, header[nfiscal::cod_fornec]),
                            .date = header[nfiscal::dtent],
                            .subseries = header[nfiscal::subserie],
                            .number = sixDigitNumber(header[nfiscal::codigo]),
                            .cfop = digitsOnly(header[nfiscal::cd_fiscal]),
                            .total = common::purchaseNoteValue(header),
                            .base = header[nfiscal::basecal],
                            .icms = header[nfiscal::valoricms],
                            .other = header[nfiscal::outras],
                            .exempt = header[nfiscal::isenta]};
        // Without an ICMS base the whole freight value counts as other values, in place of the
        // header's own amount; with a base the header's amount stands.
        if (freight.base == 0) freight.other = freight.total;
        return freight;
    }

    const common::Station& station_;
    Date first_;
    Date last_;
    NoteRules rules_;
    tables::Table suppliers_;
    tables::Table customers_;
    tables::Table purchases_;
    PeriodNotes notes_;
    // Totals from purchase headers without items, held back until the items have been summed.
    std::vector<NoteTotal> looseTotals_;
    ExemptAmounts exemptByNote_;
};

}  // namespace

std::string NoteItem::itemNumber() const {
    switch (kind) {
        case ItemKind::freight:
            return "991";
        case ItemKind::insurance:
            return "992";
        case ItemKind::earlierInsurance:
            return "998";
        case ItemKind::other:
            return "999";
        case ItemKind::product:
            break;
    }
    // Products are numbered by their place in the note, and the remainder keeps the field at three
    // digits: place 7 gives "007", place 1001 gives "001".
    return zeroPadded(place % 1000, 3);
}

Party customerParty(const tables::Table& customers, const std::string& code) {
    Party party{.code = code, .cnpj = std::string(14, '0'), .registration = "ISENTO"};
    if (auto customer = customers.find(cliente::byCodigo, {code})) {
        const std::string company = digitsOnly((*customer)[cliente::pf_cpf]);
        // A company number made only of zeros counts as absent, and the person's number is used
        // instead. When neither is there the fourteen zeros stay, which checkPartyNumbers accepts
        // only for model 65.
        const bool isCompany = leadingInteger(company) > 0;
        const std::string person = digitsOnly((*customer)[cliente::cpf_cli]);
        if (isCompany || !person.empty()) party.cnpj = fourteen(isCompany ? company : person);
        party.registration = registrationText((*customer)[cliente::pf_ci]);
        party.state = (*customer)[cliente::uf_cli];
    }
    return party;
}

std::string sixDigitNumber(std::string_view stored) {
    // Keeps the last six digits of the number: "1234567" gives "234567", and "0001234" gives
    // "001234". Notes and headers are matched by this form, so both sides must pass through here.
    return zeroPadded(leadingInteger(trimLeft(stored)) % 1'000'000, numberDigits);
}

Result<PeriodNotes> gatherNotes(const common::Station& station, Date first, Date last, const NoteRules& rules) {
    auto notes = Gathering(station, first, last, rules).run();
    if (!notes) return notes;
    // The check runs before the cancelled notes are added, so a cancelled note whose customer has
    // no CNPJ or CPF does not refuse the period. The corrections also come before them, and so the
    // flags per CFOP do not change the cancelled notes' amounts.
    if (auto checked = checkPartyNumbers(*notes); !checked) return checked.error();
    correctNoteTotals(*notes, loadCfopFlags(station), loadOtherExpenses(station), rules);
    addCancelledNotes(station, *notes, first, last, rules);
    return notes;
}

}  // namespace orvak::fiscalfiles
