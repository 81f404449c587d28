/*
 * Adds up the tables' rows into the sums and lists of the day's closing report. `gatherFigures`
 * passes one `ClosingFigures` through a chain of helpers, which each add to their own part of it,
 * while the form in `ClosingDay` decides which dates, letters and extra lists apply. The order
 * matters in two places: the other payment types must be known before the receipts are summed, and
 * the pending notes before their customers are looked up. The totals are worked out from the
 * stored sums at each call, so they are complete only once the gathering is over.
 */
#include "finance/cash/closing_figures.h"

#include <algorithm>

#include "common/accounts/booklet_paid.h"
#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "common/stock/movement_sum.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordem.h"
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

// Receipts match this as a prefix of `codigo`, while the listed payments must equal it.
constexpr std::string_view cashAccount = "CAIXA";
/// The letters whose receipts the report sums, besides the cheques.
constexpr std::string_view summedLetters = "DAUPOEVFMNRTHQB";
// Unlike the receipts' letters these include "C", since paid cheques have no sums of their own,
// and "S", the balance left.
constexpr std::string_view paidLetters = "DCAUPOSE";

// Tests the start of a document number, so "TRANS" followed by anything is still a transfer. The
// same prefixes mark entries and sold items.
bool isMarker(std::string_view nota, std::string_view marker) {
    return beginsWith(nota, marker);
}

/// The letters beyond those of the server's report that a store counts, and the other payment types.
constexpr std::string_view storeLetters = "LIK";
// Must hold every letter of `summedLetters` and `storeLetters`, and "C" for the cheques. A letter
// added to one of those but not here would also be taken for another payment type, and its
// receipts would be summed in both places.
constexpr std::string_view namedLetters = "DCAUPOEVFMNRTHQBLIK";

/// Which receivables count as the day's receipts, by form: issued on the day; for a store every one, whose table
/// the store closing empties; or paid on the day.
bool countsToday(const Row& row, const ClosingDay& day) {
    // The switch has no default, so that a compiler can warn when a new kind is not handled. The
    // `false` after it is reached only by a value outside the three.
    switch (day.form.kind) {
        case ClosingKind::server:
            return row[receber::dt_emissao] == day.day;
        case ClosingKind::store:
            return true;
        case ClosingKind::storeByPayment:
            return row[receber::dt_pag] == day.day;
    }
    return false;
}

// For the server and the store a cheque goes to one sum or the other, by its issue and due dates.
// By payment date the two tests are independent: a cheque of 100 issued and paid today and due
// next month adds 100 to both sums.
void countCheque(const Row& row, const ClosingDay& day, Decimal amount, MoneyFigures& money) {
    if (day.form.kind != ClosingKind::storeByPayment) {
        if (!countsToday(row, day)) return;
        (atSight(row[receber::dt_emissao], row[receber::dt_venc]) ? money.chequesAtSight : money.chequesOnTerm) +=
            amount;
        return;
    }
    // Every cheque received on the day is at sight; one given on the day for later is on term as well.
    if (row[receber::dt_pag] == day.day) money.chequesAtSight += amount;
    if (row[receber::dt_emissao] == day.day && row[receber::dt_venc] > day.day) money.chequesOnTerm += amount;
}

// The letters are tested one by one, so a `tipo` that holds two of them adds its whole amount to
// both. `tipo` is read padded because the search for other payment types below relies on the
// trailing blank.
void countReceipt(const Row& row, const ClosingDay& day, MoneyFigures& money, StoreFigures& store) {
    const std::string tipo = row.padded(receber::tipo);
    const Decimal amount = row[receber::valor] - row[receber::desconto];
    // Receipts of the cash account end here and stay out of `sold`; `cash()` and `cheques()` add
    // them from their own fields. They count at full `valor`: with 100 and a `desconto` of 10, an
    // ordinary receipt adds 90 and this one 100.
    if (beginsWith(row[receber::codigo], cashAccount)) {
        if (!countsToday(row, day)) return;
        money.cashAccount += row[receber::valor];
        if (holds(tipo, 'D')) money.cashAccountMoney += row[receber::valor];
        if (holds(tipo, 'C')) money.cashAccountCheques += row[receber::valor];
        return;
    }
    // "C" is not among these letters. Cheques go to `countCheque` instead, which makes its own
    // date tests because one form looks at two dates.
    if (countsToday(row, day)) {
        for (const char letter : summedLetters) {
            if (holds(tipo, letter)) money.sold[letter] += amount;
        }
    }
    if (holds(tipo, 'C')) countCheque(row, day, amount, money);
    // The store form counts every receivable above, whatever its date, but the store letters and
    // the other payment types need one issued today. In the other two forms these sums stay at
    // zero.
    if (day.form.kind != ClosingKind::store || row[receber::dt_emissao] != day.day) return;
    for (const char letter : storeLetters) {
        if (holds(tipo, letter)) money.sold[letter] += amount;
    }
    // The code is padded to two characters so that a short code does not match the start of a
    // longer one: "X" is sought as "X ", which is not found in "XY".
    for (PaymentTypeSum& type : store.otherTypes) {
        if (contains(tipo, padRight(type.code, 2))) type.sum += amount;
    }
}

