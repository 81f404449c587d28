#include "finance/cash/closing_figures.h"

#include <algorithm>

#include "common/reindex/secured_tables.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace nt = data::notasaid;
namespace receber = data::receber;
namespace apagar = data::apagar;
namespace carne = data::carne;
namespace saida = data::saida;
namespace entra = data::entra;
namespace estoque = data::estoque;

constexpr std::string_view cashAccount = "CAIXA";
/// The letters whose receipts the report sums, besides the cheques.
constexpr std::string_view summedLetters = "DAUPOEVFMNRTHQB";
constexpr std::string_view paidLetters = "DCAUPOSE";

bool isMarker(std::string_view nota, std::string_view marker) {
    return beginsWith(nota, marker);
}

void gatherReceipts(const tables::Table& receivables, const ClosingDay& day, MoneyFigures& money, ListedRows& lists) {
    for (const Row& row : receivables.rows()) {
        const std::string tipo = row[receber::tipo];
        const bool ours = row[receber::emp] == day.company;
        const bool issuedToday = row[receber::dt_emissao] == day.day;
        const bool cash = beginsWith(row[receber::codigo], cashAccount);
        if (ours && issuedToday && cash) lists.cashReceipts.push_back(row);
        if (ours && holds(tipo, 'C') && (issuedToday || row[receber::dt_pag] == day.day) && trim(tipo) == "C") {
            lists.cheques.push_back(row);
        }
        // `reccaixa`: the branch's receivables that are not pending sales.
        if (!ours || beginsWith(tipo, "P") || !issuedToday) continue;
        if (cash) {
            money.cashAccount += row[receber::valor];
            if (holds(tipo, 'D')) money.cashAccountMoney += row[receber::valor];
            if (holds(tipo, 'C')) money.cashAccountCheques += row[receber::valor];
            continue;
        }
        const Decimal amount = row[receber::valor] - row[receber::desconto];
        for (const char letter : summedLetters) {
            if (holds(tipo, letter)) money.sold[letter] += amount;
        }
        if (holds(tipo, 'C')) {
            (atSight(row[receber::dt_emissao], row[receber::dt_venc]) ? money.chequesAtSight : money.chequesOnTerm) +=
                amount;
        }
    }
    std::ranges::stable_sort(lists.cheques, {}, [](const Row& row) { return row.padded(receber::pedido); });
}

void gatherPayments(const tables::Table& payables, const ClosingDay& day, MoneyFigures& money, ListedRows& lists) {
    for (const Row& row : payables.rows()) {
        if (row[apagar::emp] != day.company) continue;
        const std::string tipo = row[apagar::tipo];
        const Date issued = row[apagar::dt_emissao];
        if (beginsWith(tipo, "S") && issued < day.day) money.openingBalance += row[apagar::valor];
        if (issued != day.day) continue;
        for (const char letter : paidLetters) {
            if (holds(tipo, letter)) money.paidOut[letter] += row[apagar::valor];
        }
        if (row[apagar::codigo] == cashAccount && !holds(tipo, 'S')) lists.cashPayments.push_back(row);
    }
    std::ranges::stable_sort(lists.cashPayments, {},
                             [](const Row& row) { return row.padded(apagar::conta) + row.padded(apagar::tipo); });
}

void gatherBooklets(const tables::Table& booklets, const ClosingDay& day, MoneyFigures& money) {
    for (const Row& row : booklets.rows()) {
        if (row[carne::dt_pag] != day.day) continue;
        const std::string tipo = row[carne::tipo];
        const Decimal received = bookletReceived(row);
        if ((holds(tipo, 'D') || holds(tipo, 'U')) && isBlank(row[carne::obs_sn])) money.bookletMoney += received;
        if (holds(tipo, 'A')) money.bookletMoney += received;
        if (holds(tipo, 'C')) money.bookletCheques += received;
    }
}

void countNote(const Row& note, NoteFigures& figures) {
    const std::string nota = note.padded(nt::nota);
    if (figures.count == 0) figures.first = nota;
    figures.last = nota;
    ++figures.count;
}

