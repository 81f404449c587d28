/*
 * Turns one line typed at the console into a Statement, finds its first word in the command table
 * and runs the matching handler, whose answer is the text to print. USE stores its choice in
 * table_, which the later table commands reach through file(); until a USE has succeeded, file()
 * throws. The handlers that write open the table first, then call holdTheDay() and keep its answer
 * in a local variable until they return. DO takes another path: it needs no chosen table and hands
 * over to a procedure found by name.
 */
#include "maintenance/console/interpreter.h"

#include "common/day/day_guards.h"
#include "data/tables/catalogue.h"
#include "data/tables/rede.h"
#include "maintenance/console/arguments.h"
#include "maintenance/console/cells.h"
#include "maintenance/console/statement.h"
#include "maintenance/console/table_editors.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::maintenance {
namespace {

using tables::FieldSpec;
using tables::LockedRow;
using tables::Row;
using tables::Table;

// LIST counts only rows that pass its condition: 200 are printed in full, and the 201st ends the
// listing with a notice.
constexpr int mostRowsListed = 200;
constexpr int widestListed = 50;

Error noSuchRow() {
    return {ErrorNumber::invalidArgument, "Nenhum registro encontrado"};
}

/// A statement that writes must say which rows it means, unless the table has only one.
RowTest rowsToChange(Statement& statement, const Table& table) {
    // ALL is passed over here if present, and what follows is still read as a condition. With
    // neither ALL nor FOR, a table of two records is refused, while one with a single record or
    // none goes on with a condition that every row passes.
    if (!statement.accept("ALL") && statement.atEnd() && table.recordCount() > 1) {
        throw Error{ErrorNumber::invalidArgument, "Informe FOR e uma condição, ou ALL para todos os registros"};
    }
    return statement.condition(table.layout());
}

/// Locks every row that passes before any is changed, so that one held elsewhere stops the whole statement.
int changeRows(Table& table, const RowTest& test, const std::function<void(LockedRow&)>& change) {
    std::vector<LockedRow> rows;
    // Choosing ends before changing begins, so a REPLACE on the very field its FOR tests cannot
    // alter which rows are chosen. A lock that fails throws from value() while no row has been
    // changed yet.
    for (const Row& row : table.rows()) {
        if (test(row)) rows.push_back(table.lock(row).value());
    }
    for (LockedRow& row : rows) change(row);
    return static_cast<int>(rows.size());
}

// LIST uses this for its heading and for its rows alike, so both get the same widths and stay
// aligned. Only the source of the cell's text differs, which is why it comes in as a function.
std::string listLine(std::string_view number, std::span<const FieldSpec> fields,
                     const std::function<std::string(const FieldSpec&)>& cell) {
    std::string line = padLeft(number, 8);
    for (const FieldSpec& field : fields) {
        // The cap applies to the contents and not to the name, which must fit in the heading. A
        // cell width of 2 under a name of 6 gives 6, and a cell width of 120 under that name gives
        // 50.
        const std::size_t width = std::max<std::size_t>(std::min(cellWidth(field), widestListed), field.name.size());
        const bool toTheRight = field.type == tables::FieldType::number;
        line += ' ' + (toTheRight ? padLeft(cell(field), width) : padRight(cell(field), width));
    }
    return trimRight(line) + '\n';
}

}  // namespace

// The name is what the typed word is matched against; arguments and purpose are read only by HELP.
// A new command needs an entry in the table and a handler with this signature.
struct Interpreter::Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view purpose;
    std::string (Interpreter::*run)(Statement&);
};

std::span<const Interpreter::Command> Interpreter::commands() {
    // Static, because the span answered points into it after the function returns. HELP prints the
    // entries in this order.
    static constexpr std::array all{
        Command{"USE", "tabela", "escolhe a tabela dos comandos seguintes", &Interpreter::use},
        Command{"LIST", "[campo, campo] [FOR condição]", "lista os registros", &Interpreter::list},
        Command{"COUNT", "[FOR condição]", "conta os registros", &Interpreter::count},
        Command{"BROWSE", "[FOR condição]", "altera os registros em uma grade", &Interpreter::browse},
        Command{"EDIT", "[FOR condição]", "altera o primeiro registro, campo a campo", &Interpreter::edit},
        Command{"REPLACE", "campo WITH valor [ALL | FOR condição]", "troca o valor de um campo", &Interpreter::replace},
        Command{"DELETE", "ALL | FOR condição", "exclui registros", &Interpreter::remove},
        Command{"PACK", "", "elimina de vez os registros excluídos", &Interpreter::pack},
        Command{"REINDEX", "", "refaz os índices da tabela", &Interpreter::reindex},
        Command{"DO", "rotina", "executa uma das rotinas abaixo", &Interpreter::call},
        Command{"HELP", "", "mostra esta ajuda", &Interpreter::help},
    };
    return all;
}

