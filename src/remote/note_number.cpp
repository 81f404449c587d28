/*
 * Takes the next free note number from the branch's counter in the remote database.
 * `takeRemoteNoteNumber` tests the connection, then in one transaction reads the counter, tries
 * numbers against the stored notes and writes the counter back. An exhausted sequence is only
 * flagged inside the transaction and told after it, so the link is not held open behind the
 * message.
 */
#include "remote/note_number.h"

#include "platform/base/text.h"
#include "remote/link.h"
#include "remote/remote_table.h"

namespace orvak::remote {
namespace {

constexpr std::string_view exhaustedMessage =
    "Sistema com problema em numeração de nota favor contactar suporte tecnico";
constexpr std::string_view lastSequence = "99999";
constexpr std::size_t numberWidth = 7;
constexpr std::size_t sequenceStart = 2;

ColumnMap counterColumns() {
    static constexpr tables::FieldSpec ultnota{"ultnota", tables::FieldType::text, 7};
    return std::move(ColumnMap{}.add(ultnota, "ultnota"));
}

}  // namespace

std::string nextNoteNumber(const std::string& terminal, const std::string& last) {
    // The first two digits of the count give way to the terminal: with terminal 02, a last number
    // of 0100012 counts to 0100013, of which 00013 is kept, giving 0200013.
    const std::string counted = zeroPadded(leadingInteger(trim(last)) + 1, numberWidth);
    return trim(terminal) + counted.substr(sequenceStart);
}

std::optional<std::string> takeRemoteNoteNumber(const common::Station& station) {
    const std::string connection = copyDatabase(station);
    if (!answers(station, connection)) station.endProgram();
    std::optional<std::string> taken;
    bool exhausted = false;
    const bool counted = inOneTransaction(station, connection, [&](odbc::Connection& link) -> Result<void> {
        RemoteTable branches{link, "filial", counterColumns()};
        const Filter branch{{"numero", station.emp()}};
        const Result<odbc::Answer> counter = branches.select(branch, true);
        if (!counter) return counter.error();
        const bool stored = !counter->rows.empty();
        std::string last = stored ? counter->rows.front()[counter->columnOf("ultnota")].value_or("") : "";
        const RemoteTable notes{link, "notasaid", ColumnMap{}};
        for (;;) {
            const std::string candidate = nextNoteNumber(station.terminal(), last);
            // Checked before the lookup, so a number ending in 99999 is never issued: after
            // 0199998 the search stops.
            if (candidate.substr(candidate.size() - lastSequence.size()) == lastSequence) {
                exhausted = true;
                return {};
            }
            const Result<odbc::Answer> used = notes.select({{"nota", candidate}});
            if (!used) return used.error();
            if (used->rows.empty()) {
                taken = candidate;
                break;
            }
            last = candidate;
        }
        // With no counter row there is nothing to update, and the number found still stands.
        if (!stored) return {};
        tables::Row row{std::make_shared<tables::Layout>(std::vector{counterColumns().columns().front().field})};
        row.setValue("ultnota", *taken);
        return branches.update(branch, row);
    });
    if (exhausted) {
        station.tell(exhaustedMessage);
        station.endProgram();
    }
    // A failed update or commit leaves `taken` set, so the number counts only if the transaction
    // held.
    return counted ? taken : std::nullopt;
}

}  // namespace orvak::remote
