#include "finance/cash/receipts_conference.h"

#include <vector>

#include "common/printer/hand_off.h"
#include "data/tables/config.h"
#include "data/tables/empresa.h"
#include "data/tables/receber.h"
#include "data/tables/vissenh.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "platform/print/line_writer.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Verdict;
using tables::Row;
namespace receber = data::receber;

constexpr int headerLines = 6;
/// Wide enough for a title of a million.
constexpr std::string_view titleValue = "9,999,999.99";
constexpr std::string_view totalValue = "999,999.99";
/// The detail line's value column, under "Valor"; a title of a thousand or more is printed whole, pushing the rest of
/// its line along, rather than as asterisks.
constexpr std::size_t detailValueWidth = 6;

std::string shortDate(Date date) {
    return date.shortText();
}

std::string detailLine(const Row& title) {
    return join(
        std::vector<std::string>{title.padded(receber::codigo), title.padded(receber::vend),
                                 left(title.padded(receber::nm_cli), 20), shortDate(title[receber::dt_emissao]),
                                 title.padded(receber::numero), formatFixed(title[receber::valor], detailValueWidth, 2),
                                 title.padded(receber::tipo), shortDate(title[receber::dt_venc]),
                                 title.padded(receber::banco), title.padded(receber::cheque)},
        "  ");
}

class Conference {
public:
    explicit Conference(Station& station)
        : station_{station},
          day_{station.day()},
          receivables_{station.open(receber::table)},
          linesPerPage_{static_cast<int>(leadingInteger(station.config()[data::config::nlr].toString()))},
          form_{station.desktop(), "audrec", "Conferência de Recebimento"} {}

    void run() {
        layOut();
        form_.run();
        if (station_.ask("Confirma impressão de relatorio de caixa por operador")) print();
    }

private:
    Verdict findOperator() {
        for (const Row& user : station_.open(data::vissenh::table).rows()) {
            if (user.padded(data::vissenh::codnom).starts_with(padRight(operatorCode_, 4))) {
                operatorName_ = user[data::vissenh::usuario];
                return {};
            }
        }
        return form_.refuse("Operador Inválido");
    }

    /// The operator's titles of the day join the list. One listed already stays as it is, with what was typed in
    /// it, so that loading the day again counts no title twice in the report.
    void load() {
        const auto listed = [this](const Row& title) {
            return std::ranges::any_of(titles_,
                                       [&](const CheckedTitle& each) { return each.title.number() == title.number(); });
        };
        for (const Row& title : receivables_.rows(receber::byOperador)) {
            if (title[receber::operador] != operatorCode_ || title[receber::dt_emissao] != day_) continue;
            if (listed(title)) continue;
            loadOrder_.push_back(title.number());
            titles_.push_back({.title = title,
                               .checked = title[receber::checado],
                               .ope = title[receber::ope],
                               .unpaidMark = title[receber::pg],
                               .conta = title[receber::conta],
                               .obsc = title[receber::obsc]});
        }
        std::ranges::stable_sort(titles_, {}, [](const CheckedTitle& title) {
            return title.title.padded(receber::operador) + title.title[receber::dt_emissao].ymd();
        });
    }

    /// The mark and the fields edited here, and nothing else, go to the receivable itself, and only while what the list
    /// shows and writes of it is as it was read: what another station changed there since is told, and shown as it is
    /// now; a title that it deleted leaves the list.
    void writeBack(CheckedTitle& title) {
        Result<tables::LockedRow> locked = receivables_.lockAsRead(title.title, heldFields());
        if (!station_.succeeded(locked)) {
            // Changed or deleted since it was read: the list shows it as it stands now, or no more.
            if (!tables::isHeld(locked.error())) rows_.refuse(locked.error().message());
            return;
        }
        locked->set(receber::checado, title.checked).set(receber::ope, title.ope).set(receber::obsc, title.obsc);
        locked->commit();
        title.title = *locked;
    }

    static void showAsStored(CheckedTitle& title, const Row& stored) {
        title.title = stored;
        title.checked = stored[receber::checado];
        title.ope = stored[receber::ope];
        title.obsc = stored[receber::obsc];
    }

    /// A key on a title whose shown or written fields another station changed since it was read, or that it deleted,
    /// goes nowhere but tells it; the rest of the row is not this screen's.
    forms::VectorRows<CheckedTitle>::Origin origin() const {
        return forms::copiedFrom<CheckedTitle>(
            receivables_, [](const CheckedTitle& each) -> const Row& { return each.title; }, showAsStored,
            heldFields());
    }

    /// What the list shows of a title, and what it writes.
    static const std::vector<tables::FieldSpec>& heldFields() {
        static const std::vector<tables::FieldSpec> fields{
            receber::checado, receber::dt_emissao, receber::numero, receber::nf_fiscal, receber::dt_venc, receber::ope,
            receber::banco,   receber::cheque,     receber::valor,  receber::dt_pag,    receber::tipo,    receber::pg,
            receber::pago,    receber::vend,       receber::conta,  receber::obsc,      receber::emp};
        return fields;
    }

