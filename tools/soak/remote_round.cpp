#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "common/settings/installation_settings.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/notes.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/remote_servers.h"
#include "soak/rounds.h"
#include "support/basics/mariadb_server.h"

namespace orvak::soak {
namespace {

using tables::Row;

/// Enough notes that the move holds more writes than the round's 200 points: the round tries every moment that it is
/// asked for, or fails for the ones that the job cannot offer.
constexpr int notesMoved = 8;

std::string noteNumber(int note) {
    return "03" + zeroPadded(note, 5);
}

/// A note's rows, wherever they lie: how many headers, items and receivables, and what the items and receivables sum
/// to.
struct NoteRows {
    int headers = 0;
    int items = 0;
    Decimal quantity;
    int titles = 0;
    Decimal value;

    std::string text() const {
        return format("{} header(s), {} item(s) of {}, {} title(s) of {}", headers, items, quantity.toString(), titles,
                      value.toString());
    }
    friend bool operator==(const NoteRows&, const NoteRows&) = default;
};

NoteRows localRows(const common::Station& station, const std::string& note) {
    NoteRows rows;
    rows.headers =
        static_cast<int>(station.open(data::notasaid::table).matching(data::notasaid::byNota, {note}).count());
    for (const Row& item : station.open(data::saida::table).matching(data::saida::byNota, {note})) {
        ++rows.items;
        rows.quantity += item[data::saida::quantidade];
    }
    for (const Row& title : station.open(data::receber::table).rows()) {
        if (left(title[data::receber::numero], note.size()) != note) continue;
        ++rows.titles;
        rows.value += title[data::receber::valor];
    }
    return rows;
}

Decimal number(const std::string& text) {
    return Decimal::parse(trim(text)).value_or(Decimal{});
}

NoteRows remoteRows(const support::MariaDbServer& server, const std::string& note) {
    const std::vector<std::string> counts =
        split(trim(server.sql(format("SELECT (SELECT COUNT(*) FROM notasaid WHERE nota = '{0}'), "
                                     "(SELECT COUNT(*) FROM saida WHERE nota = '{0}'), "
                                     "(SELECT COALESCE(SUM(quantidade), 0) FROM saida WHERE nota = '{0}'), "
                                     "(SELECT COUNT(*) FROM receber WHERE LEFT(numero, 7) = '{0}'), "
                                     "(SELECT COALESCE(SUM(valor), 0) FROM receber WHERE LEFT(numero, 7) = '{0}')",
                                     note))),
              '\t');
    if (counts.size() != 5) throw std::runtime_error{"the remote database does not answer"};
    return {static_cast<int>(leadingInteger(counts[0])), static_cast<int>(leadingInteger(counts[1])), number(counts[2]),
            static_cast<int>(leadingInteger(counts[3])), number(counts[4])};
}

/// Sales of their own numbers, copied to the remote database.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    common::writeSetting(station.files(), "remoto.driver", support::MariaDbServer::driver());
    station.change(data::config::table, [&](Row& row) { row.set(data::config::dadosnanet, "S"); });
    const demo::SaleWriter writer{station};
    for (int note = 1; note <= notesMoved; ++note) {
        std::vector<demo::SaleItem> items;
        for (int item = 0; item <= note % 3; ++item) {
            items.push_back({.codigo = "100" + std::to_string(1 + (note + item) % 6), .quantidade = 1 + item});
        }
        const demo::SaleRows rows = writer.rowsOf(noteNumber(note), {.items = items, .tipo = "C"});
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
}

std::string reportedMoved(const std::string& number) {
    return "moved " + number;
}

/// `GRAVANOTA` of each note of which the local tables hold anything, as the user runs it again after a crash. Each
/// note is reported moved once its move has answered.
void moveTheNotes(common::Station& station, const DoneBook& done) {
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        if (localRows(station, number) == NoteRows{}) continue;
        if (!remote::moveNote(station, number)) throw std::runtime_error{"the note " + number + " did not move"};
        done.record(reportedMoved(number));
    }
}

/// After the restart every row of each note is here or in the remote database, never twice there, and a note reported
/// moved is there whole and gone from here; once the copy is run to its end the database holds each note as the local
/// tables held it, and they hold nothing of it.
std::vector<std::string> judge(const std::string& work, const support::MariaDbServer& server,
                               const std::vector<NoteRows>& notes, const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables();
    std::vector<std::string> faults = inspection.faults;
    common::Station& station = inspection.station();
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        const NoteRows here = localRows(station, number);
        const NoteRows there = remoteRows(server, number);
        const NoteRows& whole = notes[static_cast<std::size_t>(note - 1)];
        const bool lost = here.headers + there.headers < whole.headers || here.items + there.items < whole.items ||
                          here.titles + there.titles < whole.titles;
        const bool twice = there.headers > whole.headers || there.items > whole.items || there.titles > whole.titles;
        if (lost || twice) {
            faults.push_back(
                format("the note {} is {} here and {} there, of {}", number, here.text(), there.text(), whole.text()));
        }
        if (DoneBook::holds(done, reportedMoved(number)) && (there != whole || here != NoteRows{})) {
            faults.push_back(
                format("the note {} reported moved is {} here and {} there", number, here.text(), there.text()));
        }
    }
    moveTheNotes(station, DoneBook{});
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        const NoteRows& whole = notes[static_cast<std::size_t>(note - 1)];
        if (remoteRows(server, number) != whole || localRows(station, number) != NoteRows{}) {
            faults.push_back(format("the copy run to its end leaves the note {} as {} there and {} here", number,
                                    remoteRows(server, number).text(), localRows(station, number).text()));
        }
    }
    return faults;
}