// Stricter than the sums: `tipo` must be "C" alone, so a receipt that combines "C" with another
// letter is summed as a cheque but not listed. Except by payment date, a cheque issued earlier and
// paid today is listed too, though the server's sums leave it out.
bool isListedCheque(const Row& row, const ClosingDay& day) {
    if (row[receber::emp] != day.company || trim(row[receber::tipo]) != "C") return false;
    if (day.form.kind == ClosingKind::storeByPayment) return row[receber::dt_pag] == day.day;
    return row[receber::dt_emissao] == day.day || row[receber::dt_pag] == day.day;
}

// The two lists are filled before the test on "P", so that test limits only the sums.
void gatherReceipts(const tables::Table& receivables, const ClosingDay& day, ClosingFigures& figures) {
    for (const Row& row : receivables.rows()) {
        const bool ours = row[receber::emp] == day.company;
        if (ours && row[receber::dt_emissao] == day.day && beginsWith(row[receber::codigo], cashAccount)) {
            figures.lists.cashReceipts.push_back(row);
        }
        if (isListedCheque(row, day)) figures.lists.cheques.push_back(row);
        // `reccaixa`: the branch's receivables that are not pending sales.
        if (ours && !beginsWith(row[receber::tipo], "P")) countReceipt(row, day, figures.money, figures.store);
    }
    // A stable sort keeps cheques of the same `pedido` in stored order.
    std::ranges::stable_sort(figures.lists.cheques, {}, [](const Row& row) { return row.padded(receber::pedido); });
}

// The opening balance is the sum of the "S" payments issued before the day, however old. Today's
// "S" goes to `paidOut` as the balance left, which `cash()` subtracts, and is kept out of the
// listed cash payments.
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
    // `conta` is padded to its full width, so that `tipo` decides the order only within the same
    // account.
    std::ranges::stable_sort(lists.cashPayments, {},
                             [](const Row& row) { return row.padded(apagar::conta) + row.padded(apagar::tipo); });
}

/// The day's booklet receipts. Counted by payment date, a cheque dated more than a day ahead stands apart.
void gatherBooklets(const tables::Table& booklets, const ClosingDay& day, MoneyFigures& money, StoreFigures& store) {
    // By payment date, later dates are let through as well, but only cheques make use of them.
    // When the 10th is closed, a cheque dated the 11th joins `bookletCheques` and one dated the
    // 12th goes to `bookletPostDated`; money dated after the 10th adds nothing.
    const bool byPayment = day.form.kind == ClosingKind::storeByPayment;
    for (const Row& row : booklets.rows()) {
        const Date paid = row[carne::dt_pag];
        const bool postDated = byPayment && paid > day.day + 1;
        if (paid != day.day && !(byPayment && paid > day.day)) continue;
        const std::string tipo = row.padded(carne::tipo);
        const Decimal received = common::bookletReceived(row);
        // "D" and "U" count as money only while `obs_sn` is blank; "A" counts below whatever it
        // holds.
        if (paid == day.day && (holds(tipo, 'D') || holds(tipo, 'U')) && isBlank(row[carne::obs_sn])) {
            money.bookletMoney += received;
        }
        if (paid == day.day && holds(tipo, 'A')) money.bookletMoney += received;
        if (holds(tipo, 'C')) (postDated ? store.bookletPostDated : money.bookletCheques) += received;
    }
}

bool hasNoClosingDate(const Row& note) {
    return note[nt::datal].empty();
}

