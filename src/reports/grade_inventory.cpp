/*
 * Prints a company's stock as text, with a line for each reference and colour and a column for
 * each size. Scan cuts the product codes into reference, size and colour, gathers the quantities
 * into lines and picks each line's size labels. Then selected narrows and reorders the lines,
 * totalOf decides whether a line prints and what it adds, and LineWriter places its cells under
 * the heading that pageHeader draws. The length of the references is read once from the switches
 * and handed on as Variant, because it changes the cutting of codes, the label sets, the filters
 * and the layout.
 */
#include "reports/grade_inventory.h"

#include <array>
#include <map>
#include <optional>

#include "common/settings/switches.h"
#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "printing/production/size_grid.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace size_grid = printing::size_grid;
using tables::Row;

// The column tables below spell out eleven entries to match this count. With a larger one, the
// entries added would silently be column 0.
constexpr int cells = size_grid::printedSizes;
constexpr std::size_t codeWidth = 13;

// The two fields must agree: 5 goes with true and 4 with false. The length is also the offset of
// the size, with the colour two characters further on: at length 4, "1001P 01" is reference 1001,
// size "P " and colour 01.
struct Variant {
    std::size_t referenceLength;
    bool fiveCharacters;
};

using size_grid::Labels;

/// The grade as this report reads it: the first row's labels and the second's, and all the sizes of each joined.
struct Grade {
    Labels first;   ///< set A
    Labels second;  ///< set B
    std::string joinedFirst;
    std::string joinedSecond;
    bool empty = true;
    bool hasSecond = false;
};

// Labels are trimmed and run together without a separator, so P, M and G give "PMG". The size "P "
// is not found in that, and such a line goes on to the built-in letter sets, whose strings keep
// their blanks.
std::string joined(const Labels& labels) {
    std::string sizes;
    for (const std::string& label : labels) sizes += trim(label);
    return sizes;
}

Grade gradeOf(const common::Station& station, bool fiveCharacters) {
    const size_grid::Grade read = size_grid::gradeOf(station);
    Grade grade{read.first, read.second, joined(read.first), joined(read.second), read.empty(), read.secondLabelled};
    // The four-character codes look for their sizes in both rows, under the first row's labels.
    if (!fiveCharacters) {
        // Only the search string grows; the labels stay those of the first row. A size found just
        // in the second row therefore selects the first row's labels, has no cell among them, and
        // is reported by Scan::add.
        grade.joinedFirst += grade.joinedSecond;
        grade.hasSecond = false;
    }
    return grade;
}

Labels labelsOf(std::initializer_list<const char*> names) {
    Labels labels;
    labels.fill(spaces(4));
    std::size_t index = 0;
    // Labels are padded to four characters because byLabel compares them whole with the grade's
    // own. More names than there are cells would make at() throw.
    for (const char* name : names) labels.at(index++) = padRight(name, 4);
    return labels;
}

/// The size sets a line may take, in the order they are tried.
std::vector<std::pair<std::string, Labels>> sizeSets(const Grade& grade, bool fiveCharacters) {
    const Labels numbers = labelsOf({"2", "4", "6", "8", "10", "12", "14", "16"});
    const Labels small = labelsOf({"1", "2", "3", "4", "5"});
    if (fiveCharacters) {
        // The first string that contains the two-character size wins, so the shop's own grade goes
        // ahead of the built-in sets. The string only selects the set; the cell is found later by
        // comparing labels.
        return {{grade.joinedFirst, grade.first},
                {grade.joinedSecond, grade.second},
                {"2 4 6 8 10121416", numbers},
                {"1 2 3 4 5", small},
                {"PPP M G U GG XG", labelsOf({"PP", "P", "M", "G", "GG", "XG"})},
                {"PPP M G UN GG EG", labelsOf({"PP", "P", "M", "G", "UN", "XG", "EG"})}};
    }
    // Order decides here too: unless the grade holds them, GG is caught by the first letter set,
    // while XG passes it and lands in the one with UN.
    return {{grade.joinedFirst, grade.first},
            {"2 4 6 8 10121416", numbers},
            {"1 2 3 4 5", small},
            {"PPP M G U GG", labelsOf({"PP", "P", "M", "G", "GG"})},
            {"PPP M G UN GG XG", labelsOf({"PP", "P", "M", "G", "UN", "XG"})},
            {"PPP M G UN GG EG", labelsOf({"PP", "P", "M", "G", "UN", "EG"})}};
}

