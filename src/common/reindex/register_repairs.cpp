/*
 * Puts the rows of the registers in order, in tables that the caller has already secured. Small
 * functions settle one row at a time and are handed to `SecuredTables`, which runs them over a
 * table; repairs that need two tables gather the known numbers in memory first and then append.
 * Rows that lack a required field are removed after the repairs, and some tables are packed last.
 * Merging booklets into the receivables is a separate step.
 */
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "common/reindex/repairs.h"
#include "data/tables/apagar.h"
#include "data/tables/audrec.h"
#include "data/tables/cab60m.h"
#include "data/tables/carne.h"
#include "data/tables/cfopsai.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/custo.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/fotocli.h"
#include "data/tables/grupo.h"
#include "data/tables/nfiscal.h"
#include "data/tables/ordpro.h"
#include "data/tables/plano.h"
#include "data/tables/r05.h"
#include "data/tables/receber.h"
#include "data/tables/saidam.h"
#include "data/tables/subgrupo.h"
#include "data/tables/tabrota.h"
#include "data/tables/transp.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;
using tables::TableDef;
using tables::TextField;

void repairProduct(Row& product) {
    if (product[estoque::emb].empty()) product.set(estoque::emb, "UND");
    if (product[estoque::tipo].empty()) product.set(estoque::tipo, "L");
    product.set(estoque::desc, trimLeft(product[estoque::desc]));
}

void repairCustomer(Row& customer) {
    // Afterwards at most one of `pf_cpf` and `cpf_cli` is filled; when both were, `pf_cpf` wins.
    if (!customer[cliente::pf_cpf].empty()) customer.clear(cliente::cpf_cli);
    customer.set(cliente::pf_ci, digitsOnly(customer[cliente::pf_ci]));
}

/// One sign of each kind goes at each run.
void repairSupplier(Row& supplier) {
    std::string cnpj = supplier[forneced::cgc];
    for (const char sign : {'.', '/', '-'}) {
        // "11.222.333/0001-44" becomes "11222.333000144" on the first run and loses its second dot
        // on the next. A sign in the first position stays, and as `find` stops there, later ones
        // of its kind stay too.
        const std::size_t position = cnpj.find(sign);
        if (position != std::string::npos && position > 0) cnpj.erase(position, 1);
    }
    supplier.set(forneced::cgc, cnpj);
}

void repairCouponItem(Row& item) {
    if (item[r05::ic] == "S") item.set(r05::qc, "0000000").set(r05::vc, "0000000000000");
}

void repairMaterialEntry(Row& entry) {
    if (!isOneOf(entry[entram::st], {"060", "010"})) return;

    const auto extend = [&](const tables::NumberField& total, const tables::NumberField& perUnit) {
        // With 10 units and 2.5 a unit the total becomes 25. A per-unit value of zero or less, or
        // a product too wide for the field, leaves the stored total alone.
        const Decimal amount = entry[entram::quant_e] * entry[perUnit];
        if (entry[perUnit] > 0 && entry.fits(total, amount)) entry.set(total, amount);
    };
    extend(entram::totalbsub, entram::basesub);
    extend(entram::totalvsub, entram::valorsub);
}

void repairPayable(Row& title) {
    if (title[apagar::datam].empty()) title.set(apagar::datam, title[apagar::dt_pag]);
}

bool isEmptyOrder(const Row& order) {
    Decimal total;
    // The quantities are summed, so a negative one can cancel another, and an order that comes to
    // zero or less counts as empty even with a reference.
    for (const tables::NumberField& quantity : envio::qtdN) total += order[quantity];
    return order[envio::ref].empty() || total <= 0;
}

void removeRowsWithout(SecuredTables& tables, const TableDef& table, const TextField& field) {
    tables.removeIf(table, [&](const Row& row) { return row[field].empty(); });
}