void gatherNotes(const tables::Table& notes, const ClosingDay& day, MoneyFigures& money, NoteFigures& figures) {
    for (const Row& note : notes.rows()) {
        const Decimal discount = note[nt::desconto];
        const bool closedToday = note[nt::datal] == day.day;
        if (discount > 0 && closedToday) money.discounts += discount;
        const bool ours = note[nt::emp] == day.company;
        if (discount < 0 && closedToday && ours) money.surcharges += discount;
        if (!ours || note[nt::data] != day.day) continue;

        // A note settled on the day of its sale counts as one of the day's notes.
        if (note[nt::datal].empty() || closedToday) countNote(note, figures);
        const bool pending = beginsWith(note[nt::tipo1], "P");
        if (pending) figures.pendingFirstInstalments += note[nt::valorN[1]];
        figures.discounts += discount;
        for (int slot = nt::valorN.first(); slot <= nt::valorN.last(); ++slot) {
            if (!note[nt::valorN[slot]].isZero()) figures.dueDates[note[nt::vencN[slot]]] += note[nt::valorN[slot]];
        }
        if (note[nt::tipo] == "O") continue;
        SellerTotal& seller = figures.sellers[note.padded(nt::vendedor)];
        seller.total += noteTotal(note);
        if (!pending) ++seller.notes;
    }
    if (figures.count == 0) figures.first = figures.last = spaces(static_cast<std::size_t>(nt::nota.width));
}

StockLine lineOf(const Row& entry) {
    return {.codigo = entry.padded(entra::codigo), .quantity = entry[entra::quant_e], .cost = entry[entra::compra]};
}

void gatherEntries(const tables::Table& entries, const ClosingDay& day, StockFigures& stock) {
    for (const Row& entry : entries.rows()) {
        if (entry[entra::emp] != day.company || entry[entra::dataen] != day.day) continue;
        const std::string document = entry[entra::n_fiscal];
        if (isMarker(document, "TRANS")) {
            stock.transfersIn.push_back(lineOf(entry));
        } else if (!isMarker(document, "ENCE")) {
            stock.entries.push_back(lineOf(entry));
            if (beginsWith(trimLeft(document), "ACERTO")) stock.adjustments += entry[entra::quant_e];
        }
    }
}

void gatherItems(const tables::Table& items, const ClosingDay& day, StockFigures& stock, NoteFigures& notes) {
    for (const Row& item : items.rows()) {
        const std::string nota = item[saida::nota];
        const Date closed = item[saida::datal];
        const std::string kind = item[saida::tipo_c_d];
        const Decimal quantity = item[saida::quantidade];
        const bool ours = item[saida::emp] == day.company;
        const bool opening = isMarker(nota, "ENCE");
        const bool transfer = isMarker(nota, "TRANS");
        if (ours && closed == day.day && transfer) {
            stock.transfersOut.push_back({.codigo = item.padded(saida::codigo),
                                          .quantity = quantity,
                                          .cost = item[saida::custoc],
                                          .branch = item.padded(saida::cliente),
                                          .destination = item[saida::codigod]});
        }
        if (closed == day.day && kind == "C" && !opening && !transfer) {
            stock.sold += quantity;
            if (item[saida::situacao] == "P") stock.soldPending += quantity;
        }
        if (closed < day.day && kind == "C" && item[saida::situacao] == "P" && !opening) {
            stock.settledPending += quantity;
        }
        if (closed == day.day && kind == "D" && !opening) stock.returned += quantity;
        if (ours && closed == day.day && !isBlank(item[saida::vendedor]) && !transfer) {
            const Decimal value = quantity * item[saida::unitario];
            if (kind == "C") notes.itemsSold += value;
            if (kind == "D") notes.itemsReturned += value;
        }
    }
}

void gatherProducts(common::SecuredTables& tables, const ClosingDay& day, StockFigures& stock) {
    std::map<std::string, bool> codes;
    for (const Row& product : tables[estoque::table].rows()) {
        if (product[estoque::emp] != day.company) continue;
        codes[product[estoque::codigo]] = true;
        if (product[estoque::tipo] == "L") {
            ++stock.products;
            stock.balance += product[estoque::quant];
        }
        if (product[estoque::sprazo] != product[estoque::prazo] && product[estoque::datat] == day.day) {
            stock.priceChanges.push_back({.codigo = product.padded(estoque::codigo),
                                          .description = left(product.padded(estoque::desc), 20),
                                          .before = product[estoque::sprazo],
                                          .now = product[estoque::prazo]});
        }
    }
    std::ranges::sort(stock.priceChanges, {}, &PriceChange::codigo);

    if (!tables.folders().file(data::est_ante::table).exists()) return;
    Decimal lastClosing;
    for (const Row& kept : tables[data::est_ante::table].rows()) {
        if (kept[data::est_ante::emp] == day.company) lastClosing += kept[data::est_ante::quant];
        const std::string code = kept[data::est_ante::codigo];
        if (!codes.contains(code) && std::ranges::find(stock.removed, code) == stock.removed.end()) {
            stock.removed.push_back(code);
        }
    }
    stock.lastClosing = lastClosing;
}

