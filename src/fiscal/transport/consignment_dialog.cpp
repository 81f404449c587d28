/*
 * Shows the form for the CT-e data of one control number and writes the answer to its rows.
 * askConsignmentData copies the first row into a ConsignmentData, binds the boxes to its fields
 * and, once the form is accepted, stores the whole struct in the control's rows. Nothing is
 * written before that, so cancelling leaves the rows as they were. The boxes and their handlers
 * hold references to the struct, the form and the station, which must therefore live until run
 * returns.
 */
#include <memory>

#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/cte.h"
#include "data/tables/forneced.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscal/transport/document_rows.h"
#include "lookups/choice.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/fiscal_codes.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::transport {

using forms::Verdict;
using tables::Row;
namespace ct = data::cte;

namespace {

constexpr const char* attention = "Atenção";

/// What the dialog edits: the first row's CT-e data, with the defaults for what is empty.
struct ConsignmentData {
    // The function loaded fills these fields by position, and many neighbours share a type. A
    // field moved here without the same move there may still compile and swap two values.
    std::string codrem, codexped, codrec, coddest;
    Decimal vtprest, vrec;
    std::string xnomefre;
    Decimal vcomp;
    std::string cst, cfop;
    Decimal base, aliicms, basest, alist, vcarga;
    std::string propred, cunid, tpmed;
    Decimal qcarga;
    std::string respseg, rntrc;
    Date dhmi, dprev;
    Decimal icms, sub;
    std::string tpserv, tpcte;
};

// Blank text counts as empty, so a field that holds nothing but spaces also gets the fallback.
std::string orDefault(const std::string& value, const char* fallback) {
    return isBlank(value) ? fallback : value;
}

// The defaults exist just in the form until it is accepted. A row with an empty tpserv opens with
// "1", subcontracting, while an empty tpcte opens with "0", the normal CT-e.
ConsignmentData loaded(const Row& row) {
    return {row[ct::codrem],
            row[ct::codexped],
            row[ct::codrec],
            row[ct::coddest],
            row[ct::vtprest],
            row[ct::vrec],
            orDefault(row[ct::xnomefre], "FRETE"),
            row[ct::vcomp],
            row[ct::cst],
            row[ct::cfop],
            row[ct::base],
            row[ct::aliicms],
            row[ct::basest],
            row[ct::alist],
            row[ct::vcarga],
            orDefault(row[ct::propred], "Diversos"),
            orDefault(row[ct::cunid], "01"),
            orDefault(row[ct::tpmed], "Kg"),
            row[ct::qcarga],
            orDefault(row[ct::respseg], "0"),
            row[ct::rntrc],
            row[ct::dhmi],
            row[ct::dprev],
            row[ct::icms],
            row[ct::sub],
            orDefault(row[ct::tpserv], "1"),
            orDefault(row[ct::tpcte], "0")};
}

// Writes every field, touched or not, so accepting the form also saves the defaults that loaded
// put in.
void store(Row& row, const ConsignmentData& data) {
    row.set(ct::codrem, data.codrem).set(ct::codexped, data.codexped).set(ct::codrec, data.codrec);
    row.set(ct::coddest, data.coddest).set(ct::vtprest, data.vtprest).set(ct::vrec, data.vrec);
    row.set(ct::xnomefre, data.xnomefre).set(ct::vcomp, data.vcomp).set(ct::cst, data.cst).set(ct::cfop, data.cfop);
    row.set(ct::base, data.base).set(ct::aliicms, data.aliicms).set(ct::basest, data.basest);
    row.set(ct::alist, data.alist).set(ct::vcarga, data.vcarga).set(ct::propred, data.propred);
    row.set(ct::cunid, data.cunid).set(ct::tpmed, data.tpmed).set(ct::qcarga, data.qcarga);
    row.set(ct::respseg, data.respseg).set(ct::rntrc, data.rntrc).set(ct::dhmi, data.dhmi).set(ct::dprev, data.dprev);
    row.set(ct::icms, data.icms).set(ct::sub, data.sub).set(ct::tpserv, data.tpserv).set(ct::tpcte, data.tpcte);
}

// An empty result means that there is no such supplier; a supplier stored without a name looks the
// same to the caller.
std::string supplierName(const common::Station& station, std::string_view code) {
    const auto row = station.open(data::forneced::table).find(data::forneced::byCodigo, trim(code));
    return row ? (*row)[data::forneced::nm_for] : "";
}

// Like supplierName, but for the addressee, whose code belongs to the customers' table.
std::string customerName(const common::Station& station, std::string_view code) {
    const auto row = station.open(data::cliente::table).find(data::cliente::byCodigo, trim(code));
    return row ? (*row)[data::cliente::nm_cli] : "";
}

// Walks the table until a row has the same code. When none does, the CFOP box refuses to let the
// cursor go.
bool isOperation(const common::Station& station, std::string_view cfop) {
    for (const Row& row : station.open(data::cfiscal::table).rows()) {
        if (row[data::cfiscal::cd_fiscal] == cfop) return true;
    }
    return false;
}

/// How a party box answers the keys that leave it.
enum class PartyKind {
    sender,     ///< A code not found keeps the cursor; Esc closes the dialog.
    supplier,   ///< A code not found is told and kept; Esc leaves the box unchecked.
    addressee,  ///< A customer's code, kept like a supplier's; Esc does nothing.
};

/// A party box: its code, a pick-list on F2 and, beside it, the name of the party once its code is confirmed with
/// Enter (before that, `placeholder`). Only Enter looks the code up; every other key keeps the cursor in a filled box.
forms::TextField& addParty(common::Station& station, forms::Form& form, forms::Panel& line, const char* caption,
                           std::string& code, PartyKind kind, const char* missing, const char* placeholder) {
    // One flag settles the name lookup, the mask and the pick-list together: seven digits and
    // customers, or five digits and suppliers. They must agree, or a picked code would be looked
    // up in the wrong table.
    const bool isCustomer = kind == PartyKind::addressee;
    // The code is captured by reference, so the lookup sees what the box holds when the key is
    // pressed, not what it held when the form was built.
    const auto name = [&station, &code, isCustomer] {
        return isCustomer ? customerName(station, code) : supplierName(station, code);
    };
    // The leave handler writes this text and the display reads it, both long after addParty has
    // returned, so they share its ownership.
    auto shown = std::make_shared<std::string>(placeholder);
    auto& box = line.masked(caption, code, isCustomer ? "9999999" : "99999");
    if (isCustomer) {
        lookups::lookupBeside(
            box, [&station] { return lookups::customerList(station); }, data::cliente::codigo);
    } else {
        lookups::lookupBeside(
            box, [&station] { return lookups::supplierList(station); }, data::forneced::codigo);
    }
    // The lookup and the text are captured by value because they are locals of addParty; the code,
    // form and station belong to the caller.
    box.onLeave([&form, &station, &code, name, missing, kind, shown](forms::Key key) {
        // An empty box may be left with any key, the sender's included. A CT-e without a sender is
        // refused later, when buildConsignment checks it.
        if (isBlank(code)) return Verdict::goOn();
        if (key != forms::Key::enter) return Verdict::stay();
        if (std::string found = name(); !found.empty()) {
            *shown = std::move(found);
            return Verdict::goOn();
        }
        // An unknown sender holds the cursor. For the other parties the operator is told and moves
        // on, and the unknown code stays in the data that will be stored.
        if (kind == PartyKind::sender) return form.refuse(missing, {.title = attention});
        station.tell(missing, attention);
        return Verdict::goOn();
    });
    if (kind == PartyKind::addressee) box.ignore(forms::Key::escape);
    line.display(
            "", [shown] { return *shown; }, 40)
        .stretch();
    return box;
}

}  // namespace

