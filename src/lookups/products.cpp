/*
 * Offers products, raw materials, references and batches for choosing. Most lists are a
 * description handed to the shared pick list, with row order and search mode picked to agree. The
 * main product list is a class, because its buttons search, reorder and narrow the same rows and
 * must remember state between presses. What it was narrowed to is written into an object of the
 * caller, so the next opening can start from it. The search mode in the station's switches is
 * shared too: the product list changes it, and the raw material lists read it.
 */
#include "lookups/products.h"

#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "lookups/engine/pick_list.h"
#include "lookups/engine/row_list.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;
using forms::Key;
using tables::Row;

constexpr int descriptionWidth = 36;
constexpr int priceWidth = 10;
constexpr int shortTextWidth = 12;

// The switch `decimalq` decides whether quantities are shown with three decimals or as whole
// numbers.
Column balanceColumn(const Station& station) {
    return Column{"Saldo", estoque::quant}.picture(station.switches().decimalq ? "9999999.999" : "9999999999");
}

/// Without a `usualPicture`, the price is shown as it is stored.
Column priceColumn(const Station& station, std::string header, const tables::NumberField& field,
                   const std::string& usualPicture = {}) {
    // The switch overrides the caller's picture. The import list asks for "99999,999.99", but gets
    // "99999,999.999" while the switch is on.
    const bool threeDecimals = station.switches().precocommaisdetrescasasdecimal;
    return Column{std::move(header), field}.picture(threeDecimals ? "99999,999.999" : usualPicture).width(priceWidth);
}

/// The product list, whose search box waits for one of four buttons.
class ProductList {
public:
    /// Narrowed as the last opening left `kept`; with a `type`, only the rows of that `tipo`.
    ProductList(Station& station, ProductNarrowing& kept, std::string type)
        : station_{station}, type_{std::move(type)}, kept_{kept}, list_{station, rowsOf(station), describe(station)} {
        // The list is first brought to its unsearched state, with just the type applied, and the
        // kept narrowing comes on top. `narrowAsKept` relies on this order: when nothing was kept,
        // it returns and leaves the rows as `showAll` set them.
        showAll();
        narrowAsKept();
        // The handlers hold `this`, so the object must stay where it was built while the list
        // runs. `pickProduct` sees to that by running it as a temporary, which lives until `run()`
        // has returned.
        list_.onTyping([this](Key key) { return notice(key); });
        auto& buttons = list_.form().buttons();
        const auto searching = [this] { return list_.isBoxOpen(); };
        buttons.button("&Descrição ", [this] { seekBy(estoque::byDesc); }).enabledWhen(searching);
        buttons.button("&Código", [this] { seekBy(estoque::byCodigo); }).enabledWhen(searching);
        buttons.button("&Referência", [this] { narrowToReference(); }).enabledWhen(searching);
        // This button can also be used with the box closed, after one of the other three searches
        // has set `wordOffered_`. The user can then try the same text as a word without typing it
        // again.
        buttons.button("Por &Palavra", [this] { narrowToWord(); }).enabledWhen([this] {
            return list_.isBoxOpen() || wordOffered_;
        });
        // Goes back to the rows of the list's type and forgets the narrowing in the caller's
        // object as well, so the next opening does not bring it back.
        buttons.button("&Nova Pesquisa", forms::Icon::search, [this] {
            showAll();
            kept_ = {};
            list_.openEmptyBox();
        });
    }

    Choice run() { return list_.run(); }

private:
    // This and `describe` are static because they run while `list_` is still being constructed.
    // They work from the station they are given and touch no member.
    static TableRows rowsOf(const Station& station) {
        const bool byCode = searchesByCode(station.switches().tipoprocura);
        return TableRows{station.open(estoque::table), byCode ? &estoque::byCodigo : &estoque::byDesc};
    }

