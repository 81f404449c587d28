/*
 * Describes price-tag layouts as data: each record pairs its position strings with a callable that
 * gives the text and, for some, a condition. priceTags joins the record lists with names and
 * printer setup. The callables run only when a stream is composed, and read the product and the
 * choices from the label they are given, so one description serves every price mode and profile.
 */
#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Price tags on narrow stock: one format per queue row that the printer repeats, and four small tags across.

namespace orvak::printing::labels {
namespace {

/// A factor that was never set multiplies by one.
Decimal retailFactor(const Choices& choices) {
    return choices.mod3.isZero() ? Decimal{1} : choices.mod3;
}

std::string jewelleryPrice(const Label& label) {
    const Product& product = label.product();
    const Choices& choices = label.choices;
    switch (choices.priceMode) {
        case 1:
            if (choices.profile.has(trait::jewelleryTermPrice)) return "R$ " + priced(product.venda, "9999.99");
            if (choices.priceChoice == 2) return "R$ " + pricedTrimmed(product.prazo, "9999.99");
            return "R$ " + priced(product.venda * retailFactor(choices), " 9999.99");
        case 3:
            return " FT:" + priced(product.venda, "9999.99");
        default:
            return {};
    }
}

std::vector<Record> jewelleryTag() {
    // Cuts the settings text for two records, characters 1 to 13 and 14 to 40. The positions are
    // captured by value because the lambda runs after jewelleryTag has returned.
    const auto sbcod = [](std::size_t first, std::size_t last) {
        return [=](const Label& label) { return chars(label.choices.sbcod, first, last); };
    };
    // The two disguised records carry opposite conditions on one trait, so a tag shows either
    // prazo or compra and never both.
    return {
        {across("191100100350010"), text(" ETIQUETA DE GARANTIA")},
        {across("191100100160010"), prefixed(" ", description(1, 23))},
        {across("191100300280130"), prefixed(" ", code())},
        {across("111100200100010"), sbcod(1, 13)},
        {across("111100200030010"), sbcod(14, 40)},
        {across("191100200310017"), [](const Label& label) { return " " + disguised(label.product().prazo); },
         having(trait::jewelleryTermPrice)},
        {across("191100200250010"), [](const Label& label) { return " " + disguised(label.product().compra); },
         lacking(trait::jewelleryTermPrice)},
        {across("1F2201500050130"), barCode(13)},
        {across("191100200030060"), jewelleryPrice},
    };
}

// Prints venda whatever the price mode, since no record here looks at it.
std::vector<Record> oneColumn() {
    return {
        {across("121100000270152"), description(1, 22)},
        {across("121100000160155"), code()},
        {across("122100000010155"),
         [](const Label& label) { return "R$ " + pricedTrimmed(label.product().venda, " 9999.99"); }},
        {across("1F2201500010035"), barCode(13)},
    };
}

std::vector<Record> fourAcross() {
    // Columns count from 0, so the second tag across cuts the code to eight characters and the
    // others to ten.
    const auto codeOf = [](const Label& label) { return chars(label.product().codigo, 1, label.column == 1 ? 8 : 10); };
    const auto price = [](const Label& label) {
        // The answer changes only the mark before the amount; both forms print the same venda.
        return (label.yes() ? "FT:" : "R$:") + priced(label.product().venda, "999.99");
    };
    // The last two records test the same answer in opposite ways, so a label gets just one of
    // them. They differ in the position strings of the third and fourth columns.
    return {
        {{"121101000200008", "121101000200107", "121101000200202", "121101000200299"}, codeOf},
        {{"421101000070085", "421101000070185", "421101000070280", "421101000070375"}, text("VELD")},
        {{"121101000030008", "121101000030107", "121101000030202", "121101000030301"}, price, answeredYes()},
        {{"121101000030008", "121101000030107", "121110100030202", "121110100030301"}, price, answeredNo()},
    };
}

/// Group "011" shows a tenth of its cash price as the factor price, the others their cost.
std::optional<std::string> singleTagPrice(const Label& label) {
    // Shared by the WQ and selvanio1 tags. Mode 2 gives an empty text, whereas a mode not listed
    // gives no value at all.
    const Product& product = label.product();
    switch (label.choices.priceMode) {
        case 1:
            return " " + priced(product.venda, "9999.99");
        case 2:
            return std::string{};
        case 3: {
            // The group is trimmed first, so blanks before it do not matter, and longer groups
            // such as "0112" match too. There a venda of 80 prints as 8,00.
            const Decimal factor = trim(product.grupo).starts_with("011") ? product.venda / 10 : product.compra;
            return " FT:" + priced(factor, "9999.99");
        }
        default:
            return std::nullopt;
    }
}

std::vector<Record> wqTag() {
    return {
        {across("191100200300135"), code()},
        {across("111100100240008"), description(1, 20)},
        {across("111100100170008"), description(21, 40)},
        {across("191100000030010"), text(" WQ")},
        {across("191100200310010"), [](const Label& label) { return " " + disguised(label.product().compra); }},
        {across("191100200310065"),
         [](const Label& label) {
             // Only the comma is dropped, so a prazo of 12,50 prints as " 001250".
             return " 00" + replaceAll(pricedTrimmed(label.product().prazo, "9999.99"), ",", "");
         }},
        {across("1F2201500050130"), barCode(13)},
        {across("191100200030055"), singleTagPrice},
    };
}

// The dialog button for this layout sets no price mode, so singleTagPrice follows the mode the
// caller came with.
std::vector<Record> selvanioOneColumn() {
    return {
        {across("191100300280130"), prefixed(" ", code())},
        {across("111100100220005"), prefixed(" ", description(1, 20))},
        {across("191100100120010"), text(" SELVANIO")},
        {across("191100100040015"), text(" MODAS")},
        {across("1F2201500050130"), barCode(13)},
        {across("191100200030060"), singleTagPrice},
    };
}

// Holds what the repeated tags have in common, so a change here reaches all of them.
Layout repeatedTag(std::string_view name, Heat heat, std::vector<Record> records) {
    return {
        .name = name,
        .setup = {Block::c, heat},
        .copies = Copies::perQuantityLine,
        .ending = Ending::lineFeed,
        .emptyTest = EmptyTest::none,
        .records = std::move(records),
    };
}

}  // namespace

// The names are keys: the dialog table finds kubanoJoia, GOLM1, WQ and selvanio1 by them, and a
// rename must be made in both places. KUB214E1 sets asksFirst, so printQueue puts its question
// before it has read the queue.
std::vector<Layout> priceTags() {
    return {
        repeatedTag("kubanoJoia", {HeatRule::unlessSetTrimmed, "H13"}, jewelleryTag()),
        repeatedTag("GOLM1", {HeatRule::setting}, oneColumn()),
        repeatedTag("WQ", {HeatRule::settingTrimmed}, wqTag()),
        repeatedTag("selvanio1", {HeatRule::settingTrimmed}, selvanioOneColumn()),
        {
            .name = "KUB214E1",
            .setup = {Block::c, {HeatRule::fixed, "H17"}, {{"O0100", "O0000"}, {"f000", "F000"}}},
            .columns = 4,
            .questions = {"Etiqueta por Fator "},
            .asksFirst = true,
            .records = fourAcross(),
            .handOff = HandOff::port,
        },
    };
}

}  // namespace orvak::printing::labels
