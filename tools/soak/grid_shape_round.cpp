#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include <unistd.h>

#include "demo/installation.h"
#include "demo/station.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/grid_shapes.h"
#include "soak/inspection.h"
#include "soak/rounds.h"

// Two or three stations over one folder work every grid screen in the shapes in which one station's act meets
// another's: a move and an act on a row that the other has just deleted or changed, keys typed on after the screen
// told so, a question left open while the other deletes the row or its neighbour, a leaving while the other types
// into a row of its own, both adding rows at once, typing into a grid drawn empty while the other adds a row, and
// typing into a field beside the grid, which edits its current row, while the other deletes or changes that row. No row
// changes or goes but as a station saw it, no typing lands on a row that its station did not aim at, and none typed
// after the notice lands at all; letters typed into a number cell leave its number.
namespace orvak::soak {
namespace {

using tables::Row;

/// The first computer of the shop, on the installation's own drives, and others over its company folder.
constexpr std::array<std::string_view, 3> computers{"", "CAIXA2", "CAIXA3"};
/// Rows that the first station adds to each screen's table before the shapes begin.
constexpr int rowsAddedFirst = 3;

enum class Shape {
    moveThenAct,
    typeAhead,
    questionOpen,
    leaveWhileTyping,
    bothAdd,
    jumpThenAct,
    clickAside,
    typeIntoEmpty,
    lettersInNumber,
    typeBeside,
    count
};
constexpr std::array<std::string_view, static_cast<std::size_t>(Shape::count)> shapeNames{
    "moves", "typed-ahead", "questions", "leavings", "additions", "jumps", "clicks", "empty", "letters", "beside"};

/// The conductor's end of the stations' lines.
class Conductor {
public:
    struct Line {
        std::FILE* commands;
        std::FILE* replies;
        bool alive = true;
    };

    explicit Conductor(std::vector<Line> lines)
        : lines_{std::move(lines)}, traced_{std::getenv("ORVAK_SOAK_TRACE") != nullptr} {
        for (int station = 0; station < count(); ++station) hear(station);
    }

    int count() const { return static_cast<int>(lines_.size()); }
    bool alive() const { return std::ranges::all_of(lines_, &Line::alive); }
    void say(int station, const std::string& command) {
        Line& line = lines_.at(static_cast<std::size_t>(station));
        if (!line.alive) return;
        if (traced_) std::cerr << "station " << station + 1 << " < " << command << '\n';
        std::fputs((command + "\n").c_str(), line.commands);
        std::fflush(line.commands);
    }
    std::string hear(int station) {
        Line& line = lines_.at(static_cast<std::size_t>(station));
        if (!line.alive) return "-";
        char* buffer = nullptr;
        std::size_t size = 0;
        const bool read = ::getline(&buffer, &size, line.replies) > 0;
        std::string reply = read ? std::string{buffer} : std::string{};
        std::free(buffer);
        if (!read) {
            line.alive = false;
            return "-";
        }
        if (reply.ends_with('\n')) reply.pop_back();
        if (traced_) std::cerr << "station " << station + 1 << " > " << reply << '\n';
        return reply;
    }
    std::string tell(int station, const std::string& command) {
        say(station, command);
        return hear(station);
    }
    /// The same command to several at once, which do it side by side.
    void tellAll(const std::vector<int>& stations, const std::vector<std::string>& commands) {
        for (std::size_t index = 0; index < stations.size(); ++index) say(stations[index], commands[index]);
        for (const int station : stations) hear(station);
    }

private:
    std::vector<Line> lines_;
    /// ORVAK_SOAK_TRACE set: every command and answer goes to the standard error.
    bool traced_;
};

/// ORVAK_SOAK_CALM set: no station acts while another is at work, which shows what the round itself gets wrong.
bool calm() {
    return std::getenv("ORVAK_SOAK_CALM") != nullptr;
}

struct Plan {
    std::mt19937 random;
    unsigned below(std::size_t count) { return static_cast<unsigned>(random() % std::max<std::size_t>(count, 1)); }
};

/// One shape on one screen: `actor` stands and acts, `other` deletes, changes or adds meanwhile, and a third station,
/// where there is one, does what it likes at the same moment.
class ShapeStep {
public:
    ShapeStep(Conductor& conductor, Plan& plan, int screen, int actor, int other)
        : conductor_{conductor}, plan_{plan}, screen_{screen}, actor_{actor}, other_{other} {
        for (int station = 0; station < conductor.count(); ++station) {
            if (station != actor && station != other) third_ = station;
        }
    }

