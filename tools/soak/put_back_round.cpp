#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "exchange/transfers/stock_transfer.h"
#include "fiscal/senders/undo_sale.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/quotes/cancellation_undo.h"
#include "sales/sale/items.h"
#include "sales/sale/policy.h"
#include "sales/sale/sale.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/production_order.h"
#include "soak/rounds.h"
#include "soak/terminal.h"
#include "stock/entries/direct_entries.h"
#include "stock/entries/typed_note.h"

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

/// The typed note's line of the moved product, as the note's screen lists it.
stock::TypedItem listedItem(const Station& station) {
    for (const stock::TypedItem& item : stock::itemsOf(station, typedNote.codigo, typedNote.cod_fornec)) {
        if (item.codigo == moved) return item;
    }
    throw std::logic_error{"the typed note has no line of the moved product"};
}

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
};

void nothing(Station&) {}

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
             stock::changeItem(station, typedNote, listedItem(station), item, false, 72).orThrow();
         },
         stock::recoverPurchaseNote},
        {"typeditemremoved", moved, typeNoteOfTen,
         [](Station& station) { stock::removeItem(station, typedNote, listedItem(station), false, 0).orThrow(); },
         stock::recoverPurchaseNote},
        {"saleundone", moved, [](Station& station) { closeSaleOfThree(station); },
         [](Station& station) { senders::undoSale(station, onlySale(station)).orThrow(); }, senders::recoverSaleUndo},
        {"noterestored", moved, archiveSaleOfThree,
         [](Station& station) {
             const auto archived = quotes::findArchivedByInvoice(station, archivedInvoice);
             quotes::restoreCancelledNote(station, archived.value()).orThrow();
         },
         quotes::recoverCancellationUndo},
        {"orderexecuted", produced, addProductionOrder,
         [](Station& station) { stock::production::executeOrder(station, productionOrder()).orThrow(); },
         stock::production::recoverOrderExecution},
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

/// The second station moves the product while the first is down; the first starts and puts its act back. The
/// product's balance is then what its movements give, its act is there whole or not at all (whole once reported), and
/// the second station's movement is kept.
std::vector<std::string> judge(const Act& act, const Slot& slot, Decimal before, Decimal wholeAct,
                               const Movement& movement, const std::vector<std::string>& done) {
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
    const Decimal found = balanceOf(first, act.product);
    const bool stands = found == before + otherMoved + wholeAct;
    if (!stands && found != before + otherMoved) {
        faults.push_back(format("{} is at {}: the act of {} half there, or the other station's {} lost", act.product,
                                found.toString(), wholeAct.toString(), otherMoved.toString()));
    } else if (!stands && DoneBook::holds(done, act.name)) {
        faults.push_back("the " + act.name + " reported done is lost");
    }
    return faults;
}

Counts roundOf(const Act& act, const std::string& folder, int points, unsigned seed, int jobs) {
    const std::string pristine = folder + "/pristine";
    demo::installIn(pristine, {}, {}, SystemClock{}.now()).orThrow();
    {
        Inspection inspection{pristine};
        act.prepare(inspection.station());
    }
    const auto [beforeText, afterText] = textsAtEnds(
        pristine, folder + "/work", folder + "/ends", act.work,
        [&](Station& station) { return balanceOf(station, act.product).toString(); },
        "the " + act.name + " does not run");
    const Decimal before = Decimal::parse(beforeText).value();
    const Decimal wholeAct = Decimal::parse(afterText).value() - before;
    if (wholeAct.isZero()) throw std::runtime_error{"the " + act.name + " moves nothing"};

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
