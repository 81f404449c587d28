#include "reports/items_sold.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/subgrupo.h"
#include "platform/base/text.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/lines_by_code.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace saida = data::saida;
using namespace soldLine;
using tables::Row;

WorkTable emptyTable() {
    std::vector<WorkField> fields{textField("CODigo", 14), textField("desc", 45), numberField("quantidade", 7),
                                  numberField("qsaidc", 7)};
    for (const char* name : {"venda", "tvenda", "entrada", "custo", "tcusto"})
        fields.push_back(numberField(name, 12, 2));
    fields.push_back(numberField("qsaidd", 7));
    for (const char* name : {"vdevd", "tvdevd", "custodev"}) fields.push_back(numberField(name, 12, 2));
    fields.insert(fields.end(), {textField("grupo", 13), textField("NGRUPO", 25), textField("subgrupo", 13),
                                 textField("nsubgrupo", 25)});
    for (const char* name : {"qsaidcg", "vendag", "tvendag", "totalcusto", "customedio"}) {
        fields.push_back(numberField(name, 12, 2));
    }
    fields.insert(fields.end(), {numberField("REG", 15), textField("nomevend", 30)});
    return WorkTable{std::move(fields)};
}

/// Notes whose rows never count as sales or returns: transfers, closings and zeroings.
bool isSpecialNote(const std::string& note) {
    return isOneOf(note, {"TRANS", "ENCE", "ZERA"});
}

bool inPeriod(const Date& day, const ItemsSoldFilters& filters) {
    return day >= filters.first && day <= filters.last;
}

/// What the report reads of a product, kept small: the shop may have a hundred thousand.
struct Product {
    std::string code;
    std::string description;
    std::string group;
    std::string subgroup;
    Decimal stock;
    Decimal price;
    std::string listedBy;  ///< the export code and description, in which order the report lists products
};

bool isSelected(const Row& product, const ItemsSoldFilters& filters) {
    if (filters.byGroup == "S" && !filters.firstGroup.empty()) {
        const std::string low = padRight(filters.firstGroup, estoque::grupo.width);
        const std::string high = padRight(filters.lastGroup, estoque::grupo.width);
        const std::string group = product.padded(estoque::grupo);
        if (group < low || group > high) return false;
    }
    return filters.bySubgroup != "S" || filters.subgroup.empty() || product[estoque::subgrupo] == filters.subgroup;
}

/// This company's products in the order of their export code and description, then of their code, as the filters
/// choose them. Where a code repeats, its first row holds.
std::vector<Product> selectedProducts(const tables::Table& stock, const std::string& company,
                                      const ItemsSoldFilters& filters) {
    constexpr std::size_t usualProducts = 1'000;
    LinesByCode seen{usualProducts};
    std::vector<Product> selected;
    visitCompanyProducts(stock, company, [&](const std::string& code, const Row& row) {
        if (!seen.add(code, 0) || !isSelected(row, filters)) return;
        selected.push_back({.code = code,
                            .description = row[estoque::desc],
                            .group = row[estoque::grupo],
                            .subgroup = row[estoque::subgrupo],
                            .stock = row[estoque::quant],
                            .price = row[estoque::venda],
                            .listedBy = row.padded(estoque::codexp) + row.padded(estoque::desc)});
    });
    // Products are big to move about, so their places are sorted.
    std::vector<std::size_t> order(selected.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t one, std::size_t other) {
        return std::tie(selected[one].listedBy, selected[one].code) <
               std::tie(selected[other].listedBy, selected[other].code);
    });
    std::vector<Product> products;
    products.reserve(selected.size());
    for (const std::size_t place : order) products.push_back(std::move(selected[place]));
    return products;
}

std::vector<Product> selectedProducts(const common::Station& station, const ItemsSoldFilters& filters) {
    return selectedProducts(station.open(estoque::table), station.emp(), filters);
}

/// Exact sums of one product's movement, stored once they are complete.
struct Movement {
    bool moved = false;
    Decimal quantitySold, unitPricesSold, valueSold, costSold;
    Decimal quantityReturned, unitPricesReturned, valueReturned, costReturned;
};

