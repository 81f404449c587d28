/*
 * Shows the form for registered slips: the upper part works on a selection of titles by kind,
 * customer and due date, the lower part on one title by customer and number. The fields fill
 * members that the buttons read when pressed. A button that works on slips first passes
 * whenWritable, which holds the day in place and then checks the service, or just the service
 * check when it writes nothing to the title. The two entry points differ only in the form's id and
 * let in only users who may open the receivables. The grid for the assignor's account data also
 * opens on its own.
 */
#include "finance/slips/slip_screens.h"

#include "common/day/day_guards.h"
#include "common/screens/viewers.h"
#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "finance/slips/alteration.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/batches.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "finance/slips/slip_service.h"
#include "finance/slips/titles.h"
#include "finance/slips/write_off.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "registers/records/hand_overs.h"

namespace orvak::finance {
namespace {

using common::Station;
using tables::Row;
namespace receber = data::receber;

constexpr std::string_view noComponent = "Boletos registrados: ";

// The buttons keep lambdas that capture `this`, so the object must stay alive and in place while
// the form runs. The temporaries in the entry points meet this, as they last until run() returns.
class SlipEvents {
public:
    SlipEvents(Station& station, std::string id)
        : station_{station}, form_{station.desktop(), std::move(id), "Cobrança bancária"} {
        // On 15 May the range starts as 1 to 31 May. The company range has no field on the form,
        // so it stays at the station's own company.
        selection_.first = station.day().firstOfMonth();
        selection_.last = station.day().lastOfMonth();
        selection_.firstCompany = station.emp();
        selection_.lastCompany = station.emp();
        layOut();
    }

    void run() { form_.run(); }

private:
    void layOut() {
        slips::SlipService& service = slips::SlipService::of(station_);
        // The form opens even without the service and shows the reason. Each button checks again
        // when pressed, so the label is only a notice.
        if (!service.available()) form_.label(std::string{noComponent} + service.whyUnavailable());
        auto& range = form_.group("  Títulos  ").captionsBeside();
        auto& first = range.row();
        first.text("Tipo", selection_.tipo, receber::tipo.width).upper();
        first.text("Cliente", selection_.cliente, receber::codigo.width);
        auto& second = range.row();
        second.date("Vencimento de", selection_.first);
        second.date("até", selection_.last);
        auto& batches = form_.row();
        batches.button("Imprimir", [this] { whenWritable([this] { print(); }); });
        batches.button("Remessa", [this] { whenWritable([this] { remit(); }); });
        batches.button("Baixa", [this] { whenWritable([this] { writeOff(); }); });
        batches.button("Retorno", [this] { whenWritable([this] { takeReturn(); }); });
        // The selection is read inside the gate, when the button is pressed, so it follows the
        // fields as they are then.
        batches.button("Situação", [this] { whenWritable([this] { askAfter(selected(false)); }); });
        auto& one = form_.group("  Um título  ").captionsBeside().row();
        one.text("Cliente", titleCustomer_, receber::codigo.width).named("vcodbol");
        one.text("Titulo", titleNumber_, receber::numero.width).named("vnumbol").upper();
        auto& single = form_.row();
        single.button("Alterar valor",
                      [this] { withTitle([this](const Row& title) { slips::alterSlip(station_, title); }); });
        // The only button with Writes::no: saveMonthPdf reads the batch protocol from the title
        // and changes nothing in it, so the day need not be held.
        single.button("PDF", [this] {
            withTitle(
                [this](const Row& title) {
                    slips::saveMonthPdf(station_, title[receber::codigo], title[receber::numero]);
                },
                Writes::no);
        });
        single.button("E-mail", [this] { withTitle([this](const Row& title) { mail(title); }); });
        // Passes neither gate, so the account data can be edited while the service is unavailable.
        form_.buttons().button("Cedente", [this] { editAssignors(station_); });
        form_.closeButton();
    }

    void whenAvailable(const std::function<void()>& work) {
        slips::SlipService& service = slips::SlipService::of(station_);
        if (!service.available()) {
            station_.tell(service.whyUnavailable(), "Atencao");
            return;
        }
        work();
    }

    /// The bank's answers are written into the titles, which the put-back of a day closing cut short would undo.
    void whenWritable(const std::function<void()>& work) {
        // `held` is a named local so that it lasts until the work has returned. The day is held
        // before the service is checked, and when holding fails nothing else is tried.
        Result<tables::Table> held = common::holdDayInPlace(station_);
        if (station_.succeeded(held)) whenAvailable(work);
    }

    // Whether the work may change the title. withTitle takes `yes` unless told otherwise, so a new
    // button is guarded by default.
    enum class Writes : bool { no, yes };

