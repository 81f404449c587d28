/*
 * Turns the rows of one order into a text laid out by row and column, then into a PDF.
 * customerOrderText picks the order's rows, sorts them by reference and hands them to an
 * OrderPrint, which must read the parties and then the size headings before it writes. Writing
 * goes line by line: the page keeper gives each line its row and calls back for a header when a
 * page starts. Pieces are added up on the way for the closing total. Where the shop has size
 * headings, quantities stand in slot order; where it has none, the label in each row decides the
 * column.
 */
#include "printing/production/customer_order.h"

#include <algorithm>
#include <array>

#include "common/printer/hand_off.h"
#include "common/text/numbers.h"
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/placed_text.h"
#include "printing/production/size_grid.h"

namespace orvak::printing {
namespace {

using namespace data;
using tables::Row;

/// The order print shows the first eleven sizes of a line; the others are neither printed nor counted.
constexpr int printedSlots = size_grid::printedSizes;
constexpr int headerRow = 1;
/// The print ends on this row, so that the PDF's page is as long as the paper's.
constexpr int lastRow = 55;
// Every line's total starts at this column, whatever the size cells before it have filled.
constexpr int totalColumn = 122;
constexpr int fontSize = 6;
constexpr std::size_t orderTotalWidth = 5;
constexpr std::string_view pdfName = "PEDIDO.PDF";

const std::string frame = "+" + std::string(133, '-') + "+";
const std::string tableRule =
    "+-----+---------------------+-------+------+------+------+------+------+------+------+------+------+------+"
    "-------+-------+-------+";
const std::string sizeRule = "+------+------+------+------+------+------+------+------+------+-------+-------+";

using Headings = size_grid::Labels;
// The bar after COR is the 44th character, so the size cells begin at column 44, where writeLine
// puts the first quantity. The two blanks at the end stand before the first size label.
constexpr std::string_view headingColumns = "| REF.|DESCRICAO DO PRODUTO | PRECO | COR  |  ";

/// Where a slot's quantity stands in the layout without size headings: under the column that its label names.
struct Placement {
    // Compared with the slot's trimmed label; an empty list never matches, so the column beside it
    // is not used.
    std::vector<std::string> labels;
    int column;
    std::string after;
};

// The same slot can hold a letter size or a number size. Slot 5 labelled "GG" prints at column
// 108, but labelled "10" at column 73.
struct MappedSlot {
    Placement lettered;
    Placement numbered;
};

/// Slots 9 to 11 have no place in it.
const std::array<MappedSlot, 8> mappedSlots{{
    {{{"PP"}, 79, "|"}, {{"", "2", "1"}, 45, "  |"}},
    {{{"P"}, 86, "  |"}, {{"", "4", "2"}, 52, " |"}},
    {{{"M"}, 94, " |"}, {{"", "6", "3"}, 59, " |"}},
    {{{"G"}, 100, "  |"}, {{"", "8", "4"}, 66, " |"}},
    {{{"GG", "U"}, 108, " |"}, {{"", "10", "5"}, 73, " |"}},
    {{{}, 0, ""}, {{"", "12"}, 80, " |"}},
    {{{}, 0, ""}, {{"", "14"}, 86, "  |"}},
    {{{}, 0, ""}, {{"", "16"}, 94, " | "}},
}};
// Five empty cells of seven characters, filling columns 44 to 78, so that a line starting with PP
// at column 79 still shows the bars of the number sizes.
const std::string ppFiller = "      |      |      |      |      |";
constexpr int ppFillerColumn = 44;

// writePlaced also uses this width to find where the cell's closing text goes, so it must match
// what quantity() returns.
constexpr int quantityWidth = 4;

std::string quantity(Decimal pieces) {
    return formatFixed(pieces, quantityWidth);
}

// Holds the state of one print. The page callback captures this object's address, so a copied or
// moved object would still call back into the old one.
class OrderPrint {
public:
    OrderPrint(const common::Station& station, const CustomerOrderPrint& order, std::vector<Row> lines)
        : station_{station}, order_{order}, lines_{std::move(lines)} {}

    // False when the customer is missing, after telling the user; nothing may be written then.
    bool readParties();
    void readHeadings();
    std::string write();

private:
    int writeHeader(print::PlacedText& out, int page, const Row& line);
    void writeLine(const Row& line);
    void writeMapped(const Row& line);
    void writePlaced(const Placement& place, Decimal pieces);
    std::string observation() const;