    // Typing goes into the box, and no `find` is given: the rows are searched when a button is
    // pressed.
    static ListDescription describe(const Station& station) {
        return {.id = "tabest",
                .title = "Tabela de Produto",
                .columns = {{"Código", estoque::codigo},
                            Column{"Descrição", estoque::desc}.width(descriptionWidth),
                            priceColumn(station, "Atacado", estoque::prazo),
                            priceColumn(station, "Venda", estoque::venda),
                            balanceColumn(station),
                            {"Ref Alternativa", estoque::codesp},
                            {"Uni", estoque::emb},
                            Column{"Fornecedor", estoque::fornec}.width(shortTextWidth)},
                .start = Start::last,
                .search = {.typing = Search::Typing::inBox, .accepts = isNameKey}};
    }

    /// Whoever works this list by keyboard searches by description from then on, here and in the other lists of goods.
    bool notice(Key key) {
        // Enter and Escape do not count as working the list by keyboard, so they change neither
        // the search mode nor the order.
        if (key == Key::enter || key == Key::escape) return false;
        station_.switches().tipoprocura = "SD";
        // The keys from F2 to F11 leave the order alone, while a letter sorts the rows by
        // description. The test compares enum values, so it depends on the function keys standing
        // together and in sequence in `Key`.
        if (key < Key::f2 || key > Key::f11) list_.rows().orderBy(estoque::byDesc);
        return false;
    }

    // The order is set first because `seek` looks the text up in the order then in force. The box
    // is closed last, after its text has been used.
    void seekBy(const tables::IndexDef& order) {
        list_.rows().orderBy(order);
        list_.rows().seek(list_.searchText());
        wordOffered_ = true;
        list_.endSearch();
    }

    void narrowToReference() {
        TableRows& rows = list_.rows();
        const ProductNarrowing wanted{ProductNarrowing::By::reference, shortText()};
        // `findFirst` moves the list, so the position is saved to put the user back on the same
        // row if the reference is not there.
        const auto before = rows.position();
        // The narrowing is tried only after a matching row was found. On failure `kept_` is left
        // as it was, so an earlier narrowing is still remembered, unlike in `narrowToWord`.
        if (rows.findFirst(testOf(wanted)) && rows.narrow(testOf(wanted))) {
            kept_ = wanted;
        } else {
            rows.moveTo(before);
            tellNotFound();
        }
        wordOffered_ = true;
        list_.endSearch();
    }

    void narrowToWord() {
        // The text is taken before anything else changes. The old narrowing is then dropped, so
        // the word is looked for among the rows of the type and not just within the last result.
        // It stays dropped even when the word is not found.
        const ProductNarrowing wanted{ProductNarrowing::By::word, shortText()};
        showAll();
        kept_ = {};
        // An empty word would be contained in any description, so it is refused here and reported
        // as not found.
        if (!wanted.text.empty() && list_.rows().narrow(testOf(wanted))) {
            kept_ = wanted;
        } else {
            tellNotFound();
        }
        // With the word search done, the button is off again until the box is opened or another
        // search is made.
        wordOffered_ = false;
        list_.endSearch();
    }

    /// The rows that a narrowing shows, of this list's type.
    TableRows::Test testOf(const ProductNarrowing& narrowing) const {
        // The narrowing is copied into the test, which therefore does not depend on the local
        // `wanted` of the method that asked for it. A reference has to equal `codesp` in full,
        // while a word may stand anywhere in the description. The type is checked first in both
        // cases.
        return [this, narrowing](const Row& row) {
            if (!isOfType(row)) return false;
            if (narrowing.by == ProductNarrowing::By::reference) return row[estoque::codesp] == narrowing.text;
            return contains(row[estoque::desc], narrowing.text);
        };
    }

