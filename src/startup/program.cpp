#include "startup/program.h"

#include <cctype>
#include <functional>

#include "common/day/day_guards.h"
#include "common/errors/error_handler.h"
#include "common/installation/preparation.h"
#include "common/numbering/note_numbers.h"
#include "common/reindex/reindex.h"
#include "data/side_copies.h"
#include "data/table_setup.h"
#include "data/tables/config.h"
#include "data/tables/vissenh.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/store_closing.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance.h"
#include "exchange/transfers/branch_products.h"
#include "exchange/transfers/stock_transfer.h"
#include "finance/accounts/monthly_run.h"
#include "finance/accounts/partial_settlement.h"
#include "fiscal/senders/lifecycle.h"
#include "fiscal/senders/undo_sale.h"
#include "maintenance/access/account_forms.h"
#include "maintenance/purge/movement_purge.h"
#include "menus/jobs/order_import.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/journal_file.h"
#include "platform/os/shell.h"
#include "platform/os/single_instance.h"
#include "platform/tables/table.h"
#include "registers/customers/customer_rules.h"
#include "registers/products/costs/cost_sheet.h"
#include "remote/notes.h"
#include "sales/quotes/cancellation_undo.h"
#include "sales/quotes/conversion.h"
#include "sales/quotes/service_orders.h"
#include "sales/sale/sale.h"
#include "startup/company_choice.h"
#include "startup/company_data.h"
#include "startup/day_opening.h"
#include "startup/login.h"
#include "startup/splash.h"
#include "startup/wiring.h"
#include "stock/entries/direct_entries.h"
#include "stock/production/materials_order.h"
#include "stock/production/order_execution.h"
#include "stock/purchases/purchase_note.h"