    void withTitle(const std::function<void(const Row&)>& work, Writes writes = Writes::yes) {
        // The title is looked up inside the gate and not before it, so the work gets the row as it
        // stands once the day is held.
        const auto onTheTitle = [&] {
            const std::optional<Row> title = slips::findTitle(station_, titleCustomer_, titleNumber_);
            if (!title) {
                station_.tell("Cliente Inválido", "Atenção");
                return;
            }
            work(*title);
        };
        writes == Writes::yes ? whenWritable(onTheTitle) : whenAvailable(onTheTitle);
    }

    std::vector<Row> selected(bool unpaidOnly) const { return slips::selectedTitles(station_, selection_, unpaidOnly); }

    void print() {
        const slips::PrintedBatch batch = slips::printSelected(station_, selection_);
        // Without an assignor no slip can be made from this form, so it closes. An empty batch
        // leaves it open and shows no report.
        if (!batch.assignorFound) {
            form_.close();
            return;
        }
        if (batch.titles.empty()) return;
        // The listing replaces the text report before the viewer is opened, and is turned into
        // Windows-1252 on the way.
        station_.files().replace(station_.folders().textReport(), toWindows1252(slips::batchListing(station_, batch)));
        common::showTextReport(station_, "Boletos Solicitados");
    }

    void remit() {
        const std::vector<Row> titles = selected(false);
        const std::string ids = slips::remittanceList(titles);
        // The emptiness of the list decides, not that of the selection: titles may have been
        // selected without one that belongs in a remittance.
        if (ids.empty()) {
            station_.tell("Nenhum boleto impresso no periodo", "Atencao");
            return;
        }
        slips::makeRemittance(station_, selection_, ids);
    }

    void writeOff() {
        std::vector<std::string> ids;
        for (const Row& title : selected(false)) {
            // Only registered titles can be written off, so those without an id are left out. The
            // rest go as one list, such as "A1,B2".
            if (!trim(title[receber::int1]).empty()) ids.push_back(trim(title[receber::int1]));
        }
        if (ids.empty()) {
            station_.tell("Nenhum boleto registrado no periodo", "Atencao");
            return;
        }
        slips::writeOffRemittance(station_, join(ids, ","));
    }

    /// The return settles nothing by itself: the slips that it carried are asked after, and the file goes only once
    /// each of their titles is stored as the bank has it.
    void takeReturn() {
        // settleReturned answers false when a title got no answer from the bank, has a payment
        // that does not fit or was not stored.
        slips::uploadReturn(
            station_, [this](const std::vector<std::string>& ids) { return slips::settleReturned(station_, ids); });
    }

    // Each title is asked after and stored on its own, without the trial run of settleReturned, so
    // one that fails does not hold back those after it.
    void askAfter(const std::vector<Row>& titles) {
        for (const Row& title : titles) {
            if (!trim(title[receber::int1]).empty()) slips::querySituation(station_, title);
        }
    }

    void mail(const Row& title) {
        // The customer is found by the code in the title and not by the one typed in the form.
        const Row customer = station_.open(data::cliente::table)
                                 .find(data::cliente::byCodigo, {title[receber::codigo]})
                                 .value_or(Row{data::cliente::table});
        slips::mailSlip(station_, title, customer);
    }

    Station& station_;
    forms::Form form_;
    // Shared by the batch buttons. The single title has its own two fields below, so a customer
    // entered there does not narrow the selection.
    slips::Selection selection_;
    std::string titleCustomer_;
    std::string titleNumber_;
};

}  // namespace

// The slips are the receivables' own: their remittance, write-off and the bank's return settle titles, so both
// ways in are closed to a user kept out of the receivables, as the customer screens' ways are.
void showSlipEvents(Station& station) {
    // The right is checked before the form is built, so a user without it gets no part of the
    // form.
    if (registers::mayOpenReceivables(station)) SlipEvents{station, "boeventos"}.run();
}

void showSlipScreen(Station& station) {
    if (registers::mayOpenReceivables(station)) SlipEvents{station, "aboleto_D"}.run();
}

// registerSlip reads the account, its digit, the agreement number and the bank code from the first
// row of this table, so a change made here shows in the next slip registered.
void editAssignors(Station& station) {
    namespace cedente = data::cedente;
    using lookups::Column;
    lookups::edit(station, lookups::TableRows{station.open(cedente::table)},
                  {.id = "cedente",
                   .title = "Dados do  Cedente",
                   .columns = {{"Cod Cedente", cedente::ccodigo},
                               {"Conta Corrente", cedente::ccnumero},
                               {"Digito da Conta", cedente::ccontandv},
                               Column{"Numero do Convenio", cedente::cconvenio}.onHeadingLeft([&station] {
                                   // Tells how the number is made up: the branch number followed
                                   // by the account number without its digit, so branch 1234 and
                                   // account 56789 give 123456789.
                                   station.tell(
                                       "Dever ser preenchido com o numero da agencia + o numero da conta corrente "
                                       "sem digito",
                                       "Atenção o Numero do Convenio");
                               }),
                               {"Cod. Banco", cedente::cccbanco},
                               {"Ambiente 0=Producao/1=Homologacao", cedente::ambiente}}});
}

}  // namespace orvak::finance
