#include "fiscal/senders/exchange/job.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/filial.h"
#include "data/tables/notaf.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/loading.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/mail.h"
#include "platform/os/shell.h"

namespace orvak::senders {

namespace nt = data::notasaid;
using tables::Row;

Note::Note(const Row& header, Model kind)
    : model{kind},
      nota{header[nt::nota]},
      customer{header[nt::cliente]},
      // The key names files, so nothing but its digits may get into a path.
      key{digitsOnly(header[nt::chavenf])},
      protocol{trim(header[nt::nprot])},
      date{header[nt::data]},
      nfeNumber{header[nt::nf_fiscal]},
      nfceNumber{header[nt::nnfce]} {}

Job::Job(common::Station& at, Attendant& by)
    : station{at}, attendant{by}, files{at.files(), by}, config{at.config()}, month{at.monthFolders()} {}

bool Job::succeeded(const Result<void>& result) {
    if (!result) tell(result.error().message());
    return result.ok();
}

bool Job::withComponents(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const Error& error) {
        const ErrorNumber number = error.number();
        if (number != ErrorNumber::componentFailed && number != ErrorNumber::componentNotInstalled) throw;
        tell(error.message(), attention);
        return false;
    }
}

common::ForeignFolder Job::folder(const common::FolderSetting& setting) const {
    return common::settingFolder(station, config, setting).value();
}

common::ForeignFolder Job::monitor() const {
    return common::monitorFolder(station, config).value();
}

Emitter Job::emitter() const {
    return {station.cnpj(), documents::stateCodeOf(documents::loadEmitter(station)), config[data::config::tpamb]};
}

NumberRange Job::range(Model model, std::int64_t first, std::int64_t last) const {
    const std::string series = model == Model::nfce ? trim(config[data::config::serienfce]) : "";
    return {model, series.empty() ? 1 : static_cast<int>(leadingInteger(series)), first, last,
            mid(station.day().ymd(), 2, 2)};
}

NumberRange Job::rangeOf(const Note& note) const {
    const std::int64_t number = leadingInteger(note.isNfce() ? note.nfceNumber : note.nfeNumber);
    NumberRange own = range(note.model, number, number);
    if (const auto key = documents::AccessKey::parse(note.key)) own.series = key->series;
    return own;
}

Row Job::customerOf(const Note& note) const {
    return station.open(data::cliente::table).find(data::cliente::byCodigo, note.customer).value_or(Row{});
}

std::string Job::addressOf(const Note& note) const {
    return trim(customerOf(note)[data::cliente::obs_]);
}

Row Job::mailSettings() const {
    const tables::TableFile file = station.file(data::email::table);
    return file.exists() ? file.open().firstOrBlank() : Row{};
}

bool Job::monitorPrints() const {
    return config[data::config::gimpressao] == "A";
}

os::Path Job::archived(std::string_view name) const {
    return month.novodiretorio / name;
}

os::Path Job::archivedWith(const Note& note, std::string_view name) const {
    return month.novodiretorio.parent() / left(note.date.ymd(), 6) / name;
}

void Job::save(const os::Path& file, std::string_view bytes) {
    if (succeeded(station.files().tryMakeFolder(file.parent()))) succeeded(files.deliver(file, bytes));
}

void Job::open(const os::Path& document) {
    if (files.has(document)) succeeded(station.shell().openDocument(document));
}

Result<std::int64_t> Job::takeBatch(const tables::TableDef& counter) {
    auto row = station.open(counter).lockFirst(tables::counterWait);
    if (!row) return row.error();
    const Decimal batch = row->get(data::notaf::loteenv);
    row->set(data::notaf::loteenv, batch + 1);
    row->commit();
    return batch.toInt64();
}

bool Job::storeProtocol(Note& note, const std::string& protocol, StoredProtocol stored) {
    if (note.isAuthorised() && (stored == StoredProtocol::kept || protocol.empty())) return true;
    while (!protocol.empty()) {
        auto header = station.open(nt::table).lock(nt::byNota, note.nota);
        if (header) {
            header->set(nt::nprot, protocol);
            header->commit();
            note.protocol = protocol;
            return true;
        }
        const std::string question =
            format("{}: o protocolo {} não foi gravado. Tentar Novamente?", common::rowInUseMessage, protocol);
        if (!tables::isHeld(header.error()) || !attendant.confirm(question)) break;
    }
    warnWithoutProtocol(note);
    return false;
}

void Job::warnWithoutProtocol(const Note& note) {
    tell(format("A {} foi emitida, mas ficou sem protocolo. Não a envie de novo: consulte-a na tela de eventos.",
                note.kind()),
         attention);
}

std::string companyLine(const common::Station& station) {
    const Row branch = station.filial();
    return format("Empresa:{} Cidade: {} Contato:{}  Telefone:{}", trim(branch[data::filial::nome]),
                  trim(branch[data::filial::cidade]), trim(branch[data::filial::contato]),
                  trim(branch[data::filial::telefone]));
}

std::vector<std::string> supportMailboxes(const common::Station& station) {
    return net::splitAddresses(station.setting("suporte.destinatarios"));
}

std::vector<Row> waitingHeaders(const common::Station& station) {
    std::vector<Row> headers;
    for (const Row& header : station.open(nt::table).rows()) {
        if (trim(header[nt::nprot]) == contingencyMark) headers.push_back(header);
    }
    return headers;
}

std::vector<Note> waitingNotes(const common::Station& station) {
    std::vector<Note> notes;
    for (const Row& header : waitingHeaders(station)) notes.emplace_back(header, Model::nfce);
    return notes;
}

os::Path contingencyFolder(const common::Station& station) {
    return station.folders().program / "CONTIGE";
}

}  // namespace orvak::senders
