#include "maintenance/settings/note_numbers.h"

#include "data/tables/notacte.h"
#include "data/tables/notaf.h"
#include "data/tables/notam.h"
#include "data/tables/notanfce.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using data::notaf::nfiscal;

struct Counter {
    const char* caption;
    const tables::TableDef& table;
    Decimal atOpening = {};
    Decimal typed = {};
};

/// A counter that was left alone is not written: other terminals have gone on numbering meanwhile. Nor is one typed
/// over that another terminal has moved since the screen read it: a number typed lower than those it issued would
/// give a second note the same number. That is told, the counter shows its number now, and nothing is written.
bool storeChanged(const common::Station& station, std::span<Counter> counters) {
    std::vector<tables::LockedRow> rows;
    for (Counter& counter : counters) {
        if (counter.typed == counter.atOpening) continue;
        auto row = station.locked(station.open(counter.table).lockFirst());
        if (!row) return false;
        if ((*row)[nfiscal] != counter.atOpening) {
            counter.atOpening = (*row)[nfiscal];
            counter.typed = counter.atOpening;
            station.succeeded(Result<void>{tables::changedSinceRead()});
            return false;
        }
        row->set(nfiscal, counter.typed);
        rows.push_back(std::move(*row));
    }
    for (tables::LockedRow& row : rows) row.commit();
    return true;
}

}  // namespace

void editNoteNumbers(common::Station& station) {
    std::array counters{
        Counter{"Numeracao de NF-e", data::notaf::table},
        Counter{"Numeracao de NFC-e", data::notanfce::table},
        Counter{"Numeracao de MDF-e", data::notam::table},
        Counter{"Numeracao de CT-e", data::notacte::table},
    };

    forms::Form form{station.desktop(), "numnot", "Numeração  de Nota"};
    form.label("Último número usado de cada documento").tone(forms::Tone::muted);
    auto& fields = form.column().captionsBeside();
    for (Counter& counter : counters) {
        counter.atOpening = station.open(counter.table).firstOrBlank()[nfiscal];
        counter.typed = counter.atOpening;
        fields.number(counter.caption, counter.typed, "9999999").keeps(nfiscal);
    }
    const auto leave = [&] {
        if (storeChanged(station, counters)) form.accept();
    };
    form.buttons().button("Sair", forms::Icon::save, leave).primary();
    form.run();
}

}  // namespace orvak::maintenance
