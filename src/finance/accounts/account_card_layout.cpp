// The account card's form: its grid, the party's summary and the line below, with the keys of each.
#include <array>

#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/contafun.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/account_card.h"
#include "finance/accounts/cheque_register.h"
#include "finance/accounts/items_view.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "finance/slips/titles.h"
#include "lookups/engine/list_beside.h"
#include "lookups/payments.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::cards {

using forms::Key;
using forms::Verdict;
using tables::Row;
namespace receber = data::receber;
namespace cad_cli = data::cad_cli;
namespace apagar = data::apagar;

// Has to run once before the form does: `grid_`, `date_` and `remark_` are null until the parts
// below set them, and the key handlers use them unchecked. The order of the calls is the order on
// the screen.
void AccountCard::layOut() {
    form_.heading(policy_.heading);
    layOutGrid();
    auto& totals = form_.row();
    totals.display("Valor  Pago:", paidTotal_, "9,999,999.99");
    totals.display(policy_.openTotal, openTotal_, std::string{money});
    if (policy_.receivable) layOutSummary();
    layOutLine();
    form_.label(escHint_);
    form_.legend(Key::f4, "F4 - CANCELAR TITULOS");
    form_.legend(Key::f7, "F7 - NAVEGAR INTEM DA GRADE");
    if (policy_.receivable) {
        form_.legend(Key::f8, "F8 - NAVEGAR ITENS DA NOTA");
        form_.legend(Key::f9, "F9 -  LANÇAMENTO DE CHEQUE");
    }
    // Esc works in two steps. From the line or a freshly opened grid it opens the date, whose
    // entry sets `leaving_`; the next Esc then closes the card.
    form_.onKey(Key::escape, [this] {
        if (leaving_) {
            form_.close();
            return;
        }
        // Esc leaves the observation like any other key, and so still asks to save the line.
        if (remark_->hasFocus()) {
            (void)finish();
            // Saving may already have closed the form, and the date must not take the focus after
            // that.
            if (form_.isClosing()) return;
        }
        openDate();
    });
}