void gatherMessages(const tables::Table& messages, const ClosingDay& day, ListedRows& lists) {
    namespace mensagem = data::mensagem;
    for (const Row& row : messages.rows()) {
        const std::string text = row[mensagem::mensagem];
        if (row[mensagem::ativa] != "F" || row[mensagem::data] != day.day) continue;
        if (beginsWith(text, "Cance") || beginsWith(text, "Parad")) continue;
        lists.messages.push_back(trim(text));
    }
}

std::map<char, std::string> paymentDescriptions(const tables::Table& types) {
    std::map<char, std::string> descriptions;
    for (const Row& type : types.rows()) {
        const std::string code = type[data::tbpag::codigo];
        if (!code.empty()) descriptions.try_emplace(code.front(), type.padded(data::tbpag::desc));
    }
    return descriptions;
}

}  // namespace

Decimal MoneyFigures::soldBy(char letter) const {
    const auto found = sold.find(letter);
    return found == sold.end() ? Decimal{} : found->second;
}

Decimal MoneyFigures::paidBy(char letter) const {
    const auto found = paidOut.find(letter);
    return found == paidOut.end() ? Decimal{} : found->second;
}

Decimal MoneyFigures::totalSold() const {
    Decimal total = chequesAtSight + chequesOnTerm;
    for (const char letter : summedLetters) total += soldBy(letter);
    return total;
}

Decimal MoneyFigures::cash() const {
    return soldBy('D') - paidBy('D') - paidBy('S') + openingBalance + bookletMoney + cashAccountMoney;
}

Decimal MoneyFigures::cheques() const {
    return chequesAtSight + chequesOnTerm - paidBy('C') + bookletCheques + cashAccountCheques;
}

Decimal MoneyFigures::cashTotal() const {
    Decimal total =
        cash() + cheques() + soldBy('A') - paidBy('A') + soldBy('U') - paidBy('U') + soldBy('O') - paidBy('O');
    for (const char letter : std::string_view{"FVEMNRTHQB"}) total += soldBy(letter);
    return total;
}

Decimal MoneyFigures::paymentsTotal() const {
    Decimal total = -paidBy('E');
    for (const char letter : std::string_view{"DCAUPO"}) total += paidBy(letter);
    return total;
}

Decimal StockFigures::quantity(const std::vector<StockLine>& lines) {
    Decimal total;
    for (const StockLine& line : lines) total += line.quantity;
    return total;
}

Decimal StockFigures::cost(const std::vector<StockLine>& lines) {
    Decimal total;
    for (const StockLine& line : lines) total += line.quantity * line.cost;
    return total;
}

Decimal StockFigures::opening() const {
    return balance + sold - returned - quantity(entries) + quantity(transfersOut) - quantity(transfersIn);
}

std::string ClosingFigures::description(char letter) const {
    const auto found = descriptions.find(letter);
    return found == descriptions.end() ? spaces(static_cast<std::size_t>(data::tbpag::desc.width)) : found->second;
}

Decimal bookletReceived(const Row& booklet) {
    const Decimal paid = booklet[carne::pago];
    return paid.isZero() ? booklet[carne::valor] + booklet[carne::juros] : paid;
}

ClosingFigures gatherFigures(common::SecuredTables& tables, const ClosingDay& day) {
    ClosingFigures figures{.day = day};
    figures.descriptions = paymentDescriptions(tables[data::tbpag::table]);
    gatherReceipts(tables[receber::table], day, figures.money, figures.lists);
    gatherPayments(tables[apagar::table], day, figures.money, figures.lists);
    gatherBooklets(tables[carne::table], day, figures.money);
    gatherNotes(tables[nt::table], day, figures.money, figures.notes);
    gatherEntries(tables[entra::table], day, figures.stock);
    gatherItems(tables[saida::table], day, figures.stock, figures.notes);
    gatherProducts(tables, day, figures.stock);
    gatherMessages(tables[data::mensagem::table], day, figures.lists);
    return figures;
}

}  // namespace orvak::finance
