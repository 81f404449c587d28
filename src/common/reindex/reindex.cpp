/*
 * Runs the full maintenance job on a company's tables, and a shorter one on the movement tables.
 * The full job copies master tables, takes what it changes for exclusive use, clears leftovers,
 * salvages damaged tables, repairs rows, recomputes balances and then builds the indexes under a
 * progress window. One list of stages drives both the indexing and the choice of tables to secure.
 * A job that cannot secure its tables tells the user and returns false before the repairs start.
 */
#include "common/reindex/reindex.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/accounts/automatic_settlement.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/progress_window.h"
#include "common/reindex/repairs.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "data/master_tables.h"
#include "data/tables/catalogue.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::common {
namespace {

using tables::TableDef;
using Tables = std::vector<const TableDef*>;

/// Tables whose indexes are built under one label of the progress window.
struct Stage {
    std::string_view label;
    // Names parted by single spaces; `named` throws on one it does not know.
    std::string_view tables;
};

// A list that runs over two literals needs the space at the end of the first, or two names would
// join into one. A table added here is also secured, unless `mayStayShared` names it.
constexpr std::array<Stage, 14> stages{{
    {"ESTOQUE.DBF\"",
     "cest ncm tabmun menextra cnpjest r07 itemcanc r03 arqr03 r05 arqr05 r04 arqr04 outroest estoque convert"},
    {"RECEBER.DBF", "receber audrec"},
    {"presta.DBF", "presta"},
    {"CLIENTE", "cliente lote"},
    {"NOTASAID", "notasaid"},
    {"NOTAMAT", "notamat cab60m tele notaserv operacao"},
    {"SAIDA", "saida saidam"},
    {"ENVIO", "envio gordem ordentr"},
    {"NTENVIO", "ntenvio ordem"},
    {"ENTRA", "entra entraex"},
    {"ENTRAM", "entram"},
    {"MATERIA PRIMA", "matprim tabfisc"},
    {"CAD_CLI", "cad_cli"},
    {"APAGAR",
     "angi apagar venda transp forneced composi nfiscal fotocli plano tabcor cor familia mvenda ntexclui "
     "sdexclui funciona contafun grupo subgrupo pnotasai proposta caixa est_redu itens custo ordpro tabrota "
     "cfopsai saldofil"},
}};

/// The job changes no row of these, so it can index them while they are open elsewhere.
bool mayStayShared(const TableDef& table) {
    return isOneOf(table.name, {"cest", "ncm", "itemcanc", "outroest", "convert", "tele", "operacao", "gordem",
                                "ordentr", "ordem", "angi", "cor", "itens"});
}

const TableDef& named(std::string_view name) {
    const TableDef* table = data::findTable(name);
    if (!table) throw Error{ErrorNumber::invalidArgument, format("Tabela desconhecida: {}", name)};
    return *table;
}

Tables allNamed(std::string_view names) {
    Tables found;
    for (const std::string& name : split(names, ' ')) found.push_back(&named(name));
    return found;
}

Tables exclusiveTables() {
    // `config` and `carne` are in no stage, yet the job packs the one and reads the other to merge
    // booklets, so they are named here.
    Tables wanted = allNamed("config carne");
    for (const Stage& stage : stages) {
        for (const TableDef* table : allNamed(stage.tables)) {
            if (!mayStayShared(*table)) wanted.push_back(table);
        }
    }
    return wanted;
}

bool secure(const Station& station, SecuredTables& tables, const Tables& wanted) {
    const Result<void> secured = tables.secure(wanted);
    // Success, and errors other than a held table, go to the station's general handling; the held
    // case gets its own wording below.
    if (secured || !tables::isHeld(secured.error())) return station.succeeded(secured);

    // A table that a screen of this terminal holds, as an open sale does, is this terminal's to let go, so the
    // refusal names this terminal rather than another station.
    const bool heldHere = secured.error().number() == ErrorNumber::heldByThisProgram;
    station.tell(heldHere ? "indexação encerrada sistema com outra rotina aberta neste terminal"
                          : "indexação encerrada sistema com outra estação aberta");
    return false;
}

bool hasTaxCodes(const Station& station) {
    for (const TableDef* table : allNamed("cest ncm")) {
        if (station.file(*table).exists()) continue;
        station.tell(format("Arquivo {} faltando favor contactar suporte teccnico", upper(table->name)), "");
        return false;
    }
    return true;
}

/// Compound indexes and work files go; the label queue stays, and `ETITMP` is left as a copy of it.
void removeLeftovers(const Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path& folder = station.folders().company;
    // The queue's own name falls under `tmp*`, hence the comparison with this path in the loop.
    const os::Path labelQueue = station.file(named("tmpeti")).path();
    if (files.exists(labelQueue)) files.copy(labelQueue, folder / "ETITMP.DBF");

    for (const char* pattern : {"*.cdx", "tmp*"}) {
        for (const os::Path& file : files.plainFiles(folder / pattern)) {
            // A file that cannot be deleted stays behind and does not stop the job.
            if (file != labelQueue) static_cast<void>(files.tryRemove(file));
        }
    }
}

std::string progressText(const Stage& stage) {
    return format("Por favor Aguarde Indexando Arquivos... {}", stage.label);
}

/// A table that came damaged is salvaged before the repairs write to it, and the user is told what it lost.
void salvage(const Station& station, SecuredTables& tables, const Tables& wanted) {
    for (const TableDef* table : wanted) {
        if (!tables.folders().file(*table).exists()) continue;
        for (const std::string& done : tables[*table].salvage()) station.tell(done);
    }
}

void buildIndexes(const Station& station, SecuredTables& tables, ProgressWindow& window) {
    // Gathered during the stages and told once the indexes are built, so no message comes between
    // them.
    std::vector<std::string> salvaged;
    for (const Stage& stage : stages) {
        const Tables members = allNamed(stage.tables);
        window.show(progressText(stage), 0);
        for (std::size_t done = 0; const TableDef* table : members) {
            if (tables.folders().file(*table).exists())
                std::ranges::move(tables[*table].reindex(), std::back_inserter(salvaged));
            // A missing table counts as done too, so the bar reaches 100. Multiplying before the
            // whole-number division matters: the first of 16 tables shows 6, not 0.
            window.show(progressText(stage), static_cast<int>(++done * 100 / members.size()));
        }
    }
    tables[named("taberro")].reindex();
    for (const std::string& done : salvaged) station.tell(done);
}

/// The rows are put right first, so that each index is built once, from its table as the job leaves it.
bool repairAndIndex(const Station& station, ProgressWindow& window) {
    SecuredTables tables{tableFoldersOf(station)};
    // The master copies come before the securing, which takes `tabmun` for exclusive use.
    for (const TableDef* table : allNamed("taberro errod tabmun")) data::copyMasterTable(tables.folders(), *table);
    if (!hasTaxCodes(station) || !secure(station, tables, exclusiveTables())) return false;

    // Nothing is deleted until the tables are secured, so a refused job leaves the old indexes and
    // work files in place.
    removeLeftovers(station);
    salvage(station, tables, exclusiveTables());
    const Switches& switches = station.switches();
    repairRegisters(tables);
    repairSales(tables, {station.day(), switches.mterm, switches.tipodesistema == "L"});
    if (!switches.mterm) mergeBooklets(tables);
    // The result waits until the indexes are built: a balance that does not fit is reported then,
    // and the job still counts as done.
    const Result<void> balances = recomputeBalances(tables);

    buildIndexes(station, tables, window);
    station.succeeded(balances);
    return true;
}

}  // namespace

