#include <algorithm>
#include <array>

#include "common/access/permissions.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/config.h"
#include "data/tables/contafun.h"
#include "data/tables/histre1.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/account_cards.h"
#include "finance/accounts/card_policy.h"
#include "finance/accounts/cheque_register.h"
#include "finance/accounts/items_view.h"
#include "finance/accounts/partial_settlement.h"
#include "finance/accounts/payment_receipt.h"
#include "finance/accounts/title_line.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "finance/slips/titles.h"
#include "lookups/payments.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "printing/text/fields.h"
#include "registers/records/hand_overs.h"
#include "remote/titles.h"

namespace orvak::finance {
namespace {

using cards::audit;
using cards::CardPolicy;
using cards::workCopy;
using common::Station;
using forms::Key;
using forms::Verdict;
using printing::shortDate;
using tables::Row;
namespace receber = data::receber;
namespace cad_cli = data::cad_cli;
namespace histre1 = data::histre1;
namespace apagar = data::apagar;

constexpr std::string_view money = "999,999.99";
/// The questions of the card end in as many spaces.
const std::string questionTail(16, ' ');

enum class Mode { view, inclusion, alteration };

class AccountCard {
public:
    AccountCard(Station& station, const CardPolicy& policy, const std::string& party)
        : station_{station},
          policy_{policy},
          party_{party},
          stored_{station.open(policy.titles)},
          titles_{workCopy(station, policy, party)},
          form_{station.desktop(), policy.id, ""},
          partyRow_{policy.parties} {
        if (const auto found = station.open(policy.parties).find(policy.partyIndex, {party})) partyRow_ = *found;
        const auto summary = station.open(cad_cli::table).find(cad_cli::byCodigo, {party});
        if (summary && policy.receivable) summary_ = *summary;
        for (const Row& title : titles_) {
            if (!title[receber::dt_pag].empty()) paidTotal_ += title[receber::pago];
            if (title[receber::dt_pag].empty()) openTotal_ += title[receber::valor];
        }
        const common::Permissions& rights = station.permissions();
        const auto access = policy.receivable ? rights.receivables() : rights.payables();
        readOnlyAmounts_ = access == common::AccountAccess::readOnly;
        if (policy.receivable) line_.account = partyRow_[receber::conta];
        form_.title(policy.caption + partyName());
    }

    void run() {
        layOut();
        form_.run();
    }

private:
    std::string partyName() const { return trim(partyRow_[policy_.partyName]); }
    /// The part of a number by which the title is known.
    std::string key(const std::string& number) const {
        return left(padRight(number, policy_.numberLength), policy_.numberLength);
    }
    /// Receivables are found by number alone, payables by supplier and number.
    std::optional<Row> findTitle() const {
        if (policy_.receivable) return stored_.find(receber::byNumero, {key(line_.number)});
        if (policy_.hours) return stored_.find(data::contafun::byCodigoNumero, {party_, line_.number});
        return stored_.find(apagar::byCodigoNumero, {party_, line_.number});
    }
    /// Payables remember the day on which they were paid.
    void storeLine(Row& title) const {
        if (policy_.hours) {
            line_.storeHoursInto(title, party_);
            return;
        }
        line_.storeInto(title, party_, station_.emp(), policy_.remark, policy_.receivable);
        if (!policy_.receivable) title.set(apagar::datam, line_.paidOn.empty() ? Date{} : station_.day());
    }
    /// The first of an employee's rows, when it is the empty one that stands for none, takes the first inclusion.
    bool fillPlaceholder();
    void afterReceivableAlteration(const Row& saved, Decimal previousValue, Date previousPayment,
                                   const std::string& previousInvoice);

    void layOut();
    void layOutGrid();
    void layOutGridKeys(forms::Grid& grid);
    void layOutHoursGrid(forms::Grid& grid);
    void layOutSlipKeys(forms::Grid& grid);
    void layOutSummary();
    void layOutLine();
    void layOutFirstRow(forms::Panel& first);
    void layOutSecondRow(forms::Panel& second);

