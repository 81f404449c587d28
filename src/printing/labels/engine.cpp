#include "printing/labels/engine.h"

#include <algorithm>

#include "common/text/numbers.h"
#include "platform/base/text.h"
#include "printing/labels/stream.h"

namespace orvak::printing::labels {
namespace {

constexpr std::size_t headerWidth = 15;
constexpr std::size_t placeDigits = 4;
constexpr int copyDigits = 4;

struct Step {
    bool system;
    std::string_view command;
};

constexpr std::string_view heatPlaceholder = "H";

// clang-format off
const std::vector<Step> blockA = {{true, "O0000"}, {true, "M0532"}, {true, "c0000"}, {true, "LC0010"},
    {false, heatPlaceholder}, {false, "D11"}, {false, "SG"}, {false, "PG"}, {false, "R0000"}, {false, "W"},
    {false, "^01"}};
const std::vector<Step> blockB = {{true, "O0220"}, {true, "M0750"}, {true, "c0000"}, {true, "f300"}, {true, "e"},
    {true, "LC0000"}, {false, heatPlaceholder}, {false, "D11"}, {false, "SC"}, {false, "PC"}, {false, "R0000"},
    {false, "z"}, {false, "W"}, {false, "^01"}};
const std::vector<Step> blockC = {{true, "O0100"}, {true, "M0300"}, {true, "c0000"}, {true, "f000"}, {true, "e"},
    {true, "LC0000"}, {false, heatPlaceholder}, {false, "D11"}, {false, "SC"}, {false, "PC"}, {false, "R0000"},
    {false, "z"}, {false, "W"}, {false, "^01"}};
// clang-format on

std::vector<Step> stepsOf(const Setup& setup) {
    std::vector<Step> steps = setup.block == Block::a ? blockA : setup.block == Block::b ? blockB : blockC;
    for (Step& step : steps) {
        const auto edit =
            std::ranges::find(setup.edits, step.command, &std::pair<std::string_view, std::string_view>::first);
        if (edit != setup.edits.end()) step.command = edit->second;
    }
    if (setup.heatAfterD11) {
        const auto heat = std::ranges::find(steps, heatPlaceholder, &Step::command);
        std::iter_swap(heat, heat + 1);
    }
    return steps;
}

std::string heatLine(const Heat& heat, const std::string& stored) {
    switch (heat.rule) {
        case HeatRule::fixed:
            return std::string{heat.value};
        case HeatRule::unlessSet:
            return isBlank(stored) ? std::string{heat.value} : stored;
        case HeatRule::unlessSetTrimmed:
            return isBlank(stored) ? std::string{heat.value} : trim(stored);
        case HeatRule::setting:
            return stored;
        case HeatRule::settingTrimmed:
            return trim(stored);
    }
    return {};
}

/// Writes the formats, keeping the next free column across queue rows.
class Composer {
public:
    Composer(const Layout& layout, const Choices& choices)
        : layout_{layout},
          choices_{choices},
          steps_{stepsOf(layout.setup)},
          heat_{heatLine(layout.setup.heat, choices.heat)} {}

    void place(const QueuedLabel& row) {
        if (column_ == 0) open();
        write(row);
        if (++column_ == std::max<std::size_t>(layout_.columns, 1)) close(layout_.quantity);
    }

    /// One format for the row, which the printer repeats.
    void repeat(const QueuedLabel& row) {
        open();
        write(row);
        close("Q" + common::strzero(row.neti.truncated(), copyDigits));
    }

    /// The set-up and the first column's records, and nothing to close them.
    std::string fragment(const QueuedLabel& row) {
        open();
        write(row);
        return out_.text();
    }

    std::string finish() {
        if (column_ != 0) close(layout_.quantity);
        return out_.text();
    }

private:
    void open() {
        for (const Step& step : steps_) {
            const std::string_view command = step.command == heatPlaceholder ? std::string_view{heat_} : step.command;
            if (step.system) {
                out_.system(command);
            } else {
                out_.command(command);
            }
        }
    }

    void write(const QueuedLabel& row) {
        const Label label{row, choices_, column_};
        for (const Record& record : layout_.records) {
            if (record.when && !record.when(label)) continue;
            const std::optional<std::string> data = record.data(label);
            if (!data) continue;
            out_.field(record.headers.at(std::min(column_, record.headers.size() - 1)), *data);
        }
    }

    void close(std::string_view quantity) {
        out_.command(quantity);
        out_.end();
        if (layout_.ending == Ending::lineFeed) out_.step("\n\r");
        if (layout_.ending == Ending::carriageReturn) out_.step("");
        column_ = 0;
    }

    const Layout& layout_;
    const Choices& choices_;
    std::vector<Step> steps_;
    std::string heat_;
    DplStream out_;
    std::size_t column_ = 0;
};

}  // namespace

std::vector<std::string> across(std::string_view first, std::initializer_list<std::string_view> columns) {
    std::vector<std::string> headers{std::string{first}};
    for (const std::string_view place : columns) {
        headers.push_back(std::string{first.substr(0, headerWidth - placeDigits)} + std::string{place});
    }
    return headers;
}

bool stopsAtEmptyQueue(const Layout& layout, std::span<const QueuedLabel> queue) {
    const bool firstBlank = queue.empty() || isBlank(queue.front().codigo);
    switch (layout.emptyTest) {
        case EmptyTest::blankRow:
            return queue.size() <= 1 && firstBlank;
        case EmptyTest::blankFirstRow:
            return firstBlank;
        case EmptyTest::none:
            return false;
    }
    return false;
}

std::string composeFragment(const Layout& layout, const QueuedLabel& label, const Choices& choices) {
    return Composer{layout, choices}.fragment(label);
}

int labelsFor(Decimal copies) {
    if (copies <= 0) return 0;
    return copies.toInt() + (copies.isWhole() ? 0 : 1);
}

std::string composeStream(const Layout& layout, std::span<const QueuedLabel> queue, const Choices& choices) {
    Composer composer{layout, choices};
    for (const QueuedLabel& row : queue) {
        switch (layout.copies) {
            case Copies::perLabel:
                for (int label = labelsFor(row.neti); label > 0; --label) composer.place(row);
                break;
            case Copies::perQuantityLine:
                composer.repeat(row);
                break;
            case Copies::perRow:
                composer.place(row);
                break;
        }
    }
    return composer.finish();
}

}  // namespace orvak::printing::labels
