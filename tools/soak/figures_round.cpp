#include <algorithm>

#include "common/accounts/automatic_settlement.h"
#include "common/reindex/customer_sale_repairs.h"
#include "common/settings/installation_settings.h"
#include "common/settings/switches.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saldofil.h"
#include "demo/installation.h"
#include "exchange/stores/transmission.h"
#include "exchange/transfers/stock_transfer.h"
#include "finance/cash/booklet_receipts.h"
#include "menus/jobs/order_import.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/titles.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/put_back_acts.h"
#include "soak/remote_servers.h"
#include "soak/rounds.h"

// Acts given figures as wide as their columns take, and wider: a transfer whose exit line cannot keep its total and
// one that it can, the sales repair over a sale whose instalments add up past its total, the booklet receipts over a
// booklet whose amount received its paid column cannot keep, the settlement of overdue titles over one whose
// value its paid column cannot keep; and the jobs that read figures from a file or a peer, at their widest: an order
// file whose lines each fit and whose sum no order keeps, a transmission of a branch balance that the stores' table
// cannot keep, and a fetch of remote titles one of which no local column keeps. Each act is refused whole or stands
// whole, wherever it is killed, no refusal ends the job, and none leaves out a figure without a word.
namespace orvak::soak {
namespace {

namespace carne = data::carne;
namespace notasaid = data::notasaid;
namespace receber = data::receber;
namespace saida = data::saida;
using tables::Row;

constexpr std::string_view moved = "1001";
constexpr Decimal stocked = 200'000;
/// A cost that the exit line's unit price keeps, at which the quantities below give totals just past and within what
/// its total keeps.
constexpr Decimal cost = "999999.999"_d;
constexpr Decimal tooMuch = "123456.789"_d;
constexpr Decimal enough = "12345.678"_d;

constexpr std::string_view wideSale = "0900001";
constexpr std::string_view plainSale = "0900002";
constexpr Decimal wideSaleTotal = 7;
constexpr Decimal plainSaleTotal = 30;
constexpr std::string_view wideBooklet = "W1/1";
constexpr std::string_view plainBooklet = "P1/1";
constexpr Decimal plainBookletPaid = 52;
constexpr std::string_view wideTitle = "FIG0001/1";
constexpr std::string_view plainTitle = "FIG0002/1";
constexpr Decimal plainTitleValue = 40;
/// The order file's customer, its lines each within their columns, its sum past what any order's header keeps.
constexpr std::string_view orderCustomerTax = "11444777000161";
constexpr std::string_view orderFile = "PEDLARGO.TXT";
constexpr std::string_view orderLines =
    "11444777000161,001,1001,1,999999.99\r\n11444777000161,001,1002,1000000,99999.99\r\n";
constexpr Decimal orderWideQuantity = 1'000'000;
/// A product whose balance at the head office is wider than the stores' branch balance keeps.
constexpr std::string_view wideBalance = "FIGBAL";
/// The remote titles of a note, one of them wider than the local `valor` keeps.
constexpr std::string_view remoteNote = "0900009";

struct Places {
    std::string pristine;
};

void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    enterProduct(station, stocked - productBalance(station, moved), moved);
    station.open(data::estoque::table)
        .update(*station.open(data::estoque::table).find(data::estoque::byCodigo, {std::string{moved}}),
                [](Row& product) { product.set(data::estoque::compra, cost); })
        .orThrow();

    tables::Table sales = station.open(notasaid::table);
    Row wide = sales.blank();
    wide.set(notasaid::nota, wideSale).set(notasaid::total, wideSaleTotal);
    wide.set(notasaid::valorN[1], "99999999.999"_d).set(notasaid::valorN[2], "99999999.999"_d);
    wide.set(notasaid::valorN[6], "999999999.99"_d);
    sales.append(wide);
    Row plain = sales.blank();
    plain.set(notasaid::nota, plainSale).set(notasaid::valorN[1], 10).set(notasaid::valorN[2], 20);
    sales.append(plain);

    tables::Table booklets = station.open(carne::table);
    const auto booklet = [&](std::string_view number, Decimal value, Decimal interest) {
        Row row = booklets.blank();
        row.set(carne::emp, station.emp()).set(carne::codigo, "0100001").set(carne::numero, number);
        row.set(carne::valor, value).set(carne::juros, interest).set(carne::obs_sn, "X");
        row.set(carne::dt_venc, station.day()).set(carne::dt_pag, station.day());
        booklets.append(row);
    };
    booklet(wideBooklet, "9999999.99"_d, 5);
    booklet(plainBooklet, 50, 2);

