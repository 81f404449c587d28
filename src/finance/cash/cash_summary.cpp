#include "finance/cash/cash_summary.h"

#include "common/printer/hand_off.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/closing_report.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/line_writer.h"

namespace orvak::finance {
namespace {

using common::crz;
using tables::Row;
namespace nt = data::notasaid;
namespace receber = data::receber;
namespace apagar = data::apagar;
namespace saida = data::saida;

constexpr std::string_view dc2 = "\x12";
constexpr std::string_view boldWide =
    "\x12\x1B"
    "E";
constexpr std::string_view plainCondensed =
    "\x0F\x1B"
    "F";
/// The profile whose term sales show the entries.
constexpr int profileWithEntries = 3;

std::string hyphens() {
    return std::string(47, '-');
}

std::string qty(Decimal value, std::size_t width) {
    return formatFixed(value, width);
}

class Summary {
public:
    Summary(const common::Station& station, const SummaryRequest& request, const CashOptions& options)
        : station_{station},
          request_{request},
          options_{options},
          day_{request.range.first},
          daysMustBeClosed_{station.switches().mterm},
          profile_{station.profile().number()} {}

    Result<std::string> write() {
        sumReceivables();
        sumPayments();
        sumBooklets();
        if (request_.isDay && paid('S').isZero()) {
            station_.tell("Aviso: O saldo Deixado no Caixa para o pr¢ximo dia est  Zerado");
        }
        header();
        cashSection();
        termSection();
        if (options_.pendingApart && (daysMustBeClosed_ || !request_.isDay)) {
            if (Result<void> listed = pendingSection(); !listed) return listed.error();
        }
        if (request_.isDay) dayNoteSections();
        discounts();
        receipts();
        payments();
        salesNumbers();
        out_.line(hyphens());
        out_.line("NUMERO DE CLIENTES CADASTRADOS       ", qty(station_.open(data::cliente::table).recordCount(), 6));
        out_.line(hyphens());
        entriesAndTransfers();
        stockBlock();
        sellers();
        messages();
        out_.line(" ----------F I M   D O   F E C H A M E N T O-----------");
        return out_.text();
    }

private:
    bool inRange(Date date) const { return date >= request_.range.first && date <= request_.range.last; }
    Decimal sold(char letter) const { return sold_.contains(letter) ? sold_.at(letter) : Decimal{}; }
    Decimal paid(char letter) const { return paid_.contains(letter) ? paid_.at(letter) : Decimal{}; }

    void sumReceivables() {
        for (const Row& title : station_.open(receber::table).rows()) {
            if (title[receber::emp] != station_.emp()) continue;
            const std::string tipo = title.padded(receber::tipo);
            const bool issued = inRange(title[receber::dt_emissao]);
            if (!request_.isDay && !title[receber::dt_pag].empty() && inRange(title[receber::dt_pag]) &&
                (holds(tipo, 'C') || holds(tipo, 'A'))) {
                receivedLater_ += title[receber::pago] - title[receber::desconto];
            }
            // `TMPCAIXA`, and of it what the sums take.
            const bool copied = options_.pendingApart ? !beginsWith(tipo, "P") : issued;
            if (!copied || (!daysMustBeClosed_ && !issued)) continue;
            if (title[receber::codigo] == "CAIXA") {
                cashAccount_ += title[receber::valor];
                continue;
            }
            const Decimal value = title[receber::valor] - title[receber::desconto];
            for (const char letter : std::string_view{"DAUPOEVF"}) {
                if (holds(tipo, letter)) sold_[letter] += value;
            }
            if (holds(tipo, 'C')) {
                (atSight(title[receber::dt_emissao], title[receber::dt_venc]) ? atSight_ : onTerm_) += value;
            }
        }
    }

