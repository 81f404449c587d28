#include "printing/text/size_grid_page.h"

#include <algorithm>

#include "platform/print/placed_text.h"
#include "printing/text/fields.h"

namespace orvak::printing {
namespace {

constexpr int firstRowOfNextPage = 50;
constexpr int piecesColumn = 101;
constexpr int priceColumn = 110;
constexpr int valueColumn = 121;
constexpr std::string_view valuePicture = " 99,999.99";

constexpr std::string_view legendRule =
    "                                 +-----+-----+-----+-----+-----+-----+-----+-----+-----+------+------+";
constexpr std::string_view titlesRule =
    "+-----+--------------------+--+--+-----+-----+-----+-----+-----+-----+-----+-----+-----+------+------+-----+"
    "-----------------------+";
constexpr std::string_view rowRule =
    "+-----+--------------------+--+--+-----+-----+-----+-----+-----+-----+-----+-----+-----+------+------+-----+"
    "-----------+-----------+";

/// Where a quantity goes, and the bars around it.
struct Cell {
    int start;
    std::string_view after;
    std::string_view before;
};

/// One of the size columns. A row's quantity shows there when its label is the firm's own for that column, or one
/// of those that the legend names.
struct SizeColumn {
    Cell cell;
    std::array<std::string_view, 2> legend;
};

constexpr SizeColumn columns[sizeColumns] = {
    {{36, "|"}, {"2", "1"}},
    {{41, " |"}, {"4", "2"}},
    {{46, "  |"}, {"6", "3"}},
    {{53, " |"}, {"8", "4"}},
    {{59, " |"}, {"10", "5"}},
    {{64, "  |"}, {"12"}},
    {{70, "  |"}, {"14"}},
    {{77, " | "}, {"16"}},
    {{83, " | "}},
    {{89, "  |"}},
    {{}, {"XG"}},
};

/// Letter sizes are counted in a row's first five columns, but shown under the right half of the legend.
struct LetterSize {
    std::size_t column;
    std::string_view label;
    Cell cell;
};

constexpr LetterSize letterSizes[] = {
    {0, "PP", {39, "  |", "|     |     |     |     |"}},
    {1, "P", {70, "  |"}},
    {2, "M", {77, " |"}},
    {3, "G", {83, " |"}},
    {4, "GG", {90, " | "}},
    {4, "U", {90, " | "}},
    {4, "UN", {90, " | "}},
};

class GridWriter {
public:
    GridWriter(const Document& order, const SizeGrid& grid, const GridStyle& style)
        : order_{order}, header_{order.header}, grid_{grid}, style_{style} {}

    std::string write() {
        for (const GridRow& row : grid_.rows) {
            if (pageNumber_ == 0 || row_ >= firstRowOfNextPage) writeHeader();
            writeRow(row);
        }
        writeTotals();
        writeInstalments();
        writeMessages();
        page_.eject();
        return page_.text();
    }

private:
    template <typename... Pieces>
    void line(int column, const Pieces&... pieces) {
        page_.at(row_++, column, pieces...);
    }

    void writeHeader() {
        const std::string frame = "+" + repeat("-", 130) + "+";
        row_ = 1;
        line(0, control::condensed, frame);
        line(0, "|  ", order_.company.padded(empresa::nome), "   Filial:", padRight(order_.switches.vemp, 2),
             spaces(25), "  DATA:", header_[nt::data].toString(),
             "                        |     PAG:", strzero(++pageNumber_, 3), "   |");
        line(0, frame);
        writeCustomer(order_.customer);
        line(0, frame);
        writeLegend();
    }

    void writeCustomer(const Row& customer) {
        line(0, "  P E D I D O  N o .:", order_.number, "       Vendedor:", header_.padded(nt::vendedor), " ",
             order_.seller.padded(venda::nome), "     NF.", header_.padded(nt::nf_fiscal),
             "  Tel:", customer.padded(cliente::fone_cli));
        line(0, "  Cliente :", customer.padded(cliente::codigo), "  ");
        for (const auto& field : {cliente::nm_cli, cliente::end_cli, cliente::bai_cli, cliente::cid_cli}) {
            page_.add(trim(customer[field]), " - ");
        }
        page_.add(customer.padded(cliente::uf_cli), " ", customer.padded(cliente::cep_cli));
        line(0, "  Nome Fantasia: ", customer.padded(cliente::j_fantasia));
        if (!isBlank(customer[cliente::pf_cpf] + customer[cliente::pf_ci])) {
            line(0, "  CGC:", cnpjOf(customer), " INSCRICAO:", customer.padded(cliente::pf_ci));
        }
        if (!isBlank(customer[cliente::ci_insc] + customer[cliente::cpf_cli])) {
            line(0, "  RG:", trim(customer[cliente::ci_insc]), "  CPF:", trim(customer[cliente::cpf_cli]));
        }
    }

