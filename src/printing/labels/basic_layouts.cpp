/*
 * Describes two label formats as data: each record pairs a position header with a function that
 * takes its text from the label being printed. Nothing is printed here, and the order of the
 * records is the order in which they are listed.
 */
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// The two layouts of the label stream itself: three small labels across, and the general label one a format.

namespace orvak::printing::labels {

std::vector<Layout> basicLayouts() {
    // The first nine characters of the product's code, counted from 1.
    const auto productCode = [](const Label& label) { return chars(label.product().codigo, 1, 9); };
    const auto cashPrice = [](const Label& label) { return " R$ " + priced(label.product().venda, "9,999.99"); };
    // The first format has three columns, so each header comes with two column entries, for the
    // second and third label. Its description is split after character 28, and the part from 29 on
    // is listed first. The second format has one column and lists no others.
    return {
        {
            .name = "KUB214E",
            .setup = {Block::a, {HeatRule::unlessSet, "H12"}},
            .columns = 3,
            .records =
                {
                    {across("111100100030000", {"0140", "0290"}), text("TROCA: COM ESTA ETIQUETA")},
                    {across("1F1201500100010", {"0150", "0300"}), barCode()},
                    {across("191100400400000", {"0140", "0290"}), productCode},
                    {across("111100100600000", {"0140", "0290"}), descriptionFrom(29)},
                    {across("111100100670000", {"0140", "0290"}), description(1, 28)},
                },
            .handOff = HandOff::port,
        },
        {
            .name = "etqgeral",
            .setup = {Block::a, {HeatRule::fixed, "H12"}},
            .records =
                {
                    {across("123300400800020"), description(1, 21)},
                    {across("123300400480020"), description(22, 42)},
                    {across("122201000100010"), codeTrimmed()},
                    {across("122301000100250"), cashPrice},
                },
        },
    };
}

}  // namespace orvak::printing::labels
