/*
 * Turns a loaded document into a report: a layout, the item rows, and a map of the values that the
 * layout's texts name. `reportOf` does what orders and quotes share and merges in the values of
 * the company, the customer and the totals. On top of that, `orderOf` adds the payment condition,
 * the financing and the instalments, and `quoteOnRoll` the terms and the pictures. Optional texts
 * are left empty when there is nothing to tell, and the layouts use that to drop a line.
 */
#include "printing/banded/order_report.h"

#include "platform/base/format.h"
#include "printing/banded/layouts.h"
#include "printing/profile_traits.h"
#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

using Variables = std::map<std::string, print::Value>;

/// Those of the texts that are not blank, with the separator between them.
std::string joinFilled(std::vector<std::string> texts, std::string_view separator) {
    // Trimming comes first, so that a text of mere spaces equals the empty one and is erased.
    // Otherwise a street without a number would end in a stray `, `.
    for (std::string& text : texts) text = trim(text);
    std::erase(texts, "");
    return join(texts, separator);
}

std::string labelled(std::string_view label, const std::string& text) {
    return isBlank(text) ? "" : std::string{label} + trim(text);
}

/// A return counts against the sale, except in a note that is all returns.
int signOf(const Item& item, const Document& document) {
    return document.header[nt::tiponota] == "DEV" ? 1 : item.sign();
}

// Rounding is done line by line, so that the printed column adds up to the printed subtotal: three
// lines worth 0.333 count as 0.33 each and make 0.99, not 1.00.
Decimal valueOf(const Item& item, const Document& document) {
    return signOf(item, document) * item.value().rounded(2);
}

/// `ROMANEIO`: one row for each item.
print::Rows romaneioOf(const Document& document) {
    // The values pushed below must keep the order of these names. `quantidade` and `total1` go in
    // as numbers, since the layouts sum them.
    print::Rows rows{{"codigo", "desc", "emb", "quantidade", "unitario", "total1"}};
    for (const Item& item : document.items) {
        // The prefix is added after the cut, so it takes nothing away from the 50 allowed for the
        // description. It depends on the line's kind alone and thus also appears in a `DEV` note,
        // where `signOf` does not turn the sign.
        const std::string description =
            (item.isReturned() ? "DEVOLUÇÃO: " : "") + left(item.product[estoque::desc], 50);
        // A price of 10.5 equals its rounding and prints as 10,50; 12.345 does not and prints as
        // 12,3450, so no decimals are lost that the line's value was reckoned with.
        const int priceDecimals = item.price() == item.price().rounded(2) ? 2 : 4;
        rows.values.push_back({item.line[saida::codigo], description, item.product[estoque::emb],
                               signOf(item, document) * item.quantity(), formatAmount(item.price(), priceDecimals),
                               valueOf(item, document)});
    }
    return rows;
}

Variables companyOf(const Row& company) {
    const Decimal number = company[empresa::numero];
    const std::string street = joinFilled({company[empresa::endereco], number > 0 ? number.toString() : ""}, ", ");
    const std::string cnpj = digitsOnly(company[empresa::cgc]);
    // A trade name heads the print and sends `nome` to the line with the CNPJ. Without one, `nome`
    // moves up to the heading and is left out below, so it is not printed twice.
    const std::string tradeName = company[empresa::empresa];
    return {
        {"firm", isBlank(tradeName) ? company[empresa::nome] : tradeName},
        {"firmName", joinFilled({isBlank(tradeName) ? "" : company[empresa::nome],
                                 cnpj.empty() ? "" : "CNPJ " + formatText(cnpj, "99.999.999/9999-99")},
                                " · ")},
        {"firmAddress", joinFilled({street, company[empresa::bairro],
                                    joinFilled({company[empresa::cidade], company[empresa::uf]}, "/")},
                                   " · ")},
        {"firmContact", joinFilled({labelled("Tel. ", company[empresa::telefone]), company[empresa::obs]}, " · ")},
    };
}

Variables customerOf(const Row& customer) {
    // Matters only for a customer who is not a company: a company shows its CNPJ even when
    // `cpf_cli` is filled. With neither, `cpf` is empty and the roll drops the line.
    const bool hasCpf = !isBlank(customer[cliente::cpf_cli]);
    const std::string street = joinFilled({customer[cliente::end_cli], customer[cliente::num_cli]}, ", ");
    // A field holding only punctuation has no digits and counts as empty.
    const std::string postalCode = digitsOnly(customer[cliente::cep_cli]).empty() ? "" : postalCodeOf(customer);
    const std::string city = joinFilled({customer[cliente::cid_cli], customer[cliente::uf_cli]}, "/");
    return {
        {"nm_cli", customer[cliente::nm_cli]},
        {"fone_cli", customer[cliente::fone_cli]},
        {"end_cli", street},
        {"cep_cli", postalCode},
        {"bai_cli", customer[cliente::bai_cli]},
        {"cid_cli", city},
        // The narrow roll has the address in two lines.
        {"customerStreet", joinFilled({street, customer[cliente::bai_cli]}, " · ")},
        {"customerCity", joinFilled({city, postalCode}, " · ")},
        {"cpf", isCompany(customer) ? cnpjOf(customer)
                : hasCpf            ? cpfOf(customer)
                                    : ""},
        {"pf_ci", customer[cliente::pf_ci]},
    };
}

