/*
 * Carries a store's month-end closing to the share and brings the head office's transmission back
 * into the store. On the way out, the rows are read from the tables, the program closes the day,
 * and the archive is posted with a text of those rows. On the way in, the posted text is awaited,
 * the reception is worked through its screen, and the tables are compared with that text. The two
 * text forms are tab-separated lines, written by `text` and read back by `of`. Failures that can
 * be told are answered as lines, while the screen steps check themselves through the cashier.
 */
#include "year/store_exchange.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "demo/installation.h"
#include "exchange/closing/closing_archive.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

namespace d = data;
using forms::Key;

constexpr int morningHour = 8;
constexpr int eveningHour = 19;
constexpr char closingLine[] = "closing";
constexpr char priceLine[] = "P";
constexpr char customerLine[] = "C";
constexpr std::string_view confirmation = "Confirma operação?";
/// The blanks after the reception's question, as it is shown.
constexpr std::size_t questionPadding = 38;

/// `FECHA` at the console, with the day's first closing number; it ends the program once the day is closed.
void closeAtTheConsole(drive::Cashier& cashier, Date day) {
    // The clock is set while the program is not yet running, so that it starts on the closing's
    // evening.
    cashier.clock().set({day, eveningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    openConsole(cashier);
    runAtConsole(cashier, "fecha", "argumentos");
    // No closing number: the day closes once.
    press(cashier, Key::enter);
    click(cashier, "Executar");
    cashier.expectMessage("FIM DO FECHAMENTO TECLE <ENTER>");
    press(cashier, Key::enter);
    cashier.expect(!cashier.pilot().running(), "the program ended after the store's closing");
}

/// One button of Receber Transmissao, confirmed; the screen closes after it.
void receive(drive::Cashier& cashier, const std::string& button) {
    cashier.timed([&] { cashier.pilot().menu("Gerencial > Comunicação > Receber Transmissao"); });
    cashier.expect(cashier.pilot().snapshot().id == "rectran", "the reception");
    click(cashier, button);
    confirm(cashier, std::string{confirmation} + spaces(questionPadding));
    // The menu that opened the screen stands again; a refusal is told, and the tables say what came.
    backToMainScreen(cashier);
}

}  // namespace

// Walks the store's own products and looks each up among the sent prices, so products that the
// head office did not send are passed over. A sent code that the store does not hold gets no line
// of its own, as long as at least one other matches. With 1001 sent at 11 and sold at 10, the
// answer is one line with 10.00 and 11.00.
std::vector<std::string> transmissionFaults(const common::Station& station, const Transmitted& sent,
                                            const std::string& store) {
    std::vector<std::string> faults;
    int received = 0;
    for (const tables::Row& product : station.open(d::estoque::table).rows()) {
        // The code is trimmed because the sent prices are keyed by codes without surrounding
        // blanks.
        const auto price = sent.prices.find(trim(product[d::estoque::codigo]));
        if (price == sent.prices.end()) continue;
        ++received;
        if (product[d::estoque::venda] != price->second) {
            faults.push_back(format("{} sells {} at {}, the head office at {}", store, price->first,
                                    Decimal{product[d::estoque::venda]}.toString(2), price->second.toString(2)));
        }
    }
    // Without this, a store that matched no sent product would pass, since no price would have
    // been compared. It also speaks when no prices were sent.
    if (received == 0) faults.push_back(store + " holds none of the head office's products");
    std::set<std::string> known;
    for (const tables::Row& customer : station.open(d::cliente::table).rows()) {
        known.insert(trim(customer[d::cliente::codigo]));
    }
    // The set is walked in order of code, so the lines about customers come sorted, after those
    // about products.
    for (const std::string& customer : sent.customers) {
        if (!known.contains(customer)) faults.push_back(format("{} lacks the customer {}", store, customer));
    }
    return faults;
}

std::string SentClosing::text() const {
    return format("{}\t{}\t{}\n{}", closingLine, terminal, number, textOf(rows));
}

SentClosing SentClosing::of(std::string_view text) {
    SentClosing sent;
    const std::vector<std::string> lines = splitLines(text);
    if (!lines.empty()) {
        const std::vector<std::string> header = split(lines.front(), '\t');
        // A first line of another form leaves the terminal and the number empty.
        if (header.size() == 3 && header[0] == closingLine) {
            sent.terminal = header[1];
            sent.number = header[2];
        }
    }
    sent.rows = rowsOfText(text);
    return sent;
}

std::string Transmitted::text() const {
    std::string text;
    // The map and the set give their entries in order, so equal contents make equal texts. A price
    // of 10 for 1001 becomes the fields P, 1001 and 10.00.
    for (const auto& [code, price] : prices) text += format("{}\t{}\t{}\n", priceLine, code, price.toString(2));
    for (const std::string& code : customers) text += format("{}\t{}\n", customerLine, code);
    return text;
}

// The number of fields and the mark together choose a line's kind, and lines of neither kind are
// passed over. A price that does not parse is kept as a default `Decimal`, so its code still
// counts as sent; a repeated code keeps its last price.
Transmitted Transmitted::of(std::string_view text) {
    Transmitted sent;
    for (const std::string& line : splitLines(text)) {
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() == 3 && fields[0] == priceLine)
            sent.prices[fields[1]] = Decimal::parse(fields[2]).value_or(Decimal{});
        if (fields.size() == 2 && fields[0] == customerLine) sent.customers.insert(fields[1]);
    }
    return sent;
}