    void closeLine() {
        dateOpen_ = false;
        lineOpen_ = false;
    }
    Verdict toGrid() {
        closeLine();
        return Verdict::goTo(*grid_);
    }
    void openDate() {
        dateOpen_ = true;
        date_->focus();
    }

    void enterDate();
    Verdict lookUp();
    Verdict refuseOtherParty(const Row& title);
    Verdict finish();
    void include();
    void alter();
    void remove();
    void copyToRemote(const Row& title);
    Row* workRow(const std::string& number);

    Station& station_;
    const CardPolicy& policy_;
    std::string party_;
    tables::Table stored_;
    std::vector<Row> titles_;
    forms::VectorRows<Row> rows_{titles_};
    forms::Form form_;
    Row partyRow_;
    Row summary_{cad_cli::table};
    Decimal paidTotal_;
    Decimal openTotal_;
    bool readOnlyAmounts_ = false;

    TitleLine line_;
    Mode mode_ = Mode::view;
    bool leaving_ = false;   ///< Esc closes the card
    bool keepLine_ = false;  ///< the next entry into the date keeps the line
    Date loadedPayment_;     ///< the payment date that the title had when it was loaded
    bool dateOpen_ = false;
    bool lineOpen_ = false;
    bool numberLocked_ = false;
    std::string modeCaption_ = policy_.firstCaption;
    std::string escHint_ = "Esc - INCLUSÃO/ALTERAÇÃO";