// The total is reckoned anew from the items, with the signs and rounding of the rows, so it agrees
// with the subtotal. Deductions are subtracted in the sum but handed out negated, because the
// layouts print them as they come. Items of 1,250.00, a discount of 50.00, freight of 30.00 and
// further charges of 12.50 give 1,242.50.
Variables totalsOf(const Document& document) {
    const Row& header = document.header;
    Decimal others;
    // These fields share the line `Impostos e outras despesas`. One added here enters both that
    // line and the total.
    for (const auto& field : {nt::totalipi, nt::icmsubst, nt::seguro, nt::outras, nt::totalserv})
        others += header[field];
    Decimal total = header[nt::frete] + header[nt::enc_fin] + others - header[nt::desconto] - header[nt::descprom];
    for (const Item& item : document.items) total += valueOf(item, document);
    return {{"desconto", -header[nt::desconto]},
            {"descprom", -header[nt::descprom]},
            {"frete", header[nt::frete]},
            {"enc_fin", header[nt::enc_fin]},
            {"outras", others},
            {"total", total}};
}

/// Empty for an unused slot.
std::string instalmentText(const Row& header, int slot) {
    // The slot is both the index of the header fields and the printed number, so it counts from 1
    // and gaps stay open: with slot 2 at zero, the next text still begins with `3o.`. The amount
    // alone decides whether a slot is used.
    const Decimal amount = header[nt::valorN[slot]];
    if (amount.isZero()) return "";
    return format("{}o.Vencimento: {} Valor : {}", slot, shortDate(header[nt::vencN[slot]]), formatAmount(amount));
}

/// The down payment and the price with interest of a financed sale; each empty when there is none.
Variables financingOf(const Row& header) {
    const Decimal down = header[nt::evalor1];
    // The down payment is not part of this amount and is added for the print: 42.50 and 1,300.00
    // show as 1.342,50.
    const Decimal financed = header[nt::tcjuros];
    return {
        {"entrada",
         down > 0 ? format("Entrada: {} Valor : {}", shortDate(header[nt::evenc1]), formatAmount(down)) : ""},
        {"tcjuros", financed > 0 ? "Total a prazo: R$ " + formatAmount(header[nt::entrada] + financed) : ""},
    };
}

print::Report reportOf(const Document& document, std::string_view kind, print::Layout layout) {
    const Row& header = document.header;
    print::Report report{format("{} {}", kind, document.number), std::move(layout), romaneioOf(document)};
    report.variables = {
        {"kind", upper(kind)},
        {"nota", document.number},
        {"datadia", header[nt::data]},
        {"hora", left(header[nt::hora], 5)},
        {"clientec", header[nt::cliente]},
        {"nomevend", joinFilled({header[nt::vendedor], left(document.seller[venda::nome], 20)}, " - ")},
        {"obs", header[nt::mensagem]},
    };
    // `merge` keeps a key that the map already has, so if two sources used one name, the value set
    // first would stand.
    report.variables.merge(companyOf(document.company));
    report.variables.merge(customerOf(document.customer));
    report.variables.merge(totalsOf(document));
    return report;
}

print::Report orderOf(const Document& sale, std::string_view condition, print::Layout layout, int instalments) {
    print::Report report = reportOf(sale, "Pedido", std::move(layout));
    // A code without its name would tell the customer nothing.
    report.variables["nomemodpag"] = labelled(trim(sale.header[nt::modpag]) + " - ", std::string{condition});
    report.variables.merge(financingOf(sale.header));
    // Has to reach as far as the slots that the layout names, hence the callers pass the same
    // constant that bounds the layout's own loop.
    for (int slot = 1; slot <= instalments; ++slot) {
        report.variables[format("condicao{}", slot)] = instalmentText(sale.header, slot);
    }
    return report;
}

}  // namespace

print::Report orderOnA4(const Document& sale, std::string_view condition) {
    return orderOf(sale, condition, sale.has(trait::signedA4Order) ? tasquel() : tirva(), instalmentsOnA4);
}

print::Report orderOnRoll(const Document& sale, std::string_view condition) {
    return orderOf(sale, condition, relsai(), instalmentsOnRoll);
}

print::Report quoteOnRoll(const Document& quote, std::string_view condition, const QuotePictures& pictures) {
    print::Report report = reportOf(quote, "Orçamento", orcsai());
    report.variables["condicao1"] = std::string{condition};
    report.variables["prazoent"] = quote.header[pnotasai::prazoent];
    report.variables["validade"] = quote.header[pnotasai::validade];
    // The keys are the names given to `picture` in `orcsai`: `img` over the heading, `img2` after
    // the terms.
    report.pictures = {{"img", pictures.img}, {"img2", pictures.img2}};
    return report;
}

}  // namespace orvak::printing
