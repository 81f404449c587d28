/*
 * Writes one `det` element for each finished line of a document and adds them to `infNFe` in the
 * order given. The note, the access key and the dialect are shared by the whole run and decide how
 * bar codes, order references and fuel data are stated. Within `prod` the goods come first, then
 * charges, order and fuel, and the taxes and free text follow as its siblings, so the order of the
 * calls is the order of the elements. Each line must arrive with its product set and its taxes
 * worked out, because both are used here without a test.
 */
#include "fiscal/documents/builders/item_groups.h"

#include "fiscal/documents/builders/fields.h"
#include "platform/base/text.h"

namespace orvak::documents {

using xml::Element;

namespace {

constexpr std::size_t descriptionWidth = 120;
constexpr std::size_t complementWidth = 500;
constexpr std::size_t unitWidth = 6;
constexpr std::size_t orderWidth = 15;
constexpr std::size_t orderItemWidth = 6;
constexpr Decimal kilosInGasBottle = 13;

// Holds the note and the key by reference, so a writer must not outlive either of them.
class ItemWriter {
public:
    ItemWriter(const Note& note, const AccessKey& key, Dialect dialect) : note_{note}, key_{key}, dialect_{dialect} {}

    Element detail(const Line& line, int number) const {
        Element det = itemElement(number);
        Element& prod = det.group("prod");
        addGoods(prod, line);
        addCharges(prod, line);
        addOrder(prod, line, number);
        if (line.item.isBottledGas()) prod.add(fuelGroup(*line.product));
        det.add(taxGroup(line.taxes, note_.emitter)).addOptional("infAdProd", additionalText(line));
        return det;
    }

private:
    bool isNfce() const { return key_.model == Model::nfce; }

    // The fallback is used when nothing of the text is left after cleaning, and it is held to the
    // same width: a product with an empty `emb` is sold by "UN".
    std::string cleaned(std::string_view text, std::size_t width, std::string_view whenEmpty = {}) const {
        const std::string result = fiscalText(note_.transliterate(text), width);
        return result.empty() ? fiscalText(whenEmpty, width) : result;
    }

    // The code itself is stated only in an NFC-e of the component dialect whose key is not an
    // offline one, and only if it has 13 or 14 digits. Everything else gets `noBarCode`, so the
    // element is never empty.
    std::string barCodeOf(const Product& product) const {
        const bool wanted = isNfce() && dialect_ == Dialect::component && key_.emission != offlineEmission;
        const bool isGtin = isDigits(product.codexp, 13) || isDigits(product.codexp, 14);
        return wanted && isGtin ? product.codexp : std::string{noBarCode};
    }

    void addGoods(Element& prod, const Line& line) const {
        const Item& item = line.item;
        const Product& product = *line.product;
        const std::string barCode = barCodeOf(product);
        const std::string unit = cleaned(product.emb, unitWidth, "UN");
        const std::string cest = digitsOnly(product.cest);
        // CEST needs both conditions: bottled gas or one of these two situations, and exactly
        // seven digits once punctuation is gone. "11.038.00" becomes "1103800" and is written for
        // "060", but not for "000".
        const bool statesCest = item.isBottledGas() || isOneOf(item.st, {"500", "060"});
        prod.add("cProd", fiscalText(item.codigo))
            .add("cEAN", barCode)
            .add("xProd", cleaned(product.desc, descriptionWidth, item.codigo))
            .add("NCM", line.ncm)
            .addIf(statesCest && isDigits(cest, 7), "CEST", cest)
            .add("CFOP", item.codfisc)
            .add("uCom", unit)
            .add("qCom", item.quantidade.toString(4))
            .add("vUnCom", item.unitario.toString(4))
            .add("vProd", money(item.value()))
            .add("cEANTrib", barCode)
            .add("uTrib", item.isBottledGas() ? "KG" : unit)
            .add("qTrib", item.quantidade.toString(4))
            .add("vUnTrib", item.unitario.toString(4));
    }

    static void addCharges(Element& prod, const Line& line) {
        addPositive(prod, "vFrete", line.item.frete);
        addPositive(prod, "vSeg", line.item.seguro);
        addPositive(prod, "vDesc", line.item.desconto);
        addPositive(prod, "vOutro", line.otherCharges);
        prod.add("indTot", "1");
    }

    void addOrder(Element& prod, const Line& line, int number) const {
        const Header& header = note_.header;
        if (note_.settings.emvendausarromaneio && !header.romaneio.empty()) {
            // An NF-e refers to the line's own number, an NFC-e to the product's `codesp`. If that
            // is not numeric or has more than six digits, as "1234567" has, only `xPed` is
            // written.
            const std::string orderItem = isNfce() ? line.product->codesp : std::to_string(number);
            prod.add("xPed", fiscalText(header.romaneio, orderWidth))
                .addIf(allDigits(orderItem) && orderItem.size() <= orderItemWidth, "nItemPed", orderItem);
        } else if (dialect_ == Dialect::component) {
            prod.add("xPed", fiscalText(header.nota));
        }
    }

    Element fuelGroup(const Product& product) const {
        Element comb{"comb"};
        comb.add("cProdANP", product.codesp).add("descANP", "GLP");
        // The purchase price is for a whole bottle and is stated per kilo: 65.00 / 13 gives 5.00.
        if (!isNfce()) comb.add("pGLP", "100.0000").add("vPart", money(product.compra / kilosInGasBottle));
        comb.add("UFCons", "ES");
        return comb;
    }

    std::string additionalText(const Line& line) const {
        // The source text takes 40 characters, so with a complement of 500 the sum would be 540.
        // That is why the joined text is limited once more.
        std::string text = line.taxes.withSource ? "Tributo aproximado informado FONTE:IBPT " : "";
        if (line.taxes.withComplement) text += cleaned(line.product->complement, complementWidth);
        return fiscalText(text, complementWidth);
    }

    const Note& note_;
    const AccessKey& key_;
    Dialect dialect_;
};

}  // namespace

Element itemElement(int number) {
    Element det{"det"};
    det.set("nItem", std::to_string(number));
    return det;
}

void addItemGroups(Element& infNFe, const Note& note, const std::vector<Line>& lines, const AccessKey& key,
                   Dialect dialect) {
    const ItemWriter writer{note, key, dialect};
    int number = 0;
    for (const Line& line : lines) infNFe.add(writer.detail(line, ++number));
}

}  // namespace orvak::documents
