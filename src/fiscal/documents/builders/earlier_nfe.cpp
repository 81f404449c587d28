/*
 * Builds the body of an NF-e in an earlier form: the items, totals, transport, instalments and
 * remarks as a run of XML groups without root, header or key. Items are sorted by tax situation
 * and numbered in that order, and each must have its product in the note. Tax groups come from the
 * present rules and are then altered to this form. The groups are gathered under a temporary
 * element, of which printed writes the children only.
 */
#include "fiscal/documents/builders/builders.h"
#include "fiscal/documents/builders/closing_groups.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/item_groups.h"
#include "fiscal/documents/builders/tax_rules.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace orvak::documents {

using xml::Element;

namespace {

// Must equal the break that the XML writer puts after a line, since printed cuts one such break
// off the end.
constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view noCreditNotice =
    "ESTA NOTA NÃO GERA CREDITO DE ICMS EMPRESA INSCRITA NO SIMPLES NACIONAL – LC 123/2006 ";

Element productGroup(const Item& item, const Product& product) {
    Element prod{"prod"};
    // Quantities are written without decimals, so 2.5 reads 3, and prices with four. The empty
    // cEAN and cEANTrib are wanted, and printed gives them their short form.
    prod.add("cProd", trim(left(item.codigo, 11)))
        .add("cEAN", "")
        .add("xProd", product.desc)
        .add("NCM", product.classi)
        .add("CFOP", item.codfisc)
        .add("uCom", trim(left(product.emb, 6)))
        .add("qCom", item.quantidade.toString(0))
        .add("vUnCom", item.unitario.toString(4))
        .add("vProd", money(item.value()))
        .add("cEANTrib", "")
        .add("uTrib", "und")
        .add("qTrib", item.quantidade.toString(0))
        .add("vUnTrib", item.unitario.toString(4));
    return prod;
}

/// The present group, told as this form tells it.
Element earlierTaxGroup(const Note& note, const Item& item) {
    // Only the customer is carried over, so the profile and other settings of the real note cannot
    // influence the rules applied here.
    Note withoutProfile;
    withoutProfile.customer = note.customer;
    // value() relies on the rules accepting the item; the caller passes only the five situations
    // it lists.
    Icms icms = normalIcms(withoutProfile, item).value();
    // Cleared so that taxGroup writes no withheld figures of its own; for 060 they are added below
    // from the item.
    icms.withheld.reset();

    Element imposto = taxGroup({.icms = icms}, note.emitter);
    // The child's name changes with the situation, such as ICMS00 or ICMS60, hence the wildcard.
    Element& group = *imposto.find("ICMS/*");
    // These two state the customer's rate but no base or amount: vBC=0 pICMS=17.00 vICMS=0.
    if (isOneOf(item.st, {"000", "010"})) {
        group.find("vBC")->setText("0");
        group.find("pICMS")->setText(money(icmsRateFor(note.customer)));
        group.find("vICMS")->setText("0");
    }
    if (item.st == "060") {
        group.add("vBCST", money(item.substitution.base)).add("vICMSST", money(item.substitution.value));
    }
    return imposto;
}

Element totals(const Note& note) {
    const Header& header = note.header;
    Decimal goods;
    // Summed unrounded; rounding happens once, when vProd is written.
    for (const Item& item : note.items) goods += item.quantidade * item.unitario;

    Element total{"total"};
    // A zero base gives vICMS "0", not "0.00". vNF is the freight plus the note's total.
    total.group("ICMSTot")
        .add("vBC", moneyOrZero(header.basecal))
        .add("vICMS", header.basecal.isZero() ? "0" : money(percentOf(header.basecal, header.icm)))
        .add("vBCST", "0")
        .add("vST", "0")
        .add("vProd", money(goods))
        .add("vFrete", moneyOrZero(header.frete))
        .add("vSeg", "0")
        .add("vDesc", moneyOrZero(header.desconto))
        .add("vII", "0")
        .add("vIPI", "0")
        .add("vPIS", "0")
        .add("vCOFINS", "0")
        .add("vOutro", "0")
        .add("vNF", money(header.frete + header.total));
    return total;
}

Element transport(const Note& note) {
    const Header& header = note.header;
    Element carrier = carrierGroup(note.carrier);
    // This form names the carrier's number CNPJ even when it is a CPF; the digits stay as they
    // are.
    if (Element* person = carrier.find("CPF")) *person = Element{"CNPJ", person->text()};
    // Built only to read the two weights back from it, while `vol` itself is put together below
    // with its own fields.
    const Element volumes = volumesGroup(header, {});

    Element transp{"transp"};
    transp.add("modFrete", header.fret_p)
        .add(std::move(carrier))
        .addOptional(vehicleGroup(note.carrier))
        .group("vol")
        .add("qVol", trim(header.quant_esp))
        .add("esp", header.especie)
        .addOptional("marca", header.marca_esp)
        .add("nVol", trim(header.quant_esp))
        .add("pesoL", volumes.textOf("pesoL"))
        .add("pesoB", volumes.textOf("pesoB"));
    return transp;
}

std::string remarks(const Header& header) {
    // Notes with these fiscal codes carry their message without the no-credit notice.
    if (isOneOf(header.cd_fiscal, {"5201", "5202", "6124", "6949"})) return trim(header.mensagem);
    // The outer trim removes the blank that ends the notice when there is no message after it.
    return trim(std::string{noCreditNotice} + trim(header.mensagem));
}

/// The children of `body`, each line preceded by its break rather than followed by it.
std::string printed(const Element& body) {
    // The text opens with a break and each written group ends with one, so dropping the last
    // leaves a break before each line and none at the end.
    std::string text{lineEnd};
    for (const Element& group : body.children()) {
        text += xml::write(group, {.layout = xml::Layout::indented, .declaration = {}});
    }
    text.resize(text.size() - lineEnd.size());
    // The writer prints an empty element as a pair of tags; only these two are changed to the
    // short form.
    return replaceAll(replaceAll(text, "<cEAN></cEAN>", "<cEAN />"), "<cEANTrib></cEANTrib>", "<cEANTrib />");
}

}  // namespace

Result<Draft> buildEarlierNfeBody(const Note& note) {
    // Sorted as a copy: the draft returns the items in the note's own order.
    std::vector<Item> items = note.items;
    sortBySituation(items);

    Element body{"infNFe"};
    int number = 0;
    for (const Item& item : items) {
        const Product* product = note.product(item.codigo);
        // One unknown product ends the whole build; no partial body is returned.
        if (!product) return missingProduct(item.codigo);
        // Counted after sorting, so nItem follows the printed order and not the order of sale.
        Element det = itemElement(++number);
        det.add(productGroup(item, *product));
        // Items in other situations, such as 102, get a `det` with `prod` alone.
        if (isOneOf(item.st, {"000", "010", "020", "040", "060"})) det.add(earlierTaxGroup(note, item));
        body.add(std::move(det));
    }
    body.add(totals(note)).add(transport(note)).addOptional(duplicatesGroup(note.instalments));
    body.group("infAdic").addOptional("infCpl", remarks(note.header));
    return Draft{printed(body), note.header, note.items};
}

}  // namespace orvak::documents