    bool play(Shape shape) {
        switch (shape) {
            case Shape::moveThenAct:
                return moveThenAct();
            case Shape::typeAhead:
                return typeAhead();
            case Shape::questionOpen:
                return questionOpen();
            case Shape::leaveWhileTyping:
                return leaveWhileTyping();
            case Shape::jumpThenAct:
                return jumpThenAct();
            case Shape::clickAside:
                return clickAside();
            case Shape::typeIntoEmpty:
                return typeIntoEmpty();
            case Shape::lettersInNumber:
                return lettersInNumber();
            case Shape::typeBeside:
                return typeBeside();
            default:
                return bothAdd();
        }
    }

private:
    /// The other deletes or changes the row or a neighbour of it (where `changes`, changes it too), and a third
    /// station roams meanwhile.
    void disturb(const std::vector<std::string>& stood, bool neighbours, bool changes = false) {
        std::vector<std::string> commands{"delete " + stood.at(0), "change " + stood.at(0)};
        if (neighbours) {
            for (std::size_t index = 1; index < stood.size(); ++index) {
                if (stood[index] != "-") commands.push_back("delete " + stood[index]);
                if (stood[index] != "-" && changes) commands.push_back("change " + stood[index]);
            }
        }
        disturbWith(commands.at(plan_.below(commands.size())));
    }
    void disturbWith(const std::string& command) {
        if (calm()) return;
        if (third_ < 0) {
            conductor_.tell(other_, command);
        } else {
            conductor_.tellAll({other_, third_}, {command, "roam"});
        }
    }
    std::vector<std::string> stand(const std::string& want) {
        const std::string answer = conductor_.tell(actor_, "stand " + want);
        return answer == "-" ? std::vector<std::string>{} : split(answer, '\t');
    }
    bool moveThenAct() {
        const std::vector<std::string> stood = stand("any");
        if (stood.size() != 3) return false;
        disturb(stood, true);
        conductor_.tell(actor_, "moveact");
        return true;
    }
    /// Stands, and the other deletes or changes the first or the last row on show, where PgUp, PgDn, Home or End then
    /// land, mostly toward that one.
    bool jumpThenAct() {
        const std::vector<std::string> stood = stand("ends");
        if (stood.size() != 3) return false;
        std::vector<std::size_t> ends;
        for (const std::size_t end : {1U, 2U}) {
            if (stood[end] != "-") ends.push_back(end);
        }
        if (ends.empty()) return false;
        const std::size_t end = ends.at(plan_.below(ends.size()));
        disturbWith((plan_.below(2) == 0 ? "delete " : "change ") + stood[end]);
        const bool toward = plan_.below(4) > 0;
        conductor_.tell(actor_, (end == 1) == toward ? "jumpact top" : "jumpact bottom");
        return true;
    }
    /// Types into the row where it stands while the other deletes or changes it or a neighbour, then clicks the
    /// neighbour and types on there.
    bool clickAside() {
        const std::vector<std::string> stood = stand("text");
        if (stood.size() != 3 || conductor_.tell(actor_, "begin whole") != "ok") return false;
        disturb(stood, true, true);
        conductor_.tell(actor_, "clickact");
        return true;
    }
    bool typeAhead() { return typeWhileDisturbed("text", "begin", "ahead"); }
    /// Stands on a row as `want` asks and begins typing, the other deletes or changes that row, and the typing goes on.
    bool typeWhileDisturbed(const std::string& want, const std::string& begin, const std::string& goOn) {
        const std::vector<std::string> stood = stand(want);
        if (stood.size() != 3 || conductor_.tell(actor_, begin) != "ok") return false;
        disturb(stood, false);
        conductor_.tell(actor_, goOn);
        return true;
    }
    bool questionOpen() {
        const std::vector<std::string> stood = stand("deletes");
        if (stood.size() != 3) return false;
        if (conductor_.tell(actor_, "ask") != "asked") return false;
        disturb(stood, true);
        conductor_.tell(actor_, "confirm");
        return true;
    }
    /// The actor leaves and comes back, while the other is typing into a row of its own.
    bool leaveWhileTyping() {
        if (conductor_.tell(other_, "add") != "ok") return false;
        if (!calm()) {
            conductor_.tell(actor_, "leave");
            conductor_.tell(actor_, format("open {}", screen_));
        }
        conductor_.tell(other_, "typeon");
        return true;
    }
    /// The other deletes every row, the actor opens the screen drawn empty, the other adds a row and types into it, and
    /// the actor types a token and Enter into its grid as drawn, with no rows.
    bool typeIntoEmpty() {
        conductor_.tell(actor_, "leave");
        if (conductor_.tell(other_, "clear") != "ok") return false;
        if (conductor_.tell(actor_, format("open {}", screen_)) != "ok") return false;
        if (!calm() && conductor_.tell(other_, "add full") != "ok") return false;
        return conductor_.tell(actor_, "typeempty") != "-";
    }
    /// The actor types a number into a number cell and aims at it again, the other mostly deletes or changes that row
    /// or a neighbour meanwhile, and the actor types letters and Enter there: they take nothing, and the number stays.
    bool lettersInNumber() {
        const std::vector<std::string> stood = stand("number");
        if (stood.size() != 3 || conductor_.tell(actor_, "fill") != "ok") return false;
        if (plan_.below(3) > 0) disturb(stood, true);
        conductor_.tell(actor_, "letters");
        return true;
    }
    /// Goes into the field beside the grid for the row where it stands and begins typing there, while the other
    /// deletes or changes that row; then types on and leaves the field.
    bool typeBeside() { return typeWhileDisturbed("any", "besidebegin", "besideon"); }
    bool bothAdd() {
        std::vector<int> stations{actor_, other_};
        if (third_ >= 0) stations.push_back(third_);
        if (calm()) {
            for (const int station : stations) {
                conductor_.tell(station, "add");
                conductor_.tell(station, "typeon");
            }
            return true;
        }
        conductor_.tellAll(stations, std::vector<std::string>(stations.size(), "add"));
        conductor_.tellAll(stations, std::vector<std::string>(stations.size(), "typeon"));
        return true;
    }

