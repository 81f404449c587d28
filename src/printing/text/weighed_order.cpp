#include "printing/text/weighed_order.h"

#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

constexpr std::size_t lineWidth = 80;
constexpr int mostItemsOnHalfSheet = 12;
constexpr int halfSheetItemLines = 14;
constexpr int fullSheetItemLines = 48;

std::string amount(Decimal value) {
    return formatNumber(value, " 999,999.99");
}

Decimal weightOf(const Item& item) {
    return item.quantity() * item.product[estoque::peso];
}

/// `ltcabec`, `mecabec`.
void writeHeader(LineWriter& out, const Document& order) {
    const std::string rule = repeat("-", 79);
    const Row& customer = order.customer;
    out.line(control::condensedOff, control::doubleStrikeOff, control::normalLines, rule);
    out.line("NUMERO: ", order.number, " VENDA  PAG.:", "001",
             "    O R C A M E N T O          DATA:", order.now.date.toString());
    out.line(rule);
    out.line("NOME.....:", customer.padded(cliente::nm_cli), "  NOME FANTASIA.:", trim(customer[cliente::j_fantasia]));
    out.line("ENDERECO.:", customer.padded(cliente::end_cli), " BAIRRO ", customer.padded(cliente::bai_cli));
    out.line("CIDADE...:", customer.padded(cliente::cid_cli), "  ", customer.padded(cliente::uf_cli));
    out.line("TELEFONE.:", customer.padded(cliente::fone_cli), "  CEP.:", postalCodeOf(customer),
             "  Vendedor.:", head(order.seller, venda::nome, 15));
    out.line(rule);
    out.line("Codigo PESO   DESCRICAO                          UND   QUANT   PRECO     TOTAL");
    out.line(rule);
}

void writeItem(LineWriter& out, const Document& order, const Item& item, WeighedLayout layout) {
    const bool ownDescription = order.settings[config::exibserv] == "S";
    const std::string weighed =
        fitted(weightOf(item), "99.99") + "   " +
        (ownDescription ? item.line.padded(saida::desc) : head(item.product, estoque::desc, 34));
    const std::string quantity = formatFixed(item.quantity(), 4);
    if (layout == WeighedLayout::lestrami) {
        out.line(head(item.line, saida::codigo, 6), " ", weighed, " ", unitOf(item), quantity,
                 fitted(item.price(), " 999.99"));
    } else {
        out.line(head(item.line, saida::codigo, 7), weighed, " ", left(unitOf(item), 3), " ", quantity, " ",
                 formatNumber(item.price(), "9999.99"));
    }
    out.add(" ", fitted(item.value(), " 9,999.99"));
}

std::string instalment(const Document& order, int slot) {
    const Row& header = order.header;
    return left(order.paymentType(header[nt::tipoN[slot]]), 12) + strzero(header[nt::prazoN[slot]], 4) + "  " +
           header[nt::vencN[slot]].toString() + "  " + amount(header[nt::valorN[slot]]);
}

std::string weightAndVolume(const Document& order) {
    Decimal weight;
    Decimal volume;
    for (const Item& item : order.items) {
        weight += weightOf(item);
        if (item.isSold()) volume += item.quantity();
    }
    return "Peso Total: " + formatFixed(weight, 7, 2) + "      Volume " + formatNumber(volume, "999999");
}

void writeClosing(LineWriter& out, const Document& order, WeighedLayout layout) {
    const Row& header = order.header;
    const bool hasThird = header[nt::valor3] > 0;
    out.line(repeat("-", lineWidth));
    out.line("FORMA PAG.  Dias  VENCIMENTO  VALOR PARCELA  ", "        SUB-TOTAL.:R$ ", amount(subtotalOf(header)));
    out.line(instalment(order, 1), spaces(12), "DESCONTOS.:R$ ", amount(header[nt::desconto]));
    out.line(header[nt::valor2] > 0 ? instalment(order, 2) + spaces(12) : weightAndVolume(order) + spaces(15),
             "LIQUIDO.:R$   ", amount(header[nt::total]));
    if (hasThird) out.line(instalment(order, 3));
    out.line(weightAndVolume(order));
    out.line(layout == WeighedLayout::melvor ? "*** PRAZO PARA DEVOLUCAO 48 HORAS" : "");
    out.emptyLines(hasThird ? 2 : 3);
}

}  // namespace

std::string layOutWeighedOrder(const Document& order, WeighedLayout layout) {
    const auto items = static_cast<int>(order.items.size());
    LineWriter out;
    for (int copies = layout == WeighedLayout::lestrami ? 2 : 1; copies > 0; --copies) {
        writeHeader(out, order);
        for (const Item& item : order.items) writeItem(out, order, item, layout);
        out.emptyLines((items <= mostItemsOnHalfSheet ? halfSheetItemLines : fullSheetItemLines) - items);
        writeClosing(out, order, layout);
    }

    std::string squared;
    for (const std::string& line : splitLines(out.text() + "\r\n")) squared += padRight(line, lineWidth) + "\r\n";
    return squared;
}

}  // namespace orvak::printing
