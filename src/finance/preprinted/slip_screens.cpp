/*
 * Runs the slip screens of the banks other than Banestes. Five banks share one class, in which the
 * customer code, accepted first, picks between printing the instalments of an order or note and
 * printing one typed slip; the Caixa and HSBC have a function each. Fields are bound to variables,
 * and flags read while the screen runs open and close them. Leaving a certain instruction text
 * asks for confirmation, and a yes gathers the bound values, builds the slips and hands them to
 * printSlips. The instruction texts themselves go to and from the station's settings.
 */
#include "finance/preprinted/slip_screens.h"

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "finance/preprinted/slip_runs.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Verdict;
using slips::Bank;
using tables::Row;
namespace cliente = data::cliente;

const std::string confirmPrint = "Confirma Imprimir Boleto";
const std::string wrongType = "Digitar <P> ou <N>";
constexpr std::string_view money = "999,999.99";
constexpr int instructionLength = 35;

// Read at each printing, so a changed profile takes effect without reopening the screen.
int profileOf(const Station& station) {
    return station.config()[data::config::mrelf].toInt();
}

/// The instruction fields bound to the station's settings: a change is stored at once, printed or not.
std::vector<forms::TextField*> addStoredInstructions(Station& station, forms::Form& form, std::size_t count,
                                                     const std::function<bool(std::size_t)>& enabled = {}) {
    auto& group = form.group("Observação");
    const std::array<std::string, 8> names{"mobscabe", "obs1", "obs2", "obs3", "obs4", "obs5", "obs6", "obs7"};
    std::vector<forms::TextField*> fields;
    for (std::size_t index = 0; index < count; ++index) {
        // Index is captured by value, since the loop variable is gone by the time the field is
        // read or changed; the station is held by reference and must outlive the form.
        auto& field =
            group
                .text("",
                      {[&station, index] { return slips::storedInstructions(station)[index]; },
                       [&station, index](const std::string& text) { slips::storeInstruction(station, index, text); }},
                      instructionLength)
                .named(names[index]);
        // The condition is copied into the field's own test, because the caller's may be a
        // temporary that ends with this call.
        if (enabled) field.enabledWhen([enabled, index] { return enabled(index); });
        fields.push_back(&field);
    }
    return fields;
}

/// Where a run's customer comes from: the code field chooses the road.
struct Payer {
    std::string code;
    std::string name;
    // Blank until a code is found; a typed slip prints its customer from this row, not from the
    // name shown.
    Row row{cliente::table};
};

/// The screen of Banco do Brasil, which Bradesco, Itaú, Unibanco and Real share field for field.
class ReferenceScreen {
public:
    ReferenceScreen(Station& station, Bank bank, const std::string& id, const std::string& caption)
        : station_{station}, bank_{bank}, form_{station.desktop(), id, caption} {}

    // The fields are added here once; a second call on the same object would add them again.
    void run() {
        layOut();
        form_.run();
    }

private:
    void layOut();
    Verdict acceptCode();
    Verdict acceptNumber();
    void printOrder();
    void printTyped();

    Station& station_;
    Bank bank_;
    forms::Form form_;
    Payer payer_;
    std::string number_;
    std::string type_ = "N";
    // The dates start from the station's day, so `station_` has to stay declared above them:
    // members are initialised in the order of declaration.
    Date issued_ = station_.day();
    Date due_ = station_.day();
    std::string slipNumber_;
    Decimal value_;
    bool orderRoad_ = false;  ///< the code was accepted empty, for the rest of the screen's life
    // Set once the code has found a customer. Until a code is accepted both roads are false, and
    // the fields of the typed slip are closed.
    bool typedRoad_ = false;
    // The order number needs this flag and also `typedRoad_` false, so a found customer closes it
    // at once.
    bool numberOpen_ = true;
    // Opened by a number that has instalments, closed again by a blank one.
    bool typeOpen_ = false;
    bool slipNumberOpen_ = true;
};

