#include "registers/products/costs/cost_sheet_screen.h"

#include "data/tables/custo.h"
#include "data/tables/itens.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/picture.h"
#include "platform/forms/copied_rows.h"
#include "registers/products/profile_traits.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace itens = data::itens;
using common::Proposed;
using common::Station;
using forms::Key;

/// A line on show, and the stored line that it was read from; a line of the standard sheet was read from none.
struct ShownLine {
    CostLine line;
    tables::Row stored;
};

std::vector<ShownLine> shownLines(const ReadSheet& read) {
    std::vector<ShownLine> shown;
    for (std::size_t place = 0; place < read.lines.size(); ++place)
        shown.push_back({read.lines[place], place < read.stored.size() ? read.stored[place] : tables::Row{}});
    return shown;
}

/// The code's stored lines, which another station may store anew while the sheet is on show.
forms::VectorRows<ShownLine>::Origin copiedLines(const Station& station) {
    return forms::copiedFrom<ShownLine>(
        station.open(data::custo::table), [](const ShownLine& shown) -> const tables::Row& { return shown.stored; },
        [](ShownLine& shown, const tables::Row& now) {
            shown = {storedCostLine(now), now};
        });
}

class CostSheetScreen {
public:
    CostSheetScreen(Station& station, SheetKind kind, std::string code, Decimal purchase)
        : station_{station},
          kind_{kind},
          code_{std::move(code)},
          purchase_{purchase},
          read_{readSheet(station, code_)},
          form_{station.desktop(), kind == SheetKind::reference ? "tcref" : "tcvenda",
                kind == SheetKind::reference ? "Ficha de Custo por Referência" : "Ficha de Custo"} {
        addLines();
        auto& amounts = form_.row();
        amounts.display("Custo Calculado", cost_, amountWidth).align(forms::Align::right).stretch();
        amounts.display("Venda..................", price_, amountWidth).align(forms::Align::right).stretch();
        form_.legend(Key::escape, kind == SheetKind::product ? "Qualquer tecla - Calcular" : "Esc - Calcular",
                     [this] { calculate(); });
        if (kind == SheetKind::productMarkup)
            form_.legend(Key::space, "Outra tecla - Fechar", [this] { form_.close(); });
        form_.buttons().button("Fechar", forms::Icon::close, [this] { form_.close(); }).unchecked();
    }

    std::optional<Pricing> run() {
        form_.run();
        return accepted_;
    }

private:
    static constexpr int amountWidth = 14;
    static constexpr int linesOnShow = 13;

    void addLines() {
        auto& grid = form_.grid(rows_).lines(linesOnShow).editable(kind_ == SheetKind::reference);
        grid.text("Descrição", line(&CostLine::description), itens::descricao.width);
        grid.number("Porc", line(&CostLine::percent), "999.99").keeps(data::custo::porc);
        if (kind_ == SheetKind::reference) return;
        grid.onAnyKey([this](Key key) {
            if (kind_ == SheetKind::product || key == Key::escape) {
                calculate();
            } else {
                form_.close();
            }
            return true;
        });
    }

    /// A column's binding to a member of the line on show.
    template <class T>
    forms::Binding<T> line(T CostLine::*member) {
        return {[this, member] { return rows_.current().line.*member; },
                [this, member](const T& value) { rows_.current().line.*member = value; }};
    }

    /// Stored over the lines as they are on show: one that another station stored anew since is told, and nothing is
    /// written.
    void calculate() {
        CostSheet sheet;
        std::vector<tables::Row> asRead;
        for (const ShownLine& shown : shown_) {
            sheet.push_back(shown.line);
            if (shown.stored.number() != 0) asRead.push_back(shown.stored);
        }
        const auto pricing = priceOf(sheet, kind_ == SheetKind::product ? Formula::share : Formula::markup, purchase_);
        if (station_.succeeded(pricing) && station_.succeeded(storeSheet(station_, code_, sheet, asRead))) {
            cost_ = formatAmount(pricing->cost);
            price_ = formatAmount(pricing->price);
            if (station_.ask("Aceitar novo Preço de Venda", Proposed::no)) accepted_ = *pricing;
        }
        form_.close();
    }

    Station& station_;
    SheetKind kind_;
    std::string code_;
    Decimal purchase_;
    /// The sheet as it was read, which the user edits in `shown_`.
    ReadSheet read_;
    std::vector<ShownLine> shown_{shownLines(read_)};
    forms::VectorRows<ShownLine> rows_{shown_, copiedLines(station_)};
    forms::Form form_;
    std::string cost_;
    std::string price_;
    std::optional<Pricing> accepted_;
};

bool hasNoItem(const tables::Row& line) {
    return line[itens::item].empty();
}

/// The lines without an item that this screen added go as it leaves (`unfilled`); another station's stay while it has
/// the table open, for it may still be typing into them. With the table to itself, nobody is: every line without an
/// item goes then, and the deleted lines go for good.
void packLines(const Station& station) {
    auto alone = station.file(itens::table).openExclusive();
    if (!alone) return;
    for (const tables::Row& line : alone->rows()) {
        if (hasNoItem(line)) station.succeeded(alone->remove(line));
    }
    alone->pack();
}

bool doWaiting(const Station& station, const std::function<Result<void>()>& job) {
    const Result<void> done = [&] {
        const auto waiting = station.desktop().progress("Aguarde");
        return job();
    }();
    return station.succeeded(done);
}

}  // namespace

std::optional<Pricing> runCostSheet(Station& station, SheetKind kind, const std::string& code, Decimal purchase) {
    recoverCostSheet(station);
    return CostSheetScreen{station, kind, code, purchase}.run();
}

void editStandardCostSheet(Station& station) {
    using lookups::Column;
    lookups::edit(station, lookups::TableRows{station.open(itens::table)},
                  {.id = "fichac",
                   .title = "Ficha Tecnica/Custo",
                   .columns = {Column{"Item", itens::item}.deletes(), Column{"Porc", itens::porc}.deletes(),
                               Column{"Descrição", itens::descricao}.deletes()},
                   .unfilled = hasNoItem});
    packLines(station);

    if (!station.ask("Gerar ficha de custo para tabela de produtos ?", Proposed::no)) return;
    if (!doWaiting(station, [&] { return giveStandardSheetToAll(station); })) return;

    const bool byMarkup = station.has(pricesByMarkup);
    if (byMarkup || station.ask("Gerar preço de venda para toda tabela de produto baseado na  ficha de custo padrão ?",
                                Proposed::no)) {
        doWaiting(station, [&] { return repriceAll(station, byMarkup ? Formula::markup : Formula::share); });
    }
}

}  // namespace orvak::registers