/// A group or subgroup within the typed bounds, each of its field's full width.
bool inRange(const std::string& value, const std::string& low, const std::string& high) {
    // Plain text comparison over padded values, so MALHA to MALHAZ also takes in MALHAS. An empty
    // upper bound becomes all blanks, and JEANS is then above it.
    return value >= padRight(low, codeWidth) && value <= padRight(high, codeWidth);
}

struct Line {
    std::string reference;
    std::string colour;
    std::string description;
    std::string group;
    std::string subgroup;
    // Set once, by the first product met for this reference and colour. quantities runs parallel
    // to it: the balance at an index belongs to the label at the same index.
    Labels labels;
    std::array<Decimal, cells> quantities{};
    std::size_t met = 0;  ///< when its reference's colour was first met
};

// Meant for a single pass: lines() moves the lines out of the map, so a second call would add to
// emptied ones. It refers to the caller's station and filters, which must outlive it.
class Scan {
public:
    Scan(const common::Station& station, const GradeInventoryFilters& filters, Variant variant, const Grade& grade)
        : station_{station}, filters_{filters}, variant_{variant}, sets_{sizeSets(grade, variant.fiveCharacters)} {}

    std::vector<Line> lines() {
        for (const auto& [code, product] : companyProducts(station_)) add(product);
        std::vector<Line> all;
        all.reserve(lines_.size());
        // The map hands the lines over sorted by reference and then colour, which is the printed
        // order when no group or subgroup is asked for.
        for (auto& [key, line] : lines_) all.push_back(std::move(line));
        return all;
    }

private:
    void add(const Row& product) {
        // The padded code keeps every part at its fixed place even when the stored one is short:
        // "1004" yields a blank size and is passed over.
        const std::string code = product.padded(estoque::codigo);
        const std::size_t length = variant_.referenceLength;
        const std::string size = mid(code, length, 2);
        if (isBlank(size)) return;
        // The five-character codes read the group range only, as the range asks.
        if (variant_.fiveCharacters && !isBlank(filters_.firstGroup) &&
            !inRange(product.padded(estoque::grupo), filters_.firstGroup, filters_.lastGroup)) {
            return;
        }
        const std::string reference = left(code, length);
        const std::string colour = mid(code, length + 2, 2);
        auto [found, isNew] = lines_.try_emplace(reference + colour);
        Line& line = found->second;
        // Description, group and labels come from the first product of a reference and colour;
        // later ones add only their quantity. The group filter in selected therefore judges the
        // whole line by that first product.
        if (isNew) start(line, product, reference, colour, size);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            // Labels are four characters wide and sizes two, hence the cut. Several products of
            // the same size add up in one cell.
            if (left(line.labels.at(cell), 2) != size) continue;
            line.quantities.at(cell) += product[estoque::quant];
            return;
        }
        outOfGrade(reference);
    }

    void start(Line& line, const Row& product, const std::string& reference, const std::string& colour,
               const std::string& size) {
        line.reference = reference;
        line.colour = colour;
        line.met = met_++;
        line.group = product[estoque::grupo];
        line.subgroup = product[estoque::subgrupo];
        const std::string own = product.padded(estoque::desc);
        // Ten leading blanks count as no description, whatever follows them; the first model whose
        // code starts with the reference then supplies one, or the text stays empty.
        line.description = isBlank(left(own, 10)) ? modelDescription(reference) : own;
        line.labels.fill(spaces(4));
        for (const auto& [test, labels] : sets_) {
            if (!test.empty() && contains(test, size)) {
                line.labels = labels;
                return;
            }
        }
        // The line stays in the map with blank labels. The caller's search then finds no cell and
        // reports again, which told_ silences.
        outOfGrade(reference);
    }

    std::string modelDescription(const std::string& reference) const {
        const auto model = station_.open(data::familia::table).startingWith(data::familia::byCodigo, reference).first();
        return model ? model->get(data::familia::desc) : std::string{};
    }

    /// Told once a run, also for a size that its line's labels lack, whose balance would otherwise vanish unseen.
    void outOfGrade(const std::string& reference) {
        if (told_) return;
        told_ = true;
        station_.tell(" O item de codigo: " + reference + " esta com tamanho fora da grade,verifique.");
    }

    const common::Station& station_;
    const GradeInventoryFilters& filters_;
    Variant variant_;
    std::vector<std::pair<std::string, Labels>> sets_;
    std::map<std::string, Line> lines_;
    std::size_t met_ = 0;
    bool told_ = false;
};