// The conditions given to the fields read the flags each time they are evaluated, so acceptCode
// and acceptNumber need only set flags and never touch the fields.
void ReferenceScreen::layOut() {
    auto& party = form_.row();
    auto& code = party.text("Código", payer_.code, cliente::codigo.width).named("vcodigo");
    // Once the code has been accepted blank it is closed for good, which also keeps a customer
    // list still open beside it from bringing a customer into an order's slip.
    code.keys(forms::keys::enterOnly).enabledWhen([this] { return !orderRoad_; });
    lookups::lookupBeside(
        code, [this] { return lookups::customerList(station_); }, cliente::codigo);
    code.onLeave([this] { return acceptCode(); });
    party.display("", payer_.name, 40).named("nome").stretch();

    auto& order = form_.row();
    order.text("Numero do Pedido/Nota Fiscal", number_, 7)
        .named("vpedido")
        .enabledWhen([this] { return numberOpen_ && !typedRoad_; })
        .onLeave([this] { return acceptNumber(); });
    // The letter is raised to upper case before the test, so "p" is accepted as "P". "N" stands
    // for the "/" instalments and "P" for the "\" ones.
    order.text("", type_, 1).named("vpedido1").upper().enabledWhen([this] { return typeOpen_; }).onLeave([this] {
        return type_ == "N" || type_ == "P" ? Verdict::goOn() : form_.refuse(wrongType);
    });

    const auto typed = [this] { return typedRoad_; };
    auto& single = form_.row();
    single.date("Data de Emissão", issued_).named("vdt_emissa").enabledWhen(typed);
    single.date("Data de Vencimento", due_).named("vdt_venc").enabledWhen(typed);
    single.text("Numero", slipNumber_, 10)
        .named("vnumero")
        .enabledWhen([this] { return typedRoad_ && slipNumberOpen_; })
        .onLeft([this](Key) { numberOpen_ = isBlank(payer_.code); });
    single.number("Valor ", value_, std::string{money}).named("vvalor").enabledWhen(typed);

    // The order road prints three texts; the typed slip prints six, and the last two are only kept.
    const auto texts =
        addStoredInstructions(station_, form_, 8, [this](std::size_t index) { return index < 3 || !orderRoad_; });
    // On the typed road the order number is blank, so leaving this text asks nothing and the entry
    // goes on to the remaining texts.
    texts[2]->onLeft([this](Key) {
        if (!isBlank(number_) && station_.ask(confirmPrint)) printOrder();
    });
    // Out of reach on the order road, where the texts after the third are closed. The question
    // comes before the test of the slip number, and a yes with a blank number prints nothing.
    texts[7]->onLeft([this](Key) {
        if (station_.ask(confirmPrint) && !isBlank(slipNumber_)) printTyped();
    });
}

Verdict ReferenceScreen::acceptCode() {
    // A blank code is a valid answer: it chooses the order road and reopens the order number.
    if (isBlank(payer_.code)) {
        orderRoad_ = true;
        typedRoad_ = false;
        numberOpen_ = true;
        return Verdict::goOn();
    }
    const auto found = station_.open(cliente::table).find(cliente::byCodigo, {payer_.code});
    if (!found) return form_.refuse("Cliente Inválido");
    // Row and name change only after the code is found, so a refused code leaves the payer as it
    // was.
    payer_.row = *found;
    payer_.name = (*found)[cliente::nm_cli];
    typedRoad_ = true;
    return Verdict::goOn();
}

// Checks that the number has some instalment, of either separator; the type field, opened here,
// then says which of them to print.
Verdict ReferenceScreen::acceptNumber() {
    if (isBlank(number_)) {
        typeOpen_ = false;
        slipNumberOpen_ = true;
        return Verdict::goOn();
    }
    if (!slips::hasInstalments(station_, number_)) return form_.refuse("Numero nao Existe");
    typeOpen_ = true;
    slipNumberOpen_ = false;
    return Verdict::goOn();
}

void ReferenceScreen::printOrder() {
    const auto layout = slips::orderLayout(bank_, profileOf(station_));
    // A bank may have no form for the profile; nothing is then written or started, although the
    // question was answered with yes.
    if (!layout) return;
    // `instalment` stays 0, so every instalment of the chosen separator prints, and `ratePerDay`
    // stays true, so `descpor` is applied as a percentage of each value.
    const slips::OrderRun run{.number = number_,
                              .separator = type_ == "P" ? slips::orderSeparator : slips::noteSeparator,
                              .rate = station_.switches().descpor,
                              .instructions = slips::storedInstructions(station_)};
    slips::printSlips(station_, *layout, slips::orderSlips(station_, run));
}

void ReferenceScreen::printTyped() {
    const auto layout = slips::singleLayout(bank_, profileOf(station_));
    if (!layout) return;
    // A run of one block. Late interest and reference have no field on this screen and keep their
    // defaults.
    const std::vector<slips::SlipValues> slip{slips::typedSlip({.customer = payer_.row,
                                                                .issued = issued_,
                                                                .due = due_,
                                                                .number = slipNumber_,
                                                                .value = value_,
                                                                .instructions = slips::storedInstructions(station_)})};
    slips::printSlips(station_, *layout, slip);
}

