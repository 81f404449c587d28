/*
 * Defines the stock-moving acts that the soak rounds interrupt and recover, with the helpers that
 * set them up and carry them out. An act's `prepare` writes a starting state into an installation
 * and its `work` may then run on a copy of it, so the two pass state through the tables. That is
 * why acts look up their sale, note or order again rather than being handed it. `putBack` settles
 * what an interrupted `work` left behind, and `standsBy`, where given, reads the tables for the
 * act's outcome. Refusals become exceptions through `orThrow`, so a refused step does not pass for
 * a finished one.
 */
#include "soak/put_back_acts.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "common/access/permissions.h"
#include "data/seeds.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/gordem.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "demo/installation.h"
#include "drive/unattended_shell.h"
#include "exchange/transfers/stock_transfer.h"
#include "fiscal/senders/undo_sale.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "sales/quotes/cancellation_undo.h"
#include "sales/quotes/conversion.h"
#include "sales/sale/items.h"
#include "sales/sale/policy.h"
#include "sales/sale/sale.h"
#include "soak/clothing_order.h"
#include "soak/production_order.h"
#include "soak/purchase_operations.h"
#include "stock/entries/direct_entries.h"
#include "stock/entries/typed_note.h"
#include "stock/production/cutting_order.h"
#include "stock/production/materials_order.h"
#include "stock/production/production_entry.h"