    /// The caller's product table has stayed narrowed since the list last closed; a narrowing that no row passes any
    /// more is dropped.
    void narrowAsKept() {
        if (kept_.by == ProductNarrowing::By::nothing) return;
        if (!list_.rows().narrow(testOf(kept_))) {
            // `kept_` refers to the caller's object, so clearing it here also stops later openings
            // from trying this narrowing again.
            kept_ = {};
            return;
        }
        list_.rows().last();
    }

    void showAll() {
        // Widening comes first, so that the type is tested against the whole table and not against
        // what an earlier search left. With an empty type there is nothing more to do. If no row
        // has the type, the move to the last row is skipped.
        list_.rows().widen();
        if (!type_.empty() && list_.rows().narrow([this](const Row& row) { return isOfType(row); }))
            list_.rows().last();
    }

    bool isOfType(const Row& row) const { return type_.empty() || row[estoque::tipo] == type_; }
    // The text is trimmed and cut to the width of `codesp`. The word search uses it too, so a word
    // longer than a reference is matched by its beginning alone.
    std::string shortText() const { return left(trim(list_.searchText()), estoque::codesp.width); }
    void tellNotFound() const { station_.tell("Referencia não cadastrada", common::attentionTitle); }

    Station& station_;
    std::string type_;
    // A reference to the caller's object, which must outlive this list. Assigning to it is how the
    // result of a search reaches the next opening.
    ProductNarrowing& kept_;
    PickList list_;
    // True after a search by description, code or reference, and false again after a word search.
    bool wordOffered_ = false;
};

}  // namespace

Choice pickProduct(Station& station, ProductNarrowing& kept, const std::string& type) {
    return ProductList{station, kept, type}.run();
}

std::unique_ptr<PickList> productByPriceList(Station& station) {
    // The rows are sorted by sale price to go with `seekPrice`, which does the finding.
    auto made = std::make_unique<PickList>(station, TableRows{station.open(estoque::table), &estoque::byVenda},
                                           ListDescription{.id = "tabestv",
                                                           .title = "Tabela de Mercadoria",
                                                           .columns = {{"Código", estoque::codigo},
                                                                       {"Descrição", estoque::desc},
                                                                       {"Uni", estoque::unidade},
                                                                       {"Venda", estoque::venda},
                                                                       Column{"Saldo", estoque::quant}.picture("99999"),
                                                                       {"Local", estoque::local}},
                                                           .start = Start::last,
                                                           .search = {.accepts = isPriceKey, .find = seekPrice},
                                                           .fullScreen = true});
    PickList& list = *made;
    // Refuses a choice while the search text is too long for a price: "1234567,89" has ten
    // characters and passes, while one more digit brings the message. `station` is held by
    // reference and must outlive the returned list; `list` stays valid because it is on the heap.
    list.onChoosing([&station, &list] {
        constexpr std::size_t longestPrice = 10;
        if (list.searchText().size() <= longestPrice) return true;
        station.tell("Valor inválido", common::attentionTitle);
        return false;
    });
    return made;
}

Choice pickProductByPrice(Station& station) {
    return productByPriceList(station)->run();
}

Choice pickProductForImport(Station& station) {
    // Order and search are both fixed to description here, so the import list ignores the
    // `tipoprocura` that the user's other searches have set.
    return pick(station, TableRows{station.open(estoque::table), &estoque::byDesc},
                {.id = "tabxml",
                 .heading = "Tabela de Estoque",
                 .columns = {{"Código", estoque::codigo},
                             Column{"Descrição", estoque::desc}.width(descriptionWidth),
                             {"Uni", estoque::emb},
                             priceColumn(station, "Valor Unitario", estoque::venda, "99999,999.99"),
                             {"ST", estoque::situ},
                             {"CST", estoque::ccf},
                             {"IAT", estoque::iat},
                             {"IPPT", estoque::ippt},
                             balanceColumn(station),
                             {"Alq", estoque::cf}},
                 .start = Start::last,
                 .search = goodsSearch("D", nearest())});
}

