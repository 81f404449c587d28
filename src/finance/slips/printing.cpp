/*
 * Asks the slip service for a title's print batch, its PDF and its mail, and keeps the protocols
 * that come back in the title. The service id in `int1` names the slip for a print batch or a
 * mail. The batch's protocol goes into `int2`, from which the batch query and both PDF routines
 * read it, so requestPrintBatch comes before them. A mailing leaves its own protocol in `int3`.
 * The print, PDF and mail routines also write what was sent or answered to text files in the slip
 * folder, except for the month PDF, which only tells an error.
 */
#include "finance/slips/printing.h"

#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/mensbol.h"
#include "data/tables/receber.h"
#include "finance/slips/command_file.h"
#include "finance/slips/slip_service.h"
#include "finance/slips/titles.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace filial = data::filial;

constexpr std::string_view unsafeCharacters = "/\\:*?\"<>|";

std::string printKind(const common::Station& station) {
    return trim(station.open(data::mensbol::table).firstOrBlank()[data::mensbol::tipoimpr]);
}

/// The name's characters up to the first blank: none when it has no blank within its width.
std::string firstName(const Row& title) {
    // The padded value lets a single short word end at its padding: "MARIA SILVA" and "MARIA" both
    // give "MARIA". A name that begins with a blank gives an empty text.
    const std::string name = title.padded(receber::nm_cli);
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? "" : name.substr(0, blank);
}

// Tells the user when no title matches, so callers only have to return. The two PDF routines call
// findTitle themselves and stay silent in that case.
std::optional<Row> located(const common::Station& station, const std::string& codigo, const std::string& numero) {
    std::optional<Row> title = findTitle(station, codigo, numero);
    if (!title) station.tell("Cliente Inválido", "Atenção");
    return title;
}

/// Where the customer may answer a slip's mail.
struct Contact {
    std::string mail;
    std::string telephone;
};

std::string mailMessage(const Row& title, const Row& customer, const Row& company, const Contact& contact) {
    const std::vector<std::string> lines{
        "Para visualizar e imprimir o boleto, clique no link:",
        "${linkBoleto}",
        "Considere não imprimir este email.",
        "Informacoes do Documento:",
        "Cliente:" + trim(customer[data::cliente::nm_cli]),
        "Vencimento:" + slipDate(title[receber::dt_venc]),
        "Valor:" + formatFixed(title[receber::valor], 10, 2),
        "Atenciosamente:",
        trim(company[filial::nome]),
        "Email:" + contact.mail,
        "Telefone:" + contact.telephone,
    };
    // The whole message is the value of one command line, EmailMensagem, so its parts are joined
    // by "|"; a line break would end the value early. `${linkBoleto}` leaves here as it stands.
    return join(lines, "|");
}

/// What tells a first mail of a slip from one sent again.
struct SlipMail {
    std::string subject;
    Contact contact;
    std::vector<std::string> recipients;
    // The configured kind for a first mail, the fixed "0" for one sent again.
    std::string printKind;
};

/// Hands the mail to the component; on success the title keeps the mail's protocol in `int3`.
std::optional<Row> sendSlipMail(common::Station& station, const Row& title, const Row& customer, const SlipMail& mail) {
    const Row company = station.filial();
    const std::string text = linesOf({
        "INCLUIREMAIL",
        "IdIntegracao=" + title.padded(receber::int1),
        "EmailNomeRemetente=" + trim(company[filial::nome]),
        "EmailRemetente=" + trim(company[filial::email]),
        "EmailAssunto=" + mail.subject,
        "EmailMensagem=" + mailMessage(title, customer, company, mail.contact),
        "EmailDestinatario=" + join(mail.recipients, ","),
        "TipoImpressao=" + mail.printKind,
        "SALVAREMAIL",
    });
    // Written before the service is called, so the file holds the command even when the mailing is
    // refused.
    writeText(station, slipFolder(station) / "incluiremail.TXT", text);
    const Answer answer = SlipService::of(station).mailBatch(text);
    // A status other than "SUCESSO", an empty one included, counts as a refusal and leaves the
    // title untouched.
    if (trim(answer.status) != "SUCESSO") {
        station.tell(answer.mensagem, "Atencao");
        return std::nullopt;
    }
    // By now the service has accepted the mail. An empty result from here means that the protocol
    // was not stored, not that the mail was refused.
    return changeTitle(station, title, [&](Row& row) { row.set(receber::int3, trim(answer.protocolo)); });
}

}  // namespace

// Replaces one character by one, so the length stays the same: "BOLETO12A/B.pdf" becomes
// "BOLETO12A-B.pdf". It takes a bare name, since the separators of a path would be replaced too.
std::string safeFileName(std::string_view name) {
    std::string safe;
    for (const char character : name) {
        // Without the cast, the bytes of accented letters would be negative where char is signed,
        // and would count as control characters.
        const bool control = static_cast<unsigned char>(character) < ' ';
        safe += control || unsafeCharacters.find(character) != std::string_view::npos ? '-' : character;
    }
    return safe;
}

