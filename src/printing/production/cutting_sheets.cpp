/*
 * Makes two listings from the rows of a cutting order, both under the same heading and grouped by
 * reference. One adds a line for each row and size straight away. The other first gathers the
 * pieces and shortages of each size across the colours, then lists the sums. Both skip sizes
 * without pieces and leave the totals to the listing.
 */
#include "printing/production/cutting_sheets.h"

#include <algorithm>

#include "data/tables/gordem.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"

namespace orvak::printing {
namespace {

namespace gordem = data::gordem;
using tables::Row;

// Both sheets read slots 1 to 11 of each row.
constexpr int cuttingSlots = 11;
constexpr std::string_view piecesPicture = "99,999";
const std::string title = "Ordem de Corte";

// The order number comes from the first row, so the rows should all belong to one order. Without
// rows the heading simply has no number.
print::Listing sheetOf(const common::Station& station, std::span<const Row> lines) {
    const std::string order = lines.empty() ? std::string{} : trim(lines.front()[gordem::ordem]);
    return print::Listing{{.company = trim(station.company().name),
                           .title = title,
                           .filters = "Ordem de Produção " + order,
                           .date = station.day()}};
}

// This text is the group key as well as the heading: rows with the same reference but another type
// form a group of their own.
std::string referenceOf(const Row& line) {
    return trim(line[gordem::ref]) + " " + trim(line[gordem::tipo]);
}

}  // namespace

print::Report cuttingSheetByColour(const common::Station& station, std::span<const Row> lines) {
    print::Listing listing = sheetOf(station, lines);
    // The values passed to add below must follow the order in which these columns are declared.
    listing.group("Referência").text("Cor", 4).text("Tam", 4);
    listing.total("Quant", std::string{piecesPicture}).total("Falta", std::string{piecesPicture});
    for (const Row& line : lines)
        for (int slot = 1; slot <= cuttingSlots; ++slot) {
            // The quantity alone decides; a slot without pieces gives no line, whatever its
            // shortage says.
            if (line[gordem::qtdN[slot]].isZero()) continue;
            listing.add({referenceOf(line), line[gordem::cor], line[gordem::tamN[slot]], line[gordem::qtdN[slot]],
                         line[gordem::faltaN[slot]]});
        }
    return listing.report();
}

print::Report cuttingSheet(const common::Station& station, std::span<const Row> lines) {
    struct Size {
        Decimal pieces;
        Decimal shortage;
    };
    // Per reference, its sizes in the order in which they first come.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, Size>>>> references;
    for (const Row& line : lines) {
        const std::string reference = referenceOf(line);
        // Compared with the last group only, so the rows must come in reference order. A reference
        // that returned after another would open a second group.
        if (references.empty() || references.back().first != reference) references.push_back({reference, {}});
        auto& sizes = references.back().second;
        for (int slot = 1; slot <= cuttingSlots; ++slot) {
            if (line[gordem::qtdN[slot]].isZero()) continue;
            const std::string label = line[gordem::tamN[slot]];
            // A linear search over a vector, because a sorted map would lose the order in which
            // the sizes first came.
            auto size = std::ranges::find(sizes, label, &std::pair<std::string, Size>::first);
            // insert returns the position of the new entry, which stays right even when the vector
            // has to move its contents.
            if (size == sizes.end()) size = sizes.insert(sizes.end(), {label, {}});
            // Size P with 4 pieces in one colour and 1 in another gives 5; shortages of -3 and 0
            // give -3.
            size->second.pieces += line[gordem::qtdN[slot]];
            size->second.shortage += line[gordem::faltaN[slot]];
        }
    }

    print::Listing listing = sheetOf(station, lines);
    listing.group("Referência").text("Tam", 4);
    listing.total("Quant", std::string{piecesPicture}).total("Falta", std::string{piecesPicture});
    for (const auto& [reference, sizes] : references)
        for (const auto& [label, size] : sizes) listing.add({reference, label, size.pieces, size.shortage});
    return listing.report();
}

}  // namespace orvak::printing
