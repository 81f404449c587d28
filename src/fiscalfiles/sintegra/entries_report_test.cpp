/*
 * Builds reports from plain numbered entries and checks on which lines of the listing the pages
 * end. Each case asks entriesAndExitsReport for a text and compares the form feeds found in it
 * with the expected line numbers, so a change in page length or in the lines before a break shows
 * here.
 */
#include "fiscalfiles/sintegra/entries_report.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

/// The lines of the listing, numbered from 1, that end a page.
std::vector<std::size_t> pageEnds(const std::string& report) {
    std::vector<std::size_t> ends;
    const std::vector<std::string> lines = splitLines(report);
    // The form feed stays at the end of its line after the split; the loop counts from 0, so index
    // 55 is reported as 56.
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (lines[line].ends_with('\f')) ends.push_back(line + 1);
    return ends;
}

PeriodNotes entries(int count) {
    PeriodNotes notes;
    for (int number = 1; number <= count; ++number) {
        notes.totals.push_back(
            {.direction = Direction::entry, .number = zeroPadded(number, 6), .cfop = "1102", .total = 10});
    }
    return notes;
}

TEST(EntriesReport, PagesHoldFiftySixLinesAndTheNfceFormsFirstPageOneLess) {
    const struct {
        ReportTitles titles;
        int entries;
        std::vector<std::size_t> ends;
    } cases[]{
        {ReportTitles::current, 60, {56}},
        {ReportTitles::earlier, 60, {56}},
        {ReportTitles::nfceForm, 60, {55}},
        {ReportTitles::nfceForm, 120, {55, 111}},
        // The register 61 section's opening blank line ends a page already as its 55th line.
        {ReportTitles::current, 35, {55}},
    };
    for (const auto& [titles, count, ends] : cases) {
        const std::string report = entriesAndExitsReport(entries(count), {}, {}, titles);
        EXPECT_EQ(pageEnds(report), ends) << static_cast<int>(titles) << " " << count;
    }
}

}  // namespace
}  // namespace orvak::fiscalfiles