struct Sums {
    std::vector<Movement> movements;
    int notes = 0;
    Decimal itemDiscounts;
};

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

/// What the items of one part of the period's table add up to by code, read before the products are known, so that
/// both tables can be read at once.
struct ItemSums {
    /// With room for about this many codes; more make it grow.
    explicit ItemSums(std::size_t codes) : entryOf{codes} {}

    LinesByCode entryOf;
    std::vector<Movement> movements;
    std::vector<Decimal> discounts;  ///< of each code's sales
    /// The notes in which each code counted: (entry, note), once for each run of a note.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notesOf;
    std::vector<std::string> noteNames;  ///< by the numbers in `notesOf`
};

std::size_t entryFor(ItemSums& sums, const std::string& code) {
    if (const auto entry = sums.entryOf.find(code)) return *entry;
    const std::size_t entry = sums.movements.size();
    sums.entryOf.add(code, entry);
    sums.movements.emplace_back();
    sums.discounts.emplace_back();
    return entry;
}

ItemSums sumItems(const tables::TablePart& part, const ItemsSoldFilters& filters) {
    constexpr std::size_t usualCodes = 16'384;
    ItemSums sums{usualCodes};
    const ItemFields fields{part.table};
    std::unordered_map<std::string, std::uint32_t> noteNumbers;
    // The items of a note lie together, so a note is mostly the one before.
    std::string lastNote;
    std::uint32_t lastNumber = 0;
    for (const Row& item : part.rows) {
        if (!inPeriod(item[fields.day], filters)) continue;
        std::string note = item[fields.note];
        if (isSpecialNote(note)) continue;
        const auto entry = static_cast<std::uint32_t>(entryFor(sums, item[fields.code]));
        if (!addItem(filters, fields, item, sums.movements[entry], sums.discounts[entry])) continue;
        if (sums.notesOf.empty() || note != lastNote) {
            const auto next = static_cast<std::uint32_t>(sums.noteNames.size());
            lastNumber = noteNumbers.try_emplace(note, next).first->second;
            if (lastNumber == next) sums.noteNames.push_back(note);
            lastNote = std::move(note);
        }
        const std::pair use{entry, lastNumber};
        if (sums.notesOf.empty() || sums.notesOf.back() != use) sums.notesOf.push_back(use);
    }
    return sums;
}

/// The items are read in parts at once, each part summed apart: up to this many, as the processor allows.
constexpr unsigned mostItemParts = 4;

std::vector<ItemSums> sumItems(const tables::Table& items, const ItemsSoldFilters& filters) {
    const int parts = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, mostItemParts));
    std::vector<std::optional<ItemSums>> sums(static_cast<std::size_t>(parts));
    items.forEachInParts(parts, [&](const tables::TablePart& part) {
        sums[static_cast<std::size_t>(part.number)] = sumItems(part, filters);
    });
    std::vector<ItemSums> made;
    for (std::optional<ItemSums>& part : sums) {
        if (part) made.push_back(*std::move(part));
    }
    return made;
}

/// The notes in which a selected product counted, each once, though a note may lie across two parts.
int countNotes(const std::vector<ItemSums>& parts, const std::vector<std::vector<char>>& selected) {
    std::unordered_set<std::string_view> counted;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        std::vector<bool> countedHere(parts[part].noteNames.size());
        for (const auto& [entry, note] : parts[part].notesOf) {
            if (!selected[part][entry] || countedHere[note]) continue;
            countedHere[note] = true;
            counted.insert(parts[part].noteNames[note]);
        }
    }
    return static_cast<int>(counted.size());
}

/// Runs `work(0)` to `work(count - 1)` at once, `work(0)` on this thread, and rethrows the first failure once all
/// have stopped.
void inParallel(int count, const std::function<void(int)>& work) {
    std::vector<std::future<void>> others;
    for (int one = 1; one < count; ++one) others.push_back(std::async(std::launch::async, work, one));
    work(0);
    for (std::future<void>& other : others) other.get();
}