std::string reportedFetched(const std::string& number) {
    return "fetched " + number;
}

/// `BUSCANOTA` of each note, as the user brings them back one by one. Each is reported fetched once it has answered.
void fetchTheNotes(common::Station& station, const DoneBook& done) {
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        if (remote::fetchNote(station, number) != remote::Fetched::note) {
            throw std::runtime_error{"the note " + number + " did not come back"};
        }
        done.record(reportedFetched(number));
    }
}

/// After the restart no row of a note is here twice, and a note reported fetched is here whole; once the notes are
/// fetched again each is here as it was before it moved.
std::vector<std::string> judgeFetch(const std::string& work, const std::vector<NoteRows>& notes,
                                    const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables();
    std::vector<std::string> faults = inspection.faults;
    common::Station& station = inspection.station();
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        const NoteRows here = localRows(station, number);
        const NoteRows& whole = notes[static_cast<std::size_t>(note - 1)];
        const bool twice = here.headers > whole.headers || here.items > whole.items || here.titles > whole.titles;
        if (twice || (DoneBook::holds(done, reportedFetched(number)) && here != whole)) {
            faults.push_back(format("the note {} is {} here, of {}{}", number, here.text(), whole.text(),
                                    DoneBook::holds(done, reportedFetched(number)) ? ", reported fetched" : ""));
        }
    }
    fetchTheNotes(station, DoneBook{});
    for (int note = 1; note <= notesMoved; ++note) {
        const std::string number = noteNumber(note);
        const NoteRows& whole = notes[static_cast<std::size_t>(note - 1)];
        if (localRows(station, number) != whole) {
            faults.push_back(format("the fetch run to its end leaves the note {} as {} here", number,
                                    localRows(station, number).text()));
        }
    }
    return faults;
}

std::vector<NoteRows> notesIn(const std::string& root) {
    std::vector<NoteRows> notes;
    Inspection inspection{root};
    for (int note = 1; note <= notesMoved; ++note) notes.push_back(localRows(inspection.station(), noteNumber(note)));
    return notes;
}

}  // namespace

void reachServer(const std::string& root, const support::MariaDbServer& server) {
    server.sql("TRUNCATE notasaid; TRUNCATE saida; TRUNCATE receber; TRUNCATE apagar;");
    const Ending set = inChild([&] {
        Inspection inspection{root};
        inspection.station().change(data::config::table,
                                    [&](Row& row) { row.set(data::config::conexao, server.connectionString()); });
    });
    if (set.killed || set.code != 0) throw std::runtime_error{"the copy database cannot be set"};
}

Counts remoteRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const RemoteServers servers{jobs};
    const std::string pristine = folder + "/pristine";
    prepare(pristine);
    const std::vector<NoteRows> notes = notesIn(pristine);
    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(slot.work, servers.of(slot), notes, done);
    };
    KillRound round{"remote", folder, moveTheNotes, judged, stop, jobs};
    round.reset = [&](const Slot& slot) { reachServer(slot.work, servers.of(slot)); };
    return killAtWrites(round, points, seed);
}

Counts fetchRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const RemoteServers servers{jobs};
    const std::string pristine = folder + "/pristine";
    prepare(pristine);
    const std::vector<NoteRows> notes = notesIn(pristine);
    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judgeFetch(slot.work, notes, done);
    };
    KillRound round{"fetch", folder, fetchTheNotes, judged, stop, jobs};
    // The notes are moved out of the slot's copy into its server, whole, before each fetch.
    round.reset = [&](const Slot& slot) {
        reachServer(slot.work, servers.of(slot));
        const Ending moved = inChild([&] { moveTheNotes(Inspection{slot.work}.station(), DoneBook{}); });
        if (moved.killed || moved.code != 0) throw std::runtime_error{"the notes do not move out to be fetched"};
    };
    return killAtWrites(round, points, seed);
}

}  // namespace orvak::soak
