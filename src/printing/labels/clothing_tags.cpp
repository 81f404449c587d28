/*
 * Describes clothing tags as lists of records, each with a header per column, a function for its
 * text and, where needed, a condition. The builders below make one record list each, and the last
 * function joins them with set-up, columns and question into named layouts. Choices that depend on
 * the profile or on the user's answer are not made while the lists are built: they sit in the
 * conditions and text functions, which are given the label. The lists can therefore be built once
 * and serve every profile.
 */
#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Clothing tags two across on the tag stock: a main tag and a stub with a second bar code.

namespace orvak::printing::labels {
namespace {

// Shared by four of the layouts below, so a change here alters the heat and block of them all.
const Setup tagStock14 = {Block::b, {HeatRule::fixed, "H14"}};

// The caller picks the picture and puts the currency sign in front.
std::string cashPrice(const Label& label, std::string_view picture) {
    return priced(label.product().venda, picture);
}

// kubanoTag in profiles 14 and 514 cuts reference, size and colour from the code.
std::vector<Record> cutCodeTag() {
    // Every record of this list carries this condition. The other records of the same layout ask
    // for the opposite one, so a profile prints one set or the other, not a mixture.
    const Condition cut = having(trait::tagCutsTheCode);
    const auto parts = [](const Label& label) { return partsOf(label.row.codigo); };
    // The first bar code gives both headers in full, because they differ near the front as well as
    // in the column; across supplies only the column for the second label. Its size entry stands
    // apart from reference and colour, which share one line.
    return {
        {across("191100001680035", {"0210"}), description(1, 24), cut},
        {across("192200001450035", {"0210"}),
         [=](const Label& label) { return parts(label).reference + "    " + parts(label).colour; }, cut},
        {{"1F2203001050030", "1F1203001050200"}, barCode(), cut},
        {across("131100001050140", {"0312"}), [=](const Label& label) { return parts(label).size; }, cut},
        {across("121100000900018", {"0190"}), text("TROCA SOMENTE C/ ETIQUETA"), cut},
    };
}

// Holds the tags of all profiles in one list and lets the conditions choose. Main tag and stub
// each have their own bar code, size and reference, so a change to one usually has to be made to
// the other.
std::vector<Record> kubanoTagRecords() {
    const Condition general = lacking(trait::tagCutsTheCode);
    const Condition withColour = having(trait::tagShowsColour);
    // Profiles that show the colour print the whole code without its outer blanks; the others
    // print the first nine characters.
    const auto reference = [](const Label& label) {
        return label.choices.profile.has(trait::tagShowsColour) ? trim(label.row.codigo)
                                                                : chars(label.row.codigo, 1, 9);
    };
    // The main tag shows the price only if the answer was yes and the profile neither shows the
    // colour nor keeps the price to the stub.
    const auto withPrice = [](const Label& label) {
        const common::Profile profile = label.choices.profile;
        return !profile.has(trait::tagShowsColour) && !profile.has(trait::tagPriceOnStubOnly) && label.yes();
    };
    // The same test without the stub-only trait: with that trait and a yes, the price is missing
    // from the main tag and still appears on the stub.
    const auto stubPrice = [](const Label& label) {
        return !label.choices.profile.has(trait::tagShowsColour) && label.yes();
    };
    // Colour and price share one area of the tag. They cannot overprint each other, since both
    // price conditions require that the colour is not shown.
    const auto colour = [](const Label& label) { return "Cor:" + label.row.cor; };
    const auto price = [](const Label& label) { return "R$" + cashPrice(label, " 999.99"); };
    // A record takes a single condition, so this joins the general one with a further one. The
    // result holds copies of both, because it is used long after this function has returned.
    const auto both = [general](const Condition& more) {
        return [general, more](const Label& label) { return general(label) && more(label); };
    };
    std::vector<Record> records = cutCodeTag();
    // Records for the profiles that do not cut the code. In the first of them the accented letter
    // goes to the first label, and the second label gets a plain E.
    std::vector<Record> rest = {
        {across("191100001530005", {"0160"}),
         firstAndOthers(text("ESTA ETIQUETA " + std::string{eAcute850} + " INDISPENSAVEL"),
                        text("ESTA ETIQUETA E INDISPENSAVEL")),
         general},
        {across("191100001450020", {"0175"}), text("PARA TROCA DO PRODUTO."), general},
        {across("1F1203001050015", {"0170"}), barCode(), general},
        {across("141100001150123", {"0282"}), size(), general},
        {across("121100000940005", {"0160"}), description(1, 24), general},
        {across("121100000810005", {"0160"}), description(25, 48), general},
        {across("121100000670005", {"0160"}), prefixed("REF:", reference), general},
        {across("121200000670110", {"0270"}), colour, both(withColour)},
        {across("121200000670090", {"0240"}), price, both(withPrice)},
        {across("1F1201500210015", {"0170"}), barCode(), general},
        {across("141100000250123", {"0282"}), size(), general},
        {across("421100000020010", {"0165"}), [](const Label& label) { return label.choices.sbcod; }, general},
        {across("121100000050015", {"0170"}), reference, general},
        {across("121100000050095", {"0250"}), colour, both(withColour)},
        {across("121100000050090", {"0240"}), price, both(stubPrice)},
    };
    // The cut-code records come first, and the rest are moved behind them.
    std::ranges::move(rest, std::back_inserter(records));
    return records;
}

// The price and the two-line exchange notice take turns: yes prints the price, no prints the
// notice. The notice's second line has no condition and reaches the same result by returning an
// empty text on yes, so the two lines must be changed together.
std::vector<Record> veskanor1() {
    const auto price = [](const Label& label) { return " R$ " + cashPrice(label, "999.99"); };
    return {
        {across("141100001750001", {"0161"}), text("   VESKANOR")},
        {across("1F2203001280023", {"0183"}), barCode()},
        {across("121100001100001", {"0161"}), description(1, 28)},
        {across("142100000860081", {"0242"}), size()},
        {across("121100000880001", {"0161"}), prefixed("REF:", code())},
        {across("121100000750001", {"0161"}), price, answeredYes()},
        {across("111100000790001", {"0161"}), text("ESTA ETIQUETA É INDISPENSAVEL"), answeredNo()},
        {across("111100000720001", {"0161"}),
         [](const Label& label) { return label.yes() ? std::string{} : std::string{"PARA TROCA DO PRODUTO."}; }},
        {across("1F1201500270040", {"0201"}), barCode()},
        {across("111100000130040", {"0201"}), prefixed("TAM:", size())},
        {across("122100000130090", {"0251"}), size()},
        {across("111100000050040", {"0201"}), prefixed("REF:", code())},
        {across("421200000080022", {"0184"}), text("VESKANOR")},
    };
}

// The price stands on both the main tag and the stub, and a no leaves both places empty. The
// description is split after character 28, with the rest on the line below.
std::vector<Record> veskanor2() {
    const auto price = [](const Label& label) { return " R$ " + cashPrice(label, "999.99"); };
    return {
        {across("121100002230015", {"0213"}), text("ESTA ETIQ. E INDISPENSAVEL")},
        {across("121100002090015", {"0213"}), text("  PARA TROCA DO PRODUTO.")},
        {across("1F1205001350035", {"0230"}), barCode()},
        {across("121100001190015", {"0210"}), description(1, 28)},
        {across("121100001040015", {"0210"}), descriptionFrom(29)},
        {across("121100000860110", {"0300"}), text("TAM:")},
        {across("132100000860140", {"0340"}), size()},
        {across("112200000860015", {"0210"}), prefixed("REF:", code())},
        {across("112200000700015", {"0210"}), price, answeredYes()},
        {across("1F1202500250040", {"0230"}), barCode()},
        {across("132100000350150", {"0330"}), size()},
        {across("121100000120100", {"0300"}), price, answeredYes()},
        {across("121100000120015", {"0213"}), prefixed("REF:", code())},
    };
}

// Used by the two tags that follow; it works on the queued row's code, not on the product's.
std::string referenceOf(const Label& label) {
    return paddedReference(label.row.codigo);
}

// The colour is cut from the code here, unlike the first tag above, which prints the row's own
// colour field.
std::string colourOf(const Label& label) {
    return partsOf(label.row.codigo).colour;
}

/// The three-letter brand of the installation for which the layout was made.
constexpr std::string_view trevalindoBrand = "TRV";

// No record here tests the user's answer, so the price is printed on every tag. The answer counts
// only in the layout's entry below, where onNo names another layout.
std::vector<Record> trevalindoTag() {
    const std::string brand{trevalindoBrand};
    // Size and colour are joined with nothing between them; any gap comes from blanks within the
    // size itself.
    const auto sizeAndColour = [](const Label& label) { return label.row.tam + colourOf(label); };
    // Two texts differ between the first and second label by a blank or two only, which shifts
    // them slightly within their record. They are to be edited in pairs.
    return {
        {across("141100001850005", {"0160"}), firstAndOthers(text("    " + brand), text("    " + brand + " "))},
        {across("1F1203001320025", {"0182"}), barCode()},
        {across("121100001190001", {"0161"}), prefixed(" ", description(1, 24))},
        {across("121100001040001", {"0161"}), prefixed(" ", description(25, 48))},
        {across("121100000880001", {"0161"}), prefixed(" REF:", referenceOf)},
        {across("121100000880060", {"0220"}), text("  TAM:")},
        {across("141100000880110", {"0268"}), sizeAndColour},
        {across("111100000730001", {"0161"}), text("  TROCA EM ATE 7 DIAS SOMENTE")},
        {across("111100000620001", {"0161"}),
         firstAndOthers(text("       COM ESTA ETIQUETA.    "), text("     COM ESTA ETIQUETA.    "))},
        {across("1F1201500200035", {"0190"}), barCode()},
        {across("421100000020018", {"0175"}), text("   " + brand + "  ")},
        {across("121100000020080", {"0233"}), [](const Label& label) { return " R$" + cashPrice(label, " 999.99"); }},
        {across("111100000080016", {"0176"}), prefixed("TAM: ", sizeAndColour)},
        {across("111100000000015", {"0176"}), prefixed("REF: ", referenceOf)},
    };
}

std::vector<Record> gavoni() {
    // The picture begins with a blank, and the trim removes it, so the amount follows the currency
    // sign directly. The tag before this one keeps that blank.
    const auto price = [](const Label& label) { return "R$" + trim(cashPrice(label, " 999.99")); };
    return {
        {across("141100001850005", {"0160"}), text("  RED GAVONI")},
        {across("1F1203001320017", {"0172"}), barCode()},
        {across("121100001190001", {"0161"}), description(1, 24)},
        {across("121100001040001", {"0161"}), description(25, 48)},
        {across("121100000880001", {"0161"}), prefixed("REF:", referenceOf)},
        {across("121100000880060", {"0220"}), prefixed("TAM:", size())},
        {across("121100000880108", {"0265"}), prefixed("COR:", colourOf)},
        {across("111100000730001", {"0161"}), text(std::string{keepForExchange})},
        {across("111100000590001", {"0161"}), text(std::string{forExchange})},
        {across("1F1201500200040", {"0200"}), barCode()},
        {across("421100000020010", {"0167"}), text(" RED")},
        {across("121100000270001", {"0160"}), text("GAVONI")},
        {across("121100000020100", {"0253"}), price},
        {across("111100000080015", {"0176"}),
         [](const Label& label) {
             // Column 0 is the first label, which gets a blank after "COR:"; the second label does
             // without it.
             return "TAM: " + label.row.tam + (label.column == 0 ? "  COR: " : "  COR:") + colourOf(label);
         }},
        {across("111100000000015", {"0176"}), prefixed("REF: ", referenceOf)},
    };
}

/// The web address of the installation for which the layout was made, in its twenty places.
constexpr std::string_view kubanoAddress = "WWW.KUBANO.COM.BR   ";

// Joins the trimmed code and the whole parts of prazo and venda with nothing between them, so the
// amounts appear without cents or a currency sign.
std::string priceCode(const Label& label) {
    return trim(label.row.codigo) + wholePart(label.product().prazo) + wholePart(label.product().venda);
}

// Printed upside down (rotation 3), so the first label lies at the higher columns.
std::vector<Record> turnedTag() {
    // Used three times, once in each part of the tag.
    const auto turnedSize = prefixed(" ", size());
    // The tag has three parts, each with its own bar code, price code and size, so a change to one
    // of these has to be made three times. The first label's column is the higher one here: 375
    // against 180 for the second in the first record. Beside each bar code stands a record with an
    // empty text.
    return {
        {across("331100000410375", {"0180"}), text(" " + std::string{kubanoAddress})},
        {across("321100000550320", {"0120"}), priceCode},
        {across("311100000680370", {"0175"}), text(" TROCA SOMENTE NO PRAZO DE 15 DIAS")},
        {across("311100000760370", {"0175"}), text(" COM ESTA ETIQ. FIXADA NA MERCADORIA.")},
        {across("321100000910370", {"0175"}), description(1, 28)},
        {across("321100001050370", {"0175"}), descriptionFrom(29)},
        {across("332100001210260", {"0060"}), turnedSize},
        {across("3F1203001460360", {"0165"}), barCode()},
        {across("321100001460250", {"0055"}), text("")},
        {across("321100001750350", {"0155"}), priceCode},
        {across("332100001850260", {"0060"}), turnedSize},
        {across("3F1202502110360", {"0165"}), barCode()},
        {across("321100002110250", {"0055"}), text("")},
        {across("321100002400350", {"0155"}), priceCode},
        {across("332100002510260", {"0060"}), turnedSize},
        {across("3F1202502750360", {"0165"}), barCode()},
        {across("321100002710250", {"0055"}), text("")},
    };
}

}  // namespace

std::vector<Layout> clothingTags() {
    // The names are the keys by which layoutNamed finds these layouts, so renaming one breaks the
    // callers that ask for it. The two layouts that ask about the price use the answer in their
    // records.
    return {
        {
            .name = "kubanoTag",
            .setup = {Block::b, {HeatRule::unlessSet, "H13"}},
            .columns = 2,
            .questions = {"Imprimir a etiqueta com preço?"},
            .asksIn =
                [](common::Profile profile) {
                    // The question is put only where the answer changes something. Profiles that
                    // show the colour fail both price conditions, and those that cut the code
                    // print records without a price.
                    return !profile.has(trait::tagShowsColour) && !profile.has(trait::tagCutsTheCode);
                },
            .records = kubanoTagRecords(),
        },
        {
            .name = "VESK1",
            .setup = tagStock14,
            .columns = 2,
            .questions = {"Etiqueta com Preço"},
            .records = veskanor1(),
        },
        {
            .name = "VESK2",
            .setup = tagStock14,
            .columns = 2,
            .emptyTest = EmptyTest::blankFirstRow,
            .questions = {"Etiqueta com Preço"},
            .records = veskanor2(),
        },
        {
            .name = "trevalindo",
            .setup = {Block::b, {HeatRule::settingTrimmed}},
            .columns = 2,
            .questions = {"Etiqueta de Tag "},
            .onNo = "trevalindo sticker",
            .records = trevalindoTag(),
        },
        {
            .name = "GAVONI",
            .setup = tagStock14,
            .columns = 2,
            .records = gavoni(),
            .handOff = HandOff::port,
        },
        {
            .name = "KUB214E2",
            .setup = tagStock14,
            .columns = 2,
            .records = turnedTag(),
        },
    };
}

}  // namespace orvak::printing::labels
