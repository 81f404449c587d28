/*
 * Copies one order into another company's folder, with its prices multiplied by a factor and its
 * receivables, customer and products taken along. The two public transfers differ in how they find
 * the folder and treat products and cancelled notes; both then go through copyOrder. That function
 * reads and re-prices in memory, checks the target, and only then writes, so a refusal it returns
 * leaves the target's tables unwritten. The screens at the end check the folder and the number,
 * ask for the factor and a confirmation, and call the same transfers.
 */
#include "exchange/transfers/order_transfer.h"

#include <algorithm>
#include <set>

#include "common/settings/setting_folders.h"
#include "data/table_folders.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "exchange/profile_traits.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

/// The fields that `transL` gives a product that it registers in the target.
constexpr std::string_view newProductFields[]{
    "medio",  "prosub",   "codigo", "emp",   "codesp",   "desc",   "venda",  "prazo",  "consu",  "compra",
    "codexp", "cf",       "ccf",    "grupo", "subgrupo", "emb",    "ucaixa", "peso",   "estmin", "data",
    "sprazo", "comissao", "local",  "ipi",   "codfor",   "classi", "datat",  "dt_alt", "fornec"};

constexpr int pricedDecimals = 2;

constexpr const char* invalidOrder = "Nota invalida";

// Compares just the leading characters, as a receivable's number goes on after the order's: order
// "000123" takes any number that starts so. A blank order must be refused before this is used.
bool ofOrder(const Row& receivable, const std::string& nota) {
    return left(receivable[d::receber::numero], nota.size()) == nota;
}

/// The items of the order, re-priced as the item key visits them from its first sale line on; answers the total.
/// A price that the factor makes too wide for its field is refused, before anything is written.
Result<Decimal> reprice(std::vector<Row>& items, const std::string& customer, Decimal factor) {
    // Padding keeps the fields at fixed widths, so the joined key sorts by customer, then type,
    // then product. Lines with equal keys stay in the order in which they were read.
    std::ranges::stable_sort(items, {}, [](const Row& item) {
        return item.padded(d::saida::cliente) + item.padded(d::saida::tipo_c_d) + item.padded(d::saida::codigo);
    });
    Decimal total;
    for (Row& item : items) {
        // Lines sorting before the customer's "C" lines keep their old price and stay out of the
        // total, yet remain in `items` and are copied. For customer "0100001" the bound is
        // "0100001C".
        if (item.padded(d::saida::cliente) + item.padded(d::saida::tipo_c_d) < padRight(customer, 7) + "C") continue;
        // The unit price is rounded before it is multiplied, so that the amount agrees with the
        // price on the line: 3.33 at factor 1.1 gives 3.66, and 3 of them 10.98, where rounding
        // last would give 10.99.
        const Decimal unit = (item[d::saida::unitario] * factor).rounded(pricedDecimals);
        const Decimal amount = item[d::saida::quantidade] * unit;
        // Both values are tested before either is set. Lines already re-priced when a later one is
        // refused exist only in memory.
        if (!item.fits(d::saida::unitario, unit) || !item.fits(d::saida::total1, amount)) {
            return refusal(format("Preço grande demais para o pedido ->[{}] no produto->{}", unit.toString(),
                                  item[d::saida::codigo]));
        }
        item.set(d::saida::unitario, unit).set(d::saida::total1, amount);
        // Lines of a type other than "C" are subtracted: a sale of 22.00 and another line of 5.00
        // total 17.00.
        total += item[d::saida::tipo_c_d] == "C" ? item[d::saida::total1] : -item[d::saida::total1];
    }
    return total;
}

/// Whether a note that the target cancelled under the order's number keeps the order out: only `transped` looks.
enum class CancelledNotes { refuse, ignore };

// Answers the first reason found, writing nothing. An earlier copy of the order with neither a
// fiscal note nor a coupon passes, and copyOrder then replaces it.
Result<void> checkTarget(const data::TableFolders& target, const std::string& nota, CancelledNotes cancelled) {
    if (cancelled == CancelledNotes::refuse) {
        const std::optional<Row> removed = target.file(d::ntexclui::table).open().find(d::ntexclui::byNota, nota);
        if (removed && !isBlank((*removed)[d::ntexclui::nf_fiscal])) {
            return refusal("Pedido nao pode ser transferido, contem nota fiscal cancelada [Numero da nota:" +
                           (*removed)[d::ntexclui::nf_fiscal] + "]");
        }
    }
    if (const std::optional<Row> copy = target.file(d::notasaid::table).open().find(d::notasaid::byNota, nota)) {
        if (!isBlank((*copy)[d::notasaid::nf_fiscal])) {
            return refusal("Pedido ja foi Transferido e contem NOTA FISCAL nao pode ser novamente transferido");
        }
        if (!isBlank((*copy)[d::notasaid::cupomf])) {
            return refusal("Pedido ja foi Transferido e contem CUPOM FISCAL nao pode ser novamente transferido");
        }
    }
    return {};
}

