/*
 * Chooses the taxes of one item from its situation code, the company's regime and profile, the
 * CFOP and the customer, and hands them on as plain amounts or as a refusal. The NFC-e and the
 * NF-e each have an entry function, and both try the Simples codes first, though the NF-e of a
 * normal company refuses them. Services are taken out before the normal codes are tried. Whatever
 * ICMS results is then completed with IPI and the approximate tax, and the NF-e adds the
 * interstate share last. Recomputing the items is a separate step on a copy of them.
 */
#include "fiscal/documents/builders/tax_rules.h"

#include "common/taxes/stated_ipi.h"
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/profile_traits.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

constexpr Decimal internalRate = 17;
constexpr Decimal interstateRate = 12;
// Taxed at 17, this part of a total leaves about 7 percent of it: 41.18 of 100 gives 7.00.
constexpr Decimal fixedReduction = "41.18"_d;

// The tax is rounded to cents but the base is kept as it comes: 4.118 at 17 gives 0.70, worked out
// from 4.118 and not from 4.12.
Levy levyOn(Decimal base, Decimal rate) {
    return {base, rate, percentOf(base, rate).rounded(2)};
}

Error noTaxGroup(const Item& item) {
    return refusal(format("Situação tributária \"{}\" com CFOP {} inválida no item {} Codigo do Produto->{}", item.st,
                          item.codfisc, item.item, item.codigo));
}

Decimal approximateTax(const Note& note, const Line& line) {
    if (!note.settings.approximateTax || !note.approximateRates.contains(line.ncm)) return 0;
    // The code of joined items is seldom a product's, and then they have no rates.
    const Product* product = note.product(line.item.codigo);
    if (!product) return 0;
    // The rates are looked up by the product's own `classi`, not by the line's NCM tested above,
    // so this search can still find nothing and then gives 0.
    const auto rates = note.approximateRates.find(product->classi);
    return rates == note.approximateRates.end() ? 0 : approximateTaxOf(line.item, rates->second);
}

/// The item's own situation and amounts, or `otherwise` when it has no situation that the layout knows.
Contribution storedContribution(const std::string& cst, const Levy& levy, Contribution otherwise = {}) {
    const auto situation = leadingInteger(cst);
    if (!isDigits(cst, 2)) return otherwise;
    if (situation >= 4 && situation <= 9) return {.cst = cst};
    if (situation == 1 || situation == 2 || situation >= 49) return {cst, levy};
    return otherwise;
}

// The product's rate acts as a switch and the item supplies the amounts. PIS and COFINS are judged
// separately, and one whose rate is zero keeps the default. The line must have a product.
void takeProductContributions(Taxes& taxes, const Line& line) {
    const Item& item = line.item;
    if (line.product->pis > 0) taxes.pis = storedContribution(item.cstpis, item.pis);
    if (line.product->cofins > 0) taxes.cofins = storedContribution(item.cstcofins, item.cofins);
}

/// What goes with an ICMS group in both models. PIS and COFINS are left at zero.
Taxes taxesAround(const Icms& icms, const Note& note, const Line& line) {
    const Item& item = line.item;
    Taxes taxes{.icms = icms, .withComplement = icms.code != "10"};
    if (item.st != "900") taxes.approximate = approximateTax(note, line);
    // The IPI amount is the stored one and is not worked out again from base and rate.
    if (item.totalipi > 0 && common::statesIpi(icms.code)) {
        taxes.ipi = Levy{item.value(), item.ipi, item.totalipi};
    }
    return taxes;
}

/// The rate kept in a service's line is that of the town's tax.
Taxes serviceTaxes(const Item& item) {
    // A service gets no ICMS at all. A value of 100 with a discount of 10 and a rate of 5 gives a
    // base of 90 and a tax of 4.50. Situations 06 and 07 are written without amounts.
    return {.service = levyOn(item.value() - item.desconto, item.icms.rate), .pis = {"06"}, .cofins = {"07"}};
}

