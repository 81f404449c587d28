/*
 * Refills three work tables from one stored purchase note, putting the supplier in the customer's
 * place and the note's header in the sale's. The tables are opened exclusively and emptied before
 * the header is looked up. The header then gives the supplier code and the number by which the
 * supplier row and the entry lines are found. Each target row starts blank from its own table and
 * is filled through `put`, so the mapping functions need the opened table as well as the source
 * row.
 */
#include "stock/entries/note_work_tables.h"

#include "data/tables/clientra.h"
#include "data/tables/entra.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasent.h"
#include "data/tables/saidaent.h"
#include "platform/base/text.h"
#include "stock/entries/typed_note.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;
using tables::Value;

/// The work tables are of other layouts, whose fields are set by name where they have them.
void put(Row& row, std::string_view field, const Value& value) {
    // A field that the layout lacks is passed over in silence, so a misspelt name here shows up as
    // an empty field and not as an error.
    if (row.has(field)) row.setValue(field, value);
}

// A supplier code without a registered supplier still gives a row, a blank one, so the customer
// table holds one record for each note copied.
Row customerOf(const tables::Table& customers, const std::optional<Row>& supplier) {
    Row customer = customers.blank();
    if (!supplier) return customer;
    put(customer, "nm_cli", supplier->value("nm_for"));
    put(customer, "pf_cpf", supplier->value("cgc"));
    put(customer, "end_cli", supplier->value("end_for"));
    put(customer, "bai_cli", supplier->value("bai_for"));
    put(customer, "cep_cli", supplier->value("cep_for"));
    put(customer, "cid_cli", supplier->value("cid_for"));
    put(customer, "fone_cli", left((*supplier)[forneced::fone_for], 12));
    put(customer, "uf_cli", supplier->value("uf"));
    put(customer, "pf_ci", supplier->value("inc"));
    return customer;
}

Row saleOf(const tables::Table& sales, const Row& header) {
    Row sale = sales.blank();
    const std::string number = left(header[nfiscal::codigo], 7);
    put(sale, "nf_fiscal", number);
    put(sale, "nota", number);
    for (const std::string_view same :
         {"transp", "quant_esp", "especie", "marca_esp", "pesob_esp", "pesol_esp", "serie", "mensagem", "desconto",
          "cd_fiscal", "icm", "frete", "basecal", "observ", "outras", "valipi"})
        put(sale, same, header.value(same));
    put(sale, "fret_p", header.value("frete_p"));
    put(sale, "data", header[nfiscal::dtent]);
    put(sale, "datal", header[nfiscal::dtent]);
    put(sale, "tipo", std::string{" "});
    put(sale, "total", header[nfiscal::vl_nf]);
    return sale;
}

Row itemOf(const tables::Table& items, const Row& line) {
    Row item = items.blank();
    put(item, "codigo", line[entra::codigo]);
    put(item, "desc", line[entra::desc]);
    put(item, "unitario", line[entra::unitario]);
    put(item, "quantidade", line[entra::quant_e]);
    // The total of the values as they are stored, so of the unit price rounded to the item's decimals.
    put(item, "total1", item.value("quantidade").number() * item.value("unitario").number());
    return item;
}

}  // namespace

Result<void> copyPurchaseNoteToSaleTables(const common::Station& station, const std::string& number) {
    std::vector<tables::Table> work;
    // The order fixes the indexes used below: `work[0]` is the customer, `work[1]` the sale header
    // and `work[2]` the lines.
    for (const tables::TableDef* table : {&clientra::table, &notasent::table, &saidaent::table}) {
        Result<tables::Table> opened = station.file(*table).openExclusive();
        if (!opened) return opened.error();
        opened->clear();
        work.push_back(std::move(*opened));
    }
    const std::optional<Row> header = station.open(nfiscal::table).nearest(nfiscal::byShortCodigo, left(number, 7));
    // The nearest key may belong to another note, so the first seven characters are compared,
    // blanks included: "000123" is padded to seven and does not match a header that begins
    // "0001234".
    if (!header || left(header->padded(nfiscal::codigo), 7) != padRight(left(number, 7), 7))
        return refusal("NOTA INVALIDA");

    const std::string supplier = (*header)[nfiscal::cod_fornec];
    work[0].append(customerOf(work[0], station.open(forneced::table).find(forneced::byCodigo, supplier)));
    work[1].append(saleOf(work[1], *header));
    std::vector<Row> items;
    // The header's number is padded to the wider field of the lines, and the supplier is part of
    // the key because two suppliers can use the same number.
    const std::string lines = lineNumberOf(header->padded(nfiscal::codigo));
    for (const Row& line : station.open(entra::table).startingWith(entra::byNotaFornec, {lines, supplier}))
        items.push_back(itemOf(work[2], line));
    work[2].appendAll(items);
    return {};
}

}  // namespace orvak::stock