bool reindex(const Station& station) {
    constexpr int justBegun = 3;
    ProgressWindow window{station};
    window.show(progressText(stages.front()), justBegun);
    if (!repairAndIndex(station, window)) return false;

    // The secured tables belonged to an object local to `repairAndIndex`, which is gone before the
    // settlement works on the receivables.
    if (!station.switches().mterm) tellLeftOpen(station, settleOverdueReceivables(station));
    return true;
}

bool packAndReindexMovements(const Station& station) {
    const Tables packed = allNamed("estoque receber notasaid saida envio entra matprim");
    // This is the list that gets secured, so a table to be packed has to be in it too. `cliente`,
    // `cad_cli` and `apagar` are indexed without being packed.
    const Tables indexed = allNamed("estoque receber cliente notasaid saida envio entra matprim cad_cli apagar");
    SecuredTables tables{tableFoldersOf(station)};
    if (!secure(station, tables, indexed)) return false;

    for (const TableDef* table : packed) tables[*table].pack();
    // Balances are written between packing and indexing, so the indexes are built from the final
    // rows. Unlike in the full job, a failure here decides the answer, though the indexes are
    // still built.
    const Result<void> balances = recomputeBalances(tables);
    for (const TableDef* table : indexed) tables[*table].reindex();
    if (forms::Desktop* desktop = station.devices().desktop) desktop->notice("Fim da indexação");
    return station.succeeded(balances);
}

}  // namespace orvak::common
