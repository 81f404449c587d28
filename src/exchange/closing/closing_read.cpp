/*
 * Merges one store's closing into the server's tables, with each refusing check placed before the
 * merge's first write. readStoreClosing unpacks and loads the archive, secures the tables, checks
 * the closing against them and plans the changes; it then saves an undo record and a snapshot of
 * the tables, and only after both does it write. Dropping the snapshot ends the read: until then
 * recoverClosingRead can put the tables back. reindexAfterRead follows as a separate call and
 * finds the undo record through the sequence in ClosingRead.
 */
#include "exchange/closing/closing_read.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/reindex.h"
#include "common/reindex/secured_tables.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "data/tables/caifech.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "exchange/closing/closing_members_read.h"
#include "exchange/closing/read_merge.h"
#include "exchange/closing/read_record.h"
#include "exchange/closing/stock_comparison.h"
#include "exchange/incoming_archive.h"
#include "exchange/table_snapshot.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {
namespace {

using common::SecuredTables;
using common::Station;
using tables::Row;
namespace d = data;

/// The server compares this many incoming customers with its own in front of the user; the rest it compares alone.
constexpr std::size_t customersShown = 100;
constexpr int oldestDays = 15;
constexpr std::string_view cancelled = "Opera‡ao cancelada, tecle <ENTER>";
// Names that agree this far count as one customer: "PADARIA CENTRAL NORTE" and "PADARIA CENTRAL
// SUL" share their first 15 characters and pass.
constexpr std::size_t comparedLetters = 15;

Result<void> checkSequence(const Row& branch, int sequence) {
    // `rz` holds the last closing read. With 4 there, only 5 passes; reading 4 again or skipping
    // to 6 is refused.
    const int expected = branch[d::filial::rz].toInt() + 1;
    if (sequence == expected) return {};
    return refusal(
        format("Numero do Fechamento fora da sequencia.       Sequencia de leitura:  PROXIMO=> {:>4}    "
               "LIDO=> {:>10}",
               expected, sequence));
}

Result<void> checkBranch(const ClosingMembers& members, const std::string& branch) {
    const std::vector<Row>& items = members.of(itemsMember);
    // The first line speaks for the whole member, and a closing without item lines passes.
    if (items.empty() || items.front()[d::saida::emp] == branch) return {};
    return refusal(format("O caixa a ser lido é da filial ->{}  e a filial corrente é ->{}  Operação Cancelada",
                          items.front()[d::saida::emp], branch));
}

/// Test 7: item lines whose note did not come are left out; a transfer line has no note.
void dropOrphanLines(ClosingMembers& members) {
    std::set<std::string> notes;
    for (const Row& note : members.of(notesMember)) notes.insert(note[d::notasaid::nota]);
    // Erases in place, so the duplicate check, the merge plan and whatever else uses `members`
    // later see only the lines that remain.
    std::erase_if(members.of(itemsMember), [&](const Row& line) {
        return line[d::saida::nota] != "TRANS" && !notes.contains(line[d::saida::nota]);
    });
}

/// Test 9: a note that the server holds closed already.
Result<void> checkDuplicates(const ClosingMembers& members, const tables::Table& serverNotes) {
    std::map<std::string, Row> closed;
    for (const Row& note : serverNotes.rows()) {
        // Server notes of type "P" do not count as closed, so an incoming note may carry the
        // number of one. If a number repeats, the first row is kept.
        if (note[d::notasaid::tipo1] != "P") closed.emplace(note[d::notasaid::nota], note);
    }
    for (const Row& line : members.of(itemsMember)) {
        const std::string nota = line[d::saida::nota];
        // Lines without a note number, with zero quantity or in situation "P" cannot raise a
        // duplicate.
        if (nota.empty() || line[d::saida::quantidade].isZero() || line[d::saida::situacao] == "P") continue;
        const auto found = closed.find(nota);
        if (found == closed.end()) continue;
        const Row& server = found->second;
        const auto incoming = std::ranges::find_if(members.of(notesMember), [&](const Row& note) {
            return note[d::notasaid::nota] == nota && note[d::notasaid::tipo1] != "P";
        });
        // Chooses the wording only; the read is refused either way. The two values are compared as
        // a sum, so 60 + 40 equals 100 + 0 when customer and date agree as well.
        const bool same = incoming != members.of(notesMember).end() &&
                          (*incoming)[d::notasaid::valor1] + (*incoming)[d::notasaid::valor2] ==
                              server[d::notasaid::valor1] + server[d::notasaid::valor2] &&
                          (*incoming)[d::notasaid::cliente] == server[d::notasaid::cliente] &&
                          (*incoming)[d::notasaid::data] == server[d::notasaid::data];
        return refusal(
            format("Movimento Ja lido anteriormente, ou nota com mesmo numero, <ENTER> Para mais informações "
                   "{}\n{}",
                   nota,
                   same ? format("A nota:{} ‚ igual a existente no sistema, favor verificar e excluir dia "
                                 "caso a leitura nao foi completa, Opera‡Æo nao Completada.",
                                 nota)
                        : "Existe numero de nota repetido, operação não foi terminada"));
    }
    return {};
}

/// The server's customers that the incoming ones replace; refuses a code that names two people.
Result<std::vector<Row>> replacedCustomers(const ClosingMembers& members, const tables::Table& customers,
                                           const ReadQuestions& questions) {
    std::map<std::string, Row> known;
    for (const Row& customer : customers.rows()) known.emplace(customer[d::cliente::codigo], customer);
    std::vector<Row> replaced;
    std::size_t compared = 0;
    for (const Row& incoming : members.of(customersMember)) {
        const std::string code = incoming[d::cliente::codigo];
        // One blank code ends the whole read, not just this customer's part of it.
        if (isBlank(code)) return refusal(std::string{cancelled});
        const auto found = known.find(code);
        if (found == known.end()) continue;
        const std::string ours = found->second[d::cliente::nm_cli];
        const std::string theirs = incoming[d::cliente::nm_cli];
        // Counts only customers whose code the server knows. The 1st to the 100th are shown to the
        // user; from the 101st on, only the name comparison below decides.
        if (compared++ < customersShown) {
            const std::string names =
                "Nome do Cliente Cadastrado/Alterado " + ours + "\nNome do Cliente Novo/Alterado       " + theirs;
            if (!questions.customerNames(names)) return refusal(std::string{cancelled});
        }
        // Runs even after the user has agreed to the names, so that consent cannot join two
        // different people under one code.
        if (left(ours, comparedLetters) != left(theirs, comparedLetters)) {
            return refusal("Existe codigo de cliente repetido, operação nao foi terminada " + code + "  " + ours);
        }
        replaced.push_back(found->second);
        // The row is copied out before it is erased. Without the erasure, a code that comes twice
        // in the archive would be asked about twice and put into `replaced` twice.
        known.erase(found);
    }
    return replaced;
}

std::string ageWarning(Date closing, Date today) {
    // An empty result means no warning. The distance counts in both directions: 15 days before or
    // after today is still accepted, 16 is not.
    if (closing.empty() || std::abs(today - closing) <= oldestDays) return {};
    return " Este Fechamento e do dia " + closing.toString() +
           " foi feito h  mais de 15 dias Verifique se esta correto o dia";
}

}  // namespace

