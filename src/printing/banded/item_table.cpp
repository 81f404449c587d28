/*
 * Writes a document's items to a table, one row each, with the data of the sale, the seller and
 * the customer repeated on every row. `describeDocument` fills those shared fields once in a
 * single `Row`; the loop then changes only the item's fields and appends the row again. A document
 * without items leaves no rows.
 */
#include "printing/banded/item_table.h"

#include "data/tables/romaneio.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

namespace romaneio = data::romaneio;

/// What every row repeats: the sale, its seller and its customer.
void describeDocument(Row& row, const Document& document, std::string_view condition, Printed printed) {
    const Row& header = document.header;
    const Row& customer = document.customer;
    row.set(romaneio::nota, header[nt::nota]).set(romaneio::vendedor, header[nt::vendedor]);
    row.set(romaneio::desconto, header[nt::desconto]).set(romaneio::nomevend, document.seller[venda::nome]);
    row.set(romaneio::datadia, header[nt::data]).set(romaneio::clientec, header[nt::cliente]);
    row.set(romaneio::nm_cli, customer[cliente::nm_cli]).set(romaneio::fone_cli, customer[cliente::fone_cli]);
    row.set(romaneio::end_cli, customer[cliente::end_cli]);
    row.set(romaneio::cep_cli, formatText(customer[cliente::cep_cli], "99.999-999"));
    row.set(romaneio::bai_cli, customer[cliente::bai_cli]).set(romaneio::cid_cli, customer[cliente::cid_cli]);
    row.set(romaneio::uf_cli, customer[cliente::uf_cli]).set(romaneio::cpf, taxNumberOf(customer));
    row.set(romaneio::pf_ci, customer[cliente::pf_ci]);
    // For a quote, the payment and message fields below keep what the blank row gave them.
    if (printed == Printed::quote) return;
    row.set(romaneio::modpag, header[nt::modpag]).set(romaneio::nomemodpag, std::string{condition});
    row.set(romaneio::obs, header[nt::mensagem]);
}

}  // namespace

void writeItemTable(const common::Station& station, const Document& document, std::string_view condition,
                    Printed printed) {
    tables::Table items = station.file(romaneio::table).create();
    Row row = items.blank();
    describeDocument(row, document, condition, printed);
    for (const Item& item : document.items) {
        // The row is reused, so every field that depends on the item must be set in each round;
        // one set only for some items would carry over the previous item's value.
        row.set(romaneio::desc, item.product[estoque::desc]).set(romaneio::quantidade, item.quantity());
        row.set(romaneio::codigo, item.line[saida::codigo]).set(romaneio::unitario, item.price());
        row.set(romaneio::total1, item.value());
        items.append(row);
    }
}

}  // namespace orvak::printing
