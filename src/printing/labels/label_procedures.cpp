/*
 * Prints the label queue, or opens a layout dialog, for a layout given by name, and turns the
 * print result into a line of text for the caller.
 */
#include "printing/labels/label_procedures.h"

#include "printing/labels/catalogue.h"
#include "printing/labels/layout_dialogs.h"
#include "printing/labels/print_queue.h"
#include "printing/labels/sheet_labels.h"

namespace orvak::printing::labels {
namespace {

std::string outcome(Printed printed) {
    switch (printed) {
        case Printed::nothing:
            return "Fila de etiquetas vazia: nada impresso\n";
        case Printed::sent:
            return "Etiquetas enviadas à impressora\n";
        case Printed::failed:
            return "Etiquetas não impressas; a fila foi mantida\n";
    }
    return {};
}

}  // namespace

std::string runLabelProcedure(common::Station& station, std::string_view name) {
    const Choices choices = choicesFromSettings(station);
    // Dialogs and sheets are tested first, because any other name goes to layoutNamed as a queue
    // layout. A dialog reports no outcome, hence the empty text.
    if (isLabelDialog(name)) {
        chooseLabelLayout(station, name, choices);
        return {};
    }
    if (isSheet(name)) return outcome(printSheet(station, name));
    return outcome(printQueue(station, layoutNamed(name).name, choices));
}

}  // namespace orvak::printing::labels