    const common::Station& station_;
    const CustomerOrderPrint& order_;
    // Never empty, since readParties takes the front row. It must not change during writing,
    // because pageFirst_ points into it.
    std::vector<Row> lines_;
    Row customer_;
    Row seller_;
    size_grid::Grade grade_;
    // True when there are no size headings, so that labels choose the columns.
    bool mapped_ = false;
    // The line whose order and lot numbers the next page header shows. It is null until writeLine
    // sets it.
    const Row* pageFirst_ = nullptr;
    size_grid::Pages pages_{[this](print::PlacedText& out, int page) { return writeHeader(out, page, *pageFirst_); }};
    // Refers to the text owned by pages_, so pages_ has to be declared, and thereby built, first.
    print::PlacedText& out_ = pages_.out();
    int row_ = 0;
    Decimal total_;
};

bool OrderPrint::readParties() {
    // Customer and seller are taken from the first line after sorting and serve for the whole
    // order.
    const Row& first = lines_.front();
    const std::optional<Row> customer = station_.open(cliente::table).find(cliente::byCodigo, first[envio::cliente]);
    if (!customer) {
        station_.tell("Cliente nao cadastrado ");
        return false;
    }
    customer_ = *customer;
    const tables::Table sellers = station_.open(venda::table);
    const std::optional<Row> seller = sellers.find(venda::byNumero, first[envio::vendedor]);
    if (!seller) station_.tell("Repr. nao cadastrado");
    // The blank row lets the header pad the seller's fields as usual, so the frame keeps its
    // width.
    seller_ = seller.value_or(sellers.blank());
    return true;
}

void OrderPrint::readHeadings() {
    grade_ = size_grid::gradeOf(station_);
    mapped_ = grade_.empty();
}

// Returns the row for the page's first line: 14 with one heading row, 17 when the second row of
// labels adds another heading and its rule.
int OrderPrint::writeHeader(print::PlacedText& out, int page, const Row& line) {
    // On the first page nothing stands below the header row yet, so no page is ejected before it.
    if (out.row() > headerRow) out.eject();
    const Row company = station_.empresa();
    out.at(headerRow, 0, frame);
    out.at(headerRow + 1, 0, "|  ", company.padded(empresa::nome), "   Filial:", station_.emp(), std::string(25, ' '),
           "  DATA:", station_.day().toString(), "       N.ORDEM: ", line.padded(envio::ordem),
           "|PAG:", common::strzero(page, 3), "  |");
    out.at(headerRow + 2, 0, frame);
    out.at(headerRow + 3, 0, "| P E D I D O  N o .:", line.padded(envio::lote),
           "     Cliente:", customer_.padded(cliente::codigo), "  ", trim(customer_[cliente::nm_cli]),
           "    Repr.:", seller_.padded(venda::numero), " ", seller_.padded(venda::nome), "  |");
    out.at(headerRow + 4, 0, frame);
    out.at(6, 46, "In");
    // The letter captions are filled in only for the mapped layout, where writeMapped puts
    // quantities under them.
    size_grid::writeFixedSizes(
        out, {sizeRule, "|  2   |  4   |  6   |  8   | 10   |  12  |  14  |  16  | **   |  **   |  **   |",
              mapped_ ? "|  1   |  2   |  3   |  4   |  5   |  PP  |  P   |  M   |  G   | U/ GG |  XG   |"
                      : "|  1   |  2   |  3   |  4   |  5   |      |      |      |      |       |       |"});
    out.at(11, 0, tableRule);
    out.at(12, 0, size_grid::headingRow(headingColumns, grade_.first, "  | TOTAL |"));
    out.at(13, 0, tableRule);
    if (!grade_.secondLabelled) return 14;
    out.at(14, 0, tableRule);
    out.at(15, 0, size_grid::headingRow(headingColumns, grade_.second, "  |-------|"));
    out.at(16, 0, tableRule);
    return 17;
}

void OrderPrint::writeLine(const Row& line) {
    // Must be set before nextLine, which can start a page, and the header then reads through this
    // pointer.
    pageFirst_ = &line;
    row_ = pages_.nextLine();
    const std::optional<Row> reference = station_.open(familia::table).find(familia::byCodigo, line[envio::ref]);
    if (!reference) {
        station_.tell("Referencia nao Cadastrada Numero:" + line.padded(envio::ref) +
                      "Pedido:" + line.padded(envio::lote));
    }
    // A line with an unknown reference is still printed and counted, with a blank description of
    // the same 21 characters.
    const std::string description = reference ? (*reference)[familia::desc] : "";
    out_.at(row_, 0, "|", line.padded(envio::ref), "|", padRight(left(description, 21), 21), "|",
            formatFixed(line[envio::prazo], 7, 2), "|  ", order_.showsColour ? line.padded(envio::cor) : "  ", "  |");
    // The sizes beyond the printed ones are sold too, so they count in the totals.
    Decimal pieces;
    for (int slot = envio::qtdN.first(); slot <= envio::qtdN.last(); ++slot) pieces += line[envio::qtdN[slot]];
    total_ += pieces;
    if (mapped_) {
        writeMapped(line);
    } else {
        // The first quantity takes columns 44 to 47 and the second starts at 53. From there each
        // further slot lies seven columns on, so the third starts at 60.
        out_.add(quantity(line[envio::qtdN[1]]), "  |  ", quantity(line[envio::qtdN[2]]));
        for (int slot = 3; slot <= printedSlots; ++slot) out_.add("|  ", quantity(line[envio::qtdN[slot]]));
    }
    out_.at(row_, totalColumn, "|", quantity(pieces), "   |");
    out_.at(row_ + 1, 0, tableRule);
    pages_.lineWritten();
}

void OrderPrint::writePlaced(const Placement& place, Decimal pieces) {
    // As on paper, the blanks of an empty quantity leave what an earlier slot printed there.
    if (!pieces.isZero()) out_.at(row_, place.column, quantity(pieces));
    // Written for a zero quantity too, so that the cell keeps its bar.
    out_.at(row_, place.column + quantityWidth, place.after);
}

// Chooses a place for each of the first eight slots by its label, letters before numbers. Slots
// can share a column: "M" in slot 3 and "16" in slot 8 both print at 94. A label in neither list
// prints nothing, though writeLine has already counted its pieces.
void OrderPrint::writeMapped(const Row& line) {
    for (std::size_t at = 0; at < mappedSlots.size(); ++at) {
        const int slot = static_cast<int>(at) + 1;
        const std::string label = trim(line[envio::tamN[slot]]);
        const Decimal pieces = line[envio::qtdN[slot]];
        const MappedSlot& place = mappedSlots[at];
        if (std::ranges::find(place.lettered.labels, label) != place.lettered.labels.end()) {
            if (slot == 1) out_.at(row_, ppFillerColumn, ppFiller);
            writePlaced(place.lettered, pieces);
        } else if (std::ranges::find(place.numbered.labels, label) != place.numbered.labels.end()) {
            writePlaced(place.numbered, pieces);
        }
    }
}

// The first filled note in reference order stands for the whole order; later ones are not printed.
std::string OrderPrint::observation() const {
    for (const Row& line : lines_)
        if (!isBlank(line[envio::obs])) return line[envio::obs];
    return {};
}

std::string OrderPrint::write() {
    for (const Row& line : lines_) writeLine(line);
    pages_.writeTotal(formatFixed(total_, orderTotalWidth));
    if (const std::string obs = observation(); !obs.empty()) out_.at(out_.row() + 2, 10, "Obs: ", obs);
    out_.at(lastRow, 0, " ");
    return out_.text();
}

}  // namespace

std::optional<std::string> customerOrderText(const common::Station& station, const CustomerOrderPrint& order) {
    std::vector<Row> lines;
    // Both sides are trimmed, so padding in the table or in the typed number does not hide a
    // match.
    for (const Row& line : station.open(envio::table).rows())
        if (trim(line[envio::lote]) == trim(order.number)) lines.push_back(line);
    if (lines.empty()) {
        station.tell("Pedido/Lote Nao cadastrado");
        return std::nullopt;
    }
    // Being stable, the sort keeps rows of one reference in the order the table gave them.
    std::ranges::stable_sort(lines, {}, [](const Row& line) { return line.padded(envio::ref); });
    OrderPrint print{station, order, std::move(lines)};
    if (!print.readParties()) return std::nullopt;
    // Has to come before write, whose header and line layout depend on the headings.
    print.readHeadings();
    return print.write();
}

void printCustomerOrder(const common::Station& station, const CustomerOrderPrint& order) {
    const std::optional<std::string> text = customerOrderText(station, order);
    if (!text) return;
    // The conversion is not given the text, so it relies on the print file saved just before it.
    common::savePrintFile(station, *text);
    common::convertToPdf(station, pdfName, fontSize);
    common::openPdf(station, pdfName, " GERANDO  PEDIDO.PDF ");
}

}  // namespace orvak::printing
