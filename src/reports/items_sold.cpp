#include "reports/items_sold.h"

#include <algorithm>
#include <functional>
#include <future>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>

#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/subgrupo.h"
#include "platform/base/text.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/in_parallel.h"
#include "reports/frame/lines_by_code.h"
#include "reports/items_sold_sums.h"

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

/// The fields of a product that the report keeps, found once for the hundred thousand products of a big shop.
struct ProductFields {
    explicit ProductFields(const tables::Table& stock)
        : description{stock.handle(estoque::desc)},
          group{stock.handle(estoque::grupo)},
          subgroup{stock.handle(estoque::subgrupo)},
          stock{stock.handle(estoque::quant)},
          price{stock.handle(estoque::venda)} {}

    tables::FieldHandle<std::string> description, group, subgroup;
    tables::FieldHandle<Decimal> stock, price;
};

/// A row of this company's products as read: its code, and the product if the filters choose it.
using ProductRow = std::pair<std::string, std::optional<Product>>;

std::vector<ProductRow> productRows(const tables::TablePart& part, const std::string& company,
                                    const ItemsSoldFilters& filters) {
    const ProductFields fields{part.table};
    std::vector<ProductRow> read;
    visitCompanyProducts(part, company, [&](std::string code, const Row& row) {
        std::optional<Product>& product = read.emplace_back(std::move(code), std::nullopt).second;
        if (!isSelected(row, filters)) return;
        product = {.code = read.back().first,
                   .description = row[fields.description],
                   .group = row[fields.group],
                   .subgroup = row[fields.subgroup],
                   .stock = row[fields.stock],
                   .price = row[fields.price],
                   .listedBy = row.padded(estoque::codexp) + row.padded(estoque::desc)};
    });
    return read;
}

/// The product table is read in this many parts at once, which is enough for it to be read before the sale items.
constexpr int productParts = 2;

