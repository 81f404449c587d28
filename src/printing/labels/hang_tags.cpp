#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Clothing hang tags on the tag stock: the upper part with the exchange notice, and a stub with the size and the price
// or a second bar code.

namespace orvak::printing::labels {
namespace {

const Setup tagStock14 = {Block::b, {HeatRule::fixed, "H14"}};
constexpr std::size_t nineCharacters = 9;

/// The two brands of the installation for which `TOLMAREN` was made, nine characters each.
constexpr std::string_view firstBrand = "TOLMAREN ";
constexpr std::string_view secondBrand = "TOLMA KID";
constexpr std::string_view brandQuestion = "Marca TOLMAREN ?";

std::string tagPrice(const Label& label) {
    return pricedTrimmed(label.product().venda, " 9999.99");
}

std::string shortReference(const Label& label) {
    return chars(label.row.codigo, 1, length(trim(label.row.codigo)) <= 8 ? 4 : 5);
}

/// A nine-character code gives a reference of five; any other its first four places and a blank, so that a short
/// code keeps the tag's columns.
std::string referenceOf(const Label& label) {
    const std::string& code = label.row.codigo;
    return length(trim(code)) == nineCharacters ? chars(code, 1, 5) : chars(code, 1, 4) + " ";
}

std::vector<Record> tolmaren() {
    return {
        {{"141100001850005", "141100001850160"},
         [](const Label& label) { return "   " + std::string{label.yes(1) ? firstBrand : secondBrand}; }},
        {{"121100001070006", "121100001070166"}, description(1, 25)},
        {{"121100000940006", "121100000940166"}, descriptionFrom(26)},
        {{"141100000820115", "141100000820270"}, prefixed(" ", size())},
        {{"121100000820006", "121100000820166"}, prefixed("REF:", code())},
        {{"111100000710006", "111100000710166"}, text(std::string{keepForExchange})},
        {{"111100000630006", "111100000630166"}, text(std::string{forExchange})},
        {{"141100000270120", "141100000270280"}, prefixed(" ", size())},
        {{"131100000020101", "131100000030265"},
         [](const Label& label) { return " " + tagPrice(label); },
         answeredYes()},
        {{"111200000060098", "111200000060260"}, text("R$")},
        {{"121100000030006", "121100000030166"}, prefixed("REF:", code())},
    };
}

std::vector<Record> selvanioTag() {
    const auto colourOf = [](const Label& label) {
        const std::string& code = label.row.codigo;
        return length(trim(code)) == nineCharacters ? chars(code, 8, 9) : chars(code, 7, 8);
    };
    return {
        {across("1F1203001320017", {"0172"}), barCode()},
        {across("121100001190001", {"0161"}), description(1, 24)},
        {across("121100001040001", {"0161"}), description(25, 48)},
        {across("121100000880001", {"0161"}), prefixed("REF:", referenceOf)},
        {across("121100000880060", {"0220"}), text("     TAM:")},
        {across("141100000880120", {"0280"}), size()},
        {across("111100000780001", {"0161"}), text(std::string{keepForExchange})},
        {across("111100000670001", {"0161"}), text(std::string{forExchange})},
        {{"1F1201500210040", "1F1201500300200"}, barCode()},
        {across("421100000020010", {"0167"}), text(" SELVANIO")},
        {across("121100000350015", {"0170"}), text("MODAS")},
        {across("121100000100092", {"0243"}),
         [](const Label& label) { return "R$" + priced(label.product().venda, " 999.99"); }, answeredYes()},
        {across("111100000100015", {"0176"}),
         [=](const Label& label) {
             return "TAM: " + label.row.tam + (label.column == 0 ? "  COR: " : "  COR:") + colourOf(label);
         }},
        {across("111100000030015", {"0176"}), prefixed("REF: ", referenceOf)},
    };
}

/// `ZELMORA`; `KASTELUN` is the same tag without the brand, a little lower.
std::vector<Record> zelmora(bool brand) {
    const auto pick = [brand](std::string_view zelmora, std::string_view zelmoraRight, std::string_view kastelun,
                              std::string_view kastelunRight) {
        return brand ? across(zelmora, {zelmoraRight}) : across(kastelun, {kastelunRight});
    };
    std::vector<Record> records = {
        {pick("1F1203001320017", "0172", "1F1203001230017", "0172"), barCode()},
        {pick("121100001190001", "0161", "121100001070001", "0161"), description(1, 28)},
        {pick("121100001040001", "0161", "121100000940001", "0161"), descriptionFrom(29)},
        {pick("141100000910110", "0265", "141100000820110", "0265"), size()},
        {pick("121100000880001", "0161", "121100000820001", "0161"), prefixed("REF:", code())},
        {pick("111100000730001", "0161", "111100000710001", "0161"), text(std::string{keepForExchange})},
        {pick("111100000590001", "0161", "111100000630001", "0161"), text(std::string{forExchange})},
        {pick("141100000270115", "0270", "141100000270115", "0274"), prefixed(" ", size())},
        {pick("1F1202300200020", "0177", "1F1202300210020", "0180"), barCode()},
        {pick("131100000020080", "0232", "131100000020085", "0240"),
         [](const Label& label) { return (label.column == 0 ? " " : "  ") + tagPrice(label); }},
        {pick("111200000060073", "0225", "111200000060081", "0236"), firstAndOthers(text(" R$"), text("  R$"))},
        {pick("111200000000015", "0173", "111200000030010", "0170"),
         firstAndOthers(prefixed("REF:", code()), prefixed(" REF:", code()))},
    };
    if (brand) {
        records.insert(records.begin(), {across("141100001850005", {"0160"}), text("   ZELMORA")});
        records.insert(records.end() - 3,
                       {across("421100000020010", {"0167"}), firstAndOthers(text(" ZELMORA "), text(" ZELMORA"))});
    }
    return records;
}

std::vector<Record> vasko() {
    return {
        {across("121100001630015", {"0213"}), text("ESTA ETIQ. E INDISPENSAVEL")},
        {across("121100001490015", {"0213"}), text("  PARA TROCA DO PRODUTO.")},
        {across("1F1205000750035", {"0230"}), barCode()},
        {across("121100000590015", {"0210"}), description(1, 28)},
        {across("121100000440015", {"0210"}), descriptionFrom(29)},
        {across("132100000260150", {"0350"}), size()},
        {across("122200000260015", {"0210"}), prefixed("REF:", shortReference)},
    };
}

std::vector<Record> vasko2() {
    return {
        {across("1F1203501360028", {"0181"}), barCode()},
        {across("121100001200006", {"0166"}), description(1, 25)},
        {across("121100001070006", {"0166"}), descriptionFrom(26)},
        {across("141100000820115", {"0270"}), prefixed(" ", size())},
        {across("141100000820006", {"0166"}), prefixed("REF:", shortReference)},
        {across("111100000710006", {"0166"}), text(std::string{keepForExchange})},
        {across("111100000630006", {"0166"}), text(std::string{forExchange})},
        {across("141100000270120", {"0280"}), prefixed(" ", size())},
        {across("1F1202300280025", {"0185"}), barCode()},
        {across("141100000030006", {"0166"}), prefixed("REF:", shortReference)},
    };
}

std::vector<Record> rodemalta() {
    return {
        {across("141100001800030", {"0165", "0300"}), text("  TORVE ")},
        {across("111100001650005", {"0140", "0275"}),
         text("ESTA ETIQUETA " + std::string{eAcute850} + " INDISPENSAVEL")},
        {across("111100001550005", {"0140", "0275"}), text("PARA TROCA DO PRODUTO.")},
        {across("1F2205000800020", {"0155", "0290"}), barCode()},
        {across("121100000550020", {"0155", "0290"}), text("REF:")},
        {across("131100000550020", {"0155", "0290"}), prefixed("    ", codeFirst(9))},
        {across("121100000400005", {"0140", "0275"}), prefixed(" ", description(1, 20))},
        {across("132100000180005", {"0140", "0275"}), prefixed("   ", size())},
    };
}

}  // namespace

std::vector<Layout> hangTags() {
    return {
        {.name = "TOLMAREN",
         .setup = {Block::b, {HeatRule::unlessSet, "H14"}},
         .columns = 2,
         .questions = {"Etiqueta com Preco ?", brandQuestion},
         .records = tolmaren()},
        {.name = "Selv",
         .setup = tagStock14,
         .columns = 2,
         .questions = {"Imprimir a etiqueta com preço?"},
         .records = selvanioTag()},
        {.name = "ZELMORA", .setup = tagStock14, .columns = 2, .records = zelmora(true)},
        {.name = "KASTELUN", .setup = tagStock14, .columns = 2, .records = zelmora(false)},
        {.name = "ETQVASKO",
         .setup = {Block::b, {HeatRule::unlessSet, "H12"}},
         .columns = 2,
         .emptyTest = EmptyTest::blankFirstRow,
         .records = vasko()},
        {.name = "ETQVASKO2",
         .setup = {Block::b, {HeatRule::settingTrimmed}},
         .columns = 2,
         .emptyTest = EmptyTest::none,
         .records = vasko2()},
        {.name = "RODEMALTA", .setup = {Block::b, {HeatRule::unlessSet, "H12"}}, .columns = 3, .records = rodemalta()},
    };
}

}  // namespace orvak::printing::labels
