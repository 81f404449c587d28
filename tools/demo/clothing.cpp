/*
 * Fills a demonstration company with a clothing maker's goods, from constant lists in this code.
 * It stores the raw materials and the grade, then walks reference, size and colour, and for each
 * combination writes a product, the stock entry behind its balance and its bill of materials.
 * Three references in sixteen sizes and three colours make 144 products. Positions tie the lists
 * together: a reference's index picks its fabric and price, and a size's index sets how much
 * fabric it takes. Rows are appended with no look at what is there, so run it once for an
 * installation.
 */
#include "demo/clothing.h"

#include <array>

#include "data/seeds.h"
#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/grade.h"
#include "data/tables/matprim.h"
#include "demo/records.h"
#include "platform/base/text.h"

namespace orvak::demo {
namespace {

using common::Station;
using tables::Row;

/// The grade: the first two characters of each label tell the sizes apart, as the products' codes take them.
constexpr std::array<std::string_view, 16> sizes{"02", "04", "06", "08", "10", "12", "14", "16",
                                                 "PP", "P",  "M",  "G",  "GG", "XG", "G1", "G2"};
constexpr std::array<std::string_view, 3> colours{"AZ", "VM", "PR"};
// The same colours as `colours`, as the text stored with a reference. Change both together, or a
// reference will list colours that differ from its products.
constexpr std::string_view colourList = "AZ VM PR";
constexpr int piecesInStock = 20;

struct Reference {
    std::string_view code;
    std::string_view description;
    Decimal price;   ///< retail; the wholesale price is 80 % of it
    Decimal fabric;  ///< metres of the smallest size; each size takes 5 cm more
    Decimal buttons;
};

// The third code has five characters, so that both forms of product code occur in the data.
const std::array<Reference, 3> references{{
    {"5001", "CAMISA POLO PIQUET", 50, Decimal::parse("0.8").value(), 3},
    {"5002", "VESTIDO LONGO", 120, Decimal::parse("1.6").value(), 0},
    {"50030", "BERMUDA SARJA", 70, Decimal::parse("0.9").value(), 1},
}};

/// Code, description, unit, purchase price and balance.
constexpr std::string_view materials =
    "codigo|desc|emb|compra|quant\n"
    "MP001|MALHA PIQUET|MT|18,50|400\n"
    "MP002|TECIDO VISCOSE|MT|22,00|300\n"
    "MP003|SARJA DE ALGODAO|MT|19,90|250\n"
    "MP004|LINHA DE COSTURA|UN|0,35|5000\n"
    "MP005|BOTAO DE MASSA|UN|0,12|3000\n"
    "MP006|ETIQUETA DE MARCA|UN|0,08|3000\n";

// In the order of `references`: the first is cut from MP001, and so on. A new reference needs its
// fabric here and a price in addBill().
constexpr std::array<std::string_view, 3> fabricOf{"MP001", "MP002", "MP003"};

/// The product of a reference in a size and colour: the reference (all five characters, or the first four), the first
/// two characters of the size, then the colour.
std::string productCode(std::string_view reference, std::string_view size, std::string_view colour) {
    // Fixed widths let a code be taken apart by position: "5001", "PP" and "AZ" give "5001PPAZ",
    // while "P" is padded to two places and gives "5001P AZ". The five-character "50030" with "02"
    // and "PR" gives "5003002PR".
    return padRight(left(reference, reference.size() == 5 ? 5 : 4), reference.size() == 5 ? 5 : 4) +
           padRight(left(size, 2), 2) + std::string{colour};
}

Row referenceRow(const Reference& reference) {
    Row row{data::familia::table};
    row.set(data::familia::codigo, std::string{reference.code})
        .set(data::familia::desc, std::string{reference.description});
    // For the retail price of 50, preco is 40 and preco1 stays 50; preco2 below is half of retail,
    // 25.
    row.set(data::familia::preco, reference.price * Decimal::parse("0.8").value())
        .set(data::familia::preco1, reference.price);
    row.set(data::familia::preco2, reference.price / 2).set(data::familia::grupo, "1");
    row.set(data::familia::cores, std::string{colourList}).set(data::familia::und, "PC");
    // The columns count from 1 and the array from 0, so "02" goes to column 1 and "G2" to column
    // 16. The grade row is filled in the same order, so the two agree.
    for (std::size_t slot = 0; slot < sizes.size(); ++slot)
        row.set(data::familia::tamN[static_cast<int>(slot) + 1], std::string{sizes[slot]});
    return row;
}

void addBill(tables::Table& bills, const std::string& product, const Reference& reference, std::size_t referenceIndex,
             std::size_t sizeIndex) {
    // Size "PP" has index 8, so reference 5001 takes 0.80 + 0.05 x 8 = 1.20 metres. The order of
    // `sizes` thus decides the quantities, and moving a label changes them.
    const Decimal fabric = reference.fabric + Decimal::parse("0.05").value() * Decimal{static_cast<int>(sizeIndex)};
    const auto add = [&](std::string_view material, std::string_view description, Decimal quantity, Decimal price) {
        Row row = bills.blank();
        row.set(data::composi::codigo, product).set(data::composi::cod_baixa, std::string{material});
        row.set(data::composi::desc, std::string{description}).set(data::composi::quant, quantity);
        // The cost is that of the whole line, not of one unit: 1.20 metres at 18.50 make 22.20.
        bills.append(row.set(data::composi::custo, (quantity * price).rounded(2)));
    };
    // In the order of `references`, and equal to the purchase prices in `materials`. Change a
    // price in both places, or the bills will no longer agree with the stock of materials.
    const Decimal fabricPrices[] = {Decimal::parse("18.5").value(), 22, Decimal::parse("19.9").value()};
    add(fabricOf[referenceIndex], "TECIDO", fabric, fabricPrices[referenceIndex]);
    add("MP004", "LINHA DE COSTURA", 2, Decimal::parse("0.35").value());
    // A reference without buttons gets no line for them, rather than one with quantity zero: 5002
    // has three lines, the others four.
    if (!reference.buttons.isZero()) add("MP005", "BOTAO DE MASSA", reference.buttons, Decimal::parse("0.12").value());
    add("MP006", "ETIQUETA DE MARCA", 1, Decimal::parse("0.08").value());
}

}  // namespace

void stockTheClothingMaker(const Station& station) {
    station.change(data::config::table, [](Row& row) { row.set(data::config::baixam, "S"); });
    // The materials are stored before the bills that name their codes.
    station.open(data::matprim::table).appendAll(data::parseRows(data::matprim::table, materials));
    Row grade{data::grade::table};
    for (std::size_t slot = 0; slot < sizes.size(); ++slot)
        grade.set(data::grade::tamN[static_cast<int>(slot) + 1], std::string{sizes[slot]});
    station.open(data::grade::table).append(grade);

    tables::Table families = station.open(data::familia::table);
    tables::Table products = station.open(data::estoque::table);
    tables::Table entries = station.open(data::entra::table);
    tables::Table bills = station.open(data::composi::table);
    for (std::size_t index = 0; index < references.size(); ++index) {
        const Reference& reference = references[index];
        families.append(referenceRow(reference));
        for (std::size_t size = 0; size < sizes.size(); ++size)
            for (std::string_view colour : colours) {
                const std::string code = productCode(reference.code, sizes[size], colour);
                const Product product{.desc = std::string{reference.description} + " " + std::string{sizes[size]} +
                                              " " + std::string{colour},
                                      .venda = reference.price,
                                      .quant = piecesInStock,
                                      .emb = "PC"};
                products.append(productRow(station, code, product));
                // The entry that explains the balance, so that a reindex keeps it.
                Row entry = entries.blank();
                entry.set(data::entra::emp, station.emp()).set(data::entra::codigo, code);
                entry.set(data::entra::desc, product.desc).set(data::entra::venda, product.venda);
                // The quantity is the product's own balance, 20, so the sum of its entries equals
                // what the product row says.
                entry.set(data::entra::n_fiscal, "INICIAL").set(data::entra::quant_e, product.quant);
                entries.append(entry.set(data::entra::dataen, station.day()).set(data::entra::dt_alt, station.day()));
                addBill(bills, code, reference, index, size);
            }
    }
}

}  // namespace orvak::demo