/// For the item of a Simples Nacional NFC-e that has no CSOSN.
std::optional<Icms> icmsByCfop(const Item& item) {
    const std::string& cfop = item.codfisc;
    if (isOneOf(cfop, {"5101", "5102", "6101", "6102", "6201", "2201", "2202", "1201", "1202"})) {
        return simplesIcms("101", item);
    }
    if (isOneOf(cfop, {"5151", "6902"})) return simplesIcms("102", item);
    if (isOneOf(cfop, {"5915", "6915", "5912", "6912", "2949", "5917", "6917", "5918", "6918",
                       "6124", "5124", "6910", "5910", "5949", "6949", "5909", "2913", "1913",
                       "1949", "5901", "5152", "5902", "5914", "5408", "5551", "6411", "5201"})) {
        return simplesIcms("400", item);
    }
    if (isOneOf(cfop, {"5401", "6401"})) return simplesIcms("202", item);
    // Unlike a typed "900", this one leaves out the item's own ICMS and states just the
    // substitution.
    if (isOneOf(cfop, {"5202", "6202"})) return Icms{.code = "900", .substitution = item.substitution};
    return std::nullopt;
}

Result<Taxes> nfceTaxesByCfop(const Note& note, const Line& line) {
    const Item& item = line.item;
    // Under this profile the CFOP alone decides, and neither IPI nor an approximate tax is added.
    // The withheld amounts of 5405 are stated as zeros.
    if (note.settings.profile.has(sellsWithoutCredit)) {
        return Taxes{.icms = item.codfisc == "5405" ? Icms{.code = "500", .withheld = Levy{}} : Icms{.code = "102"}};
    }
    const auto icms = icmsByCfop(item);
    if (!icms) return noTaxGroup(item);
    Taxes taxes = taxesAround(*icms, note, line);
    taxes.withSource = icms->code == "102" && taxes.approximate > 0;
    return taxes;
}

Result<Taxes> nfeSimplesTaxes(const Note& note, const Line& line) {
    const Item& item = line.item;
    auto icms = simplesIcms(item.st, item);
    if (!icms) return noTaxGroup(item);
    // Without a base the group is written with its code alone, not with zero amounts.
    if (item.st == "500" && item.substitution.base > 0) icms->withheld = item.substitution;
    return taxesAround(*icms, note, line);
}

Result<Taxes> nfeNormalTaxes(const Note& note, const Line& line) {
    const Item& item = line.item;
    // Used here as a test: a code that Simples knows has no place in the normal regime, and it
    // gets its own refusal before anything else is tried.
    if (simplesIcms(item.st, item)) return csosnOutsideSimples();
    if (item.isService()) return serviceTaxes(item);
    const auto icms = normalIcms(note, item);
    if (!icms) return noTaxGroup(item);

    Taxes taxes = taxesAround(*icms, note, line);
    // The NFC-e does the same for "040" as well.
    if (isOneOf(item.st, {"000", "060"})) takeProductContributions(taxes, line);
    if (note.settings.profile.has(manufacturesToOrder)) {
        // Under this profile "040" states 99 with zeros whatever the item holds, while "050" uses
        // 99 as the fallback for a situation that is not known.
        const Contribution other{"99"};
        if (item.st == "040") taxes.pis = taxes.cofins = other;
        if (item.st == "050") {
            taxes.pis = storedContribution(item.cstpis, item.pis, other);
            taxes.cofins = storedContribution(item.cstcofins, item.cofins, other);
        }
    }
    return taxes;
}

/// Of the companies without a registration only those of Bahia get the group, except under CST 60.
bool carriesShare(const Note& note, const Item& item, const Taxes& taxes) {
    const bool withheldEarlier = taxes.icms && item.st == "060";
    return sharesIcms(note) &&
           (!digitsOnly(note.customer.cpf).empty() || note.customer.address.state == "BA" || withheldEarlier);
}

}  // namespace

std::vector<Item> recomputedItems(const Note& note, Model model) {
    // Works on a copy, so the note keeps the amounts that were typed.
    std::vector<Item> items = note.items;
    if (note.settings.simples != "3") return items;
    for (Item& item : items) {
        if (item.isService()) continue;
        const Product* product = note.product(item.codigo);
        // The PIS rate alone decides for both contributions; COFINS is recomputed along with it,
        // even at a rate of zero. An unknown product counts as not contributing.
        const bool contributes = product && product->pis > 0;
        // The NF-e recomputes the ICMS of every "000" item that is not a service, the NFC-e just
        // where the product contributes.
        if (item.st == "000" && (contributes || model == Model::nfe)) item.icms = levyOn(item.value(), internalRate);
        if (!contributes) continue;

        // For a contributing product, a stored ICMS under any other code is cleared to zero.
        if (item.st != "000") item.icms = {};
        item.cstpis = item.cstcofins = "01";
        item.pis = levyOn(item.total1, product->pis);
        item.cofins = levyOn(item.total1, product->cofins);
    }
    return items;
}

