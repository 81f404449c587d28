/*
 * Works out what a store's closing changes in the server's tables. `planMerge` writes nothing: it
 * gathers removals, changes and additions in a `ReadChanges`, working on copies of the members it
 * has to alter. Notes are planned before booklets, because the booklets must skip receivables that
 * the notes have already marked for removal. Products stand apart: `addNewProducts` and
 * `rebuildProducts` write to `estoque` directly. `closingDate` finds the closing's day from the
 * members alone.
 */
#include "exchange/closing/read_merge.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "common/reindex/progress_window.h"
#include "data/tables/apagar.h"
#include "data/tables/caifech.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/contafun.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/juntap.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/ordem.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "exchange/table_moves.h"
#include "platform/base/text.h"

namespace orvak::exchange {
namespace {

using tables::Row;
namespace d = data;

// The undo secures and snapshots exactly these tables, so a table that the read comes to write
// must be added here too.
constexpr std::array everyReadTable{
    &d::forneced::table, &d::apagar::table,   &d::entra::table,   &d::cliente::table,
    &d::receber::table,  &d::notasaid::table, &d::saida::table,   &d::carne::table,
    &d::ordem::table,    &d::contafun::table, &d::nfiscal::table, &d::ntexclui::table,
    &d::sdexclui::table, &d::estoque::table,  &d::filial::table,  &d::caifech::table,
};

/// The digits of a booklet title that name it in `receber` too: from the third character on, eight of them.
std::string bookletKey(std::string_view numero) {
    // With "AB12345678X" the key is "12345678": the first two characters and anything after the
    // tenth play no part in the match.
    return mid(numero, 2, 8);
}

/// Steps 1 and 7: notes that the read replaces or that were joined into others, with their lines and receivables.
void planNotes(const MergeJob& job, ReadChanges& changes, std::vector<Row>& items, std::vector<Row>& notes) {
    std::set<std::string> incoming;
    for (const Row& note : job.members.of(notesMember)) incoming.insert(note[d::notasaid::nota]);
    std::set<std::string> joined;
    for (const Row& join : job.members.of(joinedMember)) joined.insert(join[d::juntap::nota]);

    // Only a stored note whose `tipo1` is "P" is replaced when its number comes in again. Its
    // number is kept here so that its lines and receivables can follow it out.
    std::set<std::string> replaced;
    for (const Row& note : job.tables[d::notasaid::table].rows()) {
        const std::string nota = note[d::notasaid::nota];
        const bool pendingAgain = note[d::notasaid::tipo1] == "P" && incoming.contains(nota);
        if (pendingAgain) replaced.insert(nota);
        if (pendingAgain || joined.contains(nota)) changes.remove(d::notasaid::table, note);
    }
    // Maps the note that took the others in to its date. When several joins name the same
    // `notaprim`, the last one's date stands.
    std::map<std::string, Date> joinedInto;
    for (const Row& join : job.members.of(joinedMember)) {
        joinedInto[join[d::juntap::notaprim]] = join[d::juntap::dataprim];
    }
    for (const Row& line : job.tables[d::saida::table].rows()) {
        const std::string nota = line[d::saida::nota];
        // Removal is tested first, so a note that was joined away loses its lines even if others
        // had been joined into it. For example, with 101 joined into 200 on 12/03, the lines of
        // 101 go and those of 200 get 12/03 in `datal` and `dt_alt`.
        if (replaced.contains(nota) || joined.contains(nota)) {
            changes.remove(d::saida::table, line);
        } else if (const auto into = joinedInto.find(nota); into != joinedInto.end()) {
            Row after = line;
            after.set(d::saida::datal, into->second).set(d::saida::dt_alt, into->second);
            changes.change(d::saida::table, line, std::move(after));
        }
    }
    for (const Row& receivable : job.tables[d::receber::table].rows()) {
        const std::string numero = receivable[d::receber::numero];
        // Titles begin with their note's number, hence the prefix test. The check for an empty
        // number is essential: every text starts with the empty one, so a blank note would take
        // all receivables with it.
        const bool ofReplaced = std::ranges::any_of(
            replaced, [&](const std::string& nota) { return !nota.empty() && numero.starts_with(nota); });
        if (ofReplaced) changes.remove(d::receber::table, receivable);
    }
    // The incoming rows get the same treatment as the stored ones; otherwise the closing would put
    // joined notes and their lines straight back.
    std::erase_if(items, [&](const Row& line) { return joined.contains(line[d::saida::nota]); });
    std::erase_if(notes, [&](const Row& note) { return joined.contains(note[d::notasaid::nota]); });
    for (Row& line : items) {
        if (const auto into = joinedInto.find(line[d::saida::nota]); into != joinedInto.end()) {
            line.set(d::saida::datal, into->second).set(d::saida::dt_alt, into->second);
        }
    }
}

/// Step 3: the booklets' payments go into the receivables of the same customer and title.
void planBooklets(const MergeJob& job, ReadChanges& changes, std::vector<Row>& incoming) {
    const std::vector<Row>& booklets = job.members.of(bookletsMember);
    if (booklets.empty()) return;
    // Overwrites the payment fields instead of adding to them, so when several booklets match one
    // receivable, the last in the member's order stands.
    const auto pay = [&](const Row& booklet, Row& receivable) {
        receivable.set(d::receber::dt_pag, booklet[d::carne::dt_pag]).set(d::receber::juros, booklet[d::carne::juros]);
        receivable.set(d::receber::desconto, booklet[d::carne::desconto])
            .set(d::receber::pago, booklet[d::carne::pago]);
        receivable.set(d::receber::pg, "").set(d::receber::datam, job.station.day());
    };
    const auto matches = [](const Row& booklet, const Row& receivable) {
        return receivable[d::receber::codigo] == booklet[d::carne::codigo] &&
               bookletKey(receivable[d::receber::numero]) == bookletKey(booklet[d::carne::numero]);
    };
    // Receivables that `planNotes` already removes must not be changed as well, or one row would
    // be planned twice.
    std::set<tables::RecordNumber> gone;
    for (const Row& removed : changes.removed(d::receber::table)) gone.insert(removed.number());
    // Holds each matched receivable as it was and as it becomes. Keyed by record number, so
    // several matching booklets still give a single change against the original row.
    std::map<tables::RecordNumber, std::pair<Row, Row>> paid;
    for (const Row& receivable : job.tables[d::receber::table].rows()) {
        if (gone.contains(receivable.number())) continue;
        for (const Row& booklet : booklets) {
            if (!matches(booklet, receivable)) continue;
            auto [place, fresh] = paid.try_emplace(receivable.number(), receivable, receivable);
            pay(booklet, place->second.second);
        }
    }
    for (auto& [number, rows] : paid) changes.change(d::receber::table, rows.first, std::move(rows.second));
    // Receivables arriving with this closing are not in the table yet, so they are paid in the
    // caller's copy before it is added.
    for (Row& receivable : incoming) {
        for (const Row& booklet : booklets) {
            if (matches(booklet, receivable)) pay(booklet, receivable);
        }
    }
}

using KeyOf = std::function<std::string(const Row&)>;

/// Steps 4 and 5: the table keeps one row per key, the one changed last; of two changed together, the first.
void planLatestPerKey(const MergeJob& job, ReadChanges& changes, const tables::TableDef& table, std::string_view member,
                      const KeyOf& key) {
    // Without the member the table is left as it is, including any rows that share a key.
    if (!job.members.has(member)) return;
    struct Candidate {
        Row row;
        bool incoming;
    };
    std::map<std::string, Candidate> latest;
    std::vector<Row> losers;
    // Keeps the best row so far for a key and notes which stored rows lost. Take stored A of
    // 10/03, then stored B and incoming C, both of 12/03: B displaces A, C only ties and is
    // dropped, so the plan is to remove A and leave B alone.
    const auto offer = [&](const Row& row, bool incoming) {
        auto [place, fresh] = latest.try_emplace(key(row), Candidate{row, incoming});
        if (fresh) return;
        // Strictly later, so the row offered first wins a tie. A beaten incoming row needs no
        // removal, as it was never in the table.
        if (row.value("dt_alt").date() > place->second.row.value("dt_alt").date()) {
            if (!place->second.incoming) losers.push_back(place->second.row);
            place->second = Candidate{row, incoming};
        } else if (!incoming) {
            losers.push_back(row);
        }
    };
    // Stored rows are offered first, which is what makes them win over an incoming row of the same
    // date.
    for (const Row& row : job.tables[table].rows()) offer(row, false);
    for (const Row& row : job.members.of(member)) offer(row, true);
    for (const Row& row : losers) changes.remove(table, row);
    for (const auto& [code, candidate] : latest) {
        if (candidate.incoming) changes.add(table, candidate.row);
    }
}

// Adds the rows as they come, with no comparison against the table or one another.
void addAll(ReadChanges& changes, const tables::TableDef& table, std::span<const Row> rows) {
    for (const Row& row : rows) changes.add(table, row);
}

template <typename T>
Date firstOf(const std::vector<Row>& rows, const tables::Field<T>& field, const RowTest& test = {}) {
    for (const Row& row : rows) {
        if (test && !test(row)) continue;
        const Date date = row.value(field).date();
        // With a test, a row that passes but has no date is skipped and the search goes on.
        if (!test || !date.empty()) return date;
    }
    return {};
}

}  // namespace

// The span points at a constant of static lifetime, so callers may keep it.
std::span<const tables::TableDef* const> readTables() {
    return everyReadTable;
}

const TableSet& packedReadTables() {
    static const TableSet packed{&d::cliente::table};
    return packed;
}

// The first candidate that has a date wins, in the order listed, so notes outrank everything else.
// Rows of type "P" do not count for notes, receivables and payables. If all notes are "P" and the
// first entry is of 10/03, the result is 10/03. The date is empty when no member offers one.
Date closingDate(const ClosingMembers& members) {
    const auto open = [](std::string_view tipo) {
        return [tipo](const Row& row) { return row.value(tipo).text() != "P"; };
    };
    const auto dated = [](std::string_view field) {
        return [field](const Row& row) { return !row.value(field).date().empty(); };
    };
    const std::array candidates{
        firstOf(members.of(notesMember), d::notasaid::data, open("tipo1")),
        members.of(entriesMember).empty() ? Date{} : members.of(entriesMember).front()[d::entra::dataen],
        firstOf(members.of(receivablesMember), d::receber::dt_emissao, open("tipo")),
        firstOf(members.of(payablesMember), d::apagar::dt_emissao, open("tipo")),
        firstOf(members.of(bookletsMember), d::carne::dt_emissao, dated("dt_emissao")),
        firstOf(members.of(purchaseNotesMember), d::nfiscal::dt_emissao, dated("dt_emissao")),
        firstOf(members.of(ordersMember), d::ordem::dt_emissao, dated("dt_emissao")),
        firstOf(members.of(itemsMember), d::saida::dt_alt, dated("dt_alt")),
        firstOf(members.of(employeeAccountsMember), d::contafun::dt_emissao, dated("dt_emissao")),
    };
    for (const Date date : candidates) {
        if (!date.empty()) return date;
    }
    return {};
}

ReadChanges planMerge(const MergeJob& job, std::span<const Row> replacedCustomers) {
    ReadChanges changes;
    const ClosingMembers& members = job.members;
    // Copies, because `planNotes` drops and re-dates rows while the members stay as they were
    // read.
    std::vector<Row> items = members.of(itemsMember);
    std::vector<Row> notes = members.of(notesMember);
    planNotes(job, changes, items, notes);

    for (const Row& customer : replacedCustomers) changes.remove(d::cliente::table, customer);
    // Each customer is taken by value so that `ocorre` can be cleared without touching the member.
    for (Row customer : members.of(customersMember)) {
        changes.add(d::cliente::table, std::move(customer.set(d::cliente::ocorre, "")));
    }
    std::vector<Row> receivables = members.of(receivablesMember);
    // Must run after `planNotes`, whose planned removals it reads, and before the receivables are
    // added, since it fills in their payments.
    planBooklets(job, changes, receivables);
    addAll(changes, d::receber::table, receivables);
    addAll(changes, d::carne::table, members.of(bookletsMember));

    // Padded fields keep their full width in the key, so that "1" beside "23" cannot be taken for
    // "12" beside "3".
    planLatestPerKey(job, changes, d::ordem::table, ordersMember, [](const Row& row) {
        return row[d::ordem::dt_emissao].ymd() + row.padded(d::ordem::codigo) + row.padded(d::ordem::tecnico) +
               row.padded(d::ordem::emp) + row[d::ordem::dt_agen].ymd();
    });
    // The amount is part of the key: two entries of one `codigo` on one day remain separate rows
    // if their values differ.
    planLatestPerKey(job, changes, d::contafun::table, employeeAccountsMember, [](const Row& row) {
        return row.padded(d::contafun::codigo) + row[d::contafun::dt_emissao].ymd() +
               row[d::contafun::valor].toString();
    });

    addAll(changes, d::notasaid::table, notes);
    addAll(changes, d::saida::table, items);
    for (const Row& payable : members.of(payablesMember)) {
        // Payables of type "S" are left out of the merge.
        if (payable[d::apagar::tipo] != "S") changes.add(d::apagar::table, payable);
    }
    addAll(changes, d::entra::table, members.of(entriesMember));
    addAll(changes, d::nfiscal::table, members.of(purchaseNotesMember));
    addAll(changes, d::ntexclui::table, members.of(removedNotesMember));
    addAll(changes, d::sdexclui::table, members.of(removedItemsMember));
    return changes;
}

// Appends the products whose code the table does not have yet; those it has keep their stored row,
// whatever the store sent. Of several incoming rows with one new code, the first is taken.
void addNewProducts(const MergeJob& job) {
    tables::Table& products = job.tables[d::estoque::table];
    std::set<std::string> added;
    std::vector<Row> fresh;
    const auto& incoming = job.members.of(stockMember);
    common::ProgressWindow shown(job.station, "Por favor aguarde Verificando estoque loja/servidor");
    for (std::size_t row = 0; row < incoming.size(); ++row) {
        const Row& product = incoming[row];
        // Percentage done, counting the current row: row index 49 of 200 gives 25, and the last
        // row gives 100. An empty member never enters the loop, so there is no division by zero.
        shown.show("Por favor aguarde Verificando estoque loja/servidor",
                   static_cast<int>((row + 1) * 100 / incoming.size()));
        const std::string code = product[d::estoque::codigo];
        // The table is appended to only after the loop, so it cannot reveal a code repeated within
        // the member; `added` does that.
        if (products.contains(d::estoque::byCodigo, code) || !added.insert(code).second) continue;
        fresh.push_back(product);
    }
    products.appendAll(fresh);
}

// Replaces the whole content of `estoque` with a list built from the store's products and the
// table's own. The key includes `emp`, so one code under two branches counts as two products.
void rebuildProducts(const MergeJob& job) {
    tables::Table& products = job.tables[d::estoque::table];
    std::vector<Row> rows = firstPerKey(job.members.of(stockMember), rowsWhere(products), [](const Row& product) {
        return product.padded(d::estoque::emp) + product[d::estoque::codigo];
    });
    // Products without a code are dropped, those already in the table included.
    std::erase_if(rows, [](const Row& product) { return isBlank(product[d::estoque::codigo]); });
    for (Row& product : rows) {
        if (isBlank(product[d::estoque::emb])) product.set(d::estoque::emb, "UND");
    }
    // Stable, so rows with the same code under different `emp` keep their relative order.
    std::ranges::stable_sort(rows, {}, [](const Row& product) { return product[d::estoque::codigo]; });
    replaceRows(products, rows);
}

}  // namespace orvak::exchange