// First and last follow the stored order of the notes, not a comparison of their numbers. `first`
// must be set before the count is raised, since a count of zero is what marks the first note.
void countNote(const Row& note, NoteFigures& figures) {
    const std::string nota = note.padded(nt::nota);
    if (figures.count == 0) figures.first = nota;
    figures.last = nota;
    ++figures.count;
}

// A negative `desconto` is a surcharge and is added with its sign, so -5 leaves `surcharges` at
// -5. The store form takes positive discounts whatever the closing date, the server only those of
// notes closed today, and the form by payment date goes by the date of the note itself.
void countDiscounts(const Row& note, const ClosingDay& day, MoneyFigures& money) {
    const Decimal discount = note[nt::desconto];
    const bool ours = note[nt::emp] == day.company;
    switch (day.form.kind) {
        case ClosingKind::server:
        case ClosingKind::store: {
            const bool closedToday = note[nt::datal] == day.day;
            if (discount > 0 && (closedToday || day.form.kind == ClosingKind::store)) money.discounts += discount;
            if (discount < 0 && closedToday && ours) money.surcharges += discount;
            break;
        }
        case ClosingKind::storeByPayment:
            if (note[nt::data] != day.day) break;
            if (discount > 0) money.discounts += discount;
            if (discount < 0) money.surcharges += discount;
            break;
    }
}

// The three lists are filled independently. A note with total zero cannot be pending here, yet it
// can be both settled and of value zero.
void listStoreNote(const Row& note, const ClosingDay& day, StoreFigures& store) {
    const std::string type = note.padded(nt::tipo1);
    // `tipo1` may be stored with a leading blank. " P" counts as pending only in a form that trims
    // it.
    if (beginsWith(day.form.trimsPendingTypes ? trimLeft(type) : type, "P") && !note[nt::total].isZero()) {
        store.pendingNotes.push_back(note);
    }
    const Date closed = note[nt::datal];
    // By payment date, settled means sold earlier and closed today. For the store it means closed
    // on any earlier day.
    const bool settled = day.form.kind == ClosingKind::storeByPayment ? closed == day.day && note[nt::data] < day.day
                                                                      : !closed.empty() && closed < day.day;
    if (settled && note[nt::tipo] != "P") store.settledNotes.push_back(note);
    if (note[nt::total].isZero()) store.zeroNotes.push_back(note);
}

/// Whether the note was not settled on a day after its sale: its items count as the day's.
void gatherNotes(const tables::Table& notes, const ClosingDay& day, ClosingFigures& all) {
    MoneyFigures& money = all.money;
    NoteFigures& figures = all.notes;
    const bool isStore = day.form.kind != ClosingKind::server;
    for (const Row& note : notes.rows()) {
        // Discounts and the store's lists also take notes of other days, so both steps must come
        // before the date test that ends the loop's turn for those notes.
        countDiscounts(note, day, money);
        const bool ours = note[nt::emp] == day.company;
        if (ours && isStore) listStoreNote(note, day, all.store);
        if (!ours || note[nt::data] != day.day) continue;

        // Only a note without a closing date counts. The forms that open again a note closed on the day of its sale
        // have done so by now; the one by payment date keeps it closed, and so out of the count.
        if (hasNoClosingDate(note)) {
            countNote(note, figures);
            if (note[nt::tipo] == "O") ++all.store.quotes;
        }
        const bool pending = beginsWith(note[nt::tipo1], "P");
        if (pending) figures.pendingFirstInstalments += note[nt::valorN[1]];
        figures.discounts += note[nt::desconto];
        // Instalments of different notes that fall due on one date add up: 50 and 30 make 80.
        // Empty slots are skipped, as they would otherwise create an entry for their date with
        // nothing in it.
        for (int slot = nt::valorN.first(); slot <= nt::valorN.last(); ++slot) {
            if (!note[nt::valorN[slot]].isZero()) figures.dueDates[note[nt::vencN[slot]]] += note[nt::valorN[slot]];
        }
        // Quotes count for no seller. In a store pending notes do not either; on the server they
        // raise the seller's total but not the number of notes.
        if (note[nt::tipo] == "O" || (isStore && pending)) continue;
        SellerTotal& seller = figures.sellers[note.padded(nt::vendedor)];
        seller.total += noteTotal(note);
        if (!pending) ++seller.notes;
    }
    // Without a counted note both numbers become blanks of the field's width, so they stay as wide
    // as a real number.
    if (figures.count == 0) figures.first = figures.last = spaces(static_cast<std::size_t>(nt::nota.width));
}

