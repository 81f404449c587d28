/*
 * Turns the queued labels into a printer stream and removes them once the hand-off has succeeded.
 * printQueue takes one snapshot of the rows with their products, composes and sends the stream
 * from it, and passes those same rows to emptyQueue. A question may keep the user waiting after
 * the snapshot, so rows added meanwhile are neither printed nor removed. printDesign shares the
 * composing and sending but leaves the queue alone.
 */
#include "printing/labels/print_queue.h"

#include <algorithm>

#include "common/printer/hand_off.h"
#include "data/shared_lists.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/engine.h"

namespace orvak::printing::labels {
namespace {

namespace config = data::config;
namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;

// A layout without an asksIn test asks every profile.
bool asks(const Layout& layout, const Choices& choices) {
    return !layout.asksIn || layout.asksIn(choices.profile);
}

// Gives each question an answer at its own index, because the records look answers up by position.
// Where the profile is not asked, the answer is No and the && keeps the question off the screen.
// Clearing first stops earlier answers from shifting the indexes.
void askQuestions(const common::Station& station, const Layout& layout, Choices& choices) {
    choices.answers.clear();
    const bool asked = asks(layout, choices);
    for (const std::string_view question : layout.questions) {
        choices.answers.push_back(asked && station.ask(question));
    }
}

/// The layout that prints after the answers: some put another in their place on No.
const Layout* chosenLayout(const Layout& layout, const Choices& choices) {
    // A profile that is not asked has No as its first answer, so it gets the onNo layout without
    // seeing a question. That layout's own questions are not put; it prints with the answers
    // already given.
    if (layout.onNo.empty() || choices.answers.empty() || choices.answers.front()) return &layout;
    return &layoutNamed(layout.onNo);
}

common::LabelRoad roadOf(const Layout& layout) {
    switch (layout.handOff) {
        case HandOff::batch:
            return common::LabelRoad::batch;
        case HandOff::batchWithoutCopy:
            return common::LabelRoad::batchWithoutCopy;
        case HandOff::port:
            return common::LabelRoad::port;
    }
    return common::LabelRoad::batch;
}

}  // namespace

// Heat and sbcod keep their full field width, so cuts by position still fit. Price mode and
// answers stay at their defaults until a dialog or a question sets them.
Choices choicesFromSettings(const common::Station& station) {
    const tables::Row settings = station.config();
    Choices choices;
    choices.profile = station.profile();
    choices.heat = settings.padded(config::mtempera);
    choices.sbcod = settings.padded(config::sbcod);
    choices.mod3 = settings[config::mod3];
    return choices;
}

Product productOf(const common::Station& station, std::string_view code) {
    return productOf(station.open(estoque::table), code);
}

Product productOf(const tables::Table& products, std::string_view code) {
    // Blank texts have the full column width, so cuts of an unregistered product are as wide as
    // those of a registered one.
    Product product{.codigo = std::string(estoque::codigo.width, ' '),
                    .desc = std::string(estoque::desc.width, ' '),
                    .codexp = std::string(estoque::codexp.width, ' ')};
    const std::optional<tables::Row> found = products.find(estoque::byCodigo, std::string{code});
    // A blank code counts as unregistered even if the table holds a row with a blank code.
    if (!found || isBlank(code)) return product;
    product.codigo = found->padded(estoque::codigo);
    product.desc = found->padded(estoque::desc);
    product.codexp = found->padded(estoque::codexp);
    product.grupo = (*found)[estoque::grupo];
    product.venda = (*found)[estoque::venda];
    product.prazo = (*found)[estoque::prazo];
    product.compra = (*found)[estoque::compra];
    product.ingredien = (*found)[estoque::ingredien];
    product.informacao = (*found)[estoque::informacao];
    product.contem = (*found)[estoque::contem];
    product.alergico = (*found)[estoque::alergico];
    return product;
}

namespace {

// Keeps the order of the rows and looks up a product for each, also when a code repeats.
std::vector<QueuedLabel> labelsOf(std::span<const tables::Row> rows, const tables::Table& products) {
    std::vector<QueuedLabel> queue;
    for (const tables::Row& row : rows) {
        const std::string code = row.padded(tmpeti::codigo);
        queue.push_back({
            .neti = row[tmpeti::neti],
            .codigo = code,
            .desc = row.padded(tmpeti::desc),
            .tam = row.padded(tmpeti::tam),
            .cor = row.padded(tmpeti::cor),
            .prazo = row[tmpeti::prazo],
            .dataeti = row[tmpeti::dataeti],
            .expiry = row[tmpeti::datavali],
            .netWeight = row.padded(tmpeti::pesoliq),
            .lot = row.padded(tmpeti::lote),
            .product = productOf(products, code),
        });
    }
    return queue;
}

}  // namespace

ReadQueue readQueue(const common::Station& station) {
    // The rows are kept beside their labels because emptyQueue needs them exactly as they were
    // read.
    ReadQueue read{.rows = station.open(tmpeti::table).rows().toVector(), .labels = {}};
    read.labels = labelsOf(read.rows, station.open(estoque::table));
    return read;
}

std::vector<QueuedLabel> readQueue(const tables::Table& labels, const tables::Table& products) {
    return labelsOf(labels.rows().toVector(), products);
}

Printed printQueue(const common::Station& station, std::string_view name, Choices choices) {
    const Layout& asked = layoutNamed(name);
    if (asked.asksFirst) askQuestions(station, asked, choices);
    const ReadQueue read = readQueue(station);
    const std::vector<QueuedLabel>& queue = read.labels;
    // Comes before the later questions, so an empty queue does not trouble the user unless the
    // layout asks first. The test uses the layout asked for, not the one that may replace it.
    if (stopsAtEmptyQueue(asked, queue)) return Printed::nothing;
    if (!asked.asksFirst) askQuestions(station, asked, choices);

    const Layout& layout = *chosenLayout(asked, choices);
    const std::string stream = composeStream(layout, queue, choices);
    // Returning here leaves the rows queued for another attempt.
    if (!station.succeeded(common::sendLabelStream(station, stream, roadOf(layout)))) return Printed::failed;

    // A failure at this point means that the labels were handed over but some row could not be
    // removed.
    return emptyQueue(station, read.rows) ? Printed::sent : Printed::failed;
}

bool emptyQueue(const common::Station& station, std::span<const tables::Row> printed) {
    tables::Table queue = station.open(tmpeti::table);
    bool emptied = true;
    // The empty list in the last argument asks for all the printed rows to go. Each refusal is
    // shown to the user, and the loop goes on so that none is left out.
    for (Error& refused : data::writeBackList(queue, printed, {}))
        if (!station.succeeded(Result<void>{std::move(refused)})) emptied = false;
    return emptied;
}

Printed printDesign(const common::Station& station, const Layout& layout, const QueuedLabel& design,
                    const Choices& choices) {
    // Views the single design as a queue of one. No question is put, so any answers must already
    // be in the choices.
    const std::string stream = composeStream(layout, std::span{&design, 1}, choices);
    return station.succeeded(common::sendLabelStream(station, stream, roadOf(layout))) ? Printed::sent
                                                                                       : Printed::failed;
}

}  // namespace orvak::printing::labels
