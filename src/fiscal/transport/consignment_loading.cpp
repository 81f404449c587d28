/*
 * Gathers into one Consignment what a CT-e is built from: the rows of its control number, the
 * firm's settings, and the supplier and customer registers. loadConsignment takes the shared
 * values from the first row and the carried keys from all the rows, and resolves the party codes
 * through supplierParty and customerParty, which both settle the town with townOf. No lookup here
 * raises an error: what is not found comes back empty, and the builder of the document then
 * refuses it or does without it.
 */
#include "fiscal/transport/consignment_loading.h"

#include "common/station/station.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/cte.h"
#include "data/tables/forneced.h"
#include "fiscal/documents/loading.h"
#include "fiscal/transport/document_rows.h"
#include "platform/base/text.h"

namespace orvak::transport {

using tables::Row;
namespace ct = data::cte;

namespace {

/// A party's own town: the code of its register; where it has none, the town of its city's name in its state, as a
/// note's customer has it, and only where none bears the name the one code of its state, which is the firm's own town.
std::string townOf(const common::Station& station, std::string_view own, std::string_view city,
                   std::string_view state) {
    // Punctuation is dropped before the length test: "310620-0" becomes "3106200" and is taken as
    // it stands, while "31062" has five digits and falls through to the search by name. Only the
    // length is tested, not whether such a town exists.
    if (const std::string digits = digitsOnly(own); digits.size() == 7) return digits;
    return documents::townCodeOf(station, "", city, upper(trim(state)));
}

// Walks the table and compares the code as text, with no trimming here; the first row that matches
// gives the description.
std::string operationOf(const common::Station& station, std::string_view cfop) {
    for (const Row& row : station.open(data::cfiscal::table).rows()) {
        if (row[data::cfiscal::cd_fiscal] == cfop) return row[data::cfiscal::descricao];
    }
    // An unknown CFOP does not stop the CT-e, which can be built with an empty operation.
    return {};
}

// Looks at the first character alone and casts the character itself, not its numeric value: "2"
// becomes the kind whose value is '2'. An empty field counts as '0', and anything outside '0' to
// '3', such as "7" or a leading space, falls back to normal.
ConsignmentKind kindOf(std::string_view tpcte) {
    const char code = tpcte.empty() ? '0' : tpcte.front();
    return code >= '0' && code <= '3' ? static_cast<ConsignmentKind>(code) : ConsignmentKind::normal;
}

}  // namespace

// A blank code and an unknown one give the same empty Party. That is ordinary for the expeditor
// and the receiver, which a CT-e may lack, but a CT-e without its sender is refused when it is
// built.
Party supplierParty(const common::Station& station, std::string_view codigo) {
    using namespace data::forneced;
    if (isBlank(codigo)) return {};
    const auto row = station.open(table).find(byCodigo, trim(codigo));
    if (!row) return {};
    const Row& supplier = *row;
    return {.taxNumber = supplier[cgc],
            .registration = supplier[inc],
            .name = supplier[nm_for],
            .tradeName = supplier[nm_fant],
            .address = {.street = supplier[end_for],
                        .district = supplier[bai_for],
                        .city = supplier[cid_for],
                        .state = upper(trim(supplier[uf])),
                        .postalCode = supplier[cep_for],
                        .phone = supplier[fone_for]},
            .town = townOf(station, supplier[codmun], supplier[cid_for], supplier[uf])};
}

// Differs from a supplier in its cleaning: the registration is cut to its digits, so a word such
// as "ISENTO" ends up empty here, where supplierParty passes it on. No trade name is set.
Party customerParty(const common::Station& station, std::string_view codigo) {
    using namespace data::cliente;
    if (isBlank(codigo)) return {};
    const auto row = station.open(table).find(byCodigo, trim(codigo));
    if (!row) return {};
    const Row& customer = *row;
    // The company number wins when it holds any digit; otherwise cpf_cli goes out just as stored,
    // punctuation included.
    const std::string cnpj = digitsOnly(customer[pf_cpf]);
    return {.taxNumber = cnpj.empty() ? customer[cpf_cli] : cnpj,
            .registration = digitsOnly(customer[pf_ci]),
            .name = customer[nm_cli],
            .address = {.street = customer[end_cli],
                        .district = customer[bai_cli],
                        .city = customer[cid_cli],
                        .state = upper(trim(customer[uf_cli])),
                        .postalCode = customer[cep_cli],
                        .phone = customer[fone_cli]},
            .town = townOf(station, customer[codmun], customer[cid_cli], customer[uf_cli])};
}

Consignment loadConsignment(const common::Station& station, std::string_view control, const documents::AccessKey& key,
                            const DateTime& at) {
    const std::vector<Row> rows = rowsOf(station, consignmentBook(), control);
    // Without rows a blank row stands in, so the fields below can be read without a test. The list
    // of documents then stays empty, which the builder refuses.
    const Row first = rows.empty() ? Row{ct::table} : rows.front();
    // Designated initialisers must follow the order in which Consignment declares its fields, so
    // moving a field there means moving it here.
    Consignment consignment{.key = key,
                            .issued = at,
                            .emitter = documents::loadEmitter(station),
                            .emitterTown = emitterTown(station),
                            .simples = station.config()[data::config::simples],
                            .tpamb = station.config()[data::config::tpamb],
                            .cfop = first[ct::cfop],
                            .operation = operationOf(station, first[ct::cfop]),
                            .kind = kindOf(first[ct::tpcte]),
                            .tpserv = isBlank(first[ct::tpserv]) ? "1" : first[ct::tpserv],
                            .sender = supplierParty(station, first[ct::codrem]),
                            .expeditor = supplierParty(station, first[ct::codexped]),
                            .receiver = supplierParty(station, first[ct::codrec]),
                            .recipient = customerParty(station, first[ct::coddest]),
                            .vtprest = first[ct::vtprest],
                            .vrec = first[ct::vrec],
                            .xnomefre = first[ct::xnomefre],
                            .vcomp = first[ct::vcomp],
                            .cst = first[ct::cst],
                            .base = first[ct::base],
                            .aliicms = first[ct::aliicms],
                            .icms = first[ct::icms],
                            .basest = first[ct::basest],
                            .alist = first[ct::alist],
                            .sub = first[ct::sub],
                            .vcarga = first[ct::vcarga],
                            .propred = first[ct::propred],
                            .cunid = first[ct::cunid],
                            .tpmed = first[ct::tpmed],
                            .qcarga = first[ct::qcarga],
                            .rntrc = first[ct::rntrc],
                            .dprev = first[ct::dprev]};
    // Row order is kept because it carries meaning: a complement, for one, needs the key of the
    // CT-e it refers to in first place.
    for (const Row& row : rows) consignment.documents.push_back(trim(row[ct::chaveref]));
    return consignment;
}

}  // namespace orvak::transport