// On a transfer, `cliente` carries the receiving branch and `codigod` the product's code there.
StockLine transferOut(const Row& item) {
    return {.codigo = item.padded(saida::codigo),
            .quantity = item[saida::quantidade],
            .cost = item[saida::custoc],
            .branch = item.padded(saida::cliente),
            .destination = item[saida::codigod]};
}

StockLine lineOf(const Row& entry) {
    return {.codigo = entry.padded(entra::codigo), .quantity = entry[entra::quant_e], .cost = entry[entra::compra]};
}

// An entry is a transfer, an "ENCE" line, which is left out, or an ordinary entry. An "ACERTO" is
// an ordinary entry as well, so `adjustments` is a part of the entries' quantity: 5 pieces appear
// in both, and `opening()` must subtract them only once.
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

/// The end of each product's promotion price.
std::map<std::string, Date> promotionsOf(const tables::Table& products, const std::string& company) {
    // If a code occurs twice in the branch, the later row's date stays.
    std::map<std::string, Date> promotions;
    for (const Row& product : products.rows()) {
        if (product[estoque::emp] == company) promotions[product[estoque::codigo]] = product[estoque::dtvalid];
    }
    return promotions;
}

// The end date itself still counts: a promotion that ends on the 10th holds for items of the 10th.
// A code the branch does not have is not on promotion.
bool onPromotion(const std::map<std::string, Date>& promotions, const Row& item, Date day) {
    const auto promotion = promotions.find(item[saida::codigo]);
    return promotion != promotions.end() && promotion->second >= day;
}

// The server's stock sums, which go by the item's own closing date and do not look at its note,
// unlike those of `gatherStoreItems`.
void gatherItems(common::SecuredTables& tables, const ClosingDay& day, StockFigures& stock, NoteFigures& notes) {
    const std::map<std::string, Date> promotions = promotionsOf(tables[estoque::table], day.company);
    const common::GoodsLines goods = tables.goodsLines();
    for (const Row& item : tables[saida::table].rows()) {
        if (!goods.movesGoods(item)) continue;
        const std::string nota = item[saida::nota];
        const Date closed = item[saida::datal];
        const std::string kind = item[saida::tipo_c_d];
        const Decimal quantity = item[saida::quantidade];
        const bool ours = item[saida::emp] == day.company;
        const bool opening = isMarker(nota, "ENCE");
        const bool transfer = isMarker(nota, "TRANS");
        if (ours && closed == day.day && transfer) {
            stock.transfersOut.push_back(transferOut(item));
        }
        if (closed == day.day && kind == "C" && !opening && !transfer) {
            // The promotion and pending quantities are parts of `sold`, not additions to it. One
            // item may count in both.
            stock.sold += quantity;
            if (onPromotion(promotions, item, day.day)) stock.soldOnPromotion += quantity;
            if (item[saida::situacao] == "P") stock.soldPending += quantity;
        }
        // Pending items closed on an earlier day. They stay apart from `sold`, which takes only
        // items closed today.
        if (closed < day.day && kind == "C" && item[saida::situacao] == "P" && !opening) {
            stock.settledPending += quantity;
        }
        if (closed == day.day && kind == "D" && !opening) stock.returned += quantity;
        // Values, not quantities: 3 pieces at 2.50 add 7.50. An item without a seller is left out,
        // and so is a transfer.
        if (ours && closed == day.day && !isBlank(item[saida::vendedor]) && !transfer) {
            const Decimal value = quantity * item[saida::unitario];
            if (kind == "C") notes.itemsSold += value;
            if (kind == "D") notes.itemsReturned += value;
        }
    }
}