Result<ClosingRead> readStoreClosing(const Station& station, const ClosingName& name, const os::Path& archive,
                                     const ReadQuestions& questions) {
    const os::FileSystem& files = station.files();
    // Comes before the tables are opened, so that the checks below do not judge by rows that an
    // interrupted job left behind.
    recoverClosingRead(station);
    const Result<os::Path> folder = os::entryIn(archive.parent(), archive.stem());
    if (!folder) return folder.error();
    const Result<os::Path> made = unpackClosing(files, archive, name, *folder);
    if (!made) return made.error();
    // The folder actually made can differ from the one asked for, as a folder already there under
    // that name is left alone; from here on only this path counts.
    const os::Path& unpacked = *made;
    // Removes the unpacked folder on every later return, refusals included.
    const UnpackedFolder removedAtTheEnd{files, unpacked};
    Result<ClosingMembers> read = readMembers(files, unpacked, name);
    if (!read) return read.error();
    ClosingMembers& members = *read;

    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = tables.secure(readTables()); !secured) return secured.error();
    const std::optional<Row> branch = common::branchRow(tables[d::filial::table], station.emp());
    if (!branch) return refusal("Filial Invalida ->" + station.emp());
    if (Result<void> checked = checkSequence(*branch, members.sequence); !checked) return checked.error();
    if (Result<void> checked = checkBranch(members, station.emp()); !checked) return checked.error();
    // Must precede the duplicate check: a line whose note did not come could otherwise match a
    // closed server note and refuse a good closing.
    dropOrphanLines(members);
    if (Result<void> checked = checkDuplicates(members, tables[d::notasaid::table]); !checked) return checked.error();
    const Result<std::vector<Row>> replaced = replacedCustomers(members, tables[d::cliente::table], questions);
    if (!replaced) return replaced.error();

    ClosingRead outcome{.sequence = members.sequence, .day = closingDate(members)};
    outcome.ageWarning = ageWarning(outcome.day, station.clock().now().date);
    const MergeJob job{.station = station, .tables = tables, .members = members, .closingDate = outcome.day};
    ReadChanges changes = planMerge(job, *replaced);
    const os::Path record = readRecordFolder(station.folders().company, members.sequence);
    // The record and the snapshot must both be on disk before addNewProducts makes the first table
    // write: undo works from the record, crash recovery from the snapshot.
    changes.save(files, record);
    const TableSnapshot before =
        TableSnapshot::take(common::tableFoldersOf(station), readTables(), readSnapshotFolder(station));
    addNewProducts(job);
    changes.apply(tables, packedReadTables());
    changes.keepPlaces(tables, files, record);
    // The comparison below is of the balances that the merged movement makes.
    if (station.switches().recalcularsaldoaolerfechamento) {
        // Must follow apply and precede compareStock, which reads these balances. A failure here
        // does not end the read.
        std::ignore = station.succeeded(common::recomputeBalances(tables));
    }
    // Opens the way for the next closing: checkSequence will now expect this number plus one. The
    // value grows by exactly one, as that check has already passed.
    tables[d::filial::table].update(*branch, [&](Row& row) { row.set(d::filial::rz, members.sequence); }).orThrow();
    tables[d::caifech::table].append(tables[d::caifech::table]
                                         .blank()
                                         .set(d::caifech::fecha, members.sequence)
                                         .set(d::caifech::dtfecha, outcome.day));

    if (station.switches().compararestoquelojaservidor) {
        outcome.stockComparison = compareStock(members.of(stockMember), tables[d::estoque::table], station.emp());
    }
    if (station.config()[d::config::atpl] == "S") rebuildProducts(job);
    // From here on the read stands. A crash before this point leaves the snapshot behind, and the
    // next recoverClosingRead takes the tables back to it.
    before.drop();
    return outcome;
}

