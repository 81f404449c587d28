/*
 * Fills an empty company so that its sales, stock entries and balances agree with each other. The
 * catalogue is built once in memory and then drives the product rows, the past sales and the
 * opening stock. The past sales report how much of each product they took, and the opening entries
 * add that to the wanted balance, so the sales have to be made before the entries. The large
 * tables are written in exclusive use and in batches, and the small ones come from text tables.
 */
#include "demo/merchandise.h"

#include <algorithm>
#include <array>

#include "common/codes/check_digits.h"
#include "data/seeds.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/grupo.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/transp.h"
#include "data/tables/ufaliq.h"
#include "data/tables/unidade.h"
#include "data/tables/venda.h"
#include "demo/records.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::demo {
namespace {

using common::Station;
using tables::Row;
using tables::Table;
using Catalogue = std::vector<std::pair<std::string, Product>>;
using Quantities = std::unordered_map<std::string, Decimal>;

// `addParties` makes this supplier, and the opening stock entries name it, so the two have to stay
// in step.
constexpr char firstSupplier[] = "01001";
constexpr int usualItemsInSale = 5;
/// Leaves half of the sale numbers for the demonstration itself.
constexpr int mostPastSales = 50'000;
constexpr int daysOfHistory = 365;

// The first line of `text` names the columns and each later line is one row, with cells parted by
// `|`. A blank cell still needs its bar.
void addRows(const Station& station, const tables::TableDef& table, std::string_view text) {
    station.open(table).appendAll(data::parseRows(table, text));
}

void addSmallTables(const Station& station) {
    addRows(station, data::venda::table, "numero|nome|filial\n000|LOJA|00\n001|CARLOS PEREIRA|00\n");
    addRows(station, data::grupo::table, "numero|desc|indice\n1|GERAL|1\n");
    addRows(station, data::unidade::table, "und|desc\nUN|UNIDADE\nPAR|PAR\nPCT|PACOTE\n");
    addRows(station, data::transp::table,
            "codigo|nome|endereco|bairro|cidade|cep|uf|cgc|inscricao|placa\n"
            "001|TRANSPORTES CAPIXABA LTDA|RODOVIA DO CONTORNO, 500|CARAPINA|SERRA|29160000|ES|99888777000100|"
            "081112220|ABC1234\n");
    // A supplier's sale is entered under the CFOP of the matching purchase, as an installer sets it up.
    addRows(station, data::cfiscal::table,
            "cd_fiscal|descricao|cf|nicf|al|csosn|cst|cfopentr\n"
            "5102|VENDA DE MERCADORIA|1700|01|17|102|000|1102\n"
            "6102|VENDA PARA OUTRO ESTADO|1200|02|12|102|000|2102\n"
            "5405|VENDA COM SUBSTITUICAO TRIBUTARIA|FF|FF|0|500|060|1403\n"
            "1202|DEVOLUCAO DE VENDA|||0|102|000|\n"
            "5202|DEVOLUCAO DE COMPRA|||0|102|000|1202\n");
}

/// What an installer adds for a firm that sells to other states. One plausible rate stands for those of all states.
void allowInterstateSales(const Station& station) {
    constexpr int internalRate = 18;
    Table codes = station.open(data::cfopnfe::table);
    // The new row is a copy of the first CFOP row with only the code changed, so it takes over the
    // other settings of that row.
    codes.append(codes.firstOrBlank().set(data::cfopnfe::cfop, "6102"));
    Table states = station.open(data::ufaliq::table);
    states.updateAll(states.rows(), [](Row& state) { state.set(data::ufaliq::aliquota, internalRate); }).orThrow();
}

// Customers and suppliers are either in the company's own town, whatever state was chosen, or in
// Belo Horizonte. A company outside MG thus has a customer and a supplier in another state.
void addParties(const Station& station) {
    const Row branch = station.filial();
    // Takes the party by value and overwrites its state, city and city code with those of the
    // branch, so the lists below give only name, number, registration and mail.
    const auto inTown = [&branch](Party party) {
        party.uf = branch[data::filial::uf];
        party.city = branch[data::filial::cidade];
        party.cityCode = branch[data::filial::cod_mun];
        return party;
    };
    const auto inBeloHorizonte = [](const char* name, const char* cnpj) {
        return Party{name, cnpj, "0620000000001", "compras@example.com", "MG", "BELO HORIZONTE", "3106200", "30110000"};
    };

    station.open(data::cliente::table)
        .appendAll(std::array{
            customerRow(station, walkInCustomer, inTown({"CONSUMIDOR FINAL", ""})),
            customerRow(station, "0100001", inTown({"ANA PAULA RIBEIRO", "52998224725", "", "ana@example.com"})),
            customerRow(station, "0100002", inTown({"JOÃO BATISTA DE ARAÚJO", "11144477735"})),
            customerRow(station, "0100003", inTown({"PADARIA BOM PÃO LTDA", "11444777000161", "081234560"})),
            customerRow(station, "0100004", inBeloHorizonte("MODAS MINEIRAS LTDA", "12345678000195")),
        });
    station.open(data::forneced::table)
        .appendAll(std::array{
            supplierRow(station, firstSupplier, inTown({"MALHARIA LITORAL LTDA", "22333444000181", "083456780"})),
            supplierRow(station, "01002", inBeloHorizonte("DISTRIBUIDORA SERRA VERDE SA", "33444555000181")),
        });
}

// The six fixed products come first and keep their places; `madeUp` more follow, numbered from
// 100001. The order matters because past sales pick products by position.
Catalogue catalogueOf(int madeUp) {
    Catalogue products{
        {"1001", {"CAMISETA BASICA BRANCA", "10.00"_d, 1000, barcodeOf(1001)}},
        {"1002", {"CALÇA JEANS MASCULINA", "89.90"_d, 120, barcodeOf(1002), "UN", "62034200"}},
        {"1003", {"MEIA DE ALGODÃO", "7.50"_d, 300, barcodeOf(1003), "PAR", "61159500"}},
        {"1004", {"CAFÉ TORRADO 500G", "18.75"_d, 80, barcodeOf(1004), "PCT", "09012100"}},
        {"1005", {"QUEIJO MINAS", "42.00"_d, "25.5"_d, "", "KG", "04061090"}},
        {"1006", {"TOALHA DE BANHO", "34.90"_d, 60, barcodeOf(1006), "UN", "63026000"}},
    };

    constexpr std::array kinds{"CAMISETA", "BLUSA", "REGATA", "POLO", "CAMISA", "BATA", "TOP"};
    constexpr std::array colours{"AZUL", "BRANCA", "PRETA", "VERDE", "VINHO", "CINZA", "ROSA", "BEGE", "AMARELA"};
    constexpr std::array sizes{"PP", "P", "M", "G", "GG"};
    constexpr int firstCode = 100'001;
    for (int index = 0; index < madeUp; ++index) {
        // The lists have 7, 9 and 5 entries, with no common factor, so the 315 combinations all
        // come up before one repeats. The REF number keeps descriptions apart after that. Index 7
        // gives CAMISETA BEGE M REF 8.
        const std::string description =
            format("{} {} {} REF {}", kinds.at(index % kinds.size()), colours.at(index % colours.size()),
                   sizes.at(index % sizes.size()), index + 1);
        // Prices climb by 1.00 from 9.90 to 128.90 and start again after 120 products.
        const Decimal price = Decimal::scaled(990 + index % 120 * 100, 2);
        products.push_back(
            {std::to_string(firstCode + index), {description, price, 500, barcodeOf(firstCode + index)}});
    }
    return products;
}

/// Appends in exclusive use, which is many times faster.
void load(const Station& station, const tables::TableDef& definition, const std::function<void(Table&)>& fill) {
    Table table = station.file(definition).openExclusive().value();
    table.batch([&] { fill(table); });
}

// Everything follows from the item numbers and no chance is involved, so the same volume gives the
// same sales on each run.
Sale pastSale(const Catalogue& products, int firstItem, int itemCount, Date day) {
    constexpr std::int64_t stride = 7919;  // A prime, so that the sales wander over all products.
    constexpr std::array customers{walkInCustomer, "0100001", walkInCustomer, "0100002", "0100003"};

    // For a full sale, `firstItem / itemCount` is its position: the sale that starts at item 10
    // has position 2 and goes to the walk-in customer, who has two of the five places.
    Sale sale{.items = {}, .cliente = customers.at(firstItem / itemCount % customers.size()), .data = day};
    for (int item = firstItem; item < firstItem + itemCount; ++item) {
        // `stride` is 64 bits wide, so the product does not overflow for large item numbers. With
        // 26 products, items 0, 1 and 2 take positions 0, 15 and 4. The quantities run 1, 2, 3 and
        // start again.
        sale.items.push_back({products.at(item * stride % std::ssize(products)).first, 1 + item % 3});
    }
    return sale;
}

/// Answers how much of each product they took.
Quantities addPastSales(const Station& station, const Catalogue& products, int itemCount) {
    // Sales grow longer once five items each would need more than 50000 of them: 250000 items
    // still fit in fives, while 250001 make sales of six. With no items the result is five and the
    // loop below does not run.
    const int itemsInSale = std::max(usualItemsInSale, (itemCount - 1) / mostPastSales + 1);
    const SaleWriter writer{station};
    Quantities sold;
    std::string nota;

    const auto write = [&](Table& headers, Table& items, Table& titles) {
        for (int first = 0; first < itemCount; first += itemsInSale) {
            // Multiplies in 64 bits before dividing, which keeps large volumes from overflowing.
            // For 53 items the sale that starts at item 50 gets 50 * 365 / 53 = 344, which is 21
            // days before the station's day. The result stays below 365, so no past sale falls on
            // the open day.
            const auto daysIn = static_cast<int>(std::int64_t{first} * daysOfHistory / itemCount);
            const Sale sale = pastSale(products, first, std::min(itemsInSale, itemCount - first),
                                       station.day() - daysOfHistory + daysIn);
            // Five digits are enough because there are at most 50000 sales; the eleventh becomes
            // 0100011.
            nota = "01" + zeroPadded(first / itemsInSale + 1, 5);
            SaleRows rows = writer.rowsOf(nota, sale);
            headers.append(rows.header.set(data::notasaid::fecha, "S"));
            items.appendAll(rows.items);
            titles.append(rows.title);
            for (const SaleItem& item : sale.items) sold[item.codigo] += item.quantidade;
        }
    };
    // The three tables are held open together, so that header, items and title of a sale are
    // written in the same pass.
    load(station, data::notasaid::table, [&](Table& headers) {
        load(station, data::saida::table, [&](Table& items) {
            load(station, data::receber::table, [&](Table& titles) { write(headers, items, titles); });
        });
    });
    // The branch keeps the last number used, and new sales are numbered on from it. This has to
    // wait until the loop has finished with `nota`.
    station.change(data::filial::table, [&nota](Row& row) { row.set(data::filial::ultnota, nota); });
    return sold;
}

// Takes `sold` by value because looking up a product that was never sold adds a zero for it.
void addOpeningStock(const Station& station, const Catalogue& products, Quantities sold) {
    namespace entra = data::entra;
    load(station, entra::table, [&](Table& entries) {
        // One row serves for all entries: the fields set here are common to them, and the loop
        // overwrites each field that differs by product.
        Row entry = entries.blank();
        entry.set(entra::emp, station.emp()).set(entra::cod_fornec, firstSupplier).set(entra::n_fiscal, "INICIAL");
        entry.set(entra::dataen, station.day()).set(entra::dt_alt, station.day());
        for (const auto& [code, product] : products) {
            entry.set(entra::codigo, code).set(entra::desc, product.desc).set(entra::venda, product.venda);
            // What was sold is added to the wanted balance. If 6 of product 1001 were sold, 1006
            // come in and 1000 remain.
            entries.append(entry.set(entra::quant_e, product.quant + sold[code]));
        }
    });
}

}  // namespace

std::string barcodeOf(int product) {
    // The prefix and ten digits make twelve, and the check digit completes a code of thirteen:
    // 1001 gives 2000000010014.
    return common::withBarcodeCheckDigit("20" + zeroPadded(product, 10));
}

void stockTheShop(const Station& station, const Volume& volume) {
    addSmallTables(station);
    allowInterstateSales(station);
    addParties(station);

    const Catalogue products = catalogueOf(volume.products);
    load(station, data::estoque::table, [&](Table& table) {
        for (const auto& [code, product] : products) table.append(productRow(station, code, product));
    });
    // The past sales are written first, as an argument, and their totals then go into the opening
    // entries. The product rows above already hold the final balances, so neither step has to
    // correct them.
    addOpeningStock(station, products, addPastSales(station, products, volume.saleItems));
}

}  // namespace orvak::demo