// `codes` takes every product of the branch, whereas the number of products and the balance take
// only those of `tipo` "L". A product of another type is therefore not reported as removed.
void gatherProducts(common::SecuredTables& tables, const ClosingDay& day, StockFigures& stock) {
    std::map<std::string, bool> codes;
    for (const Row& product : tables[estoque::table].rows()) {
        if (product[estoque::emp] != day.company) continue;
        codes[product[estoque::codigo]] = true;
        if (product[estoque::tipo] == "L") {
            ++stock.products;
            stock.balance += product[estoque::quant];
        }
        // A price change is listed when `sprazo` and `prazo` differ and the row is dated today in
        // `datat`; an older difference is not shown again.
        if (product[estoque::sprazo] != product[estoque::prazo] && product[estoque::datat] == day.day) {
            stock.priceChanges.push_back({.codigo = product.padded(estoque::codigo),
                                          .description = left(product.padded(estoque::desc), 20),
                                          .before = product[estoque::sprazo],
                                          .now = product[estoque::prazo]});
        }
    }
    std::ranges::sort(stock.priceChanges, {}, &PriceChange::codigo);

    // Without the file `lastClosing` stays unset, which is not the same as a last closing of zero.
    // The test must precede the first use of the table.
    if (!tables.folders().file(data::est_ante::table).exists()) return;
    Decimal lastClosing;
    for (const Row& kept : tables[data::est_ante::table].rows()) {
        if (kept[data::est_ante::emp] == day.company) lastClosing += kept[data::est_ante::quant];
        const std::string code = kept[data::est_ante::codigo];
        // The search in `removed` keeps a code that occurs in several rows from being listed
        // twice.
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
        // Takes the day's messages whose `ativa` is "F", except those that begin with "Cance" or
        // "Parad". The match is on these exact letters at the very start, before any trimming.
        if (row[mensagem::ativa] != "F" || row[mensagem::data] != day.day) continue;
        if (beginsWith(text, "Cance") || beginsWith(text, "Parad")) continue;
        lists.messages.push_back(trim(text));
    }
}

// Leading blanks are skipped to find the first letter, but the code is kept as stored, because
// `countReceipt` looks for it in `tipo`. A code "DB" is left out since "D" is already named; "X1"
// is kept with a sum of zero.
std::vector<PaymentTypeSum> otherPaymentTypes(const tables::Table& types) {
    std::vector<PaymentTypeSum> others;
    for (const Row& type : types.rows()) {
        const std::string code = trimLeft(type.padded(data::tbpag::codigo));
        if (code.empty() || namedLetters.find(code.front()) != std::string_view::npos) continue;
        others.push_back({.code = type[data::tbpag::codigo], .description = type.padded(data::tbpag::desc), .sum = {}});
    }
    return others;
}

/// The stock sums of a store: each item is looked at with its note, whose closing date tells the day's items from
/// the settlement of an earlier note, and with its product, whose promotion may still run. As for the day's notes, only
/// a note without a closing date is open: the form by payment date keeps a note closed on the day of its sale closed.
void gatherStoreItems(common::SecuredTables& tables, const ClosingDay& day, ClosingFigures& figures) {
    // Built first so that each item can find its note by number without another pass over the
    // notes.
    std::map<std::string, bool> openNotes;
    for (const Row& note : tables[nt::table].rows()) {
        if (note[nt::emp] == day.company) openNotes[note[nt::nota]] = hasNoClosingDate(note);
    }
    const std::map<std::string, Date> promotions = promotionsOf(tables[estoque::table], day.company);
    StockFigures& stock = figures.stock;
    const bool byPayment = day.form.kind == ClosingKind::storeByPayment;
    const common::GoodsLines goods = tables.goodsLines();
    for (const Row& item : tables[saida::table].rows()) {
        const std::string nota = item[saida::nota];
        // Checked before the test on goods, so a "ZERA" line is noticed even when it moves none.
        if (nota == "ZERA") figures.store.hasZeroingLines = true;
        if (!goods.movesGoods(item)) continue;
        const auto note = openNotes.find(nota);
        // An item whose note is not among the branch's notes is treated as belonging to an open
        // one, so it still counts in the day's sums.
        const bool noteOpen = note == openNotes.end() || note->second;
        const bool ours = item[saida::emp] == day.company;
        const Date closed = item[saida::datal];
        const std::string kind = item[saida::tipo_c_d];
        const Decimal quantity = item[saida::quantidade];
        const bool opening = isMarker(nota, "ENCE");
        const bool transfer = isMarker(nota, "TRANS");
        if (ours && closed == day.day && transfer) {
            stock.transfersOut.push_back(transferOut(item));
        }
        // Besides "C", items of kind "*" count as sold here, but their value is not added to
        // `itemsSold` below.
        if (ours && closed == day.day && (kind == "C" || kind == "*") && !opening && !transfer && noteOpen) {
            stock.sold += quantity;
            if (onPromotion(promotions, item, day.day)) stock.soldOnPromotion += quantity;
            if (item[saida::situacao] == "P") stock.soldPending += quantity;
        }
        // Follows the rule for settled notes in `listStoreNote`, applied to the item's date:
        // closed today when counting by payment date, otherwise closed on an earlier day.
        const bool settledDay = byPayment ? closed == day.day : !closed.empty() && closed < day.day;
        if (ours && settledDay && item[saida::situacao] != "P" && !opening) stock.settledPending += quantity;
        // `noteOpen` keeps the two kinds of return apart: an item goes to this sum when its note
        // is closed and to `returned` when it is open, never to both.
        if (kind == "D" && !opening && !noteOpen) stock.returnsOfClosedNotes += quantity;
        if (ours && closed == day.day && kind == "D" && !opening && noteOpen) stock.returned += quantity;
        if (ours && closed == day.day && !isBlank(item[saida::vendedor]) && !transfer) {
            const Decimal value = quantity * item[saida::unitario];
            if (kind == "C") figures.notes.itemsSold += value;
            if (kind == "D") figures.notes.itemsReturned += value;
        }
    }
}

