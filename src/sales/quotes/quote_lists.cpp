/*
 * Builds the product lists from which a quote takes goods of another store's catalogue, or a
 * substitute from this store's stock. Two of them run through `TextSearchList`, which adds buttons
 * to a pick list: the text typed in the search box does nothing until a button says whether it is
 * a description, a code or a reference. Descriptions and codes move the list to a place in the
 * matching order, while a reference hides the other rows. The price list needs none of this and
 * goes straight to `lookups::pick`.
 */
#include "sales/quotes/quote_lists.h"

#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "lookups/engine/pick_list.h"
#include "platform/base/text.h"

namespace orvak::quotes {
namespace {

namespace estoque = data::estoque;
namespace outroest = data::outroest;
using common::Station;
using forms::Key;
using lookups::Column;
using lookups::PickList;
using lookups::TableRows;
using tables::Row;

constexpr int descriptionWidth = 36;

// With `decimalq` set, three of the ten digits go to decimals, which leaves seven whole ones.
// Without it the picture has no place for a fraction.
Column balance(const Station& station, const tables::NumberField& field) {
    return Column{"Saldo", field}.picture(station.switches().decimalq ? "9999999.999" : "9999999999");
}

Column price(const Station& station, std::string header, const tables::NumberField& field) {
    return Column{std::move(header), field}.picture(station.switches().precocommaisdetrescasasdecimal ? "99999,999.999"
                                                                                                      : "");
}

/// What tells the two lists that search by text apart.
struct TextSearch {
    // Each table brings its own index for the "Descrição" button, so the order comes with the list
    // and is not fixed in the class.
    const tables::IndexDef* descriptionOrder;
    /// Typing a letter in the list opens the box, in the order of the bar codes.
    bool typingOpensBox;
    /// "Nova Pesquisa" shows the whole list again.
    bool widensOnNewSearch;
};

/// A list of goods whose search box waits for one of three buttons.
class TextSearchList {
public:
    // The callbacks keep `this`, so the object must stay where it was built until `run` returns.
    // Both callers do so by running it as a temporary within one expression.
    TextSearchList(Station& station, TableRows rows, lookups::ListDescription description, TextSearch search)
        : station_{station}, search_{search}, list_{station, std::move(rows), std::move(description)} {
        list_.onTyping([this](Key key) { return notice(key); });
        auto& buttons = list_.form().buttons();
        // The three buttons read the text of the search box, so they are enabled only while it is
        // open. "Nova Pesquisa" stays available, since it is what opens the box.
        const auto searching = [this] { return list_.isBoxOpen(); };
        buttons.button("&Descrição ", [this] { seekBy(*search_.descriptionOrder); }).enabledWhen(searching);
        buttons.button("&Código", [this] { seekBy(estoque::byCodigo); }).enabledWhen(searching);
        buttons.button("&Referência", [this] { narrowToReference(); }).enabledWhen(searching);
        buttons.button("&Nova Pesquisa", forms::Icon::search, [this] {
            // Widening comes before the box opens, so the new search starts over the whole list.
            // Without the switch, an earlier reference still limits what is shown.
            if (search_.widensOnNewSearch) list_.rows().widen();
            list_.openEmptyBox();
        });
    }

    lookups::Choice run() {
        auto chosen = list_.run();
        // The choice is taken first and only then is the narrowing undone, so a reference filter
        // does not outlast the list whether or not something was chosen.
        list_.rows().widen();
        return chosen;
    }

private:
    // Answers false on every path, even after changing the order, so the key still goes on to the
    // list. Enter and Esc end the list and are no search, hence they leave `tipoprocura` as it
    // was.
    bool notice(Key key) {
        if (key == Key::enter || key == Key::escape) return false;
        station_.switches().tipoprocura = "SD";
        // F2 to F11 do not change the order. The test compares key values, so it relies on the
        // function keys standing next to each other in `Key`.
        if (search_.typingOpensBox && (key < Key::f2 || key > Key::f11)) list_.rows().orderBy(estoque::byCodexp);
        return false;
    }