bool askConsignmentData(common::Station& station, std::string_view control) {
    const std::vector<Row> rows = rowsOf(station, consignmentBook(), control);
    // Without a row for this control, an empty cte row supplies blanks and defaults, so the form
    // can still open.
    ConsignmentData data = loaded(rows.empty() ? Row{ct::table} : rows.front());

    forms::Form form{station.desktop(), "dcte", "Dados do CT-e"};
    auto& parties = form.group("Participantes").captionsBeside();
    addParty(station, form, parties.row(), "Codigo do remetente:", data.codrem, PartyKind::sender,
             "Remetente inexistente!", "desc remetente");
    auto& dispatcher = addParty(station, form, parties.row(), "Codigo do Expedidor da Carga", data.codexped,
                                PartyKind::supplier, "Expedidor inexistente!", "desc  expedidor");
    auto& receiver = addParty(station, form, parties.row(), "Informações do Recebedor da Carga", data.codrec,
                              PartyKind::supplier, "Recebedor inexistente!", "desc  Recebedor");
    auto& addressee = addParty(station, form, parties.row(), "Informações do Destinatário do CT-e", data.coddest,
                               PartyKind::addressee, "Cliente inexistente!", "desc  Destina");
    // Esc walks on through the optional parties: from the dispatcher to the receiver, and from
    // there to the addressee. The handlers are set here because each needs the box after its own
    // to exist.
    dispatcher.onKey(forms::Key::escape, [&receiver] { receiver.focus(); });
    receiver.onKey(forms::Key::escape, [&addressee] { addressee.focus(); });

    auto& service = form.row();
    service.number("Informar o valor total da prestação de serviço ", data.vtprest, "99,999,999.99").keeps(ct::vtprest);
    service.number("Valor a receber", data.vrec, "99,999,999.99").keeps(ct::vrec);
    service.text("Nome do componente", data.xnomefre, ct::xnomefre.width);
    service.number("Valor do componente", data.vcomp, "99,999,999.99").keeps(ct::vcomp);
    auto& taxes = form.row();
    taxes.masked("Classificação Tributária do Serviço", data.cst, "999");
    taxes.masked("Código Fiscal de Operações e Prestações", data.cfop, "9999")
        .lookup([&station] { return lookups::fieldOf(lookups::pickFiscalCode(station), data::cfiscal::cd_fiscal); })
        .onLeave([&] {
            // Unlike a party box, this one consults the table whatever key leaves it, and it has
            // no exception for a blank code.
            return isOperation(station, data.cfop) ? Verdict::goOn() : form.refuse("CFOP nao cadastrado na tabela ");
        });
    taxes.number("Base de ICMS", data.base, "99,999,999.99").keeps(ct::base);
    taxes.number("Aliquota ICMS", data.aliicms, "99.99").keeps(ct::aliicms);
    taxes.number("Valor ICMS", data.icms, "99,999,999.99").keeps(ct::icms);
    auto& substitution = form.row();
    substitution.number("Base de Substituicao ", data.basest, "99,999,999.99").keeps(ct::basest);
    substitution.number("Aliquota Substituicao ", data.alist, "99.99").keeps(ct::alist);
    substitution.number("Valor da Substituicao ", data.sub, "99,999,999.99").keeps(ct::sub);
    substitution.date("Data de Emissão", data.dhmi);
    substitution.date("Data prevista da entrega", data.dprev);
    auto& cargo = form.row();
    cargo.number("Valor total da carga", data.vcarga, "99,999,999.99").keeps(ct::vcarga);
    cargo.text("Informar a descrição do produto", data.propred, ct::propred.width).width(60).stretch();
    auto& measure = form.row();
    measure.masked("Código da Unidade de Medida", data.cunid, "99");
    measure.text("Tipo da Medida", data.tpmed, 2);
    measure.number("Quantidade da Carga", data.qcarga, "99,999.9999").keeps(ct::qcarga);
    measure.masked("Responsável pelo seguro", data.respseg, "9");
    // Eight places, the number of digits that the building of a normal or substitute CT-e demands.
    measure.masked("Registro Nacional de Transportadores de Cargas RNTRC", data.rntrc, "99999999");
    form.masked(
        "Tipo de Servico 0-Normal  1-Subcontratação  2-Redespacho 3-Redespacho Intermediário 4-Serviço "
        "Vinculado a Multimodal",
        data.tpserv, "9");
    // The digits are the values of ConsignmentKind, so the texts here and that enumeration must
    // change together.
    form.masked("Tipo do CT-e  0-CT-e Normal  1-CT-e de Complemento de Valores  2-CT-e de Anulação 3-CT-e Substituto",
                data.tpcte, "9");
    form.buttons().button("Confirmar", forms::Icon::check, [&] { form.accept(); }).primary();
    form.buttons().button("Cancelar", forms::Icon::cancel, [&] { form.close(); }).unchecked();
    // False stands for a cancelled form and, below, for a failed write as well; the caller cannot
    // tell them apart by the result.
    if (!form.run()) return false;
    // The same data goes into each row of the control, as the rows of one CT-e differ in the
    // documents they name.
    return station.succeeded(changeAll(station, consignmentBook(), control, [&](Row& row) { store(row, data); }));
}

}  // namespace orvak::transport
