/*
 * Turns receivables or typed data into the blocks of a run, and sends the finished stream to the
 * printer. An order run and the Caixa's run first copy the matching rows of `receber` into a list
 * and then fill one SlipValues per row, looking up customers by code; a typed slip is filled
 * straight from its own values. All three roads end in SlipValues, which printSlips lays out,
 * encodes in Windows-1252 and writes before it starts the program or the batch. Nothing is kept
 * between calls, so settings and tables are read afresh.
 */
#include "finance/preprinted/slip_runs.h"

#include <algorithm>

#include "common/printer/hand_off.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"

namespace orvak::finance::slips {
namespace {

using common::Station;
using tables::Row;
namespace receber = data::receber;
namespace config = data::config;

/// Characters 1 to 7 of a receivable's number are the order or note; the eighth is the separator.
constexpr std::size_t separatorAt = 7;
constexpr std::string_view printProgram = "IMPR.EXE";
constexpr std::string_view printBatch = "IMPRESSAO.BAT";
constexpr std::string_view streamName = "teste.txt";

// The position here is the index the screens use to show and store a text, so reordering the
// entries would move texts to other settings.
const std::array<const tables::TextField*, 8> instructionFields{&config::mobscabe, &config::obs1, &config::obs2,
                                                                &config::obs3,     &config::obs4, &config::obs5,
                                                                &config::obs6,     &config::obs7};

// The rows come in the order of the number index, which becomes the order of the printed blocks.
std::vector<Row> beginningWith(const Station& station, const std::string& number) {
    std::vector<Row> titles;
    for (const Row& title : station.open(receber::table).startingWith(receber::byNumero, {number})) {
        titles.push_back(title);
    }
    return titles;
}

// The number is read padded to its full width, so position 7 exists even in a short one; a number
// that ends before it has a blank there and matches neither "/" nor "\". Without a separator to
// look for, any row passes.
bool hasSeparator(const Row& title, std::optional<char> separator) {
    const std::string number = title.padded(receber::numero);
    return !separator || number[separatorAt] == *separator;
}

// A missing customer gives a blank row instead of an error, so the slip still prints, with the
// customer's places empty.
Row customerOf(const Station& station, const std::string& code) {
    const auto found = station.open(data::cliente::table).find(data::cliente::byCodigo, {code});
    return found ? *found : Row{data::cliente::table};
}

// Leaves `count` at 0: it depends on the whole selection, so the caller fills it in.
SlipValues instalmentSlip(const Station& station, const Row& title, const Row& customer, const OrderRun& run) {
    SlipValues slip{.due = title[receber::dt_venc],
                    .issued = title[receber::dt_emissao],
                    .number = title[receber::numero],
                    .value = title[receber::valor],
                    .reference = run.reference,
                    .sellerCode = title[receber::vend],
                    .customer = customer,
                    .instructions = run.instructions};
    // As a percentage, a rate of 1 on a value of 150 gives 1 * 150 / 100 = 1.50 per day; otherwise
    // the rate is the amount itself, whatever the value.
    slip.lateInterest = run.ratePerDay ? run.rate * slip.value / 100 : run.rate;
    // An unknown seller leaves the name unset, which is not the same as an empty name: the seller
    // line then prints blanks in place of its label.
    if (const auto seller = station.open(data::venda::table).find(data::venda::byNumero, {slip.sellerCode})) {
        slip.sellerName = (*seller)[data::venda::nome];
    }
    return slip;
}

}  // namespace

Instructions storedInstructions(const Station& station) {
    const Row settings = station.config();
    Instructions texts;
    for (std::size_t index = 0; index < texts.size(); ++index) texts[index] = settings[*instructionFields[index]];
    return texts;
}

// An index above 7 throws from `at` before the field is touched.
void storeInstruction(const Station& station, std::size_t index, const std::string& text) {
    station.change(config::table, [&](Row& settings) { settings.set(*instructionFields.at(index), text); });
}

// The blank test comes first because an empty text begins every number, and would count as found.
bool hasInstalments(const Station& station, const std::string& number) {
    return !isBlank(number) && !beginningWith(station, number).empty();
}

std::vector<SlipValues> orderSlips(const Station& station, const OrderRun& run) {
    std::vector<Row> titles = beginningWith(station, run.number);
    // Rows of the other separator must go before the count is taken. With 0000100/1, 0000100/2 and
    // 0000100\1, "/" leaves a count of 2, "\" a count of 1, and no separator a count of 3.
    std::erase_if(titles, [&](const Row& title) { return !hasSeparator(title, run.separator); });
    std::vector<SlipValues> slips;
    if (titles.empty()) return slips;
    const int count = static_cast<int>(titles.size());
    const Row customer = customerOf(station, titles.front()[receber::codigo]);
    // The chosen instalment is looked for with the note separator: instalment 1 of 0000100 is
    // 0000100/1. The rows skipped here stay in the count, so that slip can still read "1-3".
    const std::string chosen = run.number + std::string{noteSeparator} + std::to_string(run.instalment);
    for (const Row& title : titles) {
        if (run.instalment != 0 && title[receber::numero] != chosen) continue;
        SlipValues slip = instalmentSlip(station, title, customer, run);
        slip.count = count;
        slips.push_back(std::move(slip));
    }
    return slips;
}

std::vector<SlipValues> caixaSlips(const Station& station, const std::string& sale, Date from, Date to,
                                   const Instructions& instructions) {
    std::vector<Row> titles;
    // Walking the table by the customer index is what groups the slips by customer; no sort
    // follows.
    for (const Row& title : station.open(receber::table).rows(receber::byCodigo)) {
        // A sale number that is filled in overrides the dates. Both dates are included, and a
        // first date later than the last selects nothing.
        const bool selected = isBlank(sale) ? title[receber::dt_emissao] >= from && title[receber::dt_emissao] <= to
                                            : title.padded(receber::pedido) == padRight(sale, receber::pedido.width);
        if (selected) titles.push_back(title);
    }
    std::vector<SlipValues> slips;
    for (const Row& title : titles) {
        const std::string invoice = trimRight(title[receber::nf_fiscal]);
        const std::string number = title[receber::numero];
        // The fiscal note takes the place of the first seven characters, and the rest of the
        // number stays: note 0001234 and number 0000100\1 give 0001234\1. Without a note the
        // number is used as it is.
        const std::string document =
            invoice.empty() ? number : invoice + (number.size() > separatorAt ? number.substr(separatorAt) : "");
        slips.push_back({.due = title[receber::dt_venc],
                         .issued = title[receber::dt_emissao],
                         .number = number,
                         .value = title[receber::valor],
                         .document = document,
                         .customer = customerOf(station, title[receber::codigo]),
                         .instructions = instructions});
    }
    return slips;
}

// There is no run behind a typed slip, so the count stays 0 and the seller stays empty.
SlipValues typedSlip(const TypedSlip& typed) {
    return {.due = typed.due,
            .issued = typed.issued,
            .number = trimRight(typed.number),
            .value = typed.value,
            .lateInterest = typed.lateInterest,
            .reference = typed.reference,
            .customer = typed.customer,
            .instructions = typed.instructions};
}

// The stream is written whole before anything is started, because the program and the batch find
// it by its fixed name. Each run replaces the stream before it.
void printSlips(const Station& station, const SlipLayout& layout, std::span<const SlipValues> slips, HandOff handOff) {
    const os::Path folder = layout.folder == Folder::company ? station.folders().company : station.folders().network;
    station.files().replace(folder / std::string{streamName}, toWindows1252(writeSlips(layout, slips)));
    if (handOff == HandOff::batch) {
        station.succeeded(common::startCompanyBatch(station, printBatch));
        return;
    }
    // The program is taken from the folder that holds the stream and is given that same folder to
    // work in.
    station.succeeded(station.shell().start({folder / std::string{printProgram}, {}, folder, true}));
}

}  // namespace orvak::finance::slips