/// The lines of the groups and subgroups asked for; without a choice all, by reference and colour.
std::vector<Line> selected(std::vector<Line> lines, const GradeInventoryFilters& filters) {
    // The first bound alone switches a filter on. A last bound without a first is ignored, while a
    // first without a last finds nothing, since the blank upper bound lies below it.
    const bool byGroup = !isBlank(filters.firstGroup);
    const bool bySubgroup = !isBlank(filters.firstSubgroup);
    if (!byGroup && !bySubgroup) return lines;
    std::vector<Line> kept;
    for (Line& line : lines) {
        if (byGroup && !inRange(padRight(line.group, codeWidth), filters.firstGroup, filters.lastGroup)) continue;
        if (bySubgroup && !inRange(padRight(line.subgroup, codeWidth), filters.firstSubgroup, filters.lastSubgroup)) {
            continue;
        }
        kept.push_back(std::move(line));
    }
    // By reference, and its colours in the order in which they were first met.
    std::ranges::stable_sort(kept, [](const Line& one, const Line& other) {
        return one.reference != other.reference ? one.reference < other.reference : one.met < other.met;
    });
    return kept;
}

const std::string border = "+" + std::string(130, '-') + "+";
// The plus signs stand exactly at the bar columns 50 to 113 and at 122 and 130, where write() puts
// the bars around the total. Move one and the others must follow.
const std::string separator =
    "+-----+---------------------------+--+-----+------+------+------+------+------+------+"
    "------+------+------+------+--------+-------+";

/// Where each size cell's value stands and where its closing bar does; the last has none.
constexpr std::array<int, cells> valueColumns{44, 52, 59, 66, 73, 80, 86, 94, 101, 108, 117};
constexpr std::array<int, cells> barColumns{50, 57, 64, 71, 78, 85, 92, 99, 106, 113, -1};
// From the second cell on, a four-character value ends right against its bar: 53 to 56, with the
// bar at 57.
constexpr std::array<int, cells> plainColumns{44, 53, 60, 67, 74, 81, 88, 95, 102, 109, 116};
constexpr std::array<int, 10> headingBars{50, 57, 64, 71, 78, 85, 92, 99, 106, 113};

std::string headingRow(const Labels& labels, std::string_view ending) {
    return size_grid::headingRow("| REF.|    DESCRICAO DO PRODUTO   |In| COR |  ", labels, ending);
}

const std::string fixedRule = "+------+------+------+------+------+------+------+------+------+------+--------+";
constexpr std::string_view fixedNumbers =
    "|  2   |  4   |  6   |  8   | 10   |  12  |  14  |  16  | **   |  **  |   **   |";

int pageHeader(print::PlacedText& out, const common::Station& station, const Grade& grade, Variant variant, int page) {
    out.at(1, 0, print::control::condensed, border);
    out.at(2, 0, "|  ", station.empresa().padded(data::empresa::nome), "   Filial:", station.emp(), spaces(25),
           "  DATA:", station.clock().today().toString(),
           variant.fiveCharacters ? "              |     PAG:" : "               |     PAG:", zeroPadded(page, 3),
           variant.fiveCharacters ? "   |" : " |");
    out.at(3, 0, border);
    std::string title = "|" + spaces(16) + "INVENTARIO DAS MERCADORIAS NA GRADE";
    title = padRight(title, 101) + "|";
    // Padding to 131 puts the closing bar in column 131, under the last plus sign of the border.
    out.at(4, 0, padRight(title, 131) + "|");
    out.at(5, 0, border);
    out.at(6, 46, "In");
    size_grid::writeFixedSizes(
        out, {fixedRule, fixedNumbers,
              grade.empty ? "|  1   |  2   |  3   |  4   |  5   |  PP  |  P   |  M   |  G   | U/GG |   XG   |"
                          : "|  1   |  2   |  3   |  4   |  5   |      |      |      |      |      |        |"});
    out.at(11, 0, separator);
    out.at(12, 0, headingRow(grade.first, "  | TOTAL |"));
    out.at(13, 0, separator);
    // The result is the row below the last rule, 14 or 16, where the lines can begin.
    if (!variant.fiveCharacters || !grade.hasSecond) return 14;
    out.at(14, 0, headingRow(grade.second, "  | ----- |"));
    out.at(15, 0, separator);
    return 16;
}