std::string sentOn(Date day) {
    return day.iso() + ".sent";
}

void receiveFromTheShare(const std::string& root) {
    soak::Inspection inspection{root};
    inspection.station().change(d::config::table, [](tables::Row& settings) {
        settings.set(d::config::lerarq, Mailbox::box(storesBox).text());
    });
}

std::vector<std::string> deliverTheClosing(Shop& store, const Mailbox& mailbox, Date day) {
    SentClosing sent;
    {
        // The rows must be read now, because the closing empties the movement. The block ends the
        // inspection before the store's program starts.
        soak::Inspection inspection{store.root()};
        sent.rows = travellingRows(inspection.station());
        sent.terminal = inspection.station().terminal();
    }
    closeAtTheConsole(store.cashier(), day);
    // The number is still empty here, in keeping with the bare Enter given at the console, and the
    // archive's name is built from the same three values.
    const exchange::ClosingName name{.day = day, .terminal = sent.terminal, .number = sent.number};
    const os::FileSystem files = soak::drivesAt(store.root());
    const os::Path archive = exchange::exchangeFolder / name.archive();
    if (!files.exists(archive))
        return {format("{} closed {} without its archive {}", store.name(), day.toString(), archive.text())};
    // The archive first: the rows beside it tell the head office that it is there whole.
    mailbox.post(store.name(), name.archive(), files.read(archive));
    mailbox.post(store.name(), sentOn(day), sent.text());
    return {};
}

std::vector<std::string> receiveTheTransmission(Shop& store, const Mailbox& mailbox, Date sent, Date day) {
    std::string fault;
    // The name is made from the day of sending, not from the morning of reception. When nothing
    // comes, the store's program is not started at all.
    const std::optional<std::string> posted = mailbox.await(storesBox, sentOn(sent), "office", fault);
    if (!posted) return {store.name() + " received nothing: " + fault};
    drive::Cashier& cashier = store.cashier();
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    // The products first: the customers' update deletes the archive once it has read it.
    receive(cashier, "Atualizar cadastro de produto");
    receive(cashier, "Atualizar cadastro de cliente ");
    // Stopped before the tables are inspected, so that they are read as the finished reception
    // left them.
    cashier.stop();
    soak::Inspection inspection{store.root()};
    return transmissionFaults(inspection.station(), Transmitted::of(*posted), store.name());
}

}  // namespace orvak::year
