/*
 * Runs one form for two jobs, the monthly credits of customers and the monthly debits of
 * suppliers, with a RunPolicy holding whatever differs between them. An accepted code fills party_
 * and opens the fields of the terms; generate() then asks for confirmation, looks the party up
 * again and hands terms_ to appendMonthlyTitles(). Afterwards the party is forgotten: credits
 * close, while debits return to the code for the next supplier. party_ and fieldsOpen_ are
 * separate states, since the fields can stay open with no party accepted.
 */
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "finance/accounts/monthly_run.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// What tells the credits' screen from the debits'.
struct RunPolicy {
    Ledger ledger;
    std::string id;
    std::string caption;
    std::string heading;
    std::string question;
    std::string prefixCaption;
    int codeLength;
    const tables::TableDef& parties;
    const tables::IndexDef& byCode;
    const tables::TextField& code;
    const tables::TextField& name;
    std::function<std::unique_ptr<lookups::PickList>(Station&)> list;
    /// Debits start on leaving the history and stay open for the next supplier; credits have buttons and close.
    bool staysOpen;
};

/// The questions end in as many blanks, which widen their box.
const std::string questionTail(16, ' ');

// Defined after questionTail on purpose: objects of one source file are initialised in the order
// of their definition, and the question reads the tail.
const RunPolicy credits{.ledger = Ledger::receivables,
                        .id = "increc",
                        .caption = "Contas a Receber",
                        .heading = "Crédito Automático",
                        .question = "Confirma Inclusão de Crédito?" + questionTail,
                        .prefixCaption = "Contrato",
                        .codeLength = 7,
                        .parties = data::cliente::table,
                        .byCode = data::cliente::byCodigo,
                        .code = data::cliente::codigo,
                        .name = data::cliente::nm_cli,
                        .list = [](Station& station) { return lookups::customerList(station); },
                        .staysOpen = false};

const RunPolicy debits{.ledger = Ledger::payables,
                       .id = "incdeb",
                       .caption = "Contas a Pagar",
                       .heading = "Débito Automático",
                       .question = "Confirma Inclusão de Débito?" + questionTail,
                       .prefixCaption = "Histórico",
                       .codeLength = 5,
                       .parties = data::forneced::table,
                       .byCode = data::forneced::byCodigo,
                       .code = data::forneced::codigo,
                       .name = data::forneced::nm_for,
                       .list = [](Station& station) { return lookups::supplierList(station); },
                       .staysOpen = true};

constexpr std::string_view cashParty = "CAIXA";
// Both ledgers let seven characters be typed, but a receivable's number keeps six of them:
// "ALUGUEL" gives "ALUGUE/03" there and "ALUGUEL/03" in the payables.
constexpr int prefixLength = 7;
constexpr int historyLength = 25;
constexpr std::string_view money = "999,999,999.99";

class MonthlyRunScreen {
public:
    // Keeps references to the station and the policy, so both must outlive the screen; the two
    // policies are constants of this file.
    MonthlyRunScreen(Station& station, const RunPolicy& policy)
        : station_{station}, policy_{policy}, form_{station.desktop(), policy.id, policy.caption} {
        terms_.issued = station.day();
        terms_.firstDue = station.day();
        terms_.included = station.day();
    }

    // layOut() has to come first, because it sets codeField_, which generate() dereferences.
    void run() {
        layOut();
        form_.run();
    }

private:
    void layOut();
    Verdict acceptCode(Key pressed);
    void generate();
    void forgetParty() {
        code_.clear();
        name_.clear();
        progress_.clear();
    }

    Station& station_;
    const RunPolicy& policy_;
    forms::Form form_;
    MonthlyTerms terms_;
    // Edited as a Decimal by the number field and turned into terms_.months only when the titles
    // are generated; the picture "99" admits two digits.
    Decimal months_{1};
    std::string code_;
    std::string name_;
    std::string progress_;
    std::optional<Row> party_;  ///< the accepted party (`siga`)
    // Opened by the first accepted code and shut only by a confirmed run, so a declined debit
    // leaves the terms open to the next supplier.
    bool fieldsOpen_ = false;
    forms::Control* codeField_ = nullptr;
};

