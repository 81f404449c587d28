/*
 * Compares the amounts a period's notes carry in register 50 with the station's own note headers
 * and writes a line of text for each mismatch. sumsByNote folds the register lines into one
 * NoteSums per note, the constructor of Differences indexes the sale headers, and purchase headers
 * are looked up in the open table as needed. run() then walks the same sums once per section, and
 * the sections append to one shared report_, so their order is the order of the printed text.
 */
#include "fiscalfiles/sintegra/difference_report.h"

#include <map>

#include "common/station/station.h"
#include "common/stock/purchase_value.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using tables::Row;
namespace nfiscal = data::nfiscal;
namespace notasaid = data::notasaid;

/// The substitution base of a purchase may differ from its lines' by this much before it is listed.
constexpr Decimal substitutionTolerance = Decimal::scaled(25, 2);

// The register side of the comparison for one note. The ipi field is summed from the note's items,
// the other amounts from its totals.
struct NoteSums {
    Direction direction;
    std::string party;
    std::string model;
    std::string number;
    Decimal total;
    Decimal base;
    Decimal ipi;
    Decimal substitutionBase;
};

/// The register 50 lines of each note, in number order.
std::vector<NoteSums> sumsByNote(const PeriodNotes& notes) {
    // The number leads the key, so the map's own ordering gives the number order. Direction, party
    // and model keep apart notes that merely share a number, such as two suppliers' 000123. A note
    // with several totals, say 100.00 and 50.00, ends as one entry of 150.00.
    std::map<std::tuple<std::string, Direction, std::string, std::string>, NoteSums> byNote;
    for (const NoteTotal& total : notes.totals) {
        NoteSums& sums = byNote[{total.number, total.direction, total.party.code, total.model}];
        sums.direction = total.direction;
        sums.party = total.party.code;
        sums.model = total.model;
        sums.number = total.number;
        sums.total += total.total;
        sums.base += total.base;
        sums.substitutionBase += total.substitutionBase;
    }
    for (const NoteItem& item : notes.items) {
        const auto found = byNote.find({item.number, item.direction, item.party.code, item.model});
        // An item whose note has no total is dropped, as it must not create an entry with IPI
        // alone.
        if (found != byNote.end()) found->second.ipi += item.ipi;
    }
    std::vector<NoteSums> sums;
    sums.reserve(byNote.size());
    for (auto& [key, note] : byNote) sums.push_back(note);
    return sums;
}

/// The model as the registers write it: two digits, an NF-e's where the note has none.
std::string noteModel(const Row& header) {
    // A model of "1" becomes "01", so it compares equal with a two-digit model in the sums.
    const std::string model = trim(header[notasaid::modelo]);
    return model.empty() ? "55" : zeroPadded(leadingInteger(model), 2);
}

Decimal distance(Decimal one, Decimal other) {
    return one > other ? one - other : other - one;
}

// The difference is printed as passed in, not worked out here from the two amounts.
std::string differenceLine(std::string_view kind, const std::string& number, Decimal stated, Decimal declared,
                           Decimal difference) {
    return "Nota de " + std::string(kind) + " ->" + number + "Valor Total ->" + formatNumber(stated, "  999,999.99") +
           " Valor do Registro 50  " + formatNumber(declared, "999,999.99") + "    " + "DIFERENCA " +
           formatNumber(difference, "999,999.99") + "\n";
}

class Differences {
public:
    // purchases_ and sums_ are ready before the body runs, which only has to build sales_.
    Differences(const common::Station& station, const PeriodNotes& notes, bool entryBases)
        : purchases_(station.open(nfiscal::table)), sums_(sumsByNote(notes)), entryBases_(entryBases) {
        // An NF-e and an NFC-e of one number are two notes; an NFC-e goes by its own number.
        for (const Row& header : station.open(notasaid::table).rows()) {
            if (header[notasaid::esp] != "NF") continue;
            const std::string model = noteModel(header);
            // The nnfce column is read only for model 65 with a blank nf_fiscal; any other header
            // goes by nf_fiscal, and one left without a number is skipped.
            const std::string number =
                trim(model == "65" && trim(header[notasaid::nf_fiscal]).empty() ? header[notasaid::nnfce]
                                                                                : header[notasaid::nf_fiscal]);
            if (number.empty()) continue;
            // try_emplace keeps the first header of a model and number; later duplicates are
            // ignored. The number is brought to six digits here because exitTotal looks it up by
            // the note's number as it stands.
            sales_.try_emplace(std::pair{model, sixDigitNumber(number)}, header);
        }
    }

