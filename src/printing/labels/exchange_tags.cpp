#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Clothing tags that carry an exchange notice, with bar code, description, code, size and most with a price.

namespace orvak::printing::labels {
namespace {

const Setup tagStock14 = {Block::b, {HeatRule::fixed, "H14"}};

/// The two-letter mark of the installation for which the layout was made.
constexpr std::string_view quintamorelMark = "QM";
/// The web address of the installation for which `dervanti` was made, in its twenty places.
constexpr std::string_view dervantiAddress = "WWW.DERVANTI.COM.BR ";

std::string cashPrice(const Label& label) {
    return twoDecimals(label.product().venda);
}

/// The price typed on the label list.
std::string listPrice(const Label& label) {
    return pricedTrimmed(label.row.prazo, "9,999.99");
}

std::vector<Record> quintamorelTag() {
    return {
        {across("122300001850045", {"0185", "0320"}), text(std::string{quintamorelMark})},
        {across("111100001740005", {"0135", "0270"}), text("ESTA ETIQ. E INDISPENSAVEL")},
        {across("111100001670005", {"0135", "0270"}), text("  PARA TROCA DO PRODUTO.")},
        {across("1F1205001050005", {"0135", "0270"}), barCode()},
        {across("121100000890005", {"0135", "0270"}), description(1, 20)},
        {across("121100000740005", {"0135", "0270"}), description(21, 40)},
        {across("121100000560005", {"0135", "0270"}), prefixed("REF: ", code())},
        {across("132100000350045", {"0185", "0320"}), size()},
        {across("122200000100020", {"0150", "0280"}), [](const Label& label) { return "R$ " + cashPrice(label); }},
    };
}

std::vector<Record> brandTag() {
    const auto brand = [](const Label& label) { return label.choices.brand; };
    return {
        {across("141100001790020", {"0175"}), brand},
        {across("1F1203501230028", {"0181"}), barCode()},
        {across("121100001120006", {"0166"}), description(1, 18)},
        {across("121100001000006", {"0166"}), description(19, 36)},
        {across("141100000820115", {"0270"}), prefixed(" ", size())},
        {across("191100400750006", {"0166"}), prefixed("REF:", codeFirst(4))},
        {across("111100000690006", {"0166"}), text(std::string{keepForExchange})},
        {across("111100000620006", {"0166"}), text(std::string{forExchange})},
        {across("141100000270120", {"0280"}), prefixed(" ", size())},
        {{"1F1202300210025", "1F1202300220185"}, barCode()},
        {across("191100400020025", {"0185"}), prefixed("REF:", codeFirst(4))},
    };
}

std::vector<Record> brandSticker() {
    const auto brand = [](std::size_t first, std::size_t last) {
        return [=](const Label& label) { return chars(label.choices.brand, first, last); };
    };
    const auto sizeInCode = [](const Label& label) { return " " + chars(label.row.codigo, 6, 7); };
    const auto lot = [](const Label& label) { return (label.column < 2 ? " " : "") + label.choices.lot; };
    return {
        {across("131100001900005", {"0140", "0275"}), brand(1, 15)},
        {across("131100001750005", {"0140", "0275"}), brand(16, 25)},
        {across("111100001650005", {"0140", "0275"}),
         firstAndOthers(text("ESTA ETIQUETA E INDISPENSAVEL"),
                        text("ESTA ETIQUETA " + std::string{eAcute850} + " INDISPENSAVEL"))},
        {across("111100001550005", {"0140", "0275"}), text("   PARA TROCA DO PRODUTO.")},
        {across("1F2205000900020", {"0155", "0290"}), barCode()},
        {across("121100000650020", {"0155", "0290"}), text("REF:")},
        {across("131100000650020", {"0155", "0290"}), prefixed("    ", codeFirst(9))},
        {across("191100000500005", {"0140", "0275"}), prefixed(" ", description(1, 23))},
        {across("191100000400005", {"0140", "0275"}), prefixed(" ", description(24, 28))},
        {across("132100000180040", {"0180", "0310"}), sizeInCode},
        {{"121100000050005", "121100000050140", "121100000050280"}, lot},
        {across("121100000050070", {"0200", "0340"}), [](const Label& label) { return " R$ " + cashPrice(label); },
         answeredYes()},
    };
}

std::vector<Record> komiTag() {
    const auto price = [](const Label& label) { return "R$ " + listPrice(label); };
    return {
        {across("191100001900020", {"0220"}), text("ESTA ETIQUETA E INDISPENSAVEL ")},
        {across("191100001810020", {"0220"}), text("       PARA TROCA DO PRODUTO.")},
        {across("1F1205001200035", {"0230"}), barCode()},
        {{"132100001510150", "132100001500340"}, size()},
        {across("112200001080015", {"0210"}), prefixed("REF:", codeTrimmed())},
        {across("112200000950015", {"0210"}), price},
        {across("191100000700015", {"0210"}), description(1, 24)},
        {across("191100000600015", {"0210"}), descriptionFrom(25)},
        {across("1F1202500250040", {"0240"}), barCode()},
        {across("132100000350150", {"0350"}), size()},
        {across("121100000120100", {"0300"}), price},
        {across("121100000120015", {"0213"}), prefixed("REF:", codeTrimmed())},
    };
}

std::vector<Record> komiSticker() {
    return {
        {across("131100000350010", {"0132", "0250"}), code()},
        {across("111100000250005", {"0125", "0243"}), description(1, 20)},
        {across("111100000170005", {"0125", "0243"}), description(21, 39)},
        {across("121100000050025", {"0140", "0260"}), [](const Label& label) { return " R$ " + listPrice(label); }},
    };
}

std::string priceCode(const Label& label) {
    return trim(label.row.codigo) + wholePart(label.product().prazo) + wholePart(label.product().venda);
}

/// What the two tags of three parts share; the first label of a format lies on the right.
std::vector<Record> threePartTag() {
    return {
        {across("111100002240205", {"0010"}), text(" TROCA SOMENTE NO PRAZO DE 15 DIAS")},
        {across("111100002160205", {"0010"}), text(" COM ESTA ETIQ. FIXADA NA MERCADORIA.")},
        {across("121100002010205", {"0010"}), queueDescription(1, 28)},
        {across("121100001870205", {"0010"}), queueDescription(29, 30)},
        {across("132100001710310", {"0121"}), prefixed(" ", size())},
        {across("1F1203001460210", {"0010"}), barCode()},
    };
}

std::vector<Record> dervanti() {
    std::vector<Record> records = {
        {across("131100002510200", {"0010"}), text(" " + std::string{dervantiAddress})},
        {across("121100002370260", {"0070"}), priceCode},
    };
    std::ranges::move(threePartTag(), std::back_inserter(records));
    std::vector<Record> stubs = {
        {across("121100001170215", {"0010"}), priceCode},
        {across("121100000520215", {"0010"}), priceCode},
        {across("132100001070310", {"0121"}), prefixed(" ", size())},
        {across("132100000430310", {"0121"}), prefixed(" ", size())},
        {across("1F1202500810210", {"0010"}), barCode()},
        {{"1F1202500190210", "1F1202500150010"}, barCode()},
    };
    std::ranges::move(stubs, std::back_inserter(records));
    return records;
}

std::vector<Record> brevinha() {
    const auto price = [](const Label& label) { return "R$" + priced(label.product().venda, " 999.99"); };
    std::vector<Record> records = {
        {across("131100002510245", {"0055"}), text(" X X E X X")},
        {across("121100002370260", {"0070"}), codeTrimmed()},
    };
    std::ranges::move(threePartTag(), std::back_inserter(records));
    std::vector<Record> stubs = {
        {across("121100001360315", {"0115"}), price},
        {across("121100000710315", {"0115"}), price},
        {across("121100000050315", {"0115"}), price},
        {across("121100001170215", {"0010"}), queueDescription(1, 28)},
        {across("121100000520215", {"0010"}), queueDescription(1, 28)},
        {{"132100000900310", "132100000900121"}, firstAndOthers(size(), prefixed(" ", size()))},
        {{"1F1202200820210", "1F1202200830010"}, barCode()},
        {across("121100000710220", {"0020"}), codeTrimmed()},
        {across("121100000050220", {"0020"}), codeTrimmed()},
        {across("132100000270310", {"0121"}), prefixed(" ", size())},
        {{"1F1202200190210", "1F1202200200010"}, barCode()},
    };
    std::ranges::move(stubs, std::back_inserter(records));
    return records;
}

}  // namespace

std::vector<Layout> exchangeTags() {
    return {
        {.name = "QUINTAMOREL1", .setup = tagStock14, .columns = 3, .records = quintamorelTag()},
        // A caller's own format opens with this label, in its first column.
        {.name = "ETQCLIENTE", .setup = tagStock14, .records = quintamorelTag()},
        {.name = "MR199", .setup = {Block::b, {HeatRule::unlessSet, "H14"}}, .columns = 2, .records = brandTag()},
        {.name = "MR200",
         .setup = {Block::b, {HeatRule::unlessSet, "H12"}},
         .columns = 3,
         .questions = {"Imprimir etiqueta com preço?"},
         .records = brandSticker()},
        // These two leave the print file alone: their batch sends the stream file itself.
        {.name = "komi", .setup = tagStock14, .columns = 2, .records = komiTag(), .handOff = HandOff::batchWithoutCopy},
        {.name = "komi1",
         .setup = {Block::b, {HeatRule::fixed, "H14"}, {{"O0220", "O0000"}, {"M0750", "M0532"}}},
         .columns = 3,
         .records = komiSticker(),
         .handOff = HandOff::batchWithoutCopy},
        {.name = "dervanti", .setup = tagStock14, .columns = 2, .records = dervanti()},
        {.name = "brevinha", .setup = tagStock14, .columns = 2, .records = brevinha()},
    };
}

}  // namespace orvak::printing::labels