    void sumPayments() {
        const Date first = request_.range.first;
        Date latestPaid;
        for (const Row& payment : station_.open(apagar::table).rows()) {
            if (payment[apagar::emp] != station_.emp()) continue;
            const std::string tipo = payment.padded(apagar::tipo);
            const Date issued = payment[apagar::dt_emissao];
            if (beginsWith(tipo, "S") && issued < first) {
                if (request_.isDay) {
                    opening_ += payment[apagar::valor];
                } else if (payment[apagar::dt_pag] >= latestPaid) {
                    latestPaid = payment[apagar::dt_pag];
                    opening_ = payment[apagar::valor];
                }
            }
            if (!inRange(issued)) continue;
            for (const char letter : std::string_view{"DCAUPOSE"}) {
                if (holds(tipo, letter)) paid_[letter] += payment[apagar::valor];
            }
            if (payment[apagar::codigo] == "CAIXA" && !holds(tipo, 'S')) cashPayments_.push_back(payment);
        }
        std::ranges::stable_sort(cashPayments_, {},
                                 [](const Row& row) { return row.padded(apagar::conta) + row.padded(apagar::tipo); });
    }

    /// The booklets' amounts paid are completed, and kept; then their receipts are summed.
    void sumBooklets() {
        namespace carne = data::carne;
        tables::Table booklets = station_.open(carne::table);
        for (const Row& booklet : booklets.rows()) {
            if (booklet[carne::emp] != station_.emp()) continue;
            Decimal received = booklet[carne::pago];
            if (received.isZero()) {
                received = booklet[carne::valor] + booklet[carne::juros];
                station_.succeeded(booklets.update(booklet, [&](Row& row) { row.set(carne::pago, received); }));
            }
            if (!isBlank(booklet[carne::obs_sn])) continue;
            const std::string tipo = booklet.padded(carne::tipo);
            if (!request_.isDay) {
                if (inRange(booklet[carne::dt_pag])) bookletMoney_ += received;
                continue;
            }
            if (holds(tipo, 'D') || holds(tipo, 'U')) bookletMoney_ += received;
            if (holds(tipo, 'C')) (booklet[carne::dt_pag] - day_ <= 1 ? bookletCheques_ : bookletLater_) += received;
        }
    }

    void header() {
        const std::string first = "Filial:" + station_.emp() + "/" + station_.terminal() + " ";
        if (request_.isDay) {
            const auto branch = common::branchRow(station_.open(data::filial::table), station_.emp());
            const Decimal closings = branch ? (*branch)[data::filial::rz] : Decimal{};
            out_.line(dc2, first, day_.toString(), " ", station_.clock().now().timeText(), " No.Ct.",
                      common::strzero(closings, 6));
            out_.line(" SALDO ANTERIOR       :           ", crz(opening_));
        } else {
            out_.line(dc2, first, request_.range.first.toString(), " a ", request_.range.last.toString());
        }
        out_.emptyLines(2);
        out_.line(hyphens());
        out_.line();
    }

    Decimal entries() const { return sold('E'); }

    void cashSection() {
        out_.line(boldWide, "     MOVIMENTO DO CAIXA   :", plainCondensed);
        if (!(sold('D') - paid('D') - paid('S') + opening_).isZero()) {
            out_.line("  VENDA A VISTA       :(D)        ", crz(sold('D') + atSight_));
        }
        const Decimal booklets = bookletMoney_ + bookletCheques_ + bookletLater_;
        if (request_.isDay && !booklets.isZero()) {
            out_.line("  RECEBIMENTOS        :(D)        ", crz(bookletMoney_));
            out_.line("                      :(C)        ", crz(bookletCheques_ + bookletLater_));
        }
        if (!request_.isDay && !bookletMoney_.isZero()) {
            out_.line("  RECEBIMENTOS        :           ", crz(bookletMoney_ + receivedLater_));
        }
        if (!entries().isZero()) out_.line("       ENTRADAS       :(E)        ", crz(entries()));
        out_.line("                               ----------------");
        if (request_.isDay) {
            out_.line("       TOTAL                      ", crz(sold('D') + atSight_ + booklets + entries()));
        } else {
            out_.line("           TOTAL                  ",
                      crz(sold('D') + atSight_ + bookletMoney_ + receivedLater_ + entries()));
        }
        out_.line(spaces(35), hyphens());
    }

