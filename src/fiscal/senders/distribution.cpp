#include "fiscal/senders/distribution.h"

#include "data/tables/nfexml.h"
#include "data/tables/nsu.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/exchange/errand.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/attempt.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::senders {
namespace {

namespace log = data::nfexml;
using tables::Row;

constexpr const char* firstNsu = "000000000000000";
constexpr std::size_t keyLength = 44;

/// The log's fields that take the text of the first element of a name. The issuer comes before the recipient.
const std::array<std::pair<const tables::TextField&, std::string_view>, 31> copiedFields{{
    {log::ide_cuf, "cUF"},        {log::ide_cnf, "cNF"},       {log::ide_natop, "natOp"},
    {log::ide_indpag, "indPag"},  {log::ide_mod, "mod"},       {log::ide_serie, "serie"},
    {log::ide_nnf, "nNF"},        {log::ide_tpnf, "tpNF"},     {log::ide_cmunfg, "cMunFG"},
    {log::ide_tpimp, "tpImp"},    {log::ide_tpemis, "tpEmis"}, {log::ide_cdv, "cDV"},
    {log::ide_tpamb, "tpAmb"},    {log::ide_finnfe, "finNFe"}, {log::id_procemi, "procEmi"},
    {log::id_verproc, "verProc"}, {log::em_xnome, "xNome"},    {log::em_fant, "xFant"},
    {log::em_xlgr, "xLgr"},       {log::em_nro, "nro"},        {log::em_xbairro, "xBairro"},
    {log::em_cmun, "cMun"},       {log::em_xmun, "xMun"},      {log::em_uf, "UF"},
    {log::em_cep, "CEP"},         {log::em_cpais, "cPais"},    {log::em_xpais, "xPais"},
    {log::em_fone, "fone"},       {log::em_ie, "IE"},          {log::em_im, "IM"},
    {log::em_cnae, "CNAE"},
}};

std::string dateText(const XmlReply& note, std::string_view dayElement, std::string_view timeElement) {
    const std::string day = note.value(dayElement);
    const Date date = Date::fromIso(day.empty() ? note.value(timeElement) : day);
    return date.empty() ? "" : date.toString();
}

std::string issuerOf(std::string_view text) {
    const auto note = xml::parse(text);
    if (!note) return {};
    const std::string cnpj = note->searchText("emit/CNPJ");
    return cnpj.empty() ? note->searchText("emit/CPF") : cnpj;
}

void describe(Row& row, const XmlReply& note) {
    for (const auto& [field, element] : copiedFields) row.set(field, note.value(element));
    const Decimal total = Decimal::leading(note.value("vNF"));
    row.set(log::infnfe_id, trim(note.value("chNFe")))
        .set(log::em_crt, note.value("CRT"))
        .set(log::ide_demi, dateText(note, "dEmi", "dhEmi"))
        .set(log::ide_dsaien, dateText(note, "dSaiEnt", "dhSaiEnt"))
        .set(log::em_cnpj, issuerOf(note.text()))
        .set(log::to_vnf, formatNumber(total, "9,999,999.99"))
        .set(log::unit, row.fits(log::unit, total) ? total : Decimal{});
}

/// The rows of the log that a note may take: a blank one, or its own.
std::optional<Row> rowFor(const tables::Table& table, const std::string& key) {
    std::optional<Row> blank;
    for (const Row& row : table.rows()) {
        const std::string id = trim(row[log::infnfe_id]);
        if (id == key) return row;
        if (id.empty() && !blank) blank = row;
    }
    return blank;
}

Result<std::string> withComponent(common::Station& station, const std::function<std::string(Job&)>& work) {
    Errand errand{station};
    return attempt([&] { return work(errand.job); });
}

std::string callNfe(Job& job, std::string_view method, std::vector<os::Variant> arguments) {
    return components::objectFor(job, Model::nfe).call(method, std::move(arguments)).text();
}

}  // namespace

os::Path Distribution::folder() {
    return "C:\\ORVAK-E\\DESCOMPACTA";
}

os::Path Distribution::pendingAnswer() {
    return folder() / "NOTASBA.XML";
}

Result<std::string> Distribution::askAfter(std::string_view lastNsu) {
    return withComponent(station_, [&](Job& job) {
        const Emitter emitter = job.emitter();
        const std::string after = isBlank(lastNsu) ? firstNsu : trim(lastNsu);
        return callNfe(job, "ConsultarDistribuicaoDFe", {emitter.stateCode, emitter.cnpj, after, firstNsu});
    });
}

Result<std::string> Distribution::askForKey(std::string_view key) {
    return withComponent(station_, [&](Job& job) {
        // Both queries name the company's own state: a fixed one would ask for another state's company.
        const Emitter emitter = job.emitter();
        return callNfe(job, "ConsultarDistribuicaoDFeChave", {emitter.stateCode, emitter.cnpj, key});
    });
}