    // Money titles overdue, which the settlement pays in full.
    tables::Table titles = station.open(receber::table);
    const auto title = [&](std::string_view number, Decimal value) {
        Row row = titles.blank();
        row.set(receber::emp, station.emp()).set(receber::codigo, "0100001").set(receber::numero, number);
        row.set(receber::tipo, "D").set(receber::valor, value).set(receber::dt_venc, station.day() - 10);
        titles.append(row);
    };
    title(wideTitle, "12345678.91"_d);
    title(plainTitle, plainTitleValue);

    station.open(data::cliente::table)
        .update(*station.open(data::cliente::table).find(data::cliente::byCodigo, {"0100001"}),
                [](Row& customer) { customer.set(data::cliente::pf_cpf, orderCustomerTax); })
        .orThrow();
    station.files().write(station.folders().company / std::string{orderFile}, std::string{orderLines});
    tables::Table summary = station.open(data::est_redu::table);
    summary.append(summary.blank().set(data::est_redu::codigo, wideBalance).set(data::est_redu::filial00, 123456));
    common::writeSetting(station.files(), "remoto.driver", support::MariaDbServer::driver());
    station.change(data::config::table, [](Row& row) { row.set(data::config::dadosnanet, "S"); });
}

/// The slot's server holds the remote titles of the note, one of them too wide.
void reachTitles(const Slot& slot, const support::MariaDbServer& server) {
    reachServer(slot.work, server);
    server.sql(
        format("INSERT INTO receber (numero, codigo, valor) VALUES ('{0}/1', '0100001', 10), "
               "('{0}/2', '0100001', 9999999999.99)",
               remoteNote));
}

/// Each act is reported once it stands, or once it was refused; a refusal is the job's to expect, never its end.
void work(common::Station& station, const DoneBook& done) {
    const auto wide = attempt([&] { return exchange::transferStock(station, std::string{moved}, tooMuch); });
    if (wide && wide->ok()) throw std::logic_error{"a transfer whose total its line cannot keep was taken"};
    done.record("wide transfer refused");
    exchange::transferStock(station, std::string{moved}, enough).orThrow();
    done.record("transfer");
    if (common::repairSales(station).ok()) throw std::logic_error{"a sale too wide for its total was repaired"};
    done.record("sales repaired");
    static_cast<void>(finance::bookletReceipts(station, station.emp(), station.emp()));
    done.record("booklets");
    station.switches().tipodesistema = "S";  // a store's, whose titles settle themselves
    static_cast<void>(common::settleOverdueReceivables(station));
    done.record("titles settled");

    const std::string file = station.files().read(station.folders().company / std::string{orderFile});
    if (menus::importOrder(station, menus::parseOrderLines(file).value()).ok())
        throw std::logic_error{"an order that no header could total was imported"};
    done.record("wide order refused");
    if (exchange::transmitToStores(station, "").value().empty())
        throw std::logic_error{"a branch balance that the stores cannot keep was left out without a word"};
    done.record("transmitted");
    // The fetch's own check, which names the title to the user; the fetch writes only what it answers.
    const auto fetched = remote::readReceivables(station, {.note = std::string{remoteNote}});
    if (!fetched) throw std::runtime_error{"the remote titles cannot be read"};
    if (fetched->ok()) throw std::logic_error{"remote titles that no local column keeps were taken"};
    done.record("wide remote titles refused");
}

std::optional<Row> found(const common::Station& station, const tables::TableDef& table, const tables::TextField& field,
                         std::string_view value) {
    for (const Row& row : station.open(table).rows()) {
        if (row[field] == value) return row;
    }
    return std::nullopt;
}

/// What the acts must have left: the transfers that stand, the least and the most, and whether the repair and the
/// receipts must stand.
struct Expected {
    long fewestTransfers = 0;
    long mostTransfers = 1;
    bool repaired = false;
    bool booklets = false;
    bool titles = false;
};

/// What the acts left: the refused ones nothing, and each other whole, or not at all while it was not reported.
void judgeActs(Inspection& inspection, const Expected& expected) {
    const common::Station& station = inspection.station();
    auto& faults = inspection.faults;
    std::vector<Decimal> exits;
    for (const Row& line : station.open(saida::table).rows()) {
        if (line[saida::nota] == "TRANS") exits.push_back(line[saida::quantidade]);
    }
    if (std::ranges::find(exits, tooMuch) != exits.end()) faults.emplace_back("the refused transfer left its line");
    const auto transferred = static_cast<long>(std::ranges::count(exits, enough));
    if (transferred < expected.fewestTransfers || transferred > expected.mostTransfers) {
        faults.push_back(format("{} transfers stand, where from {} to {} may", transferred, expected.fewestTransfers,
                                expected.mostTransfers));
    }

    const std::optional<Row> wide = found(station, notasaid::table, notasaid::nota, wideSale);
    if (!wide || (*wide)[notasaid::total] != wideSaleTotal) faults.emplace_back("the sale too wide lost its total");
    const std::optional<Row> plain = found(station, notasaid::table, notasaid::nota, plainSale);
    const Decimal plainTotal = plain ? (*plain)[notasaid::total] : Decimal{-1};
    if (plainTotal != plainSaleTotal && (expected.repaired || !plainTotal.isZero()))
        faults.push_back(format("the plain sale holds the total {}", plainTotal.toString()));

    const std::optional<Row> wideB = found(station, carne::table, carne::numero, wideBooklet);
    if (!wideB || !(*wideB)[carne::pago].isZero()) faults.emplace_back("the booklet too wide was given a paid amount");
    const std::optional<Row> plainB = found(station, carne::table, carne::numero, plainBooklet);
    const Decimal plainPaid = plainB ? (*plainB)[carne::pago] : Decimal{-1};
    if (plainPaid != plainBookletPaid && (expected.booklets || !plainPaid.isZero()))
        faults.push_back(format("the plain booklet holds the paid amount {}", plainPaid.toString()));

    const std::optional<Row> wideT = found(station, receber::table, receber::numero, wideTitle);
    if (!wideT || !(*wideT)[receber::dt_pag].empty() || !(*wideT)[receber::pago].isZero())
        faults.emplace_back("the title too wide for its paid column was settled");
    const std::optional<Row> plainT = found(station, receber::table, receber::numero, plainTitle);
    const bool settled = plainT && (*plainT)[receber::pago] == plainTitleValue && !(*plainT)[receber::dt_pag].empty();
    const bool open = plainT && (*plainT)[receber::pago].isZero() && (*plainT)[receber::dt_pag].empty();
    if (!settled && (expected.titles || !open))
        faults.emplace_back("the plain title is settled in part, or not at all");

    for (const Row& line : station.open(saida::table).rows()) {
        if (line[saida::quantidade] == orderWideQuantity) faults.emplace_back("the order no header keeps left a line");
    }
    for (const Row& title : station.open(receber::table).rows()) {
        if (title[receber::numero].starts_with(remoteNote)) faults.emplace_back("a refused remote title was fetched");
    }
    for (const Row& balance : station.open(data::saldofil::table).rows()) {
        if (trim(balance[data::saldofil::codigo]) == wideBalance && !balance.isEmpty(data::saldofil::qfil00))
            faults.emplace_back("a branch balance the stores cannot keep was sent as another figure");
    }
}

/// After the put-back that the start runs, every table is sound, the balance is what the movements give and each act
/// is whole or absent; then the job runs again to its end, refusing the same and adding a transfer.
std::vector<std::string> judge(const Places& places, const std::string& work, const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& station = inspection.station();
    exchange::recoverStockTransfer(station);
    inspection.checkNoJournalLeft();
    inspection.checkTables(places.pristine);
    inspection.checkBalances();
    const long reported = DoneBook::holds(done, "transfer") ? 1 : 0;
    judgeActs(inspection, {.fewestTransfers = reported,
                           .mostTransfers = 1,
                           .repaired = DoneBook::holds(done, "sales repaired"),
                           .booklets = DoneBook::holds(done, "booklets"),
                           .titles = DoneBook::holds(done, "titles settled")});
    try {
        soak::work(station, DoneBook{});
    } catch (const std::exception& error) {
        inspection.faults.push_back(format("the acts run again failed: {}", error.what()));
        return inspection.faults;
    }
    inspection.checkBalances();
    judgeActs(
        inspection,
        {.fewestTransfers = reported + 1, .mostTransfers = 2, .repaired = true, .booklets = true, .titles = true});
    return inspection.faults;
}

}  // namespace

Counts figuresRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine"};
    const RemoteServers servers{jobs};
    KillRound round{"figures", folder, work, {}, stop, jobs};
    round.reset = [&](const Slot& slot) { reachTitles(slot, servers.of(slot)); };
    return killFromPristine(round, places, prepare, judge, points, seed);
}

}  // namespace orvak::soak
