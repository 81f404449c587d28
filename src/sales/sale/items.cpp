/*
 * Turns a typed or scanned code into an item that can be added to a sale, and holds the rules that
 * may refuse it on the way. The counter's policy, the config row and the station's switches decide
 * which rules apply. findProduct only reads; holdItem takes the lock, and the later checks work on
 * the row that the item carries. Refusals are returned as results with the operator's message.
 */
#include "sales/sale/items.h"

#include "common/settings/switches.h"
#include "common/text/conversion.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/impaprox.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"
#include "sales/sale/pricing.h"

namespace orvak::sale {
namespace {

namespace config = data::config;
namespace estoque = data::estoque;
namespace saida = data::saida;
using tables::Row;

/// A label has the product in its positions 2 to 5, and the amount in cents in 8 to 12.
std::optional<FoundProduct> findByLabel(const tables::Table& products, std::string_view label) {
    // Offsets count from 0. In "2012300012504" the product is "0123" and the digits "01250" make
    // 12.50.
    auto product = products.find(estoque::byCodigo, mid(label, 1, 4));
    // A product not marked "S" is no weighed product, and the caller goes on to read the label as
    // an ordinary code.
    if (!product || product->get(estoque::pesoembal) != "S") return std::nullopt;
    return FoundProduct{.product = *std::move(product),
                        .labelAmount = Decimal::scaled(leadingInteger(mid(label, 7, 5)), 2)};
}

bool lacksTaxEstimate(const Sale& sale, const Row& product) {
    // The tax table is opened only when the policy asks for the estimate and `tpemis` is "9".
    return sale.policy().needsTaxEstimateOffline && sale.settings()[config::tpemis] == "9" &&
           !sale.station().open(data::impaprox::table).contains(data::impaprox::byCodigo, product[estoque::classi]);
}

}  // namespace

std::optional<FoundProduct> findProduct(const Sale& sale, std::string_view code) {
    const tables::Table products = sale.station().open(*sale.policy().products);
    if (sale.policy().readsScaleLabels && sale.settings()[config::tpbalanca] == "0") {
        if (auto weighed = findByLabel(products, code)) return weighed;
    }
    // The product code goes before the bar code, so a text that matches both finds the product by
    // its code.
    if (auto product = products.find(estoque::byCodigo, code)) return FoundProduct{*std::move(product)};
    // Another store's bar codes mean nothing here.
    if (sale.policy().products != &estoque::table) return std::nullopt;
    if (auto product = products.find(estoque::byCodexp, code)) return FoundProduct{*std::move(product), true};
    return std::nullopt;
}

Result<Item> holdItem(const Sale& sale, const Row& product) {
    // These refusals come before the lock, so a product that cannot be sold is never held.
    if (sale.policy().needsNcm && isBlank(product[estoque::classi])) return refusal("Produto Faltando <NCM>");
    if (lacksTaxEstimate(sale, product)) return refusal("NCM NAO CASDASTRADO NA TABELA DO <IBPT>");
    auto held = holding(sale.station().open(*sale.policy().products).lock(product));
    if (!held) return held.error();

    // The item is built from the row that the lock returned, not from the one the caller had found
    // earlier.
    Item item{std::move(*held)};
    item.returned = sale.isReturning();
    const std::string description = item.product[estoque::desc];
    item.description =
        trimRight(sale.policy().keepsStoredDescriptions ? description : common::acerta(sale.station(), description));
    item.unit = item.product[estoque::emb];
    item.ipiRate = item.product[estoque::ipi];
    return item;
}

Result<Decimal> listPrice(const Sale& sale, const Item& item, std::string_view whenNotPositive) {
    // When the item is priced by another row, that row replaces the product here, but the free
    // code below is still looked for in the product itself.
    const auto price = priceOf(sale.station(), item.pricedBy.value_or(item.product), sale.terms.priceMode);
    if (!price) return price;

    const Policy& policy = sale.policy();
    // Codes that begin with "0000" may go out at zero where the policy has free codes, but not
    // come back as returns.
    const bool free = policy.hasFreeCodes && !item.returned && item.product[estoque::codigo].starts_with("0000");
    if (*price <= 0 && !free && !sale.station().switches().valorvenda) return refusal(std::string{whenNotPositive});

    // A return is not cut to cents by these settings; its price keeps the decimals of the
    // `unitario` column.
    const bool inCents = !item.returned && (policy.alwaysRoundsPrices || !isBlank(sale.settings()[config::mimpres]));
    return price->rounded(inCents ? 2 : saida::unitario.decimals);
}

Decimal weightOf(Decimal labelAmount, Decimal price) {
    // A label of 12.50 at 7.99 gives 1.564. The test on the price also prevents a division by
    // zero.
    return price > 0 ? (labelAmount / price).rounded(3) : 0;
}

ProductHistory historyOf(const Sale& sale, std::string_view code) {
    ProductHistory history;
    for (const Row& line : sale.lines()) {
        if (line[saida::codigo] != code) continue;
        (isReturn(line) ? history.returned : history.sold) += line[saida::quantidade];
        // This asks whether a price was noted yet, not whether it is zero, so a first line at 0
        // still counts. Without a sale line the price stays empty.
        if (!isReturn(line) && !history.price) history.price = line[saida::unitario];
    }
    return history;
}

Result<void> checkQuantity(const Sale& sale, const Item& item) {
    const common::Switches& switches = sale.station().switches();
    // Without stock a line has nothing to give back, and so no quantity below one piece.
    const bool mayBeNegative = !sale.policy().hasReturnLines && sale.policy().movesStock && switches.aceitadev;
    // Where negative quantities are accepted, zero counts as giving up the line and carries no
    // message.
    if (item.quantity == 0 && mayBeNegative) return Error{ErrorNumber::cancelled, {}};
    if (item.quantity <= 0 && !mayBeNegative) return refusal("Quantidade zerada ou negativa não é válida!");

    const Decimal stock = item.product[estoque::quant];
    // Counters that do not move stock need only the check of the sign.
    if (!sale.policy().movesStock) return {};
    if (!item.returned && !switches.msalzero && item.quantity > stock) {
        return refusal(format("Quantidade de saida maior que estoque ->{}.", formatNumber(stock, "999999")));
    }
    if (item.returned && !switches.aceitadev && !isBlank(sale.recalled()[data::notasaid::tipo1])) {
        const ProductHistory history = historyOf(sale, item.product[estoque::codigo]);
        // With 5 sold and 3 returned, 2 more may come back but not 3. A product without a sale
        // line has no price and is not measured.
        if (history.price && history.returned + item.quantity > history.sold) {
            return refusal("Quantidade de devolucao maior do que consta na Nota.");
        }
    }
    return {};
}

bool exceedsSubtotal(const Sale& sale, const Item& item) {
    // Only answers the question and refuses nothing. A return worth exactly the subtotal does not
    // exceed it.
    return item.returned && !sale.station().switches().aceitadev && item.price * item.quantity > sale.tally().subtotal;
}

Result<void> checkLinesMayChange(const common::Station& station) {
    // Both conditions are needed: a station of type "S" with `servativ` off may still change
    // lines.
    if (station.switches().tipodesistema != "S" || !station.switches().servativ) return {};
    return refusal("Servidor de Loja não Altera/Exclui ou Inclui Produto");
}

}  // namespace orvak::sale
