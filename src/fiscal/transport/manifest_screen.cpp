/*
 * Prepares the company's records and then runs the MDF-e form until it is closed. The route table
 * is renewed and the sender folders and mail address are settled before any page is built. The
 * three pages work on one VehicleAndDriver, and the driver and document pages also share one mode.
 */
#include "fiscal/transport/manifest_screen.h"

#include "data/tables/config.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "data/tables/percurso.h"
#include "fiscal/transport/documents_page.h"
#include "fiscal/transport/registers_pages.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::transport {
namespace {

constexpr std::string_view placeholder = "00000000000000";

/// The folders of UniNFe that still hold the placeholder for the company's CNPJ get the company's.
void settleSenderFolders(common::Station& station) {
    // Each field is paired with the tail of its path. A field holding the fourteen zeros is
    // rewritten whole, as C:\Unimake\UniNFe\, the CNPJ and the tail; a path without them is left
    // alone.
    const std::pair<const tables::TextField*, const char*> folders[] = {
        {&data::config::enviorp, "\\Envio"},
        {&data::config::retornorp, "\\Retorno"},
        {&data::config::assinado, "\\Enviado\\Autorizados\\"},
        {&data::config::emproce, "\\Enviado\\EmProcessamento\\"}};
    station.change(data::config::table, [&](tables::Row& config) {
        for (const auto& [field, tail] : folders) {
            if (contains(config[*field], placeholder)) {
                config.set(*field, "C:\\Unimake\\UniNFe\\" + station.cnpj() + tail);
            }
        }
    });
}

// Fills a blank branch e-mail from the company's `obs`. The branch is read again afterwards, so
// the operator is told only when both were blank; the screen opens either way.
void settleMailAddress(common::Station& station) {
    if (isBlank(station.filial()[data::filial::email])) {
        const std::string address = station.empresa()[data::empresa::obs];
        if (!isBlank(address)) {
            station.change(data::filial::table, [&](tables::Row& filial) { filial.set(data::filial::email, address); });
        }
    }
    if (isBlank(station.filial()[data::filial::email])) {
        station.tell("Para emissao do MDFE favor configurar o email no arquivo filial", "Atencao");
    }
}

}  // namespace

void openManifests(common::Station& station) {
    station.file(data::percurso::table).create().append(tables::Row{data::percurso::table});
    settleSenderFolders(station);
    settleMailAddress(station);

    // Declared before the pages, which keep references to them, and so destroyed after them.
    VehicleAndDriver shown;
    RecordMode documentMode = RecordMode::idle;
    forms::Form form{station.desktop(), "mdfe1", "MDFE-Manifesto Eletrônico de Documentos Fiscais"};
    forms::Pages& pages = form.pages();
    VehiclePage vehicles{station, form, pages.page("Dados do Veiculo"), shown};
    DriverPage drivers{station, form, pages.page("Dados do Motorista"), shown, documentMode};
    DocumentsPage documents{station, form, pages.page("Emissao de MDF-E"), shown, documentMode};
    // Pages count from zero in the order they are added above; this number must follow any change
    // in that order.
    constexpr int documentsPage = 2;
    // The documents page is met at "Incluir" until its fields are opened.
    pages.onTurn([&] {
        if (pages.current() == documentsPage) documents.arrive();
    });
    pages.select(documentsPage);
    documents.include().focus();
    form.run();
}

}  // namespace orvak::transport
