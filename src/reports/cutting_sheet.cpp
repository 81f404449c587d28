/*
 * Prepares the rows and text blocks of a cutting sheet, one step per function, and leaves the page
 * itself to the caller. A Selection made by selectionOf goes to referencesOf, which names the
 * references. For one of them colourRows then filters, sorts and relabels the rows. byColour and
 * orderList both take that result, and byColour leans on its order, because it adds up runs of
 * rows with the same reference and colour. No state is kept between calls.
 */
#include "reports/cutting_sheet.h"

#include "data/tables/envio.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "reports/frame/work_table.h"

namespace orvak::reports::cutting {
namespace {

namespace envio = data::envio;
using tables::Row;

constexpr std::size_t orderListWidth = 58;
constexpr std::size_t referenceSignificant = 4;
/// The labels whose length puts a colour's fullest row first.
constexpr int labelsMeasured = 8;

// Joins the labels of sizes 1 to last. Sizes count from 1, so index 0 of tamN is not read.
std::string sizeLabels(const Row& row, int last) {
    std::string labels;
    for (int size = 1; size <= last; ++size) labels += row[envio::tamN[size]];
    return labels;
}

}  // namespace

// The match starts at the left: "12" finds "1234" but not "0012". A blank entry is a prefix of
// everything, so it answers true as soon as the table has a row.
bool hasOrder(const tables::Table& rows, const std::string& typed) {
    const std::string wanted = trim(typed);
    for (const Row& row : rows.rows()) {
        if (trim(row[envio::ordem]).starts_with(wanted)) return true;
    }
    return false;
}

// Both ends belong to the period. Two empty dates let every row through, whatever its own date.
bool Selection::inDates(const Row& row) const {
    if (first.empty() && last.empty()) return true;
    return row[envio::data] >= first && row[envio::data] <= last;
}

// The order is padded because the later comparisons set it against row.padded(ordem); a short
// order left unpadded would match nothing there. A reference whose first four characters are blank
// counts as not filled, even with text further on.
Selection selectionOf(const std::string& order, const std::string& reference, Date first, Date last) {
    const bool typed = !isBlank(left(reference, referenceSignificant));
    return {padRight(order, envio::ordem.width), typed ? trim(reference) : std::string{}, first, last};
}

// A blank order gives no references at all. Without a model code the order is matched as a prefix,
// so "12" also gathers the references of "123"; with one, the whole padded order must agree.
std::set<std::string> referencesOf(const std::vector<Row>& rows, const Selection& selection) {
    std::set<std::string> references;
    if (isBlank(selection.order)) return references;
    const std::string wantedOrder = trim(selection.order);
    const std::size_t length = selection.reference.size();
    for (const Row& row : rows) {
        if (!selection.inDates(row)) continue;
        if (selection.reference.empty()) {
            if (trim(row[envio::ordem]).starts_with(wantedOrder)) references.insert(row[envio::ref]);
        } else if (row.padded(envio::ordem) == selection.order &&
                   left(row.padded(envio::ref), length) == selection.reference) {
            // The model code goes in, not the row's own reference, so the set ends with one
            // element however many rows match.
            references.insert(selection.reference);
        }
    }
    return references;
}

// The reference parameter counts only while the selection has no model code. With one, the rows
// are chosen by its prefix, and order decides how they are sorted.
std::vector<Row> colourRows(const std::vector<Row>& rows, const Selection& selection, const std::string& reference,
                            ModelOrder order) {
    std::vector<Row> colours;
    for (const Row& row : rows) {
        if (row.padded(envio::ordem) != selection.order) continue;
        // Model code "AB" takes the rows of both "AB1" and "AB2"; without a code the reference
        // must be equal.
        if (selection.reference.empty() ? row[envio::ref] != reference
                                        : !row.get(envio::ref).starts_with(selection.reference)) {
            continue;
        }
        colours.push_back(row);
    }
    const bool byModelCode = order == ModelOrder::byModelCode;
    // The key is reference, colour and 99 less the length of the labels, so longer lists sort
    // first: 12 characters give 87, 5 give 94. Rows with equal keys keep the order they came in.
    sortStably(colours, [&](const Row& row) {
        constexpr int longest = 99;
        // With references AB1 and AB2, each in colours 01 and 02, sorting by the model code gives
        // colours 01 01 02 02, and sorting by the row's own reference gives 01 02 01 02.
        const std::string shown = selection.reference.empty() || !byModelCode
                                      ? row.padded(envio::ref)
                                      : padRight(selection.reference, envio::ref.width);
        // The padded widths make the joined text compare field by field; unpadded, a short
        // reference would run into the colour.
        return shown + row.padded(envio::cor) +
               zeroPadded(longest - static_cast<int>(length(trim(sizeLabels(row, labelsMeasured)))), 2);
    });
    // Relabelling waits until after the sort, since the order by own reference still needs the
    // original values.
    if (!selection.reference.empty()) {
        for (Row& row : colours) row.set(envio::ref, selection.reference);
    }
    return colours;
}

std::string orderList(const std::vector<Row>& colours, ListedOrders listed) {
    std::string list = " ";
    std::set<std::string> orders;
    for (const Row& row : colours) {
        const std::string lot = trim(row[envio::lote]);
        // A blank lot would otherwise add a bare "/" to the distinct list.
        if (lot.empty()) continue;
        // The text search depends on the order of the rows: "PED1" followed by "PED10" lists both,
        // the other way round just "PED10".
        const bool known = listed == ListedOrders::distinct ? orders.contains(lot) : contains(list, lot);
        if (!known) list += lot + "/";
        orders.insert(lot);
    }
    // A list over the width is not cut; it gets 57 more spaces instead.
    return list.size() > orderListWidth ? list + spaces(orderListWidth - 1) : padRight(list, orderListWidth);
}

std::vector<Row> byColour(const std::vector<Row>& colours, int summed, int counted) {
    const auto colourOf = [](const Row& row) { return row.padded(envio::ref) + row.padded(envio::cor); };
    std::vector<Row> lines = totalsByRuns(colours, colourOf, [summed](Row& total, const Row& row) {
        for (int size = 1; size <= summed; ++size) {
            total.set(envio::qtdN[size], total[envio::qtdN[size]] + row[envio::qtdN[size]]);
        }
    });
    for (Row& line : lines) {
        // Counted after the runs are added up, so qtdet agrees with the totals in the line. The
        // two limits are independent: with 10 summed and 8 counted, sizes 9 and 10 are totalled
        // but stay out of qtdet.
        Decimal pieces;
        for (int size = 1; size <= counted; ++size) pieces += line[envio::qtdN[size]];
        line.set(envio::qtdet, pieces);
    }
    return lines;
}

// The blanks are as many as the picture's characters, "999" giving three, so the columns to the
// right stay in place.
std::string quantityOrBlank(Decimal quantity, std::string_view picture) {
    return quantity > 0 ? formatNumber(quantity, picture) : spaces(picture.size());
}

// Advances row past what it writes: 4 heading lines, 6 entries of 2 lines and 2 closing lines, 18
// in all. Starting at 30, the caller goes on at 48.
void cuttingGrid(print::PlacedText& out, int& row) {
    const std::string entry = "|        |        |        |        |        |                                 |";
    const std::string separator = "|--------|--------|--------|--------|--------|---------------------------------|";
    const std::string wide = "|------------------------------------------------------------------------------|";
    const std::string cells = "|-------|-------|-------|-------|-------|-------|-------|-------|-------|------|";
    for (const std::string& line :
         {std::string{"|CORTADO|       |       |       |       |       |       |       |       |      |"}, cells, wide,
          std::string{"| SETOR  |DT.ENT. | DT.SAI.| QUANT. | VISTO  | OBS                             |"}}) {
        out.at(row++, 0, line);
    }
    constexpr int entries = 6;
    for (int item = 1; item <= entries; ++item) {
        // The separator comes before its entry, so the first one closes the heading and the wide
        // rule after the loop closes the last entry.
        out.at(row++, 0, separator);
        // The fourth row has always had the box character "³" for three of its bars.
        out.at(row++, 0,
               item == 4 ? "|        |        |        ³        ³        ³                                 |" : entry);
    }
    out.at(row++, 0, wide);
    out.at(row++, 0, std::string(80, '-'));
}

}  // namespace orvak::reports::cutting
