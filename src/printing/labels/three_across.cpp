/*
 * Describes small adhesive labels as lists of records, from which threeAcross() and shortLabels()
 * build the layouts. Each record sets the headers for the labels side by side, the function that
 * makes the text and, in some, a condition on the operator's answer. Records with such a condition
 * depend on the question in their layout, so the two have to be changed together.
 */
#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Small adhesive labels three across, and the short-label stock's labels (two or three across).

namespace orvak::printing::labels {
namespace {

// Shared by five layouts in both lists; a new heat here changes all of them. Layouts with another
// heat write out their own setup.
const Setup smallStock13 = {Block::a, {HeatRule::fixed, "H13"}};

// Formats the product's `venda` by the given picture. The callers put the currency sign or blanks
// in front, because these differ between labels.
std::string cashPrice(const Label& label, std::string_view picture) {
    return priced(label.product().venda, picture);
}

// The first two records take the same place, and their opposite conditions let one of them
// through: yes gives "  R$ " and the price, no gives the exchange notice. Without the conditions
// both texts would be printed over each other.
std::vector<Record> veskanorSticker() {
    const auto withPrice = [](const Label& label) { return "  R$ " + cashPrice(label, "999.99"); };
    return {
        {across("121100100560012", {"0148", "0288"}), withPrice, answeredYes()},
        {across("111100100560012", {"0148", "0288"}), text(" " + std::string{exchangeOnlyWith}), answeredNo()},
        {across("1F1201500300020", {"0160", "0290"}), barCode()},
        {across("111100100200012", {"0150", "0290"}), description(1, 28)},
        {across("120000400030012", {"0150", "0290"}), prefixed("REF:", codeTrimmed())},
        {across("132001000030105", {"0240", "0380"}), size()},
    };
}

// The price has no condition here, so this layout needs no question.
std::vector<Record> quintamorelSticker() {
    return {
        {across("121100100650000", {"0138", "0278"}), prefixed(" REF: ", codeTrimmed())},
        {across("1F1201500350006", {"0150", "0280"}), barCode()},
        {across("111100100250000", {"0140", "0280"}), description(1, 28)},
        {across("120000400080000", {"0140", "0280"}),
         [](const Label& label) { return " R$ " + twoDecimals(label.product().venda); }},
        {across("122001000080090", {"0235", "0375"}), size()},
    };
}

// The first label's notice has no leading blank and the others have one. The description's headers
// are written out because they differ near the start as well (12 for the first label, 11 for the
// others), while across() is given nothing but new endings.
std::vector<Record> trevalindoSticker() {
    const std::string notice{exchangeOnlyWith};
    return {
        {across("111100100650000", {"0138", "0278"}), firstAndOthers(text(notice), text(" " + notice))},
        {across("1F1201500350006", {"0150", "0280"}), barCode()},
        {{"121100100250000", "111100100250140", "111100100250280"}, description(1, 28)},
        {across("120000400080000", {"0140", "0280"}), prefixed("REF:", codeTrimmed())},
        {across("122001000080090", {"0235", "0375"}), size()},
    };
}

// The currency sign and the amount are separate fields, at 0003 and 0023 on the first label, so
// moving one means moving the other. Written-out headers keep small differences before the last
// four digits, such as 0310003 on the first label against 0300148 on the second.
std::vector<Record> golmSticker() {
    return {
        {across("1F1201500400010", {"0150", "0290"}), barCode()},
        {{"111100100310003", "111100100300148", "111100100300290"}, prefixed(" ", description(1, 28))},
        {across("120000400170003", {"0145", "0285"}), prefixed(" REF:", codeTrimmed())},
        {{"112101000070003", "112001000070145", "112101000070285"}, text(" R$")},
        {across("112201000030023", {"0165", "0305"}),
         [](const Label& label) { return " " + pricedTrimmed(label.product().venda, " 9999.99"); }},
    };
}

// The price stays 5 to the right of the description on each label: 0005 and 0010, 0100 and 0105,
// 0200 and 0205.
std::vector<Record> kubanoSticker() {
    return {
        {across("111100100300005", {"0100", "0200"}), description(1, 28)},
        {across("191200200030010", {"0105", "0205"}),
         [](const Label& label) { return "R$ " + twoDecimals(label.product().venda); }},
    };
}

// The price has no counterpart for the answer no, so its place then stays empty.
std::vector<Record> selvanioSticker() {
    return {
        {across("431100100200125", {"0265", "0401"}),
         [](const Label& label) { return " " + cashPrice(label, "999.99"); }, answeredYes()},
        {across("191100100680020", {"0165", "0300"}), text("SELVANIO MODAS")},
        {across("1F1202000350005", {"0145", "0280"}), barCode()},
        {across("111100100250005", {"0145", "0280"}), description(1, 28)},
        {across("121100100050005", {"0145", "0280"}), prefixed("REF:", codeTrimmed())},
        {across("132100100050090", {"0230", "0365"}), size()},
    };
}

// As with the first sticker, price and notice share one place and exclude each other by the
// answer. The first label has a blank after "REF:" that the others lack.
std::vector<Record> tibaldSticker() {
    return {
        {across("121100100680005", {"0143", "0288"}),
         [](const Label& label) { return "  R$ " + cashPrice(label, "999.99"); }, answeredYes()},
        {across("111100100680005", {"0143", "0288"}), text(" " + std::string{exchangeOnlyWith}), answeredNo()},
        {across("1F1202300300005", {"0145", "0290"}), barCode()},
        {across("111100100200005", {"0145", "0290"}), description(1, 28)},
        {across("120000400050005", {"0145", "0290"}),
         firstAndOthers(prefixed("REF: ", codeTrimmed()), prefixed("REF:", codeTrimmed()))},
    };
}

// For two columns: each field has one further ending or a pair of whole headers. The notice is
// printed without a question.
std::vector<Record> lindaverSticker() {
    return {
        {across("111100100700005", {"0145"}), text(std::string{exchangeOnlyWith})},
        {{"1F1202500350005", "1F1202500350133"}, barCode()},
        {across("111100100250005", {"0145"}), description(1, 28)},
        {across("121100100080005", {"0145"}), prefixed("REF:", codeTrimmed())},
        {across("132100100080095", {"0235"}), size()},
    };
}

}  // namespace

// VESK is the one layout here whose records look at an answer, and so the one with a question.
std::vector<Layout> threeAcross() {
    return {
        {.name = "kubano33x25",
         .setup = {Block::a, {HeatRule::unlessSet, "H12"}},
         .columns = 3,
         .records = kubanoSticker()},
        {.name = "VESK",
         .setup = smallStock13,
         .columns = 3,
         .questions = {"Etiqueta comPreço"},
         .records = veskanorSticker()},
        {.name = "QUINTAMOREL", .setup = smallStock13, .columns = 3, .records = quintamorelSticker()},
        {.name = "trevalindo sticker", .setup = smallStock13, .columns = 3, .records = trevalindoSticker()},
        {.name = "GOLM2", .setup = {Block::a, {HeatRule::setting}, {}, true}, .columns = 3, .records = golmSticker()},
    };
}

// The first two layouts need their question for the conditions in their records. LINDAVER has two
// columns, matching the two positions of each of its fields.
std::vector<Layout> shortLabels() {
    return {
        {.name = "SELVANIO2",
         .setup = smallStock13,
         .columns = 3,
         .questions = {"Etiqueta comPreço"},
         .records = selvanioSticker()},
        {.name = "TIBALD",
         .setup = smallStock13,
         .columns = 3,
         .questions = {"Etiqueta com Preço"},
         .records = tibaldSticker()},
        {.name = "LINDAVER",
         .setup = {Block::a, {HeatRule::unlessSet, "H14"}},
         .columns = 2,
         .records = lindaverSticker()},
    };
}

}  // namespace orvak::printing::labels