std::optional<Row> requestPrintBatch(common::Station& station, const std::string& codigo, const std::string& numero) {
    const std::optional<Row> title = located(station, codigo, numero);
    if (!title) return std::nullopt;
    const Answer answer = SlipService::of(station).printBatch(title->padded(receber::int1), printKind(station));
    std::optional<Row> stored;
    // An error is told, and a protocol is stored. An answer with neither leaves the title alone
    // and shows only in lotelist.txt, which is written in all three cases.
    if (answer.status == "ERRO") {
        station.tell("ERRO ao solicitar a impressao", "Atencao");
    } else if (!answer.protocolo.empty()) {
        stored = changeTitle(station, *title, [&](Row& row) { row.set(receber::int2, trim(answer.protocolo)); });
    }
    writeText(station, slipFolder(station) / "lotelist.txt",
              linesOf({"Impressão em Lote - Boleto ::.", "   Mensagem: " + answer.mensagem,
                       "   Status: " + answer.status, "   Protocolo: " + answer.protocolo, ""}));
    return stored;
}

void queryPrintBatch(common::Station& station, const std::string& codigo, const std::string& numero) {
    const std::optional<Row> title = located(station, codigo, numero);
    if (title) SlipService::of(station).queryPrintBatch((*title)[receber::int2]);
}

void savePdf(common::Station& station, const std::string& codigo, const std::string& numero) {
    const std::optional<Row> title = findTitle(station, codigo, numero);
    if (!title) return;
    // Customer 00012 named "MARIA SILVA" gives "BOLETO00012MARIA.pdf". The name is cleaned before
    // it joins the folder, so a slash in it cannot lead to another folder.
    const std::string name = safeFileName("BOLETO" + trim(codigo) + firstName(*title) + ".pdf");
    const os::Path pdf = slipFolder(station) / name;
    // The service is given a full path for the PDF, so the folder is made before the call.
    station.files().makeFolder(pdf.parent());
    const Answer answer = SlipService::of(station).savePrintBatchPdf((*title)[receber::int2], pdf.text());
    const std::string tail = answer.status == "ERRO" ? "ErroClasse: " + answer.erroclasse : "";
    writeText(station, slipFolder(station) / "gerapdf.txt",
              linesOf({".:: Consultar Protocolo Lote Impressão ::.", "   Mensagem: " + answer.mensagem,
                       "   Status: " + answer.status, "   Arquivo PDF: " + pdf.text(), ""}) +
                  tail);
}

void saveMonthPdf(common::Station& station, const std::string& codigo, const std::string& numero) {
    const std::optional<Row> title = findTitle(station, codigo, numero);
    if (!title) return;
    // The title number keeps the slips of one customer apart in the month folder. Its slash
    // becomes "-": customer 00012, MARIA and 0045871/02 give "BOL_MARIA000120045871-02.pdf", apart
    // from any padding of the number.
    const std::string name =
        safeFileName("BOL_" + firstName(*title) + trim(codigo) + title->padded(receber::numero) + ".pdf");
    const os::Path folder = station.monthFolders().pastabol;
    station.files().makeFolder(folder);
    const Answer answer = SlipService::of(station).savePrintBatchPdf((*title)[receber::int2], (folder / name).text());
    if (answer.status == "ERRO") station.tell("erro ao gera pdf", "Atencao");
}

std::optional<Row> mailSlip(common::Station& station, const Row& title, const Row& customer) {
    const Row company = station.filial();
    return sendSlipMail(station, title, customer,
                        {.subject = "Você está recebendo o boleto para pagamento conforme combinado:",
                         .contact = {trim(company[filial::email]), trim(company[filial::telefone])},
                         .recipients = {trim(customer[data::cliente::obs_])},
                         .printKind = printKind(station)});
}

std::optional<Row> mailSlipAgain(common::Station& station, const Row& title, const Row& customer) {
    const std::string finance = trim(station.setting("boleto.financeiro.email"));
    std::vector<std::string> recipients{trim(customer[data::cliente::obs_])};
    const std::string seller = trim(customer[data::cliente::vendedor]);
    // The comparison is strict: a title due today is not yet overdue, one due yesterday is.
    const bool overdue = title[receber::dt_venc] < station.day();
    if (overdue && (seller == "007" || seller == "003")) {
        // The seller's code completes the name of the setting, as in "boleto.vendedor.007", so a
        // seller added to the condition above needs a setting of its own.
        recipients.push_back(trim(station.setting("boleto.vendedor." + seller)));
    }
    recipients.push_back(finance);
    return sendSlipMail(station, title, customer,
                        {.subject = "Reenvio de boleto de pagamento, você está recebendo o boleto para pagamento "
                                    "conforme combinado:",
                         .contact = {finance, trim(station.setting("boleto.financeiro.telefone"))},
                         .recipients = recipients,
                         .printKind = "0"});
}

}  // namespace orvak::finance::slips
