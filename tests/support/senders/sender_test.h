/*
 * Gives sender tests a shop, a scripted clerk and a scripted monitor, joined by a callback that
 * lets the monitor act when the clerk calls it. A test calls sell() first, which fills model, nota
 * and key; sender(), note(), header() and saleStands() read from these. sender() and job() work
 * with the same attendant, so what a test scripts on clerk reaches both.
 */
#pragma once

#include <algorithm>

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/sender.h"
#include "support/senders/scripted_peers.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// A shop with a scripted operator and monitor, and one sale in hand.
class SenderTest : public ShopTest {
protected:
    using Model = documents::Model;
    using Texts = std::vector<std::string>;

    explicit SenderTest(const std::string& tipoint) : ShopTest{{.sender = tipoint}} {
        clerk.peers = [this] { monitor.step(); };
        shop.customer("0100001", {.email = "cliente@exemplo.br"});
    }

    /// Stores a sale of two units of "1001" and gives it its number and key.
    void sell(Model kind, const std::string& customer = "0100001") {
        // Kept for sender() and note(), which must handle the sale as the model it was stored
        // with.
        model = kind;
        nota = shop.sale({.items = {{"1001", 2}}, .cliente = customer, .modelo = kind == Model::nfce ? "65" : "55"});
        // The numbering function gets just nota, so the sale has to be stored before this call.
        key = *(kind == Model::nfce ? documents::numberNfce : documents::numberNfe)(station, nota);
    }
    void sellAuthorised(Model kind) {
        sell(kind);
        setHeader(data::notasaid::nprot, someProtocol);
    }
    void setHeader(const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(data::notasaid::table, data::notasaid::byNota, nota, field, value);
    }

    /// From now on, how many times the program's window has come to the front before each message and question.
    std::vector<std::ptrdiff_t>& countFrontsAtEachMessage() {
        // The count runs over the whole transcript, so it accumulates: one front before each of
        // two messages gives 1, then 2.
        clerk.onMessage = [this] {
            frontsAtEachMessage.push_back(
                std::ranges::count(cashier.transcript(), std::string{"window: to the front"}));
        };
        // A reference, so the list the test holds grows with later messages.
        return frontsAtEachMessage;
    }

    senders::Sender sender() { return {station, model, attendant}; }
    senders::Job job() { return {station, clerk}; }
    tables::Row header() const { return shop.header(nota); }
    senders::Note note() const { return {header(), model}; }
    std::string protocol() const { return header()[data::notasaid::nprot]; }
    bool saleStands() const { return station.open(data::notasaid::table).contains(data::notasaid::byNota, nota); }
    os::Path archived(const std::string& name) const { return station.monthFolders().novodiretorio / name; }
    bool has(const os::Path& file) { return shop.files().isFile(file); }

    std::vector<std::ptrdiff_t> frontsAtEachMessage;
    std::shared_ptr<ScriptedAttendant> attendant = std::make_shared<ScriptedAttendant>();
    // Refers into attendant, which must therefore be declared above it.
    ScriptedAttendant& clerk = *attendant;
    ScriptedMonitor monitor{shop.files()};
    Model model = Model::nfce;
    std::string nota;
    std::string key;
};

}  // namespace orvak::support
