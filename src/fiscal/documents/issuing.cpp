#include "fiscal/documents/issuing.h"

#include <algorithm>

#include "common/settings/setting_folders.h"
#include "common/station/station.h"
#include "data/tables/chave.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/storing.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {

using common::Station;
using tables::Row;

namespace {

constexpr std::string_view documentText = "NOTADOS.TXT";
constexpr std::string_view documentXml = "NOTADOS.XML";
constexpr std::string_view complementText = "NOTAXML.TXT";
constexpr std::string_view complementXml = "NOTAXML.XML";
constexpr std::string_view componentNfceCopy = "C:\\ORVAK-e\\tec\\tecno.XML";
constexpr std::string_view componentNfeCopy = "C:\\ORVAK-e\\tec\\TECNONFE.XML";

/// Rio de Janeiro wants the card's data in every note.
constexpr std::string_view stateOfCardsApart = "RJ";

/// How one kind of document is made.
struct Job {
    Model model = Model::nfe;
    std::function<Result<Draft>(Note&)> build;
    /// The first is the one that a sender takes. Bare names lie in the company folder.
    std::vector<os::Path> files;
    bool storesModel = false;
    /// The earlier writers only write their files: the note, its items and its instalments stay as they are.
    bool storesNote = true;
};

Result<Document> run(Station& station, std::string_view nota, const IssueOptions& options, Job job) {
    auto header = lockHeader(station, nota);
    if (!header) return header.error();
    StoredNote stored = loadNote(station, *header, job.model);
    Note& note = stored.note;
    note.header.troco = options.change.value_or(note.header.troco);
    note.baseReduction = options.baseReduction;
    note.recreate = options.recreate;

    auto draft = job.build(note);
    if (!draft) return draft.error();
    if (job.storesModel) header->set(data::notasaid::modelo, std::to_string(static_cast<int>(job.model)));
    for (os::Path& file : job.files) file = file.from(station.folders().company);
    const auto done = job.storesNote ? storeDraft(station, *header, stored, *draft, job.files)
                                     : writeDraftFiles(station, *draft, job.files);
    if (!done) return done.error();
    return Document{note.header.nota, note.header.chavenf, std::move(draft->xml), job.files.front()};
}

Result<Document> markedComplementary(Result<Document> document) {
    if (document) document->complementary = true;
    return document;
}

std::string numberedFileName(const Station& station, std::string_view nota) {
    const Row header = station.open(data::notasaid::table).find(data::notasaid::byNota, nota).value_or(Row{});
    return format("nf{:06}-nfe.xml", leadingInteger(header[data::notasaid::nf_fiscal]));
}

/// The operator is asked for the card only once it is known that the note will not be refused.
Result<Draft> buildComponentNfce(Note& note, const IssueOptions& options) {
    if (note.emitter.homeState == stateOfCardsApart) note.settings.cardsApart = true;
    auto draft = buildNfce(note, Dialect::component);
    const bool needsCard = note.settings.cardsApart && std::ranges::any_of(note.instalments, &Instalment::isByCard);
    if (!draft || !needsCard || !options.askCard) return draft;
    note.card = options.askCard();
    return buildNfce(note, Dialect::component);
}

/// Only housekeeping, since blank rows are never read: it is left for another time when the table is in use.
void dropBlankReferences(const Station& station) {
    auto keys = station.file(data::chave::table).openExclusive();
    if (!keys) return;
    for (const Row& row : keys->rows()) {
        if (isBlank(row[data::chave::chavecampo])) keys->remove(row).orThrow();
    }
    keys->pack();
}

/// A complementary note adds to another one's value or freight and never carries the sale's own items, whatever
/// the sender.
Result<Document> writeComplement(Station& station, std::string_view nota, const IssueOptions& options) {
    Job job{Model::nfe, buildComplement, {complementXml, complementText}};
    if (options.recreate) job.files = {documentText, documentXml};
    return markedComplementary(run(station, nota, options, job));
}

}  // namespace