    void termSection() {
        const auto when = [&](Decimal value, std::string_view label) {
            if (!value.isZero()) out_.line(label, crz(value));
        };
        out_.line(boldWide, "   VENDAS A PRAZO", plainCondensed);
        when(sold('V'), " VENDA VALE           :(V)        ");
        when(sold('F'), " VENDA FINANCEIRA     :(F)        ");
        when(onTerm_, " VENDA A PRAZO CHEQUE :(C)        ");
        when(sold('A'), " VENDA CARTAO         :(A)        ");
        when(sold('U'), request_.isDay ? " CARNE/DUPLICATA      :(U)        " : "       DUPLICATA      :(U)        ");
        when(sold('O'), " OUTROS               :(O)        ");
        const bool withEntries = profile_ == profileWithEntries;
        if (withEntries) when(entries(), " ENTRADAS             :(E)        ");
        out_.line("                                ---------------");
        Decimal onTermTotal = onTerm_ + sold('A') + sold('U') + sold('P') + sold('O') + sold('F') + sold('V');
        if (withEntries) onTermTotal += entries();
        out_.line("          TOTAL -------->         ", crz(onTermTotal));
        out_.line();
        Decimal total =
            onTermTotal + sold('D') + atSight_ + bookletMoney_ + bookletCheques_ + bookletLater_ + entries();
        if (!request_.isDay) total += receivedLater_;
        out_.line("  Total Geral ---------->         ", crz(total));
    }

    /// A pending note of no value becomes a sale; another station's hold on it stops the summary.
    Result<void> pendingSection() {
        out_.line("       PROMIS/PEND. Dia           ", crz(sold('P') - paid('P')));
        tables::Table notes = station_.open(nt::table);
        Decimal total;
        for (const Row& note : notes.rows()) {
            if (note[nt::emp] != station_.emp() || !beginsWith(note[nt::tipo1], "P")) continue;
            if (note[nt::total].isZero()) {
                if (Result<void> sold = notes.update(note, [](Row& row) { row.set(nt::tipo1, "C"); }); !sold) {
                    return sold;
                }
                continue;
            }
            out_.line(join(std::vector<std::string>{note[nt::datal].toString(), note[nt::data].toString(),
                                                    note.padded(nt::nota), formatFixed(note[nt::total], 7, 2),
                                                    note.padded(nt::cliente), note.padded(nt::vendedor)},
                           " "));
            total += note[nt::total];
        }
        out_.line("Valor Total de Promissorias        ", crz(total));
        out_.line(hyphens());
        return {};
    }

    void dayNoteSections() {
        if (request_.noteWithoutHeader != std::string(8, ' ')) {
            out_.line();
            out_.line("Nota sem Movimentacao ", request_.noteWithoutHeader);
            out_.line();
        }
        std::vector<Row> zero;
        std::vector<Row> settled;
        for (const Row& note : station_.open(nt::table).rows()) {
            if (note[nt::emp] != station_.emp()) continue;
            if (note[nt::total].isZero()) zero.push_back(note);
            const Date closed = note[nt::datal];
            if (!closed.empty() && closed < day_ && note[nt::tipo] != "P") settled.push_back(note);
        }
        if (!zero.empty()) out_.line("Notas Com Valor zero/Consig.Zerado");
        for (const Row& note : zero) {
            if (!daysMustBeClosed_) break;
            out_.line(note[nt::data].toString(), " ", note.padded(nt::nota), " ", formatFixed(note[nt::total], 7, 2),
                      " ", note.padded(nt::cliente), " ", note.padded(nt::vendedor));
        }
        if (!daysMustBeClosed_ || settled.empty()) return;
        out_.line("Consignados Acertados no dia");
        for (const Row& note : settled) {
            out_.line(note.padded(nt::nota), " ", note[nt::datal].toString(), " ", crz(note[nt::total]), " ",
                      note.padded(nt::cliente));
        }
    }

    void discounts() {
        if (!daysMustBeClosed_) return;
        Decimal discounts;
        Decimal surcharges;
        for (const Row& note : station_.open(nt::table).rows()) {
            (note[nt::desconto] > 0 ? discounts : surcharges) += note[nt::desconto];
        }
        if (!discounts.isZero()) out_.line(" Total de Descontos               ", crz(discounts));
        if (surcharges < 0) out_.line(" Total de Acrescimos              ", crz(-surcharges));
    }