// Runs before the order's own rows are written. With `replaced` the target's product gives way to
// ours; with `addedIfNew` one that the target already has is left untouched.
void copyProducts(const Station& station, const data::TableFolders& target, const std::vector<Row>& items,
                  OrderProducts products) {
    const tables::Table source = station.open(d::estoque::table);
    tables::Table theirs = target.file(d::estoque::table).open();
    // A set, so a product sold on several lines is handled once.
    std::set<std::string> codes;
    for (const Row& item : items) codes.insert(item[d::saida::codigo]);
    for (const std::string& code : codes) {
        const std::vector<Row> ours =
            rowsWhere(source, [&](const Row& product) { return product[d::estoque::codigo] == code; });
        const std::optional<Row> existing = theirs.find(d::estoque::byCodigo, code);
        if (products == OrderProducts::replaced) {
            if (existing) theirs.remove(*existing).orThrow();
            theirs.appendAll(ours);
        } else if (!existing && !ours.empty()) {
            // Starts from a blank row, so fields outside the list, `tipo` apart, do not carry our
            // values into the target.
            Row added = theirs.blank();
            for (const std::string_view field : newProductFields) added.setValue(field, ours.front().value(field));
            added.set(d::estoque::tipo, "L");
            theirs.append(added);
        }
    }
}

// The sequence matters: read, re-price, check the widths, check the folder, check the target,
// write. Past the checks a failure is thrown by `orThrow` and no longer returned as a refusal.
Result<void> copyOrder(const Station& station, const os::Path& folder, const std::string& nota, Decimal factor,
                       OrderProducts products, CancelledNotes cancelled) {
    // Also protects the receivables: with an empty number ofOrder would match them all.
    if (isBlank(nota)) return refusal(invalidOrder);

    const std::optional<Row> header = station.open(d::notasaid::table).find(d::notasaid::byNota, nota);
    if (!header) return refusal(invalidOrder);
    const std::string customer = (*header)[d::notasaid::cliente];
    std::vector<Row> items =
        rowsWhere(station.open(d::saida::table), [&](const Row& item) { return item[d::saida::nota] == nota; });
    const std::vector<Row> receivables =
        rowsWhere(station.open(d::receber::table), [&](const Row& receivable) { return ofOrder(receivable, nota); });
    const std::vector<Row> customers =
        rowsWhere(station.open(d::cliente::table), [&](const Row& row) { return row[d::cliente::codigo] == customer; });

    // Re-priced before the target gets anything, so that a price or total too wide for its field changes nothing.
    const Result<Decimal> total = reprice(items, customer, factor);
    if (!total) return total.error();
    // Works on a copy of the header, so our own order keeps its total.
    Row copy = *header;
    if (!copy.fits(d::notasaid::total, *total) || !copy.fits(d::notasaid::tot_dolar, *total)) {
        return refusal(format("Total grande demais para o pedido ->[{}]", total->toString()));
    }
    copy.set(d::notasaid::total, *total).set(d::notasaid::tot_dolar, *total);

    // Refuses a folder whose tables lead back into ours. It must precede the writes, or the
    // removals below would strike our own rows.
    if (Result<void> foreign = station.files().checkForeignTables(folder); !foreign) return foreign;
    const data::TableFolders target{station.files(), folder, folder, {.company = station.emp()}};
    if (Result<void> checked = checkTarget(target, nota, cancelled); !checked) return checked;
    copyProducts(station, target, items, products);
    // The copied header carries no instalment values; the receivables travel as rows of their own.
    for (int instalment = 1; instalment <= 10; ++instalment) copy.set(d::notasaid::valorN[instalment], 0);

    tables::Table headers = target.file(d::notasaid::table).open();
    // Old rows are removed before the new ones are added, here and for the tables below, so
    // transferring an order again replaces it and does not double it.
    headers.removeAll(headers.matching(d::notasaid::byNota, nota)).orThrow();
    headers.append(copy);
    tables::Table titles = target.file(d::receber::table).open();
    // Matches by beginning, the same rule by which ofOrder chose our receivables.
    titles.removeAll(titles.startingWith(d::receber::byNumero, nota)).orThrow();
    tables::Table lines = target.file(d::saida::table).open();
    lines.removeAll(lines.matching(d::saida::byNota, nota)).orThrow();
    lines.appendAll(items);
    titles.appendAll(receivables);
    tables::Table people = target.file(d::cliente::table).open();
    // The target's record of this customer is replaced by ours, so changes made to it there are
    // lost.
    if (const std::optional<Row> known = people.find(d::cliente::byCodigo, customer)) people.remove(*known).orThrow();
    people.appendAll(customers);
    return {};
}

