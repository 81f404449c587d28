#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "printing/labels/engine.h"
#include "printing/labels/layout.h"
#include "printing/labels/print_queue.h"

// Product labels on continuous sheets in a dot-matrix printer: the queue is laid out in rows of places, which are
// written as text lines with the printer's control codes into the print file.

namespace orvak::printing::labels {

/// One place on the sheet. Texts are at their full widths; a place that no label took is all blanks.
struct SheetLabel {
    std::string code;
    std::string line1;
    std::string line2;
    std::string price;
};

/// Lays the queue's labels out in rows of `across` places, a label for each copy. The places run on across queue rows,
/// and the last row is filled with blank places.
template <class Place, class MakePlace>
std::vector<std::vector<Place>> fillPlaces(std::span<const QueuedLabel> queue, std::size_t across,
                                           const MakePlace& label, const Place& blank) {
    std::vector<std::vector<Place>> rows;
    std::size_t place = 0;
    for (const QueuedLabel& row : queue) {
        for (int copies = labelsFor(row.neti); copies > 0; --copies) {
            if (place == 0) rows.emplace_back(across, blank);
            rows.back()[place] = label(row);
            place = (place + 1) % across;
        }
    }
    return rows;
}

/// The sheet's text in UTF-8, for the answers to its questions in their order.
std::string composeSheet(std::string_view sheet, std::span<const QueuedLabel> queue, const std::vector<bool>& answers);

/// Prints the station's queue on the named sheet: asks its questions, writes the print file and starts IMPRESSAO.BAT.
Printed printSheet(const common::Station& station, std::string_view sheet);

/// Whether there is a sheet of that name.
bool isSheet(std::string_view name);

}  // namespace orvak::printing::labels
