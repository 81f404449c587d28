#include "sales/counter/line_grids.h"

#include <type_traits>

#include "common/station/titles.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "lookups/engine/table_rows.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "sales/counter/pictures.h"

namespace orvak::counter {
namespace {

namespace saida = data::saida;
using common::Station;
using forms::Form;
using tables::Row;

/// All that the field can hold.
std::string pictureOf(const tables::NumberField& field) {
    const auto decimals = static_cast<std::size_t>(field.decimals);
    const auto width = static_cast<std::size_t>(field.width);
    return decimals == 0 ? repeat("9", width) : repeat("9", width - decimals - 1) + "." + repeat("9", decimals);
}

Decimal discountOf(const std::vector<Row>& lines) {
    Decimal sum;
    for (const Row& line : lines) sum += line[saida::desconto];
    return sum;
}

/// Whether a line may take what was typed over it; it has said why not.
using StoreCheck = std::function<bool(const Row& line)>;

/// Columns over stored lines, which `Rows` reads: copies in a vector, or the table itself. What is typed into a cell is
/// written to its line at once, where `mayStore` lets it, and `stored` is told of the line as written.
template <class Rows>
class LineColumns {
public:
    LineColumns(Station& station, Rows& rows, forms::Panel& panel, int lines, StoreCheck mayStore = {},
                std::function<void(const Row&)> stored = {})
        : station_{station},
          rows_{rows},
          mayStore_{std::move(mayStore)},
          stored_{std::move(stored)},
          grid_{panel.grid(rows_).lines(lines).editable()} {}

    void show(std::string header, const tables::TextField& field, int width) {
        grid_.text(std::move(header), reader(field), field.width).width(width).skip();
    }
    void show(std::string header, const tables::NumberField& field, std::string picture) {
        grid_.number(std::move(header), reader(field), std::move(picture)).width(7).skip();
    }
    void edit(std::string header, const tables::TextField& field, int width = 0) {
        auto& column = grid_.text(std::move(header), {reader(field), writer(field)}, field.width);
        if (width > 0) column.width(width);
    }
    void edit(std::string header, const tables::NumberField& field) {
        grid_.number(std::move(header), {reader(field), writer(field)}, pictureOf(field))
            .keeps(field)
            .width(std::min(field.width, 7));
    }

private:
    template <typename T>
    std::function<T()> reader(const tables::Field<T>& field) {
        return [this, &field] { return rows_.current()[field]; };
    }

    template <typename T>
    std::function<void(const T&)> writer(const tables::Field<T>& field) {
        return [this, &field](const T& value) {
            if (mayStore_ && !mayStore_(rows_.current())) return;
            auto line = station_.locked(lock(rows_.current()));
            if (!line) return;
            line->set(field, value);
            line->commit();
            if (stored_) stored_(*line);
        };
    }

    /// A copy in memory is written only while its line is as it was copied; a refusal is told, and the copy taken
    /// again. The table's own rows are judged by `mayStore`.
    Result<tables::LockedRow> lock(const Row& line) {
        tables::Table table = station_.open(saida::table);
        if constexpr (!std::is_same_v<Rows, forms::VectorRows<Row>>) {
            return table.lock(line);
        } else {
            auto held = table.lockAsRead(line);
            if (!held && !tables::isHeld(held.error())) rows_.refuse(held.error().message());
            return held;
        }
    }

    Station& station_;
    Rows& rows_;
    StoreCheck mayStore_;
    std::function<void(const Row&)> stored_;
    forms::Grid& grid_;
};

/// The list's id: `itens` with the prices, `itens1` without.
std::string listId(bool withPrices) {
    return withPrices ? "itens" : "itens1";
}

lookups::TableRows linesOf(const Station& station, const std::string& nota) {
    return {station.open(saida::table), station.open(saida::table).matching(saida::byNotaCliente, nota)};
}

}  // namespace

/// `itens` and `itens1`: the lines of one note as they stand in the table, so that those that its opener keys meanwhile
/// appear too. It is kept above the others and leaves its opener free.
class LineTaxes {
public:
    static constexpr int linesOverTheCounter = 7;

