/*
 * Creates a demonstration installation in an empty folder and fills it with a company, its users,
 * tax codes and goods. installIn() provides a file system, a fixed clock, a shell and automation
 * for a real folder and hands them to install(), which does the work in a set order: folders and
 * tables, then settings, then rows, then indexes. configure() sets the parts that depend on the
 * firm, and can also be called alone on a finished installation. A firm is checked before it
 * changes anything, and a bad one comes back as a refusal.
 */
#include "demo/installation.h"

#include <filesystem>

#include "common/access/passwords.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "data/seeds.h"
#include "data/tables/catalogue.h"
#include "data/tables/cfopestor.h"
#include "data/tables/cfopnfce.h"
#include "data/tables/cfopnfdc.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/pastatr.h"
#include "data/tables/tabmun.h"
#include "data/tables/ufaliq.h"
#include "demo/clothing.h"
#include "demo/merchandise.h"
#include "demo/print_batches.h"
#include "demo/tax_codes.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"

namespace orvak::demo {
namespace {

using common::Station;
using tables::Row;
namespace config = data::config;
namespace empresa = data::empresa;
namespace filial = data::filial;

constexpr char companyName[] = "LOJA MODELO COMERCIO LTDA";

/// The IBGE code of the state's capital.
std::optional<std::string> capitalOf(std::string_view uf) {
    // Reads the rows delivered with the program, not an installed table, so check() can use it
    // before there is an installation.
    for (const Row& state : data::firstRows(data::ufaliq::table)) {
        if (state[data::ufaliq::uf] == uf) return state[data::ufaliq::cmun];
    }
    return std::nullopt;
}

// Writes nothing and answers with the first value that does not fit, so callers can run it ahead
// of their first change. An empty profile is valid and means no extra stock.
Result<void> check(const Firm& firm) {
    if (!isOneOf(firm.sender, {"A", "U", "S", "T", "N"})) return refusal("the sender must be A, U, S, T or N");
    if (!isOneOf(firm.regime, {"1", "2", "3"})) return refusal("the regime must be 1, 2 or 3");
    if (!capitalOf(firm.uf)) return refusal(format("{} is not a state", firm.uf));
    if (!isOneOf(firm.profile, {"", "clothing"})) return refusal("the only profile is clothing");
    return {};
}

void describeCompany(const Station& station) {
    station.change(empresa::table, [](Row& row) {
        row.set(empresa::nome, companyName).set(empresa::empresa, "LOJA MODELO").set(empresa::cgc, companyCnpj);
        row.set(empresa::insc, "082345678").set(empresa::endereco, "AVENIDA CENTRAL").set(empresa::numero, 100);
        row.set(empresa::bairro, "CENTRO").set(empresa::cep, "29010000").set(empresa::telefone, "2733330000");
        row.set(empresa::nome_conta, "MARIA SOUZA").set(empresa::obs, "loja@example.com");
    });
    // Read back after the change, so that the branch is filled from what the company's row really
    // holds and the two cannot differ. The city and state are left to configure(), which knows the
    // firm.
    const Row company = station.empresa();
    station.change(filial::table, [&](Row& row) {
        row.set(filial::nome, company[empresa::nome]).set(filial::cgc, companyCnpj);
        row.set(filial::inscricao, company[empresa::insc]).set(filial::endereco, company[empresa::endereco]);
        row.set(filial::end_numero, company[empresa::numero]).set(filial::bairro, company[empresa::bairro]);
        row.set(filial::cep, company[empresa::cep]).set(filial::telefone, company[empresa::telefone]);
        // The contact and the e-mail address come from columns with other names: nome_conta and
        // obs.
        row.set(filial::contato, company[empresa::nome_conta]).set(filial::email, company[empresa::obs]);
        row.set(filial::datasist, station.day());
    });
}

void setUpWorkstation(const Station& station) {
    const os::Path uninfe = os::Path{"C:\\UniNFe"} / companyCnpj;
    const os::Path outbox = uninfe / "Envio";
    const os::Path replies = uninfe / "Retorno";
    const os::Path authorised = uninfe / "Enviado\\Autorizados";
    for (const os::Path& folder : {outbox, replies, authorised}) station.files().makeFolder(folder);

    station.change(config::table, [&](Row& row) {
        row.set(config::nterminal, "01").set(config::computador, "01").set(config::nfeletro, "S");
        row.set(config::enviorp, outbox.text()).set(config::retornorp, replies.text());
        // This path ends in a backslash, unlike the two above it.
        row.set(config::assinado, authorised.text() + "\\");
    });
    station.change(data::email::table, [](Row& row) {
        row.set(data::email::idtoken, "000001").set(data::email::tokennf, "0123456789ABCDEF0123456789ABCDEF");
    });
}

/// A firm's first batch of notes for the authority is numbered 1.
void numberFirstBatches(const Station& station) {
    for (const tables::TableDef* counter : {&data::notaf::table, &data::notanfce::table}) {
        // The field definition of notaf serves both counters, so notanfce must have a loteenv
        // column that it fits.
        station.change(*counter, [](Row& row) { row.set(data::notaf::loteenv, 1); });
    }
}

/// A demonstration is opened again days later, with yesterday's sales never closed. The master beside the program
/// says so too, so that the company's file and the one it was copied from never tell two stories.
void waiveDayClosing(Station& station) {
    const os::Path master = station.folders().program / "CONFIG.INI";
    // The edit is made in the master, and the company's file is then written from the edited
    // master. In the other order the company would get the old value.
    station.files().replace(master, replaceAll(station.files().read(master), "[0015]S", "[0015]N"));
    station.files().replace(station.folders().company / "CONFIG.INI", station.files().read(master));
    // The station was opened before the files changed, so it has to read its switches again.
    station.readSwitches();
}

void addPeople(const Station& station) {
    // The user stored here has the name and code that the tests log in with. An account that
    // cannot be added throws, as the installation would be of no use without it.
    addAccount(station, common::Role::user, {userName, userCode, station.day(), userPassword}).orThrow();
    addAccount(station, common::Role::supervisor, {supervisorName, "900", station.day(), supervisorPassword}).orThrow();
}

/// The lines of a sale take their tax situation from the CFOP lists, which come with the codes of the Simples.
void useNormalRegimeCodes(const Station& station) {
    // Turns 102 into 000 and 500 into 060 and leaves other codes as they are. Neither result is a
    // code that it looks for, so running it again changes nothing.
    const auto translate = [](Row& row) {
        const auto& situation = data::cfopnfe::csosn;
        if (row[situation] == "102") row.set(situation, "000");
        if (row[situation] == "500") row.set(situation, "060");
    };
    for (const tables::TableDef* list : {&data::cfopnfce::table, &data::cfopnfe::table, &data::cfopnfdc::table,
                                         &data::cfopnfdf::table, &data::cfopestor::table}) {
        tables::Table codes = station.open(*list);
        // The column definition of cfopnfe is used on all five lists, so a list added here must
        // have a column that it fits.
        codes.updateAll(codes.rows(), translate).orThrow();
    }
}

void buildIndexes(const Station& station) {
    for (const tables::TableDef* table : data::allTables()) {
        // Passes over tables without indexes and those in the program's folder, which belong to no
        // single company.
        if (table->indexes.empty() || table->folder == tables::Folder::program) continue;
        // A table that has no file yet is passed over and not created.
        if (const auto file = station.file(*table); file.exists()) file.open().reindex();
    }
}

}  // namespace

Result<void> configure(const Station& station, const Firm& firm) {
    // Checked here too, because configure() is also called without install(). It ensures that the
    // state is known, so the capital's code below has a value.
    if (const auto valid = check(firm); !valid) return valid;

    const std::string cityCode = capitalOf(firm.uf).value();
    // Needs the table of towns to be filled, so the tables must have been prepared before this
    // call.
    const Row capital = station.open(data::tabmun::table).find(data::tabmun::byCmun, cityCode).value();
    const std::string city = upper(capital[data::tabmun::dmun]);
    station.change(config::table,
                   [&](Row& row) { row.set(config::tipoint, firm.sender).set(config::simples, firm.regime); });
    // Company and branch get the same city and state, and the branch also the town's code. Change
    // them together, or the two rows will place the firm in different towns.
    station.change(empresa::table, [&](Row& row) {
        row.set(empresa::cidade, city).set(empresa::estado, firm.uf).set(empresa::uf, firm.uf);
    });
    station.change(filial::table, [&](Row& row) {
        row.set(filial::cidade, city).set(filial::cod_mun, cityCode);
        row.set(filial::estado, firm.uf).set(filial::uf, firm.uf);
    });
    // Translates the lists where they are stored, and nothing here turns them back: regime 1
    // counts on lists that still have the codes they were delivered with.
    if (firm.regime != "1") useNormalRegimeCodes(station);
    return {};
}

Result<void> install(const common::Devices& devices, const Firm& firm, const Volume& volume) {
    if (const auto valid = check(firm); !valid) return valid;
    // The presence of this table marks an installation. The question comes before the first write,
    // so an existing one is left untouched.
    if (tables::TableFile{devices.files, devices.files.home(), data::pastatr::table}.exists()) {
        return refusal("there is an installation in that folder already");
    }

    // Has to come before the station, which is opened on the first company listed in that folder.
    common::prepareProgramFolder(devices.files, devices.clock.today());
    Station station{devices, common::listCompanies(devices.files).front()};
    station.change(data::pastatr::table, [](Row& row) { row.set(data::pastatr::nomeemp, companyName); });
    prepareCompanyFolder(station);
    // From here on the tables exist; the steps below change or fill them.
    prepareTables(station);

    waiveDayClosing(station);
    describeCompany(station);
    setUpWorkstation(station);
    numberFirstBatches(station);
    // The firm passed the check above, so a refusal at this point is not an answer for the caller
    // and throws instead.
    configure(station, firm).orThrow();
    prepareMonthFolders(station);
    installPrintStandIns(station);
    addPeople(station);
    addTaxCodes(station);
    stockTheShop(station, volume);
    if (firm.profile == "clothing") stockTheClothingMaker(station);
    // Last, so that the indexes take in the rows that the steps above have added.
    buildIndexes(station);
    return {};
}

Result<void> installIn(const std::string& root, const Firm& firm, const Volume& volume, const DateTime& now) {
    std::filesystem::create_directories(root);
    // The path is made absolute, so the installation does not depend on the working folder staying
    // the same.
    os::FileSystem files{std::filesystem::absolute(root).string()};
    // The clock stands still at `now`, so the dates that the steps take from it agree however long
    // the work lasts.
    const ManualClock clock{now};
    const auto shell = os::systemShell(files);
    const auto automation = os::systemAutomation();
    return install({files, clock, *shell, *automation}, firm, volume);
}

}  // namespace orvak::demo
