/*
 * Loads three short built-in lists, of NCM descriptions, tax rates and CEST codes, into the
 * reference tables. Each text has a line of column names and then rows parted by bars, which
 * data::parseRows turns into rows of the given table. Descriptions are merged into the codes
 * already there, while rates and CEST codes are appended without a search for earlier ones. The
 * copy of the master tables closes the work, after the program folder's tables have been filled.
 */
#include "demo/tax_codes.h"

#include <map>
#include <string>

#include "common/installation/preparation.h"
#include "data/master_tables.h"
#include "data/seeds.h"
#include "data/tables/cest.h"
#include "data/tables/impaprox.h"
#include "data/tables/ncm.h"

namespace orvak::demo {
namespace {

using tables::Row;
using tables::Table;

/// The descriptions of the Mercosur classification (TEC), the heading joined to the item as the lists show them.
constexpr char descriptions[] =
    "codigo|descricao\n"
    "04012010|Leite UHT (Ultra High Temperature), com teor de matérias gordas superior a 1 % mas não superior a 6 %\n"
    "04061090|Queijos frescos (não curados), incluindo o queijo de soro de leite, e requeijão: outros\n"
    "04069090|Outros queijos: outros\n"
    "09012100|Café torrado, não descafeinado\n"
    "09012200|Café torrado, descafeinado\n"
    "17019900|Outros açúcares de cana ou de beterraba e sacarose quimicamente pura, no estado sólido\n"
    "19053100|Bolachas e biscoitos, adicionados de edulcorante\n"
    "22011000|Águas minerais e águas gaseificadas, não adicionadas de açúcar ou de outros edulcorantes nem "
    "aromatizadas\n"
    "22021000|Águas, incluindo as águas minerais e as águas gaseificadas, adicionadas de açúcar ou de outros "
    "edulcorantes ou aromatizadas\n"
    "61046200|Calças, jardineiras, bermudas e shorts (calções), de malha, de uso feminino, de algodão\n"
    "61051000|Camisas de malha, de uso masculino, de algodão\n"
    "61061000|Camisas, blusas, blusas chemisiers, de malha, de uso feminino, de algodão\n"
    "61091000|Camisetas (T-shirts) e camisetas interiores, de malha, de algodão\n"
    "61099000|Camisetas (T-shirts) e camisetas interiores, de malha, de outras matérias têxteis\n"
    "61159500|Outras meias, de malha, de algodão\n"
    "62034200|Calças, jardineiras, bermudas e shorts (calções), de uso masculino, de algodão\n"
    "62052000|Camisas de uso masculino, de algodão\n"
    "63026000|Roupas de toucador ou cozinha, de tecidos atoalhados de algodão\n"
    "64029990|Outros calçados com sola exterior e parte superior de borracha ou de plásticos: outros\n";

/// Approximate burden in percent for a firm of Espírito Santo: federal on national and on imported goods, and the
/// state's; no municipal tax falls on goods.
constexpr char rates[] =
    "codigo|nacionalfe|importados|estadual|municipal\n"
    "04012010|3.10|12.10|7.00|0\n"
    "04061090|4.20|13.20|12.00|0\n"
    "04069090|4.20|13.20|12.00|0\n"
    "09012100|4.20|13.20|12.00|0\n"
    "09012200|4.20|13.20|12.00|0\n"
    "17019900|4.20|13.20|7.00|0\n"
    "19053100|13.45|18.02|17.00|0\n"
    "22011000|13.95|21.45|17.00|0\n"
    "22021000|18.53|25.03|17.00|0\n"
    "61046200|13.45|26.35|17.00|0\n"
    "61051000|13.45|26.35|17.00|0\n"
    "61061000|13.45|26.35|17.00|0\n"
    "61091000|13.45|26.35|17.00|0\n"
    "61099000|13.45|26.35|17.00|0\n"
    "61159500|13.45|26.35|17.00|0\n"
    "62034200|13.45|26.35|17.00|0\n"
    "62052000|13.45|26.35|17.00|0\n"
    "63026000|13.45|26.35|17.00|0\n"
    "64029990|14.95|31.45|17.00|0\n";

/// Of Convênio ICMS 142/18, annex IV (drinks, segment 03): mineral water under tax substitution.
constexpr char substitutionCodes[] =
    "cest|ncm|descricao\n"
    "0300100|22011000|Água mineral, gasosa ou não, ou potável, naturais, em garrafa de vidro, retornável ou não, com "
    "capacidade de até 500 ml\n"
    "0300200|22011000|Água mineral, gasosa ou não, ou potável, naturais, em embalagem com capacidade igual ou "
    "superior a 5.000 ml\n";

/// Gives the codes that the list holds their descriptions, and adds those that it lacks.
void describe(Table codes) {
    // Holds the codes still to be placed. Those that the table has are struck off during the pass,
    // and what is left gets appended: if the table held just two of the 19 codes, those two would
    // be described and the other 17 added.
    std::map<std::string, Row> wanted;
    for (Row& row : data::parseRows(data::ncm::table, descriptions)) wanted.emplace(row[data::ncm::codigo], row);
    const auto fill = [&](Row& row) {
        const auto found = wanted.find(row[data::ncm::codigo]);
        // A code that the table has but the list above does not is left as it is.
        if (found == wanted.end()) return;
        // Only the description is taken over, so a stored code keeps its other columns.
        row.set(data::ncm::descricao, found->second[data::ncm::descricao]);
        // Comes after the description is read, because erasing ends the life of the row that
        // `found` points to. Without it the code would be appended again below.
        wanted.erase(found);
    };
    // Must run before the loop below, which relies on the map holding only the codes that were not
    // met. A failed update throws here, before anything is appended.
    codes.updateAll(codes.rows(), fill).orThrow();
    for (const auto& [code, row] : wanted) codes.append(row);
    codes.reindex();
}

}  // namespace

void addTaxCodes(const common::Station& station) {
    const os::Path program = station.files().home();
    // The company's list and the program folder's master are merged separately, since either may
    // hold codes that the other lacks.
    describe(station.open(data::ncm::table));
    describe(station.file(data::ncm::table, program).open());
    for (const os::Path& folder : {program, station.folders().company}) {
        Table codes = station.file(data::cest::table, folder).open();
        codes.appendAll(data::parseRows(data::cest::table, substitutionCodes));
        codes.reindex();
    }
    // The rates are written to the program folder only; the company's table gets them from there.
    station.file(data::impaprox::table, program).open().appendAll(data::parseRows(data::impaprox::table, rates));
    // Has to stay last: a copy made earlier would miss what was just added to the masters.
    data::copyMasterTables(common::tableFoldersOf(station));
}

}  // namespace orvak::demo
