#include "exchange/stores/remittance_files.h"

#include <algorithm>

#include "common/errors/support_mails.h"
#include "data/tables/empresa.h"
#include "data/tables/envarq.h"
#include "exchange/table_moves.h"
#include "platform/base/local_time.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace envarq = data::envarq;

/// The column of the read mark, which does not pick its file.
constexpr int readMarkColumn = 5;

std::string messageOf(const Station& station) {
    const tables::TableFile company = station.file(data::empresa::table);
    if (!company.exists()) return station.folders().photos().text();
    const Row row = company.openForReading().firstOrBlank();
    return "Mensagem enviada da Empresa:" + trim(row[data::empresa::nome]) +
           " Contato:" + trim(row[data::empresa::nome_conta]) + "  Telefone:" + trim(row[data::empresa::telefone]);
}

/// The list is made anew for each opening, so its rows go for good: marked only, they would pile up in the file.
void emptyList(const Station& station) {
    const tables::TableFile file = station.file(data::envarq::table);
    if (Result<tables::Table> alone = file.openExclusive()) return alone->clear();
    tables::Table listed = file.open();
    listed.removeAll(listed.rows()).orThrow();
}

}  // namespace

void listRemittanceFiles(const Station& station) {
    // A list that a program killed while the screen stood open left behind is not listed again beside the new one.
    if (station.file(data::envarq::table).exists()) emptyList(station);
    tables::Table files = station.file(data::envarq::table).openOrCreate();
    std::vector<Row> rows;
    // The folder is shared with the monitor: a link or another name there would mail the file it leads to.
    for (const os::Path& archive : station.files().plainFiles(exchangeFolder / "R*.zip")) {
        const DateTime changed = localTime(station.files().modified(archive));
        Row row = files.blank();
        row.set(envarq::caminho, "c:\\ler").set(envarq::nome, archive.name()).set(envarq::data, changed.date);
        row.set(envarq::horario, changed.timeText());
        row.set(envarq::tamanho, static_cast<std::int64_t>(station.files().size(archive)));
        rows.push_back(std::move(row));
    }
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[envarq::data].ymd() + row[envarq::horario]; });
    files.appendAll(rows);
}

void showRemittanceFiles(Station& station) {
    std::vector<Row> rows = rowsWhere(station.file(data::envarq::table).openOrCreate());
    forms::VectorRows<Row> list{rows};
    if (!rows.empty()) list.last();
    bool picked = false;
    const std::vector<std::string> recipients = split(station.setting("suporte.destinatarios"), ';');
    int recipient = 0;
    std::string subject;
    std::string message;
    std::string path;

    forms::Form form{station.desktop(), "remdata", "Arquivo  Remessa por  Data"};
    auto& grid = form.grid(list).lines(12);
    grid.visibleWhen([&] { return !picked; });
    grid.text(
        "Pasta", [&] { return list.current()[envarq::caminho]; }, envarq::caminho.width);
    grid.text(
        "Arquivo", [&] { return list.current()[envarq::nome]; }, envarq::nome.width);
    grid.date("Data", [&] { return list.current()[envarq::data]; });
    grid.text(
        "Horario", [&] { return list.current()[envarq::horario]; }, envarq::horario.width);
    grid.number(
        "Tamanho", [&] { return list.current()[envarq::tamanho]; }, "999999999999");
    grid.text(
        "Lido", [&] { return list.current()[envarq::lido]; }, envarq::lido.width);
    // Enter or a click in any column but "Lido" picks the file.
    const auto pick = [&] {
        if (rows.empty() || grid.column() == readMarkColumn) return;
        // A row's name that leads out of its folder is refused before the mail is offered.
        path = (os::Path{list.current()[envarq::caminho]} / trim(list.current()[envarq::nome])).text();
        picked = true;
        subject = "Backup";
        message = messageOf(station);
    };
    grid.onChoose(pick).onKey(forms::Key::click, pick);
    auto& mail = form.group();
    mail.visibleWhen([&] { return picked; });
    mail.dropDown("Para", recipient, recipients.empty() ? std::vector<std::string>{""} : recipients);
    mail.text("Assunto", subject, 60);
    mail.text("Mensagem", message, 200);
    mail.display("Arquivo", path, 60).named("text1");
    mail.button("Enviar", forms::Icon::send,
                [&] {
                    const std::string to = recipients.empty() ? std::string{} : recipients.at(recipient);
                    const common::SupportMessage mail{station.setting("suporte.usuario"), subject, message};
                    common::mailRemittanceFile(station, mail, to, os::Path{path});
                })
        .named("cmdEnviar");
    form.run();
    emptyList(station);
}

}  // namespace orvak::exchange
