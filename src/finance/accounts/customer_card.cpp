/*
 * Shows one customer's titles in a grid, with totals, and lets the operator include, alter,
 * reopen, settle or delete a title through an entry line below it. openCustomerCard builds a
 * CustomerCard and runs its form; the grid reads titles_, a work copy in memory, while writes go
 * to the table through receivables_. A number typed into the line runs lookUp, which picks the
 * mode, and leaving the last field runs finish, which hands over to include or alter. These write
 * the table first and then patch titles_ to match. The flags dateOpen_, lineOpen_ and
 * numberLocked_ decide which fields are open, and leaving_ decides what Esc does.
 */
#include "finance/accounts/customer_card.h"

#include <algorithm>

#include "common/access/permissions.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/histre1.h"
#include "data/tables/mensagem.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/partial_settlement.h"
#include "finance/accounts/payment_receipt.h"
#include "finance/accounts/title_line.h"
#include "lookups/payments.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "printing/text/fields.h"
#include "registers/records/hand_overs.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Verdict;
using printing::shortDate;
using tables::Row;
namespace receber = data::receber;
namespace cad_cli = data::cad_cli;
namespace histre1 = data::histre1;

/// Where the work copy goes by due date rather than by issue date.
constexpr common::ProfileTrait ordersByDueDate{19};
// Title numbers are searched and compared at exactly this length.
constexpr std::size_t numberKey = 10;
constexpr std::string_view money = "999,999.99";
/// The audit log keeps this much of a text.
constexpr std::size_t auditWidth = 100;
/// The questions of the card end in as many spaces.
const std::string questionTail(16, ' ');

// Tells finish what to do with the line: include, alter or, for view, write nothing.
enum class Mode { view, inclusion, alteration };

// Pads first and then cuts, so the result has ten characters whatever comes in: "AVULSO1" gets
// three trailing blanks. Comparing two numbers through it makes stored padding irrelevant.
std::string key(const std::string& number) {
    return left(padRight(number, numberKey), numberKey);
}

/// The customer's titles as the card works on them: no payables, in issue order (or due order), and never none.
std::vector<Row> workCopy(const Station& station, const std::string& customer) {
    tables::Table receivables = station.open(receber::table);
    std::vector<Row> titles;
    for (const Row& title : receivables.matching(receber::byCodigo, {customer})) {
        // The type is trimmed and put in upper case before the test, so a stored "p" counts as a
        // payable too.
        if (upper(trim(title[receber::tipo])) != "P") titles.push_back(title);
    }
    const auto& date = station.has(ordersByDueDate) ? receber::dt_venc : receber::dt_emissao;
    std::ranges::stable_sort(titles, {}, [&](const Row& title) {
        // One text serves as the sort key: the date, then the first nine characters of the padded
        // number. 0100001/10 and 0100001/11 therefore tie on the same date, and the stable sort
        // leaves them in the order in which the table gave them.
        return title[date].ymd() + left(title.padded(receber::numero), numberKey - 1);
    });
    // A customer without titles still gets one row for the grid to stand on. It exists in the work
    // copy alone and is not appended to the table.
    if (titles.empty()) {
        Row placeholder = receivables.blank();
        placeholder.set(receber::dt_emissao, station.day())
            .set(receber::codigo, customer)
            .set(receber::emp, station.emp());
        titles.push_back(placeholder);
    }
    return titles;
}

// Opens the log and appends one row at once. The text is cut from the right, so what stands first
// in it is what surely survives.
void audit(const Station& station, const std::string& text) {
    Row entry{data::mensagem::table};
    entry.set(data::mensagem::data, station.day()).set(data::mensagem::mensagem, left(text, auditWidth));
    station.open(data::mensagem::table).append(entry);
}