Decimal approximateTaxOf(const Item& item, const ApproximateRates& rates) {
    const Decimal base = item.quantidade * item.unitario - item.desconto;
    // Rounding each part can move the sum by a cent: a base of 1.10 at 13.45 and 17 gives 0.15 +
    // 0.19 = 0.34, while one rounding of the sum would give 0.33.
    return levyOn(base, rates.federal).value + levyOn(base, rates.state).value;
}

// The code is passed apart from the item because the NFC-e may derive it from the CFOP. Code 500
// comes back without its withheld amounts, which the NF-e adds afterwards.
std::optional<Icms> simplesIcms(const std::string& csosn, const Item& item) {
    if (csosn == "101") return Icms{.code = csosn, .credit = item.icms};
    if (isOneOf(csosn, {"102", "103", "300", "400", "500"})) return Icms{.code = csosn};
    if (isOneOf(csosn, {"201", "202", "203"})) return Icms{.code = csosn, .substitution = item.substitution};
    if (csosn == "900") return Icms{.code = csosn, .own = item.icms, .substitution = item.substitution};
    return std::nullopt;
}

std::optional<Icms> normalIcms(const Note& note, const Item& item) {
    const Decimal rate = icmsRateFor(note.customer);
    if (item.st == "000") {
        Levy own = levyOn(item.total1, internalRate);
        // A stored amount wins over the computed one, but base and rate stay: a total of 10 with
        // 1.53 stored states 10.00, 17.00 and 1.53.
        if (item.icms.value > 0) own.value = item.icms.value;
        return Icms{.code = "00", .own = own};
    }
    if (item.st == "010") {
        return Icms{
            .code = "10", .own = Levy{item.icms.base, rate, item.icms.value}, .substitution = item.substitution};
    }
    if (item.st == "020") {
        // The percentage stated as the reduction is also the part of the total that is taxed.
        const Decimal reduction = note.settings.profile.has(typesBaseReduction) ? note.baseReduction : fixedReduction;
        // With a total of 10 and 41.18 the base is 4.118, and at 17 the tax is 0.70.
        return Icms{.code = "20", .reduction = reduction, .own = levyOn(percentOf(item.total1, reduction), rate)};
    }
    // Drops the leading digit of the origin: "040" becomes "40".
    if (isOneOf(item.st, {"040", "041", "050"})) return Icms{.code = item.st.substr(1)};
    if (item.st == "060") return Icms{.code = "60", .withheld = item.substitution};
    return std::nullopt;
}

Decimal icmsRateFor(const Customer& customer) {
    return customer.address.state == "ES" ? internalRate : interstateRate;
}

bool sharesIcms(const Note& note) {
    const Customer& customer = note.customer;
    return isInterstateConsumer(note.emitter.homeState, customer.address.state, customer.cpf, customer.registration);
}

Result<Taxes> nfceTaxes(const Note& note, const Line& line) {
    const Item& item = line.item;
    // Tried whatever the regime, so a normal company's NFC-e accepts a CSOSN that its NF-e
    // refuses.
    if (const auto icms = simplesIcms(item.st, item)) return taxesAround(*icms, note, line);
    if (item.isService()) return serviceTaxes(item);
    // Reached when a Simples item has no CSOSN; the CFOP then stands in for it.
    if (note.settings.isSimples()) return nfceTaxesByCfop(note, line);

    const auto icms = normalIcms(note, item);
    if (!icms) return noTaxGroup(item);
    Taxes taxes = taxesAround(*icms, note, line);
    if (isOneOf(item.st, {"000", "040", "060"})) takeProductContributions(taxes, line);
    return taxes;
}

Result<Taxes> nfeTaxes(const Note& note, const Line& line) {
    auto taxes = note.settings.isSimples() ? nfeSimplesTaxes(note, line) : nfeNormalTaxes(note, line);
    // A refusal holds no taxes, so it must leave before the lines below change them.
    if (!taxes) return taxes;

    const Item& item = line.item;
    if (note.header.undoesAnother()) taxes->approximate = 0;
    if (carriesShare(note, item, *taxes)) {
        // A sale that did not pass through a note dialog has no share stored.
        taxes->share = item.share.interstateRate > 0
                           ? item.share
                           : interstateShareOf(item.total1, note.emitter.homeState, note.customer.address.state,
                                               note.customer.stateRate);
    }
    return taxes;
}

}  // namespace orvak::documents