/// The branch's closings, its customers and the service orders.
void gatherStoreRegisters(common::SecuredTables& tables, const ClosingDay& day, StoreFigures& store) {
    namespace cliente = data::cliente;
    // If the branch has no row, the number of closings stays at zero.
    if (const auto branch = common::branchRow(tables[data::filial::table], day.company))
        store.closings = (*branch)[data::filial::rz];
    const tables::Table& customers = tables[cliente::table];
    for (const Row& customer : customers.rows()) {
        ++store.customers;
        // Customers not marked "NOVO" are counted in the total alone. A marked one with any date
        // other than today's, even a later one, goes to `newBefore`.
        if (!beginsWith(customer[cliente::ocorre], "NOVO")) continue;
        ++(customer[cliente::data] == day.day ? store.newToday : store.newBefore);
    }
    // Relies on `gatherNotes` having filled `pendingNotes`. A customer who is not found gets no
    // entry, so a reader of the map must expect gaps.
    for (const Row& note : store.pendingNotes) {
        if (const auto customer = customers.find(cliente::byCodigo, {note[nt::cliente]})) {
            store.pendingNames[note[nt::cliente]] = (*customer)[cliente::nm_cli];
        }
    }
    // The rows are copied so that they can be sorted without touching the table.
    std::vector<Row> orders;
    for (const Row& order : tables[data::ordem::table].rows()) orders.push_back(order);
    std::ranges::stable_sort(orders, {}, [](const Row& order) {
        // The padded `tecnico` gives each key a first part of equal width, so the orders run by
        // technician and then by date.
        return order.padded(data::ordem::tecnico) + order[data::ordem::dt_emissao].ymd();
    });
    for (const Row& order : orders) {
        std::string name;
        if (const auto customer = customers.find(cliente::byCodigo, {order[data::ordem::codigo]})) {
            name = trim((*customer)[cliente::nm_cli]);
        }
        const Date attended = order[data::ordem::dt_aten];
        if (attended.empty()) store.openOrders.push_back({order, name});
        // An order attended on the 3rd and altered today is listed again today. One without an
        // attendance date stays among the open orders, even if it was altered today.
        if (attended == day.day || (order[data::ordem::dt_alt] == day.day && !attended.empty())) {
            store.attendedOrders.push_back({order, name});
        }
    }
}

std::map<char, std::string> paymentDescriptions(const tables::Table& types) {
    std::map<char, std::string> descriptions;
    for (const Row& type : types.rows()) {
        const std::string code = type[data::tbpag::codigo];
        // `try_emplace` leaves an existing entry alone, so of "D1" and "D2" the one stored first
        // gives "D" its description. An assignment would let the last one win.
        if (!code.empty()) descriptions.try_emplace(code.front(), type.padded(data::tbpag::desc));
    }
    return descriptions;
}

}  // namespace

// Looks the letter up without adding it to the map, and a missing letter means zero. The gathering
// puts no "C" there, so cheques must be read from their own two fields.
Decimal MoneyFigures::soldBy(char letter) const {
    const auto found = sold.find(letter);
    return found == sold.end() ? Decimal{} : found->second;
}

