/*
 * Writes the member tables of a day closing and lists the files they may occupy. writeMembers
 * sends the customers first, then the members taken from their tables as they are, then stock and
 * counter, all through one MemberWriter that holds the name and the level. Members go to the
 * company's data folder and to `\ler` on its drive, and some have a copy in `C:\ler` as well. With
 * the data on C: those two `ler` folders are the same, so the order of the writes decides what
 * stays there.
 */
#include "exchange/closing/closing_members.h"

#include <algorithm>
#include <vector>

#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/contafun.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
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

using common::Station;
using tables::Row;
namespace d = data;

/// Where the store keeps its own copies: `C:\ler`.
const os::Path storeCopyFolder{"C:\\ler"};

/// A member taken whole from its table, with the rows that pass the test.
struct TableMember {
    std::string_view prefix;
    // Points to the table's own definition and does not own it.
    const tables::TableDef* table;
    // Empty where the member has no condition of its own.
    RowTest rows;
};

// The field is looked up by name, so one test serves several tables; each table it is used on must
// have a `dt_alt`.
bool changedOn(const Row& row, Date day) {
    return row.value("dt_alt").date() == day;
}

class MemberWriter {
public:
    // Station and name are held by reference and must outlive the writer.
    MemberWriter(const Station& station, const ClosingName& name)
        : station_{station}, name_{name}, level_{travellingLevel(station)} {}

    /// Into the data folder and the second copies of `folders`.
    void write(std::string_view prefix, std::span<const tables::FieldSpec> fields, std::span<const Row> rows,
               std::initializer_list<os::Path> folders) const {
        for (const os::Path& folder : folders) {
            station_.files().makeFolder(folder);
            writeTable(station_.files(), folder / name_.member(prefix), fields, level_, rows);
        }
    }

    os::Path data() const { return station_.folders().company; }
    os::Path second() const { return secondCopyFolder(station_); }

private:
    const Station& station_;
    const ClosingName& name_;
    tables::Level level_;
};

std::vector<TableMember> wholeMembers(const Station& station, Date day) {
    const std::string& branch = station.emp();
    // The tests live on in the returned list, so they hold copies. Capturing `branch` by value
    // copies the text, although it is a reference here.
    const auto changedToday = [day](const Row& row) { return changedOn(row, day); };
    return {
        {notesMember, &d::notasaid::table, {}},
        {joinedMember, &d::juntap::table, {}},
        {suppliersMember, &d::forneced::table, {}},
        {itemsMember, &d::saida::table,
         [](const Row& line) { return line[d::saida::nota] != "ENCE" && line[d::saida::nota] != "ZERA"; }},
        {receivablesMember, &d::receber::table, {}},
        {bookletsMember, &d::carne::table, {}},
        {ordersMember, &d::ordem::table, changedToday},
        {employeeAccountsMember, &d::contafun::table, changedToday},
        {removedNotesMember, &d::ntexclui::table, changedToday},
        {removedItemsMember, &d::sdexclui::table, changedToday},
        {entriesMember, &d::entra::table,
         [branch](const Row& entry) {
             return entry[d::entra::emp] == branch && entry[d::entra::n_fiscal] != "ACFILAL";
         }},
        {payablesMember, &d::apagar::table, {}},
        {purchaseNotesMember, &d::nfiscal::table, {}},
    };
}

/// `cli`: the customers added or changed since the last closing, in code order; the store's own copy has `ocorre`
/// blank.
void writeCustomers(const MemberWriter& writer, common::SecuredTables& tables) {
    const tables::Table& customers = tables[d::cliente::table];
    std::vector<Row> rows =
        rowsWhere(customers, [](const Row& customer) { return customer[d::cliente::ocorre].starts_with("NOVO"); });
    // Customers with the same code keep the order in which they were read.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[d::cliente::codigo]; });
    const std::vector<tables::FieldSpec> fields = customers.layout().fields();
    writer.write(customersMember, fields, rows, {writer.data(), writer.second()});
    // Must follow the first write, which sends `ocorre` with its mark. Only these rows are
    // blanked; nothing is written back to the customers table here.
    for (Row& row : rows) row.set(d::cliente::ocorre, "");
    writer.write(customersMember, fields, rows, {storeCopyFolder});
}