/// Gives a header to each purchase whose lines have none. Adjustments and transfers have a word in the place of the
/// note's number, and need none.
void addMissingPurchaseHeaders(SecuredTables& tables) {
    tables::Table& headers = tables[nfiscal::table];
    std::unordered_set<std::string> known;
    for (const Row& header : headers.rows()) known.insert(header[nfiscal::codigo]);

    // The number is cut to the width of the header's key and loses its trailing blanks, so that it
    // compares with the numbers as headers store them.
    const auto numberOf = [](const Row& line) { return trimRight(left(line[entra::n_fiscal], nfiscal::codigo.width)); };
    std::map<std::string, Row> orphans;
    for (const Row& line : tables[entra::table].rows()) {
        const std::string number = numberOf(line);
        if (known.contains(number) || Decimal::leading(number) <= 0) continue;
        // Padding the number lets the map sort by number and then by product code; of lines with
        // the same key the first stays.
        orphans.try_emplace(line.padded(entra::n_fiscal) + line[entra::codigo], line);
    }

    std::vector<Row> added;
    for (const auto& [key, line] : orphans) {
        // `known` grows as headers are made, so a number gets one header, filled from the first of
        // its lines in the map's order.
        if (!known.insert(numberOf(line)).second) continue;
        Row& header = added.emplace_back(headers.blank());
        header.set(nfiscal::codigo, numberOf(line)).set(nfiscal::cod_fornec, line[entra::cod_fornec]);
        header.set(nfiscal::dtent, line[entra::dataen]).set(nfiscal::dt_emissao, line[entra::dataen]);
        header.set(nfiscal::cd_fiscal, line[entra::cfop]).set(nfiscal::emp, line[entra::emp]);
    }
    headers.appendAll(added);
}

void addBasicAccounts(tables::Table& accounts) {
    // One account or none counts as an empty plan. Once the three are added, the next run finds
    // more than one and adds nothing.
    if (accounts.rows().count() > 1) return;
    for (const auto& [code, name] :
         {std::pair{"2", "Total de Pagamentos"}, {"201", "Fornecedores"}, {"202", "Despesas"}}) {
        accounts.append(accounts.blank().set(plano::codigo, code).set(plano::descricao, name));
    }
}

}  // namespace

void repairRegisters(SecuredTables& tables) {
    tables.repair(r05::table, repairCouponItem);
    tables.repair(estoque::table, repairProduct);
    tables.repair(cliente::table, repairCustomer);
    tables.repair(entram::table, repairMaterialEntry);
    tables.repair(apagar::table, repairPayable);
    tables.repair(forneced::table, repairSupplier);
    // Headers are added before blank companies are filled, so one made from a line without a
    // company gets this company as well.
    addMissingPurchaseHeaders(tables);
    tables.repair(nfiscal::table, [&](Row& header) {
        if (header[nfiscal::emp].empty()) header.set(nfiscal::emp, tables.company());
    });
    addBasicAccounts(tables[plano::table]);

    tables.removeIf(envio::table, isEmptyOrder);
    removeRowsWithout(tables, cab60m::table, cab60m::tipo60m);
    removeRowsWithout(tables, venda::table, venda::numero);
    removeRowsWithout(tables, transp::table, transp::nome);
    removeRowsWithout(tables, forneced::table, forneced::codigo);
    removeRowsWithout(tables, grupo::table, grupo::numero);
    removeRowsWithout(tables, subgrupo::table, subgrupo::numero);
    removeRowsWithout(tables, cfopsai::table, cfopsai::cfop);
    for (const TableDef* table :
         {&audrec::table, &cab60m::table, &config::table, &saidam::table, &fotocli::table, &grupo::table,
          &subgrupo::table, &custo::table, &ordpro::table, &tabrota::table, &cfopsai::table}) {
        tables[*table].pack();
    }
}

void mergeBooklets(SecuredTables& tables) {
    constexpr std::size_t numberLength = 10;
    // Booklets and receivables are matched by the first ten characters of the number.
    const auto numberOf = [](const Row& title) { return trimRight(left(title[receber::numero], numberLength)); };

    std::vector<Row> booklets = tables[carne::table].rows().toVector();
    if (booklets.empty()) return;

    tables::Table& receivables = tables[receber::table];
    std::unordered_set<std::string> known;
    for (const Row& title : receivables.rows()) known.insert(numberOf(title));

    std::vector<Row> added;
    // Holds pointers into `booklets`, which therefore must not change until the repair below is
    // done.
    std::unordered_map<std::string, const Row*> latest;
    for (const Row& booklet : booklets) {
        // Of several booklets with one new number the first becomes a receivable, while the last
        // one is left in `latest`.
        if (known.insert(numberOf(booklet)).second) added.push_back(booklet);
        latest[numberOf(booklet)] = &booklet;
    }
    receivables.appendAll(added);

    tables.repair(receber::table, [&](Row& title) {
        // Taking the entry out of the map means that the first receivable with the number gets the
        // booklet's values and later ones are left alone. Receivables just appended go through
        // here too, so they end up with the values of the last booklet of their number.
        const auto booklet = latest.extract(numberOf(title));
        if (!booklet) return;
        for (const std::string_view field :
             {"dt_pag", "pago", "atrazo", "juros", "desconto", "banco", "cheque", "tipo", "pg"}) {
            title.setValue(field, booklet.mapped()->value(field));
        }
    });
}

}  // namespace orvak::common