    LineTaxes(Station& station, const std::string& nota, bool withPrices, bool totalsDiscount,
              std::function<bool(tables::RecordNumber)> removedHere)
        : station_{station},
          nota_{nota},
          id_{listId(withPrices)},
          rows_{linesOf(station, nota)},
          form_{station.desktop(), id_, withPrices ? "Itens da NFC-e" : "Itens da NF-e"},
          columns_{station, rows_, form_, withPrices ? linesOverTheCounter : 12,
                   [this](const Row& line) { return mayStore(line); }} {
        rows_.knowOwnRemovals(std::move(removedHere));
        // The NFC-e list stands at the foot, low enough to leave the counter's code field in sight; the other is
        // centred.
        // It stays above the lists that the counter opens beside it.
        if (withPrices) form_.place(forms::Place::foot).staysOnTop();

        // Narrow enough for every column to be in sight at once: the cells that matter here are the taxes at the
        // right.
        columns_.edit("Item", saida::item);
        columns_.show("Codigo", saida::codigo, 5);
        columns_.show("Desc", saida::desc, 9);
        columns_.show("Quantidade", saida::quantidade, "9999999.999");
        if (withPrices) {
            // Rounded only on show: the column is read-only, so the stored four decimals are never written back.
            columns_.show("Unitário", saida::unitario, moneyPicture);
            columns_.show("Total", saida::total1, moneyPicture);
        }
        columns_.edit("Codfisc", saida::codfisc);
        columns_.edit("CST/CSOSN", saida::st);
        // An NCM has eight digits; the field holds ten.
        constexpr int ncmWidth = 8;
        if (withPrices) columns_.edit("NCM", saida::classi, ncmWidth);
        columns_.edit("Desconto", saida::desconto);
        columns_.edit("Base ICMS", saida::bicms);
        columns_.edit("Valor ICMS", saida::vlicms);
        columns_.edit("Aliquota", saida::imposto);
        columns_.edit("Base Subst", saida::basesub);
        columns_.edit("Valor Subst", saida::valorsub);
        if (!withPrices) columns_.edit("NCM", saida::classi, ncmWidth);

        // As it stands when the list opens: the discount typed here later does not change it.
        const auto lines = station.open(saida::table).matching(saida::byNotaCliente, nota).toVector();
        form_.heading(" Desconto-> " + formatNumber(totalsDiscount ? discountOf(lines) : 0, " 99999.99"));
        form_.ignore(forms::Key::escape);
        form_.buttons().button("&Finalizar", forms::Icon::check, [this] { form_.close(); });
    }

    static std::weak_ptr<LineTaxes> open(std::unique_ptr<LineTaxes> list) {
        auto& form = list->form_;
        std::shared_ptr<LineTaxes> owner{std::move(list)};
        std::weak_ptr<LineTaxes> opened = owner;
        form.openAbove(std::move(owner));
        return opened;
    }

    const std::string& id() const { return id_; }
    bool isOpen() const { return !form_.isClosing(); }
    void close() { form_.close(); }

    void follow(const std::string& nota) {
        if (nota == nota_) return;
        // The close moves the lines to the number in place: the list stays on the line it stood on.
        const auto at = rows_.position();
        nota_ = nota;
        auto removedHere = rows_.ownRemovals();
        rows_ = linesOf(station_, nota);
        rows_.knowOwnRemovals(std::move(removedHere));
        rows_.moveTo(at);
        if (!rows_.hasRow()) rows_.first();
    }

private:
    /// Judged at each write, by the note as it stands then: another window or terminal may have had it authorised, or
    /// taken the line out, since the list showed it.
    bool mayStore(const Row& line) const {
        const auto header = station_.open(data::notasaid::table).find(data::notasaid::byNota, nota_);
        if (header && !isBlank(header->get(data::notasaid::nprot))) {
            station_.tell("NF-e Homologada, Nao pode ser Editada", common::attentionTitle);
            return false;
        }
        // What was typed over a line that is gone goes nowhere.
        return station_.open(saida::table).matching(saida::byNotaCliente, nota_).cursor().goTo(line.number());
    }