std::string Interpreter::run(std::string_view text) {
    Statement statement{text};
    for (const Command& command : commands()) {
        // Accepting the name also passes over it, so a handler starts at its first argument.
        // Letter case does not matter, but a name in quotes does not match, and a blank line ends
        // up as an unknown command.
        if (statement.accept(command.name)) return (this->*command.run)(statement);
    }
    throw Error{ErrorNumber::invalidArgument, "Comando desconhecido. Digite HELP para ver os comandos"};
}

std::string Interpreter::help(Statement&) {
    // Each column is as wide as its longest entry and a gap, so that no name runs into what follows it.
    constexpr std::size_t gap = 2;
    // Commands have names of at most 7 letters, so their column is 9 wide. With no entries the
    // answer is just the gap.
    const auto widest = [](const auto& entries, auto text) {
        std::size_t most = 0;
        for (const auto& entry : entries) most = std::max(most, length(text(entry)));
        return most + gap;
    };
    const std::size_t names = widest(commands(), [](const Command& command) { return command.name; });
    const std::size_t arguments = widest(commands(), [](const Command& command) { return command.arguments; });
    std::string text;
    for (const Command& command : commands()) {
        text += "  " + padRight(command.name, names) + padRight(command.arguments, arguments) +
                std::string{command.purpose} + "\n";
    }
    text +=
        "Condição: campo = valor, ou <> < <= > >= $ (contém); junte várias com AND. Texto com espaços vai entre "
        "aspas.\n";
    // Measured apart from the commands, so that a long procedure name does not push their columns
    // apart.
    const std::size_t procedureNames = widest(procedures_, [](const Procedure& procedure) { return procedure.name; });
    for (const Procedure& procedure : procedures_) {
        text += "  DO " + padRight(procedure.name, procedureNames) + std::string{procedure.purpose} + "\n";
    }
    return text;
}

std::string Interpreter::use(Statement& statement) {
    // After a slip of the fingers, the next statement must not act on the table of before.
    table_ = nullptr;
    // A leftover word or an unknown name throws while table_ is still null, so the next table
    // command asks for a USE instead of working on a wrong table.
    const std::string name = statement.word();
    statement.expectEnd();
    table_ = data::findTable(name);
    if (!table_) throw Error{ErrorNumber::fileNotFound, format("A tabela {} não existe", name)};
    // Looking at a table, as a support person does at a shop's copies from elsewhere, writes no byte of it.
    const Table table = file().openForReading();
    return format("{}: {} registro(s)\n", table.path(), table.rows().count());
}

std::string Interpreter::list(Statement& statement) {
    const Table table = file().openForReading();
    std::vector<FieldSpec> fields;
    while (!statement.atEnd() && !statement.isAt("FOR")) fields.push_back(statement.field(table.layout()));
    // No field names before FOR or the end means every field, in the order of the layout.
    if (fields.empty()) fields = table.layout().fields();
    const RowTest test = statement.condition(table.layout());

    std::string text = listLine("Registro", fields, [](const FieldSpec& field) { return upper(field.name); });
    int listed = 0;
    for (const Row& row : table.rows()) {
        if (!test(row)) continue;
        // Checked after the test and before the row is added, so exactly 200 passing rows bring no
        // notice.
        if (++listed > mostRowsListed) return text + "Há mais registros: use FOR ou BROWSE.\n";
        text +=
            listLine(std::to_string(row.number()), fields, [&row](const auto& field) { return showCell(row, field); });
    }
    return text;
}

std::string Interpreter::count(Statement& statement) {
    const Table table = file().openForReading();
    // Without FOR the condition passes every row, and this counts the whole table.
    return format("{} registro(s)\n", std::ranges::count_if(table.rows(), statement.condition(table.layout())));
}

std::string Interpreter::browse(Statement& statement) {
    const Table table = file().open();
    const auto day = holdTheDay();
    // Must be noted before the condition is read: that consumes the statement to its end, after
    // which atEnd() would be true even when a FOR was given.
    const bool all = statement.atEnd();
    if (!browseTable(station_, table, statement.condition(table.layout()), all)) throw noSuchRow();
    return {};
}