    void layOut() {
        auto& line = form_.row();
        line.text("Operador", operatorCode_, 4).onLeave([this] { return findOperator(); });
        line.display("", operatorName_, 40);
        line.date("", day_).named("vdt1").onLeft([this](forms::Key) { load(); });

        auto& grid = form_.grid(rows_).lines(14).editable().rowTone(
            [this] { return !rows_.empty() && rows_.current().checked ? forms::Tone::good : forms::Tone::warning; });
        grid.check("Conferido", {[this] { return !rows_.empty() && rows_.current().checked; },
                                 [this](const bool& checked) {
                                     rows_.current().checked = checked;
                                     writeBack(rows_.current());
                                 }});
        const auto shown = [this](const tables::DateField& field) {
            return [this, field] { return rows_.empty() ? Date{} : rows_.current().title[field]; };
        };
        const auto text = [this](const tables::TextField& field) {
            return [this, field] { return rows_.empty() ? std::string{} : rows_.current().title[field]; };
        };
        grid.date("Data", shown(receber::dt_emissao)).skip();
        grid.text("Titulo", text(receber::numero), receber::numero.width).skip();
        grid.text("N. Fiscal", text(receber::nf_fiscal), receber::nf_fiscal.width).skip();
        grid.date("Dt. Venc.", shown(receber::dt_venc)).skip();
        grid.text("OP", rows_.field(&CheckedTitle::ope), 2);
        grid.text("Banco", text(receber::banco), 3).skip();
        grid.text("Ag./Cheque", text(receber::cheque), 12).skip();
        grid.number(
                "Valor", [this] { return rows_.empty() ? Decimal{} : rows_.current().title[receber::valor]; },
                std::string{titleValue})
            .skip();
        grid.date("Dt. Pagto", shown(receber::dt_pag)).skip();
        grid.text("TP", text(receber::tipo), receber::tipo.width).skip();
        grid.text("( * ) p/Npg", rows_.field(&CheckedTitle::unpaidMark), 1).upper();
        grid.number(
                "Val. Pago", [this] { return rows_.empty() ? Decimal{} : rows_.current().title[receber::pago]; },
                std::string{titleValue})
            .skip();
        grid.text("Vend.", text(receber::vend), 3).skip();
        grid.masked("Conta", rows_.field(&CheckedTitle::conta), "9.99.9999").bare();
        grid.text("OBS", rows_.field(&CheckedTitle::obsc), receber::obsc.width);
        grid.text("Filial", text(receber::emp), 2).skip();
    }

    /// The report goes by day; within a day the rows keep the order in which they were loaded.
    std::vector<CheckedTitle> inReportOrder() const {
        std::vector<CheckedTitle> ordered;
        for (const tables::RecordNumber number : loadOrder_) {
            // A title deleted at another station has left the list.
            const auto listed =
                std::ranges::find(titles_, number, [](const CheckedTitle& each) { return each.title.number(); });
            if (listed != titles_.end()) ordered.push_back(*listed);
        }
        std::ranges::stable_sort(ordered, {},
                                 [](const CheckedTitle& each) { return each.title[receber::dt_emissao].ymd(); });
        return ordered;
    }

    void print() {
        const std::string company = trim(station_.empresa()[data::empresa::nome]);
        common::savePrintFile(
            station_, conferenceReport(inReportOrder(), company, operatorCode_, operatorName_, day_, station_.day(),
                                       station_.clock().now().timeText(), linesPerPage_));
        common::openInWordPad(station_);
    }

    Station& station_;
    std::string operatorCode_;
    std::string operatorName_;
    Date day_;
    tables::Table receivables_;
    int linesPerPage_;
    std::vector<CheckedTitle> titles_;
    std::vector<tables::RecordNumber> loadOrder_;
    forms::VectorRows<CheckedTitle> rows_{titles_, origin()};
    forms::Form form_;
};

}  // namespace

std::string conferenceReport(const std::vector<CheckedTitle>& titles, const std::string& company,
                             const std::string& operatorCode, const std::string& operatorName, Date shown, Date day,
                             const std::string& time, int linesPerPage) {
    print::LineWriter out;
    int line = linesPerPage + 1;
    int page = 1;
    Decimal total;
    for (const CheckedTitle& checked : titles) {
        if (line > linesPerPage) {
            if (page > 1) out.emptyLines(3);
            out.line(company, spaces(20), "RELATORIO CONFERENCIA DE CAIXA", spaces(14), "Data ", shortDate(day));
            out.line(padRight(operatorCode, 4), spaces(11), operatorName);
            out.line("Pagina: ", padLeft(std::to_string(page), 3), spaces(17), "Data do Caixa", spaces(9),
                     shortDate(shown), spaces(15), "Horas:", time);
            out.line("Codigo   Vend Cliente               Emissao     Titulo      Valor  Tp  Vencto. Ban Ch");
            out.line(std::string(87, '-'));
            line = headerLines;
            ++page;
        }
        ++line;
        const Row& title = checked.title;
        if (title[receber::operador] == operatorCode && title[receber::dt_emissao] == shown) {
            out.line(detailLine(title));
            total += title[receber::valor];
        }
        if (line > linesPerPage) out.line(spaces(40), "Total Parcial->", formatNumber(total, totalValue));
    }
    if (total > 0) out.line(spaces(40), "Total Geral->", "  ", formatNumber(total, totalValue));
    return out.text();
}

void checkOperatorReceipts(Station& station) {
    Conference{station}.run();
}

}  // namespace orvak::finance