namespace orvak::soak {

// Reads the balance without locking the row, so the figure holds for the moment of reading. The
// product must exist, since a code that is not found has no fallback balance.
Decimal productBalance(const common::Station& station, std::string_view product) {
    return station.open(data::estoque::table)
        .find(data::estoque::byCodigo, {std::string{product}})
        .value()[data::estoque::quant];
}

void enterProduct(common::Station& station, Decimal quantity, std::string_view code) {
    // The row is locked rather than just found, and the lock lives in this local until the
    // function returns, so it still covers the product while the entry is made.
    tables::LockedRow product =
        station.open(data::estoque::table).lock(data::estoque::byCodigo, {std::string{code}}).value();
    stock::enterDirectly(station, product, quantity, station.day(), stock::EntryDating::keepsDate).orThrow();
}

namespace {

using common::Station;
namespace estoque = data::estoque;

/// The product that most acts and the second station move.
constexpr std::string_view moved = "1001";
/// The one that the production order moves by 2.
constexpr std::string_view produced = "1001GGAZ";

// Rings up one line and leaves the sale open: nothing here closes it, and later code reaches it by
// building another `Sale` on the same station and policy. The customer and seller are fixed, so
// the callers differ by policy, product and quantity alone.
void sell(Station& station, const sale::Policy& policy, std::string_view code, Decimal quantity) {
    sale::Sale sale{station, policy};
    sale.terms.seller = "000";
    sale.terms.customer = "0100001";
    auto item = sale::holdItem(sale, sale::findProduct(sale, std::string{code}).value().product);
    // Checked before the first `item->`, because a refused hold has no item to fill in.
    item.orThrow();
    item->price = sale::listPrice(sale, *item).value();
    // The quantity has to be set before `checkQuantity`, which judges the item as it stands, and
    // both come before `add` writes the line.
    item->quantity = quantity;
    sale::checkQuantity(sale, *item).orThrow();
    sale.add(*item).orThrow();
}

void sellThree(Station& station, const sale::Policy& policy) {
    sell(station, policy, moved, 3);
}

/// Sells three of the product at the NFC-e counter and closes the sale, whose number it answers.
std::string closeSaleOfThree(Station& station) {
    sellThree(station, sale::nfcePolicy);
    // A second `Sale` object on the same station and policy takes up the sale that `sellThree`
    // left open. With another policy here, the three pieces would not be what gets closed.
    sale::Sale sale{station, sale::nfcePolicy};
    sale.close().orThrow();
    return sale.number();
}

// Answers the number of the first sale header, whichever that is, so it suits an installation
// holding just the sale that the act's preparation closed. With no sale at all, `value()` has
// nothing to give.
std::string onlySale(const Station& station) {
    return station.open(data::notasaid::table).rows().first().value()[data::notasaid::nota];
}

/// The paper note of ten typed at the manual entry, whose item is then changed or removed.
const stock::PurchaseHeader typedNote{.codigo = "000123   ", .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};

/// The typed note's line of the moved product, as the note's screen lists it.
stock::TypedItem listedItem(const Station& station) {
    // The line is read afresh from the note, because changing or removing an item needs it as
    // currently stored. A copy is returned, so it outlives the list walked here.
    for (const stock::TypedItem& item : stock::itemsOf(station, typedNote.codigo, typedNote.cod_fornec)) {
        if (item.codigo == moved) return item;
    }
    // Reached when `typeNoteOfTen` has not run on this installation, or when the line has already
    // been removed.
    throw std::logic_error{"the typed note has no line of the moved product"};
}

void typeNoteOfTen(Station& station) {
    // The closing 60 is the value of the line, 10 pieces at 6. The acts that follow keep to the
    // same sum: 12 pieces at 6 give 72, and removing the line gives 0.
    stock::addItem(station, typedNote, {.codigo = std::string{moved}, .cfop = "1102", .unitario = 6, .quantidade = 10},
                   60)
        .orThrow();
}

constexpr std::string_view archivedInvoice = "457";

/// A closed sale, given the NF-e number 457 and then undone as cancelled: its lines wait in the archive.
void archiveSaleOfThree(Station& station) {
    const std::string nota = closeSaleOfThree(station);
    // The invoice number must be on the header before the undo, because the restoring act finds
    // the archived sale by it. It is stored padded to seven digits, "0000457", while the search is
    // given "457".
    station.open(data::notasaid::table)
        .update(*station.open(data::notasaid::table).find(data::notasaid::byNota, nota),
                [](tables::Row& header) { header.set(data::notasaid::nf_fiscal, "0000457"); })
        .orThrow();
    senders::undoSale(station, nota).orThrow();
}

// True when there is no sale header whatever, not when one given sale is absent, so a further sale
// in the installation would hide the removal. The "noterestored" act uses the opposite: its
// preparation empties the table, and a header appearing means the note is back.
bool saleIsGone(const Station& station) {
    return !station.open(data::notasaid::table).rows().first().has_value();
}

// Stands in for acts that need no setup. The rounds call `prepare` without testing it for null, so
// a null pointer would not do here, unlike in `standsBy`.
void nothing(Station&) {}

// Appends rows given as text, the first line naming the columns and `|` parting the fields. They
// go straight into the table, past the quote and sale code, and the table's file is created if it
// does not exist yet.
void add(Station& station, const tables::TableDef& table, std::string_view rows) {
    station.file(table).openOrCreate().appendAll(data::parseRows(table, rows));
}

/// The other store's closed quote of three pieces of reference R1001, which this store's product supplies.
constexpr std::string_view otherStoreQuote = "0900001";

void closeQuoteOfThree(Station& station) {
    // Gives product 1001 the reference that the quote's line carries in `referencia`. The line's
    // own code, A1001, belongs to the other store, so this reference is what ties it to a product
    // here.
    station.open(estoque::table)
        .update(station.open(estoque::table).find(estoque::byCodigo, {std::string{moved}}).value(),
                [](tables::Row& product) { product.set(estoque::codesp, "R1001"); })
        .orThrow();
    add(station, data::pnotasai::table, format("nota|cliente|vendedor|total\n{}|0100001|000|150", otherStoreQuote));
    // The amounts agree with the header above: 3 pieces at 50 make 150, both as the line's total
    // and as the quote's.
    add(station, data::proposta::table,
        format("nota|cliente|vendedor|tipo_c_d|codigo|referencia|desc|quantidade|unitario|total1|item|emp|datal\n"
               "{}|0100001|000|C|A1001|R1001|POLO DA OUTRA LOJA|3|50|150|1|{}|{}",
               otherStoreQuote, station.emp(), station.day().ymd()));
}

// The sale made from a quote keeps the quote's number, so finding that number among the sale
// headers shows that the conversion went through.
bool quoteIsSold(const Station& station) {
    return station.open(data::notasaid::table).contains(data::notasaid::byNota, otherStoreQuote);
}

/// "Gera Venda" of the quote, as its screen plans and writes it.
void convertQuoteOfThree(Station& station) {
    quotes::convertQuote(station, otherStoreQuote, quotes::planSupply(station, otherStoreQuote)).orThrow();
}

/// A production order of materials whose one line brings four of the product in.
constexpr std::string_view materialsOrder = "0000077";

void orderFour(Station& station) {
    stock::production::MaterialsOrder order =
        stock::production::openMaterialsOrder(station, std::string{materialsOrder});
    const tables::Row product = station.open(estoque::table).find(estoque::byCodigo, {std::string{moved}}).value();
    stock::production::storeMaterialsItem(station, order, product, 4, 10).orThrow();
}

bool orderIsTransferred(const Station& station) {
    // The search gives only the order's number, the leading part of the key, and takes the nearest
    // row. That row may belong to another order, or there may be none, hence the checks on `line`
    // and `nota` before the transfer mark counts.
    const auto line =
        station.open(data::proposta::table).nearest(data::proposta::byNotaCliente, {std::string{materialsOrder}});
    return line && (*line)[data::proposta::nota] == materialsOrder && (*line)[data::proposta::transferid] == "S";
}

/// The close as its screen works it: the order printed, with the notice on the desktop and the printout opened for
/// nobody, then moved into stock.
void closeMaterialsOrder(Station& station) {
    forms::Desktop desktop;
    std::ostringstream opened;
    const common::Devices& own = station.devices();
    drive::UnattendedShell shell{own.files, opened};
    // A second station over the same files, clock and automation, but with its own shell and
    // desktop, so notices and printouts stay inside this function. The desktop, stream and shell
    // are declared first because the station refers to them and must be destroyed before they are.
    Station screened{{own.files, own.clock, shell, own.automation, &desktop}, station.company()};
    screened.readSwitches();
    screened.admit({demo::userName, demo::userCode}, common::Permissions{});
    // Opened through `screened`, after its switches are read and its user admitted, so that the
    // order and its close work on the same station.
    stock::production::MaterialsOrder order =
        stock::production::openMaterialsOrder(screened, std::string{materialsOrder});
    stock::production::closeMaterialsOrder(screened, order).orThrow();
}

/// The size of the clothing maker's order whose two pieces are entered.
constexpr int enteredSlot = 2;

// Returns a reference to a string that lives as long as the program. The act's `product` is a
// `string_view` of it, which would dangle if the code were returned by value.
const std::string& enteredSize() {
    static const std::string code = clothingSizeCode(enteredSlot);
    return code;
}

/// The order cut and chosen at its entry screen, which gives it its lines to count the pieces entered on.
void cutClothingOrder(Station& station) {
    addClothingOrder(station);
    const std::string order{clothingOrder};
    stock::production::generateCuttingOrder(station, order).orThrow();
    const std::vector<tables::Row> cutting = station.open(data::gordem::table).rows(data::gordem::byRefCor).toVector();
    // Called for the entry lines it stores, so its result is dropped. It needs the cutting rows,
    // which is why they are read only after the order has been generated.
    stock::production::entryLinesOf(station, order, cutting);
}

/// "PCP > Entrada de Produto por Ordem de Producao": the two pieces of the size counted and put into stock.
void enterTwoPieces(Station& station) {
    const tables::Row product = station.open(estoque::table).find(estoque::byCodigo, {enteredSize()}).value();
    // `enteredSlot` serves twice, as the size's slot and as the number of pieces, both 2. Choosing
    // another size would therefore also change how many pieces are entered.
    const stock::production::ProducedPieces pieces{.order = std::string{clothingOrder},
                                                   .reference = std::string{clothingReference},
                                                   .colour = std::string{clothingColour},
                                                   .slot = enteredSlot,
                                                   .product = product,
                                                   .pieces = enteredSlot};
    stock::production::enterProducedPieces(station, pieces).orThrow();
}

bool piecesAreIn(const Station& station) {
    const std::string note = "P" + std::string{clothingOrder};
    // Both the product and the note must match, as other entries of the same size may exist. The
    // note number is "P" followed by the order, compared after trimming the stored field.
    return std::ranges::any_of(station.open(data::entra::table).rows(), [&](const tables::Row& line) {
        return line[data::entra::codigo] == enteredSize() && trim(line[data::entra::n_fiscal]) == note;
    });
}

bool noteIsPosted(const Station& station) {
    return std::ranges::any_of(station.open(data::nfiscal::table).rows(), [](const tables::Row& header) {
        return header[data::nfiscal::codigo] == supplierNoteNumber;
    });
}

/// "PCP > Entrada em Grade" on the clothing maker's demo: two products in one list, posted as one entry.
constexpr std::string_view listedFirst = "500104VM";
constexpr std::string_view listedSecond = "500106PR";

void enterList(Station& station) {
    // Settles an entry left half done before starting a new one, with the same function that the
    // act has as its `putBack`.
    stock::recoverStockEntry(station);
    tables::Table products = station.open(estoque::table);
    std::vector<tables::LockedRow> held;
    // `entries` keeps pointers to the elements of `held`, so the vector must not reallocate while
    // it fills. Without room for both products, adding the second would leave the first pointer
    // dangling; a longer list needs a larger reserve.
    held.reserve(2);
    std::vector<stock::ProductEntry> entries;
    for (const auto& [code, quantity] : {std::pair{listedFirst, 5}, std::pair{listedSecond, 3}}) {
        tables::LockedRow product = products.lock(estoque::byCodigo, {std::string{code}}).value();
        entries.push_back({&held.emplace_back(std::move(product)), Decimal{quantity}});
    }
    // Both products go in as one entry, 5 of the first and 3 of the second, while `held` still
    // keeps their rows locked.
    stock::enterDirectly(station, entries, station.day(), stock::EntryDating::datesToday).orThrow();
}

}  // namespace

void ringUpLine(common::Station& station, std::string_view product, Decimal quantity) {
    sell(station, sale::nfcePolicy, product, quantity);
}

Counts overEveryAct(const std::string& folder,
                    const std::function<Counts(const PutBackAct& act, const std::string& place)>& round) {
    Counts counts;
    for (const PutBackAct& act : putBackActs()) {
        // The act's name becomes a folder name, so names must be unique and fit for a path. An
        // exception from `round` leaves the loop, and the acts after it are not tried.
        const std::string place = folder + "/" + act.name;
        std::filesystem::create_directories(place);
        counts.merge(round(act, place));
    }
    return counts;
}

const std::vector<PutBackAct>& putBackActs() {
    // Built once, on the first call. The fields are positional, so `{}` holds the place of a
    // default `profile` or `alsoMoved` when a later field is set, and an entry that stops at
    // `putBack` has no `standsBy` and is not repeatable. The lambdas convert to plain function
    // pointers, so they cannot capture anything.
    static const std::vector<PutBackAct> all{
        {"transfer",
         moved,
         nothing,
         [](Station& station) { exchange::transferStock(station, std::string{moved}, 10).orThrow(); },
         exchange::recoverStockTransfer,
         {},
         {},
         nullptr,
         true},
        {"directentry",
         moved,
         nothing,
         [](Station& station) { enterProduct(station, 50, moved); },
         stock::recoverStockEntry,
         {},
         {},
         nullptr,
         true},
        {"lineadded",
         moved,
         nothing,
         [](Station& station) { sellThree(station, sale::nfcePolicy); },
         sale::settleInterruptedLine,
         {},
         {},
         nullptr,
         true},
        {"lineremoved", moved, [](Station& station) { sellThree(station, sale::nfcePolicy); },
         [](Station& station) {
             // The fresh `Sale` takes up the one that the preparation left open, whose single line
             // is number 1.
             sale::Sale{station, sale::nfcePolicy}.removeLine(1).orThrow();
         },
         sale::settleInterruptedLine},
        {"ordercancelled", moved, [](Station& station) { sellThree(station, sale::presalePolicy); },
         [](Station& station) {
             // Uses the presale policy, as the preparation did, so that it cancels the order rung
             // up there.
             sale::Sale{station, sale::presalePolicy}.cancel("", sale::Archiving::logged).orThrow();
         },
         sale::settleInterruptedLine},
        {"typeditemchanged", moved, typeNoteOfTen,
         [](Station& station) {
             const stock::ItemInput item{.codigo = std::string{moved}, .cfop = "1102", .unitario = 6, .quantidade = 12};
             stock::changeItem(station, typedNote, listedItem(station), item, false, 72).orThrow();
         },
         stock::recoverPurchaseNote},
        {"typeditemremoved", moved, typeNoteOfTen,
         [](Station& station) { stock::removeItem(station, typedNote, listedItem(station), false, 0).orThrow(); },
         stock::recoverPurchaseNote},
        {"saleundone",
         moved,
         [](Station& station) { closeSaleOfThree(station); },
         [](Station& station) { senders::undoSale(station, onlySale(station)).orThrow(); },
         senders::recoverSaleUndo,
         {},
         {},
         saleIsGone},
        {"noterestored",
         moved,
         archiveSaleOfThree,
         [](Station& station) {
             const auto archived = quotes::findArchivedByInvoice(station, archivedInvoice);
             quotes::restoreCancelledNote(station, archived.value()).orThrow();
         },
         quotes::recoverCancellationUndo,
         {},
         {},
         [](const Station& station) { return !saleIsGone(station); }},
        {"orderexecuted", produced, addProductionOrder,
         [](Station& station) { stock::production::executeOrder(station, productionOrder()).orThrow(); },
         stock::production::recoverOrderExecution},
        {"quoteconverted",
         moved,
         closeQuoteOfThree,
         convertQuoteOfThree,
         quotes::recoverQuoteConversion,
         {},
         {},
         quoteIsSold},
        {"notearchived",
         moved,
         [](Station& station) { closeSaleOfThree(station); },
         [](Station& station) {
             // The same undo as in "saleundone", but with the reason given explicitly; both acts
             // share the put-back and the test that the sale header is gone.
             senders::undoSale(station, onlySale(station), senders::UndoReason::numberVoided).orThrow();
         },
         senders::recoverSaleUndo,
         {},
         {},
         saleIsGone},
        {"materialsclosed",
         moved,
         orderFour,
         closeMaterialsOrder,
         stock::production::recoverMaterialsOrderClose,
         {},
         {},
         orderIsTransferred},
        {"piecesentered",
         enteredSize(),
         cutClothingOrder,
         enterTwoPieces,
         stock::recoverStockEntry,
         "clothing",
         {},
         piecesAreIn,
         true},
        {"noteimported",
         moved,
         prepareSupplierNote,
         importSupplierNote,
         stock::recoverPurchaseNote,
         {},
         {"1002", "1003", "1004", "1005", "1006"},
         noteIsPosted},
        {"listentered",
         listedFirst,
         nothing,
         enterList,
         stock::recoverStockEntry,
         "clothing",
         {listedSecond},
         nullptr,
         true},
    };
    return all;
}

}  // namespace orvak::soak
