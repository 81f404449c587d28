/*
 * Drives a card transaction from the presence check to its confirmation or undoing. `Exchange`
 * moves the files and tables, while this code decides what a response means and what must be sent
 * next. The response file marks an open transaction: while it exists, new requests are refused,
 * and only presence checks, confirmations and undoings go out. The coupon and the message live in
 * the station's `Session`, so they are shared by the clients made for one station.
 */
#include "sales/tef/client.h"

#include "data/tables/config.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"

namespace orvak::tef {
namespace {

using namespace std::chrono_literals;

constexpr auto runningClientLimit = 15s;
constexpr auto startingClientLimit = 3s;
constexpr auto repeatedCheckLimit = 1s;
constexpr auto settlementLimit = 5s;
// Each attempt waits three seconds and then asks again, and one second more follows the last
// request: 4 × 3 + 1 = 13 seconds of waiting for the status file.
constexpr int startAttempts = 4;
constexpr const char* communicationError = "Erro de comunicação com TEF";

}  // namespace

Client::Client(common::Station& station) : station_{station}, session_{station.kept<Session>()}, exchange_{station} {}

bool Client::checkManager() {
    return !exchange_.responseWaits() && askPresence();
}

bool Client::readAuthorisation() {
    if (!receive()) return false;
    const Record response = exchange_.response();
    if (!response.isPayment()) {
        (void)recover();
        return false;
    }
    // Compared as numbers, so that the coupon `0000042` matches a response that says `42`. A
    // payment that belongs to another coupon is undone through `recover`.
    if (leadingInteger(response.value(code::identification)) != leadingInteger(session_.coupon)) {
        if (recover()) exchange_.dropResponse();
        return false;
    }
    // Without a result the payment cannot count as approved, so it is undone. The message is set
    // afterwards because `undo` may write its own.
    if (!response.has(code::result)) {
        (void)undo();
        session_.message = communicationError;
        return false;
    }

    const bool approved = response.value(code::result).starts_with('0');
    const bool printsNothing =
        response.has(code::receiptLineCount) && leadingInteger(response.value(code::receiptLineCount)) == 0;
    const std::string text = response.value(code::operatorText);
    // An approval with a receipt leaves the text alone here, since `takeReceipt` sets the message
    // from the same response.
    if (!text.empty() && (!approved || printsNothing)) session_.message = text;
    if (approved) {
        exchange_.markApproved();
    } else {
        exchange_.dropResponse();
    }
    return approved;
}

bool Client::takeReceipt() {
    const Record response = exchange_.response();
    session_.message = alertOf(response, session_.reader);
    if (response.has(code::receiptLine)) return true;
    // With nothing to print there is nothing left to confirm, so the transaction is closed here
    // and the caller must not go on to `confirm`.
    exchange_.remove(requestFile);
    exchange_.closeTransaction();
    return false;
}

bool Client::confirm() {
    return settle(confirmationOf(exchange_.response()), "ENVIANDO CONFIRMAÇÃO DE VENDA/IMPRESSÃO TEF");
}

bool Client::undo() {
    const Record response = exchange_.response();
    // An answer to an undoing, or one that carries a text for the operator, is closed locally
    // without sending another request.
    if (response.isOperation("NCN") || response.has(code::operatorText)) {
        exchange_.closeTransaction();
        return true;
    }
    if (!settle(undoingOf(response), "ENVIANDO NÃO CONFIRMAÇÃO DE VENDA/IMPRESSÃO TEF")) return false;
    // `response` was read before `settle`, which empties the table it came from, so its details
    // are still at hand for the message.
    session_.message = undoneText(response);
    return true;
}

bool Client::cancelSale(const CardSale& sale, forms::Key lastKey) {
    // The waiting response is tested before Esc, so Esc does not hide an open transaction.
    if (exchange_.responseWaits()) return false;
    if (lastKey == forms::Key::escape) return true;
    station_.desktop().passingNotice("CANCELANDO VENDA TEF");
    return exchange_.send(cancellationOf(session_.coupon, sale)) && receive() && takeReceipt();
}

bool Client::recover() {
    if (!exchange_.responseWaits()) return true;
    if (!askPresence() || !receive()) return false;
    const Record response = exchange_.response();
    // A management response counts as recovered and stays where it is. Of the others, those that
    // are neither a payment nor carry a receipt need no undoing.
    if (response.isOperation("ADM")) return true;
    return (!response.isPayment() && !response.has(code::receiptLine)) || undo();
}

bool Client::manage() {
    if (!checkManager() || !exchange_.send(managementRequest(station_.clock().now()))) return false;
    session_.coupon.clear();
    return receive() && takeReceipt();
}

void Client::recoverAtStartUp() {
    // The tables are reset even where the station does not use TEF; everything after the next line
    // is for those that do.
    resetTables(station_);
    if (station_.config()[data::config::usatef] != "S") return;
    exchange_.remove(requestFile);
    session_.reader = Reader::theOperator;
    if (exchange_.responseWaits()) {
        // The undoing goes out before the presence check below, because `checkManager` refuses
        // while a response waits.
        if (receive()) (void)undo();
        if (!session_.message.empty()) station_.tell(session_.message);
    }
    (void)checkManager();
}

bool Client::askPresence() {
    // A status file from an earlier request would pass for an answer to this one.
    exchange_.remove(statusFile);
    if (!exchange_.sendDespiteResponse(presenceRequest(station_.day(), station_.clock().now()))) return false;
    return awaitStatus(runningClientLimit) || startManager();
}

bool Client::startManager() {
    station_.tell("Gerenciador padrão não estar\u00A0ativo, e serar ativado automaticamente !", "");
    if (!station_.files().isFile(clientProgram)) {
        station_.tell("Gerenciador padrão não foi localizado c:\\TEF_DIAL\\TEF_DIAL.EXE");
        return false;
    }
    exchange_.remove(statusFile);
    if (!station_.succeeded(station_.shell().start({.program = clientProgram}))) return false;
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        if (awaitStatus(startingClientLimit)) return true;
        // The response may still be waiting when `recover` leads here, so plain `send` would
        // refuse.
        if (!exchange_.sendDespiteResponse(presenceRequest(station_.day(), station_.clock().now()))) return false;
    }
    return awaitStatus(repeatedCheckLimit);
}

bool Client::awaitStatus(std::chrono::seconds limit) const {
    return exchange_.pauseUntil([this] { return station_.files().isFile(statusFile); }, limit,
                                session_.announcesCheck ? "VERIFICANDO SE GERENCIADOR PADRAO ESTA ATIVO" : "");
}

bool Client::receive() {
    if (exchange_.receive()) return true;
    session_.message = communicationError;
    return false;
}

bool Client::settle(const Record& request, const std::string& notice) {
    // From here on the session holds the coupon of the settling request, and a caller that
    // compares coupons again must set its own first.
    session_.coupon = request.value(code::coupon);
    exchange_.remove(statusFile);
    if (!exchange_.sendDespiteResponse(request)) return false;
    // Delivery is what counts: the response is dropped once the request is copied, and the result
    // is true even if no acknowledgement comes within five seconds.
    exchange_.closeTransaction();
    // The next request replaces any that still waits, so the client gets time to acknowledge this one.
    exchange_.pauseUntil([this] { return station_.files().isFile(statusFile); }, settlementLimit, notice);
    return true;
}

}  // namespace orvak::tef