    // The order has to change before the seek, which looks for the text in the current order. The
    // text is read before `endSearch` ends the search it belongs to.
    void seekBy(const tables::IndexDef& order) {
        list_.rows().orderBy(order);
        list_.rows().seek(list_.searchText());
        list_.endSearch();
    }

    void narrowToReference() {
        TableRows& rows = list_.rows();
        // The text is cut to the width of the field, since a longer one could never be the
        // beginning of a stored reference. Typing R1 keeps both R1 and R10.
        const std::string reference = left(trim(list_.searchText()), estoque::codesp.width);
        const auto hasReference = [&](const Row& row) { return row[estoque::codesp].starts_with(reference); };
        const auto before = rows.position();
        // An empty reference would match every row, so it counts as not found. The search for a
        // first match comes before the narrowing, and since it may move the list, a failure puts
        // the list back where it stood. The message then comes up over the same rows as before.
        if (reference.empty() || !rows.findFirst(hasReference) || !rows.narrow(hasReference)) {
            rows.moveTo(before);
            station_.tell("Referencia não cadastrada", common::attentionTitle);
        }
        list_.endSearch();
    }

    Station& station_;
    TextSearch search_;
    PickList list_;
};

}  // namespace

lookups::Choice pickOtherStoreProduct(Station& station) {
    return TextSearchList{station,
                          TableRows{station.open(outroest::table), &outroest::byCodexp},
                          {.id = "taborc",
                           .title = "Tabela de Produto",
                           .columns = {{"Código", outroest::codigo},
                                       Column{"Descrição", outroest::desc}.width(descriptionWidth),
                                       price(station, "Atacado", outroest::prazo),
                                       price(station, "Venda", outroest::venda),
                                       balance(station, outroest::quant),
                                       {"Ref Alternativa", outroest::codesp},
                                       {"Uni", outroest::emb},
                                       Column{"Fornecedor", outroest::fornec}.width(12)},
                           .start = lookups::Start::last,
                           .search = {.typing = lookups::Search::Typing::inBox, .accepts = lookups::isNameKey}},
                          {.descriptionOrder = &outroest::byDesc, .typingOpensBox = true, .widensOnNewSearch = true}}
        .run();
}

// The rows must be in `byVenda` order, because `seekPrice` goes to a place in that order. Only
// price keys are accepted, so this list has no search by description, code or reference.
lookups::Choice pickOtherStoreProductByPrice(Station& station) {
    return lookups::pick(station, TableRows{station.open(outroest::table), &outroest::byVenda},
                         {.id = "taborc1",
                          .title = "Tabela de Mercadoria",
                          .columns = {{"Código", outroest::codigo},
                                      Column{"Descrição", outroest::desc}.width(descriptionWidth),
                                      {"Uni", outroest::emb},
                                      {"Venda", outroest::venda},
                                      {"Local", outroest::local},
                                      Column{"Saldo", outroest::quant}.picture("99999")},
                          .start = lookups::Start::last,
                          .search = {.accepts = lookups::isPriceKey, .find = lookups::seekPrice},
                          .fullScreen = true});
}

// No typing rule is given here, and `typingOpensBox` is off, so a letter typed in the list neither
// opens the box nor changes the order. With `widensOnNewSearch` off, only the end of `run` lifts a
// reference filter.
lookups::Choice pickSupplyingProduct(Station& station) {
    return TextSearchList{station,
                          TableRows{station.open(estoque::table), &estoque::byDesc},
                          {.id = "tmptab1",
                           .title = "Tabela de Produto",
                           .columns = {{"Código", estoque::codigo},
                                       Column{"Descrição", estoque::desc}.width(descriptionWidth),
                                       price(station, "Atacado", estoque::compra),
                                       price(station, "Venda", estoque::venda),
                                       balance(station, estoque::quant),
                                       {"Ref Alternativa", estoque::codesp}},
                           .start = lookups::Start::last},
                          {.descriptionOrder = &estoque::byDesc, .typingOpensBox = false, .widensOnNewSearch = false}}
        .run();
}

}  // namespace orvak::quotes