void AccountCard::layOutGrid() {
    auto& grid = form_.grid(rows_).lines(10);
    // Titles with a paid value show green; an employee's rows are not coloured.
    if (!policy_.hours) {
        grid.rowTone(
            [this] { return rows_.current()[receber::pago].isZero() ? forms::Tone::normal : forms::Tone::good; });
    }
    grid_ = &grid;
    // The field is captured by value because the closure outlives this call's reference parameter.
    // The row is looked up at each call, so one closure serves whichever row is current.
    const auto text = [this](const tables::TextField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    const auto date = [this](const tables::DateField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    const auto amount = [this](const tables::NumberField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    grid.date("Data", date(receber::dt_emissao));
    // An employee's grid shares only the date column. It gets its common keys inside
    // `layOutHoursGrid()`, so nothing further down applies to it.
    if (policy_.hours) {
        layOutHoursGrid(grid);
        return;
    }
    grid.text("Titulo", text(receber::numero), receber::numero.width).skip();
    if (policy_.receivable) grid.text("N. Fiscal", text(receber::nf_fiscal), receber::nf_fiscal.width).skip();
    grid.date("Dt. Venc.", date(receber::dt_venc)).skip();
    grid.text("OP", text(receber::ope), 2).skip();
    grid.text("Banco", text(receber::banco), 3).skip();
    grid.text("Ag./Cheque", text(receber::cheque), 12).skip();
    grid.number("Valor", amount(receber::valor), std::string{money}).skip();
    grid.date("Dt. Pagto", date(receber::dt_pag)).skip();
    grid.text("TP", text(receber::tipo), 1).skip();
    if (policy_.receivable) grid.text("( * ) p/Npg", text(receber::pg), 1).skip();
    grid.number("Val. Pago", amount(receber::pago), std::string{money}).skip();
    // A supplier's grid ends here, which keeps the sale's items, the cheque register and the slip
    // keys to receivables.
    if (!policy_.receivable) {
        grid.text("Historico", text(apagar::historico), apagar::historico.width).skip();
        layOutGridKeys(grid);
        return;
    }
    grid.text("Vend.", text(receber::vend), 3).skip();
    grid.masked("Conta", text(receber::conta), "9.99.9999").skip();
    grid.text("OBS", text(receber::obsc), receber::obsc.width).skip();
    grid.text("Filial", text(receber::emp), 2).skip();
    layOutGridKeys(grid);
    grid.onKey(Key::f8, [this] { showSaleItems(station_, rows_.current()[receber::pedido], party_); });
    grid.onKey(Key::f9, [this] { openChequeRegister(station_, party_); });
    layOutSlipKeys(grid);
}

/// The title's registered slip: U registers it, V asks for its print batch, W asks after the batch, X saves it as a
/// PDF. Each step is announced first; what the component stores reaches `receber`, and the row on show is read
/// again. Afterwards Esc closes the card.
void AccountCard::layOutSlipKeys(forms::Grid& grid) {
    // What the bank answers is written into the title, which the put-back of a day closing cut short would undo.
    constexpr bool writesNothing = false;
    // Makes the handler of one slip key. The announcement and the step are captured by value,
    // since the handler runs long after this method has returned. `writes` decides whether the day
    // has to be in place first.
    const auto slipStep = [this](const std::string& announcement,
                                 const std::function<std::optional<Row>(const Row&)>& step, bool writes = true) {
        return [this, announcement, step, writes] {
            if (writes && !station_.succeeded(common::requireDayInPlace(station_))) return;
            station_.tell(announcement, "Atenção");
            // The step works on the stored title, where what the component answers is kept: the row on show may be
            // one that the card has just written.
            const Row& shown = rows_.current();
            // Customer and number are copied out as the key for both searches, before and after
            // the step, because the row on show is itself replaced at the end.
            const std::string customer = shown[receber::codigo];
            const std::string number = shown[receber::numero];
            // The step's own result is not used; what counts is what it left in the table, read
            // again next. Without a stored title the step gets the row on show.
            step(slips::findTitle(station_, customer, number).value_or(shown));
            const auto stored = slips::findTitle(station_, customer, number);
            if (stored) rows_.current() = *stored;
            // `leaving_` lets the next Esc close the card, and `keepLine_` saves the line from
            // being blanked if the date is entered instead.
            leaving_ = true;
            keepLine_ = true;
        };
    };
    grid.onKey(forms::keyOf(U'U'), slipStep("Gerar Boleto", [this](const Row& title) {
                   return slips::registerSlip(station_, title, partyRow_);
               }));
    grid.onKey(forms::keyOf(U'V'), slipStep("Geraracao de lote", [this](const Row& title) {
                   return slips::requestPrintBatch(station_, title[receber::codigo], title[receber::numero]);
               }));
    // Asking after a batch and saving the PDF skip the check of the day, yet the row is still read
    // again afterwards. They have no title to give back, hence the empty result.
    grid.onKey(forms::keyOf(U'W'), slipStep(
                                       "Impressao de boleto",
                                       [this](const Row& title) {
                                           slips::queryPrintBatch(station_, title[receber::codigo],
                                                                  title[receber::numero]);
                                           return std::nullopt;
                                       },
                                       writesNothing));
    grid.onKey(forms::keyOf(U'X'), slipStep(
                                       "Gerar boleto  pdf",
                                       [this](const Row& title) {
                                           slips::savePdf(station_, title[receber::codigo], title[receber::numero]);
                                           return std::nullopt;
                                       },
                                       writesNothing));
}

// An employee's value is shown as the debit and the paid amount as the credit. The five times
// stand in the same order as the time fields of the line.
void AccountCard::layOutHoursGrid(forms::Grid& grid) {
    namespace contafun = data::contafun;
    const auto text = [this](const tables::TextField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    const auto amount = [this](const tables::NumberField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    grid.text("Titulo", text(contafun::numero), contafun::numero.width).skip();
    grid.number("Debito", amount(contafun::valor), std::string{money}).skip();
    grid.number("Credito", amount(contafun::pago), std::string{money}).skip();
    grid.text("Obs", text(contafun::obs), contafun::obs.width).skip();
    grid.text("H.Ini", text(contafun::hi), 5).skip();
    grid.text("H.Fim", text(contafun::hf), 5).skip();
    grid.text("H.Intervalo", text(contafun::ha), 5).skip();
    grid.text("H.Ini.", text(contafun::hi1), 5).skip();
    grid.text("H.Fim", text(contafun::hf1), 5).skip();
    layOutGridKeys(grid);
}

void AccountCard::layOutGridKeys(forms::Grid& grid) {
    // Without `leaving_` the caption stays, so the first one of the policy, or the one that
    // `lookUp()` set before sending the focus here, is not written over.
    grid.onEnter([this] {
        if (leaving_) modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    });
    // Only the date and the number are carried down; the rest is loaded by `lookUp()` once the
    // number is confirmed. `keepLine_` has to be set before the date takes the focus, or
    // `enterDate()` would blank both again.
    grid.onChoose([this] {
        line_.issued = rows_.current()[receber::dt_emissao];
        // Cut to the policy's length and then freed of its padding: with a length of 6, "1234567"
        // becomes "123456" and "12" stays "12".
        line_.number = trimRight(key(rows_.current()[receber::numero]));
        leaving_ = true;
        keepLine_ = true;
        openDate();
    });
    // Only a supplier's grid has this key. Customers see the items of a sale with F8, and
    // employees have none to show.
    if (!policy_.receivable && !policy_.hours)
        grid.onKey(Key::f7, [this] { showEntryItems(station_, rows_.current()[receber::numero], party_); });
}

// Laid out for customers only. One without a row in `cad_cli` keeps the blank row that `summary_`
// starts with, so the panel is there all the same.
void AccountCard::layOutSummary() {
    auto& panel = form_.group("  Dados Consolidado  ").captionsBeside();
    auto& first = panel.row();
    first.display("Nº de Titulos :", summary_[cad_cli::cheques], "999999");
    first.date("Ult. Compra :", summary_[cad_cli::dt_compra]).readOnly();
    first.display("Media Atrazo :", summary_[cad_cli::atrazo], "999999");
    first.display("SPC :", summary_[cad_cli::spc], cad_cli::spc.width);
    auto& second = panel.row();
    second.display("Tit. Quitados :", summary_[cad_cli::tit_quitad], "99999");
    second.display("Valor :", summary_[cad_cli::tit_valor], "9,999,999.99");
    second.display("Tit. a Vencer :", summary_[cad_cli::venc_abert], "99999");
    second.display("Valor :", summary_[cad_cli::venc_valor], "9,999,999.99");
    second.display("Tit. Vencidos :", summary_[cad_cli::vencidot], "99999");
    second.display("Valor :", summary_[cad_cli::vencido], "9,999,999.99");
}

// The first row sets `date_` and the second sets `remark_`, the field whose leaving saves the
// line.
void AccountCard::layOutLine() {
    auto& panel = form_.group(policy_.frame);
    panel.label(modeCaption_);
    layOutFirstRow(panel.row());
    layOutSecondRow(panel.row());
}

/// The title's date, number, due date, operation, bank, cheque and value.
void AccountCard::layOutFirstRow(forms::Panel& first) {
    // These are asked while the form runs, not now: the line opens and closes many times during
    // one card. `canEnter` with `amounts` holds back users whose access to the accounts is
    // read-only.
    const auto open = [this] { return lineOpen_; };
    const auto amounts = [this] { return !readOnlyAmounts_; };
    // The date has a switch of its own, `dateOpen_`, because it is the gate to the line: the other
    // fields open only once it is left.
    auto& date = first.date("Data", line_.issued).named("vdt_emissao").keys(forms::keys::enterOnly);
    date_ = &date;
    date.enabledWhen([this] { return dateOpen_; }).onEnter([this] { enterDate(); });
    // The way back to the grid. `leaving_` is cleared, so Esc there opens the date again instead
    // of closing the card.
    date.onKey(Key::f7, [this] {
        leaving_ = false;
        closeLine();
        grid_->focus();
    });
    // Esc must not open the line, so it stays here and is left to the form's own handler.
    date.onLeave([this](Key pressed) {
        if (pressed == Key::escape) return Verdict::stay();
        // Forgets the payment date of the title before; `lookUp()` sets it again for a stored one,
        // and a new title keeps it empty.
        loadedPayment_ = {};
        lineOpen_ = true;
        leaving_ = false;
        return Verdict::goOn();
    });
    // Leaving the number decides everything that follows, so each of its ends lies in `lookUp()`:
    // on to the next field, back to the date, or up to the grid.
    first.text("Titulo", line_.number, static_cast<int>(policy_.numberLength))
        .named("vnumero")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen([this] { return lineOpen_ && !numberLocked_; })
        .onLeave([this] { return lookUp(); });
    // The fields of a payment are made for employees too, but not shown. Deleting hangs on the due
    // date's F4, so it goes with that field.
    const bool payments = !policy_.hours;
    first.date("Dt. Venc", line_.due)
        .show(payments)
        .named("vdt_venc")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .canEnter(amounts)
        .onKey(Key::f4, [this] { remove(); });
    first.masked("OP", line_.operation, "99")
        .show(payments)
        .named("vope")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open);
    first.text("Banco", line_.bank, 5)
        .show(payments)
        .named("vbanco")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open);
    first.text("Ag/Cheque", line_.cheque, 12)
        .show(payments)
        .named("vcheque")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open);
    // For an employee this is the debit and belongs to a column of `contafun`; otherwise it is the
    // title's value in `receber`.
    first.number(payments ? "Valor" : "Debito", line_.value, std::string{money})
        .keeps(policy_.hours ? data::contafun::valor : receber::valor)
        .named("vvalor")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .canEnter(amounts);
}

/// The payment, its type, seller, account, hours and remark.
void AccountCard::layOutSecondRow(forms::Panel& second) {
    const auto open = [this] { return lineOpen_; };
    const auto amounts = [this] { return !readOnlyAmounts_; };
    const bool payments = !policy_.hours;
    second.date("Dt.Pagto", line_.paidOn)
        .show(payments)
        .named("vdt_pag")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .onLeave([this] {
            // Emptying the date is how a settled receivable is reopened: the paid amount goes back
            // to zero, and its field stays shut while there is no date.
            if (line_.paidOn.empty()) {
                // A payable keeps what was paid.
                if (policy_.receivable) line_.paid = {};
                return Verdict::goOn();
            }
            // Proposes payment in full: with a value of 100 and nothing paid, 100 is filled in,
            // while a paid amount of 40 already there stays 40.
            if (line_.paid.isZero()) line_.paid = line_.value;
            // Only a notice, for a first payment on a day other than the station's; the date is
            // kept and the focus goes on.
            if (loadedPayment_.empty() && line_.paidOn != station_.day()) station_.tell("Data de Pagamento  Inválida");
            return Verdict::goOn();
        });
    // The credit of an employee is always open with the line, as there is no payment date to wait
    // for.
    second.number(payments ? "Valor Pago" : "Credito", line_.paid, std::string{money})
        .keeps(policy_.hours ? data::contafun::pago : receber::pago)
        .named("vvpago")
        .keys(forms::keys::enterOrUp)
        .enabledWhen([this] { return lineOpen_ && (policy_.hours || !line_.paidOn.empty()); })
        .canEnter(amounts);
    second.text("TP", line_.type, 1)
        .show(payments)
        .named("vtipo1")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .onLeave([this] {
            // Both codes are trimmed, so padding in the table does not matter. A type that matches
            // no row is refused, an empty one included unless the table has a blank code.
            for (const Row& type : station_.open(data::tbpag::table).rows()) {
                if (trim(type[data::tbpag::codigo]) == trim(line_.type)) return Verdict::goOn();
            }
            return form_.refuse(policy_.wrongType);
        });
    if (policy_.receivable) second.masked("Vend.", line_.seller, "999").named("vvend").enabledWhen(open);
    // The dots are only shown: `plano` and the titles hold the eight digits.
    auto& account = second.masked("Conta", line_.account, "9.99.99999").bare().show(payments).named("vconta");
    account.enabledWhen(open);
    if (policy_.hours) {
        // Captions and `line_.hours` are paired by index, so the two must keep the same order, and
        // the line needs at least as many times as there are captions.
        constexpr std::array captions{"H.ini", "H.Fim", "Intervalo", "H.Ini", "H.Fim"};
        for (std::size_t index = 0; index < captions.size(); ++index) {
            second.time(captions[index], line_.hours[index]).enabledWhen(open);
        }
    }
    lookups::lookupBeside(
        account, [this] { return lookups::accountList(station_); }, data::plano::codigo);
    // Fills in the party's own account, but only into a blank field, so one loaded with a title or
    // typed earlier is kept.
    account.onEnter([this] {
        if (isBlank(line_.account)) line_.account = partyRow_[receber::conta];
    });
    // The listed function keys leave the field unchecked, so that a half-typed account does not
    // block them. A blank account passes too; anything else must be in `plano`.
    account.onLeave([this](Key pressed) {
        if (isOneOf(nameOf(pressed), {"F2", "F3", "F4", "F6", "F7"}) || isBlank(line_.account)) return Verdict::goOn();
        if (station_.open(data::plano::table).contains(data::plano::byCodigo, {line_.account})) return Verdict::goOn();
        return form_.refuse("Conta não cadastrada no plano de conta");
    });
    // The pointer is kept for the form's Esc handler, which has to know when the remark has the
    // focus. As the last field of the line, leaving it is what asks for confirmation and writes.
    remark_ = &second.text("Observação", line_.remark, policy_.remark.width);
    remark_->named("lobs").keys(forms::keys::enterOnly).enabledWhen(open).onLeave([this] { return finish(); });
}

}  // namespace orvak::finance::cards