Choice pickRawMaterial(Station& station) {
    // The same mode picks the index and the search below. The two must agree, or the text typed
    // would be looked up in rows sorted by something else. Typing in the product list sets this
    // mode to "SD", which therefore affects this list as well.
    const std::string& mode = station.switches().tipoprocura;
    return pick(station,
                TableRows{station.open(matprim::table), searchesByCode(mode) ? &matprim::byCodigo : &matprim::byDesc},
                {.id = "tabmat",
                 .heading = "Tabela de Materia Prima",
                 .columns = {{"Código", matprim::codigo},
                             Column{"Descrição", matprim::desc}.width(descriptionWidth),
                             priceColumn(station, "Atacado", matprim::prazo),
                             priceColumn(station, "Venda", matprim::venda),
                             balanceColumn(station),
                             {"Local", matprim::local},
                             {"Uni", matprim::emb},
                             Column{"Fornecedor", matprim::fornec}.width(shortTextWidth)},
                 .start = Start::last,
                 .search = goodsSearch(mode, nearest())});
}

// Follows the search mode in the same way as `pickRawMaterial`, but shows the one price in
// `compra` in place of the two selling prices.
Choice pickRawMaterialForSheet(Station& station) {
    const std::string& mode = station.switches().tipoprocura;
    return pick(station,
                TableRows{station.open(matprim::table), searchesByCode(mode) ? &matprim::byCodigo : &matprim::byDesc},
                {.id = "tabmat1",
                 .columns = {{"Código", matprim::codigo},
                             Column{"Descrição", matprim::desc}.width(descriptionWidth),
                             priceColumn(station, "Custo", matprim::compra),
                             balanceColumn(station),
                             {"Local", matprim::local},
                             {"Uni", matprim::emb},
                             Column{"Fornecedor", matprim::fornec}.width(shortTextWidth)},
                 .start = Start::last,
                 .search = goodsSearch(mode, nearest())});
}

std::unique_ptr<PickList> referenceList(Station& station) {
    // Sorted by description, with `nearest()` doing the search, whatever the station's search mode
    // is.
    return makeList(station, TableRows{station.open(familia::table), &familia::byDesc},
                    {.id = "tbref",
                     .heading = "Tabela de Referência Grade",
                     .columns = {{"Código", familia::codigo}, {"Descrição", familia::desc}, {"Cores", familia::cores}},
                     .start = Start::last,
                     .search = {.accepts = isNameKey, .find = nearest()}});
}

Choice pickReference(Station& station) {
    return referenceList(station)->run();
}

Choice pickBatch(Station& station, const std::string& product) {
    std::vector<Row> batches = station.open(lote::table).matching(lote::byCodigoLote, product).toVector();
    // Batches with nothing left are taken out before the list is made. Of the quantities 5, 0 and
    // -2, just the 5 remains.
    std::erase_if(batches, [](const Row& batch) { return batch[lote::quantidade] <= 0; });
    return pickAmong(station, std::move(batches),
                     {.id = "tablote",
                      .title = "Tabela de Lote",
                      .columns = {{"Código", lote::codigo},
                                  {"Lote", lote::lote},
                                  {"Desc", lote::desc},
                                  {"Data", lote::data},
                                  {"Quantidade", lote::quantidade}},
                      .editable = true,
                      .confirm = [&](const Row& batch) { return station.ask("Confirma Lote " + batch[lote::lote]); },
                      .origin = station.open(lote::table),
                      .belongs =
                          [product](const Row& batch) {
                              // Repeats for a single row the two conditions that chose the batches
                              // above, so a change to one must be made to the other. Trailing
                              // spaces are cut on both sides, so a code stored as "A1  " still
                              // equals "A1". `product` is captured by copy, so the test does not
                              // depend on the caller's string.
                              return trimRight(batch[lote::codigo]) == trimRight(product) &&
                                     batch[lote::quantidade] > 0;
                          }});
}

}  // namespace orvak::lookups
