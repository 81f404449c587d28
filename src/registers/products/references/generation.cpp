/*
 * Writes the products that a clothing reference stands for. generate walks the colours, locking
 * each colour row before it writes that colour's sizes, and generateSizes builds a product code
 * for each size slot; mirror instead writes a single product under the reference's own code. Both
 * end in store, which updates an existing product or adds one through the same filling function.
 * What cannot be written goes into `skipped_`, and the pass continues.
 */
#include "registers/products/references/generation.h"

#include <algorithm>

#include "common/access/price_rights.h"
#include "common/settings/switches.h"
#include "data/tables/cor.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/tabcor.h"
#include "platform/base/text.h"

namespace orvak::registers {
namespace {

namespace cor = data::cor;
namespace estoque = data::estoque;
namespace familia = data::familia;
namespace tabcor = data::tabcor;
using tables::Row;

/// Of a size and of a colour, within a product's code.
constexpr std::size_t partLength = 2;
// Two characters of code and one separator, so codes start at 0, 3, 6 and so on.
constexpr std::size_t colourStride = 3;
constexpr std::size_t shortReferenceLength = 4;
/// The size slots that make products where references keep five characters: the last three never do.
constexpr int fiveCharacterSizeSlots = 13;

// Makes the size start at a fixed place: `123` gives `123` and one blank. A code longer than four
// characters, or the five-character switch, takes the full width of the field.
std::string codePrefix(const Row& reference, bool alwaysFive) {
    const std::string code = reference.padded(familia::codigo);
    return alwaysFive || length(trim(code)) > shortReferenceLength ? code : left(code, shortReferenceLength);
}

// Leaves out `preco2`, which goes to `compra` for generated products and to `consu` for mirrored
// ones.
void copyCommonFields(const Row& reference, Date day, Row& product) {
    product.set(estoque::desc, reference[familia::desc])
        .set(estoque::prazo, reference[familia::preco])
        .set(estoque::venda, reference[familia::preco1])
        .set(estoque::grupo, reference[familia::grupo])
        .set(estoque::subgrupo, reference[familia::subgrupo])
        .set(estoque::modelo, reference[familia::modelo])
        .set(estoque::codesp, reference[familia::ref_a])
        .set(estoque::tipo, "L")
        .set(estoque::prsug, reference[familia::prsug])
        .set(estoque::codfor, reference[familia::codfor])
        .set(estoque::cf, reference[familia::cf])
        .set(estoque::ccf, reference[familia::clf])
        .set(estoque::emb, reference[familia::und])
        .set(estoque::dt_alt, day);
}

}  // namespace

std::vector<std::string> coloursOf(const Row& reference) {
    const std::string slots = reference.padded(familia::cores);
    std::vector<std::string> colours;
    // A gap ends the list: `01-07-  -12` gives 01 and 07, and 12 is not read.
    for (std::size_t at = 0; !isBlank(mid(slots, at, partLength)); at += colourStride) {
        colours.push_back(mid(slots, at, partLength));
    }
    return colours;
}

ProductGenerator::ProductGenerator(const common::Station& station)
    : station_{station},
      // The products carry the prices of their references, which asked the user's rights as they were written.
      products_{common::ownFlow(station, station.file(estoque::table)).open()},
      colours_{station.open(cor::table)},
      colourNames_{station.open(tabcor::table)} {}

void ProductGenerator::generate(const Row& reference) {
    if (station_.switches().msemcor) return generateSizes(reference, "");

    // The rows must exist before the loop locks them, or a missing one would be taken for one held
    // elsewhere.
    registerColours(reference);
    const std::string code = reference[familia::codigo];
    for (const std::string& colour : coloursOf(reference)) {
        // Held for the whole pass, so that two terminals do not add the same products.
        auto row = colours_.lock(cor::byRefCodigo, {code, colour});
        if (!row) {
            // None of this colour's sizes are written in this pass; the other colours go on.
            skipped_.push_back(code + " cor " + colour);
            continue;
        }
        // registerColours adds rows without a name, so the name is filled in here, from an empty
        // row if `tabcor` lacks the colour.
        row->set(cor::desc, colourNames_.find(tabcor::byCodigo, colour).value_or(Row{})[tabcor::desc]);
        row->commit();
        generateSizes(reference, colour);
    }
}

void ProductGenerator::generateSizes(const Row& reference, const std::string& colour) {
    const bool fiveCharacters = station_.switches().referenciacom5digito;
    const std::string prefix = codePrefix(reference, fiveCharacters);
    const int lastSlot = fiveCharacters ? fiveCharacterSizeSlots : familia::tamN.last();
    for (int slot = familia::tamN.first(); slot <= lastSlot; ++slot) {
        // Sizes fill two characters, so reference `1234`, size `M` and colour `07` make `1234M 07`
        // under the four-character prefix.
        const std::string size = padRight(reference[familia::tamN[slot]], partLength);
        // A blank size adds no product, but one already stored under that code is still rewritten.
        store(prefix + size + colour, !isBlank(size), [&](Row& product) {
            copyCommonFields(reference, station_.day(), product);
            product.set(estoque::compra, reference[familia::preco2]);
            // A `classi` already on the product is kept, whereas the reference's `csosn` replaces
            // the product's whenever it is filled.
            if (product[estoque::classi].empty()) product.set(estoque::classi, reference[familia::ncm]);
            if (!reference[familia::csosn].empty()) product.set(estoque::csosn, reference[familia::csosn]);
        });
    }
}

void ProductGenerator::mirror(const Row& reference) {
    store(reference[familia::codigo], true, [&](Row& product) {
        copyCommonFields(reference, station_.day(), product);
        product.set(estoque::consu, reference[familia::preco2]);
    });
}

void ProductGenerator::registerColours(const Row& reference) {
    const std::string code = reference[familia::codigo];
    for (const std::string& colour : coloursOf(reference)) {
        // Makes repeated calls harmless: generate comes here again for references whose colours
        // the closing has already registered.
        if (colours_.contains(cor::byRefCodigo, {code, colour})) continue;
        colours_.append(colours_.blank().set(cor::ref, code).set(cor::codigo, colour));
    }
}

void ProductGenerator::store(const std::string& code, bool mayAdd, const Filling& fill) {
    if (const auto found = products_.find(estoque::byCodigo, code)) {
        // Blank size slots share one code, so a product that could not be updated once is neither
        // tried nor listed again.
        if (std::ranges::count(skipped_, code) == 0 && !products_.update(*found, fill)) skipped_.push_back(code);
    } else if (mayAdd) {
        Row product = products_.blank();
        fill(product.set(estoque::emp, station_.emp()).set(estoque::codigo, code));
        products_.append(product);
    }
}

}  // namespace orvak::registers