/// Told in a box without a title, before anything is asked: an empty number would take every receivable along, as
/// each of them begins with it.
bool orderNumberGiven(const Station& station, const std::string& nota) {
    if (!isBlank(nota)) return true;
    station.tell(invalidOrder, "");
    return false;
}

}  // namespace

Result<void> transferOrder(const Station& station, const std::string& nota, Decimal factor) {
    const Result<common::ForeignFolder> folder = common::transferFolder(station);
    if (!folder) return folder.error();
    const OrderProducts products =
        station.has(transfersOnlyNewProducts) ? OrderProducts::addedIfNew : OrderProducts::replaced;
    // Follows from the product mode: a station that sends only new products also lets an order
    // through whose number has a cancelled note in the target.
    const CancelledNotes cancelled =
        products == OrderProducts::replaced ? CancelledNotes::refuse : CancelledNotes::ignore;
    return copyOrder(station, *folder, nota, factor, products, cancelled);
}

namespace {

/// The folder of `transferencia.pasta1` or `2`, which must exist and be foreign (common::foreignFolder).
Result<common::ForeignFolder> installationFolder(const Station& station, int installation) {
    const std::string setting = format("transferencia.pasta{}", installation);
    const os::Path folder{station.setting(setting)};
    // The empty setting is tested first, so it is refused without asking the file system about it.
    if (folder.empty() || !station.files().isFolder(folder)) return refusal("Pasta inexistente " + folder.text());
    return common::foreignFolder(station, folder, setting + " (ORVAK.INI)");
}

}  // namespace

// Replaces products and ignores cancelled notes whatever the station's profile says, unlike
// transferOrder.
Result<void> transferOrderTo(const Station& station, int installation, const std::string& nota, Decimal factor) {
    const Result<common::ForeignFolder> folder = installationFolder(station, installation);
    if (!folder) return folder.error();
    return copyOrder(station, *folder, nota, factor, OrderProducts::replaced, CancelledNotes::ignore);
}

namespace {

/// `desacr1`: the price factor, `preset` unless the user types another; Esc keeps it.
Decimal askFactor(Station& station, Decimal preset) {
    // The number field edits this variable directly, so it must hold the preset before the dialog
    // runs. Leaving the field accepts the dialog.
    Decimal factor = preset;
    forms::Form dialog{station.desktop(), "desacr1", "Desconto /Acrescimo"};
    dialog.label("Informe o Indice");
    dialog.number("", factor, "9.99999").named("vdescacr").onLeave([&] { return dialog.accept(); });
    dialog.run();
    return factor;
}

/// Yes is proposed; No ends the transfer with nothing changed.
bool confirmed(const Station& station) {
    return station.ask("Confirma Transferir Pedido");
}

}  // namespace

void offerOrderTransfer(Station& station, const std::string& nota) {
    // The folder is checked before the number, so that nobody types a factor for a transfer that
    // cannot start. transferOrder looks the folder up again.
    if (!station.succeeded(common::transferFolder(station)) || !orderNumberGiven(station, nota)) return;
    // A factor of 1 keeps the prices, apart from the rounding to two decimals.
    const Decimal factor = askFactor(station, 1);
    if (!confirmed(station)) return;
    std::ignore = station.succeeded(transferOrder(station, nota, factor));
}

void chooseOrderTransfer(Station& station, const std::string& nota) {
    if (!orderNumberGiven(station, nota)) return;
    forms::Form chooser{station.desktop(), "nabrumo", ""};
    auto& buttons = chooser.buttons();
    for (const int installation : {1, 2}) {
        const std::string firm = station.setting(format("transferencia.firma{}", installation));
        // `installation` and `nota` are captured by value because the button acts after its loop
        // turn has ended; `station` and `chooser` may be references, as `run` below returns before
        // they go.
        buttons.button(
            firm.empty() ? format("Instalação {}", installation) : firm, [&station, &chooser, installation, nota] {
                // A folder that cannot take the order is told before a factor is typed for it.
                if (station.succeeded(installationFolder(station, installation))) {
                    // This installation's factor starts at nothing: it is always typed.
                    const Decimal factor = askFactor(station, 0);
                    if (confirmed(station)) {
                        std::ignore = station.succeeded(transferOrderTo(station, installation, nota, factor));
                    }
                }
                // Reached after a transfer, a refusal or a No alike, so one press of a button ends
                // the chooser.
                chooser.close();
            });
    }
    chooser.run();
}

}  // namespace orvak::exchange
