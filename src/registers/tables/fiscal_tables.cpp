/*
 * Opens the editors of the fiscal tables. Most only describe their columns and leave the work to
 * the shared `edit`, and two of them show the same `cfiscal` rows with different columns. The CFOP
 * list editor builds its own grid screen, because it needs the table to itself and has two ways
 * out with different effects. Leaving it by "Sair" feeds new codes into `cfiscal`, where the first
 * two editors then show them.
 */
#include "registers/tables/fiscal_tables.h"

#include <set>

#include "data/tables/cfiscal.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/cfopsai.h"
#include "data/tables/clafisc.h"
#include "data/tables/unidade.h"
#include "lookups/engine/grid_register.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using lookups::Column;
using lookups::TableRows;
using tables::Row;

// Adds only what is missing; an operation already there keeps its own description even if the list
// words it differently.
void addToFiscalOperations(const Station& station, const tables::Table& list) {
    tables::Table operations = station.open(cfiscal::table);
    std::set<std::string> known;
    for (const Row& operation : operations.rows()) known.insert(operation[cfiscal::cd_fiscal]);
    for (const Row& row : list.rows()) {
        // `insert` reports whether the code was new, so one test skips both known codes and
        // repeats within the list. With 5102 known and a list of 5102, 6102, 6102, a single row
        // for 6102 is added.
        if (!known.insert(row[cfopnfe::cfop]).second) continue;
        // Only code and description come from the list. The other columns stay as `blank` gives
        // them until someone fills them in.
        operations.append(operations.blank()
                              .set(cfiscal::cd_fiscal, row[cfopnfe::cfop])
                              .set(cfiscal::descricao, row[cfopnfe::descricao]));
    }
}

}  // namespace

void editFiscalOperations(Station& station) {
    edit(station, TableRows{station.open(cfiscal::table)},
         {.id = "cfiscal",
          .title = "Aliquota Fiscal",
          .columns = {Column{"Código", cfiscal::cd_fiscal}.deletes(),
                      {"Descricao", cfiscal::descricao},
                      {"CFOP/ENTRADA", cfiscal::cfopentr},
                      {"CFOP Estoque", cfiscal::cfopesto},
                      {"CST", cfiscal::cst},
                      {"CSOSN", cfiscal::csosn}},
          .seeded = true,
          .deletionMarks = true});
}

// Works on the same rows as `editFiscalOperations`, so a description changed or a row removed here
// is changed or removed there as well.
void editFiscalOperationRates(Station& station) {
    edit(station, TableRows{station.open(cfiscal::table)},
         {.id = "cfiscalgt",
          .title = "Tabela de CFOP",
          .columns = {Column{"Código", cfiscal::cd_fiscal}.deletes(),
                      {"Descricao", cfiscal::descricao},
                      {"Aliquota ICMS", cfiscal::al}},
          .deletionMarks = true});
}

void editSintegraCfops(Station& station) {
    // The index sets the order of the rows: by CFOP, not as they were stored.
    edit(station, TableRows{station.open(cfopsai::table), &cfopsai::byCfop},
         {.id = "cfopsai",
          .title = "Tabela de CFOP  para o sintegra",
          .columns = {{"Cfop", cfopsai::cfop},
                      {"Outras", cfopsai::outras},
                      {"Aliquota", cfopsai::aliquota},
                      {"Isentas", cfopsai::isentas},
                      {"Inc. Base De Calculo na saida", cfopsai::incbasecal},
                      {"Incluir Subst Tributaria", cfopsai::inclretido},
                      {"ICMS na Entrada", cfopsai::icmsentra}}});
}

void editFiscalClasses(Station& station) {
    edit(station, TableRows{station.open(clafisc::table)},
         {.id = "clafisc",
          .title = "Classificação Fiscal",
          .columns = {Column{"Cl. Fiscal", clafisc::cfl}.deletes(), {"Código", clafisc::codigo}},
          .seeded = true});
}

void editUnits(Station& station) {
    edit(station, TableRows{station.open(unidade::table)},
         {.id = "tabuni",
          .title = "Tabela de Unidades",
          .columns = {Column{"Unidade", unidade::und}.upper().deletes(),
                      Column{"Descrição", unidade::desc}.upper().deletes()}});
}

void editCfopList(Station& station, const tables::TableDef& list, const std::string& name) {
    // The exclusive hold lasts until this function returns, because "Sair" packs the table and
    // that cannot be done while others use it. If it is refused, the operator is told and no
    // screen opens.
    Result<tables::Table> table = station.file(list).openExclusive();
    if (!station.succeeded(table)) return;

    lookups::GridRegister screen{station,
                                 TableRows{*table},
                                 {.id = "cfopconf",
                                  .title = "CFOP da  NF-e/NFC-e",
                                  .heading = "Nome do Arquivo em uso: " + name,
                                  .columns = {{"CFOP", cfopnfe::cfop},
                                              {"Descricao", cfopnfe::descricao},
                                              {"csosn", cfopnfe::csosn},
                                              {"Alliquota", cfopnfe::aliquota}},
                                  .deletionMarks = true,
                                  .closeButton = false}};
    screen.grid().width(cfopnfe::descricao.width);
    forms::Form& form = screen.form();
    // Escape is disabled so that the operator has to choose between the two buttons below.
    form.ignore(forms::Key::escape);
    // Leaves without packing and without passing any code on to the fiscal operations.
    form.buttons().button("&Fechar", forms::Icon::close, [&] { form.close(); }).unchecked();
    form.buttons()
        .button("&Sair", forms::Icon::exit,
                [&] {
                    // Packing comes first, so that rows marked as deleted are gone before the list
                    // is read for new codes.
                    table->pack();
                    addToFiscalOperations(station, *table);
                    form.accept();
                })
        .primary();
    // Runs until the screen is closed. The buttons refer to `table`, `station` and `form` by
    // reference, so all three must live that long.
    screen.run();
}

}  // namespace orvak::registers