/// `bcaixa`: no roads; the run prints every receivable of a sale, or issued in the dates, of any customer.
void runCaixaScreen(Station& station) {
    // Both dates start at today, so accepting them unchanged with no sale number selects what was
    // issued today.
    Date from = station.day();
    Date to = station.day();
    std::string sale;
    forms::Form form{station.desktop(), "bcaixa", "Boleto Bancario   Banco da Caixa"};
    auto& selection = form.row();
    selection.date("Data de Emissão", from).named("vdt1");
    // Both dates bound the emission date.
    selection.date("Data de Vencimento", to).named("vdt2");
    // Compared with the receivable's `pedido`, not with its `nf_fiscal`; when filled in, the dates
    // are ignored.
    selection.text("Numero de Nota", sale, data::receber::pedido.width).named("vnota");
    const auto texts = addStoredInstructions(station, form, 8);
    // The handler refers to variables of this function, so the form must not outlive the call.
    texts[7]->onLeft([&](Key) {
        if (!station.ask(confirmPrint)) return;
        const auto slipsOf = slips::caixaSlips(station, sale, from, to, slips::storedInstructions(station));
        slips::printSlips(station, *slips::orderLayout(Bank::caixa, profileOf(station)), slipsOf);
    });
    form.run();
}

/// `bhsbc`: the instalments of a number only, condensed; a number without any closes the screen.
void runHsbcScreen(Station& station) {
    std::string number;
    std::string type = "N";
    forms::Form form{station.desktop(), "bhsbc", "Boleto Bancario  HSBC"};
    auto& order = form.row();
    // The number is not checked on leaving the field; a wrong one is noticed only after the
    // question at the last text.
    order.text("Numero do Pedido/Nota Fiscal", number, 7).named("vpedido");
    order.text("", type, 1).named("vpedido1").upper().enabledWhen([&] { return !isBlank(number); }).onLeave([&] {
        return type == "N" || type == "P" ? Verdict::goOn() : form.refuse(wrongType);
    });
    // Six texts, `mobscabe` to `obs5`, can be changed here, while the run is still given all eight
    // from the settings.
    const auto texts = addStoredInstructions(station, form, 6);
    texts[5]->onLeft([&](Key) {
        if (!station.ask(confirmPrint)) return;
        const slips::OrderRun run{.number = number,
                                  .separator = type == "P" ? slips::orderSeparator : slips::noteSeparator,
                                  .rate = station.switches().descpor,
                                  .instructions = slips::storedInstructions(station)};
        // A blank number is turned into an empty run without a search, since as a prefix it would
        // match every receivable.
        const auto slipsOf = isBlank(number) ? std::vector<slips::SlipValues>{} : slips::orderSlips(station, run);
        // Tested before printSlips, so the stream of an earlier run is not replaced by an empty
        // one.
        if (slipsOf.empty()) {
            station.tell("Numero nao Existe");
            form.close();
            return;
        }
        slips::printSlips(station, *slips::orderLayout(Bank::hsbc, profileOf(station)), slipsOf);
    });
    form.run();
}

}  // namespace

void openCaixaSlips(Station& station) {
    runCaixaScreen(station);
}

void openHsbcSlips(Station& station) {
    runHsbcScreen(station);
}

// The temporary screen lives until run() returns, which keeps the variables bound to its fields
// alive while it is open.
void openBancoDoBrasilSlips(Station& station) {
    ReferenceScreen{station, Bank::bancoDoBrasil, "bbrasil", "Boleto Bancario   Banco do Brasil"}.run();
}

void openBradescoSlips(Station& station) {
    ReferenceScreen{station, Bank::bradesco, "bradesco", "Boleto Bancario   Banco Bradesco"}.run();
}

void openItauSlips(Station& station) {
    ReferenceScreen{station, Bank::itau, "bitau", "Boleto Bancario   Banco Itau"}.run();
}

void openUnibancoSlips(Station& station) {
    ReferenceScreen{station, Bank::unibanco, "buni", "Boleto Bancario   Unibanco"}.run();
}

void openRealSlips(Station& station) {
    ReferenceScreen{station, Bank::real, "breal", "Boleto Bancario  Banco Real"}.run();
}

}  // namespace orvak::finance