void MonthlyRunScreen::layOut() {
    form_.heading(policy_.heading);
    auto& party = form_.row();
    auto& code = party.text("Codigo:", code_, policy_.codeLength).named("vcodigo").upper().keys(forms::keys::enterOnly);
    codeField_ = &code;
    // Going back into the code withdraws the acceptance at once. If the new code is then refused,
    // the other fields may still be open, but generate() finds no party and writes nothing.
    code.onEnter([this] { party_.reset(); });
    // The list belongs to the party accepted, which shows in no field that takes typing: once another is accepted,
    // what was chosen for the first goes nowhere.
    lookups::lookupBeside(code, [this] { return policy_.list(station_); },
                          {.key = policy_.code, .standsOn = [this] { return party_ ? (*party_)[policy_.code] : ""; }});
    code.onLeave([this](Key pressed) { return acceptCode(pressed); });
    party.display("", name_, 50).named("vnm_for").stretch();

    const auto open = [this] { return fieldsOpen_; };
    auto& dates = form_.row();
    dates.date("Data de  Emissão", terms_.issued).named("dt1").enabledWhen(open);
    dates.date("Data Vencimento", terms_.firstDue).named("dt2").enabledWhen(open);
    dates.date("Data Inclusão", terms_.included).named("dt3").enabledWhen(open);
    auto& amounts = form_.row();
    amounts.number("Valor do Débito ", terms_.value, std::string{money})
        .keeps(data::receber::valor)
        .named("vdebito")
        .enabledWhen(open);
    amounts.number("Numero de Meses", months_, "99").named("vmes").enabledWhen(open);
    amounts.text(policy_.prefixCaption, terms_.prefix, prefixLength).named("vHist").enabledWhen(open);
    auto& history = form_.text("Historico", terms_.history, historyLength).named("vhistorico").enabledWhen(open);
    form_.label([this] { return progress_; });
    if (policy_.staysOpen) {
        form_.label(" ESC - Sair");
        // Leaving the history is the debits' only trigger for a run. Whatever the answer was, the
        // focus goes back to the code.
        history.keys(forms::keys::anyKey).onLeave([this] {
            generate();
            return Verdict::goTo(*codeField_);
        });
        return;
    }
    form_.buttons().button("Gerar Parcelas", [this] { generate(); });
    form_.closeButton();
}

// A found party is what opens the rest of the screen; a refusal leaves party_ empty, as entering
// the field left it.
Verdict MonthlyRunScreen::acceptCode(Key pressed) {
    if (pressed == Key::escape) return form_.close();
    // Credits search for any code, even a blank one. Debits refuse a blank code without searching
    // when codigoautomaticoemfornecedor is on. The two refusals differ by one accent, and the
    // tests tell them apart by it.
    if (!policy_.staysOpen || !station_.switches().codigoautomaticoemfornecedor || !isBlank(code_)) {
        if (const auto found = station_.open(policy_.parties).find(policy_.byCode, {code_})) {
            party_ = *found;
            // The code as stored replaces the typed one, so the second search in generate() uses
            // the table's own form.
            code_ = (*found)[policy_.code];
            name_ = (*found)[policy_.name];
            fieldsOpen_ = true;
            return Verdict::goOn();
        }
        return form_.refuse("Código Inválido");
    }
    return form_.refuse("Código Invalido");
}

void MonthlyRunScreen::generate() {
    // Without an accepted party there is nobody to give the titles to.
    if (!party_) {
        station_.tell("Código Inválido");
        codeField_->focus();
        return;
    }
    if (station_.ask(policy_.question)) {
        // The party may have been changed or removed since its code was accepted.
        const auto stored = station_.open(policy_.parties).find(policy_.byCode, {code_});
        // With the party gone nothing is written, yet the terms are reset below just as after a
        // run.
        if (stored) {
            terms_.months = months_.toInt();
            appendMonthlyTitles(station_, policy_.ledger, *stored, terms_, [this](int instalment) {
                progress_ = "Item Processado ->" + zeroPadded(instalment, 3);
            });
        }
        // Only a confirmed run gets here. The three dates and the history are kept for the next
        // supplier, while months, prefix and value must be typed again.
        months_ = 0;
        terms_.prefix.clear();
        terms_.value = 0;
        fieldsOpen_ = false;
    }
    // Done after a yes and a no alike; it also wipes the progress text, so the next party starts
    // with none.
    forgetParty();
    party_.reset();
    if (!policy_.staysOpen) form_.close();
}

/// The debits need a supplier to write to; the first one the screen finds is the cash.
void ensureSomeSupplier(const Station& station) {
    tables::Table suppliers = station.open(data::forneced::table);
    if (!suppliers.empty()) return;
    Row cash = suppliers.blank();
    cash.set(data::forneced::codigo, cashParty).set(data::forneced::nm_for, cashParty);
    suppliers.append(cash);
}

}  // namespace

void openMonthlyCredits(Station& station) {
    MonthlyRunScreen{station, credits}.run();
}

void openMonthlyDebits(Station& station) {
    // Must precede the screen: with an empty table no code could be accepted.
    ensureSomeSupplier(station);
    MonthlyRunScreen{station, debits}.run();
}

}  // namespace orvak::finance
