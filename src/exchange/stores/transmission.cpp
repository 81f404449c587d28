#include "exchange/stores/transmission.h"

#include <algorithm>

#include "common/settings/setting_folders.h"
#include "common/station/computer.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/esttmp.h"
#include "data/tables/saldofil.h"
#include "exchange/incoming_archive.h"
#include "exchange/table_moves.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

/// `saldofil` holds sixteen branches; the stock summary knows eleven.
constexpr int summarisedBranches = 11;

/// `saldofil` from the stock summary: per product, the balance of each branch under the branch's number. A balance
/// that its quantity column cannot keep is left blank, and answered, naming the product and the branch.
std::vector<std::string> fillBranchBalances(const Station& station) {
    tables::Table balances = station.file(d::saldofil::table).create();
    std::vector<Row> rows;
    std::vector<std::string> leftOut;
    for (const Row& summary : station.open(d::est_redu::table).rows()) {
        Row row = balances.blank();
        row.copyFrom(summary);
        for (int branch = 0; branch < summarisedBranches; ++branch) {
            row.set(d::saldofil::fil0N[branch], format("{:02}", branch));
            const Decimal quantity = summary[d::est_redu::filialN[branch]];
            if (row.fits(d::saldofil::qfilN[branch], quantity)) {
                row.set(d::saldofil::qfilN[branch], quantity);
            } else {
                leftOut.push_back(format("Produto {}, filial {:02}: o saldo {} não cabe no campo '{}'",
                                         trim(summary[d::est_redu::codigo]), branch, formatAmount(quantity, 3),
                                         d::saldofil::qfilN[branch].name));
            }
        }
        rows.push_back(std::move(row));
    }
    balances.appendAll(rows);
    balances.reindex();
    return leftOut;
}

std::vector<os::Path> transmissionMembers(const Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path network = station.folders().network;
    std::vector<os::Path> members;
    for (const char* pattern : {"cliente.dbf", "cliente.fpt", "cad_cli.dbf", "esttmp.*", "est_redu.*", "saldof*.*"}) {
        for (const os::Path& file : common::filesToCopy(station, files.walk(network / pattern))) {
            // An archive left by an earlier run matches `saldof*.*` too, and a store refuses what it does not know.
            if (!equalIgnoringCase(file.extension(), ".zip")) members.push_back(file);
        }
    }
    return members;
}

}  // namespace

Result<std::vector<std::string>> transmitToStores(const Station& station, const std::string& destination) {
    const std::string target = trim(destination);
    std::optional<common::ForeignFolder> targetFolder;
    if (!target.empty()) {
        Result<common::ForeignFolder> foreign = common::foreignFolder(station, target, "Informar  Destino do Arquivo");
        if (!foreign) return foreign.error();
        targetFolder = *foreign;
    }
    Result<tables::Table> products = station.file(d::estoque::table).openExclusive();
    if (!products) return products.error();
    // The archives carry the prices that are handed over last: where they cannot be, no archive is written.
    if (const std::optional<Error>& refused = products->writeRefusal()) return *refused;
    station.file(d::esttmp::table).create().appendAll(rowsWhere(*products, [](const Row& product) {
        return product[d::estoque::tipo] == "L";
    }));
    std::vector<std::string> leftOut = fillBranchBalances(station);

    const os::FileSystem& files = station.files();
    const os::Path network = station.folders().network;
    const os::Path staging = network / "backup.zip";
    files.remove(staging);
    if (Result<void> packed = packWhole(station.files(), staging, transmissionMembers(station)); !packed) {
        return packed.error();
    }
    files.makeFolder(exchangeFolder);
    const os::Path balances = exchangeFolder / branchBalanceArchive;
    files.remove(balances);
    if (Result<void> packed =
            packWhole(station.files(), balances, common::filesToCopy(station, files.walk(network / "saldofil.dbf")));
        !packed) {
        return packed.error();
    }
    if (targetFolder) {
        files.copy(staging, *targetFolder / transmissionArchive);
        files.copy(balances, *targetFolder / branchBalanceArchive);
    }
    files.copy(staging, exchangeFolder / transmissionArchive);

    // The prices are handed over only now that the archive is out.
    products
        ->updateAll(products->rows(), [](Row& product) { product.set(d::estoque::sprazo, product[d::estoque::prazo]); })
        .orThrow();
    return leftOut;
}

void showTransmission(Station& station) {
    const std::string configured = trim(station.config()[d::config::lerarq]);
    std::string destination = configured.empty() ? std::string{"A:"} : configured;
    forms::Form form{station.desktop(), "transm", "Transmitir para Terminal"};
    form.text("Informar  Destino do Arquivo", destination, 50).onLeave([&] {
        if (trim(destination).empty()) station.tell("Drive Invalido");
        if (destination.starts_with('A') && !station.files().isFolder("A:\\")) {
            station.tell("Drive ou Diskete com Problema");
            return form.close();
        }
        station.inform(
            "Esta Rotina, ira\u00A0 gerar um Arquivo de  nome term.zip com Todos os produtos acabados tipo "
            "L(ESTOQUE.DB*), Cadastro de clientes(CLIENTE.DB*),Informacoes Financeiras consolidadas dos "
            "clientes(CAD_CLI.DBF), Saldo de Todas as filiais(EST_REDU.DBF)");
        const Result<std::vector<std::string>> sent = transmitToStores(station, destination);
        if (station.succeeded(sent) && !sent->empty()) {
            station.tell(join(*sent, "\n") + "\nEsses saldos não foram enviados aos terminais em " +
                             std::string{branchBalanceArchive} + ".",
                         "Atenção");
        }
        return form.close();
    });
    form.run();
}

}  // namespace orvak::exchange
