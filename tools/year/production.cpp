#include "year/production.h"

#include <array>
#include <filesystem>
#include <map>

#include "data/tables/entra.h"
#include "data/tables/ntenvio.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"

namespace orvak::year {
namespace {

using forms::Key;

constexpr int morningHour = 7;
/// The garment that the head office makes, in each of its colours in turn.
constexpr char reference[] = "5001";
constexpr std::array colours{"AZ", "VM", "PR"};
/// The places in the order's grid of sixteen sizes and in the entry's of eleven: the first size, 02, and P.
constexpr int orderSlots = 16;
constexpr int entrySlots = 11;
constexpr std::array sizesMade{1, 10};
/// One piece of each size a week, little enough that the raw materials last the year.
constexpr int piecesPerSize = 1;
constexpr char customer[] = "0100001";
constexpr char seller[] = "001";
constexpr int daysToDeliver = 7;
/// The order's sale numbers stand apart from those that the counters give.
constexpr int firstSaleNumber = 500000;

std::string orderNumber(int order) {
    return zeroPadded(order, 6);
}

std::string saleNumber(int order) {
    return zeroPadded(firstSaleNumber + order, 6);
}

std::string typed(Date day) {
    return format("{:02}/{:02}/{:04}", day.day(), day.month(), day.year());
}

/// Fields that Enter passes on the way to the number of copies.
constexpr int mostFields = 10;

bool isFocused(drive::Cashier& cashier, const std::string& control) {
    const forms::Snapshot top = cashier.pilot().snapshot();
    const forms::ControlSnapshot* found = top.find(control);
    return found != nullptr && found->focused;
}

bool isMade(int slot) {
    return slot == sizesMade[0] || slot == sizesMade[1];
}

void yes(drive::Cashier& cashier, const std::string& question) {
    cashier.expectMessage(question);
    cashier.timed([&] { cashier.pilot().click("Sim"); });
}

void expectScreen(drive::Cashier& cashier, const std::string& id) {
    cashier.expect(cashier.pilot().snapshot().id == id, "the screen " + id);
}

/// PCP > Pedido Produção: a new order of the garment in one colour, executed into its sale as it is left.
void typeTheOrder(drive::Cashier& cashier, int order, Date day) {
    cashier.timed([&] { cashier.pilot().menu("PCP > Pedido  Produção"); });
    expectScreen(cashier, "emped");
    cashier.timedKeys(orderNumber(order) + "\n");
    cashier.timed([&] { cashier.pilot().click("Sim"); });
    cashier.expectFocus("vpedido");
    cashier.timedKeys(saleNumber(order) + "\n" + customer + "\n" + seller + "\n\n" + typed(day + daysToDeliver) + "\n");
    expectScreen(cashier, "tabpr");
    cashier.timedKeys("\n");
    expectScreen(cashier, "emped");
    cashier.timedKeys("\n");
    cashier.expectFocus("VREF");
    cashier.timedKeys(std::string{reference} + "\n");
    cashier.timed([&] { cashier.pilot().click("VCOR"); });
    cashier.timedKeys(std::string{colours.at(static_cast<std::size_t>(order) % colours.size())} + "\n");
    cashier.expectFocus("Q1");
    for (int slot = 1; slot <= orderSlots; ++slot) {
        cashier.timedKeys(std::to_string(isMade(slot) ? piecesPerSize : 0) + "\n");
    }
    cashier.expectFocus("VREF");
    cashier.timed([&] { cashier.pilot().press({Key::escape}); });
    yes(cashier, "Confirma executar saida do pedido");
}

/// PCP > Entrada de Produto por Ordem de Producao: the pieces of each size made, each confirmed into stock.
void enterThePieces(drive::Cashier& cashier, int order) {
    cashier.timed([&] { cashier.pilot().menu("PCP > Entrada de  Produto  por  Ordem de Producao"); });
    expectScreen(cashier, "ordentr");
    cashier.timedKeys(orderNumber(order) + "\n");
    cashier.expectFocus("VREF");
    cashier.timedKeys(std::string{reference} + "\n" + colours.at(static_cast<std::size_t>(order) % colours.size()) +
                      "\n");
    cashier.expectFocus("Q1");
    for (int slot = 1; slot <= entrySlots; ++slot) {
        cashier.timedKeys(std::to_string(isMade(slot) ? piecesPerSize : 0) + "\n");
        if (isMade(slot)) yes(cashier, "Confirma Entrada em estoque");
    }
    cashier.expectFocus("VREF");
    cashier.timed([&] { cashier.pilot().press({Key::escape}); });
}

/// The product of the garment in one size and colour: the reference, the size in two places, the colour.
std::string garment(int slot, int order) {
    constexpr std::array<const char*, orderSlots> sizes{"02", "04", "06", "08", "10", "12", "14", "16",
                                                        "PP", "P ", "M ", "G ", "GG", "XG", "G1", "G2"};
    return std::string{reference} + sizes.at(static_cast<std::size_t>(slot - 1)) +
           colours.at(static_cast<std::size_t>(order) % colours.size());
}

/// Relatório > Etiquetas > Codigo de Barra > Kubano Tag: a tag for each piece made, with its price.
void printTheTags(drive::Cashier& cashier, int order) {
    cashier.timed([&] { cashier.pilot().menu("Relatório > Etiquetas > Codigo de Barra > Kubano Tag"); });
    for (const int slot : sizesMade) {
        cashier.timedKeys(garment(slot, order) + "\n");
        for (int step = 0; step < mostFields && !isFocused(cashier, "vquant"); ++step) cashier.timedKeys("\n");
        cashier.timedKeys(std::to_string(piecesPerSize) + "\n");
        yes(cashier, "Confirma Quantidade ");
    }
    cashier.timed([&] { cashier.pilot().press({Key::escape}); });
    yes(cashier, "Imprimir a etiqueta com preço?");
}

/// The tag printer was sent a tag for each piece made, each naming its garment.
std::vector<std::string> tagFaults(const common::Station& station, int orders) {
    std::map<std::string, int> expected;
    for (int order = 1; order <= orders; ++order) {
        for (const int slot : sizesMade) expected[garment(slot, order)] += piecesPerSize;
    }
    const os::Path printed = station.folders().company / tagPrinterFile;
    const std::string sent = station.files().exists(printed) ? station.files().read(printed) : std::string{};
    std::vector<std::string> faults;
    for (const auto& [code, tags] : expected) {
        const std::string named = "REF:" + code + " ";
        int found = 0;
        for (std::size_t at = sent.find(named); at != std::string::npos; at = sent.find(named, at + 1)) ++found;
        if (found != tags) faults.push_back(format("the printer was sent {} tag(s) of {}, not {}", found, code, tags));
    }
    return faults;
}

}  // namespace

void produce(Shop& shop, int order, Date day) {
    drive::Cashier& cashier = shop.cashier();
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    typeTheOrder(cashier, order, day);
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the order");
    enterThePieces(cashier, order);
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the entry");
    printTheTags(cashier, order);
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the tags");
    cashier.stop();
}

void installTheTagPrinter(const std::string& root) {
    soak::Inspection inspection{root};
    const common::Station& station = inspection.station();
    const os::Path batch = station.folders().company / "IMPRESSAO.BAT";
    // This computer runs the batch as a script in its folder; the printer is a file that keeps what it was sent.
    station.files().write(batch, format("#!/bin/sh\ncat CODBARRA >> {}\n", tagPrinterFile));
    std::filesystem::permissions(station.files().nativePath(batch), std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
}

std::set<std::string> orderSales(const common::Station& station) {
    std::set<std::string> sales;
    for (const tables::Row& order : station.open(data::ntenvio::table).rows()) {
        sales.insert(trim(order[data::ntenvio::lote]));
    }
    return sales;
}

std::vector<std::string> productionFaults(const std::string& root, int orders) {
    soak::Inspection inspection{root};
    const common::Station& station = inspection.station();
    std::map<std::string, Decimal> sold;
    for (const tables::Row& line : station.open(data::saida::table).rows()) {
        sold[trim(line[data::saida::nota])] += line[data::saida::quantidade];
    }
    std::map<std::string, Decimal> entered;
    for (const tables::Row& entry : station.open(data::entra::table).rows()) {
        entered[trim(entry[data::entra::n_fiscal])] += entry[data::entra::quant_e];
    }
    const Decimal ordered{static_cast<long long>(sizesMade.size()) * piecesPerSize};
    std::vector<std::string> faults = tagFaults(station, orders);
    for (int order = 1; order <= orders; ++order) {
        if (sold[saleNumber(order)] != ordered) {
            faults.push_back(format("the sale of the order {} took out {} pieces, not {}", orderNumber(order),
                                    sold[saleNumber(order)].toString(), ordered.toString()));
        }
        const std::string entry = "P" + orderNumber(order);
        if (entered[entry] != ordered) {
            faults.push_back(format("the order {} entered {} pieces, not {}", orderNumber(order),
                                    entered[entry].toString(), ordered.toString()));
        }
    }
    return faults;
}

}  // namespace orvak::year