    // Meant for one call per object: the text is started afresh, but the count in report_ would
    // carry on from the previous run.
    DifferenceReport run() {
        report_.text =
            "\n************** DIFERENCA ENCONTRADAS NOS REGISTRO 50 PARA O VALOR TOTAL DA NOTA DE ENTRADA  "
            "********\n";
        for (const NoteSums& note : sums_) entryTotal(note);
        if (entryBases_) {
            report_.text +=
                "\n\n************** DIFERENCA ENCONTRADAS NOS REGISTRO 50 PARA O BASE DE CALCULO DA NOTA DE ENTRADA  "
                "********\n";
            for (const NoteSums& note : sums_) entryBase(note);
        }
        // One blank line follows the base section, two follow the totals when that section is left
        // out.
        report_.text += entryBases_ ? "\n" : "\n\n";
        report_.text +=
            "************** DIFERENCA ENCONTRADAS NOS REGISTRO 50 PARA O VALOR DA SUBSTITUICAO "
            "TRIBUTARIA NA ENTRADA ********\n";
        for (const NoteSums& note : sums_) entrySubstitution(note);
        report_.text +=
            "\n************** DIFERENCA ENCONTRADAS NOS REGISTRO 50 PARA O VALOR TOTAL DA NOTA DE SAIDA  "
            "********\n";
        for (const NoteSums& note : sums_) exitTotal(note);
        return report_;
    }

private:
    // Narrows the purchases by party through the index, then compares numbers in six-digit form.
    // The first match wins and the model is not compared. The result is empty for exits and for
    // purchases without a header, which the callers skip.
    std::optional<Row> purchase(const NoteSums& note) const {
        if (note.direction != Direction::entry) return std::nullopt;
        for (const Row& header : purchases_.matching(nfiscal::byFornecCodigo, {note.party})) {
            if (sixDigitNumber(header[nfiscal::codigo]) == note.number) return header;
        }
        return std::nullopt;
    }

    void entryTotal(const NoteSums& note) {
        const auto header = purchase(note);
        if (!header) return;
        // Totals are compared exactly, so a single cent is enough to list the note.
        const Decimal value = common::purchaseNoteValue(*header);
        if (value == note.total) return;
        ++report_.notes;
        report_.text += differenceLine("Entrada", note.number, value, note.total, distance(value, note.total));
        const Decimal ipi = (*header)[nfiscal::valipi];
        // The IPI is looked at only after the totals have differed, and its line is a detail of
        // the same note, so it does not raise the count again.
        if (ipi == note.ipi) return;
        const Decimal difference = distance(ipi, note.ipi);
        report_.text += "IPI declarado na nota foi -> " + formatNumber(ipi, "  999,999.99") +
                        " e declarado nos itens foi ->" + formatNumber(note.ipi, "  999,999.99") +
                        "          DIFERENCA " + formatNumber(difference, "999,999.99") + "\n";
    }

    void entryBase(const NoteSums& note) {
        const auto header = purchase(note);
        if (!header || (*header)[nfiscal::basecal] == note.base) return;
        // Each section counts for itself: a purchase that differs in both total and base adds two
        // to notes.
        ++report_.notes;
        const Decimal stated = (*header)[nfiscal::basecal];
        report_.text += "Nota de Entrada ->" + note.number + "BASE DE CALCULO ->" +
                        formatNumber(stated, "  999,999.99") + " Valor do Registro 50  " +
                        formatNumber(note.base, "999,999.99") + "    " + "DIFERENCA " +
                        formatNumber(distance(stated, note.base), "999,999.99") + "\n";
    }

    void entrySubstitution(const NoteSums& note) {
        const auto header = purchase(note);
        if (!header) return;
        const Decimal stated = (*header)[nfiscal::basesubst];
        const Decimal difference = distance(stated, note.substitutionBase);
        // A difference equal to the tolerance still passes: 100.00 against 99.75 is not listed,
        // 100.00 against 99.74 is.
        if (difference <= substitutionTolerance) return;
        ++report_.notes;
        report_.text += differenceLine("Entrada", note.number, stated, note.substitutionBase, difference);
    }

    // A sale is found by model and number alone; the party plays no part. note.model must
    // therefore have the two-digit form that noteModel gives the keys of sales_.
    void exitTotal(const NoteSums& note) {
        if (note.direction != Direction::exit) return;
        const auto header = sales_.find({note.model, note.number});
        if (header == sales_.end()) return;
        const Decimal stated = header->second[notasaid::total] + header->second[notasaid::frete];
        if (stated == note.total) return;
        ++report_.notes;
        report_.text += differenceLine("SAIDA", note.number, header->second[notasaid::total], note.total,
                                       distance(stated, note.total));
    }

    // Stays open for the life of the object, since purchase() queries it again for each entry in
    // each section.
    tables::Table purchases_;
    std::vector<NoteSums> sums_;
    std::map<std::pair<std::string, std::string>, Row> sales_;  // by model and number
    bool entryBases_ = false;
    DifferenceReport report_;
};

}  // namespace

DifferenceReport differenceReport(const common::Station& station, const PeriodNotes& notes, bool entryBases) {
    return Differences(station, notes, entryBases).run();
}

}  // namespace orvak::fiscalfiles
