/*
 * Builds layouts for bar-code labels and tags out of records, each pairing field headers with a
 * function that makes the field's text. Those functions are only created here; they run later,
 * when a label is passed to them. The builders in the unnamed namespace return the record lists,
 * and sizeModels() and listTags() join each list to its name, setup and number of columns. A list
 * and its column count belong together: with three columns, a field has to be placed for three
 * labels.
 */
#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// The general bar-code labels in three stock sizes, and the tags of the label lists.

namespace orvak::printing::labels {
namespace {

// Bounds start at 1 and are both included: description(1, 20) followed by trimmedDescription(21,
// 40) splits forty characters with none lost or repeated. They are captured by value because the
// returned function outlives this call, and references to them would dangle.
Data trimmedDescription(std::size_t first, std::size_t last) {
    return [=](const Label& label) { return trim(chars(label.product().desc, first, last)); };
}

// The date is read from the queue row, not the product, so two queued rows of one product can show
// different dates.
Data madeOn() {
    return [](const Label& label) { return shortLabelDate(label.row.dataeti); };
}

// across() takes the first label's whole header and a four-digit ending for each further label.
// The steps are uneven, so every ending is listed: the bar code stands at 0010, 0150 and 0285,
// which is 140 and then 135 further.
std::vector<Record> threeByThirtyThree() {
    return {
        {across("121100100670003", {"0140", "0280"}), description(1, 20)},
        {across("121100100540003", {"0140", "0280"}), trimmedDescription(21, 40)},
        {across("1F1202000200010", {"0150", "0285"}), barCode()},
        {across("120000400080005", {"0145", "0285"}), codeTrimmed()},
        {across("120000400080045", {"0185", "0325"}), prefixed(" FAB:", madeOn())},
    };
}

// A single text heads both the code (ending 0125) and the date (ending 0220). The blanks inside it
// put the second heading over the date, so moving either field means respacing the text.
std::vector<Record> eightyFiveByTwenty() {
    return {
        {{"122100100600010"}, description(1, 25)}, {{"122100100470010"}, trimmedDescription(26, 50)},
        {{"1F2202500080010"}, barCode()},          {{"121000400230120"}, text("  CODIGO         DATA DE FABRICACAO")},
        {{"122100400080125"}, codeTrimmed()},      {{"122100400080220"}, madeOn()},
    };
}

std::vector<Record> eightyByForty() {
    return {
        {{"122200101200010"}, description(1, 25)},
        {{"122200100950010"}, trimmedDescription(26, 50)},
        {{"1F2304000080010"}, barCode()},
        {{"121000400250173"}, text(" DATA DE FABRICACAO")},
        {{"121100400500180"}, prefixed(" REF.:", codeTrimmed())},
        {{"122000400080170"}, madeOn()},
    };
}

std::string productCode(const Label& label) {
    return label.product().codigo;
}

// Bar code, size, reference and full code are each listed twice for one tag, so a change to one of
// them usually belongs in both records. The second tag stands 200 further for bar code,
// description and size, but 195 further for reference and code.
std::vector<Record> sarvelo() {
    const auto reference = [](const Label& label) { return "REF.:" + chars(label.product().codigo, 1, 9); };
    return {
        {across("1F1203501280050", {"0250"}), barCode()},
        {across("121100001130030", {"0230"}), description(1, 24)},
        {across("121100001000030", {"0230"}), description(25, 48)},
        {across("141100001450030", {"0230"}), size()},
        {across("421100001000180", {"0375"}), reference},
        {across("422100001000195", {"0390"}), productCode},
        {across("141100000400030", {"0230"}), size()},
        {across("1F1203000250050", {"0250"}), barCode()},
        {across("421100000100180", {"0375"}), reference},
        {across("422100000100195", {"0390"}), productCode},
    };
}

std::vector<Record> tirvalia() {
    return {
        {across("120000400640003", {"0145", "0276"}), codeTrimmed()},
        {across("120000400640045", {"0185", "0318"}), size()},
        {across("121100100450003", {"0140", "0276"}), description(1, 21)},
        {across("121100100240003", {"0140", "0276"}), description(22, 42)},
    };
}

// Headers are written out in pairs that differ in their last four digits. The distance changes
// from field to field, such as 157 for the reference and 150 for the description.
std::vector<Record> kubanoTagOne() {
    return {
        {{"121100001500055", "121100001500212"},
         firstAndOthers(prefixed("REF.", codeTrimmed()), prefixed("REF.:", codeTrimmed()))},
        {{"121100001300010", "121100001300160"}, description(1, 24)},
        {{"191100001080010", "191100001080160"}, description(25, 48)},
        {{"141100000670020", "141100000670180"}, prefixed("TAM.:", size())},
        {{"1F1203500100015", "1F1203500100170"}, barCode()},
    };
}

}  // namespace

// One heat rule is shared by these layouts, so changing `stored` changes them together.
std::vector<Layout> sizeModels() {
    const Heat stored{HeatRule::settingTrimmed};
    return {
        {.name = "dt3x33x22",
         .setup = {Block::a, stored, {}, true},
         .columns = 3,
         .copies = Copies::perRow,
         .records = threeByThirtyThree()},
        {.name = "dt1x85x20",
         .setup = {Block::c, stored, {}, true},
         .quantity = "Q001",
         .records = eightyFiveByTwenty()},
        {.name = "dt1x80x40", .setup = {Block::c, stored, {}, true}, .quantity = "Q001", .records = eightyByForty()},
    };
}

std::vector<Layout> listTags() {
    return {
        {.name = "sarvelo",
         .setup = {Block::b, {HeatRule::unlessSet, "H13"}},
         .columns = 2,
         .questions = {"Imprimir a etiqueta com preço?"},
         .records = sarvelo()},
        {.name = "etqtirvalia", .setup = {Block::a, {HeatRule::unlessSet, "H12"}}, .columns = 3, .records = tirvalia()},
        {.name = "kubanoTag1",
         .setup = {Block::b, {HeatRule::unlessSet, "H13"}},
         .columns = 2,
         .records = kubanoTagOne()},
    };
}

}  // namespace orvak::printing::labels