    forms::Grid* grid_ = nullptr;
    forms::Control* date_ = nullptr;
    forms::TextField* remark_ = nullptr;
};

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
    form_.onKey(Key::escape, [this] {
        if (leaving_) {
            form_.close();
            return;
        }
        // Esc leaves the observation like any other key, and so still asks to save the line.
        if (remark_->hasFocus()) {
            (void)finish();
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
    const auto slipStep = [this](const std::string& announcement,
                                 const std::function<std::optional<Row>(const Row&)>& step) {
        return [this, announcement, step] {
            station_.tell(announcement, "Atenção");
            // The step works on the stored title, where what the component answers is kept: the row on show may be
            // one that the card has just written.
            const Row& shown = rows_.current();
            const std::string customer = shown[receber::codigo];
            const std::string number = shown[receber::numero];
            step(slips::findTitle(station_, customer, number).value_or(shown));
            const auto stored = slips::findTitle(station_, customer, number);
            if (stored) rows_.current() = *stored;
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
    grid.onKey(forms::keyOf(U'W'), slipStep("Impressao de boleto", [this](const Row& title) {
                   slips::queryPrintBatch(station_, title[receber::codigo], title[receber::numero]);
                   return std::nullopt;
               }));
    grid.onKey(forms::keyOf(U'X'), slipStep("Gerar boleto  pdf", [this](const Row& title) {
                   slips::savePdf(station_, title[receber::codigo], title[receber::numero]);
                   return std::nullopt;
               }));
}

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
    grid.onEnter([this] {
        if (leaving_) modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    });
    grid.onChoose([this] {
        line_.issued = rows_.current()[receber::dt_emissao];
        line_.number = trimRight(key(rows_.current()[receber::numero]));
        leaving_ = true;
        keepLine_ = true;
        openDate();
    });
    if (!policy_.receivable && !policy_.hours)
        grid.onKey(Key::f7, [this] { showEntryItems(station_, rows_.current()[receber::numero], party_); });
}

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

void AccountCard::layOutLine() {
    auto& panel = form_.group(policy_.frame);
    panel.label(modeCaption_);
    layOutFirstRow(panel.row());
    layOutSecondRow(panel.row());
}

/// The title's date, number, due date, operation, bank, cheque and value.
void AccountCard::layOutFirstRow(forms::Panel& first) {
    const auto open = [this] { return lineOpen_; };
    const auto amounts = [this] { return !readOnlyAmounts_; };
    auto& date = first.date("Data", line_.issued).named("vdt_emissao").keys(forms::keys::enterOnly);
    date_ = &date;
    date.enabledWhen([this] { return dateOpen_; }).onEnter([this] { enterDate(); });
    date.onKey(Key::f7, [this] {
        leaving_ = false;
        closeLine();
        grid_->focus();
    });
    date.onLeave([this](Key pressed) {
        if (pressed == Key::escape) return Verdict::stay();
        loadedPayment_ = {};
        lineOpen_ = true;
        leaving_ = false;
        return Verdict::goOn();
    });
    first.text("Titulo", line_.number, static_cast<int>(policy_.numberLength))
        .named("vnumero")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen([this] { return lineOpen_ && !numberLocked_; })
        .onLeave([this] { return lookUp(); });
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
    first.number(payments ? "Valor" : "Debito", line_.value, std::string{money})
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
            if (line_.paidOn.empty()) {
                // A payable keeps what was paid.
                if (policy_.receivable) line_.paid = {};
                return Verdict::goOn();
            }
            if (line_.paid.isZero()) line_.paid = line_.value;
            if (loadedPayment_.empty() && line_.paidOn != station_.day()) station_.tell("Data de Pagamento  Inválida");
            return Verdict::goOn();
        });
    second.number(payments ? "Valor Pago" : "Credito", line_.paid, std::string{money})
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
            for (const Row& type : station_.open(data::tbpag::table).rows()) {
                if (trim(type[data::tbpag::codigo]) == trim(line_.type)) return Verdict::goOn();
            }
            return form_.refuse(policy_.wrongType);
        });
    if (policy_.receivable) second.masked("Vend.", line_.seller, "999").named("vvend").enabledWhen(open);
    auto& account = second.masked("Conta", line_.account, "9.99.99999").show(payments).named("vconta");
    account.enabledWhen(open);
    if (policy_.hours) {
        constexpr std::array captions{"H.ini", "H.Fim", "Intervalo", "H.Ini", "H.Fim"};
        for (std::size_t index = 0; index < captions.size(); ++index) {
            second.masked(captions[index], line_.hours[index], "99:99").enabledWhen(open);
        }
    }
    account.lookup([this] { return lookups::fieldOf(lookups::pickAccount(station_), data::plano::codigo); });
    account.onEnter([this] {
        if (isBlank(line_.account)) line_.account = partyRow_[receber::conta];
    });
    account.onLeave([this](Key pressed) {
        if (isOneOf(nameOf(pressed), {"F2", "F3", "F4", "F6", "F7"}) || isBlank(line_.account)) return Verdict::goOn();
        if (station_.open(data::plano::table).contains(data::plano::byCodigo, {line_.account})) return Verdict::goOn();
        return form_.refuse("Conta não cadastrada no plano de conta");
    });
    remark_ = &second.text("Observação", line_.remark, policy_.remark.width);
    remark_->named("lobs").keys(forms::keys::enterOnly).enabledWhen(open).onLeave([this] { return finish(); });
}

void AccountCard::enterDate() {
    modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    escHint_ = "Esc - ENCERRAR MOVIMENTAÇÃO";
    leaving_ = true;
    numberLocked_ = false;
    if (!keepLine_) line_.blank(policy_.receivable);
    keepLine_ = false;
}

Verdict AccountCard::refuseOtherParty(const Row& title) {
    station_.tell("Titulo Pertence ao cliente do codigo " + title[receber::codigo]);
    line_.number.clear();
    return toGrid();
}

Verdict AccountCard::lookUp() {
    if (isBlank(line_.number)) {
        station_.tell("Titulo Invalido");
        return Verdict::goTo(*date_);
    }
    const auto title = findTitle();
    if (title && policy_.receivable && !(*title)[receber::dt_pag].empty()) {
        if (!station_.ask("Titulo ja foi Baixado Deseja Reabrir?" + questionTail)) {
            line_.number.clear();
            return Verdict::goTo(*date_);
        }
        if ((*title)[receber::codigo] != party_) return refuseOtherParty(*title);
        modeCaption_ = "REABERTURA DE TITULOS";
        line_.load(*title, policy_.remark, policy_.numberLength);
        loadedPayment_ = line_.paidOn;
        mode_ = Mode::alteration;
        numberLocked_ = true;
        dateOpen_ = false;
        return Verdict::goOn();
    }
    // An employee's credited row can only be looked at.
    if (title && policy_.hours && (*title)[receber::pago] > 0) {
        const bool look = station_.ask("Deseja Visualizar?" + questionTail);
        line_.number.clear();
        if (!look) return Verdict::goTo(*date_);
        modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
        return toGrid();
    }
    if (title) {
        if (!station_.ask("Deseja Alterar?" + questionTail)) {
            line_.number.clear();
            return toGrid();
        }
        mode_ = Mode::alteration;
        modeCaption_ = "ALTERAÇÃO DE TITULOS";
        if (policy_.receivable && (*title)[receber::codigo] != party_) return refuseOtherParty(*title);
        line_.load(*title, policy_.remark, policy_.numberLength);
        loadedPayment_ = line_.paidOn;
        return Verdict::goOn();
    }
    if (line_.issued.empty()) {
        station_.tell("Data invalida");
        return Verdict::goTo(*date_);
    }
    if (station_.ask("Titulo não Cadastrado Confirma Inclusão?" + questionTail)) {
        mode_ = Mode::inclusion;
        modeCaption_ = "INCLUSÃO DE TITULOS";
    }
    return Verdict::goOn();
}

Verdict AccountCard::finish() {
    if (!policy_.receivable && !line_.paidOn.empty() && isBlank(line_.remark)) line_.remark = partyName();
    if (mode_ == Mode::inclusion) include();
    if (mode_ == Mode::alteration) alter();
    if (form_.isClosing()) return Verdict::goOn();
    line_.blank(false);
    closeLine();
    dateOpen_ = true;
    return Verdict::goTo(*date_);
}

Row* AccountCard::workRow(const std::string& number) {
    const auto found =
        std::ranges::find_if(titles_, [&](const Row& title) { return key(title[receber::numero]) == key(number); });
    return found == titles_.end() ? nullptr : &*found;
}

void AccountCard::copyToRemote(const Row& title) {
    // An employee's account stays here.
    if (policy_.hours || station_.config()[data::config::dadosnanet] != "S") return;
    registers::stageForRemoteCopy(station_, title);
    if (policy_.receivable) {
        (void)remote::copyReceivable(station_, title);
    } else {
        (void)remote::copyPayable(station_, title);
    }
}

void AccountCard::include() {
    if (!station_.ask("Confirma Inclusão?" + questionTail)) return;
    mode_ = Mode::view;
    // Another station may have included the number meanwhile: its title is not overwritten.
    if (findTitle()) return;
    if (policy_.hours && fillPlaceholder()) return;
    Row title = stored_.blank();
    storeLine(title);
    stored_.append(title);
    titles_.push_back(title);
    copyToRemote(title);
    if (policy_.receivable) station_.open(data::histre1::table).append(title);
}

void AccountCard::alter() {
    const bool confirmed = station_.ask("Confirma Alteração?" + questionTail);
    mode_ = Mode::view;
    if (!confirmed) return;
    // A title deleted meanwhile is neither written nor recreated, and nothing follows from it.
    const auto locked = findTitle();
    if (!locked) return;
    auto title = station_.locked(stored_.lock(*locked));
    if (!title) return;
    const Decimal previousValue = (*title)[receber::valor];
    const Date previousPayment = (*title)[receber::dt_pag];
    const std::string previousInvoice = (*title)[receber::nf_fiscal];
    storeLine(*title);
    title->commit();
    const Row saved = *title;
    title.reset();
    if (Row* work = workRow(line_.number)) *work = saved;
    if (policy_.receivable) {
        afterReceivableAlteration(saved, previousValue, previousPayment, previousInvoice);
        return;
    }
    if (!policy_.hours) copyToRemote(saved);
}

bool AccountCard::fillPlaceholder() {
    std::optional<Row> first;
    for (const Row& row : stored_.matching(data::contafun::byCodigoNumero, {party_})) {
        if (!first || row[receber::dt_emissao] < (*first)[receber::dt_emissao]) first = row;
    }
    if (!first || !isBlank((*first)[receber::numero])) return false;
    auto placeholder = station_.locked(stored_.lock(*first));
    if (!placeholder) return true;
    storeLine(*placeholder);
    placeholder->commit();
    if (Row* work = workRow("")) *work = *placeholder;
    return true;
}

void AccountCard::afterReceivableAlteration(const Row& saved, Decimal previousValue, Date previousPayment,
                                            const std::string& previousInvoice) {
    const std::string party = "Cl. Codigo " + party_ + " Operador " + station_.user().code;
    const std::string dateChanged =
        "Tit. Data de PAgamento Alterada dt_ant " + shortDate(previousPayment) + " Data Atual ";
    if (!previousPayment.empty() && previousPayment != line_.paidOn) {
        audit(station_, dateChanged + shortDate(line_.paidOn) + party);
    }
    if (!line_.paidOn.empty() && line_.paidOn != station_.day() && line_.paidOn != previousPayment) {
        audit(station_, dateChanged + shortDate(station_.day()) + party);
    }
    if (line_.value != previousValue) {
        audit(station_, ", Tit. valor alterado " + key(line_.number) + "Vl. anterior " +
                            formatNumber(previousValue, money) + " Vl. Atual " +
                            padLeft(formatNumber(line_.value, money), money.size() + 1) + party);
        Row history{data::histre1::table};
        history.set(histre1::codigo, party_)
            .set(histre1::dt_emissao, line_.issued)
            .set(histre1::valor, previousValue)
            .set(histre1::dt_venc, line_.due)
            .set(histre1::banco, line_.bank)
            .set(histre1::cheque, line_.cheque)
            .set(histre1::numero, line_.number)
            .set(data::histre1::valor_alt, line_.value - previousValue)
            .set(histre1::emp, station_.emp())
            .set(histre1::dt_alt, station_.day());
        station_.open(data::histre1::table).append(history);
    }
    if (!line_.paidOn.empty() && previousValue > 0 && line_.value < previousValue &&
        station_.ask("Valor do Titulo menor que o valor anterior, deseja gerar uma baixa parcial?  ",
                     common::Proposed::yes, "atenção")) {
        const auto remainder = leaveRemainderOpen(station_, {saved, previousValue, previousInvoice});
        if (!remainder) {
            station_.tell("Baixa parcial não pode ser gerada pois não faz parte de um pedido ou nota fiscal",
                          "Atenção");
            copyToRemote(saved);
            form_.close();
            return;
        }
        Row shown = *remainder;
        titles_.push_back(shown.set(receber::tipo, ""));
    }
    copyToRemote(saved);
    offerPaymentProof(station_, saved, partyRow_);
}

void AccountCard::remove() {
    if (policy_.hours || (policy_.receivable && !line_.paid.isZero())) return;
    if (!station_.ask("Confirma Exclusão de Titulo?" + questionTail)) return;
    const auto found = findTitle();
    if (!found) return;
    auto title = station_.locked(stored_.lock(*found));
    if (!title) return;
    if (policy_.receivable) {
        audit(station_, ", Tit. Excluido " + key(line_.number) + "Vl. " +
                            formatNumber((*title)[receber::valor], money) + "Cl. Codigo " + party_ + " Operador " +
                            station_.user().code);
    }
    title->remove();
    std::erase_if(titles_, [&](const Row& row) { return key(row[receber::numero]) == key(line_.number); });
    if (titles_.empty()) titles_ = workCopy(station_, policy_, party_);
    line_.blank(true);
    leaving_ = false;
    closeLine();
    grid_->focus();
}

}  // namespace

void openCustomerCard(Station& station, const std::string& customer) {
    AccountCard{station, cards::customers, customer}.run();
}

void openSupplierCard(Station& station, const std::string& supplier) {
    AccountCard{station, cards::suppliers, supplier}.run();
}

void openEmployeeCard(Station& station, const std::string& employee) {
    AccountCard{station, cards::employees, employee}.run();
}

}  // namespace orvak::finance