    Station& station_;
    std::string nota_;
    std::string id_;
    lookups::TableRows rows_;
    Form form_;
    LineColumns<lookups::TableRows> columns_;
};

namespace {

void editKeyedLines(Station& station, std::vector<Row>& lines) {
    std::ranges::stable_sort(lines, {}, [](const Row& line) { return line[saida::item]; });
    Form form{station.desktop(), "itensnfe", "Itens da NF-e"};
    form.fullScreen();

    forms::VectorRows rows{lines, forms::copiedFrom(station.open(saida::table))};
    LineColumns columns{station, rows, form, 12, {}, [&rows](const Row& line) { rows.current() = line; }};
    columns.show("Item", saida::item, "9999");
    columns.show("Codigo", saida::codigo, 8);
    columns.show("Desc", saida::desc, 20);
    columns.show("Total", saida::total1, moneyPicture);
    columns.edit("Codfisc", saida::codfisc);
    columns.edit("CST/CSOSN", saida::st);
    columns.edit("Base ICMS", saida::bicms);
    columns.edit("Aliquota", saida::imposto);
    columns.edit("Valor ICMS", saida::vlicms);
    columns.edit("Base Subst", saida::basesub);
    columns.edit("Valor Subst", saida::valorsub);
    columns.edit("IPI %", saida::ipi);
    columns.edit("Valor IPI", saida::totalipi);
    form.closeButton("&Finalizar");
    form.run();
}

}  // namespace

bool LineList::isOpen() const {
    const auto list = list_.lock();
    return list && list->isOpen();
}

void LineList::follow(const std::string& nota) {
    if (const auto list = list_.lock()) list->follow(nota);
}

void LineList::close() {
    if (const auto list = list_.lock()) list->close();
}

void showLineTaxes(Station& station, const std::string& nota, LineList& list, LineGrid variant, bool totalsDiscount) {
    if (variant == LineGrid::nfeCounter) {
        std::vector<Row> lines = station.open(saida::table).matching(saida::byNotaCliente, nota).toVector();
        return editKeyedLines(station, lines);
    }
    // The list already open comes to the front rather than a second one over it. One that lies under a later screen
    // holding its opener cannot take the focus: it gives way to one over that screen.
    if (list.isOpen()) {
        const auto open = list.list_.lock();
        if (station.desktop().focusKept(open->id())) return open->follow(nota);
        open->close();
    }
    list.list_ = LineTaxes::open(
        std::make_unique<LineTaxes>(station, nota, variant != LineGrid::nfe, totalsDiscount, list.removedHere_));
}

std::vector<Decimal> askLineDiscounts(Station& station, std::vector<Row> lines) {
    forms::VectorRows rows{lines};
    const auto cell = [&](const auto& field) { return [&] { return rows.current()[field]; }; };
    const auto store = [&](const Decimal& value) { rows.current().set(saida::desconto, value); };

    Form form{station.desktop(), "desconto", "Informar Desconto por Item"};
    auto& grid = form.grid(rows).lines(10).editable();
    grid.text("Codigo", cell(saida::codigo), saida::codigo.width).skip();
    grid.text("Descricao", cell(saida::desc), saida::desc.width).width(40).skip();
    grid.number("Total", cell(saida::total1), moneyPicture).skip();
    auto& discount = grid.number("Desconto", {cell(saida::desconto), store}, "99,999.99").keeps(saida::desconto);
    discount.onLeave([&] {
        const bool valid =
            discount.value() >= 0 && discount.value() <= std::max<Decimal>(0, rows.current()[saida::total1]);
        return valid ? forms::Verdict::goOn() : form.refuse("Desconto Invalido");
    });
    form.heading([&] { return "Valor do desconto ->" + formatFixed(discountOf(lines), 10, 2); });
    form.legend(forms::Key::escape, "<Esc- P/Sair>");
    form.run();

    std::vector<Decimal> discounts;
    discounts.reserve(lines.size());
    for (const Row& line : lines) discounts.push_back(line[saida::desconto]);
    return discounts;
}

}  // namespace orvak::counter