/// Writes one line of the report: its cells by their labels, or in order.
class LineWriter {
public:
    LineWriter(print::PlacedText& out, const Grade& grade, Variant variant, bool negatives)
        : out_{out}, grade_{grade}, variant_{variant}, negatives_{negatives} {}

    void write(int row, const Line& line, Decimal total) {
        const std::string start = variant_.fiveCharacters ? "|" + padRight(line.reference, 5) + "| "
                                                          : "| " + padRight(line.reference, 4) + "| ";
        out_.at(row, 0, start, padRight(left(line.description, 26), 26), "|", left(line.labels.at(0), 2), "|  ",
                padRight(line.colour, 2), " |");
        // Printing in order shows each quantity under the grade's own headings, zeros included.
        // The other cases place values by label, since the built-in sets and the fixed size rows
        // do not share one order of cells.
        if (variant_.fiveCharacters && !negatives_ && !grade_.empty) {
            inOrder(row, line);
        } else {
            for (std::size_t label = 0; label < cells; ++label) byLabel(row, line, label);
        }
        // This first bar also closes the eleventh cell, which draws none itself.
        out_.at(row, 122, "|", formatNumber(total, "9999"), "   |");
        out_.at(row + 1, 0, separator);
    }

private:
    std::optional<std::string> valueOf(Decimal quantity) const {
        if (negatives_ ? quantity >= 0 : quantity == 0) return std::nullopt;
        return formatNumber(quantity, "9999");
    }

    /// Draws the cell's bar, and its value when it has one: an empty cell never clears a value placed before.
    void cell(int row, std::size_t index, const std::optional<std::string>& value, int valueColumn = -1,
              int width = 4) {
        if (barColumns.at(index) >= 0) out_.at(row, barColumns.at(index), "|");
        if (value) out_.at(row, valueColumn >= 0 ? valueColumn : valueColumns.at(index), padLeft(*value, width));
    }

    void inOrder(int row, const Line& line) {
        for (std::size_t index = 0; index < cells; ++index) {
            out_.at(row, plainColumns.at(index), formatNumber(line.quantities.at(index), "9999"));
        }
        for (int bar : headingBars) out_.at(row, bar, "|");
    }

    void byLabel(int row, const Line& line, std::size_t index) {
        const std::string label = line.labels.at(index);
        const auto is = [&](std::string_view two) { return left(label, 2) == two; };
        const auto begins = [&](std::string_view text) { return label.starts_with(text); };
        // True also when both labels are blank, so that unused cells still get their bars.
        const bool gradeLabel = label == grade_.first.at(index);
        const auto value = valueOf(line.quantities.at(index));
        switch (index) {
            case 0:
                // Letters belong in the right half of the grid, so a set starting with PP draws
                // bars for the five empty cells on the left and puts its value in cell 5. In the
                // same set, a P of 3 at index 1 goes to cell 6, column 86.
                if (is("PP")) {
                    for (std::size_t empty = 0; empty < 5; ++empty) cell(row, empty, std::nullopt);
                    return cell(row, 5, value, 79, 6);
                }
                if (begins("2") || is("1 ") || gradeLabel) cell(row, 0, value);
                return;
            case 1:
                if (begins("4") || is("2 ") || is("P ") || gradeLabel) cell(row, begins("P") ? 6 : 1, value);
                return;
            case 2:
                if (begins("6") || is("3 ") || is("M ") || gradeLabel) cell(row, is("M ") ? 7 : 2, value);
                return;
            case 3:
                if (is("G ")) return cell(row, 8, value, 100);
                if (begins("8") || is("4 ") || gradeLabel) cell(row, 3, value);
                return;
            case 4: {
                // Index 4 is where the sets meet: 10 and 5 stay in cell 4, while GG, U and UN
                // share cell 9, headed U/GG when there is no grade.
                const bool letters = is("GG") || is("U ") || is("UN");
                if (is("10") || is("5 ") || letters || gradeLabel) cell(row, letters ? 9 : 4, value);
                return;
            }
            case 5:
                if (is("12") || gradeLabel) cell(row, 5, value);
                return;
            case 6:
                if (is("14") || gradeLabel) cell(row, 6, value);
                return;
            case 7:
                if (is("16") || gradeLabel) cell(row, 7, value);
                return;
            default:
                if (gradeLabel) cell(row, index, value);
        }
    }

