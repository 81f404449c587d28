/*
 * Builds rows for products, customers, suppliers and sales out of a few given values and fills the
 * rest with fixed ones. The product, customer and supplier rows need only the station, while a
 * sale looks up its products and its customer, so those must be stored first. In a sale the header
 * is filled first, the items copy their keys from it, and the sum of the items then sets the
 * header's totals and the single title. Nothing is stored here; that is left to the caller.
 */
#include "demo/records.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"

namespace orvak::demo {
namespace {

namespace cliente = data::cliente;
namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
using tables::Row;

// A CPF has 11 digits and a CNPJ 14, so a longer number marks a firm.
constexpr std::size_t cpfDigits = 11;
constexpr int costPercent = 60;

// Serves products and customers alike, both by the key estoque::byCodigo. A code that is not found
// throws with the table's name, so that a mistyped code in a sale shows at once instead of giving
// a row of blanks.
Row existing(const tables::Table& table, const std::string& code) {
    auto row = table.find(estoque::byCodigo, code);
    if (!row) throw Error{ErrorNumber::invalidArgument, format("{} has no code {}", table.path().name(), code)};
    return std::move(*row);
}

// Puts the whole total into one instalment due on the day of the sale. The title copies its
// number, customer, name and day from the header, so those must be set before this is called. A
// note "000123" gives the title number "000123/01".
void payInOneInstalment(SaleRows& rows, Decimal total, const std::string& type) {
    namespace receber = data::receber;
    Row& header = rows.header;
    const Date day = header[notasaid::data];
    header.set(notasaid::total, total).set(notasaid::totalpro, total).set(notasaid::tot_dolar, total);
    header.set(notasaid::n_vezes, 1).set(notasaid::valor1, total).set(notasaid::venc1, day).set(notasaid::tipo1, type);

    Row& title = rows.title;
    title.set(receber::emp, header[notasaid::emp]).set(receber::codigo, header[notasaid::cliente]);
    title.set(receber::pedido, header[notasaid::nota]).set(receber::numero, header[notasaid::nota] + "/01");
    title.set(receber::dt_emissao, day).set(receber::dt_venc, day).set(receber::dt_alt, day);
    title.set(receber::valor, total).set(receber::tipo, type).set(receber::tipoc, "C");
    title.set(receber::vend, houseSeller).set(receber::nm_cli, header[notasaid::nome]).set(receber::baixaf, "S");
    // Only "D" is entered as paid, in full and on the same day; for another type these two fields
    // stay as the blank row has them.
    if (type == "D") title.set(receber::dt_pag, day).set(receber::pago, total);
}

}  // namespace

Row productRow(const common::Station& station, const std::string& code, const Product& product) {
    // The cost goes into both compra and medio: a product sold at 10 costs 6. A sale later takes
    // its item's cost from medio.
    const Decimal cost = percentOf(product.venda, costPercent);
    Row row{estoque::table};
    row.set(estoque::emp, station.emp()).set(estoque::codigo, code).set(estoque::codexp, product.codexp);
    row.set(estoque::desc, product.desc).set(estoque::tipo, "L").set(estoque::emb, product.emb);
    row.set(estoque::grupo, "1").set(estoque::data, station.day()).set(estoque::dt_alt, station.day());
    row.set(estoque::venda, product.venda).set(estoque::prazo, product.venda).set(estoque::quant, product.quant);
    row.set(estoque::compra, cost).set(estoque::medio, cost);
    row.set(estoque::classi, product.classi).set(estoque::cfop, product.cfop).set(estoque::csosn, product.csosn);
    row.set(estoque::ccf, product.ccf).set(estoque::cf, "1700");
    return row;
}

Row customerRow(const common::Station& station, const std::string& code, const Party& party) {
    Row row{cliente::table};
    row.set(cliente::codigo, code).set(cliente::nm_cli, party.name).set(cliente::obs_, party.email);
    // The length alone decides, so the number must come in bare digits: a CPF written with its
    // dots and dash has 14 characters and would be filed as a firm's. The choice also settles
    // which pair of fields holds the number and the registration.
    const bool isFirm = party.taxNumber.size() > cpfDigits;
    row.set(isFirm ? cliente::pf_cpf : cliente::cpf_cli, party.taxNumber).set(cliente::j, isFirm ? "S" : "");
    row.set(isFirm ? cliente::pf_ci : cliente::ci_insc, party.registration).set(cliente::fone_cli, "27999990000");
    row.set(cliente::end_cli, "RUA SETE DE SETEMBRO").set(cliente::num_cli, "120").set(cliente::bai_cli, "CENTRO");
    row.set(cliente::cid_cli, party.city).set(cliente::uf_cli, party.uf).set(cliente::cep_cli, party.cep);
    row.set(cliente::codmun, party.cityCode).set(cliente::vendedor, houseSeller);
    row.set(cliente::datac, station.day()).set(cliente::dt_alt, station.day());
    return row;
}

// Suppliers have one field for either kind of tax number, so its length does not matter here as it
// does for a customer.
Row supplierRow(const common::Station& station, const std::string& code, const Party& party) {
    namespace forneced = data::forneced;
    Row row{forneced::table};
    row.set(forneced::codigo, code).set(forneced::nm_for, party.name).set(forneced::nome, party.name);
    row.set(forneced::cgc, party.taxNumber).set(forneced::inc, party.registration).set(forneced::email, party.email);
    row.set(forneced::end_for, "AVENIDA DAS INDUSTRIAS, 900").set(forneced::bai_for, "DISTRITO INDUSTRIAL");
    row.set(forneced::cid_for, party.city).set(forneced::uf, party.uf).set(forneced::cep_for, party.cep);
    row.set(forneced::codmun, party.cityCode).set(forneced::dt_cad, station.day());
    return row;
}

// The terminal and the tax regime are read once, so a later change of the configuration does not
// reach this writer. The station is held by reference and must outlive it. The blank rows are
// patterns that each sale copies.
SaleWriter::SaleWriter(const common::Station& station)
    : station_{station},
      terminal_{station.terminal()},
      simples_{station.config()[data::config::simples] == "1"},
      products_{station.open(estoque::table)},
      customers_{station.open(cliente::table)},
      blank_{Row{notasaid::table}, {Row{data::saida::table}}, Row{data::receber::table}} {}

SaleRows SaleWriter::rowsOf(const std::string& nota, const Sale& sale) const {
    const Row customer = existing(customers_, sale.cliente);
    const Date day = sale.data.empty() ? station_.day() : sale.data;

    // The list of items starts empty: the one in blank_ is a pattern for itemRow and must not
    // count as a sold line.
    SaleRows rows{blank_.header, {}, blank_.title};
    Row& header = rows.header;
    header.set(notasaid::emp, station_.emp()).set(notasaid::nota, nota).set(notasaid::terminal, terminal_);
    for (const auto& field : {notasaid::data, notasaid::datal, notasaid::datam, notasaid::dt_alt})
        header.set(field, day);
    // The time is the clock's, even when the sale carries a day of its own.
    header.set(notasaid::hora, station_.clock().now().timeText()).set(notasaid::operador, station_.user().code);
    header.set(notasaid::cliente, sale.cliente).set(notasaid::nome, customer[cliente::nm_cli]);
    header.set(notasaid::vendedor, houseSeller).set(notasaid::tipo, "C").set(notasaid::mod, "V");
    header.set(notasaid::modelo, sale.modelo).set(notasaid::cd_fiscal, "5102").set(notasaid::fret_p, "9");
    header.set(notasaid::baixaf, "S");

    Decimal total;
    for (const SaleItem& item : sale.items) {
        // The size is read before the row is added, so positions run 1, 2, 3.
        rows.items.push_back(itemRow(header, item, static_cast<int>(rows.items.size()) + 1));
        // Sums the line totals after their rounding, so that the header agrees with its items to
        // the cent.
        total += rows.items.back()[data::saida::total1];
    }
    payInOneInstalment(rows, total, sale.tipo);
    return rows;
}

Row SaleWriter::itemRow(const Row& header, const SaleItem& item, int position) const {
    namespace saida = data::saida;
    const Row product = existing(products_, item.codigo);
    // Zero stands for "no price given", so an item can be free only if the product's own price is
    // zero.
    const Decimal price = item.unitario.isZero() ? product[estoque::venda] : item.unitario;

    Row row = blank_.items.front();
    row.set(saida::emp, header[notasaid::emp]).set(saida::nota, header[notasaid::nota]).set(saida::item, position);
    row.set(saida::cliente, header[notasaid::cliente]).set(saida::vendedor, houseSeller);
    row.set(saida::datal, header[notasaid::data]).set(saida::dt_alt, header[notasaid::data]);
    row.set(saida::tipo_c_d, "C").set(saida::xmod, "V").set(saida::baixaf, "S");
    row.set(saida::codigo, item.codigo)
        .set(saida::desc, product[estoque::desc])
        .set(saida::unisai, product[estoque::emb]);
    row.set(saida::quantidade, item.quantidade).set(saida::unitario, price).set(saida::custoc, product[estoque::medio]);
    // Each line is rounded to cents by itself: 0.335 at 9.99 is 3.34665 and is stored as 3.35.
    row.set(saida::total1, (item.quantidade * price).rounded(2));
    row.set(saida::codfisc, product[estoque::cfop]).set(saida::classi, product[estoque::classi]);
    // A firm under Simples Nacional states a CSOSN where others state a CST; with the default
    // product that is "102" or "000".
    row.set(saida::st, product[simples_ ? estoque::csosn : estoque::ccf]).set(saida::tb, product[estoque::cf]);
    return row;
}

}  // namespace orvak::demo
