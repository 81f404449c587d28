/*
 * Turns a closing archive into rows laid out like the server's tables, without writing to those
 * tables. Control passes through two calls: unpackClosing lets out only members whose names fit
 * the closing, and readMembers then loads them from the folder that the first call answered.
 * readMembers looks for the files it needs before it opens one, so that an absent member gets a
 * message of its own. The rows end up in ClosingMembers, keyed by member prefix.
 */
#include "exchange/closing/closing_members_read.h"

#include <array>

#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/contafun.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/juntap.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/ordem.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "exchange/incoming_archive.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"

namespace orvak::exchange {
namespace {

using tables::Row;
namespace d = data;

/// A member that the read takes by name into a table of the server's.
struct NamedMember {
    // Serves twice: as part of the file name and as the key in ClosingMembers::rows.
    std::string_view prefix;
    const tables::TableDef* table;
    // When false, the member may be absent; it then gets no entry and has() answers false.
    bool required;
};

// The counter and stock members are not listed because readMembers takes them separately: the
// first yields only a number, the second is copied by position.
constexpr std::array namedMembers{
    NamedMember{notesMember, &d::notasaid::table, true},
    NamedMember{itemsMember, &d::saida::table, true},
    NamedMember{customersMember, &d::cliente::table, true},
    NamedMember{receivablesMember, &d::receber::table, true},
    NamedMember{entriesMember, &d::entra::table, true},
    NamedMember{purchaseNotesMember, &d::nfiscal::table, true},
    NamedMember{payablesMember, &d::apagar::table, true},
    NamedMember{bookletsMember, &d::carne::table, false},
    NamedMember{ordersMember, &d::ordem::table, false},
    NamedMember{employeeAccountsMember, &d::contafun::table, false},
    NamedMember{joinedMember, &d::juntap::table, false},
    NamedMember{removedNotesMember, &d::ntexclui::table, false},
    NamedMember{removedItemsMember, &d::sdexclui::table, false},
};

constexpr std::string_view missingNotes =
    "Arquivo Nao foi encontrado, Verifique na pasta ler se o arquivo de nome :{} existe, ou se foi Fechado com outro "
    "dia";
constexpr std::string_view missingCounter =
    "Arquivo Nao foi encontrado, Verifique a pasta ler  se o arquivo de nome :{} existe, ou se foi Fechado com outro "
    "dia";

// Lets the const of() return a reference for an absent prefix without adding an entry to the map.
const std::vector<Row> noRows;

/// A member of a closing archive: a table or memo file of three letters, a terminal, the day and the closing number,
/// or the closing report.
bool isClosingMember(std::string_view member, const ClosingName& name) {
    if (!os::isPlainName(member)) return false;
    if (equalIgnoringCase(member, name.report())) return true;
    // Members of other terminals pass too: missingItems can tell a mistyped terminal from an
    // absent file only if the other terminal's items were unpacked.
    const ClosingName anyTerminal{.day = name.day, .terminal = "??", .number = name.number};
    return os::matchesWildcard(anyTerminal.member("???") + ".dbf", member) ||
           os::matchesWildcard(anyTerminal.member("???") + ".fpt", member);
}

os::Path memberFile(const os::Path& folder, const ClosingName& name, std::string_view prefix) {
    return folder / (name.member(prefix) + ".dbf");
}

std::vector<Row> rowsAs(const tables::Table& member, const tables::TableDef& table) {
    std::vector<Row> rows;
    for (const Row& stored : member.rows()) {
        // Built on the server's layout, so that later steps can address the fields through the
        // server table's own columns.
        Row row{table};
        row.copyFrom(stored);
        rows.push_back(std::move(row));
    }
    return rows;
}

/// `est` moves by position: its fields stand in a fixed order, whatever their names.
std::vector<Row> stockByPosition(const tables::Table& member) {
    std::vector<Row> rows;
    const std::span<const tables::Column> columns = member.layout().columns();
    // The shorter list sets the limit: a member with 3 columns fills the first 3 fields and leaves
    // the others blank, and columns beyond stockMemberFields are passed over.
    const std::size_t count = std::min(columns.size(), std::size(stockMemberFields));
    for (const Row& stored : member.rows()) {
        Row row{d::estoque::table};
        for (std::size_t position = 0; position < count; ++position) {
            row.setValue(stockMemberFields[position], stored.value(columns[position]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// Test 5: an item member of another terminal means that the wrong terminal was typed.
Error missingItems(const os::FileSystem& files, const os::Path& folder, const ClosingName& name) {
    // Called once the typed terminal's items are known to be absent, so a hit belongs to another
    // terminal. Terminal 7 is looked up as 07.
    for (int terminal = 1; terminal <= 99; ++terminal) {
        const ClosingName other{.day = name.day, .terminal = format("{:02}", terminal), .number = name.number};
        if (files.exists(memberFile(folder, other, itemsMember))) return refusal("Numero de Terminal não confere");
    }
    return refusal("Nao existe arquivo a ser lido na pasta ler");
}

}  // namespace

const std::vector<Row>& ClosingMembers::of(std::string_view prefix) const {
    const auto found = rows.find(prefix);
    return found == rows.end() ? noRows : found->second;
}

std::vector<Row>& ClosingMembers::of(std::string_view prefix) {
    // Adds an empty entry for an unknown prefix, after which has() answers true for it; the const
    // overload leaves the map as it is.
    return rows[std::string{prefix}];
}

Result<os::Path> unpackClosing(const os::FileSystem& files, const os::Path& archive, const ClosingName& name,
                               const os::Path& folder) {
    const auto belongs = [&name](std::string_view member) { return isClosingMember(member, name); };
    return unpackOnly(files, archive, folder, belongs, "Arquivo de fechamento");
}

Result<ClosingMembers> readMembers(const os::FileSystem& files, const os::Path& folder, const ClosingName& name) {
    if (!files.exists(memberFile(folder, name, notesMember))) {
        return refusal(format(missingNotes, memberFile(folder, name, notesMember)));
    }
    const os::Path counter = memberFile(folder, name, counterMember);
    if (!files.exists(counter)) return refusal(format(missingCounter, counter));
    if (!files.exists(memberFile(folder, name, itemsMember))) return missingItems(files, folder, name);

    for (const NamedMember& member : namedMembers) {
        const os::Path file = memberFile(folder, name, member.prefix);
        if (member.required && !files.exists(file)) return refusal(format("Arquivo Nao foi encontrado: {}", file));
    }
    const os::Path stock = memberFile(folder, name, stockMember);
    if (!files.exists(stock)) return refusal(format("Arquivo Nao foi encontrado: {}", stock));

    ClosingMembers members;
    // The value() calls stay inside this lambda, so that a damaged table becomes a refusal in
    // `read` and is not thrown on to the caller.
    const Result<void> read = readIncoming([&] {
        const Row count = openIncoming(files, counter).value().firstOrBlank();
        members.sequence = count.value(sequenceField).number().toInt();
        for (const NamedMember& member : namedMembers) {
            const os::Path file = memberFile(folder, name, member.prefix);
            if (files.exists(file))
                members.of(member.prefix) = rowsAs(openIncoming(files, file).value(), *member.table);
        }
        members.of(stockMember) = stockByPosition(openIncoming(files, stock).value());
    });
    // Members filled before the failure are dropped with it: the caller gets the whole closing or
    // an error.
    if (!read) return read.error();
    return members;
}

}  // namespace orvak::exchange