/// `ant`, `est` and `num`, whose fields are the archive's own.
void writeStockAndCounter(const Station& station, const MemberWriter& writer, common::SecuredTables& tables,
                          const ClosingName& name, int sequence) {
    const tables::Table& products = tables[d::estoque::table];
    // Only products of the station's own branch with `tipo` L travel.
    std::vector<Row> rows = rowsWhere(products, [&](const Row& product) {
        return product[d::estoque::emp] == station.emp() && product[d::estoque::tipo] == "L";
    });
    // `quant_a` leaves as 0 in `ant` and in both forms of `est`, whatever the table holds.
    for (Row& row : rows) row.set(d::estoque::quant_a, 0);

    // With the data on D:, `ant` is written to `C:\ler` alone; with the data on C:, it goes into
    // the data folder as well.
    const bool dataOnDriveC = equalIgnoringCase(writer.data().drive(), "C:");
    if (dataOnDriveC) {
        writer.write(previousStockMember, fieldsNamed(products.layout(), previousStockFields), rows, {writer.data()});
    }
    writer.write(previousStockMember, fieldsNamed(products.layout(), previousStockFields), rows, {storeCopyFolder});

    std::vector<std::string_view> withScale{std::begin(stockMemberFields), std::end(stockMemberFields)};
    // The two scale fields go behind the 22 others, so the positions of those stay the same in
    // both forms.
    withScale.insert(withScale.end(), std::begin(scaleFields), std::end(scaleFields));
    writer.write(stockMember, fieldsNamed(products.layout(), withScale), rows, {writer.second()});
    // The data folder's `est` has just the 22 fields, as the server takes them by position.
    writer.write(stockMember, fieldsNamed(products.layout(), stockMemberFields), rows, {writer.data()});

    // Four digits hold a sequence up to `largestSequence`; one character holds the number of the
    // day, which may be empty.
    const std::array counterFields{tables::FieldSpec{sequenceField, tables::FieldType::number, 4},
                                   tables::FieldSpec{dayNumberField, tables::FieldType::text, 1}};
    const auto counterLayout = std::make_shared<tables::Layout>(counterFields);
    Row counter{counterLayout};
    counter.setValue(sequenceField, sequence).setValue(dayNumberField, name.number);
    writer.write(counterMember, counterFields, std::array{counter}, {writer.data(), writer.second()});
}

}  // namespace

os::Path secondCopyFolder(const Station& station) {
    const std::string drive = station.folders().company.drive();
    // Data on D: gives `D:\ler`; a data folder without a drive gives `C:\ler`.
    return os::Path{(drive.empty() ? std::string{"C:"} : drive) + "\\ler"};
}

// Lists the paths without looking whether the files exist. 17 prefixes in three folders, each with
// a table and a memo path, make 102 entries; with the data on C: the last two folders coincide and
// their paths appear twice.
std::vector<os::Path> memberFiles(const Station& station, const ClosingName& name) {
    // Has to name each prefix that writeMembers uses: a member added there but not here would be
    // missing from the list.
    constexpr std::array prefixes{
        customersMember,    notesMember,    joinedMember,   suppliersMember,        itemsMember,
        receivablesMember,  bookletsMember, ordersMember,   employeeAccountsMember, removedNotesMember,
        removedItemsMember, entriesMember,  payablesMember, purchaseNotesMember,    previousStockMember,
        stockMember,        counterMember};
    std::vector<os::Path> files;
    for (const os::Path& folder : {station.folders().company, secondCopyFolder(station), storeCopyFolder}) {
        for (const std::string_view prefix : prefixes) {
            const tables::TableFile member{station.files(), folder / name.member(prefix)};
            files.push_back(member.path());
            files.push_back(member.memoPath());
        }
    }
    return files;
}

// Name and sequence are used as given, so the caller must have had the name checked and must keep
// the sequence within `largestSequence`.
void writeMembers(const Station& station, common::SecuredTables& tables, const ClosingName& name, int sequence) {
    const MemberWriter writer{station, name};
    writeCustomers(writer, tables);
    for (const TableMember& member : wholeMembers(station, name.day)) {
        // A member keeps all the fields of its table here; only `ant`, `est` and `num` have field
        // lists of their own.
        const tables::Table& table = tables[*member.table];
        writer.write(member.prefix, table.layout().fields(), rowsWhere(table, member.rows),
                     {writer.data(), writer.second()});
    }
    writeStockAndCounter(station, writer, tables, name, sequence);
}

}  // namespace orvak::exchange