Decimal MoneyFigures::paidBy(char letter) const {
    const auto found = paidOut.find(letter);
    return found == paidOut.end() ? Decimal{} : found->second;
}

// Leaves out the cash account, the booklets and the other payment types, which have their own
// sums.
Decimal MoneyFigures::totalSold() const {
    Decimal total = chequesAtSight + chequesOnTerm;
    for (const char letter : summedLetters) total += soldBy(letter);
    for (const char letter : storeLetters) total += soldBy(letter);
    return total;
}

Decimal StoreFigures::pendingTotal() const {
    Decimal total;
    for (const Row& note : pendingNotes) total += note[nt::total];
    return total;
}

Decimal StoreFigures::pendingOfTheDay(Date day) const {
    Decimal total;
    for (const Row& note : pendingNotes) {
        if (note[nt::data] == day) total += note[nt::total];
    }
    return total;
}

// With 500 sold, 80 paid, 50 left as balance, 100 at opening, 30 from booklets and 20 from the
// cash account, the result is 500 - 80 - 50 + 100 + 30 + 20 = 520.
Decimal MoneyFigures::cash() const {
    return soldBy('D') - paidBy('D') - paidBy('S') + openingBalance + bookletMoney + cashAccountMoney;
}

Decimal MoneyFigures::cheques() const {
    return chequesAtSight + chequesOnTerm - paidBy('C') + bookletCheques + cashAccountCheques;
}

// Payments are subtracted for "A", "U" and "O" here, and for money and cheques inside the two
// sums. The letters in the loop are added in full, and "P", "L", "I" and "K" are not part of this
// total.
Decimal MoneyFigures::cashTotal() const {
    Decimal total =
        cash() + cheques() + soldBy('A') - paidBy('A') + soldBy('U') - paidBy('U') + soldBy('O') - paidBy('O');
    for (const char letter : std::string_view{"FVEMNRTHQB"}) total += soldBy(letter);
    return total;
}

// Starts from minus the "E" payments, so they are taken off the others: 200 in "D" and 50 in "E"
// give 150. "S" is left out, being a balance and not an expense.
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

// Works back from the present balance by undoing the day's movements: with 100 now, 10 sold, 2
// returned, 20 entered, 5 sent and 3 received, the day began with 100 + 10 - 2 - 20 + 5 - 3 = 90.
Decimal StockFigures::opening() const {
    return balance + sold - returned - quantity(entries) + quantity(transfersOut) - quantity(transfersIn);
}

std::string ClosingFigures::description(char letter) const {
    const auto found = descriptions.find(letter);
    return found == descriptions.end() ? spaces(static_cast<std::size_t>(data::tbpag::desc.width)) : found->second;
}

// Leaves `time` and `daysMustBeClosed` at their initial values; they are not read from the tables.
ClosingFigures gatherFigures(common::SecuredTables& tables, const ClosingDay& day, int profile) {
    ClosingFigures figures{.day = day};
    figures.descriptions = paymentDescriptions(tables[data::tbpag::table]);
    // Must come before `gatherReceipts`, which adds to the types listed here and creates none. If
    // the form lists no types, the vector stays empty and that step does nothing.
    if (day.form.listsPaymentTypes) figures.store.otherTypes = otherPaymentTypes(tables[data::tbpag::table]);
    gatherReceipts(tables[receber::table], day, figures);
    gatherPayments(tables[apagar::table], day, figures.money, figures.lists);
    gatherBooklets(tables[carne::table], day, figures.money, figures.store);
    gatherNotes(tables[nt::table], day, figures);
    gatherEntries(tables[entra::table], day, figures.stock);
    // The server and the store forms fill the same stock fields by different rules, so exactly one
    // of the two item passes may run; both together would double the sums.
    if (day.form.kind == ClosingKind::server) {
        gatherItems(tables, day, figures.stock, figures.notes);
    } else {
        gatherStoreItems(tables, day, figures);
        gatherStoreRegisters(tables, day, figures.store);
        figures.store.profile = profile;
        // An empty `config` gives a blank row, and so a blank `mconsfech` that differs from "N".
        figures.store.mconsfech = tables[data::config::table].firstOrBlank()[data::config::mconsfech];
    }
    gatherProducts(tables, day, figures.stock);
    gatherMessages(tables[data::mensagem::table], day, figures.lists);
    return figures;
}

}  // namespace orvak::finance