    void writeLegend() {
        line(0, legendRule);
        line(33, "|  2  |  4  |  6  |  8  | 10  |  12 |  14 |  16 | **  |  **  |  **  |");
        line(0, legendRule);
        line(33, "|  1  |  2  |  3  |  4  |  5  |  PP |  P  |  M  |  G  | U/GG |",
             style_.lastColumnIsXg ? "  XG  |" : "  **  |");
        line(0, titlesRule);
        line(0, "| REF.|DESCRICAO DO PRODUTO|In|CO");
        for (std::size_t i = 0; i < sizeColumns; ++i) {
            const bool isWide = i + 2 >= sizeColumns;
            page_.add("| ", padRight(grid_.labels[i], isWide ? 5 : 4));
        }
        page_.add("| TOT | PCO UNIT. |   TOTAL   |");
        line(0, titlesRule);
    }

    void writeRow(const GridRow& row) {
        page_.at(row_, 0, "| ", padRight(row.reference, 5), "| ", padRight(row.description, 19), "|",
                 padRight(row.labels.front(), 2), "|", row.colour, "|");
        // Cells can overlap; the empty ones go first, so that none of them wipes out a quantity.
        for (const bool empty : {true, false}) {
            for (std::size_t i = 0; i < sizeColumns; ++i) {
                const std::optional<Cell> cell = cellOf(i, trim(row.labels[i]));
                if (!cell || row.quantities[i].isZero() != empty) continue;
                page_.at(row_, cell->start, cell->before, quantityText(row.quantities[i]), cell->after);
            }
        }
        page_.at(row_, piecesColumn, "|",
                 quantityText(style_.totalsWholeReference ? row.referencePieces : row.counted()), "  |");
        page_.at(row_, priceColumn, formatNumber(quotientOrZero(row.referenceValue, row.referencePieces), " 9,999.99"),
                 " | ");
        line(valueColumn, formatNumber(row.referenceValue, valuePicture), " |");
        line(0, rowRule);
    }

    static std::string quantityText(Decimal quantity) {
        return quantity.isZero() ? spaces(3) : formatFixed(quantity, 3);
    }

    std::optional<Cell> cellOf(std::size_t column, const std::string& label) const {
        for (const LetterSize& size : letterSizes) {
            if (size.column == column && size.label == label) return size.cell;
        }
        const auto& legend = columns[column].legend;
        const bool isOwn = label == trim(grid_.labels[column]);
        const bool amongLastTwo = column + 2 >= sizeColumns;
        const bool shows = label.empty() ? isOwn && !amongLastTwo : isOwn || std::ranges::count(legend, label) > 0;
        if (!shows) return std::nullopt;
        return column + 1 == sizeColumns ? Cell{style_.lastColumnStart} : columns[column].cell;
    }

    void writeTotals() {
        Decimal pieces;
        for (const GridRow& row : grid_.rows) pieces += row.counted();
        Decimal payable;
        for (const auto& field : nt::valorN) payable += header_[field];
        const Decimal discount = header_[nt::desconto];

        ++row_;
        writeTotal("Total........................................................................>>>",
                   payable + discount);
        page_.at(page_.row(), piecesColumn, formatFixed(pieces, 5));
        if (discount.isZero()) return;
        writeTotal("Desconto ....................................................................>>>", discount);
        writeTotal("Total com desconto ..........................................................>>>", payable);
    }

    void writeTotal(std::string_view label, Decimal amount) {
        page_.at(row_, 10, label);
        line(valueColumn, formatNumber(amount, valuePicture));
    }

    void writeInstalments() {
        ++row_;
        line(5, "Vencto.        Valor    Tp.      Numero");
        line(5, "------------------------------------------");
        if (header_[nt::valor1].isZero()) line(5, "Nota :", order_.number);
        for (int slot = 1; slot <= nt::valorN.last(); ++slot) {
            if (header_[nt::valorN[slot]].isZero()) continue;
            page_.at(row_, 5, header_[nt::vencN[slot]].toString());
            page_.at(row_, 15, formatNumber(header_[nt::valorN[slot]], " 999,999.99"));
            page_.at(row_, 30, header_.padded(nt::tipoN[slot]));
            line(38, order_.number, "-", std::to_string(slot));
        }
    }

    void writeMessages() {
        constexpr std::size_t width = 35;
        const auto part = [&](const tables::TextField& field, std::size_t number = 0) {
            return mid(order_.settings.padded(field), number * width, width);
        };
        ++row_;
        line(10, control::condensedOff, part(config::mensagem), " ", part(config::mensagem1));
        line(10, part(config::mensagem2), " ", part(config::mensagem3));
        line(10, part(config::mensagem4), " ", part(config::mensagem5));
        line(10, part(config::mensagem5, 1), " ", part(config::mensagem5, 2));
        line(10, part(config::mensagem5, 3), control::condensed);
    }

    const Document& order_;
    const Row& header_;
    const SizeGrid& grid_;
    const GridStyle& style_;

    print::PlacedText page_;
    int row_ = 0;  // the next free one
    int pageNumber_ = 0;
};

}  // namespace

std::string layOutSizeGrid(const Document& order, const SizeGrid& grid, const GridStyle& style) {
    return grid.rows.empty() ? "" : GridWriter{order, grid, style}.write();
}

}  // namespace orvak::printing
