#include "reports/items_sold_sums.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "reports/frame/in_parallel.h"
#include "reports/frame/lines_by_code.h"

namespace orvak::reports::itemSums {
namespace {

namespace saida = data::saida;
using tables::Row;

/// Notes whose rows never count as sales or returns: transfers, closings and zeroings.
bool isSpecialNote(const std::string& note) {
    return isOneOf(note, {"TRANS", "ENCE", "ZERA"});
}

/// The fields of a sale item that the sums read, found once for the million items of a big shop.
struct ItemFields {
    explicit ItemFields(const tables::Table& items)
        : day{items.handle(saida::datal)},
          note{items.handle(saida::nota)},
          code{items.handle(saida::codigo)},
          kind{items.handle(saida::tipo_c_d)},
          seller{items.handle(saida::vendedor)},
          situation{items.handle(saida::situacao)},
          quantity{items.handle(saida::quantidade)},
          unitPrice{items.handle(saida::unitario)},
          total{items.handle(saida::total1)},
          cost{items.handle(saida::custoc)},
          discount{items.handle(saida::desconto)} {}

    tables::FieldHandle<Date> day;
    tables::FieldHandle<std::string> note, code, kind, seller, situation;
    tables::FieldHandle<Decimal> quantity, unitPrice, total, cost, discount;
};

/// Adds an item to its product's movement; answers whether it counted, as a sale or a return.
bool addItem(const ItemsSoldFilters& filters, const ItemFields& fields, const Row& item, Movement& movement,
             Decimal& itemDiscounts) {
    const std::string kind = item[fields.kind];
    if (kind == "C") {
        if (!filters.seller.empty() && item[fields.seller] != filters.seller) return false;
        if (filters.consigned == "N" && item[fields.situation] == "P") return false;
        const Decimal quantity = item[fields.quantity];
        movement.quantitySold += quantity;
        movement.unitPricesSold += item[fields.unitPrice];
        movement.valueSold += item[fields.total];
        movement.costSold += item[fields.cost] * quantity;
        itemDiscounts += item[fields.discount].abs();
    } else if (kind == "D") {
        const Decimal quantity = item[fields.quantity];
        movement.quantityReturned += quantity;
        movement.unitPricesReturned += item[fields.unitPrice];
        movement.valueReturned += item[fields.total];
        movement.costReturned += item[fields.cost] * quantity;
    } else {
        return false;
    }
    movement.moved = true;
    return true;
}

void add(Movement& total, const Movement& part) {
    total.moved = total.moved || part.moved;
    total.quantitySold += part.quantitySold;
    total.unitPricesSold += part.unitPricesSold;
    total.valueSold += part.valueSold;
    total.costSold += part.costSold;
    total.quantityReturned += part.quantityReturned;
    total.unitPricesReturned += part.unitPricesReturned;
    total.valueReturned += part.valueReturned;
    total.costReturned += part.costReturned;
}

}  // namespace

bool inPeriod(const Date& day, const ItemsSoldFilters& filters) {
    return day >= filters.first && day <= filters.last;
}

/// What the items of one part of the table add up to by code, read before the products are known, so that the
/// products can be read at the same time.
struct Sums::Part {
    /// With room for about this many codes; more make it grow.
    static constexpr std::size_t usualCodes = 16'384;

    Part(const tables::TablePart& part, const ItemsSoldFilters& filters);
    std::size_t entryFor(const std::string& code);

    LinesByCode entryOf{usualCodes};
    std::vector<Movement> movements;
    std::vector<Decimal> discounts;  ///< of each code's sales
    /// The notes in which each code counted: (entry, note), once for each run of a note.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notesOf;
    std::vector<std::string> noteNames;  ///< by the numbers in `notesOf`
};

std::size_t Sums::Part::entryFor(const std::string& code) {
    if (const auto entry = entryOf.find(code)) return *entry;
    const std::size_t entry = movements.size();
    entryOf.add(code, entry);
    movements.emplace_back();
    discounts.emplace_back();
    return entry;
}

Sums::Part::Part(const tables::TablePart& part, const ItemsSoldFilters& filters) {
    const ItemFields fields{part.table};
    std::unordered_map<std::string, std::uint32_t> noteNumbers;
    // The items of a note lie together, so a note is mostly the one before.
    std::string lastNote;
    std::uint32_t lastNumber = 0;
    for (const Row& item : part.rows) {
        if (!inPeriod(item[fields.day], filters)) continue;
        std::string note = item[fields.note];
        if (isSpecialNote(note)) continue;
        const auto entry = static_cast<std::uint32_t>(entryFor(item[fields.code]));
        if (!addItem(filters, fields, item, movements[entry], discounts[entry])) continue;
        if (notesOf.empty() || note != lastNote) {
            const auto next = static_cast<std::uint32_t>(noteNames.size());
            lastNumber = noteNumbers.try_emplace(note, next).first->second;
            if (lastNumber == next) noteNames.push_back(note);
            lastNote = std::move(note);
        }
        const std::pair use{entry, lastNumber};
        if (notesOf.empty() || notesOf.back() != use) notesOf.push_back(use);
    }
}

Sums::Sums(const tables::Table& items, const ItemsSoldFilters& filters) {
    const int parts = reportThreads();
    std::vector<std::optional<Part>> read(static_cast<std::size_t>(parts));
    items.forEachInParts(parts, [&](const tables::TablePart& part) {
        read[static_cast<std::size_t>(part.number)].emplace(part, filters);
    });
    for (std::optional<Part>& part : read) {
        if (!part) continue;
        taken_.emplace_back(part->movements.size());
        parts_.push_back(*std::move(part));
    }
}

Sums::Sums(Sums&&) noexcept = default;
Sums& Sums::operator=(Sums&&) noexcept = default;
Sums::~Sums() = default;

int Sums::parts() const {
    return static_cast<int>(parts_.size());
}

Movement Sums::take(std::string_view code, Decimal& discounts) {
    Movement movement;
    for (std::size_t part = 0; part < parts_.size(); ++part) {
        const auto entry = parts_[part].entryOf.find(code);
        if (!entry) continue;
        add(movement, parts_[part].movements[*entry]);
        discounts += parts_[part].discounts[*entry];
        taken_[part][*entry] = 1;
    }
    return movement;
}

int Sums::notes() const {
    // A note may lie across two parts, so the notes are told apart by their numbers.
    std::unordered_set<std::string_view> counted;
    for (std::size_t part = 0; part < parts_.size(); ++part) {
        std::vector<bool> countedHere(parts_[part].noteNames.size());
        for (const auto& [entry, note] : parts_[part].notesOf) {
            if (!taken_[part][entry] || countedHere[note]) continue;
            countedHere[note] = true;
            counted.insert(parts_[part].noteNames[note]);
        }
    }
    return static_cast<int>(counted.size());
}

}  // namespace orvak::reports::itemSums