    void receipts() {
        out_.line(hyphens());
        bool first = true;
        for (const Row& title : station_.open(receber::table).rows()) {
            if (title[receber::emp] != station_.emp() || title[receber::codigo] != "CAIXA" ||
                !inRange(title[receber::dt_emissao])) {
                continue;
            }
            if (first) out_.line(request_.isDay ? "Recebimentos dia" : "Recebimentos ");
            first = false;
            out_.line(left(title.padded(receber::historico), 31), " ", crz(title[receber::valor]));
        }
        if (cashAccount_.isZero()) return;
        out_.line("                              -----------------");
        out_.line("  Total de Recebimentos            ", crz(cashAccount_));
        out_.line(hyphens());
    }

    void payments() {
        Decimal subtotal;
        for (std::size_t index = 0; index < cashPayments_.size(); ++index) {
            const Row& payment = cashPayments_[index];
            subtotal += payment[apagar::valor];
            out_.line(left(payment.padded(apagar::historico), 35), crz(payment[apagar::valor]), " ",
                      payment.padded(apagar::tipo), " ", payment.padded(apagar::conta));
            const std::string next = index + 1 < cashPayments_.size() ? cashPayments_[index + 1][apagar::conta] : "";
            if (next == payment[apagar::conta]) continue;
            out_.line(spaces(27), " TOTAL  ", crz(subtotal));
            subtotal = {};
        }
        Decimal total = -paid('E');
        for (const char letter : std::string_view{"DCAUPO"}) total += paid(letter);
        if (!total.isZero() && (request_.isDay || profile_ != profileWithEntries)) {
            out_.line("  Total de Pagamentos               ", crz(total));
            out_.line(hyphens());
        }
        if (!request_.isDay) return;
        if (!paid('E').isZero()) out_.line("ENVIO PARA ADMINISTRACAO           ", crz(paid('E')));
        out_.line("SALDO DE CAIXA                     ", crz(paid('S')));
        out_.line(hyphens());
    }

    void salesNumbers() {
        std::vector<Row> notes;
        for (const Row& note : station_.open(nt::table).rows(request_.isDay ? nt::byNota : nt::byData)) {
            if (note[nt::emp] == station_.emp() && isOpenNote(note) && inRange(note[nt::data])) notes.push_back(note);
        }
        std::string first;
        for (const Row& note : notes) {
            if (note[nt::data] == request_.range.first) {
                first = note.padded(nt::nota);
                break;
            }
        }
        const std::string last = notes.empty() ? std::string{} : notes.back().padded(nt::nota);
        const auto count = static_cast<long long>(notes.size());
        out_.line("NUMERO DE VENDAS                   ", qty(count, 4));
        out_.line();
        out_.line("NOTAS EMITIDAS NO DIA DE: ", padRight(first, 7), "  A   ", padRight(last, 7));
        out_.line();
        const long long gap = leadingInteger(last) - leadingInteger(first) + 1 - count;
        if (count >= 1 && gap > 0) out_.line("NOTAS CANCELADAS: ", qty(gap, 4));
        out_.line();
    }

    void entriesAndTransfers() {
        namespace entra = data::entra;
        std::vector<Row> entries;
        for (const Row& entry : station_.open(entra::table).rows()) {
            if (entry[entra::emp] == station_.emp() && !beginsWith(entry[entra::n_fiscal], "ENCE") &&
                inRange(entry[entra::dataen])) {
                entries.push_back(entry);
                entered_ += entry[entra::quant_e];
            }
        }
        out_.line("ENTRADAS NO ESTOQUE");
        for (std::size_t index = 0; index < entries.size(); index += 2) {
            const auto text = [&](const Row& entry) {
                return entry.padded(entra::codigo) + " " + qty(entry[entra::quant_e], 4);
            };
            if (index + 1 == entries.size()) {
                out_.line(text(entries[index]));
            } else {
                out_.line(text(entries[index]), spaces(7), text(entries[index + 1]));
            }
        }
        out_.line("TOTAL    ", qty(entered_, 9));
        out_.line(hyphens());
        out_.line("TRANSFERENCIAS DE SAIDA");
        out_.line(" Codigo     Quantid.    filial      Cd.Destino");
        for (const Row& item : station_.open(saida::table).rows()) {
            if (item[saida::emp] != station_.emp() || !beginsWith(item[saida::nota], "TRANS") ||
                !inRange(item[saida::datal])) {
                continue;
            }
            out_.line("  ", item.padded(saida::codigo), " ", "   ", qty(item[saida::quantidade], 4), " ", spaces(10),
                      item.padded(saida::cliente), " ", item[saida::codigod]);
            transferred_ += item[saida::quantidade];
        }
        out_.line("TOTAL        ", qty(transferred_, 9));
        out_.line(hyphens());
    }

