#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "printing/labels/layout.h"

// The label queue `tmpeti` of the station's company folder: the label screens fill it, a layout prints it and empties
// it once the printer has the labels.

namespace orvak::printing::labels {

/// What the layouts read of the settings: profile, heat line, bar-code symbol text and factor.
Choices choicesFromSettings(const common::Station& station);

/// The queue as a layout read it: the rows as read, and their labels.
struct ReadQueue {
    std::vector<tables::Row> rows;
    std::vector<QueuedLabel> labels;
};

/// The queue in stored order, each row with its product from the network folder.
ReadQueue readQueue(const common::Station& station);
/// The labels of those tables: the queue and the products.
std::vector<QueuedLabel> readQueue(const tables::Table& queue, const tables::Table& products);

/// A product's label fields, blank when it is not registered.
Product productOf(const common::Station& station, std::string_view code);
Product productOf(const tables::Table& products, std::string_view code);

enum class Printed {
    nothing,  ///< the queue was empty, and is kept
    sent,     ///< the printer has the labels, and the queue is empty
    failed,   ///< shown to the user; the queue is kept
};

/// Removes the rows printed, each only as it was read: labels queued since stay for the next print, and so does one
/// that another terminal changed since. False, after telling the user, when one could not go.
bool emptyQueue(const common::Station& station, std::span<const tables::Row> printed);

/// Prints the queue in the layout: asks its questions, writes the stream and hands it to the printer.
Printed printQueue(const common::Station& station, std::string_view layout, Choices choices);

/// The stream of one design that the printer repeats, such as the kitchen label; no queue is read or emptied.
Printed printDesign(const common::Station& station, const Layout& layout, const QueuedLabel& design,
                    const Choices& choices = {});

}  // namespace orvak::printing::labels