Result<Document> writeNfce(Station& station, std::string_view nota, const IssueOptions& options) {
    const auto build = [](Note& note) { return buildNfce(note, Dialect::lines); };
    return run(station, nota, options, {Model::nfce, build, {documentText, documentXml}, true});
}

Result<Document> writeComponentNfce(Station& station, std::string_view nota, const IssueOptions& options) {
    const auto build = [&](Note& note) { return buildComponentNfce(note, options); };
    auto document = run(station, nota, options, {Model::nfce, build, {documentXml, componentNfceCopy}, true});
    if (document && loadEmitter(station).homeState == stateOfCardsApart) {
        station.change(data::config::table, [](Row& config) { config.set(data::config::tpintegra, "2"); });
    }
    return document;
}

Result<Document> writeRecoveryNfce(Station& station, std::string_view nota, const IssueOptions& options) {
    std::optional<std::string> customerWithoutState;
    const auto build = [&](Note& note) {
        if (note.customer.address.state.empty()) {
            customerWithoutState = note.header.cliente;
            note.customer.address.state = note.emitter.homeState;
            const Customer& customer = note.customer;
            note.customer.townCode =
                townCodeOf(station, customer.townCode, customer.address.city, customer.address.state);
        }
        return buildRecoveryNfce(note);
    };
    auto document = run(station, nota, options, {Model::nfce, build, {documentText, documentXml}});
    if (!document || !customerWithoutState) return document;

    // The document does not depend on it, so a customer whom another terminal holds stays without a state.
    if (auto customer = station.open(data::cliente::table).lock(data::cliente::byCodigo, *customerWithoutState)) {
        customer->set(data::cliente::uf_cli, loadEmitter(station).homeState);
        customer->commit();
    }
    return document;
}

Result<Document> writeNfe(Station& station, std::string_view nota, const IssueOptions& options) {
    if (!isOneOf(station.config()[data::config::tipoint], {"A", "U", "T", "N"})) {
        return refusal("O tipo de integração configurado não emite NF-e");
    }
    if (nota.starts_with('C')) return writeComplement(station, nota, options);
    const auto build = [](Note& note) { return buildNfe(note, Dialect::lines); };
    return run(station, nota, options, {Model::nfe, build, {documentText, documentXml}});
}

Result<Document> writeComponentNfe(Station& station, std::string_view nota, const IssueOptions& options) {
    if (nota.starts_with('C')) return writeComplement(station, nota, options);
    bool refersToOthers = false;
    const auto build = [&](Note& note) {
        refersToOthers = !note.header.chaveref.empty();
        return buildNfe(note, Dialect::component);
    };
    // Made again, the note goes where the line form would lie, and the component's own copy is left alone.
    std::vector<os::Path> files{documentXml, componentNfeCopy};
    if (options.recreate) files = {documentText, documentXml};
    auto document = run(station, nota, options, {Model::nfe, build, std::move(files), true});
    if (document && refersToOthers) dropBlankReferences(station);
    return document;
}

Result<Document> writeEarlierNfeBody(Station& station, std::string_view nota) {
    const Job job{.build = buildEarlierNfeBody, .files = {numberedFileName(station, nota)}, .storesNote = false};
    return run(station, nota, {}, job);
}

Result<Document> writeEarlierComplement(Station& station, std::string_view nota) {
    const Job job{.build = buildEarlierComplement, .files = {complementXml}, .storesNote = false};
    return markedComplementary(run(station, nota, {}, job));
}

Result<Document> writeLayout2Complement(Station& station, std::string_view nota) {
    if (isBlank(station.config()[data::config::enviorp])) return refusal("Favor configurar a pasta de envio");
    const auto sendFolder = common::settingFolder(station, common::folderSettings::sending);
    if (!sendFolder) return sendFolder.error();
    const Job job{.build = buildLayout2Complement,
                  .files = {documentText, *sendFolder / numberedFileName(station, nota)},
                  .storesNote = false};
    return markedComplementary(run(station, nota, {}, job));
}

}  // namespace orvak::documents