    void stockBlock() {
        std::map<std::string, bool> openNotes;
        for (const Row& note : station_.open(nt::table).rows()) {
            if (note[nt::emp] == station_.emp()) openNotes[note[nt::nota]] = isOpenNote(note);
        }
        Decimal closedReturns;
        Decimal sold;
        Decimal soldPending;
        Decimal settled;
        Decimal returned;
        for (const Row& item : station_.open(saida::table).rows()) {
            const std::string nota = item[saida::nota];
            const auto found = openNotes.find(nota);
            const bool noteOpen = found == openNotes.end() || found->second;
            const bool ours = item[saida::emp] == station_.emp();
            const std::string kind = item[saida::tipo_c_d];
            const bool opening = beginsWith(nota, "ENCE");
            const bool special = opening || beginsWith(nota, "TRANS");
            const Date closed = item[saida::datal];
            const Decimal quantity = item[saida::quantidade];
            if (request_.isDay) {
                if (kind == "D" && !opening && !noteOpen) closedReturns += quantity;
                if (ours && (kind == "C" || kind == "*") && !special && noteOpen && closed == day_) {
                    sold += quantity;
                    if (item[saida::situacao] == "P") soldPending += quantity;
                }
                if (ours && !closed.empty() && closed < day_ && item[saida::situacao] != "P") settled += quantity;
                if (ours && kind == "D" && !opening && noteOpen && closed == day_) returned += quantity;
            } else {
                if (ours && kind == "C" && !special && inRange(closed)) sold += quantity;
                if (ours && kind == "D" && !opening && noteOpen && inRange(closed)) returned += quantity;
            }
        }
        int products = 0;
        Decimal balance;
        std::vector<Row> changed;
        for (const Row& product : station_.open(data::estoque::table).rows()) {
            namespace estoque = data::estoque;
            if (product[estoque::emp] != station_.emp()) continue;
            if (product[estoque::tipo] == "L") ++products;
            if (product[estoque::tipo] == "L" || product[estoque::tipo] == "I") balance += product[estoque::quant];
            if (product[estoque::sprazo] != product[estoque::prazo] && product[estoque::datat] == day_) {
                changed.push_back(product);
            }
        }
        const Decimal opening = balance + sold - returned - entered_ + transferred_;
        const auto nine = [](Decimal value) { return qty(value, 9); };
        if (request_.isDay) {
            priceChanges(changed);
            const tables::TableFile kept = station_.file(data::est_ante::table);
            if (kept.exists()) {
                Decimal last;
                for (const Row& row : kept.open().rows()) {
                    if (row[data::est_ante::emp] == station_.emp()) last += row[data::est_ante::quant];
                }
                out_.line(" SALDO ANTERIOR  :", nine(last), " Calc.:", nine(opening - closedReturns));
            } else {
                out_.line(" SALDO ANTERIOR  :", nine(opening - closedReturns));
            }
            out_.line(" ENTRADAS  DO DIA:", nine(entered_));
            out_.line(" DEVOLUCAO DO DIA:", nine(returned + closedReturns));
            out_.line(" SAIDAS DO DIA   :", nine(sold));
            if (!soldPending.isZero()) out_.line(" SAIDAS PENDENCIAS:           ", nine(soldPending));
            if (!settled.isZero()) out_.line(" ACERTO PENDENCIAS:           ", nine(settled));
            out_.line(" TRANSF DO DIA   :", nine(transferred_));
        } else {
            out_.line(" SALDO ANTERIOR  :", nine(opening));
            out_.line(" ENTRADAS        :", nine(entered_));
            out_.line(" DEVOLUCOES      :", nine(returned));
            out_.line(" SAIDAS          :", nine(sold));
            out_.line(" TRANSFERENCIAS  :", nine(transferred_));
        }
        out_.line(" SALDO ATUAL     :", nine(balance));
        out_.line();
        out_.line(" NO.DE ITENS EM ESTOQUE:", nine(Decimal{products}));
        out_.emptyLines(2);
        out_.line("VENDAS POR VENDEDOR");
    }

