/*
 * Brings the products up to date after references were edited. makeProductsOfReferences visits the
 * references that have a code, registers their colours and, under the `migualref` switch, mirrors
 * each one as a product. Without the switch it asks the user, takes a range of codes from askRange
 * and hands those rows to generate. One ProductGenerator serves the whole run and collects what it
 * could not write, which is told once at the end.
 */
#include "registers/products/references/closing.h"

#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "data/tables/familia.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "registers/products/references/generation.h"

namespace orvak::registers {
namespace {

namespace familia = data::familia;
using common::Station;
using forms::Key;
using tables::Row;

// Gives nothing when the form is closed without accepting. The range starts at the lowest and
// highest code, or as two empty texts where there are no rows.
std::optional<tables::Rows> askRange(Station& station, const tables::Table& references) {
    const tables::Rows all = references.rows(familia::byCodigo);
    std::string first = all.first().value_or(Row{})[familia::codigo];
    std::string last = all.last().value_or(Row{})[familia::codigo];

    forms::Form form{station.desktop(), "refgra_faixa", "Referência Grade"};
    auto& row = form.row();
    row.text("Referencia Inicial ", first, familia::codigo.width).upper();
    // Going forward out of the last field accepts the form; going back or clicking elsewhere just
    // moves on.
    row.text("Final", last, familia::codigo.width).upper().onLeave([&](Key key) {
        return forms::isBackward(key) || key == Key::click ? forms::Verdict::goOn() : form.accept();
    });
    form.buttons().button("Gerar", forms::Icon::check, [&] { form.accept(); }).primary();
    form.closeButton();
    if (!form.run()) return std::nullopt;
    // An empty final code means no limit at all: every row is taken, whatever the first code says.
    return last.empty() ? references.rows() : references.between(familia::byCodigo, first, last);
}

void generate(Station& station, ProductGenerator& generator, const tables::Rows& chosen, int recordCount) {
    auto progress = station.desktop().progress("Registro/Referencia em Processamento", chosen.count());
    for (const Row& reference : chosen) {
        progress.text(format("Registro/Referencia em Processamento {:>8}\nTotal de Registro {:>8}\nRefer. {}",
                             reference.number(), recordCount, reference[familia::codigo]));
        // A blank code makes nothing but still advances the bar, whose length counts it.
        if (!reference[familia::codigo].empty()) generator.generate(reference);
        progress.advance();
    }
}

void tellSkipped(const Station& station, std::span<const std::string> codes) {
    // With 12 codes skipped, the message says 12 and lists the first ten.
    constexpr std::size_t mostListed = 10;
    if (codes.empty()) return;
    station.tell(format("{}. Ficaram sem atualizar ({}):\n{}", common::rowInUseMessage, codes.size(),
                        join(codes.first(std::min(codes.size(), mostListed)), "\n")));
}

}  // namespace

void makeProductsOfReferences(Station& station) {
    ProductGenerator generator{station};
    // The generator holds the products open, so a day in place now stays so until the last product is written.
    if (!station.succeeded(common::requireDayInPlace(station))) return;
    // A reference without a code makes nothing: another station may still be typing into it.
    tables::Table references = station.open(familia::table);

    const bool areProducts = station.switches().migualref;
    for (const Row& reference : references.rows(familia::byCodigo)) {
        if (reference[familia::codigo].empty()) continue;
        if (areProducts) generator.mirror(reference);
        // Done for the whole table, even if the user then declines to make products.
        generator.registerColours(reference);
    }
    if (!areProducts && station.ask("Veriricar e cadastrar no produto acabado as referencias?" + spaces(22))) {
        if (const auto chosen = askRange(station, references)) {
            generate(station, generator, *chosen, references.recordCount());
        }
    }
    tellSkipped(station, generator.skipped());
}

}  // namespace orvak::registers
