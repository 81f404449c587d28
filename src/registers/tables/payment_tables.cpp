/*
 * Opens the editors of accounts, payment types, instalment plans, price indices and card data. All
 * but one describe a grid for the shared `edit`; the price indices are a plain form bound to a
 * single stored row. Three screens show the same payment type table with different columns, so
 * they work on the same records. The account of a payment type is checked against the chart of
 * accounts that `editAccounts` maintains.
 */
#include "registers/tables/payment_tables.h"

#include "common/screens/stored_row.h"
#include "data/tables/admcar.h"
#include "data/tables/bande.h"
#include "data/tables/config.h"
#include "data/tables/modpag.h"
#include "data/tables/plano.h"
#include "data/tables/rede.h"
#include "data/tables/tbpag.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/format.h"

namespace orvak::registers {
namespace {

using namespace data;
using common::Station;
using lookups::Column;
using lookups::Columns;
using lookups::TableRows;

// Eight digits in three groups, so 11234567 is shown as 1.12.34567. The chart of accounts and the
// payment types share it, so that a code is typed the same way in both.
constexpr const char* accountMask = "9.99.99999";

// Three fixed columns are followed by a group for each instalment number. Number 1 gives "Prazo
// 1", "% 1" and, if `tipoN` reaches that far, "Tp 1". `pN` is indexed with the numbers of `prN`,
// so it must cover the same range.
Columns paymentPlanColumns() {
    Columns columns{Column{"Tipo", modpag::tipo}.deletes(), {"Descrição", modpag::desc}, {"Nº Vezes", modpag::nvezes}};
    for (int number = modpag::prN.first(); number <= modpag::prN.last(); ++number) {
        // Only the headings of 2 and 8 lose the space: number 2 gives "%2", number 3 gives "% 3".
        const bool tightHeader = number == 2 || number == 8;
        columns.emplace_back(format("Prazo {}", number), modpag::prN[number]);
        columns.emplace_back(format("%{}{}", tightHeader ? "" : " ", number), modpag::pN[number]);
        // `tipoN` has its own last number. Beyond it the group has two columns, and the test keeps
        // the index inside the range.
        if (number <= modpag::tipoN.last()) columns.emplace_back(format("Tp {}", number), modpag::tipoN[number]);
    }
    return columns;
}

}  // namespace

void editAccounts(Station& station) {
    const tables::Table atWork = station.open(rede::table);  // Holds off the store's closing.
    edit(station, TableRows{station.open(plano::table), &plano::byCodigo},
         {.id = "ccusto",
          .columns = {Column{"Numero", plano::codigo}.picture(accountMask).deletes(),
                      Column{"Descrição", plano::descricao}.upper().deletes(),
                      Column{"Tipo", plano::tipo}.deletes(),
                      {"Meta", plano::meta}},
          .closeButton = false});
}

void editPaymentTypes(Station& station) {
    const auto isAccount = [&](const std::string& code) {
        // A payment type may go without an account, so an empty code passes before the table is
        // opened. Otherwise the chart is opened anew for each check, which also finds an account
        // added since this screen came up.
        if (code.empty() || station.open(plano::table).contains(plano::byCodigo, code)) return true;
        station.tell("Código Inválido no plano de contas");
        return false;
    };
    edit(station, TableRows{station.open(tbpag::table)},
         {.id = "tbpag1",
          .title = "Tipo de Pagamento",
          .columns = {Column{"Código", tbpag::codigo}.deletes(),
                      {"Descrição", tbpag::desc},
                      {"Baixa Automatica", tbpag::baixa},
                      Column{"Conta", tbpag::contac}.picture(accountMask).checked(isAccount)},
          .closeButton = false});
}

// A second view of the `tbpag` rows: a type added here also appears in the other two payment type
// screens, with their columns still to be filled.
void editPaymentTypeCards(Station& station) {
    edit(station, TableRows{station.open(tbpag::table)},
         {.id = "tbpag1g",
          .title = "Tipo de Pagamento",
          .columns = {Column{"Código", tbpag::codigo}.deletes(),
                      {"Descrição", tbpag::desc},
                      {"CNPJ Adm. do Cartao", tbpag::cnpjcar},
                      {"Desc da Bandeira", tbpag::descban},
                      {"tp Banda", tbpag::tband}}});
}

void editPaymentTypeDevices(Station& station) {
    constexpr int pathWidth = 11;
    Columns columns{{"Código", tbpag::codigo},
                    {"Baixa", tbpag::baixa},
                    {"Descrição", tbpag::desc},
                    {"ECF", tbpag::ecf},
                    {"Tef-Dial", tbpag::tefdial},
                    {"ID-Cupom", tbpag::idcupom},
                    Column{"Tef-Req", tbpag::tefreq}.width(pathWidth),
                    Column{"Tef-Resp", tbpag::tefresp}.width(pathWidth),
                    Column{"Tef-EXE", tbpag::tefexe}.width(pathWidth),
                    {"Tipocm", tbpag::tipocm},
                    Column{"Dir-Prim", tbpag::dirprim}.width(pathWidth)};
    // Every column gets the mark here, unlike in the other payment type screens, where only the
    // code has it. This must come before the columns are moved into the description below.
    for (Column& column : columns) column.deletes();
    edit(station, TableRows{station.open(tbpag::table)},
         {.id = "tbfisc1",
          .heading = "Modalidades de Pagamentos",
          .columns = std::move(columns),
          .seeded = true,
          .deletionMarks = true});
}

void editPaymentPlans(Station& station) {
    // Opened ahead of the call because the number of records decides about the blank first row:
    // with 0 records the grid is seeded, with 1 or more it is not.
    const tables::Table plans = station.open(modpag::table);
    edit(station, TableRows{plans},
         {.id = "mpag",
          .title = "Modalidade de Pagamento",
          .columns = paymentPlanColumns(),
          .seeded = plans.recordCount() == 0});
}

void editPriceIndices(Station& station) {
    // Declared before the form, and so destroyed after it: the fields are bound to this row and
    // must not outlive it.
    common::StoredRow settings{station.open(config::table)};
    forms::Form form{station.desktop(), "modpag", "Tabela de Índice de Preço"};
    // One line per price table. `modN` is indexed with the numbers of `dmodN`, so both must cover
    // the same range.
    for (int number = config::dmodN.first(); number <= config::dmodN.last(); ++number) {
        auto& line = form.row().captionsBeside();
        const tables::TextField& name = config::dmodN[number];
        line.text(format("Preco {}", number), settings.bind(name), name.width);
        // The caption "Índice" repeats on each line, so each field also gets a name of its own,
        // such as "Índice 3". The picture leaves room for four digits before the point and three
        // after it.
        line.number("Índice", settings.bind(config::modN[number]), "9999.999").named(format("Índice {}", number));
    }
    form.closeButton();
    form.run();
}

void editCardAcquirers(Station& station) {
    edit(station, TableRows{station.open(admcar::table)},
         {.id = "admcar",
          .title = "Cadastro Operadora de Cartoes",
          .columns = {Column{"Operadora", admcar::desc}.upper().deletes(),
                      Column{"CNPJ", admcar::cnpjcar}.picture("99.999.999/9999-99").deletes()},
          .seeded = true});
}

void editCardBrands(Station& station) {
    edit(station, TableRows{station.open(bande::table)},
         {.id = "bande",
          .title = "Cadastro Bandeira de Cartao",
          .columns = {Column{"Código", bande::tband}.picture("99").deletes(),
                      Column{"Bandeira", bande::descban}.upper().deletes()},
          .seeded = true});
}

}  // namespace orvak::registers