    void priceChanges(std::vector<Row> changed) {
        namespace estoque = data::estoque;
        if (changed.empty()) return;
        std::ranges::stable_sort(changed, {}, [](const Row& row) { return row.padded(estoque::codigo); });
        out_.line("CODIGO   DESCRICAO", spaces(15), "PRECO ANTES     PRECO ATUAL");
        for (const Row& product : changed) {
            out_.line(product.padded(estoque::codigo), " ", left(product.padded(estoque::desc), 20), " ",
                      formatFixed(product[estoque::sprazo], 12, 3), " ", formatFixed(product[estoque::prazo], 12, 3));
        }
        out_.line(" PRODUTOS C/PRECOS ALTERADOS ", qty(static_cast<long long>(changed.size()), 9));
        out_.line(hyphens());
    }

    /// The notes' totals are written anew from all their instalments; one held elsewhere keeps its stored total.
    void sellers() {
        tables::Table notes = station_.open(nt::table);
        std::map<std::string, Decimal> totals;
        for (const Row& note : notes.rows()) {
            if (note[nt::emp] != station_.emp() || !inRange(note[nt::data])) continue;
            Decimal total = note[nt::total];
            if (notes.update(note, [](Row& row) { row.set(nt::total, noteTotal(row)); })) total = noteTotal(note);
            if (options_.pendingApart && beginsWith(note[nt::tipo1], "P")) continue;
            totals[note.padded(nt::vendedor)] += total;
        }
        for (const auto& [seller, total] : totals) out_.line(seller, " ", crz(total));
        out_.line();
    }

    void messages() {
        namespace mensagem = data::mensagem;
        for (const Row& row : station_.open(mensagem::table).rows()) {
            if (row[mensagem::ativa] != "F" || (!request_.isDay && !inRange(row[mensagem::data]))) continue;
            out_.line(row[mensagem::mensagem]);
        }
    }

    const common::Station& station_;
    const SummaryRequest& request_;
    const CashOptions& options_;
    Date day_;
    bool daysMustBeClosed_;
    int profile_;
    print::LineWriter out_;
    std::map<char, Decimal> sold_;
    std::map<char, Decimal> paid_;
    Decimal atSight_;
    Decimal onTerm_;
    Decimal cashAccount_;
    Decimal receivedLater_;  ///< `v_recebi`
    Decimal opening_;        ///< `tpag`
    Decimal bookletMoney_;
    Decimal bookletCheques_;
    Decimal bookletLater_;
    Decimal entered_;
    Decimal transferred_;
    std::vector<Row> cashPayments_;
};

/// `TESTE.PRN`, then its lines of 60 characters to the printer.
void printSummary(common::Station& station, const std::string& text) {
    station.files().replace(station.folders().company / "TESTE.PRN", toWindows1252(text));
    common::savePrintFile(station, closingFileText(text));
    common::startPrintBatch(station);
}

}  // namespace

Result<std::string> cashSummary(const common::Station& station, const SummaryRequest& request,
                                const CashOptions& options) {
    return Summary{station, request, options}.write();
}

void printCashSummary(common::Station& station) {
    DateRange range{station.day(), station.day()};
    forms::Form form{station.desktop(), "fe_resumo", "Resumo de Caixa"};
    auto& line = form.row();
    line.date(" Data inicial para o Caixa ", range.first);
    line.date(" Data Final ", range.last).onLeave([&] { return form.accept(); });
    if (!form.run()) return;
    const Result<std::string> summary =
        cashSummary(station, {.range = range, .isDay = false}, station.kept<CashOptions>());
    if (!station.succeeded(summary)) return;
    printSummary(station, *summary);
    station.tell(" Exibir movimentacao de Carne");
    showBookletReceipts(station);
}

}  // namespace orvak::finance
