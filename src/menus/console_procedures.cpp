/*
 * Builds the table of procedures that the maintenance console offers by name, and fits the typed
 * answers to the functions that do the work. An entry holds either a plain function of the
 * station, or a list of arguments with a handler that also reads the answers and returns a text.
 * Handlers read the answers by position, so an argument array and the indexes in its handler have
 * to change together. They check first what a screen would have settled, such as a note that
 * exists, and report failures by throwing. Many entries that change data are wrapped in onTheDay
 * or askedOnTheDay. consoleProcedures joins this table with the list of unreachedProcedures.
 */
#include "menus/console_procedures.h"

#include <optional>

#include "common/access/stored_password.h"
#include "common/accounts/automatic_settlement.h"
#include "common/day/day_guards.h"
#include "common/errors/support_mails.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/customer_sale_repairs.h"
#include "common/reindex/reindex.h"
#include "common/stock/movement_sum.h"
#include "common/web/web_pages.h"
#include "data/tables/notasaid.h"
#include "data/tables/pedido.h"
#include "data/tables/pnotasai.h"
#include "data/tables/saida.h"
#include "events/letter_screen.h"
#include "events/resend_screen.h"
#include "exchange/closing/store_closing.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance_files.h"
#include "exchange/transfers/order_transfer.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/cash_reports.h"
#include "finance/cash/cash_summary.h"
#include "finance/cash/closing.h"
#include "finance/cash/opening_balances.h"
#include "finance/cash/receipts_conference.h"
#include "finance/cash/receivable_rebuild.h"
#include "finance/cash/store_closing.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/slip_screens.h"
#include "finance/slips/slip_steps.h"
#include "finance/slips/write_off.h"
#include "fiscal/senders/distribution.h"
#include "fiscal/senders/screens.h"
#include "fiscal/senders/support_mail.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscalfiles/sintegra/coupon_discounts.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sintegra/sintegra_variants.h"
#include "maintenance/backup/floppy_backup_screen.h"
#include "maintenance/purge/maintenance_panel.h"
#include "maintenance/support/bureau_registration.h"
#include "maintenance/support/installation_merge.h"
#include "maintenance/support/remote_assistance.h"
#include "maintenance/support/video_capture_screen.h"
#include "menus/launcher.h"
#include "menus/on_the_day.h"
#include "menus/remote_procedures.h"
#include "menus/unreached_procedures.h"
#include "platform/base/format.h"
#include "platform/base/sha1.h"
#include "platform/base/text.h"
#include "platform/base/time_of_day.h"
#include "printing/labels/label_procedures.h"
#include "printing/named_prints.h"
#include "printing/production/production_order.h"
#include "reports/sales/notes_in_period.h"
#include "sales/quotes/budget_print.h"
#include "sales/tef/client.h"
#include "stock/entries/note_work_tables.h"
#include "stock/production/cutting_order.h"
#include "stock/production/cutting_order_screen.h"
#include "stock/purchases/issued_readback.h"