    print::PlacedText& out_;
    const Grade& grade_;
    Variant variant_;
    bool negatives_;
};

/// The line's total, or nothing when it is left out.
std::optional<Decimal> totalOf(const Line& line, const GradeInventoryFilters& filters, Variant variant) {
    const bool negatives = filters.onlyNegative != "N";
    // Looks at the cells and not at their sum: balances of 1 and -1 cancel out, yet the line is
    // kept with a total of 0.
    const bool allZero = std::ranges::all_of(line.quantities, [](Decimal quantity) { return quantity == 0; });
    // With five-character codes and negatives only, an all-zero line is dropped whatever printZero
    // says; otherwise printZero decides.
    if (allZero && (negatives && variant.fiveCharacters ? true : filters.printZero == "N")) return std::nullopt;
    Decimal total;
    for (Decimal quantity : line.quantities) {
        // Balances of 3 and -1 total -1 when only negatives are asked for, and 2 otherwise.
        if (!negatives || quantity < 0) total += quantity;
    }
    return total;
}

}  // namespace

std::string gradeInventoryText(const common::Station& station, const GradeInventoryFilters& filters) {
    const bool fiveCharacters = station.switches().referenciacom5digito;
    const Variant variant{fiveCharacters ? 5U : 4U, fiveCharacters};
    const Grade grade = gradeOf(station, fiveCharacters);
    const std::vector<Line> lines = selected(Scan{station, filters, variant, grade}.lines(), filters);

    size_grid::Pages pages{
        [&](print::PlacedText& out, int page) { return pageHeader(out, station, grade, variant, page); }};
    // The writer refers to the page text and the grade, so both are created before it and outlive
    // it.
    LineWriter writer{pages.out(), grade, variant, filters.onlyNegative != "N"};
    Decimal grandTotal;
    for (const Line& line : lines) {
        const int row = pages.nextLine();
        const auto total = totalOf(line, filters, variant);
        // A line left out is neither written nor reported to pages, and adds nothing to the grand
        // total.
        if (!total) continue;
        writer.write(row, line, *total);
        pages.lineWritten();
        grandTotal += *total;
    }
    pages.writeTotal(formatNumber(grandTotal, "99999"));
    return pages.out().text();
}

void showGradeInventory(common::Station& station) {
    // Declared ahead of the screen because the callbacks below refer to it until show() is done.
    GradeInventoryFilters filters;
    ReportScreen screen{station, "ivgrad", "Inventario Grade"};
    auto& fields = screen.fields();
    fields.text("Grupo Inicial", filters.firstGroup, 13);
    fields.text("Grupo Final", filters.lastGroup, 13);
    fields.text("SubGrupo Inicial", filters.firstSubgroup, 13);
    fields.text("Somente os Negativos", filters.onlyNegative, 1).upper();
    // Closed while only negatives are asked for. A value typed earlier stays in the filters,
    // though, and totalOf still reads it for four-character codes.
    fields.text("Imprimir Saldo Zero", filters.printZero, 1).upper().canEnter([&filters] {
        return filters.onlyNegative == "N";
    });
    // Last, so that every option is visited before the field that runs the report.
    screen.runsOnLeaving(fields.text("SubGrupo Final", filters.lastSubgroup, 13), forms::keys::anyKey);
    screen.report([&] {
        // Printing is offered after the PDF for four-character codes only.
        const bool asks = !station.switches().referenciacom5digito;
        sendTextReport(station, gradeInventoryText(station, filters),
                       {.pdfName = "PEDIDO.PDF", .fontSize = 6, .print = asks ? ThenPrint::program : ThenPrint::no});
    });
    screen.show();
}

}  // namespace orvak::reports
