#include "printing/labels/engine.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "printing/labels/address_labels.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/sheet_labels.h"
#include "support/basics/folders.h"

namespace orvak::printing::labels {
namespace {

/// The files of testdata show a stream with each CR as a line end, STX as <STX>, LF as <LF> and the byte 0x90 as
/// <90>, and end with one more line end. They were worked out by hand from the layouts: never overwrite one with the
/// program's output.
std::string expected(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream{support::sourcePath("src/printing/labels/testdata/" + name + ".dpl"), std::ios::binary}
                .rdbuf();
    return text.str();
}

std::string shown(std::string_view stream) {
    std::string text = replaceAll(stream, "\x02", "<STX>");
    text = replaceAll(text, "\n", "<LF>");
    text = replaceAll(text, "\r", "\n");
    return replaceAll(text, "\xC2\x90", "<90>") + "\n";
}

/// Sheets show CR LF as a line end, ESC as <ESC> and the bytes 12 and 0F as <12> and <0F>.
std::string shownSheet(std::string_view text) {
    std::string shown = replaceAll(text, "\r\n", "\n");
    shown = replaceAll(shown, "\x1b", "<ESC>");
    shown = replaceAll(shown, "\x12", "<12>");
    return replaceAll(shown, "\x0f", "<0F>") + "\n";
}

std::string expectedSheet(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream{support::sourcePath("src/printing/labels/testdata/" + name + ".txt"), std::ios::binary}
                .rdbuf();
    return text.str();
}

Product shirt() {
    return {.codigo = padRight("ABC12PP03", 14),
            .desc = padRight("CAMISA POLO MASCULINA", 60),
            .codexp = "7891234567895 ",
            .grupo = "011",
            .venda = "12.50"_d,
            .prazo = "15.90"_d,
            .compra = "8.05"_d};
}

Product jeans() {
    return {.codigo = padRight("RX7", 14),
            .desc = "CALCA JEANS FEMININA CINTURA ALTA COM ELASTANO E BOLSO ATRAS",
            .codexp = "7890000000017 ",
            .grupo = "020",
            .venda = "12345.60"_d,
            .compra = 7};
}

QueuedLabel queued(const Product& product, Decimal copies, std::string size = "PP", std::string colour = "03") {
    return {.neti = copies,
            .codigo = product.codigo,
            .desc = left(product.desc, 30),
            .tam = std::move(size),
            .cor = std::move(colour),
            .product = product};
}

struct Case {
    const char* file;
    const char* layout;
    std::vector<QueuedLabel> queue;
    Choices choices;
};

TEST(LabelStreams, AreTheLayoutsByteForByte) {
    const Choices blank{.heat = "   ", .sbcod = "SBC12345"};
    Choices heat14 = blank;
    heat14.heat = "H14";
    Choices profile14 = blank;
    profile14.profile = common::Profile{14};
    Choices withPrice = blank;
    withPrice.heat = "H15";
    withPrice.answers = {true};
    Choices factor = blank;
    factor.priceMode = 3;
    Choices heat16 = blank;
    heat16.heat = "H16";
    Choices answeredYes = blank;
    answeredYes.answers = {true};
    Choices answeredNo = blank;
    answeredNo.answers = {false};

    QueuedLabel unregistered = queued(Product{.codigo = padRight("ZZZ", 14), .desc = spaces(60)}, 1);
    const Date madeOn{2026, 3, 5};
    QueuedLabel dated = queued(shirt(), 2);
    dated.dataeti = madeOn;
    QueuedLabel food = queued(shirt(), 1);
    food.product.ingredien =
        "FARINHA DE TRIGO ENRIQUECIDA COM FERRO E ACIDO FOLICO, ACUCAR, GORDURA VEGETAL, SAL E FERMENTO QUIMICO";
    food.dataeti = Date{2026, 3, 1};
    food.expiry = Date{2026, 5, 31};
    food.netWeight = padRight("500 G", 10);
    QueuedLabel kitchen{.neti = 3, .dataeti = madeOn, .product = shirt()};
    kitchen.texts = std::vector<std::string>(28);
    kitchen.texts[0] = "  250 KCAL ";
    kitchen.texts[1] = "12%";
    kitchen.texts[16] = "AQUECER EM FORNO  ";
    kitchen.texts[27] = "1 KG";

    Choices brandAndLot = blank;
    brandAndLot.brand = padRight("KUBANO", 15);
    brandAndLot.lot = padRight("L123", 7);
    brandAndLot.answers = {true};
    Choices priceSecondBrand = blank;
    priceSecondBrand.heat = "H15";
    priceSecondBrand.answers = {true, false};
    Choices heatWithBlank = blank;
    heatWithBlank.heat = "H11";
    QueuedLabel lotted = queued(shirt(), 2);
    lotted.dataeti = Date{2026, 3, 1};
    lotted.lot = padRight("L77", 10);
    QueuedLabel unlotted = queued(jeans(), 2);
    unlotted.lot = spaces(10);
    QueuedLabel listPriced = queued(shirt(), 2);
    listPriced.prazo = "49.9"_d;
    QueuedLabel listPricedThree = listPriced;
    listPricedThree.neti = 3;
    QueuedLabel foodThree = food;
    foodThree.neti = 3;
    QueuedLabel undated = queued(shirt(), 2);
    undated.netWeight = padRight("1 KG", 10);
    Product repriced = jeans();
    repriced.venda = "12.50"_d;
    repriced.prazo = "15.90"_d;

    const Case cases[] = {
        {"kub214e_rows", "KUB214E", {queued(shirt(), 4), queued(jeans(), 2)}, blank},
        {"kub214e_one", "KUB214E", {queued(shirt(), 1)}, heat14},
        {"etqgeral_copies", "etqgeral", {queued(shirt(), "2.5"_d)}, heat14},
        {"etqgeral_long", "etqgeral", {queued(jeans(), 1)}, blank},
        {"etqgeral_missing", "etqgeral", {unregistered}, blank},
        {"kubanojoia_retail", "kubanoJoia", {queued(shirt(), "2.5"_d), queued(jeans(), 0)}, blank},
        {"kubanotag_cut", "kubanoTag", {queued(shirt(), 1)}, profile14},
        {"kubanotag_price", "kubanoTag", {queued(shirt(), 3)}, withPrice},
        {"wq_factor", "WQ", {queued(shirt(), 1), queued(jeans(), "2.9"_d)}, factor},
        {"kub214e1_factor", "KUB214E1", {queued(shirt(), 6)}, answeredYes},
        {"golm2_wide", "GOLM2", {queued(jeans(), 1)}, blank},
        {"dt1x85x20_copies", "dt1x85x20", {dated}, heat16},
        {"dt3x33x22_rows", "dt3x33x22", {dated, dated, queued(jeans(), 5), queued(jeans(), 1)}, blank},
        {"cozinha_design", "cozinha", {kitchen}, blank},
        {"selvanio2_no", "SELVANIO2", {queued(shirt(), 4)}, answeredNo},
        {"nabrumo1_memo", "nabrumo1", {food}, blank},
        {"nabrumo5_memo", "nabrumo5", {food}, blank},
        {"lindaver_three", "LINDAVER", {queued(shirt(), 3)}, blank},
        {"mr200_price", "MR200", {queued(shirt(), 3)}, brandAndLot},
        {"kub214e2_pricecode", "KUB214E2", {queued(repriced, 2)}, heat16},
        {"dervanti_right", "dervanti", {queued(shirt(), 3)}, blank},
        {"tolmaren_second_brand", "TOLMAREN", {queued(shirt(), 3)}, priceSecondBrand},
        {"kastelun_pair", "KASTELUN", {queued(shirt(), 2)}, heat14},
        {"gavoni_three", "GAVONI", {queued(shirt(), 3)}, heat16},
        {"trevalindo_tag", "trevalindo", {queued(shirt(), 2)}, answeredYes},
        {"brevinha_pair", "brevinha", {queued(shirt(), 2)}, blank},
        {"selv_price", "Selv", {queued(shirt(), 2)}, answeredYes},
        {"etqvasko2_one", "ETQVASKO2", {queued(shirt(), 1)}, heatWithBlank},
        {"nabrumo4_rows", "nabrumo4", {lotted, unlotted}, blank},
        {"vesk_exchange", "VESK", {queued(shirt(), 4)}, answeredNo},
        {"quintamorel_two", "QUINTAMOREL", {queued(shirt(), 2)}, blank},
        {"trevalindo_sticker", "trevalindo sticker", {queued(shirt(), 3)}, blank},
        {"kubano33x25_two", "kubano33x25", {queued(shirt(), 2)}, blank},
        {"vesk1_price", "VESK1", {queued(shirt(), 2)}, answeredYes},
        {"vesk2_no_price", "VESK2", {queued(shirt(), 2)}, answeredNo},
        {"komi_list_price", "komi", {listPriced}, blank},
        {"komi1_three", "komi1", {listPricedThree}, blank},
        {"mr199_brand", "MR199", {queued(shirt(), 2)}, brandAndLot},
        {"quintamorel1_three", "QUINTAMOREL1", {queued(shirt(), 3)}, blank},
        {"tibald_exchange", "TIBALD", {queued(shirt(), 2)}, answeredNo},
        {"sarvelo_one", "sarvelo", {queued(shirt(), 1)}, heat14},
        {"etqtirvalia_four", "etqtirvalia", {queued(shirt(), 4)}, blank},
        {"kubanotag1_pair", "kubanoTag1", {queued(shirt(), 2)}, blank},
        {"golm1_copies", "GOLM1", {queued(shirt(), "2.5"_d)}, blank},
        {"selvanio1_copies", "selvanio1", {queued(shirt(), 3)}, blank},
        {"dt1x80x40_copies", "dt1x80x40", {dated}, heat16},
        {"nabrumo2_three", "nabrumo2", {foodThree}, heat16},
        {"nabrumo3_undated", "nabrumo3", {undated}, blank},
        {"zelmora_pair", "ZELMORA", {queued(shirt(), 2)}, blank},
        {"etqvasko_one", "ETQVASKO", {queued(shirt(), 1)}, blank},
        {"rodemalta_four", "RODEMALTA", {queued(shirt(), 4)}, blank},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(shown(composeStream(layoutNamed(test.layout), test.queue, test.choices)), expected(test.file))
            << test.file;
    }
}

/// The data of the record whose header is `header`, up to its CR.
std::string recordData(std::string_view stream, std::string_view header) {
    const std::size_t at = stream.find(header);
    if (at == std::string_view::npos) return "<none>";
    const std::size_t start = at + header.size();
    return std::string{stream.substr(start, stream.find('\r', start) - start)};
}

/// How many formats the stream closes.
int labelEnds(std::string_view stream) {
    int ends = 0;
    for (std::size_t at = stream.find("\rE"); at != std::string_view::npos; at = stream.find("\rE", at + 1)) ++ends;
    return ends;
}

TEST(LabelStreams, CutTheHangTagReferenceAndColourFromTheCode) {
    struct CodeCase {
        const char* code;
        const char* reference;
        const char* sizeAndColour;
    };
    const CodeCase cases[] = {
        {"ABC12PP03", "REF:ABC12", "TAM: PP  COR: 03"},
        {"ABCDPP03", "REF:ABCD ", "TAM: PP  COR: 03"},
        {"RX7", "REF:RX7  ", "TAM: PP  COR:   "},
        {"ABCDEFGHIJ", "REF:ABCD ", "TAM: PP  COR: GH"},
    };
    for (const CodeCase& test : cases) {
        Product product = shirt();
        product.codigo = padRight(test.code, 14);
        const std::string stream = composeStream(layoutNamed("Selv"), {{queued(product, 1)}}, {});
        EXPECT_EQ(recordData(stream, "121100000880001"), test.reference) << test.code;
        EXPECT_EQ(recordData(stream, "111100000030015"), std::string{"REF: "} + (test.reference + 4)) << test.code;
        EXPECT_EQ(recordData(stream, "111100000100015"), test.sizeAndColour) << test.code;
    }
}

TEST(LabelStreams, KeepTheEdgeCasesOfTheirLayouts) {
    struct EdgeCase {
        const char* what;
        const char* layout;
        std::vector<QueuedLabel> queue;
        std::vector<bool> answers;
        const char* header;
        const char* data;  ///< "<none>" where the record is left out
        int formats;
    };
    Product vasko8 = shirt();
    vasko8.codigo = padRight("ABCD1234", 14);
    Product vasko9 = shirt();
    vasko9.codigo = padRight("ABCDE1234", 14);
    Product sizedInCode = shirt();
    sizedInCode.codigo = padRight("7770955", 14);
    QueuedLabel kitchenMany{.neti = 25, .product = shirt()};
    QueuedLabel kitchenNone{.neti = 0, .product = shirt()};
    QueuedLabel lotA = queued(shirt(), 2);
    lotA.lot = padRight("LA", 10);
    QueuedLabel lotB = queued(jeans(), 2);
    lotB.lot = padRight("LB", 10);

    const EdgeCase cases[] = {
        {"price in its picture", "VESK", {queued(shirt(), 1)}, {true}, "121100100560012", "  R$  12,50", 1},
        {"seven labels", "VESK", {queued(shirt(), 7)}, {true}, "121100100560288", "  R$  12,50", 3},
        {"price after R$", "QUINTAMOREL", {queued(shirt(), 1)}, {}, "120000400080000", " R$ 12,50", 1},
        {"price trimmed", "GOLM2", {queued(shirt(), 1)}, {}, "112201000030023", " 12,50", 1},
        {"no price asked", "TOLMAREN", {queued(shirt(), 3)}, {false, true}, "131100000020101", "<none>", 2},
        {"R$ without price", "TOLMAREN", {queued(shirt(), 1)}, {false, true}, "111200000060098", "R$", 1},
        {"right price a row up", "TOLMAREN", {queued(shirt(), 2)}, {true, true}, "131100000030265", " 12,50", 1},
        {"eight-character code", "ETQVASKO", {queued(vasko8, 1)}, {}, "122200000260015", "REF:ABCD", 1},
        {"nine-character code", "ETQVASKO", {queued(vasko9, 1)}, {}, "122200000260015", "REF:ABCDE", 1},
        {"four tags", "RODEMALTA", {queued(shirt(), 4)}, {}, "141100001800300", "  TORVE ", 2},
        {"size from the code", "MR200", {queued(sizedInCode, 1)}, {}, "132100000180040", " 55", 1},
        {"no price asked", "MR200", {queued(shirt(), 1)}, {false}, "121100000050070", "<none>", 1},
        {"one tag", "sarvelo", {queued(shirt(), 1)}, {true}, "1F1203501280250", "<none>", 1},
        {"copies share formats", "nabrumo4", {lotA, lotB}, {}, "121100000100190", "LB        ", 2},
        {"many copies", "cozinha", {kitchenMany}, {}, "\rQ", "0025", 1},
        {"no copies", "cozinha", {kitchenNone}, {}, "\rQ", "0000", 1},
    };
    for (const EdgeCase& test : cases) {
        const std::string stream =
            composeStream(layoutNamed(test.layout), test.queue, Choices{.heat = "   ", .answers = test.answers});
        EXPECT_EQ(recordData(stream, test.header), test.data) << test.layout << ": " << test.what;
        EXPECT_EQ(labelEnds(stream), test.formats) << test.layout << ": " << test.what;
    }
}

TEST(LabelStreams, HoldTheAddressLabelByteForByte) {
    const std::vector<std::string> lines = {
        "DESTINATARIO",
        "NOME: MARIA DA SILVA",
        "END: RUA SETE, 10",
        "BAIRRO: JARDIM DA PENHA DE CAMBURI DO NORTE CIDADE: VITORIA UF: ES",
        "CEP : 29010000 TEL: 2733334444",
        "P.REF: PERTO DA PRACA   ",
    };
    EXPECT_EQ(shown(addressStream(recipientLabel, lines, 999)), expected("remetec_address"));
}

TEST(LabelStreams, GiveACallerTheFirstLabelOfAFormat) {
    EXPECT_EQ(shown(composeFragment(layoutNamed("ETQCLIENTE"), queued(shirt(), 1), {})),
              expected("etqcliente_fragment"));
}

TEST(LabelStreams, HaveFifteenCharacterHeadersForEveryColumn) {
    for (const Layout& layout : allLayouts()) {
        for (const Record& record : layout.records) {
            ASSERT_FALSE(record.headers.empty()) << layout.name;
            EXPECT_TRUE(record.headers.size() == 1 || record.headers.size() >= layout.columns) << layout.name;
            for (const std::string& header : record.headers) {
                EXPECT_EQ(header.size(), 15U) << layout.name << ": " << header;
                EXPECT_TRUE(allDigits(header.substr(4))) << layout.name << ": " << header;
            }
        }
    }
}

TEST(LabelStreams, StopAtAnEmptyQueueAsEachLayoutSays) {
    const std::vector<QueuedLabel> blankRow{queued(Product{.codigo = std::string(14, ' ')}, 1)};
    std::vector<QueuedLabel> blankFirst = blankRow;
    blankFirst.push_back(queued(shirt(), 1));

    EXPECT_TRUE(stopsAtEmptyQueue(layoutNamed("KUB214E"), {}));
    EXPECT_TRUE(stopsAtEmptyQueue(layoutNamed("KUB214E"), blankRow));
    EXPECT_FALSE(stopsAtEmptyQueue(layoutNamed("KUB214E"), blankFirst));
    EXPECT_TRUE(stopsAtEmptyQueue(layoutNamed("VESK2"), blankFirst));
    EXPECT_FALSE(stopsAtEmptyQueue(layoutNamed("kubanoJoia"), blankRow));
}

TEST(LabelStreams, GiveOneLabelMoreForAFractionOfACopy) {
    EXPECT_EQ(labelsFor("2.5"_d), 3);
    EXPECT_EQ(labelsFor(2), 2);
    EXPECT_EQ(labelsFor(0), 0);
    EXPECT_EQ(labelsFor(-1), 0);
}

TEST(SheetLabels, AreTheSheetsByteForByte) {
    const std::vector<QueuedLabel> queue{queued(shirt(), 3), queued(jeans(), 3)};
    EXPECT_EQ(shownSheet(composeSheet("etqsarvelo", queue, {true})), expectedSheet("etqsarvelo_cash"));
    EXPECT_EQ(shownSheet(composeSheet("ETQTARBO", {{queued(shirt(), 7)}}, {true, false})),
              expectedSheet("etqtarbo_five"));
    EXPECT_EQ(shownSheet(composeSheet("etqmelvor", {{queued(shirt(), 3)}}, {})), expectedSheet("etqmelvor_pairs"));
    EXPECT_EQ(shownSheet(composeSheet("etqmurdo", {{queued(shirt(), 2)}}, {})), expectedSheet("etqmurdo_twice"));
}

TEST(SheetLabels, RunThePlacesOnAcrossQueueRows) {
    const auto codeOf = [](const QueuedLabel& row) { return SheetLabel{.code = trim(row.codigo)}; };
    const auto codes = [](const std::vector<std::vector<SheetLabel>>& rows) {
        std::vector<std::string> all;
        for (const auto& row : rows)
            for (const SheetLabel& place : row) all.push_back(place.code);
        return all;
    };
    const std::vector<QueuedLabel> queue{queued(shirt(), 6), queued(jeans(), 0), queued(jeans(), "1.5"_d)};
    EXPECT_EQ(codes(fillPlaces(queue, 5, codeOf, SheetLabel{.code = "-"})),
              (std::vector<std::string>{"ABC12PP03", "ABC12PP03", "ABC12PP03", "ABC12PP03", "ABC12PP03", "ABC12PP03",
                                        "RX7", "RX7", "-", "-"}));
}

}  // namespace
}  // namespace orvak::printing::labels
