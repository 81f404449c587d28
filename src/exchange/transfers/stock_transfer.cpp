/*
 * Moves a quantity of one product out of stock as an exit line to the transfer branch, at the
 * product's cost. The screen looks up the product, checks the quantity and asks for confirmation,
 * then hands over to transferStock, which checks again on the locked row. The balance and the exit
 * line lie in two tables, so a journal is written first and removed once both are in place. A
 * journal still found at the next transfer or recovery is settled before anything new is posted.
 */
#include "exchange/transfers/stock_transfer.h"

#include <array>

#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "common/stock/posting_journal.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using forms::Verdict;
using tables::Row;
namespace estoque = data::estoque;
namespace saida = data::saida;

constexpr std::size_t describedLetters = 17;
constexpr std::string_view noBalance = "Não a saldo de mercadoria a ser transferido.       ";
constexpr int secondsInMinute = 60;
// One name in the company folder, so the stations working on that folder meet the same journal.
constexpr std::string_view journalName = "stock-transfer.journal";

os::Path journalPath(const Station& station) {
    return station.folders().company / journalName;
}

// The product's own code wins over codexp, which is compared only when no code matches. That
// second search reads the products one by one in code order and takes the first match.
std::optional<Row> productOf(const Station& station, const std::string& typed) {
    const tables::Table products = station.open(estoque::table);
    if (auto found = products.find(estoque::byCodigo, typed)) return found;
    for (const Row& product : products.rows(estoque::byCodigo)) {
        if (product[estoque::codexp] == typed) return product;
    }
    return std::nullopt;
}

// Builds the line without storing it. The record number and the unique number are left to the
// caller, which knows where the line will go.
Row exitRow(const Station& station, const tables::Table& lines, const Row& product, Decimal quantity) {
    Row line = lines.blank();
    const std::string code = product[estoque::codigo];
    line.set(saida::nota, "TRANS").set(saida::codigo, code).set(saida::codigod, code);
    line.set(saida::cliente, transferBranch).set(saida::tipo_c_d, "C").set(saida::quantidade, quantity);
    // Price and cost are both the purchase cost, so 10 pieces bought at 2.50 leave with a total of
    // 25.00 and no margin.
    line.set(saida::unitario, product[estoque::compra]).set(saida::custoc, product[estoque::compra]);
    line.set(saida::total1, quantity * product[estoque::compra]).set(saida::emp, station.emp());
    line.set(saida::datal, station.day()).set(saida::dt_alt, station.day());
    line.set(saida::desc, left(product[estoque::desc], describedLetters));
    return line;
}

// Shared by the guard and the settling, which have to name the same tables: those that
// postTransfer enters in the journal.
constexpr std::array transferTables{&estoque::table, &saida::table};

/// The exit line carries the product's cost as its price and its cost: a cost that either column cannot keep is
/// refused, naming the column, before anything is written.
Result<void> costFitsExitLine(Decimal cost) {
    // Called twice: by the screen as soon as a product is chosen, and by postTransfer on the
    // locked row, where the cost may have changed since.
    for (const tables::NumberField& column : {saida::unitario, saida::custoc}) {
        if (!tables::columnTakes(column, cost)) {
            return refusal(format("O valor {} não cabe no campo '{}'.", cost.toString(), column.name));
        }
    }
    return {};
}

/// The transfer's checks and writes, once no transfer of before is left half done.
Result<void> postTransfer(Station& station, const std::string& code, Decimal quantity);

}  // namespace

Result<void> transferStock(Station& station, const std::string& code, Decimal quantity) {
    if (station.emp() == transferBranch) return refusal("Filial Transferedida Igual a Filial Destino não é Valida");
    // An earlier journal has to be settled first, because the new transfer writes its own to the
    // same path and would replace the only record of the half-done one.
    recoverStockTransfer(station);
    return common::PostingJournal::guarded(station, journalPath(station), transferTables,
                                           [&] { return postTransfer(station, code, quantity); });
}

void recoverStockTransfer(Station& station) {
    common::PostingJournal::settle(station, journalPath(station), transferTables);
}

namespace {

Result<void> postTransfer(Station& station, const std::string& code, Decimal quantity) {
    tables::Table products = station.open(estoque::table);
    // The products open hold off a store's closing, whose put-back would undo the transfer.
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    // The row stays locked until the function returns, so the balance checked below is the one
    // that is reduced and no other station can change it in between.
    Result<tables::LockedRow> product = products.lock(estoque::byCodigo, code);
    if (!product) return Error{ErrorNumber::rowInUse, "Registro se encontra travado. Entrada cancelada."};
    if (quantity <= 0) return refusal("Quantidade inválido.");
    // The whole balance may go: with 10 in stock, 10 is accepted and leaves 0, while 10.001 is
    // refused.
    if (quantity > (*product)[estoque::quant]) return refusal("Quantidade a ser transferido é maior que estoque.");
    if (Result<void> fits = costFitsExitLine((*product)[estoque::compra]); !fits) return fits;

    // The line bears its own record number, foreseen so that the journal holds the line as it is written.
    tables::Table lines = station.open(saida::table);
    const tables::RecordNumber foreseen = lines.recordCount() + 1;
    const DateTime now = station.clock().now();
    // Seconds since midnight. The constant 60 serves for minutes in an hour too: 14:30:15 gives
    // (14 x 60 + 30) x 60 + 15 = 52215.
    const int seconds = (now.hour * secondsInMinute + now.minute) * secondsInMinute + now.second;
    Row line = exitRow(station, lines, *product, quantity);
    // With 500 lines in the table the foreseen number is 501, and at 14:30:15 the unique number
    // becomes 501 + 52215 = 52716.
    line.set(saida::reg_, foreseen).set(saida::unico, foreseen + seconds);
    Row changed = *product;
    const Decimal left = (*product)[estoque::quant] - quantity;
    // Both columns take the same new balance and have to be written together.
    changed.set(estoque::quant, left).set(estoque::qte, left);

    common::PostingJournal journal;
    // Holds the product row before and after the change, so that a put-back can work with the
    // difference and keep what another station has posted since.
    journal.change(estoque::table, *product, changed);
    journal.append(saida::table, lines.recordCount(), line);
    // Has to be written before the commit below. A crash between the two table writes would
    // otherwise leave a reduced balance with nothing to tell that its line is missing.
    journal.write(station, journalPath(station));
    product->copyFrom(changed);
    product->commit();
    const tables::RecordNumber number = lines.append(line);
    // This ends the act, so it must follow both writes: a journal left in place would have the
    // next recovery settle a transfer that is already complete.
    station.files().remove(journalPath(station));
    // Another station's line came in between: the transfer stands, and its line takes the number that it has.
    if (number != foreseen) {
        // If the line landed at 502 instead of 501, both numbers move up by one. The seconds taken
        // earlier are used again, so the unique number becomes 502 + 52215 = 52717.
        lines
            .update(*lines.read(number),
                    [&](Row& stored) { stored.set(saida::reg_, number).set(saida::unico, number + seconds); })
            .orThrow();
    }
    return {};
}

}  // namespace