/// The items' sums of the selected products, line by line, with the notes in which those counted. Sums are exact, so
/// the parts add up to what one reading would. The look-ups wait on memory more than on the processor, so the lines
/// are shared out among as many threads as there were parts; each marks the entries of its own products only, one
/// byte each, and no code has two products.
Sums sumsOfProducts(const std::vector<ItemSums>& parts, const std::vector<Product>& products) {
    Sums sums{std::vector<Movement>(products.size()), 0, {}};
    std::vector<std::vector<char>> selected;
    selected.reserve(parts.size());
    for (const ItemSums& part : parts) selected.emplace_back(part.movements.size());
    const int shares = static_cast<int>(parts.size());
    std::vector<Decimal> discounts(parts.size());
    inParallel(shares, [&](int share) {
        const std::size_t end = products.size() * (share + 1) / shares;
        for (std::size_t line = products.size() * share / shares; line < end; ++line) {
            for (std::size_t part = 0; part < parts.size(); ++part) {
                const auto entry = parts[part].entryOf.find(products[line].code);
                if (!entry) continue;
                add(sums.movements[line], parts[part].movements[*entry]);
                discounts[share] += parts[part].discounts[*entry];
                selected[part][*entry] = 1;
            }
        }
    });
    sums.itemDiscounts = std::accumulate(discounts.begin(), discounts.end(), Decimal{});
    sums.notes = countNotes(parts, selected);
    return sums;
}

/// The products and the items are read at once, the products on a thread of their own and the items in parts, each
/// table through handles of its own; both are opened here, so that the threads share nothing but the filters, which
/// none changes.
std::pair<std::vector<Product>, Sums> productsAndSums(const common::Station& station, const ItemsSoldFilters& filters) {
    const tables::Table stock = station.open(estoque::table);
    const tables::Table items = station.open(saida::table);
    // A copy of its own, so that the thread reads nothing of the station.
    const std::string company = station.emp();  // NOLINT(performance-unnecessary-copy-initialization)
    auto productsRead = std::async(std::launch::async, [&] { return selectedProducts(stock, company, filters); });
    const std::vector<ItemSums> itemSums = sumItems(items, filters);
    std::vector<Product> products = productsRead.get();
    Sums sums = sumsOfProducts(itemSums, products);
    return {std::move(products), std::move(sums)};
}

void store(const WorkTable& table, WorkTable::Row& line, const Movement& movement) {
    table.storeNumber(line, quantitySold, movement.quantitySold);
    table.storeNumber(line, unitPricesSold, movement.unitPricesSold);
    table.storeNumber(line, valueSold, movement.valueSold);
    table.storeNumber(line, costSold, movement.costSold);
    table.storeNumber(line, quantityReturned, movement.quantityReturned);
    table.storeNumber(line, unitPricesReturned, movement.unitPricesReturned);
    table.storeNumber(line, valueReturned, movement.valueReturned);
    table.storeNumber(line, costReturned, movement.costReturned);
}

Decimal number(const WorkTable::Row& line, std::size_t field) {
    return std::get<Decimal>(line[field]);
}

/// The net figures, from what the fields hold.
void net(const WorkTable& table, WorkTable::Row& line, int sequenceNumber) {
    const Decimal quantity = number(line, quantitySold) - number(line, quantityReturned);
    const Decimal value = number(line, valueSold) - number(line, valueReturned);
    const Decimal cost = number(line, costSold) - number(line, costReturned);
    table.storeNumber(line, netQuantity, quantity);
    table.storeNumber(line, netValue, value);
    table.storeNumber(line, netCost, cost);
    table.storeNumber(line, averagePrice, quantity > 0 ? value / quantity : Decimal{});
    table.storeNumber(line, averageCost, quantity > 0 ? cost / quantity : Decimal{});
    table.storeNumber(line, sequence, Decimal{sequenceNumber});
}