bool reindexAfterRead(const Station& station, const ClosingRead& read) {
    if (!common::reindex(station)) return false;
    const os::Path record = readRecordFolder(station.folders().company, read.sequence);
    // Without a record there is nothing to bring up to date, and the reindex itself has succeeded.
    if (!station.files().isFolder(record)) return true;
    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = tables.secure(readTables()); !secured) return station.succeeded(secured);
    // Repairs can fill in fields that the store left blank, such as `st` and `tb` of an item line;
    // the record has to follow them, or undo would look for rows that no longer exist in that
    // form.
    keepRowsAsRepaired(tables, station.files(), record, readTables());
    return true;
}

os::Path readSnapshotFolder(const common::Station& station) {
    // One fixed place for reads and undos alike, so recovery needs no sequence number to find it.
    return station.folders().company / "leituras" / "ANTES";
}

void recoverClosingRead(const common::Station& station) {
    // When nothing was put back, the balances are left as they are.
    if (!TableSnapshot::restore(common::tableFoldersOf(station), readTables(), readSnapshotFolder(station))) return;
    // The job may have worked the balances out with its movement, and the lots are not among the tables put back:
    // they are worked out again from the movement that is there now.
    SecuredTables tables{common::tableFoldersOf(station)};
    std::ignore = common::recomputeBalances(tables);
}

}  // namespace orvak::exchange
