/*
 * Looks customers up, tests whether their address is complete, and puts their credit standing into
 * text for the counters. The texts join two rows: the customer's own, with limit and credit mark,
 * and his summary in `cad_cli`, with counts and values of titles. `creditNotice` and `situationOf`
 * share the helpers that format titles, remaining credit and remarks, and differ in layout and in
 * what they give when there is no summary.
 */
#include "sales/sale/customers.h"

#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::sale {
namespace {

namespace cad_cli = data::cad_cli;
namespace cliente = data::cliente;
using common::Station;
using tables::Row;

constexpr std::size_t postalCodeLength = 8;
constexpr std::string_view amountPicture = "999,999.99";

// The walk-in customer is turned away before the table is opened, so he has no summary even if a
// row with his code exists.
std::optional<Row> summaryOf(const Station& station, const Row& customer) {
    if (customer[cliente::codigo] == walkInCustomer) return std::nullopt;
    return station.open(cad_cli::table).find(cad_cli::byCodigo, customer[cliente::codigo]);
}

/// Only for a customer who is being watched and has a limit.
std::optional<std::string> creditLeft(const Row& customer, const Row& summary) {
    // A limit of zero means that there is none to show, not that the credit is used up.
    if (customer[cliente::vcredito] == 0 || !customer[cliente::credito].starts_with("OBSERVAR")) return std::nullopt;
    // Overdue and not yet due titles both use up the limit: 1000 less 200 overdue and 300 open
    // leaves 500. The result may be negative.
    const Decimal owed = summary[cad_cli::vencido] + summary[cad_cli::venc_valor];
    return formatNumber(customer[cliente::vcredito] - owed, amountPicture);
}

std::string titles(Decimal count, Decimal value, std::string_view picture = amountPicture) {
    return format("{}  ({})", formatFixed(count, 5), formatNumber(value, picture));
}

// Only the first six characters count, so text that starts further right is taken as absent.
bool hasText(const std::string& field) {
    return !isBlank(left(field, 6));
}

// `obs1` decides for all three remarks: when it is blank the other two are not shown either.
std::vector<std::string> remarksOf(const Row& summary) {
    if (!hasText(summary[cad_cli::obs1])) return {};
    return {"Obs:" + summary[cad_cli::obs1], summary[cad_cli::obs2], summary[cad_cli::obs3]};
}

// Takes the first title without a payment date in the order of the index and compares no due dates
// itself. The date is empty when every title is paid.
Date oldestOpenTitle(const Station& station, const Row& customer) {
    for (const Row& title :
         station.open(data::receber::table).matching(data::receber::byCodigo, customer[cliente::codigo])) {
        if (title[data::receber::dt_pag].empty()) return title[data::receber::dt_venc];
    }
    return {};
}

}  // namespace

std::optional<Row> findCustomer(const Station& station, std::string_view code) {
    return station.open(cliente::table).find(cliente::byCodigo, code);
}

// Reports only the first failure, in the order postal code, street, city, district.
Result<void> checkAddress(const Row& customer) {
    const std::string postalCode = trim(customer[cliente::cep_cli]);
    // Outer blanks are forgiven, inner ones are not. A hyphen fails by length: 29010-000 has nine
    // characters.
    if (length(postalCode) != postalCodeLength || contains(postalCode, " ")) {
        return refusal("Favor acertar o CEP do cliente no cadastro");
    }
    if (isBlank(customer[cliente::end_cli])) return refusal("Favor acertar o endereco do cliente no cadastro");
    if (isBlank(customer[cliente::cid_cli])) return refusal("Favor acertar a cidade do cliente no cadastro");
    if (isBlank(customer[cliente::bai_cli])) return refusal("Favor acertar o bairro do cliente no cadastro");
    return {};
}

bool livesInState(const Station& station, const Row& customer) {
    return trim(customer[cliente::uf_cli]) == trim(station.filial()[data::filial::uf]);
}

// Needs the whole word, while the heading in `situationOf` shows any mark that begins with BLOQ.
bool isBlocked(const Row& customer) {
    return customer[cliente::credito] == "BLOQUEAR";
}

std::string creditNotice(const Station& station, const Row& customer) {
    const auto found = summaryOf(station, customer);
    if (!found) return {};
    const Row& summary = *found;

    std::string standing = hasText(summary[cad_cli::ocorre]) ? "Situa‡ao:" + summary[cad_cli::ocorre] : "";
    if (const auto credit = creditLeft(customer, summary)) standing += "          Credito:  " + *credit;
    std::vector<std::string> lines{
        standing + " SPC: " + left(summary[cad_cli::spc], 60),
        format("Ult.Compra :  {}           Tit.Abertos :{}             Tit.Vencidos : {}",
               summary[cad_cli::dt_compra].toString(),
               titles(summary[cad_cli::venc_abert], summary[cad_cli::venc_valor]),
               titles(summary[cad_cli::vencidot], summary[cad_cli::vencido], " 999,999.99")),
        "Tit.Quitados : " + titles(summary[cad_cli::tit_quitad], summary[cad_cli::tit_valor])};
    std::ranges::copy(remarksOf(summary), std::back_inserter(lines));
    return join(lines, "\n");
}

// The heading with name and state is there even without a summary, so `lines` is never empty.
Situation situationOf(const Station& station, const Row& customer, Date saleDate) {
    Situation situation{{left(customer[cliente::nm_cli], 30) + "-" + customer[cliente::uf_cli]}, {}};
    std::vector<std::string>& lines = situation.lines;
    if (customer[cliente::credito].starts_with("BLOQ")) lines.front() += " CREDITO:" + customer[cliente::credito];
    const auto found = summaryOf(station, customer);
    if (!found) return situation;
    const Row& summary = *found;

    lines.push_back("Data:" + saleDate.toString() + " SPC: " + summary[cad_cli::spc]);
    lines.push_back(trim("Ult.Comp.:" + summary[cad_cli::dt_compra].toString() + " " + summary[cad_cli::ocorre]));
    if (const auto credit = creditLeft(customer, summary)) lines.push_back("Credito: " + *credit);
    lines.push_back("Vc.Abertos:" + titles(summary[cad_cli::venc_abert], summary[cad_cli::venc_valor]));
    lines.push_back("Tit.Vencidos:" + titles(summary[cad_cli::vencidot], summary[cad_cli::vencido]));
    lines.push_back("Quitados:.." + titles(summary[cad_cli::tit_quitad], summary[cad_cli::tit_valor]));
    std::ranges::copy(remarksOf(summary), std::back_inserter(lines));
    // Both the count and the value of overdue titles must be positive before the titles are
    // searched for a date.
    if (summary[cad_cli::vencidot] > 0 && summary[cad_cli::vencido] > 0) {
        situation.warning =
            "Cliente com titulos Vencidos;  Data do mais Antigo em:" + oldestOpenTitle(station, customer).toString();
    }
    return situation;
}

}  // namespace orvak::sale
