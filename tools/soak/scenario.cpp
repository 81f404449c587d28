#include "soak/scenario.h"

#include <array>
#include <fstream>

#include "data/tables/notasaid.h"
#include "demo/installation.h"
#include "demo/merchandise.h"
#include "drive/steps.h"
#include "peers/authority.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"

namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;

constexpr std::array soldProducts{1001, 1003, 1004};
/// Steps that a restart may take, questions and messages included, before it counts as stuck.
constexpr int mostRestartSteps = 40;

using drive::click;
using drive::isMainScreen;
using drive::press;

bool hasFocus(const Snapshot& top, const std::string& control) {
    const auto* found = top.find(control);
    return top.kind == Snapshot::Kind::screen && found && found->focused;
}

/// From "Nova NFC-e": finishes a sale that came back with lines. Answers whether there was one.
bool finishResumedSale(drive::Cashier& cashier) {
    cashier.timedKeys("\n");
    // A resumed sale keeps its seller and customer, and asks only for what it lacks.
    for (int step = 0; !hasFocus(cashier.pilot().snapshot(), "vcodigo"); ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        cashier.expect(step < mostRestartSteps && top.kind == Snapshot::Kind::screen, "the sale's code field");
        press(cashier, top.id == "cliav" ? Key::escape : Key::enter);
    }
    const Snapshot sale = cashier.pilot().snapshot();
    const auto* subtotal = sale.find("vsubtot");
    if (subtotal && subtotal->value != "0,00") {
        cashier.finishSale();
        return true;
    }
    press(cashier, Key::escape);
    return false;
}

/// Answers the counter's questions No and accepts what each field proposes, until the main screen shows.
void acceptUntilMainScreen(drive::Cashier& cashier) {
    for (int step = 0; step < mostRestartSteps; ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        if (isMainScreen(top)) return;
        if (top.kind == Snapshot::Kind::message) {
            if (isOneOf(top.message, {"Nova NFC-e", "Alterar NFC-e"})) {
                click(cashier, "Não");
            } else {
                press(cashier, Key::enter);
            }
        } else {
            press(cashier, top.id == "cliav" || hasFocus(top, "vcodigo") ? Key::escape : Key::enter);
        }
    }
    throw forms::AutopilotError{"the counter did not let the cashier go:\n" + cashier.pilot().snapshot().describe()};
}

/// The notes that the authority has authorised while the program did not hear of it.
std::vector<std::string> unheardNotes(drive::Cashier& cashier, const std::string& root) {
    std::vector<std::string> notes;
    Inspection inspection{root};
    for (const tables::Row& header : inspection.station().open(data::notasaid::table).rows()) {
        const std::string key = trim(header[data::notasaid::chavenf]);
        if (key.empty() || !isBlank(header[data::notasaid::nprot])) continue;
        if (!cashier.standIns().authority().protocolOf(key).empty()) notes.push_back(header[data::notasaid::nota]);
    }
    return notes;
}

/// As the cashier fetches such a note's protocol: recalls it at the counter and finishes it again.
void fetchProtocol(drive::Cashier& cashier, const std::string& nota) {
    // Back from the counter, the main screen has the counter's tile focused.
    cashier.timedKeys("\n");
    cashier.expectMessage("Nova NFC-e");
    click(cashier, "Não");
    cashier.expectMessage("Alterar NFC-e");
    click(cashier, "Sim");
    cashier.expectFocus("vnota");
    cashier.timedKeys(nota + '\n');
    acceptUntilMainScreen(cashier);
}

}  // namespace

Journal::Reading Journal::read(const std::string& file) {
    Reading reading;
    std::ifstream in{file};
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("line ")) ++reading.acceptedLines[line.substr(5)];
        if (line == "issued") reading.issued = true;
        if (line == "cancelling") reading.cancelling = true;
    }
    return reading;
}

void sell(drive::Cashier& cashier, Journal& journal) {
    cashier.start();
    cashier.openCounter(demo::userPassword);
    cashier.beginSale();
    for (const int product : soldProducts) {
        cashier.ringUp(demo::barcodeOf(product));
        journal.note("line " + std::to_string(product));
    }
    journal.note("paying");
    cashier.finishSale();
    journal.note("issued");
}

void installWithASale(const std::string& root, const std::string& journal) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    const Ending sold = inChild([&] {
        drive::Cashier cashier{root};
        Journal written{journal};
        sell(cashier, written);
    });
    if (sold.killed || sold.code != 0) throw std::runtime_error{"the first sale failed"};
}

void cancelFirstNote(drive::Cashier& cashier, Journal& journal) {
    journal.note("cancelling");
    press(cashier, Key::escape);
    press(cashier, Key::escape);
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen");
    click(cashier, "Operações Fiscal");
    click(cashier, "Eventos NFC-e");
    click(cashier, "Cancelar NFC-e");
    cashier.timedKeys("1\nCliente desistiu da compra\n");
    click(cashier, "Confirmar Cancelamento");
    // The question proposes No: the letter of "Sim" answers it.
    cashier.expectMessage("Confirmar cancelamento?");
    cashier.timedKeys("s");
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen after the cancellation");
    journal.note("cancelled");
}

bool restart(drive::Cashier& cashier, const std::string& root) {
    cashier.start();
    cashier.logIn(demo::userPassword);
    cashier.timedKeys("\n\n");

    bool resumed = false;
    bool offered = false;
    for (int step = 0; step < mostRestartSteps; ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        if (isMainScreen(top)) {
            for (const std::string& nota : unheardNotes(cashier, root)) fetchProtocol(cashier, nota);
            return resumed;
        }
        if (top.kind != Snapshot::Kind::message) {
            press(cashier, Key::escape);
        } else if (top.message == "Nova NFC-e" && !offered) {
            offered = true;
            resumed = finishResumedSale(cashier);
        } else if (top.message == "Nova NFC-e" || top.message == "Alterar NFC-e") {
            click(cashier, "Não");
        } else {
            press(cashier, Key::enter);
        }
    }
    throw forms::AutopilotError{"the counter did not let the cashier go:\n" + cashier.pilot().snapshot().describe()};
}

}  // namespace orvak::soak
