#include "platform/base/text.h"
#include "printing/labels/catalogue.h"
#include "printing/labels/pieces.h"

// Labels for packaged food, with the product's memo texts, and the kitchen label of one design.

namespace orvak::printing::labels {
namespace {

constexpr std::size_t memoLineWidth = 67;

/// The brand line of the installation for which the food layouts were made, fourteen characters.
constexpr std::string_view foodBrand = "BRUMO ALIMENTO";
// The producing firm's three lines on model 5, each whole within its places (34, 40 and 34).
constexpr std::string_view firmName = "BRUMO INDUSTRIA DE ALIMENTOS LTDA ";
constexpr std::string_view firmStreet = "AV. DAS INDUSTRIAS, 100 - CIVIT II      ";
constexpr std::string_view firmCity = "SERRA - ES CNPJ 11.222.333/0001-81";

const Setup foodStock = {Block::b, {HeatRule::fixed, "H14"}};

/// Line `number` of a memo broken at word boundaries, or no record when it has fewer lines.
Data memoLine(std::string Product::*memo, std::size_t number, std::string prefix = {}) {
    return [memo, number, prefix = std::move(prefix)](const Label& label) -> std::optional<std::string> {
        const std::vector<std::string> lines = wrapWords(label.product().*memo, memoLineWidth);
        if (number > lines.size()) return std::nullopt;
        return prefix + lines[number - 1];
    };
}

/// One record per row, each with the next line of the memo.
void addMemoLines(std::vector<Record>& records, std::string Product::*memo, std::size_t firstLine,
                  std::string_view rowsHeader, std::initializer_list<std::string_view> rows, std::string_view column,
                  const std::string& prefix = {}) {
    std::size_t line = firstLine;
    for (const std::string_view row : rows) {
        records.push_back(
            {{std::string{rowsHeader} + std::string{row} + std::string{column}}, memoLine(memo, line++, prefix)});
    }
}

Data madeOn(std::string caption) {
    return [caption = std::move(caption)](const Label& label) { return caption + longDate(label.row.dataeti, ""); };
}

Data expiresOn(std::string caption) {
    return [caption = std::move(caption)](const Label& label) { return caption + longDate(label.row.expiry, ""); };
}

Data netWeight(std::string prefix = {}) {
    return [prefix = std::move(prefix)](const Label& label) { return prefix + label.row.netWeight; };
}

Data bothDates() {
    return [](const Label& label) {
        return "FAB." + longDate(label.row.dataeti, std::string(10, ' ')) + " - VAL." + longDate(label.row.expiry, "");
    };
}

std::vector<Record> modelOne() {
    std::vector<Record> records = {
        {{"122200002270020"}, text("      " + std::string{foodBrand})},
        {{"121100002050015"}, queueDescription(1, 30)},
        {{"102100001940015"}, text("INGREDIENTES:")},
    };
    addMemoLines(records, &Product::ingredien, 1, "1111000", {"0184", "0176", "0169", "0162", "0155"}, "0015");
    records.push_back({{"102100001440015"}, text("INFORMACAO NUTRICIONAL: ")});
    addMemoLines(records, &Product::informacao, 1, "1111000",
                 {"0134", "0127", "0120", "0113", "0106", "0099", "0092", "0085", "0078", "0071", "0064"}, "0015");
    records.push_back({{"121100000400152"}, madeOn(" FAB EM:     ")});
    records.push_back({{"121100000250152"}, expiresOn(" VALIDO ATE: ")});
    records.push_back({{"121100000100152"}, netWeight(" PESO LIQUIDO: ")});
    records.push_back({{"1F1204000100020"}, barCode()});
    return records;
}

std::vector<Record> modelFive() {
    std::vector<Record> records = {
        {{"191100002350015"}, description(1, 55)},
        {{"191100002250015"}, description(56, 60)},
    };
    addMemoLines(records, &Product::contem, 1, "1111000", {"0218", "0212", "0206"}, "0015", " ");
    records.push_back({{"191100001940015"}, text("INGREDIENTES:")});
    records.push_back({{"111100001950085"}, memoLine(&Product::ingredien, 1)});
    addMemoLines(records, &Product::ingredien, 2, "1111000", {"0189", "0183", "0177", "0167"}, "0015", " ");
    addMemoLines(records, &Product::alergico, 1, "1911000", {"0158", "0149", "0140", "0131"}, "0015", " ");
    records.push_back({{"191100001180015"}, text("INFORMACAO NUTRICIONAL: ")});
    records.push_back({{"191100001170135"}, memoLine(&Product::informacao, 1, " ")});
    addMemoLines(records, &Product::informacao, 2, "1111000",
                 {"0112", "0106", "0100", "0094", "0088", "0082", "0076", "0070", "0064", "0058", "0052"}, "0015", " ");
    std::vector<Record> rest = {
        {{"191100000450130"}, madeOn(" FAB EM:     ")},
        {{"191100000450220"}, expiresOn(" VALIDO ATE: ")},
        {{"111100000390130"}, text(" " + std::string{firmName})},
        {{"111100000330130"}, text(" " + std::string{firmStreet})},
        {{"111100000270130"}, text(" " + std::string{firmCity})},
        {{"111100000210130"}, text(" Industria Brasileira")},
        {{"122200000050250"}, netWeight(" ")},
        {{"1F1202000100020"}, barCode()},
    };
    std::ranges::move(rest, std::back_inserter(records));
    return records;
}

std::vector<Record> modelTwo() {
    return {
        {across("121200000800060", {"0260"}), text(" " + std::string{foodBrand})},
        {across("121100000650010", {"0210"}), description(1, 30)},
        {across("121100000520010", {"0210"}), description(31, 50)},
        {across("121100000400010", {"0210"}), bothDates()},
        {across("121200000050130", {"0330"}), netWeight()},
        {across("1F1202000050015", {"0215"}), barCode()},
    };
}

std::vector<Record> modelThree() {
    return {
        {across("121100000910010", {"0210"}), description(1, 30)},
        {across("191100000740035", {"0235"}), text(" CONSERVAR EM TEMPERATURA")},
        {across("191100000650065", {"0265"}), text(" ENTRE 18 e 22 C")},
        {across("191100000560050", {"0250"}), text(" NAO CONTEM GLUTEN")},
        {across("121100000400010", {"0210"}), bothDates()},
        {{"191300000050130", "121200000050330"}, netWeight()},
        {across("1F1202000050015", {"0215"}), barCode()},
    };
}

std::vector<Record> modelFour() {
    return {
        {across("191100000440020", {"0105", "0185"}), text("FAB. EM")},
        {across("121100000330010", {"0095", "0175"}), [](const Label& label) { return longDate(label.row.dataeti); }},
        {across("191100000200030", {"0115", "0195"}), text("LOTE")},
        {across("121100000100020", {"0110", "0190"}), [](const Label& label) { return label.row.lot; }},
    };
}

/// Text `number` (1 to 28) of the kitchen label, trimmed.
Data kitchenText(std::size_t number) {
    return [=](const Label& label) {
        return number <= label.row.texts.size() ? trim(label.row.texts[number - 1]) : std::string{};
    };
}

void addKitchenTexts(std::vector<Record>& records, std::size_t first, std::size_t step,
                     std::initializer_list<std::string_view> rows, std::string_view column) {
    std::size_t number = first;
    for (const std::string_view row : rows) {
        records.push_back({{"1911000" + std::string{row} + std::string{column}}, kitchenText(number)});
        number += step;
    }
}

std::vector<Record> kitchen() {
    std::vector<Record> records = {{{"191100002160305"}, kitchenText(1)}};
    addKitchenTexts(records, 3, 2, {"0205", "0195", "0184", "0173", "0163", "0152", "0142"}, "0325");
    addKitchenTexts(records, 2, 2, {"0216", "0205", "0195", "0184", "0173", "0163", "0152", "0142"}, "0365");
    records.push_back({{"131100001730025"}, [](const Label& label) { return trim(label.product().desc); }});
    records.push_back({{"121100001370025"}, text("MODO DE PREPARO:")});
    addKitchenTexts(records, 17, 1, {"0126", "0117", "0108", "0099", "0090"}, "0025");
    records.push_back({{"121100000750025"}, text("MODO DE CONSERVACAO:")});
    records.push_back({{"191100000660025"}, kitchenText(22)});
    records.push_back({{"191100001110235"}, text("INGREDIENTES:")});
    addKitchenTexts(records, 23, 1, {"0101", "0093", "0085", "0077", "0069"}, "0235");
    records.push_back({{"191200000380020"}, text("Peso Liquido")});
    records.push_back({{"192200000200025"}, kitchenText(28)});
    records.push_back({{"1F1202800200095"}, barCode()});
    records.push_back({{"191200000210335"}, [](const Label& label) { return longDate(label.row.expiry); }});
    records.push_back({{"191200000210265"}, [](const Label& label) { return longDate(label.row.dataeti); }});
    return records;
}

}  // namespace

std::vector<Layout> foodLayouts() {
    return {
        {.name = "nabrumo1", .setup = foodStock, .records = modelOne()},
        {.name = "nabrumo2", .setup = foodStock, .columns = 2, .records = modelTwo()},
        {.name = "nabrumo3", .setup = foodStock, .columns = 2, .records = modelThree()},
        {.name = "nabrumo4", .setup = foodStock, .columns = 3, .emptyTest = EmptyTest::none, .records = modelFour()},
        {.name = "nabrumo5", .setup = foodStock, .records = modelFive()},
        {.name = "cozinha",
         .setup = {Block::b, {HeatRule::fixed, "H13"}},
         .copies = Copies::perQuantityLine,
         .ending = Ending::carriageReturn,
         .emptyTest = EmptyTest::none,
         .records = kitchen()},
    };
}

}  // namespace orvak::printing::labels