// The fields and handlers of the form work on these local variables by reference, so the variables
// are declared before the form and outlive it. Leaving the code field fills them from the product,
// and leaving the quantity field posts the transfer.
void showStockTransfer(Station& station) {
    std::string code;
    std::string description;
    Decimal quantity;
    Decimal balance;
    Decimal cost;                         // the product's, at which the exit line totals the quantity
    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "transfs", "Baixa de Estoque"};
    auto& line = form.row();
    auto& codeField = line.text("Código", code, estoque::codigo.width).upper();
    codeField.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    line.display("", description, 40);
    const char* quantityPicture = station.switches().decimalq ? "999999.999" : "9999999999";
    auto& quantityField = form.row().number("Quantidade", quantity, quantityPicture).keeps(saida::quantidade);
    // Refuses a quantity whose total the exit line cannot hold. The cost is captured by reference,
    // so the check follows the product chosen last.
    quantityField.keepsFigure(
        [&cost](const Decimal& typed) { return tables::columnTakes(saida::total1, typed * cost); });
    form.display("Saldo Atual", balance, "99999");
    codeField.onLeave([&] {
        if (isBlank(code)) return Verdict::stay();
        const std::optional<Row> product = productOf(station, trim(code));
        if (!product) return form.refuse("Código não cadastrado." + spaces(27), {.icon = forms::Icon::warning});
        // True when the product was found through codexp, since its own code then differs from
        // what was typed.
        const bool byBarcode = product->get(estoque::codigo) != trim(code);
        // Only a look: the row is let go at once, and locked again when the transfer is confirmed.
        if (!byBarcode && !station.open(estoque::table).lock(*product)) {
            return form.refuse("Registro em uso em outro Terminal");
        }
        if ((*product)[estoque::quant] <= 0) return form.refuse(std::string{noBalance}, {.icon = forms::Icon::warning});
        // A scanned product is proposed with one piece; for a typed code the quantity stays as it
        // was.
        if (byBarcode) quantity = 1;
        // Replaces a typed barcode by the product's own code, which is the one transferStock locks
        // by.
        code = product->get(estoque::codigo);
        description = product->get(estoque::desc);
        balance = product->get(estoque::quant);
        cost = product->get(estoque::compra);
        // The figures are already on the screen when this refuses, but the cursor does not reach
        // the quantity.
        if (Result<void> fits = costFitsExitLine(cost); !fits) return form.refuse(fits.error().message());
        return Verdict::goTo(quantityField);
    });
    quantityField.onLeave([&](forms::Key key) {
        if (key == forms::Key::up) return Verdict::goTo(codeField);
        // Only Enter posts. Leaving the field by another key or with a quantity of zero keeps the
        // cursor here without a message.
        if (key != forms::Key::enter) return Verdict::stay();
        if (quantity.isZero()) return Verdict::stay();
        if (quantity < 0) return form.refuse("Quantidade inválido.");
        // Compares with the balance read when the code was left. It may be out of date by now,
        // which is why postTransfer compares again under the lock.
        if (quantity > balance) return form.refuse("Quantidade a ser transferido é maior que estoque.");
        if (station.emp() == transferBranch) {
            return form.refuse("Filial Transferedida Igual a Filial Destino não é Valida");
        }
        // The answer No closes the whole screen and does not return to the quantity.
        if (!station.ask("Confirma Baixa?" + spaces(38))) return form.close();
        // A product held elsewhere is told as an information; what else changed since it was checked, plainly.
        if (const Result<void> moved = transferStock(station, code, quantity); !moved) {
            const bool held = moved.error().number() == ErrorNumber::rowInUse;
            station.desktop().message(moved.error().message(),
                                      {.icon = held ? forms::Icon::information : forms::Icon::none});
            // After a refusal the code and quantity stay as typed, so the user can try again once
            // the product is free.
            return Verdict::stay();
        }
        // Empties the screen for the next product; the form stays open until the user leaves it.
        code.clear();
        description.clear();
        quantity = 0;
        balance = 0;
        return Verdict::goTo(codeField);
    });
    form.run();
}

}  // namespace orvak::exchange
