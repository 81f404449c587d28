/*
 * Puts a payment on paper, either as a receipt in two copies or as a single authentication line,
 * depending on a trait of the station. offerPaymentProof() decides and asks, the text functions
 * only build strings, and print() writes the text to the station's report file before starting the
 * print batch.
 */
#include "finance/accounts/payment_receipt.h"

#include <vector>

#include "common/printer/hand_off.h"
#include "common/text/amount_in_words.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace cliente = data::cliente;

/// Where the station prints authentications in place of receipts.
constexpr common::ProfileTrait authenticates{124};
// Byte 0x0F is the control code by which ESC/P printers switch to condensed type.
constexpr std::string_view condensed = "\x0F";
constexpr std::string_view lineStart = "\r\n";
constexpr std::string_view paidValue = "999,999.99";
constexpr int blankLinesAtFoot = 12;

// A copy has 21 lines of text and 12 blank ones, 33 in all, so two copies take 66. Adding or
// dropping a line here shifts the second copy on the paper.
std::vector<std::string> receiptCopy(const std::string& company, Date today, const Row& title, const Row& customer) {
    const common::ReceiptLines words = common::amountForReceipt(title[receber::pago]);
    std::vector<std::string> lines{
        company,
        "",
        " R E C I B O         DATA " + today.toString(),
        "",
        "NOME:" + trimRight(customer.padded(cliente::nm_cli)) + " " + customer.padded(cliente::codigo),
        "ENDERECO:" + customer.padded(cliente::end_cli),
        customer.padded(cliente::bai_cli),
        customer.padded(cliente::cid_cli) + " " + customer.padded(cliente::uf_cli),
        "",
        "RECEBI(EMOS) A IMPORTANCIA DE : ",
        "",
        "VALOR : R$ " + formatNumber(title[receber::pago], " " + std::string{paidValue}),
        "",
        words.first,
        words.second,
        "",
        "REFERENTE AO DOC.:" + title.padded(receber::numero),
        "",
        "",
        std::string(26, '-'),
        "      ASSINATURA",
    };
    lines.insert(lines.end(), blankLinesAtFoot, "");
    return lines;
}

std::string printed(const std::vector<std::string>& lines) {
    std::string text{condensed};
    // The break goes before each line, so the text ends without one.
    for (const std::string& line : lines) text += std::string{lineStart} + line;
    return text;
}

void print(const common::Station& station, const std::string& text) {
    station.files().write(station.folders().textReport(), toWindows1252(text));
    common::startPrintBatch(station);
}

}  // namespace

std::string paymentReceipt(const std::string& company, Date today, const Row& title, const Row& customer) {
    std::vector<std::string> lines = receiptCopy(company, today, title, customer);
    // The second copy is inserted from a separate vector, because a vector may not insert a range
    // of its own elements.
    const std::vector<std::string> copy = lines;
    lines.insert(lines.end(), copy.begin(), copy.end());
    return printed(lines);
}

// The parts are joined without separators, and blanks inside the number go too: "ABC   /01"
// becomes "ABC/01".
std::string authenticationLine(const std::string& company, Date day, const std::string& time, const Row& title) {
    return company + "Data" + day.toString() + "HS" + time + replaceAll(title[receber::numero], " ", "") + "R$" +
           replaceAll(formatNumber(title[receber::pago], paidValue), " ", "");
}

void offerPaymentProof(const common::Station& station, const Row& title, const Row& customer) {
    // A title without a payment date has nothing to prove.
    if (title[receber::dt_pag].empty()) return;
    if (!station.has(authenticates)) {
        // The question comes up only where mncarne is "S".
        if (station.config()[data::config::mncarne] != "S" || !station.askPlainly("Imprimir Recibo ? ")) return;
        const std::string company = station.filial()[data::filial::nome];
        print(station, paymentReceipt(company, station.clock().today(), title, customer));
        return;
    }
    // Built once before the loop, so repeated prints carry the same time.
    const std::string line = authenticationLine(station.emp(), station.day(), station.clock().now().timeText(), title);
    // Each yes prints the line once more; the first no ends it.
    while (station.askPlainly("Confirma autenticação"))
        print(station, std::string{lineStart} + std::string{condensed} + line);
}

}  // namespace orvak::finance
