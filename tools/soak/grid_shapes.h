#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "soak/grid_station.h"
#include "soak/inspection.h"

// The round over every grid screen: a conductor tells two or three stations, each in a process of its own, what to do
// next, one step of a shape after another, so that one acts on a row just as another has deleted or changed it. Each
// station writes down what it saw when it acted; the judge holds the tables to that.
namespace orvak::soak {

/// Where a station typed a tag into a row that bore none and that it did not know for one that it had just added: as a
/// row begun in a grid drawn empty may be.
inline constexpr std::string_view taglessRow = "<tagless>";

/// What a station typed into a row, bound to the row as it saw it: the row's tag as drawn, the field and the value.
/// A value typed after the screen told that the row went or changed lands `nowhere`.
struct Put {
    int screen = 0;
    std::string aimed;
    std::string field;
    std::string value;
    bool nowhere = false;
    /// No other typing gives the same value: none before it, nor, unless it landed, any after it.
    bool unique = false;
};

/// A row that a station deleted, or that its leaving drops, as it saw it: its cells as the screen's columns compare
/// them, joined.
struct Gone {
    int screen = 0;
    std::string face;
    bool leaving = false;
};

/// What a station reports at the end.
struct StationLog {
    std::vector<Put> puts;
    std::vector<Gone> gones;
    /// Rows of its own, as it last saw them, that went while it was typing on into them and no station deleted:
    /// another's leaving or opening took them away.
    std::vector<Gone> lost;
    long long refused = 0;
    std::vector<std::string> unknownMessages;
    /// What it saw go wrong on its own screen, as letters typed into a number cell that changed its number.
    std::vector<std::string> faults;
};

/// The station's side: does what the conductor tells it, one line a command, and answers a line each.
void serveConductor(const std::vector<GridScreen>& screens, const std::string& root, int number, unsigned seed,
                    std::FILE* commands, std::FILE* replies, const std::string& report);

StationLog readLog(const std::string& report);

/// The cells of a stored row as the screen's columns compare them, marks left out.
std::vector<std::string> storedCells(const GridScreen& screen, const tables::Row& row);
/// The same of a row on show, under the grid's headers.
std::vector<std::string> drawnCells(const GridScreen& screen, const std::vector<std::string>& headers,
                                    const std::vector<std::string>& cells);
/// Holds the tables to what the stations saw, against the rows of each table before they began; a line for each fault.
std::vector<std::string> judgeShapes(Inspection& inspection, const std::vector<GridScreen>& screens,
                                     const std::map<std::string, std::vector<tables::Row>>& before,
                                     const std::vector<StationLog>& logs);
/// Where the tag stands among those cells.
std::size_t tagPlace(const GridScreen& screen);
std::string faceOf(const std::vector<std::string>& cells);
/// Whether nothing stands in them.
bool isBlankFace(const std::vector<std::string>& cells);

}  // namespace orvak::soak