// The order of the members matters: rows_ is initialised from titles_, so titles_ must be declared
// before it. The form's handlers capture this, so the object has to stay where it is while the
// form runs.
class CustomerCard {
public:
    CustomerCard(Station& station, const std::string& customer)
        : station_{station},
          customer_{customer},
          receivables_{station.open(receber::table)},
          titles_{workCopy(station, customer)},
          form_{station.desktop(), "movicli", ""} {
        // A customer or a summary that is not found is replaced by an empty row, so the layout can
        // read its fields without asking whether there was one.
        const auto found = station.open(data::cliente::table).find(data::cliente::byCodigo, {customer});
        customerRow_ = found ? *found : Row{data::cliente::table};
        const auto summary = station.open(cad_cli::table).find(cad_cli::byCodigo, {customer});
        summary_ = summary ? *summary : Row{cad_cli::table};
        for (const Row& title : titles_) {
            // The payment date, not the amount, decides the total: a title with a date counts with
            // what was paid, one without counts with its full value. A title of 60 paid today adds
            // 60 to the first total and nothing to the second.
            if (!title[receber::dt_pag].empty()) paidTotal_ += title[receber::pago];
            if (title[receber::dt_pag].empty()) openTotal_ += title[receber::valor];
        }
        readOnlyAmounts_ = station.permissions().receivables() == common::AccountAccess::readOnly;
        line_.account = customerRow_[data::cliente::conta];
        form_.title("Ficha Financeira do Cliente            " + trim(customerRow_[data::cliente::nm_cli]));
    }

    // The layout has to come first, since it sets grid_ and date_, which the handlers use without
    // a null check.
    void run() {
        layOut();
        form_.run();
    }

private:
    void layOut();
    void layOutGrid();
    void layOutSummary();
    void layOutLine();

    // With both flags down the date and the whole entry line are disabled, which leaves the grid
    // to take the focus.
    void closeLine() {
        dateOpen_ = false;
        lineOpen_ = false;
    }
    Verdict toGrid() {
        closeLine();
        return Verdict::goTo(*grid_);
    }
    // The flag goes up before the focus moves, because the date is enabled only while dateOpen_ is
    // set.
    void openDate() {
        dateOpen_ = true;
        date_->focus();
    }

    void enterDate();
    Verdict lookUp();
    Verdict refuseOtherCustomer(const Row& title);
    Verdict finish();
    void include();
    void alter();
    void remove();
    void copyToRemote(const Row& title);
    Row* workRow(const std::string& number);

    Station& station_;
    std::string customer_;
    tables::Table receivables_;
    // Sorted when it is filled; titles added later go to the end.
    std::vector<Row> titles_;
    forms::VectorRows<Row> rows_{titles_};
    forms::Form form_;
    Row customerRow_{data::cliente::table};
    Row summary_{cad_cli::table};
    Decimal paidTotal_;
    Decimal openTotal_;
    // Bars entry into the due date, the value and the paid amount; the other fields of the line
    // stay open.
    bool readOnlyAmounts_ = false;

    // Bound to the entry fields and shared by the steps: lookUp loads a title into it, include and
    // alter store it from there.
    TitleLine line_;
    Mode mode_ = Mode::view;
    bool leaving_ = false;   ///< Esc closes the card
    bool keepLine_ = false;  ///< the next entry into the date keeps the line
    Date loadedPayment_;     ///< the payment date that the title had when it was loaded
    bool dateOpen_ = false;
    bool lineOpen_ = false;
    // Set while a paid title is being reopened, so that its number cannot be changed; the next
    // entry into the date lifts it.
    bool numberLocked_ = false;
    std::string modeCaption_ = "Visualização de Titulos";
    std::string escHint_ = "Esc - INCLUSÃO/ALTERAÇÃO";

    // Both point at controls made by the form and are null until layOut has run.
    forms::Grid* grid_ = nullptr;
    forms::Control* date_ = nullptr;
};

void CustomerCard::layOut() {
    form_.heading("Ficha Financeira");
    layOutGrid();
    auto& totals = form_.row();
    totals.display("Valor  Pago:", paidTotal_, "9,999,999.99");
    totals.display("Valor a Receber:", openTotal_, std::string{money});
    layOutSummary();
    layOutLine();
    form_.label(escHint_);
    form_.legend(Key::f4, "F4 - CANCELAR TITULOS");
    form_.legend(Key::f7, "F7 - NAVEGAR INTEM DA GRADE");
    form_.legend(Key::f8, "F8 - NAVEGAR ITENS DA NOTA");
    form_.legend(Key::f9, "F9 -  LANÇAMENTO DE CHEQUE");
    // Esc works in steps. In the grid it opens the date, and entering the date sets leaving_, so a
    // second Esc closes the card. Inside the line leaving_ is down again, so Esc first leads back
    // to the date.
    form_.onKey(Key::escape, [this] {
        if (leaving_) {
            form_.close();
            return;
        }
        openDate();
    });
}