WorkTable::Row& appendProduct(WorkTable& table, const Product& product,
                              const std::map<std::string, std::string>& groups,
                              const std::map<std::string, std::string>& subgroups) {
    const auto nameIn = [](const std::map<std::string, std::string>& names, const std::string& key) {
        const auto found = names.find(key);
        return found == names.end() ? std::string_view{} : std::string_view{found->second};
    };
    WorkTable::Row& line = table.append();
    table.storeText(line, code, product.code);
    table.storeText(line, description, product.description);
    table.storeNumber(line, stock, product.stock);
    table.storeText(line, group, product.group);
    table.storeText(line, groupName, nameIn(groups, product.group));
    table.storeText(line, subgroup, product.subgroup);
    table.storeText(line, subgroupName, nameIn(subgroups, product.subgroup));
    return line;
}

Decimal headerDiscounts(const common::Station& station, const ItemsSoldFilters& filters) {
    Decimal discount;
    for (const Row& header : station.open(data::notasaid::table).rows()) {
        if (!inPeriod(header[data::notasaid::data], filters)) continue;
        if (filters.consigned == "N" && header[data::notasaid::tipo1] == "P") continue;
        discount += header[data::notasaid::desconto];
    }
    return discount;
}

/// The largest net quantity first; of equal ones, the later line first. The keys are read once and sorted with their
/// places, since comparing lines would chase each line's values through memory.
void mostSoldFirst(std::vector<WorkTable::Row>& lines) {
    std::vector<std::pair<Decimal, std::size_t>> keys;
    keys.reserve(lines.size());
    for (std::size_t place = 0; place < lines.size(); ++place)
        keys.emplace_back(number(lines[place], netQuantity), place);
    std::ranges::sort(keys, std::greater{});
    std::vector<WorkTable::Row> sorted;
    sorted.reserve(lines.size());
    for (const auto& [quantity, place] : keys) sorted.push_back(std::move(lines[place]));
    lines = std::move(sorted);
}

void order(const ItemsSoldFilters& filters, std::vector<WorkTable::Row>& lines) {
    if (filters.mostSold == "S") mostSoldFirst(lines);
    if (filters.byGroup == "S") {
        sortStably(lines, [](const WorkTable::Row& line) {
            return padRight(std::get<std::string>(line[group]), 13) + std::get<std::string>(line[code]);
        });
    }
}

}  // namespace

ItemsSold itemsSold(const common::Station& station, const ItemsSoldFilters& filters) {
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    const auto subgroups = namesByCode(station, data::subgrupo::table, data::subgrupo::numero, data::subgrupo::desc);
    const auto [products, sums] = productsAndSums(station, filters);

    ItemsSold sold{emptyTable(), {}, {}, {}, sums.notes};
    sold.lines.rows().reserve(products.size());
    int sequenceNumber = 0;
    for (std::size_t index = 0; index < products.size(); ++index) {
        if (!sums.movements[index].moved) continue;
        WorkTable::Row& line = appendProduct(sold.lines, products[index], groups, subgroups);
        store(sold.lines, line, sums.movements[index]);
        const bool counted = number(line, quantitySold) + number(line, quantityReturned) > 0;
        if (counted) net(sold.lines, line, ++sequenceNumber);
        if (!counted || number(line, netQuantity) == 0) {
            sold.lines.rows().pop_back();
            continue;
        }
        sold.netValue += number(line, netValue);
        sold.netMargin += number(line, netValue) - number(line, netCost);
    }
    order(filters, sold.lines.rows());
    sold.discount = filters.byGroup == "S" ? sums.itemDiscounts : headerDiscounts(station, filters);
    return sold;
}

void addUnsoldStock(const common::Station& station, const ItemsSoldFilters& filters, ItemsSold& sold) {
    std::set<std::string> listed;
    for (const WorkTable::Row& line : sold.lines.rows()) listed.insert(std::get<std::string>(line[code]));
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    const auto subgroups = namesByCode(station, data::subgrupo::table, data::subgrupo::numero, data::subgrupo::desc);
    for (const Product& product : selectedProducts(station, filters)) {
        if (product.stock <= 0 || listed.contains(product.code)) continue;
        WorkTable::Row& line = appendProduct(sold.lines, product, groups, subgroups);
        sold.lines.storeNumber(line, unitPricesSold, product.price);
    }
}

}  // namespace orvak::reports