    Conductor& conductor_;
    Plan& plan_;
    int screen_;
    int actor_;
    int other_;
    int third_ = -1;
};

struct Tally {
    long long steps = 0;
    std::array<long long, static_cast<std::size_t>(Shape::count)> shapes{};
};

void openAll(Conductor& conductor, int screen, std::vector<bool>& open) {
    for (int station = 0; station < conductor.count(); ++station) {
        open[static_cast<std::size_t>(station)] = conductor.tell(station, format("open {}", screen)) == "ok";
    }
}

void leaveAll(Conductor& conductor) {
    for (int station = 0; station < conductor.count(); ++station) conductor.tell(station, "leave");
}

/// The first station adds rows of its own to each screen that lets it, so that every screen has rows to work.
void addFirstRows(Conductor& conductor, const std::vector<GridScreen>& screens) {
    for (int screen = 0; screen < std::ssize(screens); ++screen) {
        if (conductor.tell(0, format("open {}", screen)) == "ok") {
            for (int row = 0; row < rowsAddedFirst; ++row) conductor.tell(0, "add");
        }
        conductor.tell(0, "leave");
    }
}

/// ORVAK_SOAK_SHAPE names the one shape to play, to see which shape a fault comes from.
std::optional<Shape> onlyShape() {
    const char* wanted = std::getenv("ORVAK_SOAK_SHAPE");
    if (!wanted) return std::nullopt;
    const auto found = std::ranges::find(shapeNames, std::string_view{wanted});
    if (found == shapeNames.end()) throw std::runtime_error{format("no shape {}", wanted)};
    return static_cast<Shape>(found - shapeNames.begin());
}

Tally conduct(Conductor& conductor, const std::vector<GridScreen>& screens, int steps, unsigned seed) {
    const std::optional<Shape> only = onlyShape();
    Plan plan{std::mt19937{seed}};
    Tally tally;
    addFirstRows(conductor, screens);
    std::vector<bool> open(static_cast<std::size_t>(conductor.count()));
    for (int step = 0; step < steps && conductor.alive(); ++step) {
        auto screen = static_cast<int>(plan.below(screens.size()));
        if (const char* wanted = std::getenv("ORVAK_SOAK_SCREEN")) {
            // ORVAK_SOAK_SCREEN names the one screen to work, by its id.
            screen = static_cast<int>(std::ranges::find(screens, std::string_view{wanted}, &GridScreen::id) -
                                      screens.begin());
            if (screen == std::ssize(screens)) throw std::runtime_error{format("no screen {}", wanted)};
        }
        auto shape = static_cast<Shape>(plan.below(static_cast<std::size_t>(Shape::count)));
        if (only) shape = *only;
        // A field beside the grid is typed into on a screen that has one.
        if (shape == Shape::typeBeside && !screens.at(static_cast<std::size_t>(screen)).beside) {
            std::vector<int> beside;
            for (int each = 0; each < std::ssize(screens); ++each) {
                if (screens[static_cast<std::size_t>(each)].beside) beside.push_back(each);
            }
            if (!beside.empty() && !std::getenv("ORVAK_SOAK_SCREEN")) screen = beside.at(plan.below(beside.size()));
        }
        const auto actor = static_cast<int>(plan.below(static_cast<std::size_t>(conductor.count())));
        const int other = (actor + 1 + static_cast<int>(plan.below(static_cast<std::size_t>(conductor.count() - 1)))) %
                          conductor.count();
        openAll(conductor, screen, open);
        if (std::ranges::all_of(open, std::identity{}) &&
            ShapeStep{conductor, plan, screen, actor, other}.play(shape)) {
            ++tally.shapes.at(static_cast<std::size_t>(shape));
        }
        ++tally.steps;
        leaveAll(conductor);
    }
    for (int station = 0; station < conductor.count(); ++station) conductor.tell(station, "end");
    return tally;
}

}  // namespace

Counts gridShapeRound(const std::string& folder, int steps, unsigned seed) {
    const std::string menus = folder + "/menus";
    demo::installIn(menus, {}, {}, SystemClock{}.now()).orThrow();
    const FoundScreens found = findGridScreens(menus, gridScreensByHand());
    {
        std::ofstream notes{folder + "/screens.txt"};
        for (const std::string& note : found.notes) notes << note << '\n';
    }
    const std::vector<GridScreen>& screens = found.screens;
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    const int stations = 2 + static_cast<int>(seed % 2);
    std::vector<std::string> roots;
    for (int number = 0; number < stations; ++number) {
        const std::string_view computer = computers.at(static_cast<std::size_t>(number));
        roots.push_back(
            computer.empty() ? root : demo::installStationIn(root, std::string{computer}, SystemClock{}.now()).value());
    }

    std::map<std::string, std::vector<Row>> before;
    {
        Inspection inspection{root};
        for (const GridScreen& screen : screens) {
            if (screen.seed) screen.seed(inspection.station());
        }
        for (const GridScreen& screen : screens) {
            const tables::Table table = inspection.station().open(*screen.table);
            std::vector<Row>& rows = before[std::string{screen.table->name}];
            rows.clear();
            for (tables::RecordNumber number = 1; number <= table.recordCount(); ++number)
                rows.push_back(table.read(number).value());
        }
    }

    std::vector<int> children;
    std::vector<Conductor::Line> lines;
    for (int number = 1; number <= stations; ++number) {
        std::array<int, 2> commands{};
        std::array<int, 2> replies{};
        if (::pipe(commands.data()) != 0 || ::pipe(replies.data()) != 0) throw std::runtime_error{"no pipe"};
        const std::string& drives = roots.at(static_cast<std::size_t>(number - 1));
        children.push_back(startChild([&, number] {
            ::close(commands[1]);
            ::close(replies[0]);
            serveConductor(screens, drives, number, seed * 3 + static_cast<unsigned>(number),
                           ::fdopen(commands[0], "r"), ::fdopen(replies[1], "w"),
                           format("{}/station{}", folder, number));
        }));
        ::close(commands[0]);
        ::close(replies[1]);
        lines.push_back({::fdopen(commands[1], "w"), ::fdopen(replies[0], "r")});
    }
    Tally tally;
    {
        Conductor conductor{lines};
        tally = conduct(conductor, screens, steps, seed);
    }
    for (const Conductor::Line& line : lines) {
        std::fclose(line.commands);
        std::fclose(line.replies);
    }
    const int failed = failuresOf(children);

    std::vector<StationLog> logs;
    long long refused = 0;
    for (int number = 1; number <= stations; ++number) {
        logs.push_back(readLog(format("{}/station{}", folder, number)));
        refused += logs.back().refused;
        for (const std::string& message : logs.back().unknownMessages)
            std::cerr << "station " << number << " was told: " << message << '\n';
    }
    Inspection inspection{root};
    if (failed > 0) inspection.faults.push_back(format("{} stations stopped short", failed));
    for (std::string& fault : judgeShapes(inspection, screens, before, logs)) inspection.faults.push_back(fault);
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';

    Counts counts{{"grid-screens.entries", found.entries},
                  {"grid-screens.screens", std::ssize(screens)},
                  {"grid-screens.steps", tally.steps},
                  {"grid-screens.stations", stations},
                  {"grid-screens.refused", refused},
                  {"grid-screens.faults", static_cast<long long>(inspection.faults.size())}};
    for (std::size_t shape = 0; shape < shapeNames.size(); ++shape)
        counts[format("grid-screens.{}", shapeNames[shape])] = tally.shapes[shape];
    return counts;
}

}  // namespace orvak::soak