void CustomerCard::layOutGrid() {
    // The tone follows the paid amount and not the payment date: a title with 60 paid is toned
    // good, its open remainder with nothing paid stays normal.
    auto& grid = form_.grid(rows_).lines(10).rowTone(
        [this] { return rows_.current()[receber::pago].isZero() ? forms::Tone::normal : forms::Tone::good; });
    grid_ = &grid;
    // These three helpers return closures that ask for the current row when they are called, so
    // one closure per column serves whichever row is being drawn. The field is captured by value
    // and does not hang on the reference parameter.
    const auto text = [this](const tables::TextField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    const auto date = [this](const tables::DateField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    const auto amount = [this](const tables::NumberField& field) {
        return [this, field] { return rows_.current()[field]; };
    };
    // The one column not marked as skipped, so the cursor has a single resting place in a row.
    grid.date("Data", date(receber::dt_emissao));
    grid.text("Titulo", text(receber::numero), receber::numero.width).skip();
    grid.text("N. Fiscal", text(receber::nf_fiscal), receber::nf_fiscal.width).skip();
    grid.date("Dt. Venc.", date(receber::dt_venc)).skip();
    grid.text("OP", text(receber::ope), 2).skip();
    grid.text("Banco", text(receber::banco), 3).skip();
    grid.text("Ag./Cheque", text(receber::cheque), 12).skip();
    grid.number("Valor", amount(receber::valor), std::string{money}).skip();
    grid.date("Dt. Pagto", date(receber::dt_pag)).skip();
    grid.text("TP", text(receber::tipo), 1).skip();
    grid.text("( * ) p/Npg", text(receber::pg), 1).skip();
    grid.number("Val. Pago", amount(receber::pago), std::string{money}).skip();
    grid.text("Vend.", text(receber::vend), 3).skip();
    grid.masked("Conta", text(receber::conta), "9.99.9999").skip();
    grid.text("OBS", text(receber::obsc), receber::obsc.width).skip();
    grid.text("Filial", text(receber::emp), 2).skip();
    grid.onEnter([this] {
        if (leaving_) modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    });
    // Takes the date and number of the chosen title to the entry line, where Enter then leads on
    // to lookUp. The flags must be set before openDate moves the focus, because enterDate blanks
    // the line unless keepLine_ is up.
    grid.onChoose([this] {
        line_.issued = rows_.current()[receber::dt_emissao];
        line_.number = trimRight(key(rows_.current()[receber::numero]));
        leaving_ = true;
        keepLine_ = true;
        openDate();
    });
    grid.onKey(Key::f8, [this] { notAvailable(station_, "Itens da Nota"); });
    grid.onKey(Key::f9, [this] { notAvailable(station_, "Lançamento de Cheque"); });
    for (const char slipKey : {'U', 'V', 'W', 'X'}) {
        grid.onKey(forms::keyOf(static_cast<char32_t>(slipKey)), [this] { notAvailable(station_, "Boleto"); });
    }
}

// These figures come as stored in the customer's summary row; unlike the two totals under the grid
// they are not worked out from titles_.
void CustomerCard::layOutSummary() {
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

void CustomerCard::layOutLine() {
    auto& panel = form_.group("  Recebimento e Inclusão de Titulos  ");
    panel.label(modeCaption_);
    const auto open = [this] { return lineOpen_; };
    const auto amounts = [this] { return !readOnlyAmounts_; };
    auto& first = panel.row();
    auto& date = first.date("Data", line_.issued).named("vdt_emissao").keys(forms::keys::enterOnly);
    date_ = &date;
    date.enabledWhen([this] { return dateOpen_; }).onEnter([this] { enterDate(); });
    // leaving_ is lowered here so that Esc in the grid opens the date again instead of closing the
    // card.
    date.onKey(Key::f7, [this] {
        leaving_ = false;
        closeLine();
        grid_->focus();
    });
    // Esc does not open the line. Any other way out opens it and forgets the payment date of the
    // title loaded before, which would otherwise silence the warning at the payment date of the
    // next one.
    date.onLeave([this](Key pressed) {
        if (pressed == Key::escape) return Verdict::stay();
        loadedPayment_ = {};
        lineOpen_ = true;
        leaving_ = false;
        return Verdict::goOn();
    });
    first.text("Titulo", line_.number, static_cast<int>(numberKey))
        .named("vnumero")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen([this] { return lineOpen_ && !numberLocked_; })
        .onLeave([this] { return lookUp(); });
    // Deleting hangs on F4 in this field, the first one after the number, so lookUp has already
    // dealt with the number by then.
    first.date("Dt. Venc", line_.due)
        .named("vdt_venc")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .canEnter(amounts)
        .onKey(Key::f4, [this] { remove(); });
    first.masked("OP", line_.operation, "99").named("vope").keys(forms::keys::enterOrUp).enabledWhen(open);
    first.text("Banco", line_.bank, 5).named("vbanco").upper().keys(forms::keys::enterOrUp).enabledWhen(open);
    first.text("Ag/Cheque", line_.cheque, 12).named("vcheque").upper().keys(forms::keys::enterOrUp).enabledWhen(open);
    first.number("Valor", line_.value, std::string{money})
        .named("vvalor")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .canEnter(amounts);
    auto& second = panel.row();
    second.date("Dt.Pagto", line_.paidOn)
        .named("vdt_pag")
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .onLeave([this] {
            // No payment date means no payment, so the amount is cleared with it. With a date, an
            // amount of zero is filled with the title's value, while an amount already there is
            // kept.
            if (line_.paidOn.empty()) {
                line_.paid = {};
                return Verdict::goOn();
            }
            if (line_.paid.isZero()) line_.paid = line_.value;
            // This only warns, and the entry goes on. A title that already had a payment date when
            // it was loaded is spared.
            if (loadedPayment_.empty() && line_.paidOn != station_.day()) station_.tell("Data de Pagamento  Inválida");
            return Verdict::goOn();
        });
    // Open only once there is a payment date, which keeps an amount from being entered without
    // one.
    second.number("Valor Pago", line_.paid, std::string{money})
        .named("vvpago")
        .keys(forms::keys::enterOrUp)
        .enabledWhen([this] { return lineOpen_ && !line_.paidOn.empty(); })
        .canEnter(amounts);
    second.text("TP", line_.type, 1)
        .named("vtipo1")
        .upper()
        .keys(forms::keys::enterOrUp)
        .enabledWhen(open)
        .onLeave([this] {
            // Both codes are trimmed, so the padding of the stored one does not matter. A type
            // that no row carries holds the operator in the field.
            for (const Row& type : station_.open(data::tbpag::table).rows()) {
                if (trim(type[data::tbpag::codigo]) == trim(line_.type)) return Verdict::goOn();
            }
            return form_.refuse("Tipo de Pagamento inexistente");
        });
    second.masked("Vend.", line_.seller, "999").named("vvend").enabledWhen(open);
    auto& account = second.masked("Conta", line_.account, "9.99.99999").named("vconta").enabledWhen(open);
    account.lookup([this] { return lookups::fieldOf(lookups::pickAccount(station_), data::plano::codigo); });
    // Proposes the customer's own account, but only into a blank field, so an account loaded with
    // the title is kept.
    account.onEnter([this] {
        if (isBlank(line_.account)) line_.account = customerRow_[data::cliente::conta];
    });
    account.onLeave([this](Key pressed) {
        // The listed function keys and a blank account pass without a check, so the operator can
        // leave by them with a half-typed account. Anything else must exist in the chart of
        // accounts.
        if (isOneOf(nameOf(pressed), {"F2", "F3", "F4", "F6", "F7"}) || isBlank(line_.account)) return Verdict::goOn();
        if (station_.open(data::plano::table).contains(data::plano::byCodigo, {line_.account})) return Verdict::goOn();
        return form_.refuse("Conta não cadastrada no plano de conta");
    });
    // The last field of the line: leaving it runs finish and with it the saving. It takes Enter
    // only, whereas most fields before it also let the operator step up.
    second.text("Observação", line_.remark, receber::obsc.width)
        .named("lobs")
        .keys(forms::keys::enterOnly)
        .enabledWhen(open)
        .onLeave([this] { return finish(); });
}

// Runs on each entry into the date and brings the card back to its starting state. keepLine_
// spares the line for a single entry and is then lowered, so the following entry blanks it again.
void CustomerCard::enterDate() {
    modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    escHint_ = "Esc - ENCERRAR MOVIMENTAÇÃO";
    leaving_ = true;
    numberLocked_ = false;
    if (!keepLine_) line_.blank(true);
    keepLine_ = false;
}

// Called before the line is loaded, so nothing of the other customer's title but its owner's code
// is shown.
Verdict CustomerCard::refuseOtherCustomer(const Row& title) {
    station_.tell("Titulo Pertence ao cliente do codigo " + title[receber::codigo]);
    line_.number.clear();
    return toGrid();
}

// Sorts the number into three cases: found with a payment date means reopening, found without one
// means alteration, not found means inclusion. A stored title is loaded into the line only after
// the operator has agreed and its customer matches the card's.
Verdict CustomerCard::lookUp() {
    if (isBlank(line_.number)) {
        station_.tell("Titulo Invalido");
        return Verdict::goTo(*date_);
    }
    const auto title = receivables_.find(receber::byNumero, {key(line_.number)});
    if (title && !(*title)[receber::dt_pag].empty()) {
        if (!station_.ask("Titulo ja foi Baixado Deseja Reabrir?" + questionTail)) {
            line_.number.clear();
            return Verdict::goTo(*date_);
        }
        if ((*title)[receber::codigo] != customer_) return refuseOtherCustomer(*title);
        modeCaption_ = "REABERTURA DE TITULOS";
        line_.load(*title);
        // Remembered so that the payment date field does not warn about a date that the title
        // already had.
        loadedPayment_ = line_.paidOn;
        mode_ = Mode::alteration;
        numberLocked_ = true;
        dateOpen_ = false;
        return Verdict::goOn();
    }
    if (title) {
        if (!station_.ask("Deseja Alterar?" + questionTail)) {
            line_.number.clear();
            return toGrid();
        }
        mode_ = Mode::alteration;
        modeCaption_ = "ALTERAÇÃO DE TITULOS";
        if ((*title)[receber::codigo] != customer_) return refuseOtherCustomer(*title);
        line_.load(*title);
        loadedPayment_ = line_.paidOn;
        return Verdict::goOn();
    }
    // Checked only for a new title: an existing one can be called up with the date left blank.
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

// At most one of the two branches runs, since include does not switch to alteration. Their
// refusals come back here as well, so the line is cleared and closed whether or not something was
// written.
Verdict CustomerCard::finish() {
    if (mode_ == Mode::inclusion) include();
    if (mode_ == Mode::alteration) alter();
    // alter closes the form when no remainder could be made; the focus is then left alone.
    if (form_.isClosing()) return Verdict::goOn();
    line_.blank(false);
    closeLine();
    // closeLine has lowered this flag too, and the date must be enabled before the focus goes to
    // it.
    dateOpen_ = true;
    return Verdict::goTo(*date_);
}

// Returns null when the number is not in the work copy. The pointer goes stale as soon as titles_
// grows or shrinks, so it must be used before the next push_back or erase.
Row* CustomerCard::workRow(const std::string& number) {
    const auto found =
        std::ranges::find_if(titles_, [&](const Row& title) { return key(title[receber::numero]) == key(number); });
    return found == titles_.end() ? nullptr : &*found;
}

// Does nothing unless the setting holds "S". It is called with the title as written, after the
// table has taken it.
void CustomerCard::copyToRemote(const Row& title) {
    if (station_.config()[data::config::dadosnanet] != "S") return;
    registers::stageForRemoteCopy(station_, title);
    notAvailable(station_, "Cópia remota do título");
}

void CustomerCard::include() {
    if (!station_.ask("Confirma Inclusão?" + questionTail)) return;
    mode_ = Mode::view;
    // Another station may have included the number meanwhile: its title is not overwritten.
    if (receivables_.contains(receber::byNumero, {key(line_.number)})) return;
    Row title = receivables_.blank();
    line_.storeInto(title, customer_, station_.emp());
    receivables_.append(title);
    // Goes to the end of the grid, whatever its date; sorting takes place only in workCopy.
    titles_.push_back(title);
    copyToRemote(title);
    station_.open(data::histre1::table).append(title);
}

// Writes the title under a lock and then draws the consequences: log, history, work copy,
// remainder and receipt. Every return before the commit leaves the table untouched.
void CustomerCard::alter() {
    const bool confirmed = station_.ask("Confirma Alteração?" + questionTail);
    mode_ = Mode::view;
    if (!confirmed) return;
    // A title deleted meanwhile is neither written nor recreated, and nothing follows from it.
    auto locked = receivables_.find(receber::byNumero, {key(line_.number)});
    if (!locked) return;
    auto title = station_.locked(receivables_.lock(*locked));
    if (!title) return;
    // The old value, payment date and invoice must be read before storeInto overwrites them;
    // everything below compares against them.
    const Decimal previousValue = (*title)[receber::valor];
    const Date previousPayment = (*title)[receber::dt_pag];
    const std::string previousInvoice = (*title)[receber::nf_fiscal];
    line_.storeInto(*title, customer_, station_.emp());
    title->commit();
    // The row is copied and the locked one let go before the log and the questions, so the lock is
    // not held while the operator thinks.
    const Row saved = *title;
    title.reset();

    const std::string party = "Cl. Codigo " + customer_ + " Operador " + station_.user().code;
    const std::string dateChanged =
        "Tit. Data de PAgamento Alterada dt_ant " + shortDate(previousPayment) + " Data Atual ";
    // The first entry reports a payment date that was there and has changed or gone, the second a
    // new date other than today. On the 10th, moving the 5th to the 7th writes both; paying an
    // open title with today's date writes neither.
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
        // Keeps the old value and the signed difference: a title lowered from 100 to 60 is
        // recorded as 100 and -40.
        history.set(histre1::codigo, customer_)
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
    // Done before the remainder is appended, because that may move the rows of titles_.
    if (Row* work = workRow(line_.number)) *work = saved;
    // Offered only for a paid title whose value was lowered from a positive one: 100 settled at 60
    // leaves 40. The question stands last in the condition, so it is asked only when the rest
    // holds.
    if (!line_.paidOn.empty() && previousValue > 0 && line_.value < previousValue &&
        station_.ask("Valor do Titulo menor que o valor anterior, deseja gerar uma baixa parcial?  ",
                     common::Proposed::yes, "atenção")) {
        const auto remainder = leaveRemainderOpen(station_, {saved, previousValue, previousInvoice});
        // The alteration is already committed and stays. Only the remainder and the offer of a
        // receipt fall away, and the card closes.
        if (!remainder) {
            station_.tell("Baixa parcial não pode ser gerada pois não faz parte de um pedido ou nota fiscal",
                          "Atenção");
            copyToRemote(saved);
            form_.close();
            return;
        }
        // The type is blanked in the work copy alone; the stored remainder keeps its own.
        Row shown = *remainder;
        titles_.push_back(shown.set(receber::tipo, ""));
    }
    copyToRemote(saved);
    offerPaymentProof(station_, saved, customerRow_);
}

// Goes by the paid amount in the line: anything other than zero ends it without a message or a
// question.
void CustomerCard::remove() {
    if (!line_.paid.isZero() || !station_.ask("Confirma Exclusão de Titulo?" + questionTail)) return;
    const auto found = receivables_.find(receber::byNumero, {key(line_.number)});
    if (!found) return;
    auto title = station_.locked(receivables_.lock(*found));
    if (!title) return;
    // Logged while the row is still held, because its value is read from it and is gone after the
    // removal.
    audit(station_, ", Tit. Excluido " + key(line_.number) + "Vl. " + formatNumber((*title)[receber::valor], money) +
                        "Cl. Codigo " + customer_ + " Operador " + station_.user().code);
    title->remove();
    std::erase_if(titles_, [&](const Row& row) { return key(row[receber::numero]) == key(line_.number); });
    // Deleting the last title would leave the grid without a row, so the work copy is built again
    // and brings its placeholder.
    if (titles_.empty()) titles_ = workCopy(station_, customer_);
    line_.blank(true);
    leaving_ = false;
    closeLine();
    grid_->focus();
}

}  // namespace

// The card lives on the stack for the length of the call, so its state ends with the form.
void openCustomerCard(Station& station, const std::string& customer) {
    CustomerCard{station, customer}.run();
}

}  // namespace orvak::finance