std::string Interpreter::edit(Statement& statement) {
    const Table table = file().open();
    const auto day = holdTheDay();
    // Kept in a variable because the iterator found belongs to it and is still used when the row
    // is edited.
    const tables::Rows rows = table.rows();
    const auto found = std::ranges::find_if(rows, statement.condition(table.layout()));
    if (found == rows.end()) throw noSuchRow();
    editRow(station_, table, *found);
    return {};
}

std::string Interpreter::replace(Statement& statement) {
    Table table = file().open();
    const auto day = holdTheDay();
    const FieldSpec field = statement.field(table.layout());
    statement.expect("WITH");
    // The value is read once, by the type of the field, so a literal that does not suit it throws
    // before any row is locked.
    const tables::Value value = statement.value(field);
    // The count is of the rows that passed, including those that already held the new value.
    const int changed = changeRows(table, rowsToChange(statement, table), [&](LockedRow& row) {
        row.setValue(field, value);
        row.commit();
    });
    return format("{} registro(s) alterado(s)\n", changed);
}

std::string Interpreter::remove(Statement& statement) {
    Table table = file().open();
    const auto day = holdTheDay();
    // At the end of the statement no keyword can match, so this expect() always throws, with both
    // choices in its message. DELETE is thus stricter than REPLACE: it wants ALL or FOR even for a
    // table of one record.
    if (statement.atEnd()) statement.expect("ALL ou FOR");
    const int removed = changeRows(table, rowsToChange(statement, table), [](LockedRow& row) { row.remove(); });
    return format("{} registro(s) excluído(s)\n", removed);
}

std::string Interpreter::pack(Statement& statement) {
    statement.expectEnd();
    // PACK needs the table to itself; if exclusive use is not granted, value() throws before
    // anything is changed.
    Table table = file().openExclusive().value();
    const auto day = holdTheDay();
    // Taken before packing, since the answer is the difference: 120 records before and 112 after
    // give 8.
    const int before = table.recordCount();
    table.pack();
    return format("{} registro(s) eliminado(s)\n", before - table.recordCount());
}

std::string Interpreter::reindex(Statement& statement) {
    statement.expectEnd();
    Table table = file().open();
    const auto day = holdTheDay();
    table.reindex();
    return "Índices refeitos\n";
}

std::string Interpreter::call(Statement& statement) {
    const std::string name = upper(statement.word());
    statement.expectEnd();
    // The statement is read in capitals, and some procedures keep the small letters of their names.
    const auto found =
        std::ranges::find_if(procedures_, [&name](const Procedure& each) { return upper(each.name) == name; });
    if (found == procedures_.end()) throw Error{ErrorNumber::invalidArgument, format("A rotina {} não existe", name)};
    // A procedure without arguments runs at once. Otherwise the technician is asked first, and an
    // empty answer from askArguments() means that nothing is run.
    if (found->arguments.empty()) return runProcedure(*found, {});
    const std::optional<Answers> answers = askArguments(station_, *found);
    return answers ? runProcedure(*found, *answers) : "Rotina não executada\n";
}

std::string Interpreter::runProcedure(const Procedure& procedure, const Answers& answers) {
    // attempt() turns a throw into a result, so that refusals can be told from real failures,
    // which are thrown again below.
    auto printed = attempt([&] { return procedure.run(station_, answers); });
    if (printed) return std::move(*printed);
    const Error& failure = printed.error();
    if (!isExpectedRefusal(failure)) throw failure;
    // The procedure said no as it would to any user: in its message box, after which the console goes on.
    static_cast<void>(station_.succeeded(Result<void>{failure}));
    return {};
}

// An empty answer is no refusal, since refusals throw: it means that the day was checked and there
// is nothing more to keep open. Otherwise the caller must keep the table answered until its
// writing is over.
std::optional<Table> Interpreter::holdTheDay() const {
    // A statement on the table of the stations at work holds it open itself, and in exclusive use for PACK.
    if (table_ == &data::rede::table) {
        // This branch only checks the day, while the other one also holds it.
        common::requireDayInPlace(station_).orThrow();
        return std::nullopt;
    }
    return common::holdDayInPlace(station_).value();
}

tables::TableFile Interpreter::file() const {
    if (!table_) throw Error{ErrorNumber::invalidArgument, "Nenhuma tabela foi escolhida com USE"};
    // Opens nothing yet: each handler picks the way of opening that its work needs, for reading,
    // for writing or exclusive.
    return station_.file(*table_);
}

}  // namespace orvak::maintenance
