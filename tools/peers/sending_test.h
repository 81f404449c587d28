/*
 * Gives the sending tests a shop with one numbered sale, a sender for the chosen route and an
 * operator who works the screens. The wrappers such as issue() and cancel() pass through
 * attended() to attend(), which starts the work at the cashier and then answers messages and ends
 * waits until it stops running. The sale in hand lives in nota and key, which sell() replaces.
 * What the operator read lies in told and covers only the latest run, while givesUp and declined
 * steer the operator and stay set until a test changes them.
 */
#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/sender.h"
#include "peers/papers.h"
#include "support/peers/shop_peers.h"

namespace orvak::peers {

/// An integration type and a kind of note.
struct Route {
    std::string tipoint;
    documents::Model model;

    // Gives for example "U_nfce". GoogleTest puts it into test names, which allow only letters,
    // digits and underscores.
    std::string name() const { return tipoint + (model == documents::Model::nfce ? "_nfce" : "_nfe"); }
    friend std::ostream& operator<<(std::ostream& out, const Route& route) { return out << route.name(); }
};

// Four types with both kinds of note, and S with one, make nine routes.
inline std::vector<Route> everyRoute() {
    std::vector<Route> routes;
    for (const char* tipoint : {"A", "U", "T", "N"}) {
        routes.push_back({tipoint, documents::Model::nfe});
        routes.push_back({tipoint, documents::Model::nfce});
    }
    // SAT conversion serves only the NFC-e.
    routes.push_back({"S", documents::Model::nfce});
    return routes;
}

inline std::string routeName(const ::testing::TestParamInfo<Route>& route) {
    return route.param.name();
}

/// The product's sender against the stand-ins, with the real message boxes and waits, and one sale in hand.
class SendingTest : public support::ShopTest {
protected:
    using Model = documents::Model;
    using Outcome = senders::Outcome;
    static constexpr const char* customerAddress = "cliente@exemplo.br";
    // The quotes and the ampersand are there because the text travels through commands and XML,
    // where both need escaping.
    static constexpr const char* justification = "Cliente desistiu da \"compra\" & devolveu";

    // The customer must be registered before sell(), which addresses the sale to that code.
    explicit SendingTest(const Route& route) : ShopTest{{.sender = route.tipoint, .uf = "MG"}}, model{route.model} {
        shop.customer("0100001",
                      {.email = customerAddress, .uf = "MG", .city = "BELO HORIZONTE", .cityCode = "3106200"});
        shop.config(data::config::gimpressao, "A");
        sell();
    }

    void sell() {
        const bool nfce = model == Model::nfce;
        nota = shop.sale({.items = {{"1001", 2}}, .cliente = "0100001", .modelo = nfce ? "65" : "55"});
        // The number is taken here and not at issue, so tests know the key before anything is
        // sent. The dereference relies on the numbering having succeeded.
        key = *(nfce ? documents::numberNfce : documents::numberNfe)(station, nota);
    }

    /// Runs `work` with an operator who reads every message into `told`, says yes unless the question holds
    /// `declined`, and leaves a wait with Esc once `givesUp` says so.
    void attend(const std::function<void()>& work) {
        // Assertions after a run thus see only that run's messages.
        told.clear();
        // Two limits end a run that would not finish: 20 seconds in all, and 20 messages in case
        // the same one keeps coming back.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds{20};
        // Each step asks anew to stop at the next wait; that is what hands control back to this
        // loop so that it can choose between Esc and letting the wait pass.
        cashier.stopAtWait().start(work);
        while (cashier.running()) {
            const forms::Snapshot screen = cashier.screen();
            ASSERT_LT(told.size(), 20U) << screen.message;
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "still waiting: " << screen.describe();
            if (screen.kind == forms::Snapshot::Kind::message) {
                told.push_back(screen.message);
                cashier.stopAtWait().answer(answerTo(screen));
            } else if (givesUp && givesUp()) {
                cashier.stopAtWait().press(forms::Key::escape);
            } else {
                // A program that is stopped at its wait does not rest between looks by itself.
                std::this_thread::sleep_for(std::chrono::milliseconds{2});
                cashier.stopAtWait().finishWait();
            }
        }
    }

    forms::Answer answerTo(const forms::Snapshot& screen) const {
        // Without a "Sim" button the message is no question and is only acknowledged.
        if (!screen.find("Sim")) return forms::Answer::ok;
        // An empty declined must be ruled out first, since an empty text is found in every message
        // and all questions would get a no.
        const bool declines = !declined.empty() && screen.message.find(declined) != std::string::npos;
        return declines ? forms::Answer::no : forms::Answer::yes;
    }

    Outcome issue() {
        return attended([&] { return sender.issue(nota).outcome; });
    }
    senders::Standing query() {
        return attended([&] { return sender.query(header()); });
    }
    Outcome cancel() {
        return attended([&] { return sender.cancel(header(), justification); });
    }
    Outcome voidNumber(std::int64_t number) {
        return attended([&] { return sender.voidNumbers(number, number); });
    }
    Outcome correct(int sequence) {
        return attended([&] { return sender.correct(header(), sequence, "Transportadora: \"Aço & Cia\"\r\nplaca"); });
    }

    template <typename Work>
    std::invoke_result_t<Work> attended(Work work) {
        // The optional lets the result be a type without a default value. If the work ended
        // without one, value() throws instead of returning something made up.
        std::optional<std::invoke_result_t<Work>> result;
        attend([&] { result.emplace(work()); });
        return std::move(result).value();
    }

    // Read again on each call, so it shows what the sender has just written to the sale.
    tables::Row header() const { return shop.header(nota); }
    std::string protocol() const { return header()[data::notasaid::nprot]; }
    bool saleStands() const { return station.open(data::notasaid::table).contains(data::notasaid::byNota, nota); }

    support::ShopPeers peers{shop};
    Authority& authority = peers.authority();
    // Must stay above sender, which is built from it; members are initialised in the order in
    // which they are declared.
    Model model;
    senders::Sender sender{station, model};
    std::string nota;
    std::string key;
    std::function<bool()> givesUp;
    std::string declined;
    std::vector<std::string> told;
};

}  // namespace orvak::peers