namespace orvak::startup {
namespace {

using common::Station;

constexpr int failureCode = 1;

/// A second copy started while the first still shows its splash is an impatient double click.
void greet(const common::Devices& devices) {
    const auto starting = os::SingleInstance::claim(devices.files, "orvak", devices.shell.computerName());
    if (!starting) devices.desktop->endProgram();
    showSplash(*devices.desktop, devices.files);
}

/// `TELA` chooses between two main screens that are now the same one.
void markMainScreen(const os::FileSystem& files) {
    const os::Path marker = files.home() / "TELA";
    if (!files.exists(marker)) files.replace(marker, "1\n");
}

common::Company greetAndChooseCompany(const common::Devices& devices) {
    greet(devices);
    markMainScreen(devices.files);
    common::prepareProgramFolder(devices.files, devices.clock.today());
    const auto company = chooseCompany(*devices.desktop, devices.files);
    if (!company) devices.desktop->endProgram();
    return *company;
}

/// Two copies on one company folder would empty each other's work tables.
os::SingleInstance claimCompany(const Station& station) {
    std::string folder = lower(join(station.folders().company.names(), "_"));
    folder.insert(0, lower(station.folders().company.drive()));
    std::ranges::replace_if(
        folder, [](unsigned char letter) { return letter < 0x80 && std::isalnum(letter) == 0; }, '_');

    auto claim = os::SingleInstance::claim(station.files(), "orvak-" + folder, station.shell().computerName());
    if (claim) return std::move(*claim);
    station.desktop().message("O aplicativo já está sendo executado!", {.icon = forms::Icon::error});
    station.endProgram();
}

void requireReachableNetwork(const Station& station) {
    if (!station.isTerminal() || station.files().isFolder(station.folders().network)) return;
    station.tell(common::networkLostMessage);
    station.tell("Problema com  a rede sistema nao esta acessivel");
    station.endProgram();
}

/// The workstation's number begins the names of its own tables (`<computador>entra.dbf`), and the terminal's stands in
/// those of its backups and closings (`LI12<nterminal>29.ZIP`): one that makes no plain name would stop the start, or
/// the day's first backup, naming only a file. The setting is named, with the file that keeps it, since no screen can
/// be reached to mend it.
void requireNumbersForFileNames(const Station& station) {
    const tables::TableFile settings = station.file(data::config::table);
    if (!settings.exists()) return;
    for (const auto& [field, label] : {std::pair{&data::config::computador, "Numeração do Computador"},
                                       std::pair{&data::config::nterminal, "Numeração do Terminal"}}) {
        const std::string number = trim(station.config()[*field]);
        if (os::isPlainName("x" + number + "entra.dbf")) continue;
        station.tell(
            format("A {} (campo {}) de {} é \"{}\", que não serve para nome de arquivo: corrija-a nesse arquivo", label,
                   field->name, settings.path(), number));
        station.desktop().endProgram(failureCode);
    }
}

void prepareCompany(Station& station) {
    common::prepareReferenceTables(station);
    if (station.cnpj().empty()) station.tell("CNPJ em branco no arquivo filial");
    common::prepareMonthFolders(station);
    senders::wakeMonitor(station);

    const auto busy = station.desktop().progress("Aguarde");
    common::prepareTables(station);
    data::setUpTable(station.file(data::vissenh::table));
}

void requireCompanyRecord(Station& station) {
    // Without an emitter no note could say who issues it: the form comes back, filled in, until "Salvar" writes one.
    if (isComplete(station.empresa()) && namesEmitter(station.filial())) return;
    editCompanyData(station);
    station.endProgram();
}

void requireUser(Station& station) {
    if (!station.open(data::vissenh::table).empty()) return;
    if (maintenance::createFirstUser(station)) station.tell("Favor Entrar no Sistema Novamente");
    station.endProgram();
}

/// `tabimp` says what the login is about to check, and hands over to it at once.
void handOverToLogin(const Station& station) {
    const auto checking = station.desktop().progress("Aguarde Verificando Impressora");
}

/// A purge of old movement that a crash cut short is finished once the other stations are out of the program.
void recoverMovementPurge(Station& station) {
    const Result<void> recovered = maintenance::purge::recoverPurge(station);
    if (recovered) return;
    // Only a table held elsewhere is the other stations' to free; any other refusal says itself what stands in the way.
    if (!tables::isHeld(recovered.error())) return station.tell(recovered.error().message());
    station.tell(
        "O esvaziamento do movimento foi interrompido e será concluído quando os outros terminais saírem do "
        "sistema");
}

/// A day closing cut short is put back before the day opens; until then no station opens the day half closed.
void recoverStoreClosing(const Station& station) {
    const std::optional<std::string> stopped = exchange::putBackOrSayWhy(station);
    if (!stopped && !common::dayClosingCutShort(station)) return;
    station.tell(stopped.value_or(std::string{common::dayClosingCutShortMessage}));
    station.endProgram();
}

/// Puts back or finishes what crashes cut short. A journal that is not whole, or names what is not its job's, is left
/// as it was found, and nobody works until support has looked at it.
void putBackInterruptedJobs(Station& station, const std::function<void()>& putBack) {
    try {
        putBack();
    } catch (const os::SpoiltJournal& spoilt) {
        station.tell(spoilt.message());
        station.endProgram();
    }
}

void work(Station& station) {
    // Both come before anything is written to the company's folders.
    const os::SingleInstance onlyCopy = claimCompany(station);
    requireReachableNetwork(station);

    requireNumbersForFileNames(station);

    const Wiring wiring{station};
    common::prepareCompanySwitches(station);
    // The day's opening counts the stock from the movement: what crashes cut short is undone or finished first, and
    // before the tables are set up, which would finish what a table's own write had begun: a journal refused finds
    // every file as the job left it, and the day unopened.
    putBackInterruptedJobs(station, [&] {
        recoverStoreClosing(station);
        recoverMovementPurge(station);
        stock::recoverPurchaseNote(station);
        stock::recoverStockEntry(station);
        sale::settleInterruptedLine(station);
        registers::settleCustomerSave(station);
        registers::recoverCostSheet(station);
        finance::settleInterruptedAlteration(station);
        finance::recoverMonthlyRun(station);
        quotes::recoverQuoteConversion(station);
        menus::recoverOrderImport(station);
        remote::recoverNoteFetch(station);
        quotes::recoverCancellationUndo(station);
        quotes::recoverServiceOrder(station);
        senders::recoverSaleUndo(station);
        common::recoverNoteNumbering(station);
        stock::production::recoverOrderExecution(station);
        stock::production::recoverMaterialsOrderClose(station);
        exchange::recoverClosingRead(station);
        exchange::recoverReception(station);
        exchange::recoverRemittance(station);
        exchange::recoverStockTransfer(station);
        exchange::recoverBranchProductUpdate(station);
        data::checkSideCopyJournals(common::tableFoldersOf(station));
    });
    prepareCompany(station);
    requireCompanyRecord(station);
    const bool newDay = openDay(station);
    requireUser(station);
    // A reindex that cannot run has said why, and the indexes that are there still serve.
    if (newDay) static_cast<void>(common::reindex(station));

    handOverToLogin(station);
    if (askPassword(station)) wiring.runMainScreen();
    station.endProgram();
}

}  // namespace

void runProgram(const common::Devices& devices) {
    forms::Desktop& desktop = *devices.desktop;
    desktop.setTitle(std::string{common::versionTitle});

    // The error handler keeps its log in the company's folder, so until there is one an error can only be shown.
    const auto company = attempt([&] { return greetAndChooseCompany(devices); });
    if (company) {
        Station station{devices, *company};
        common::runWithErrorHandler(station, [&] { work(station); });
    } else {
        desktop.message(company.error().message(), {.icon = forms::Icon::error});
    }
    desktop.endProgram(failureCode);
}

}  // namespace orvak::startup
