#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "common/access/permissions.h"
#include "data/seeds.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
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
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/production_order.h"
#include "soak/purchase_operations.h"
#include "soak/rounds.h"
#include "soak/terminal.h"
#include "stock/entries/direct_entries.h"
#include "stock/entries/typed_note.h"
#include "stock/production/cutting_order.h"
#include "stock/production/materials_order.h"
#include "stock/production/production_entry.h"

namespace orvak::soak {
namespace {

using common::Station;
namespace estoque = data::estoque;

/// The product that most acts and the second station move.
constexpr std::string_view moved = "1001";
/// The one that the production order moves by 2.
constexpr std::string_view produced = "1001GGAZ";
/// The terminal number of the station that goes on working while the first is down.
constexpr int secondStation = 2;
/// What the second station moves at once.
constexpr int leastMoved = 11;
constexpr int mostMoved = 59;

Decimal balanceOf(const Station& station, std::string_view product = moved) {
    return station.open(estoque::table).find(estoque::byCodigo, {std::string{product}}).value()[estoque::quant];
}

void enter(Station& station, Decimal quantity, std::string_view code = moved) {
    tables::LockedRow product = station.open(estoque::table).lock(estoque::byCodigo, {std::string{code}}).value();
    stock::enterDirectly(station, product, quantity, station.day(), stock::EntryDating::keepsDate).orThrow();
}

void sellThree(Station& station, const sale::Policy& policy) {
    sale::Sale sale{station, policy};
    sale.terms.seller = "000";
    sale.terms.customer = "0100001";
    auto item = sale::holdItem(sale, sale::findProduct(sale, std::string{moved}).value().product);
    item.orThrow();
    item->price = sale::listPrice(sale, *item).value();
    item->quantity = 3;
    sale::checkQuantity(sale, *item).orThrow();
    sale.add(*item).orThrow();
}

/// Sells three of the product at the NFC-e counter and closes the sale, whose number it answers.
std::string closeSaleOfThree(Station& station) {
    sellThree(station, sale::nfcePolicy);
    sale::Sale sale{station, sale::nfcePolicy};
    sale.close().orThrow();
    return sale.number();
}

std::string onlySale(const Station& station) {
    return station.open(data::notasaid::table).rows().first().value()[data::notasaid::nota];
}

/// The paper note of ten typed at the manual entry, whose item is then changed or removed.
const stock::PurchaseHeader typedNote{.codigo = "000123   ", .cod_fornec = "01001", .dtent = Date{2026, 3, 9}};

void typeNoteOfTen(Station& station) {
    stock::addItem(station, typedNote, {.codigo = std::string{moved}, .cfop = "1102", .unitario = 6, .quantidade = 10},
                   60)
        .orThrow();
}

constexpr std::string_view archivedInvoice = "457";

/// A closed sale, given the NF-e number 457 and then undone as cancelled: its lines wait in the archive.
void archiveSaleOfThree(Station& station) {
    const std::string nota = closeSaleOfThree(station);
    station.open(data::notasaid::table)
        .update(*station.open(data::notasaid::table).find(data::notasaid::byNota, nota),
                [](tables::Row& header) { header.set(data::notasaid::nf_fiscal, "0000457"); })
        .orThrow();
    senders::undoSale(station, nota).orThrow();
}

/// A journaled act that moves the product, as its screen works it.
struct Act {
    std::string name;
    std::string_view product;
    /// What the act works on, made once in the prepared installation.
    void (*prepare)(Station&);
    void (*work)(Station&);
    /// The put-back that the act's station runs as it starts.
    void (*putBack)(Station&);
    /// The demo installation that the act works in.
    std::string_view profile = {};
    /// Other products that the act moves in the same write, which the second station leaves alone.
    std::vector<std::string_view> alsoMoved = {};
    /// Whether the row that the act writes last, which makes it stand, is in; none where the balances tell it all.
    bool (*standsBy)(const Station&) = nullptr;
};

bool saleIsGone(const Station& station) {
    return !station.open(data::notasaid::table).rows().first().has_value();
}

void nothing(Station&) {}

void add(Station& station, const tables::TableDef& table, std::string_view rows) {
    station.file(table).openOrCreate().appendAll(data::parseRows(table, rows));
}

/// The other store's closed quote of three pieces of reference R1001, which this store's product supplies.
constexpr std::string_view otherStoreQuote = "0900001";

void closeQuoteOfThree(Station& station) {
    station.open(estoque::table)
        .update(station.open(estoque::table).find(estoque::byCodigo, {std::string{moved}}).value(),
                [](tables::Row& product) { product.set(estoque::codesp, "R1001"); })
        .orThrow();
    add(station, data::pnotasai::table, format("nota|cliente|vendedor|total\n{}|0100001|000|150", otherStoreQuote));
    add(station, data::proposta::table,
        format("nota|cliente|vendedor|tipo_c_d|codigo|referencia|desc|quantidade|unitario|total1|item|emp|datal\n"
               "{}|0100001|000|C|A1001|R1001|POLO DA OUTRA LOJA|3|50|150|1|{}|{}",
               otherStoreQuote, station.emp(), station.day().ymd()));
}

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
    Station screened{{own.files, own.clock, shell, own.automation, &desktop}, station.company()};
    screened.readSwitches();
    screened.admit({demo::userName, demo::userCode}, common::Permissions{});
    stock::production::MaterialsOrder order =
        stock::production::openMaterialsOrder(screened, std::string{materialsOrder});
    stock::production::closeMaterialsOrder(screened, order).orThrow();
}

/// The size of the clothing maker's order whose two pieces are entered.
constexpr int enteredSlot = 2;

const std::string& enteredSize() {
    static const std::string code = clothingSizeCode(enteredSlot);
    return code;
}

/// The order cut, as its first entry finds it.
void cutClothingOrder(Station& station) {
    addClothingOrder(station);
    stock::production::generateCuttingOrder(station, std::string{clothingOrder}).orThrow();
}

/// "PCP > Entrada de Produto por Ordem de Producao": the two pieces of the size counted and put into stock.
void enterTwoPieces(Station& station) {
    const tables::Row product = station.open(estoque::table).find(estoque::byCodigo, {enteredSize()}).value();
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
    stock::recoverStockEntry(station);
    tables::Table products = station.open(estoque::table);
    std::vector<tables::LockedRow> held;
    held.reserve(2);
    std::vector<stock::ProductEntry> entries;
    for (const auto& [code, quantity] : {std::pair{listedFirst, 5}, std::pair{listedSecond, 3}}) {
        tables::LockedRow product = products.lock(estoque::byCodigo, {std::string{code}}).value();
        entries.push_back({&held.emplace_back(std::move(product)), Decimal{quantity}});
    }
    stock::enterDirectly(station, entries, station.day(), stock::EntryDating::datesToday).orThrow();
}

const std::vector<Act>& acts() {
    static const std::vector<Act> all{
        {"transfer", moved, nothing,
         [](Station& station) { exchange::transferStock(station, std::string{moved}, 10).orThrow(); },
         exchange::recoverStockTransfer},
        {"directentry", moved, nothing, [](Station& station) { enter(station, 50); }, stock::recoverStockEntry},
        {"lineadded", moved, nothing, [](Station& station) { sellThree(station, sale::nfcePolicy); },
         sale::settleInterruptedLine},
        {"lineremoved", moved, [](Station& station) { sellThree(station, sale::nfcePolicy); },
         [](Station& station) {
             sale::Sale{station, sale::nfcePolicy}.removeLine(1).orThrow();
         },
         sale::settleInterruptedLine},
        {"ordercancelled", moved, [](Station& station) { sellThree(station, sale::presalePolicy); },
         [](Station& station) {
             sale::Sale{station, sale::presalePolicy}.cancel("", sale::Archiving::logged).orThrow();
         },
         sale::settleInterruptedLine},
        {"typeditemchanged", moved, typeNoteOfTen,
         [](Station& station) {
             const stock::ItemInput item{.codigo = std::string{moved}, .cfop = "1102", .unitario = 6, .quantidade = 12};
             stock::changeItem(station, typedNote, item, false, 72).orThrow();
         },
         stock::recoverPurchaseNote},
        {"typeditemremoved", moved, typeNoteOfTen,
         [](Station& station) { stock::removeItem(station, typedNote, std::string{moved}, false, 0).orThrow(); },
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
         piecesAreIn},
        {"noteimported",
         moved,
         prepareSupplierNote,
         importSupplierNote,
         stock::recoverPurchaseNote,
         {},
         {"1002", "1003", "1004", "1005", "1006"},
         noteIsPosted},
        {"listentered", listedFirst, nothing, enterList, stock::recoverStockEntry, "clothing", {listedSecond}},
    };
    return all;
}

/// The second station's movement of the product: an entry or a transfer, of a quantity that the seed chooses.
struct Movement {
    bool entry = true;
    Decimal quantity;
};

/// The quantity is odd and above 10, so never that of one of the acts: a line of the second station equal to the act's
/// own in every field, its second and its record number too, could be told from it by nobody.
Movement movementOf(unsigned seed, int slot, std::size_t point) {
    std::mt19937 random{seed * 7919U + static_cast<unsigned>(slot) * 104729U + static_cast<unsigned>(point)};
    const bool entry = random() % 2 == 0;
    return {entry, Decimal{static_cast<int>(leastMoved + 2 * (random() % ((mostMoved - leastMoved) / 2 + 1)))}};
}

/// The balances of the act's products: the one that the second station moves, then the others.
std::vector<Decimal> balancesOf(const Act& act, const Station& station) {
    std::vector<Decimal> balances{balanceOf(station, act.product)};
    for (const std::string_view other : act.alsoMoved) balances.push_back(balanceOf(station, other));
    return balances;
}

std::string textOf(const std::vector<Decimal>& balances) {
    std::string text;
    for (const Decimal& balance : balances) text += balance.toString() + " ";
    return text;
}

std::vector<Decimal> balancesIn(const std::string& text) {
    std::vector<Decimal> balances;
    std::istringstream words{text};
    for (std::string word; words >> word;) balances.push_back(Decimal::parse(word).value());
    return balances;
}

/// The second station moves the product while the first is down; the first starts and puts its act back. The
/// product's balance is then what its movements give, its act is there whole or not at all (whole once reported), and
/// the second station's movement is kept. The act's other products stand or go with the first.
std::vector<std::string> judge(const Act& act, const Slot& slot, const std::vector<Decimal>& before,
                               const std::vector<Decimal>& wholeAct, const Movement& movement,
                               const std::vector<std::string>& done) {
    std::vector<std::string> faults;
    Decimal otherMoved;
    {
        Terminal second{drivesAt(slot.work), secondStation};
        // A transfer takes no more than the stock holds: where it holds less, the second station enters instead.
        if (movement.entry || balanceOf(second.station(), act.product) < movement.quantity) {
            enter(second.station(), movement.quantity, act.product);
            otherMoved = movement.quantity;
        } else {
            exchange::transferStock(second.station(), std::string{act.product}, movement.quantity).orThrow();
            otherMoved = -movement.quantity;
        }
    }
    Inspection inspection{slot.work};
    Station& first = inspection.station();
    act.putBack(first);
    if (!first.files().list(first.folders().company / "*.journal*").empty())
        faults.push_back("a journal is left after the put-back");
    inspection.checkBalances();
    faults.insert(faults.end(), inspection.faults.begin(), inspection.faults.end());
    const std::vector<Decimal> found = balancesOf(act, first);
    const bool stands = found[0] == before[0] + otherMoved + wholeAct[0];
    if (!stands && found[0] != before[0] + otherMoved) {
        faults.push_back(format("{} is at {}: the act of {} half there, or the other station's {} lost", act.product,
                                found[0].toString(), wholeAct[0].toString(), otherMoved.toString()));
    } else if (!stands && DoneBook::holds(done, act.name)) {
        faults.push_back("the " + act.name + " reported done is lost");
    }
    if (act.standsBy && act.standsBy(first) != stands) {
        faults.push_back(format("the {}'s last row is {} while {} is at {}", act.name, stands ? "missing" : "there",
                                act.product, found[0].toString()));
    }
    for (std::size_t at = 1; at < found.size(); ++at) {
        if (found[at] != before[at] + (stands ? wholeAct[at] : Decimal{})) {
            faults.push_back(format("{} is at {} while {} is {}: the act is half there", act.alsoMoved[at - 1],
                                    found[at].toString(), act.product, stands ? "moved" : "not moved"));
        }
    }
    return faults;
}

Counts roundOf(const Act& act, const std::string& folder, int points, unsigned seed, int jobs) {
    const std::string pristine = folder + "/pristine";
    demo::installIn(pristine, {.profile = std::string{act.profile}}, {}, SystemClock{}.now()).orThrow();
    {
        Inspection inspection{pristine};
        act.prepare(inspection.station());
    }
    const auto [beforeText, afterText] = textsAtEnds(
        pristine, folder + "/work", folder + "/ends", act.work,
        [&](Station& station) { return textOf(balancesOf(act, station)); }, "the " + act.name + " does not run");
    const std::vector<Decimal> before = balancesIn(beforeText);
    std::vector<Decimal> wholeAct = balancesIn(afterText);
    for (std::size_t at = 0; at < wholeAct.size(); ++at) wholeAct[at] -= before.at(at);
    if (wholeAct.front().isZero()) throw std::runtime_error{"the " + act.name + " moves nothing"};

    const std::string name = "putback." + act.name;
    // Each point of a worker is prepared in the worker's own process, and judged in a child of it.
    std::size_t tried = 0;
    KillRound round{.name = name,
                    .folder = folder,
                    .work =
                        [&](Station& station, const DoneBook& book) {
                            act.work(station);
                            book.record(act.name);
                        },
                    .judge =
                        [&](const Slot& slot, const std::vector<std::string>& done) {
                            return judge(act, slot, before, wholeAct, movementOf(seed, slot.number, tried), done);
                        },
                    .jobs = jobs,
                    .reset = [&](const Slot&) { ++tried; }};
    Counts counts = killAtWrites(round, points, seed);
    // Every write of the act is tried, as many as it makes up to `points`.
    const long long writes = counts[name + ".writes"];
    counts[name + ".untried.faults"] = std::min<long long>(points, writes) - counts[name + ".points"];
    return counts;
}

}  // namespace

Counts putBackRound(const std::string& folder, int points, unsigned seed, int jobs) {
    Counts counts;
    for (const Act& act : acts()) {
        const std::string place = folder + "/" + act.name;
        std::filesystem::create_directories(place);
        counts.merge(roundOf(act, place, points, seed, jobs));
    }
    return counts;
}

}  // namespace orvak::soak
