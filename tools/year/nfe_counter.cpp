#include "year/nfe_counter.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// Fields that Enter passes from the first instalment to the question that issues the note.
constexpr int mostFields = 30;
/// Notices between a note sent and the counter free again; more is a send gone astray.
constexpr int mostMessages = 10;

bool isNewNoteQuestion(const Snapshot& top) {
    return top.kind == Snapshot::Kind::message && top.message == "Nova NF-e";
}

/// Enter on each message that stands, until the question "Nova NF-e" or a screen. Answers the messages' texts.
std::string readMessages(drive::Cashier& cashier) {
    std::string told;
    for (int step = 0; step < mostMessages; ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        if (top.kind != Snapshot::Kind::message || isNewNoteQuestion(top)) break;
        told += top.message + "\n";
        press(cashier, Key::enter);
    }
    return told;
}

}  // namespace

void NfeCounter::beginNote(std::string_view customer) {
    cashier_.expectMessage("Nova NF-e");
    click(cashier_, "Sim");
    // The house seller, then the customer.
    cashier_.timedKeys("\n" + std::string{customer} + "\n");
    if (cashier_.pilot().snapshot().kind == Snapshot::Kind::message) {
        cashier_.expect(contains(cashier_.pilot().snapshot().message, "Confirma Nota Fiscal de"), "the return's note");
        click(cashier_, "Sim");
    }
    cashier_.expect(cashier_.pilot().snapshot().id == "tabpr", "the price tables");
    cashier_.timedKeys("\n");
    cashier_.expectFocus("vcodigo");
}

void NfeCounter::ringUp(const std::string& barcode) {
    // The code, then the quantity that is proposed.
    cashier_.timedKeys(barcode + "\n\n");
    // A return asks for the product's IPI, which it has none of.
    if (cashier_.pilot().snapshot().id == "ipi") cashier_.timedKeys("\n\n");
    cashier_.expectFocus("vcodigo");
}

void NfeCounter::closeItems() {
    // No discount.
    press(cashier_, Key::escape);
    cashier_.expectFocus("VDESCONTO");
    cashier_.timedKeys("\n\n");
    cashier_.expect(cashier_.pilot().snapshot().id == "dnfe", "the note's data");
}

void NfeCounter::payAndIssue(std::string_view instalments) {
    click(cashier_, "Salvar");
    payAndSend(instalments);
    // No new note: the counter waits for the seller, and Esc leaves it.
    cashier_.expectMessage("Nova NF-e");
    click(cashier_, "Não");
    backToMainScreen(cashier_);
}

void NfeCounter::payAndSend(std::string_view instalments) {
    cashier_.expectFocus("vezes");
    cashier_.timedKeys(std::string{instalments});
    for (int step = 0; step < mostFields && cashier_.pilot().snapshot().kind == Snapshot::Kind::screen; ++step) {
        press(cashier_, Key::enter);
    }
    // A note on terms is "emitted", one paid at once "generated".
    const std::string question = cashier_.pilot().snapshot().message;
    cashier_.expect(isOneOf(trim(question), {"Confirma Gerar NF-e?", "Confirma Emitir NF-e?"}),
                    "the question that issues");
    confirm(cashier_, question);
    ++issued_;
}

void NfeCounter::openCounter() {
    // The tile stands on the first page of the main screen.
    click(cashier_, "Acesso Rapido");
    click(cashier_, "MENUNFE");
}

void NfeCounter::typeSale(const NfeSale& sale) {
    openCounter();
    beginNote(sale.customer);
    for (const std::string& barcode : sale.barcodes) ringUp(barcode);
    closeItems();
}

int NfeCounter::sell(const NfeSale& sale) {
    typeSale(sale);
    payAndIssue(sale.instalments);
    return issued_;
}

int NfeCounter::giveUp(const NfeSale& sale, const std::string& supervisorPassword) {
    typeSale(sale);
    click(cashier_, "Salvar");
    // The sale has its number once its note's data are saved.
    const std::string number = valueOf(cashier_, "vnota");
    cashier_.standIns().setMode(peers::Mode::reject);
    payAndSend(sale.instalments);
    const std::string told = readMessages(cashier_);
    cashier_.standIns().setMode(peers::Mode::normal);
    cashier_.expect(contains(lower(told), "rejei"), "the authority's refusal");

    recall(number);
    press(cashier_, Key::f4);
    cashier_.timedKeys(supervisorPassword + "\n");
    click(cashier_, "Sim");
    cashier_.expect(isMainScreen(cashier_.pilot().snapshot()), "the main screen after the sale was given up");
    return issued_;
}

void NfeCounter::voidNumber(int number) {
    click(cashier_, "Operações Fiscal");
    click(cashier_, "Eventos NF-e");
    click(cashier_, "Inutilizar NF-e");
    // The first number and the last.
    cashier_.timedKeys(format("{}\n{}\n", number, number));
    confirm(cashier_, "Confirmar inutililzação?");
    cashier_.expect(contains(readMessages(cashier_), "Inutilizacao de numero homologado"), "the number voided");
    backToMainScreen(cashier_);
}

void NfeCounter::recall(const std::string& sale) {
    cashier_.expectMessage("Nova NF-e");
    click(cashier_, "Não");
    cashier_.expectMessage("Alterar NF-e");
    click(cashier_, "Sim");
    cashier_.expectFocus("vnota");
    cashier_.timedKeys(sale + "\n");
    cashier_.expectFocus("vcodigo");
}

int NfeCounter::issueStored(const std::string& sale, std::string_view instalments) {
    openCounter();
    recall(sale);
    closeItems();
    payAndIssue(instalments);
    return issued_;
}

std::string NfeCounter::correct(int number, const std::string& correction) {
    click(cashier_, "Operações Fiscal");
    click(cashier_, "Eventos NF-e");
    click(cashier_, "Carta de Correcao");
    // The letter's sequence, then the note.
    cashier_.timedKeys("1\n" + std::to_string(number) + "\n");
    const std::string key = valueOf(cashier_, "chave");
    cashier_.expect(key.size() == 44, "the note's access key");
    cashier_.timedKeys(correction);
    click(cashier_, "Gerar Carta");
    readMessages(cashier_);
    cashier_.expect(cashier_.pilot().snapshot().id == "nfeEVENTO", "the events of the NF-e after the letter");
    backToMainScreen(cashier_);
    return key;
}

int NfeCounter::takeBack(std::string_view customer, const std::string& barcode, const std::string& saleKey) {
    click(cashier_, "Operações Fiscal");
    click(cashier_, "customerReturnWithTaxes");
    beginNote(customer);
    ringUp(barcode);
    closeItems();
    cashier_.timed([&] { cashier_.pilot().click("Chave de Referência"); });
    cashier_.timedKeys(saleKey + "\n");
    cashier_.expect(cashier_.pilot().snapshot().id == "chave", "the referred keys");
    press(cashier_, Key::escape);
    cashier_.expect(cashier_.pilot().snapshot().id == "dnfe", "the note's data");
    // The goods come back; nothing is paid.
    payAndIssue("1\n\n\nD\n");
    return issued_;
}

}  // namespace orvak::year
