#include <iostream>
#include <map>
#include <set>

#include "platform/base/format.h"
#include "soak/grid_shapes.h"
#include "soak/inspection.h"

// What the round over every grid screen holds the tables to: every row that went, went as a station saw it; every
// change in a row was typed by a station that aimed at that row; nothing typed after a notice landed anywhere.
namespace orvak::soak {
namespace {

using Kind = GridColumn::Kind;
using tables::Row;

/// The screens over one table, and what the stations did there.
struct TableWork {
    const tables::TableDef* table = nullptr;
    std::vector<int> screens;
    std::vector<const Put*> puts;
    std::vector<const Gone*> gones;
};

class TableJudge {
public:
    TableJudge(const std::vector<GridScreen>& screens, const TableWork& work, const std::vector<Row>& before,
               std::vector<std::string>& faults)
        : screens_{screens}, work_{work}, before_{before}, faults_{faults}, first_{screens.at(work.screens.front())} {
        for (const int screen : work.screens) {
            std::size_t place = 0;
            for (const GridColumn& column : screens.at(static_cast<std::size_t>(screen)).columns) {
                if (column.kind == Kind::mark) continue;
                columns_.try_emplace(std::string{column.field}, Cell{&column, screen, place++});
            }
        }
        for (const GridColumn& column : first_.columns) {
            if (column.kind == Kind::tag) tagField_ = std::string{column.field};
        }
        for (const int screen : work.screens) {
            const auto& beside = screens.at(static_cast<std::size_t>(screen)).beside;
            if (beside && !beside_) beside_ = &*beside;
        }
        used_.assign(work.gones.size(), false);
        for (const Put* put : work.puts) {
            if (!put->nowhere) landed_.insert(put->value);
        }
        for (const Row& row : before) {
            if (!row.deleted()) initialRows_.try_emplace(cell(columns_.at(tagField_), row), row);
        }
    }

    void judge(const tables::Table& table) {
        for (tables::RecordNumber number = 1; number <= table.recordCount(); ++number) {
            const Row row = table.read(number).value();
            if (std::getenv("ORVAK_SOAK_TRACE"))
                std::cerr << format("{} row {}{}: {}\n", work_.table->name, number, row.deleted() ? " (deleted)" : "",
                                    faceOf(storedCells(first_, row)));
            const auto index = static_cast<std::size_t>(number - 1);
            const std::optional<Row> was = index < before_.size() ? std::optional{before_[index]} : std::nullopt;
            if (was && was->deleted()) continue;
            if (first_.belongs && !first_.belongs(row) && !(was && first_.belongs(*was))) continue;
            if (row.deleted()) {
                judgeGone(number, row);
                // What it held beside the grid when it went was typed there for it too.
                if (beside_) judgeBeside(number, row, was, tagsOf(number, row, was, true).tags);
            } else {
                judgeChanges(number, row, was);
            }
            judgeNowhere(number, row);
        }
    }

private:
    struct Cell {
        const GridColumn* column;
        int screen;
        std::size_t place;
    };

    std::string cell(const Cell& cell, const Row& row) const {
        return storedCells(screens_.at(static_cast<std::size_t>(cell.screen)), row).at(cell.place);
    }
    std::string blankCell(const Cell& cell) const { return cell.column->kind == Kind::number ? "0.00" : ""; }

    void judgeGone(tables::RecordNumber number, const Row& row) {
        std::vector<std::string> cells = storedCells(first_, row);
        if (std::ranges::find(first_.madeItself, cells.at(tagPlace(first_))) != first_.madeItself.end())
            cells.at(tagPlace(first_)).clear();
        if (isBlankFace(cells)) return;
        for (std::size_t index = 0; index < work_.gones.size(); ++index) {
            const Gone& gone = *work_.gones[index];
            if (used_[index] ||
                faceOf(storedCells(screens_.at(static_cast<std::size_t>(gone.screen)), row)) != gone.face)
                continue;
            used_[index] = true;
            return;
        }
        faults_.push_back(format("{} row {} ({}) went, but no station saw it so when it deleted it or left",
                                 work_.table->name, number, faceOf(storedCells(first_, row))));
    }

    /// Whether the chain of tags may end there: at the tag that the row bore before, or at a row that the screen made
    /// of itself where it bore none; on a table that its screen packs, at any row's tag before.
    bool mayEndAt(const std::string& tag, const std::string& first) const {
        if (tag == first) return true;
        if (first.empty() && std::ranges::find(first_.madeItself, tag) != first_.madeItself.end()) return true;
        if (first.empty() && isBegunInEmptyGrid(tag)) return true;
        return first_.packs && (tag.empty() || initialRows_.contains(tag));
    }

    /// The tags that the row bore, from the last back to the first, each typed by a station that aimed at the one
    /// before it; where the chain ends; and whether a tag was typed into a row that bore none, which the station did
    /// not know for one of its own.
    struct Chain {
        std::set<std::string> tags;
        std::string end;
        bool throughTagless = false;
    };
    Chain tagsOf(tables::RecordNumber number, const Row& row, const std::optional<Row>& was, bool quiet = false) {
        const Cell& tag = columns_.at(tagField_);
        const std::string first = was ? cell(tag, *was) : std::string{};
        std::string now = cell(tag, row);
        std::set<std::string> tags{now};
        bool throughTagless = false;
        while (!mayEndAt(now, first)) {
            const auto typed = std::ranges::find_if(work_.puts, [&](const Put* put) {
                return put->field == tagField_ && put->value == now && !put->nowhere && !tags.contains(put->aimed);
            });
            if (typed == work_.puts.end()) {
                if (quiet) break;
                faults_.push_back(
                    format("{} row {} bears \"{}\" where it bore \"{}\", typed by no station that aimed at it",
                           work_.table->name, number, now, first));
                break;
            }
            now = (*typed)->aimed;
            if (now == taglessRow) {
                now.clear();
                throughTagless = true;
            }
            tags.insert(now);
        }
        return {tags, now, throughTagless};
    }