namespace orvak::menus {
namespace {

using common::Station;
using maintenance::Answers;
using maintenance::Argument;
using maintenance::Procedure;
using Kind = Argument::Kind;

// INDEXA and INDEXAMOV run lambdas that return nothing, so a false from the reindexing would be
// lost. Here it becomes an exception.
void requireDone(bool done) {
    if (!done) throw refusal("A indexação não foi feita");
}

/// A refusal of what was typed for an argument names it by its caption, as the console names a field.
[[noreturn]] void refuseArgument(std::string_view what, const Argument& argument) {
    // For the caption Data and the text Data inválida the message reads: Data inválida para o
    // campo 'Data'. The throw is the only statement, which is what lets callers go on without a
    // return after this call.
    throw refusal(format("{} para o campo '{}'", what, argument.caption));
}

// Returns the date at the position, or refuses an empty one. The position indexes the answers and
// the arguments alike, so the array passed must agree with the one that the procedure declares, at
// least up to that position. Otherwise the refusal would name another field.
Date requiredDate(const Answers& answers, std::span<const Argument> arguments, std::size_t position) {
    if (answers.date(position).empty()) refuseArgument("Data inválida", arguments[position]);
    return answers.date(position);
}

/// The reception's hidden reading of the branches' balances tells its two refusals with the exclamation mark, as the
/// screen would; any other failure is the console's.
void receiveBranchBalances(Station& station) {
    const Result<void> received = exchange::receiveBranchBalances(station);
    // A success leaves here too, where orThrow has nothing to throw. The test of `received` must
    // stand first, because there is an error to read only after a failure. What passes this line
    // is a refusal, which is shown in a box and lets the procedure end normally.
    if (received || received.error().number() != ErrorNumber::refused) return received.orThrow();
    station.desktop().message(received.error().message(), {.icon = forms::Icon::warning});
}

// cancelCardSale reads these by position: 0 coupon, 1 amount, 2 network, 3 NSU, 4 date, 5 time. An
// argument put in the middle shifts every index after it, in the checks as well as in the
// CardSale.
constexpr std::array cardSaleArguments{
    Argument{"Cupom", Kind::text, 9}, Argument{"Valor", Kind::number}, Argument{"Rede", Kind::text, 20},
    Argument{"NSU", Kind::text, 20},  Argument{"Data", Kind::date},    Argument{"Hora (HH:MM:SS)", Kind::text, 8},
};

/// `Tef_CNC`: cancels an earlier card sale.
std::string cancelCardSale(Station& station, const Answers& answers) {
    // The day and the amount name the sale to the card network: a request without them cancels no sale.
    requiredDate(answers, cardSaleArguments, 4);
    // Zero is refused along with negative amounts; 0.01 passes.
    if (answers.number(1) <= 0) refuseArgument("Valor inválido", cardSaleArguments[1]);
    const std::string time = answers.text(5);
    // The length test demands the seconds: 14:30 has five characters and is refused by it alone,
    // while 14:30:00 has eight and goes on to isTimeOfDay.
    if (time.size() != 8 || !isTimeOfDay(time)) throw refusal("Hora inválida: informe HH:MM:SS");
    tef::Client client{station};
    // The coupon travels in the Session that the station keeps, not among the values given to the
    // CardSale, so it is set before cancelSale is called. The message is read from the same
    // Session afterwards.
    station.kept<tef::Session>().coupon = answers.text(0);
    const tef::CardSale sale{answers.number(1), answers.text(2), answers.text(3), answers.date(4), answers.text(5)};
    const bool done = client.cancelSale(sale);
    const std::string& message = station.kept<tef::Session>().message;
    // A cancellation that fails is not thrown here but reported as .F., with the message if there
    // is one. Without a message a success gives the single line Tef_CNC: .T., and no blank line
    // follows it.
    return format("Tef_CNC: {}\n{}", done ? ".T." : ".F.", message.empty() ? "" : message + '\n');
}

// Asked as text, so that an empty answer stays distinct from a number.
constexpr std::array closingNumberArguments{Argument{"Número do fechamento do dia (vazio, ou 1 a 5)", Kind::text, 1}};

/// `fecha`: ends the program when it closes the day.
std::string closeStoreDayNamed(Station& station, const Answers& answers) {
    // Trimming makes an answer of blanks the same as an empty one, which the caption allows.
    exchange::closeStoreDay(station, trim(answers.text(0)));
    // Reached only when closeStoreDay returns, which it does not do once the day is closed. That
    // is why the text can be fixed and no result is tested.
    return "O fechamento da loja não foi feito\n";
}

// Order and note numbers are asked as text, not as Kind::number, so their leading zeros survive:
// 0000123 stays seven characters long and can be compared with what a table holds.
constexpr std::array orderNumberArguments{Argument{"Número do pedido", Kind::text, 7}};

constexpr std::array labelArguments{Argument{"Layout ou tela", Kind::text, 20}};

// One answer serves for a layout or for a screen. runLabelProcedure tells them apart, and its text
// is returned unchanged.
std::string printLabelsNamed(Station& station, const Answers& answers) {
    return printing::labels::runLabelProcedure(station, trim(answers.text(0)));
}

// Position 0 is the folder, 1 the branch and 2 the limit date. The branch may stay empty; the date
// may not.
constexpr std::array openingBalanceArguments{Argument{"Pasta", Kind::text, 60},
                                             Argument{"Filial (vazio: todas)", Kind::text, 2},
                                             Argument{"Data limite", Kind::date}};

/// `at_sal_E`, as the store exchange and the movement purge run it after archiving.
std::string renewOpeningBalances(Station& station, const Answers& answers) {
    const std::string company = trim(answers.text(1));
    // Both digits are needed: 1 is refused and 01 passes. An empty answer skips the check and
    // becomes nullopt further down, which stands for all branches, so an empty string never
    // reaches the renewal as a company.
    if (!company.empty() && (company.size() != 2 || !allDigits(company)))
        throw refusal("Filial inválida: informe os dois algarismos da filial, ou vazio para todas");
    requiredDate(answers, openingBalanceArguments, 2);
    const os::Path folder{trim(answers.text(0))};
    // The folder is typed by hand, so a look for the table saida in it comes before the renewal. A
    // mistyped path then ends as a refusal that names the folder, with nothing renewed.
    if (!tables::TableFile{station.files(), folder, data::saida::table}.exists())
        throw refusal(format("A pasta {} não tem a tabela saida", folder));
    // orThrow ends the procedure on a failure, so the .T. below is reported only for a renewal
    // that succeeded.
    finance::renewOpeningBalances({.files = station.files(),
                                   .folder = folder,
                                   .company = company.empty() ? std::nullopt : std::optional{company},
                                   .limit = answers.date(2)})
        .orThrow();
    return "at_sal_E: .T.\n";
}

constexpr std::array dateArguments{Argument{"Inventario Terminado em", Kind::date}};

/// The balances at the date into a table of the network folder; the live ones stay.
std::string writeBalancesAt(Station& station, const Answers& answers, const common::Ledger& ledger,
                            const std::string& company, std::string_view file, bool withLastCost = true) {
    // The date is read at position 0 and refused with the caption of dateArguments, whichever
    // handler calls. A procedure that uses this helper must therefore have the date as its first
    // argument.
    requiredDate(answers, dateArguments, 0);
    // The file name serves for both the destination and the report. RECSM and SALDOINVENTA both
    // pass ESTLOCAL, so they write to one and the same place, while RECSMAT has MATLOCAL to
    // itself.
    const os::Path destination = station.folders().network / std::string{file};
    common::writeBalancesAt(
        {common::tableFoldersOf(station), ledger, company, answers.date(0), destination, withLastCost});
    return format("{}: saldos em {} gravados em {}\n", file, answers.date(0).toString(), destination.text());
}

/// `recsm`
std::string productsAtDate(Station& station, const Answers& answers) {
    // Restricts the balances to the station's emp() and leaves withLastCost at its default of
    // true. everyCompanyAtDate differs in just these two: an empty company and false, with the
    // same ledger and the same file.
    return writeBalancesAt(station, answers, common::productLedger, station.emp(), "ESTLOCAL");
}

/// `recsmat`
std::string materialsAtDate(Station& station, const Answers& answers) {
    return writeBalancesAt(station, answers, common::materialLedger, station.emp(), "MATLOCAL");
}

/// `SALDOINVENTA`: every product over the movements of every company. Only the balance is written; the costs stay.
std::string everyCompanyAtDate(Station& station, const Answers& answers) {
    return writeBalancesAt(station, answers, common::productLedger, "", "ESTLOCAL", false);
}

constexpr std::array htmlArgument{Argument{"HTML", Kind::text, 250}};

/// `HTMLViewerForm`: a window of 800 by 500 that the page fills.
std::string showHtml(Station& station, const Answers& answers) {
    common::showWebPage(station, "HTMLViewerForm", "", answers.text(0), {.width = 800, .height = 500});
    // An empty text means that there is nothing to report beyond the window itself. The handlers
    // that print budgets, proposals and sale orders end the same way.
    return {};
}

// CONVNOTA uses this array. The entries for the remote database use noteArgument, in the singular,
// which comes from an included header. The two names differ by one letter and are not
// interchangeable by design of this table.
constexpr std::array noteArguments{Argument{"Nota", Kind::text, 7}};
constexpr std::array orderArguments{Argument{"Pedido", Kind::text, 7}};

/// The order's lines as the order table holds them, each reference with its quantity.
std::string printProductionOrder(Station& station, const Answers& answers) {
    // The number is used as it was answered, and trimmed only for the message. The refusal comes
    // after the scan, since an order is known to be missing only when no row has matched.
    const std::string& order = answers.text(0);
    std::vector<printing::OrderLine> lines;
    // Goes through the whole table and keeps its order. Rows with the same reference are not added
    // up: quantities 5 and 3 of one reference become two lines, and the final report counts both.
    for (const tables::Row& row : station.open(data::pedido::table).rows()) {
        // A blank number would match rows whose own number is blank. The test of isBlank after the
        // loop refuses it even when such rows were found.
        if (row[data::pedido::pedido] == order)
            lines.push_back({order, row[data::pedido::ref], row[data::pedido::quant]});
    }
    // The screen prints the order in hand; typed here, a number of none would write an empty order.
    if (isBlank(order) || lines.empty()) throw refusal(format("Pedido {} não encontrado", trim(order)));
    // A failed print throws here, so the count below is reported only for an order that was
    // printed.
    printing::printProductionOrder(station, lines).orThrow();
    return format("PEDPRO: {} linhas\n", lines.size());
}

constexpr std::array budgetArguments{Argument{"Orçamento", Kind::text, 7},
                                     Argument{"Layout (1 - folha, 2 - bobina)", Kind::text, 1},
                                     Argument{"Forma de Pagamento", Kind::text, 30}};

/// The budget that the first answer names. The screens hand the prints a budget in hand; typed on the console, a number
/// of none would print an empty budget, and the proposals would file it under whatever was typed, `..\` included.
const std::string& budgetOf(Station& station, const Answers& answers) {
    // A blank number is refused before the table is opened. What is returned is the answer itself,
    // untrimmed, the same text that was just looked up, so the prints search for exactly what was
    // found. The reference must not outlive the answers.
    const std::string& nota = answers.text(0);
    if (isBlank(nota) || !station.open(data::pnotasai::table).contains(data::pnotasai::byNota, nota)) {
        throw refusal(format("Orçamento {} não encontrado", trim(nota)));
    }
    return nota;
}

/// `ORCamentobob8`, which the budget screens call with `relop` set.
std::string printBudget(Station& station, const Answers& answers) {
    // Looking up the budget comes first, so a number of none ends the procedure before any
    // printing starts.
    const std::string& nota = budgetOf(station, answers);
    // The answers are not passed in the order in which they are asked: the payment form, position
    // 2, goes before the layout, position 1. budgetPaperOf turns the trimmed layout, 1 or 2 by the
    // caption, into the paper.
    quotes::printBudget(station, nota, answers.text(2), quotes::budgetPaperOf(trim(answers.text(1))));
    return {};
}

// The delivery time and the validity are text, not Kind::date, so a wording such as 10 dias can be
// typed for them.
constexpr std::array proposalArguments{
    Argument{"Orçamento", Kind::text, 7}, Argument{"Condicoes Pagamento", Kind::text, 30},
    Argument{"Prazo de Entrega", Kind::text, 10}, Argument{"Validade da Proposta", Kind::text, 10}};
constexpr std::array proposalNumberArguments{Argument{"Orçamento", Kind::text, 7}};

/// `proposta`, with the terms that a budget screen would hand it.
std::string printProposal(Station& station, const Answers& answers) {
    // The three terms fill a braced value by position: payment, delivery time, validity. Swapping
    // two arguments in proposalArguments would still compile, since all are text, and would print
    // each under the other's heading.
    printing::printProposal(station, budgetOf(station, answers), {answers.text(1), answers.text(2), answers.text(3)});
    return {};
}

/// `probrumo` and `probrumo3`, which are one print.
std::string printWideProposal(Station& station, const Answers& answers) {
    printing::printWideProposal(station, budgetOf(station, answers));
    return {};
}

/// `proposta3`
std::string printSecondProposal(Station& station, const Answers& answers) {
    // Takes no terms from the console, unlike printProposal. By the description of its entry it
    // uses the conditions recorded in the budget, so the number is the one thing to ask.
    printing::printSecondProposal(station, budgetOf(station, answers));
    return {};
}

/// The order that the first answer names, which the order prints take as the one in hand: they would print an empty
/// order for a number of none.
const std::string& saleOrderOf(Station& station, const Answers& answers) {
    const std::string& nota = answers.text(0);
    // Works as budgetOf does, but looks in notasaid instead of pnotasai. A number that exists only
    // as a budget is therefore refused here, and one that exists only as an order is refused
    // there.
    if (isBlank(nota) || !station.open(data::notasaid::table).contains(data::notasaid::byNota, nota)) {
        throw refusal(format("Pedido {} não encontrado", trim(nota)));
    }
    return nota;
}

/// `lestrami`, `melvor`, `cmat`: an order's print that nothing selects.
template <void (*print)(Station&, const std::string&)>
std::string printSaleOrder(Station& station, const Answers& answers) {
    // The print is a template argument, so each instance is a plain function without captures,
    // which the constexpr table can hold. LESTRAMI, MELVOR and CMAT differ in this argument alone.
    // saleOrderOf is evaluated before the print is entered, so a refused number prints nothing.
    print(station, saleOrderOf(station, answers));
    return {};
}

/// `PRGEAN`
std::string printWideQuote(Station& station, const Answers& answers) {
    // PRGEAN prints a budget, although it stands among the order prints. Its number is therefore
    // checked against pnotasai, and its entry asks for it with proposalNumberArguments.
    printing::printWideQuote(station, budgetOf(station, answers));
    return {};
}

constexpr std::array narrowOrderArguments{Argument{"Pedido", Kind::text, 7},
                                          Argument{"Mensagem extra (vazio: nenhuma)", Kind::text, 250}};

/// `cmvcamp`, with the extra message that the note's dialog would have taken; it dates an order without date.
std::string printNarrowOrder(Station& station, const Answers& answers) {
    // A message of blanks alone is trimmed to empty and counts as none. Because this print can put
    // a date into the order, its entry is wrapped in askedOnTheDay, which those of LESTRAMI,
    // MELVOR and CMAT are not.
    printing::printNarrowOrder(station, saleOrderOf(station, answers), trim(answers.text(1)));
    return {};
}

constexpr std::array productionOrderArguments{Argument{"Ordem", Kind::text, 6}};

std::string generateCuttingOrder(Station& station, const Answers& answers) {
    // The order's number may hold letters, so it is put in upper case after trimming: " ab12"
    // becomes AB12. orThrow keeps the .T. below from being reported after a failure.
    stock::production::generateCuttingOrder(station, upper(trim(answers.text(0)))).orThrow();
    return "GORDEM: .T.\n";
}

// The access key of a fiscal note has 44 digits, far beyond what a 64-bit integer holds, so it can
// only be handled as text.
constexpr std::array accessKeyArguments{Argument{"Chave", Kind::text, 44}};

std::string fileSupplierXml(Station& station, const Answers& answers) {
    // On a failure value() throws, so there is a folder to report whenever the next line runs. The
    // report names the folder, not the file copied into it.
    const os::Path folder = senders::Distribution{station}.fileForSupplier(answers.text(0)).value();
    return format("DESCCOMP: {}\n", folder.text());
}

std::string copyNoteToSaleTables(Station& station, const Answers& answers) {
    const Result<void> copied = stock::copyPurchaseNoteToSaleTables(station, answers.text(0));
    // A note that is not there is the user's slip, told in a plain box; any other failure is the console's to show.
    if (!copied && copied.error().number() == ErrorNumber::refused) {
        station.tell(copied.error().message());
    } else {
        // A success comes this way as well and orThrow lets it pass. The condition above reads the
        // error only after it has seen that the copy failed.
        copied.orThrow();
    }
    return "CONVNOTA: .T.\n";
}

std::string repairCustomers(Station& station, const Answers&) {
    // The repair returns a text of its own, which is put before the closing mark. On a failure
    // value() throws and neither is returned.
    return common::repairCustomers(station).value() + "f_icli: .T.\n";
}

constexpr std::array periodArguments{Argument{"Data inicial", Kind::date}, Argument{"Data final", Kind::date}};

/// The first two arguments: both days, the first not after the second.
common::SintegraPeriod periodOf(const Answers& answers) {
    // periodArguments only lends its captions here. The arrays of the SINTEGRA handlers open with
    // the same two dates, so positions 0 and 1 and their captions hold for them too. Whoever
    // changes the start of one of those arrays breaks this.
    const common::SintegraPeriod period{.first = requiredDate(answers, periodArguments, 0),
                                        .last = requiredDate(answers, periodArguments, 1)};
    // A single day is a valid period: 10 to 10 passes, while 10 to 9 is refused and the message
    // names Data final.
    if (period.last < period.first) refuseArgument("Data inválida", periodArguments[1]);
    return period;
}

/// `acertadescontosint`
std::string settleNoteDiscounts(Station& station, const Answers& answers) {
    const common::SintegraPeriod period = periodOf(answers);
    // An empty or reversed period has been refused by now, so no note is touched because of a
    // mistyped date.
    fiscalfiles::settleNoteDiscounts(station, period.first, period.last);
    return "Descontos acertados.\n";
}

/// The generator's report of the file it wrote; a refusal comes as its screen gives it, a box for each note that a
/// check refused before the one that ends the generation.
std::string reportedFile(const Station& station, Result<std::string> written) {
    // tellEachRefusedNote shows the boxes and gives back what is to be thrown. The throw stands
    // here so that the dereference below is reached only when a report exists.
    if (!written) throw fiscalfiles::tellEachRefusedNote(station, written.error());
    // `written` is a parameter held by value, so its text can be moved out without taking anything
    // from the caller.
    return std::move(*written);
}

// The third date may stay empty, which means no inventory. The handlers therefore pass date(2) on
// directly instead of through requiredDate, which would refuse it.
constexpr std::array sintegraArguments{Argument{"Data inicial", Kind::date}, Argument{"Data final", Kind::date},
                                       Argument{"Data do inventario (vazio: sem inventario)", Kind::date}};

/// The SINTEGRA file of the period by one of the earlier generators, or with an earlier form of the correction.
template <fiscalfiles::SintegraGenerator generator,
          fiscalfiles::FlagCorrection correction = fiscalfiles::FlagCorrection::current>
std::string sintegraBy(Station& station, const Answers& answers) {
    // Generator and correction are fixed at compile time, so each entry gets a function of its
    // own. SINT2ORVAK and SINT2ANTERIOR name only the generator and keep the current correction.
    // ACERTA5054 keeps the current generator with the first correction. ACERTA5054SANT and
    // ACERTA5054SORVAK name the same pair and so run the same function.
    const common::SintegraPeriod period = periodOf(answers);
    return reportedFile(station,
                        fiscalfiles::writeVariantFile(station, generator, period, answers.date(2), correction));
}

/// The SINTEGRA file of the period with an earlier form of its coupon stage.
template <fiscalfiles::CouponStage stage>
std::string sintegraCouponsBy(Station& station, const Answers& answers) {
    // Takes the same steps as sintegraBy, with a coupon stage chosen in place of a generator:
    // couponSales for SINT60ORVAK and secondForm for SINT60ORVAK2. The stage withDeletedCoupons
    // also needs a scope, which is why it has a handler of its own.
    const common::SintegraPeriod period = periodOf(answers);
    return reportedFile(station, fiscalfiles::writeCouponStageFile(station, stage, period, answers.date(2)));
}

// The scope is at position 3, after the same three dates as in sintegraArguments, so periodOf and
// date(2) read this array in the same way.
constexpr std::array deletedCouponArguments{
    Argument{"Data inicial", Kind::date}, Argument{"Data final", Kind::date},
    Argument{"Data do inventario (vazio: sem inventario)", Kind::date},
    Argument{"Escopo (T: arquivo completo; outro: so os cupons)", Kind::text, 1}};

/// `sint601`: the whole file, or the coupons' file alone when the scope is not "T".
std::string sintegraWithDeletedCoupons(Station& station, const Answers& answers) {
    // The scope is trimmed and put in upper case before it is passed on, so t counts as T. No
    // letter is refused: S, or an empty answer, asks for the coupons alone.
    const common::SintegraPeriod period = periodOf(answers);
    return reportedFile(station,
                        fiscalfiles::writeCouponStageFile(station, fiscalfiles::CouponStage::withDeletedCoupons, period,
                                                          answers.date(2), upper(trim(answers.text(3)))));
}

constexpr std::array nfceFormArguments{Argument{"Data inicial", Kind::date}, Argument{"Data final", Kind::date},
                                       Argument{"Data do inventario (vazio: sem inventario)", Kind::date},
                                       Argument{"Escopo (E: entradas; S: saidas; T ou vazio: ambas)", Kind::text, 1},
                                       Argument{"Nota (vazio: todas)", Kind::text, 6}};

/// `relnfeORVAK`: by scope, and for one note when it is given.
std::string sintegraWithNfce(Station& station, const Answers& answers) {
    const common::SintegraPeriod period = periodOf(answers);
    const std::string scope = upper(trim(answers.text(3)));
    // Here an unknown letter is refused, unlike in sint601. Empty is let through because it
    // becomes T in the call below. The letters are compared after upper, so e is accepted as E.
    if (!scope.empty() && !isOneOf(scope, {"E", "S", "T"})) throw refusal("Escopo inválido: informe E, S ou T");
    // An empty note stays empty, which asks for all notes. It must not go through the padding,
    // which would make a number of it. A given one is brought to six digits: 123 becomes 000123.
    const std::string note = trim(answers.text(4));
    return reportedFile(station,
                        fiscalfiles::writeNfceFormFile(station, period, answers.date(2), scope.empty() ? "T" : scope,
                                                       note.empty() ? note : zeroPadded(leadingInteger(note), 6)));
}

std::string businessDate(Station& station, const Answers&) {
    // Reports the day that the station works with, not the clock's. After midnight the two can
    // differ, since by the entry's description the day is fixed at the start.
    return "Data: " + station.day().toString() + "\n";
}

// Shared by CODIGOSUPORTE and SHA1, which treat the answer differently: the first trims it and
// puts it in upper case, the second takes it as typed.
constexpr std::array textArguments{Argument{"Texto", Kind::text, 80}};

// onSlipTitle passes the customer first and the title second. Both are text, so a change of their
// order here would compile and ask the bank about the wrong title.
constexpr std::array slipTitleArguments{Argument{"Cliente", Kind::text, 7}, Argument{"Titulo", Kind::text, 11}};
// slipRange reads this array for both bsolip and REMBOL. The dates stand at positions 1 and 2,
// between the type and the customer, either of which may stay empty to mean all.
constexpr std::array slipRangeArguments{Argument{"Tipo (vazio: todos)", Kind::text, 2},
                                        Argument{"Vencimento de", Kind::date}, Argument{"Vencimento até", Kind::date},
                                        Argument{"Cliente (vazio: todos)", Kind::text, 7}};
constexpr std::array slipListArguments{Argument{"Boletos (ids separados por vírgula)", Kind::text, 250}};

template <finance::slips::TitleStep step>
std::string onSlipTitle(Station& station, const Answers& answers) {
    // What the bank answers is written into the title; only its PDF writes nothing of the day.
    std::optional<tables::Table> held;
    // `held` is declared outside this statement so that the hold lasts until the function returns,
    // after the bank has answered and the title is written. Declared inside, it would end at once.
    // If the day cannot be held, value() throws and the step is not run. The entries of these
    // steps are listed without askedOnTheDay because the hold is taken here.
    if constexpr (step != finance::slips::TitleStep::monthPdf) held = common::holdDayInPlace(station).value();
    // The result is complete before `held` is destroyed, so the whole step runs under the hold.
    // For monthPdf `held` is simply empty.
    return finance::slips::runTitleStep(station, step, answers.text(0), answers.text(1));
}

finance::slips::Selection slipRange(const Station& station, const Answers& answers) {
    // Nothing is checked here: empty answers go on as they are, and selectionOf makes the
    // selection from them.
    return finance::slips::selectionOf(station, answers.text(0), answers.date(1), answers.date(2), answers.text(3));
}

// A line a procedure: its name, what it does, the arguments that the console asks for, and what it runs.
constexpr std::array procedures{
    Procedure{"INDEXA", "corrige e reindexa todas as tabelas",
              onTheDay<[](Station& station) { requireDone(common::reindex(station)); }>},
    Procedure{"INDEXAMOV", "compacta e reindexa as tabelas de movimento",
              onTheDay<[](Station& station) { requireDone(common::packAndReindexMovements(station)); }>},
    Procedure{"AT_SALDO", "recalcula o saldo dos produtos",
              onTheDay<[](Station& station) { common::recomputeBalances(station).orThrow(); }>},
    Procedure{
        "BAIXAAUTO", "baixa os cheques e títulos vencidos",
        onTheDay<[](Station& station) { common::tellLeftOpen(station, common::settleOverdueReceivables(station)); }>},
    Procedure{"CREADBF", "cria e atualiza as tabelas",
              onTheDay<[](Station& station) { common::prepareTables(station); }>},
    Procedure{"ENVIASERASA", "cadastra a empresa no serviço de crédito", maintenance::registerWithBureau},
    Procedure{"IMPZIP", "junta os clientes e fornecedores dos arquivos zip das instalações",
              std::span<const Argument>{}, askedOnTheDay<[](Station& station, const Answers&) {
                  // IMPZIP asks for nothing, yet uses the form with an empty argument list,
                  // because that form returns a text, here the one of the merge. VER_SALDO, DATA
                  // and F_ICLI do the same.
                  return maintenance::mergeInstallationArchives(station);
              }>},
    Procedure{"CONECTOR", "testa a fonte de dados ODBC", senders::showOdbcDiagnosis},
    Procedure{"IMPORTATXT", "importa um pedido de um arquivo texto",
              [](Station& station) { (void)Launcher{station}.launch("importatxt"); }},
    Procedure{"EXECUTAXMLSAIDA", "refaz os itens de uma venda a partir do XML da nota emitida",
              onTheDay<stock::readBackSaleLines>},
    Procedure{"ITENSNF", "acerta os itens de uma NF-e recusada e a reenvia", events::showItemCorrectionForSupport},
    Procedure{"NOTAS", "relatório das notas, cupons e NFC-e de um período", reports::showNotesInPeriod},
    Procedure{"TEF_CNC", "cancela uma venda com cartão (TEF)", cardSaleArguments, cancelCardSale},
    Procedure{"ETIQUETA", "imprime a fila de etiquetas num layout, ou abre a tela de escolha do layout", labelArguments,
              printLabelsNamed},
    Procedure{"FECHACAI", "fecha o caixa do dia, como a janela Fechamento de Caixa", finance::closeCashDay},
    Procedure{"FE_CAIXA", "fechamento de caixa da loja, entregue ao fechamento da loja", finance::closeStoreDay},
    Procedure{"FECHA", "fechamento da loja: arquivo do dia para o servidor; esvazia o movimento e encerra o programa",
              closingNumberArguments, closeStoreDayNamed},
    Procedure{"NABRUMO", "transfere um pedido para uma das duas instalações das configurações", orderNumberArguments,
              askedOnTheDay<[](Station& station, const Answers& answers) {
                  // The empty text that follows has to be spelled std::string{}, since a lambda
                  // cannot deduce its return type from bare braces. The named handlers declare
                  // theirs and can return {}.
                  exchange::chooseOrderTransfer(station, trim(answers.text(0)));
                  return std::string{};
              }>},
    Procedure{"RECSALDOFIL", "instala os saldos das filiais de C:\\LER\\saldofil.zip", onTheDay<receiveBranchBalances>},
    Procedure{"RECDISQUETE", "recebe do disquete a transmissão: produtos e clientes", onTheDay<[](Station& station) {
                  const exchange::ReceptionSource diskette{.fromDiskette = true};
                  // Products come before customers, and a failure in them throws. The customers
                  // are then not read from the diskette, and the procedure has to be run again for
                  // both.
                  exchange::receiveProducts(station, diskette).orThrow();
                  exchange::receiveCustomers(station, diskette).orThrow();
              }>},
    Procedure{"RECREMDISQUETE", "lê do disquete a próxima remessa da loja", onTheDay<[](Station& station) {
                  const exchange::ReceptionSource diskette{.fromDiskette = true};
                  // The result goes to the station's succeeded instead of to orThrow. Its answer
                  // is dropped on purpose, because no further step depends on it; std::ignore says
                  // so to the compiler.
                  std::ignore = station.succeeded(exchange::receiveRemittance(station, diskette));
              }>},
    Procedure{"REMDATA", "lista as remessas da pasta LER por data e prepara o e-mail de uma ao suporte",
              [](Station& station) {
                  exchange::listRemittanceFiles(station);
                  exchange::showRemittanceFiles(station);
              }},
    Procedure{"FE_CAIXA2", "fechamento do terminal da loja com conferência dos dados",
              [](Station& station) { std::ignore = finance::closeStoreDayWithCheck(station); }},
    Procedure{"VER_SALDO", "confere o saldo (não altera nada)", std::span<const Argument>{},
              [](Station&, const Answers&) { return std::string{finance::checkCashBalance() ? ".T.\n" : ".F.\n"}; }},
    Procedure{"FE_CAIXA2B", "fechamento de caixa da loja pela data de pagamento, que fecha o dia",
              finance::closeStoreDayByPayment},
    Procedure{
        "F_VERREC", "refaz as contas a receber das notas cujas parcelas não conferem",
        onTheDay<[](Station& station) { finance::checkReceivables(station, station.kept<finance::CashOptions>()); }>},
    Procedure{"AT_NTDT", "leva às notas as datas de pagamento dos últimos dez dias",
              onTheDay<finance::copyPaymentDates>},
    Procedure{"AT_SAL_E", "refaz as linhas de saldo anterior (ENCE) após arquivar o movimento", openingBalanceArguments,
              askedOnTheDay<renewOpeningBalances>},
    Procedure{"AT_ZERA", "zera o estoque dos produtos da filial", onTheDay<finance::zeroProductStock>},
    Procedure{"MOVCAIXA", "tudo que pagou e recebeu no período, dia a dia", finance::showCashMovement},
    Procedure{"F_ANAL", "fluxo de caixa analítico de um período e de filiais", onTheDay<finance::showCashFlow>},
    Procedure{"FE_RESUMO", "resumo de caixa de um período, impresso", onTheDay<finance::printCashSummary>},
    Procedure{"RECCARNE", "relação dos recebimentos de carnê do dia", finance::showBookletReceipts},
    Procedure{"MENUCONFERENCIA", "conferência de recebimentos por operador", onTheDay<finance::checkOperatorReceipts>},
    Procedure{"MENUORDEMS", "ordens de serviço de um cliente",
              [](Station& station) { (void)Launcher{station}.launch("MENUORDEMS"); }},
    Procedure{"MENUORDENS1", "ordens de serviço lançadas por técnico",
              [](Station& station) { (void)Launcher{station}.launch("MENUORDENS1"); }},
    Procedure{"DATA", "a data do movimento, fixada ao iniciar", std::span<const Argument>{}, businessDate},
    Procedure{"RECSM", "saldos dos produtos numa data, em ESTLOCAL", dateArguments, productsAtDate},
    Procedure{"RECSMAT", "saldos das matérias-primas numa data, em MATLOCAL", dateArguments, materialsAtDate},
    Procedure{"SALDOINVENTA", "saldos numa data com o movimento de todas as filiais, em ESTLOCAL", dateArguments,
              everyCompanyAtDate},
    Procedure{"F_ICLI", "exclui clientes repetidos e refaz os que só constam das contas a receber",
              std::span<const Argument>{}, askedOnTheDay<repairCustomers>},
    Procedure{"F_IVEN", "refaz o total das vendas pelas parcelas e o custo dos produtos sem custo",
              onTheDay<[](Station& station) { common::repairSales(station).orThrow(); }>},
    Procedure{"CONVNOTA", "copia uma nota de entrada para as tabelas de nota de saída", noteArguments,
              askedOnTheDay<copyNoteToSaleTables>},
    Procedure{"PEDPRO", "imprime o pedido de produção com as matérias-primas de cada produto", orderArguments,
              printProductionOrder},
    Procedure{"ORCAMENTOBOB8", "imprime um orçamento na folha ou na bobina", budgetArguments, printBudget},
    Procedure{"PROPOSTA", "imprime um orçamento como proposta comercial, em PDF", proposalArguments, printProposal},
    Procedure{"PROBRUMO", "imprime a proposta comercial larga, com a linha de atenção, e a copia para \\LER",
              proposalNumberArguments, printWideProposal},
    Procedure{"PROPOSTA3", "imprime a proposta comercial com as condições gravadas no orçamento",
              proposalNumberArguments, printSecondProposal},
    Procedure{"PROBRUMO3", "imprime a proposta comercial larga, como PROBRUMO", proposalNumberArguments,
              printWideProposal},
    Procedure{"LESTRAMI", "imprime um pedido com o peso de cada item, em duas vias", orderArguments,
              printSaleOrder<printing::printWeighedOrderTwice>},
    Procedure{"MELVOR", "imprime um pedido com o peso de cada item e o aviso do prazo de devolução", orderArguments,
              printSaleOrder<printing::printWeighedOrder>},
    Procedure{"PRGEAN", "imprime um orçamento em 132 colunas, com o fabricante de cada produto",
              proposalNumberArguments, printWideQuote},
    Procedure{"CMAT", "imprime um pedido em 132 colunas, com o ponto de referência do cliente", orderArguments,
              printSaleOrder<printing::printWideOrder>},
    Procedure{"CMVCAMP", "imprime um pedido em 80 colunas, sem valor fiscal, com a mensagem extra",
              narrowOrderArguments, askedOnTheDay<printNarrowOrder>},
    Procedure{"MENUCADMAT", "abre o cadastro de matéria-prima, que nenhum menu abre",
              [](Station& station) { (void)Launcher{station}.launch("MENUCADMAT"); }},
    Procedure{"GORDEM", "gera a ordem de corte de uma ordem de produção com os pedidos executados sem contas a receber",
              productionOrderArguments, generateCuttingOrder},
    Procedure{"DESCCOMP", "copia o XML baixado de uma nota de fornecedor para a pasta do mês", accessKeyArguments,
              fileSupplierXml},
    Procedure{"TABREL", "a tela que gera e imprime a ordem de corte com as faltas de cada tamanho",
              [](Station& station) { stock::production::showCuttingOrder(station); }},
    Procedure{"MENUCTE", "abre a tela do CT-e, cujo menu de atalho não se abre na tela principal",
              [](Station& station) { (void)Launcher{station}.launch("MENUCTE"); }},
    Procedure{"BAIXAXML", "abre a tela que baixa o XML das notas dos fornecedores, cujo menu de atalho não se abre",
              [](Station& station) { (void)Launcher{station}.launch("baixaxml"); }},
    Procedure{"MDFEINUT", "inutiliza uma faixa de números de MDF-e pelo ACBr Monitor",
              [](Station& station) { transport::showVoidingForm(station, documents::Model::mdfe); }},
    Procedure{"ACERTADESCONTOSINT", "faz os itens de cada nota com desconto do período somarem o desconto da nota",
              periodArguments, askedOnTheDay<settleNoteDiscounts>},
    Procedure{"SINT2ORVAK", "arquivo SINTEGRA do período, sem as correções ao gravar os registros 50 e 54",
              sintegraArguments, sintegraBy<fiscalfiles::SintegraGenerator::withoutWriteCorrections>},
    Procedure{"SINT2ANTERIOR", "arquivo SINTEGRA do período pelo gerador anterior, sem relatórios de conferência",
              sintegraArguments, sintegraBy<fiscalfiles::SintegraGenerator::earlier>},
    Procedure{"RELNFEORVAK", "arquivo SINTEGRA do período com as NFC-e nos registros 50 e 54, por escopo e nota",
              nfceFormArguments, sintegraWithNfce},
    Procedure{"SINT60ORVAK", "arquivo SINTEGRA do período com os registros 60 dos cupons fiscais, sem NFC-e",
              sintegraArguments, sintegraCouponsBy<fiscalfiles::CouponStage::couponSales>},
    Procedure{"SINT601",
              "arquivo SINTEGRA do período com os registros 60 dos cupons, os excluídos também; ou o dos cupons só",
              deletedCouponArguments, sintegraWithDeletedCoupons},
    Procedure{"SINT60ORVAK2", "o mesmo, pela segunda forma: descontos rateados e dias conferidos com a venda bruta",
              sintegraArguments, sintegraCouponsBy<fiscalfiles::CouponStage::secondForm>},
    Procedure{"ACERTA5054", "arquivo SINTEGRA do período com a primeira forma do acerto dos registros 50 e 54",
              sintegraArguments,
              sintegraBy<fiscalfiles::SintegraGenerator::current, fiscalfiles::FlagCorrection::first>},
    Procedure{"ACERTA5054SANT", "arquivo SINTEGRA do período com a forma anterior do acerto dos registros 50 e 54",
              sintegraArguments,
              sintegraBy<fiscalfiles::SintegraGenerator::current, fiscalfiles::FlagCorrection::earlier>},
    Procedure{"ACERTA5054SORVAK", "o mesmo que ACERTA5054SANT", sintegraArguments,
              sintegraBy<fiscalfiles::SintegraGenerator::current, fiscalfiles::FlagCorrection::earlier>},
    Procedure{"PDFCREADOR", "painel de manutenção: inventário em PDF, datas das remessas e marcas de pendência",
              maintenance::showMaintenancePanel},
    Procedure{"ACESSO2", "abre no navegador o endereço do segundo programa do suporte",
              [](Station& station) { maintenance::openSecondToolDownload(station).orThrow(); }},
    Procedure{"CHAMAR_URL", "abre no navegador a página do suporte",
              [](Station& station) { maintenance::openSupportPage(station).orThrow(); }},
    Procedure{"CENTRAL1", "abre a página de atendimento do suporte, se houver internet",
              [](Station& station) { std::ignore = maintenance::openHelpDeskPage(station); }},
    Procedure{"GRPRODUTO", "prepara a cópia de entradas deste computador e abre a remessa para as lojas",
              [](Station& station) {
                  // The screen opens only after the preparation has returned true. On false the
                  // procedure ends here, so that no remittance is begun on entries that were not
                  // prepared.
                  if (maintenance::prepareRemittanceEntries(station)) (void)Launcher{station}.launch("MENUREFGRADE2");
              }},
    Procedure{"VIDEO", "mostra a imagem da câmera e grava quadros em bitmap",
              [](Station& station) { maintenance::showVideoCapture(station, *os::openVideoCapture()); }},
    Procedure{"ENVIOACBR", "pedido de suporte técnico enviado pelo ACBr Monitor", senders::showSupportRequest},
    Procedure{"ENVIACBRVRD", "manda a cópia SALVE.zip ao suporte, só na própria filial do suporte",
              [](Station& station) { senders::mailBackup(station, false); }},
    Procedure{"ENVIACBRVRD1", "o mesmo, como cópia após o fechamento",
              [](Station& station) { senders::mailBackup(station); }},
    Procedure{"MANDAPRAMIM", "compacta os clientes, fornecedores e títulos em SALVE.zip e o manda ao suporte",
              senders::packAndMailBackup},
    Procedure{"CODIGOSUPORTE", "o resumo de um novo código da tela de suporte, para suporte.codigo1 ou 2 de ORVAK.INI",
              textArguments,
              [](Station&, const Answers& answers) {
                  // Trimming and upper case come before the digest, so " abc" and "ABC" stand for
                  // the same code. Whatever compares a typed code with the stored digest has to
                  // bring it to the same form first.
                  common::TypedPassword code{upper(trim(answers.text(0)))};
                  // Each run takes a new salt, so the same code gives another line the next time.
                  // Two lines that differ may therefore belong to one code, whereas SHA1 below
                  // gives the same result for the same text.
                  return code.storedUnder(common::newSalt()) + "\n";
              }},
    Procedure{"SHA1", "o resumo SHA-1 de um texto, em hexadecimal", textArguments,
              [](Station&, const Answers& answers) { return sha1(answers.text(0)) + "\n"; }},
    Procedure{"EASYBACK", "cópia de segurança em disquetes, ou sua restauração numa pasta",
              [](Station& station) { maintenance::showFloppyBackup(station); }},
    Procedure{"GRAVAREC", "copia todos os títulos a receber para o banco de dados remoto dos títulos",
              std::span<const Argument>{}, copyAllReceivables},
    Procedure{"GRAVANOTA", "move uma venda, com itens e títulos, para o banco de dados remoto", noteArgument,
              askedOnTheDay<moveNote>},
    Procedure{"BUSCANOTA", "traz de volta uma venda do banco de dados remoto", noteArgument, askedOnTheDay<fetchNote>},
    Procedure{"BUSCANOTAENTRA", "lê uma nota de compra do banco de dados remoto em NFTTMP e ENTTMP", accessKeyArgument,
              fetchPurchaseNote},
    Procedure{"BUSCARECEBER", "traz os títulos a receber de uma nota ou cliente do banco de dados remoto",
              customerTitlesArguments, askedOnTheDay<fetchReceivables>},
    Procedure{"BUSCAAPAGAR", "traz os títulos a pagar de uma nota ou fornecedor do banco de dados remoto",
              supplierTitlesArguments, askedOnTheDay<fetchPayables>},
    Procedure{"NUMERODENOTANET", "toma o próximo número de venda do contador do banco de dados remoto",
              std::span<const Argument>{}, takeRemoteNoteNumber},
    Procedure{"TESTABANCO", "testa a conexão com cada banco de dados remoto, sem mostrar a senha",
              std::span<const Argument>{}, testRemoteConnections},
    Procedure{"ERRODADOS", "mostra os cinco dados de um erro", errorArguments, errorReport},
    Procedure{"EMAIL_OLD", "e-mail de teste pela conta teste, com login e conexão criptografada",
              [](Station& station) { common::mailTestNotice(station); }},
    Procedure{"EMAIL", "e-mail de teste pela conta teste.erro, com o relatório de erro anexo",
              [](Station& station) { common::mailTestWithErrorReport(station); }},
    Procedure{"HTMLVIEWERFORM", "mostra um texto HTML numa janela", htmlArgument, showHtml},
    Procedure{"cedente", "edita as contas do cedente dos boletos registrados", finance::editAssignors},
    Procedure{"bsolip", "pede a impressão dos boletos registrados de um período", slipRangeArguments,
              askedOnTheDay<[](Station& station, const Answers& answers) {
                  // Prints the slips of the selection. REMBOL builds its selection with the same
                  // slipRange, so the same four answers describe the same range to both.
                  return finance::slips::printRange(station, slipRange(station, answers));
              }>},
    Procedure{"REMBOL", "gera a remessa dos boletos impressos de um período", slipRangeArguments,
              askedOnTheDay<[](Station& station, const Answers& answers) {
                  // By its description this remittance covers printed slips, so for a given period
                  // bsolip is run before it.
                  return finance::slips::remitRange(station, slipRange(station, answers));
              }>},
    Procedure{"GerabolTEC_ALT", "envia ao banco o valor atual de um boleto registrado", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::alteration>},
    Procedure{"alterarBoltec", "reenvia a alteração de boleto que ficou em INCLUIRALTERACAO.TXT", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::sendAlteration>},
    Procedure{"situacaoBoltec", "consulta a situação de um boleto e baixa o título pago", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::situation>},
    Procedure{"pdfbol", "salva o PDF de um boleto na pasta do mês", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::monthPdf>},
    Procedure{"INCLUIREMAIL", "envia um boleto por e-mail ao cliente", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::mail>},
    Procedure{"RINCLUIREMAIL", "envia de novo um boleto por e-mail, com cópia ao financeiro", slipTitleArguments,
              onSlipTitle<finance::slips::TitleStep::mailAgain>},
    Procedure{"uploadret", "envia o arquivo de retorno do banco e registra o que ele trouxe",
              onTheDay<[](Station& station) { (void)finance::slips::uploadReturn(station); }>},
    Procedure{"UPLOAD", "o mesmo que uploadret",
              onTheDay<[](Station& station) { (void)finance::slips::uploadReturn(station); }>},
    Procedure{"REMBAIXA", "gera a remessa de baixa de uma lista de boletos", slipListArguments,
              askedOnTheDay<[](Station& station, const Answers& answers) {
                  // The ids go over as one text, with their commas. Splitting them is left to
                  // writeOffRemittance.
                  finance::slips::writeOffRemittance(station, answers.text(0));
                  return std::string{};
              }>},
    Procedure{"CARTACTE", "carta de correção de uma NF-e, na tela do CT-e",
              [](Station& station) {
                  // A named variable rather than a literal in the call, so the text exists for as
                  // long as the screen is open. It means three hours behind UTC.
                  std::string offset = "-03:00";
                  events::showLetterScreen(station, offset, events::consignmentLetterForm());
              }},
};

}  // namespace

maintenance::Procedures consoleProcedures() {
    // The list is built at the first call and kept until the program ends, so what callers receive
    // can go on referring to it.
    static const std::vector<Procedure> all = [] {
        // The entries of this table come first, in the order written above, followed by the
        // others. Nothing is sorted and no name is checked for repetition, so a name present in
        // both lists would be listed twice.
        std::vector<Procedure> joined{procedures.begin(), procedures.end()};
        // The vector has no room reserved for the second list. back_inserter makes it grow with
        // each entry; copying to its end directly would write outside it.
        std::ranges::copy(unreachedProcedures(), std::back_inserter(joined));
        return joined;
    }();
    return all;
}

}  // namespace orvak::menus
