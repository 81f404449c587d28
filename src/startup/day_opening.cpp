#include "startup/day_opening.h"

#include "common/settings/switches.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "maintenance/backup/backup.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::startup {
namespace {

using common::Station;
using tables::Row;
namespace filial = data::filial;
namespace notasaid = data::notasaid;

/// Any PC of these firms opens the day just by starting, with no question, backup or reindex.
constexpr common::ProfileTrait opensDayUnchecked{134, 138};

/// A box without a title, as the day's own notices are.
constexpr std::string_view untitled;

[[noreturn]] void refuseToStart(const Station& station, std::string_view why,
                                std::string_view title = common::versionTitle) {
    station.tell(why, title);
    station.endProgram();
}

/// A day that the cash closing closed leaves its orders and entries where they are.
bool isLeftOpen(const Row& order, const Station& station, Date lastClosed) {
    if (!isBlank(order[notasaid::fecha])) return false;
    const Date placed = order[notasaid::data];
    return !placed.empty() && placed < station.day() && placed > lastClosed && order[notasaid::datal] < station.day() &&
           !isBlank(order[notasaid::nota]) && order[notasaid::emp] == station.emp() && order[notasaid::valor1] != 0;
}

/// One that an earlier day left open, or the last one if the clock was set back before it.
std::optional<Row> orderOfAnotherDay(const Station& station, Date lastClosed) {
    const tables::Rows orders = station.open(notasaid::table).rows();
    for (const Row& order : orders) {
        if (isLeftOpen(order, station, lastClosed)) return order;
    }
    const auto last = orders.last();
    return last && last->get(notasaid::data) > station.day() ? last : std::nullopt;
}

std::optional<Row> entryOfAnotherDay(const Station& station, Date lastClosed) {
    for (const Row& entry : station.open(data::entra::table).rows()) {
        const Date entered = entry[data::entra::dataen];
        if (entered != station.day() && (entered > lastClosed || entered.empty())) return entry;
    }
    return std::nullopt;
}

/// `filial.dataf` of the company's own row.
Date lastClosedDay(const Station& station) {
    for (const Row& branch : station.open(filial::table).rows()) {
        if (branch[filial::numero] == station.emp()) return branch[filial::dataf];
    }
    return {};
}

void requireEarlierDaysClosed(const Station& station) {
    const Date lastClosed = lastClosedDay(station);
    if (const auto order = orderOfAnotherDay(station, lastClosed)) {
        refuseToStart(station,
                      format("Fechamento do dia anterior não foi feito a data do sistema dever  ser alterada "
                             "para fechar. Nota :{} Data:{}",
                             order->get(notasaid::nota), order->get(notasaid::data).toString()),
                      untitled);
    }
    if (const auto entry = entryOfAnotherDay(station, lastClosed)) {
        refuseToStart(station,
                      "Fechamento do dia anterior não foi feito existe entrada de mercadoria pendente a data do "
                      "sistema dever  ser alterada para fechar.     Data:" +
                          entry->get(data::entra::dataen).toString(),
                      untitled);
    }
}

void markDayOpen(const Station& station) {
    station.change(filial::table, [&station](Row& branch) { branch.set(filial::datasist, station.day()); });
}

bool confirmsDate(const Station& station, Date lastOpened) {
    return station.ask(format("ATENÇÃO: A data de uso do sistema foi  {} e a data atual é {} foi atrasada ou "
                              "adiantada.  Você deseja continuar.",
                              lastOpened.toString(), station.day().toString()),
                       common::Proposed::no);
}

Result<void> writeDailyBackup(const Station& station) {
    const auto busy = station.desktop().progress("Aguarde Sistema Fazendo Backup");
    const std::string name = dailyBackupName(station.switches().tipodesistema, station.terminal(), station.day());
    const Result<os::Path> archive = maintenance::backupArchive(station, station.folders().program / "LER", name);
    if (!archive) return archive.error();
    return maintenance::packDataFolder(station, *archive);
}

void backUpAndOpen(const Station& station) {
    if (const auto backup = writeDailyBackup(station); !backup) {
        station.desktop().message(
            format("Não foi possível fazer o backup do dia: {}\nEle será tentado de novo na próxima entrada no "
                   "sistema; até lá os terminais não são liberados.",
                   backup.error().message()),
            {.icon = forms::Icon::error});
        return;
    }
    markDayOpen(station);
    station.tell(
        "Atencao favor fazer copia externa dos dados  do sistema \r\n"
        "[A desenvolvedora  nao se responsabiliza por backup o mal uso do sistema!]\r\n"
        "EM CASO DE DUVIDA FAVOR CONTACTAR SUPORTE TECNICO",
        untitled);
}

}  // namespace

bool openDay(const Station& station) {
    if (station.switches().mterm) requireEarlierDaysClosed(station);
    if (station.has(opensDayUnchecked)) markDayOpen(station);

    const Date lastOpened = station.filial()[filial::datasist];
    if (!station.switches().indexarsistemaaoiniciar || lastOpened == station.day()) return false;
    if (station.isTerminal()) refuseToStart(station, "Sistema so sera liberado após ativação do servidor");
    if (dateJumped(lastOpened, station.day()) && !confirmsDate(station, lastOpened)) station.endProgram();
    backUpAndOpen(station);
    return true;
}

bool dateJumped(Date lastOpened, Date today) {
    return today.weekday() != Weekday::monday && today - lastOpened > 1;
}

std::string dailyBackupName(std::string_view kind, std::string_view terminal, Date day) {
    return format("{}{:02}{}{:02}.zip", kind, day.month(), terminal, day.day());
}

}  // namespace orvak::startup
