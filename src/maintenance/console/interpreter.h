#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "maintenance/console/procedures.h"

namespace orvak::maintenance {

class Statement;

/// The console's language: a fixed set of commands over the company's tables, which `HELP` lists. It reaches no other
/// file and starts no program. No table stays open between statements.
class Interpreter {
public:
    /// `DO` runs one of `procedures`, which must outlive the interpreter.
    Interpreter(common::Station& station, Procedures procedures) : station_{station}, procedures_{procedures} {}

    /// Answers the lines that the statement prints. One that throws has written nothing.
    std::string run(std::string_view text);

private:
    struct Command;
    static std::span<const Command> commands();

    std::string help(Statement& statement);
    std::string use(Statement& statement);
    std::string list(Statement& statement);
    std::string count(Statement& statement);
    std::string browse(Statement& statement);
    std::string edit(Statement& statement);
    std::string replace(Statement& statement);
    std::string remove(Statement& statement);
    std::string pack(Statement& statement);
    std::string reindex(Statement& statement);
    std::string call(Statement& statement);
    /// A refusal that the procedure expects is shown in its message box and prints nothing; any other failure throws.
    std::string runProcedure(const Procedure& procedure, const Answers& answers);

    tables::TableFile file() const;
    /// Refuses a statement that writes while a store's closing cut short waits to be put back, which would undo it;
    /// what it answers, kept while the statement writes, holds off a closing meanwhile. Called with the table open.
    std::optional<tables::Table> holdTheDay() const;

    common::Station& station_;
    Procedures procedures_;
    const tables::TableDef* table_ = nullptr;
};

}  // namespace orvak::maintenance
