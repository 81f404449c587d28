/*
 * Numbers a sale as an NF-e or NFC-e and stores the key built from that number. Both entry points
 * end in `number`, which locks the header and then the sale's lines, runs its checks, and only
 * then raises the counter. The raised counter is committed before header and lines are written,
 * and that order must stay. A sale that already has a number keeps it, while its key is built anew
 * from the present settings.
 */
#include "fiscal/documents/numbering.h"

#include "common/day/day_guards.h"
#include "common/numbering/note_numbers.h"
#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/loading.h"
#include "platform/base/text.h"

namespace orvak::documents {

using common::Station;
namespace nt = data::notasaid;

namespace {

constexpr std::size_t cnpjLength = 14;
// `nnf` has nine digits whatever the width of the number field: 123 is "000000123" here and
// "0000123" in `nf_fiscal`.
constexpr std::size_t documentNumberWidth = 9;

/// The counter's lock is asked for once, with no waiting: the operator who is refused tries the note again.
constexpr tables::Patience counterPatience{0};

// An NF-e takes normal emission whatever the station's `tpemis` says; an NFC-e takes the first
// digit of it. The series is not set here, so `number` puts its own in before the text is made.
AccessKey keyFor(const Station& station, Model model, Date issued, std::int64_t number) {
    const Emitter emitter = loadEmitter(station);
    const std::string tpemis = station.config()[data::config::tpemis];
    return {.stateCode = stateCodeOf(emitter),
            .yearMonth = yearMonthOf(issued),
            .cnpj = digitsOnly(emitter.cnpj),
            .model = model,
            .number = number,
            .emission = model == Model::nfce && allDigits(tpemis) ? tpemis.front() : normalEmission,
            .code = numericCodeOf(number)};
}

KeyFields fieldsOf(const AccessKey& key) {
    return {zeroPadded(key.number, documentNumberWidth), key.code, key.text()};
}

}  // namespace

// A crash may skip a number but never repeats one.
Result<std::int64_t> takeNumber(const Station& station, const tables::TableDef& counterTable, std::string_view held) {
    auto counter = station.open(counterTable).lockFirst(counterPatience);
    // Only a held counter gets the caller's wording; another error goes back as it came.
    if (!counter) return tables::isHeld(counter.error()) ? refusal(std::string{held}) : counter.error();

    const Decimal next = counter->get(data::notaf::nfiscal) + 1;
    // Tested before the row is changed: a counter full at 9999999 has no room for one more, and
    // stays as it was.
    if (!counter->fits(data::notaf::nfiscal, next)) return refusal("A numeração das notas fiscais se esgotou");
    counter->set(data::notaf::nfiscal, next);
    counter->commit();
    return next.toInt64();
}

namespace {

Result<std::string> number(const Station& station, std::string_view nota, Model model, int series) {
    const bool isNfce = model == Model::nfce;
    const tables::TextField& numberField = isNfce ? nt::nnfce : nt::nf_fiscal;
    auto locked = lockHeader(station, nota);
    if (!locked) return locked.error();
    // The lines are held before a number is taken, which they must carry with the header.
    auto numbering = common::NoteNumbering::hold(station, std::move(*locked));
    if (!numbering) return numbering.error();
    tables::LockedRow& header = numbering->header();
    // A note numbered, and then authorised, after a closing was cut short would lose its number to the put-back.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    // The key carries the year and month of issue, so a sale without a date cannot have one.
    if (header.get(nt::data).empty()) return refusal("Favor acertar a data de emissao da nota");
    // Punctuation is dropped before counting. Like the checks above, this one precedes
    // `takeNumber`, so a refused sale uses up no number.
    if (digitsOnly(loadEmitter(station).cnpj).size() != cnpjLength) {
        return refusal("Favor acertar o cadastro da empresa: CNPJ");
    }

    // Zero or less means not numbered yet. With "0000123" the counter is left alone and the key is
    // rebuilt for 123.
    if (leadingInteger(header.get(numberField)) <= 0) {
        const auto taken = takeNumber(station, isNfce ? data::notanfce::table : data::notaf::table);
        if (!taken) return taken.error();
        header.set(numberField, zeroPadded(*taken, static_cast<std::size_t>(numberField.width)));
    }
    AccessKey key = keyFor(station, model, header.get(nt::data), leadingInteger(header.get(numberField)));
    // Must precede `fieldsOf`, which turns the key into text, series included.
    key.series = series;
    const KeyFields fields = fieldsOf(key);
    header.set(nt::nnf, fields.nnf).set(nt::cnf, fields.cnf).set(nt::chavenf, fields.chavenf);
    numbering->write();
    return fields.chavenf;
}

}  // namespace

Result<std::string> numberNfe(Station& station, std::string_view nota) {
    // An empty regime is stored as "1" ahead of the check, and stays so even when the numbering is
    // then refused.
    if (station.config()[data::config::simples].empty()) {
        station.change(data::config::table, [](tables::Row& config) { config.set(data::config::simples, "1"); });
    }
    if (!regimeAllowsKey(station.config()[data::config::simples])) {
        return refusal("Favor configurar o regime tributário");
    }
    return number(station, nota, Model::nfe, 1);
}

Result<std::string> numberNfce(Station& station, std::string_view nota) {
    const std::string series = station.config()[data::config::serienfce];
    return number(station, nota, Model::nfce, series.empty() ? 1 : static_cast<int>(leadingInteger(series)));
}

KeyFields provisionalKey(Station& station, Model model, Date issued, std::int64_t number) {
    return fieldsOf(keyFor(station, model, issued, number));
}

bool regimeAllowsKey(std::string_view simples) {
    return leadingInteger(simples) >= 1;
}

}  // namespace orvak::documents