Result<std::string> Distribution::unpack(std::string_view docZip) {
    return withComponent(station_, [&](Job& job) { return callNfe(job, "DescompactarXmlZip", {docZip}); });
}

Result<void> Distribution::exportDanfe(std::string_view xml, const os::Path& pdf) {
    const auto exported = withComponent(station_, [&](Job& job) {
        components::exportPdf(job, Model::nfe, std::string{xml}, pdf);
        return "";
    });
    return exported ? Result<void>{} : exported.error();
}

tables::Table Distribution::openLog() {
    station_.files().makeFolder(folder());
    return station_.file(log::table).at(folder() / "NSU1.DBF").openOrCreate();
}

void Distribution::record(std::string_view xml) {
    const XmlReply note{std::string{xml}};
    tables::Table table = openLog();
    if (const auto row = rowFor(table, trim(note.value("chNFe")))) {
        table.update(*row, [&](Row& locked) { describe(locked, note); }).orThrow();
        return;
    }
    Row row = table.blank();
    describe(row, note);
    table.append(row);
}

bool Distribution::keep(std::string_view xml) {
    const std::string key = trim(XmlReply{std::string{xml}}.value("chNFe"));
    if (!isCompleteNfe(xml) || key.size() != keyLength || !allDigits(key)) return false;
    station_.files().makeFolder(folder());
    station_.files().replace(folder() / (key + "-nfe.xml"), xml);
    record(xml);
    return true;
}

Result<os::Path> Distribution::fileForSupplier(std::string_view key) {
    const std::string trimmed = trim(key);
    // The key names a file: anything but the digits of a key could point elsewhere.
    if (trimmed.size() != keyLength || !allDigits(trimmed)) return refusal("Chave de acesso inválida: " + trimmed);
    const std::string name = trimmed + "-nfe.xml";
    const os::FileSystem& files = station_.files();
    if (!files.isFile(folder() / name)) return refusal("XML da nota não encontrado: " + (folder() / name).text());

    const os::Path supplierFolder = station_.monthFolders().novodiretoriofor;
    files.makeFolder(supplierFolder);
    files.copy(folder() / name, supplierFolder / name);
    tables::Table table = openLog();
    if (const std::optional<Row> row = rowFor(table, trimmed); row && trim((*row)[log::infnfe_id]) == trimmed) {
        if (Result<void> noted =
                table.update(*row, [&](Row& locked) { locked.set(log::inf_infcpl, supplierFolder.text()); });
            !noted)
            return noted.error();
    }
    return supplierFolder;
}

Result<void> Distribution::downloadAll() {
    const os::FileSystem& files = station_.files();
    files.makeFolder(folder());
    if (!files.isFile(pendingAnswer())) {
        // Asked again from zero, the service would hand back its first documents every time and never the later
        // ones; it goes on from the last sequence number received, as the download screen does.
        const auto stored = station_.open(data::nsu::table).rows().first();
        const auto fresh = askAfter(stored ? trim(stored->get(data::nsu::nsuinit)) : std::string{});
        if (!fresh) return fresh.error();
        station_.tell(*fresh, "ATENCAO");
        files.replace(pendingAnswer(), *fresh);
    }
    const std::string answer = files.read(pendingAnswer(), largestAnswer);
    openLog();
    for (const std::string& packed : packedDocuments(answer)) {
        const auto document = unpack(packed);
        if (!document) return document.error();
        files.write(folder() / "retorno.XML", *document);
        keep(*document);
    }
    if (const std::string last = XmlReply{answer}.value("ultNSU"); !last.empty()) {
        station_.change(data::nsu::table, [&](Row& row) { row.set(data::nsu::nsuinit, last); });
    }
    files.remove(pendingAnswer());
    return {};
}

Result<void> Distribution::unpackSavedAnswer() {
    const auto answer = station_.files().tryRead("c:\\ORVAK-e\\descom.xml", largestAnswer);
    if (!answer) return answer.error();
    const auto root = xml::parse(*answer);
    if (!root) return root.error();
    const auto document = unpack(root->searchText("docZip"));
    if (!document) return document.error();
    station_.tell(*document, untitled);
    station_.files().makeFolder(folder());
    station_.files().replace(folder() / "NOTACON.XML", *document);
    return {};
}

std::vector<std::string> packedDocuments(std::string_view answer) {
    const auto root = xml::parse(answer);
    if (!root || upper(split(root->name(), ':').back()) != "RETDISTDFEINT") return {};
    std::vector<std::string> texts;
    for (const xml::Element* element : root->searchAll("docZip")) texts.push_back(element->text());
    return texts;
}

bool isCompleteNfe(std::string_view xml) {
    const XmlReply document{std::string{xml}};
    return !document.value("vNF").empty() && document.value("cSitNFe").empty();
}

}  // namespace orvak::senders