/// This company's products in the order of their export code and description, then of their code, as the filters
/// choose them. Where a code repeats, its first row holds.
std::vector<Product> selectedProducts(const tables::Table& stock, const std::string& company,
                                      const ItemsSoldFilters& filters) {
    std::vector<std::vector<ProductRow>> parts(productParts);
    stock.forEachInParts(productParts, [&](const tables::TablePart& part) {
        parts[static_cast<std::size_t>(part.number)] = productRows(part, company, filters);
    });
    constexpr std::size_t usualProducts = 1'000;
    LinesByCode seen{usualProducts};
    std::vector<Product> selected;
    for (std::vector<ProductRow>& part : parts) {
        for (auto& [code, product] : part) {
            if (seen.add(code, 0) && product) selected.push_back(*std::move(product));
        }
        part = {};
    }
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

/// The selected products in their order, with what the items of each add up to.
struct SoldProducts {
    std::vector<Product> products;
    std::vector<itemSums::Movement> movements;  ///< line by line
    Decimal itemDiscounts;
    int notes = 0;
    int threads = 1;  ///< as many as read the items, among which later work may be shared
};

/// The products and the items are read at once, each table in parts on threads of their own, through handles of its
/// own; both are opened here, so that the threads share nothing but the filters, which none changes. The items' sums
/// by code are then taken product by product, the products shared out among the same number of threads, since each
/// look-up waits on memory; and let go before any line is made, so that the two are never in memory together.
SoldProducts soldProducts(const common::Station& station, const ItemsSoldFilters& filters) {
    const tables::Table stock = station.open(estoque::table);
    const tables::Table items = station.open(saida::table);
    // A copy of its own, so that the thread reads nothing of the station.
    const std::string company = station.emp();  // NOLINT(performance-unnecessary-copy-initialization)
    auto productsRead = std::async(std::launch::async, [&] { return selectedProducts(stock, company, filters); });
    itemSums::Sums sums{items, filters};
    SoldProducts sold{productsRead.get(), {}, {}, 0, sums.parts()};
    sold.movements.resize(sold.products.size());
    std::vector<Decimal> discounts(static_cast<std::size_t>(sold.threads));
    inParallel(sold.threads, [&](int share) {
        const auto [first, end] = shareOf(sold.products.size(), share, sold.threads);
        for (std::size_t line = first; line < end; ++line) {
            sold.movements[line] = sums.take(sold.products[line].code, discounts[static_cast<std::size_t>(share)]);
        }
    });
    sold.itemDiscounts = std::accumulate(discounts.begin(), discounts.end(), Decimal{});
    sold.notes = sums.notes();
    return sold;
}

void store(const WorkTable& table, WorkTable::Row& line, const itemSums::Movement& movement) {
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

using Names = std::map<std::string, std::string>;

WorkTable::Row& appendProduct(WorkTable& table, const Product& product, const Names& groups, const Names& subgroups) {
    const auto nameIn = [](const Names& names, const std::string& key) {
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

Decimal headerDiscounts(const tables::Table& headers, const ItemsSoldFilters& filters) {
    Decimal discount;
    for (const Row& header : headers.rows()) {
        if (!itemSums::inPeriod(header[data::notasaid::data], filters)) continue;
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

/// The lines of a run of products, built apart from the other runs'.
struct Share {
    WorkTable lines = emptyTable();
    int numbered = 0;  ///< the lines given a sequence number, kept or not
    Decimal netValue;
    Decimal netMargin;
};

void buildLines(Share& share, const SoldProducts& sold, std::size_t first, std::size_t end, const Names& groups,
                const Names& subgroups) {
    for (std::size_t index = first; index < end; ++index) {
        const itemSums::Movement& movement = sold.movements[index];
        if (!movement.moved) continue;
        WorkTable::Row& line = appendProduct(share.lines, sold.products[index], groups, subgroups);
        store(share.lines, line, movement);
        const bool counted = number(line, quantitySold) + number(line, quantityReturned) > 0;
        if (counted) net(share.lines, line, ++share.numbered);
        if (!counted || number(line, netQuantity) == 0) {
            share.lines.rows().pop_back();
            continue;
        }
        share.netValue += number(line, netValue);
        share.netMargin += number(line, netValue) - number(line, netCost);
    }
}

/// The products' lines, built in runs at once, then put end to end and numbered on as one run would have numbered them.
void addLines(ItemsSold& sold, const SoldProducts& products, const Names& groups, const Names& subgroups) {
    std::vector<Share> built(static_cast<std::size_t>(products.threads));
    inParallel(products.threads, [&](int share) {
        const auto [first, end] = shareOf(products.products.size(), share, products.threads);
        buildLines(built[static_cast<std::size_t>(share)], products, first, end, groups, subgroups);
    });
    std::vector<WorkTable::Row>& lines = sold.lines.rows();
    lines.reserve(products.products.size());
    int numbered = 0;
    for (Share& share : built) {
        for (WorkTable::Row& line : share.lines.rows()) {
            if (numbered > 0) sold.lines.storeNumber(line, sequence, number(line, sequence) + numbered);
            lines.push_back(std::move(line));
        }
        numbered += share.numbered;
        sold.netValue += share.netValue;
        sold.netMargin += share.netMargin;
    }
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
    // By group, the discounts are those of the items; else the notes' own, read meanwhile through their own opening.
    const tables::Table headers = station.open(data::notasaid::table);
    std::future<Decimal> headersRead;
    if (filters.byGroup != "S") {
        headersRead = std::async(std::launch::async, [&] { return headerDiscounts(headers, filters); });
    }
    const SoldProducts products = soldProducts(station, filters);

    ItemsSold sold{emptyTable(), {}, {}, products.itemDiscounts, products.notes};
    addLines(sold, products, groups, subgroups);
    order(filters, sold.lines.rows());
    if (headersRead.valid()) sold.discount = headersRead.get();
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