    /// What a station typed into a grid drawn with no rows is aimed at a row of its own, which no other began.
    static bool isBegunInEmptyGrid(const std::string& aimed) { return aimed.starts_with("<new "); }

    void judgeChanges(tables::RecordNumber number, const Row& row, std::optional<Row> was) {
        const auto [tags, end, throughTagless] = tagsOf(number, row, was);
        // A row that bears no tag yet may be one begun in a grid drawn empty; one that a station began by typing its
        // tag is none of those, unless it typed the tag into a row that it did not know for its own.
        const bool mayBeBegunEmpty = end.empty() && (tags.size() == 1 || throughTagless);
        if (first_.packs) was = initialRows_.contains(end) ? std::optional{initialRows_.at(end)} : std::nullopt;
        for (const auto& [field, where] : columns_) {
            if (field == tagField_ || where.column->kind == Kind::shown) continue;
            const std::string now = cell(where, row);
            if (now == (was ? cell(where, *was) : blankCell(where))) continue;
            const bool aimed = std::ranges::any_of(work_.puts, [&](const Put* put) {
                return put->field == field && put->value == now && !put->nowhere &&
                       (tags.contains(put->aimed) || (mayBeBegunEmpty && isBegunInEmptyGrid(put->aimed)));
            });
            if (!aimed) {
                faults_.push_back(format("{} row {} ({}): {} became \"{}\", which no station typed into it",
                                         work_.table->name, number, faceOf(storedCells(first_, row)), field, now));
            }
        }
        judgeBeside(number, row, was, tags);
    }

    /// What the field beside the grid holds was typed there by a station that it showed this row to.
    void judgeBeside(tables::RecordNumber number, const Row& row, const std::optional<Row>& was,
                     const std::set<std::string>& tags) {
        if (!beside_) return;
        const std::string now = beside_->stored(row);
        if (now == (was ? beside_->stored(*was) : std::string{})) return;
        const bool aimed = std::ranges::any_of(work_.puts, [&](const Put* put) {
            return put->field == beside_->field && put->value == now && !put->nowhere && tags.contains(put->aimed);
        });
        if (aimed) return;
        faults_.push_back(
            format("{} row {} ({}): {} beside the grid became \"{}\", which no station typed there for it",
                   work_.table->name, number, faceOf(storedCells(first_, row)), beside_->field, now));
    }

    /// What a station typed after the screen told it that the row went or changed is in no column of any row.
    void judgeNowhere(tables::RecordNumber number, const Row& row) {
        for (const Put* put : work_.puts) {
            // A narrow column's tokens come round again: the same value typed later, where it landed, is judged by
            // where it was aimed.
            if (!put->nowhere || !put->unique || landed_.contains(put->value)) continue;
            if (beside_ && beside_->stored(row).find(put->value) != std::string::npos) {
                faults_.push_back(
                    format("{} row {} holds \"{}\" in {} beside the grid, typed after the screen told that "
                           "\"{}\" went or changed",
                           work_.table->name, number, put->value, beside_->field, put->aimed));
            }
            for (const auto& [field, where] : columns_) {
                if (cell(where, row) != put->value) continue;
                faults_.push_back(
                    format("{} row {} holds \"{}\" in {}, typed after the screen told that \"{}\" went or "
                           "changed",
                           work_.table->name, number, put->value, field, put->aimed));
            }
        }
    }

    const std::vector<GridScreen>& screens_;
    const TableWork& work_;
    const std::vector<Row>& before_;
    std::vector<std::string>& faults_;
    const GridScreen& first_;
    std::map<std::string, Cell> columns_;
    std::string tagField_;
    std::vector<bool> used_;
    const BesideField* beside_ = nullptr;
    /// The rows before the stations began, by tag.
    std::map<std::string, Row> initialRows_;
    /// The values of the typing that landed.
    std::set<std::string> landed_;
};

}  // namespace

std::vector<std::string> judgeShapes(Inspection& inspection, const std::vector<GridScreen>& screens,
                                     const std::map<std::string, std::vector<Row>>& before,
                                     const std::vector<StationLog>& logs) {
    std::map<std::string, TableWork> work;
    for (int screen = 0; screen < std::ssize(screens); ++screen) {
        TableWork& table = work[std::string{screens[static_cast<std::size_t>(screen)].table->name}];
        table.table = screens[static_cast<std::size_t>(screen)].table;
        table.screens.push_back(screen);
    }
    for (const StationLog& log : logs) {
        for (const Put& put : log.puts) {
            work.at(std::string{screens.at(static_cast<std::size_t>(put.screen)).table->name}).puts.push_back(&put);
        }
        for (const Gone& gone : log.gones) {
            work.at(std::string{screens.at(static_cast<std::size_t>(gone.screen)).table->name}).gones.push_back(&gone);
        }
    }
    std::vector<std::string> faults;
    for (std::size_t station = 0; station < logs.size(); ++station) {
        for (const std::string& seen : logs[station].faults)
            faults.push_back(format("station {} saw {}", station + 1, seen));
        for (const Gone& lost : logs[station].lost) {
            faults.push_back(
                format("{}: station {}'s own row ({}) went while it typed into it, and no station deleted it",
                       screens.at(static_cast<std::size_t>(lost.screen)).id, station + 1, lost.face));
        }
    }
    for (const auto& [name, table] : work) {
        TableJudge judge{screens, table, before.at(name), faults};
        judge.judge(inspection.station().open(*table.table));
    }
    return faults;
}

}  // namespace orvak::soak
