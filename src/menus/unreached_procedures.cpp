/*
 * Makes procedures runnable by name from the support console. Small adapters read the answers by
 * position, call the module that does the work and return the text to show, empty when there is
 * nothing to add. The table at the end ties each name and description to its arguments and to what
 * runs, and `unreachedProcedures` hands it out. The order of an argument array must agree with the
 * indexes its adapter reads. Failures leave either as an exception or as a line saying that the
 * job was not done.
 */
#include "menus/unreached_procedures.h"

#include "common/errors/support_mails.h"
#include "common/numbering/next_codes.h"
#include "common/screens/customer_photo.h"
#include "common/screens/viewers.h"
#include "common/station/computer.h"
#include "data/tables/cliente.h"
#include "data/tables/cnae.h"
#include "data/tables/estoque.h"
#include "data/tables/tabrota.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/documents/procedures/item_tax_passes.h"
#include "fiscal/documents/refusals.h"
#include "fiscal/senders/console_jobs.h"
#include "fiscal/senders/distribution.h"
#include "fiscal/senders/screens.h"
#include "fiscal/senders/update.h"
#include "lookups/customers.h"
#include "lookups/fiscal_codes.h"
#include "menus/on_the_day.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/customers/credit_bureau.h"
#include "registers/tables/fiscal_tables.h"
#include "reports/other_store_stock.h"
#include "reports/receipts_by_type.h"
#include "reports/sales/notes_in_period.h"

namespace orvak::menus {
namespace {

using common::Station;
using maintenance::Answers;
using maintenance::Argument;
using maintenance::Procedure;
using Kind = Argument::Kind;

// For procedures that ask nothing but whose adapter still takes the answers. Entries that run a
// function of the station alone leave the arguments out altogether.
constexpr std::span<const Argument> noArguments{};
constexpr std::array saleNoteArgument{Argument{"Nota", Kind::text, 7}};
// Answer 0 is the first day and answer 1 the last, as `showReceiptsOfPeriod` reads them.
constexpr std::array periodArguments{Argument{"Emissão de", Kind::date}, Argument{"Emissão até", Kind::date}};
// The date is optional, as its caption says, and `rebuildNfceFromKey` passes it on without testing
// it.
constexpr std::array rebuildArguments{Argument{"Chave de acesso", Kind::text, 44},
                                      Argument{"Inutilizar até (vazio: nenhuma)", Kind::date}};
constexpr std::array cancellationArguments{Argument{"Nota", Kind::text, 7}, Argument{"Justificativa", Kind::text, 255}};
// Both are questions answered by one letter; `shutDownComputer` checks the letters itself and
// turns them into flags.
constexpr std::array shutDownArguments{Argument{"Desligar (S) ou reiniciar (N)", Kind::text, 1},
                                       Argument{"Deixar os programas abertos perguntarem (S/N)", Kind::text, 1}};
constexpr std::array keyArgument{Argument{"Chave de acesso", Kind::text, 44}};
constexpr std::array titleArgument{Argument{"Título", Kind::text, 11}};
constexpr std::array customerArgument{Argument{"Cliente", Kind::text, 7}};
constexpr std::array productArgument{Argument{"Produto", Kind::text, 14}};
// The order is the one `bureauQueryOf` reads: document, type, login, password. The password has
// the kind `secret`, unlike the others, which are plain text.
constexpr std::array bureauArguments{Argument{"CPF ou CNPJ", Kind::text, 14},
                                     Argument{"Tipo de consulta", Kind::text, 20}, Argument{"Login", Kind::text, 40},
                                     Argument{"Senha", Kind::secret, 40}};
// Shared by four mail procedures. `messageOf` reads all three answers, while `mailErrorFile` takes
// only the last, so moving one affects both.
constexpr std::array mailArguments{Argument{"Remetente", Kind::text, 80}, Argument{"Assunto", Kind::text, 80},
                                   Argument{"Mensagem", Kind::text, 250}};
constexpr std::array consignmentArgument{Argument{"Número do CT-e", Kind::text, 9}};

/// The file written; a builder's refusal that has a title of its own comes under it, as at the counters.
std::string writtenTo(const Station& station, const Result<documents::Document>& document) {
    if (document) return format("{}\n", document->file.text());
    // A refusal with a title is shown at the station and then counts as dealt with, hence the
    // empty text. One without a title is thrown on for the caller to handle.
    const std::optional<std::string> title = documents::titleOf(document.error());
    if (!title) throw document.error();
    station.tell(document.error().message(), *title);
    return {};
}

// The indexes follow `mailArguments`: sender, subject, message.
common::SupportMessage messageOf(const Answers& answers) {
    return {.from = answers.text(0), .subject = answers.text(1), .body = answers.text(2)};
}

// The indexes follow `bureauArguments`. Both the production and the homologation queries come
// through here, so they cannot differ in how the answers are read.
registers::CreditQuery bureauQueryOf(const Answers& answers) {
    return {
        .document = answers.text(0), .type = answers.text(1), .login = answers.text(2), .password = answers.text(3)};
}

// A failure is thrown before the line is built, so the console never reads `refeitos` for an order
// whose taxes were not redone. The table runs this through `askedOnTheDay`, not directly.
std::string applyTollManufacturing(Station& station, const Answers& answers) {
    documents::applyTollManufacturingTaxes(station, answers.text(0)).orThrow();
    return format("Pedido {}: impostos dos itens refeitos\n", answers.text(0));
}

// The builder's result goes straight to `writtenTo`, which decides between the file's path, a
// titled message and an exception.
std::string writeEarlierNfeBody(Station& station, const Answers& answers) {
    return writtenTo(station, documents::writeEarlierNfeBody(station, answers.text(0)));
}

// The first character decides, and it must be a capital: `C000123` goes on to the builder, while
// `0000123` gives an empty answer.
std::string writeEarlierComplement(Station& station, const Answers& answers) {
    // Any other note is no complement: the form returns at once, writing and saying nothing.
    if (!answers.text(0).starts_with('C')) return {};
    return writtenTo(station, documents::writeEarlierComplement(station, answers.text(0)));
}

// Has no test for the leading `C`, unlike `writeEarlierComplement`: whatever note is typed reaches
// the builder, and a refusal can only come from there.
std::string writeLayout2Complement(Station& station, const Answers& answers) {
    return writtenTo(station, documents::writeLayout2Complement(station, answers.text(0)));
}

// Works in two steps: it lists the notes of the period, then hands their numbers and `AUT` values
// to the report by type. The same two dates go to both, so the report and its notes speak of one
// period.
std::string showReceiptsOfPeriod(Station& station, const Answers& answers) {
    const Date first = answers.date(0);
    const Date last = answers.date(1);
    const reports::WorkTable listed = reports::notesInPeriod(station, {.first = first, .last = last});
    std::vector<reports::ListedNote> notes;
    for (const reports::WorkTable::Row& line : listed.rows()) {
        // `std::get` throws when a cell holds another type, so both columns must stay text in the
        // work table. The other columns of the row are not carried over.
        notes.push_back({.numero = std::get<std::string>(line[reports::noteLine::NUMERO]),
                         .aut = std::get<std::string>(line[reports::noteLine::AUT])});
    }
    reports::showReceiptsByType(station, notes, first, last);
    return {};
}

std::string pickActivityCode(Station& station, const Answers&) {
    const auto code = lookups::fieldOf(lookups::pickCnae(station), data::cnae::codigo);
    // When the list is left without a choice there is no code, and the answer is empty instead of
    // a `CNAE:` line with nothing after it.
    return code ? format("CNAE: {}\n", *code) : std::string{};
}

// Success returns no text; a failure is thrown, so an empty answer means that the slip was made.
std::string makeMonitorSlip(Station& station, const Answers& answers) {
    senders::makeMonitorSlip(station, answers.text(0)).orThrow();
    return {};
}

std::string rebuildAndSendNfce(Station& station, const Answers& answers) {
    // Every outcome but `done` becomes `não autorizada`, so this line alone does not tell one kind
    // of failure from another.
    const bool done = senders::rebuildAndSendNfce(station, answers.text(0)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "autorizada" : "não autorizada");
}

std::string printManifestClosing(Station& station, const Answers& answers) {
    // Closing and cancellation share one function, and the last argument picks the event: `true`
    // here for the closing, `false` in `printManifestCancellation`.
    senders::printManifestEvent(station, answers.text(0), true).orThrow();
    return {};
}

std::string printManifestCancellation(Station& station, const Answers& answers) {
    // `false` picks the cancellation; with `true` this would print the closing for the same access
    // key.
    senders::printManifestEvent(station, answers.text(0), false).orThrow();
    return {};
}

std::string mailNfceThroughComponents(Station& station, const Answers& answers) {
    senders::mailNfceThroughComponents(station, answers.text(0));
    return {};
}

std::string stageForNfeUtil(Station& station, const Answers& answers) {
    // The answer is the text of what was staged, not a status line as in the sending and signing
    // procedures that follow.
    return format("{}\n", senders::stageForNfeUtil(station, answers.text(0)).value().text());
}

std::string sendThroughNfeUtil(Station& station, const Answers& answers) {
    // Only `done` counts as authorised; the other outcomes share the negative line.
    const bool done = senders::sendThroughNfeUtil(station, answers.text(0)) == senders::Outcome::done;
    return format("NF-e {}: {}\n", answers.text(0), done ? "autorizada" : "não autorizada");
}

std::string signThroughNfeUtil(Station& station, const Answers& answers) {
    // Signing answers a plain yes or no, where the sending procedures return an `Outcome` that has
    // to be compared with `done`.
    const bool done = senders::signThroughNfeUtil(station, answers.text(0));
    return format("NFC-e {}: {}\n", answers.text(0), done ? "assinada" : "não assinada");
}

std::string downloadAddressedNotes(Station& station, const Answers&) {
    // The `Distribution` lives for this one call. `unpackSavedDistribution` makes its own, so the
    // two procedures hand each other no object and may be run separately.
    senders::Distribution{station}.downloadAll().orThrow();
    return {};
}

std::string unpackSavedDistribution(Station& station, const Answers&) {
    // Works on the answer saved earlier, through a new `Distribution`; a failure is thrown and
    // success adds no text.
    senders::Distribution{station}.unpackSavedAnswer().orThrow();
    return {};
}

std::string voidPendingNfce(Station& station, const Answers& answers) {
    // The positive line needs `done`; for any other outcome the console says that the number was
    // not voided.
    const bool done = senders::voidPendingNfce(station, answers.text(0)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "número inutilizado" : "número não inutilizado");
}

std::string rebuildNfceFromKey(Station& station, const Answers& answers) {
    // Answer 0 is the access key and answer 1 the optional date of `rebuildArguments`. The result
    // line opens with the key itself, as no note number is asked for here.
    const bool authorised = senders::rebuildNfceFromKey(station, answers.text(0), answers.date(1));
    return format("{}: {}\n", answers.text(0), authorised ? "autorizada" : "não autorizada");
}

std::string cancelNfceThroughUniNfe(Station& station, const Answers& answers) {
    // The note comes first and the justification second, as in `cancellationArguments`. Both are
    // text, so swapping them would still compile.
    const bool done =
        senders::cancelNfceThroughUniNfe(station, answers.text(0), answers.text(1)) == senders::Outcome::done;
    return format("NFC-e {}: {}\n", answers.text(0), done ? "cancelada" : "não cancelada");
}

std::string checkUniNfe(Station& station, const Answers&) {
    return senders::checkUniNfe(station) ? "UniNFe respondeu\n" : "UniNFe não respondeu\n";
}

std::string queryBureau(Station& station, const Answers& answers) {
    // Differs from `queryBureauForTesting` only in the service named: this one queries production,
    // with the same four arguments, so the choice between them lies in the procedure's name at the
    // console.
    registers::queryCreditBureau(station, bureauQueryOf(answers), registers::BureauService::production);
    return {};
}

std::string queryBureauForTesting(Station& station, const Answers& answers) {
    // The homologation counterpart, with the same reading of the answers.
    registers::queryCreditBureau(station, bureauQueryOf(answers), registers::BureauService::homologation);
    return {};
}

std::string fetchBureauSample(Station& station, const Answers&) {
    // The sample comes back as text without a guaranteed line end, so one is added as in the other
    // answers.
    return registers::fetchBureauSample(station).value() + "\n";
}

std::string mailCompanyData(Station& station, const Answers& answers) {
    common::mailCompanyData(station, messageOf(answers));
    return {};
}

std::string mailErrorFile(Station& station, const Answers& answers) {
    // Reads answer 2 alone, the message, because the table gives this procedure the shared
    // `mailArguments`.
    common::mailErrorFile(station, answers.text(2));
    return {};
}

std::string mailDataArchive(Station& station, const Answers& answers) {
    // It shows nothing by itself: the console tells the outcome.
    return common::mailDataArchive(station, messageOf(answers)) ? "salve.zip enviado\n" : "salve.zip não foi enviado\n";
}

std::string mailSintegraNotice(Station& station, const Answers& answers) {
    common::mailSintegraNotice(station, messageOf(answers));
    return {};
}

std::string mailCteNotice(Station& station, const Answers& answers) {
    // The single answer is the CT-e number of `consignmentArgument`, not a message like those of
    // the other mails.
    common::mailCteNotice(station, answers.text(0));
    return {};
}

std::string showCalendar(Station& station, const Answers&) {
    return format("Data: {}\n", common::showCalendar(station).toString());
}

std::string takeDroppedPhoto(Station& station, const Answers& answers) {
    // The photo is filed under the code as typed and its file removed: a code of nobody would lose it.
    const std::string& customer = answers.text(0);
    // The blank test comes first, so the customer table is not opened for an empty code. Both
    // tests must stay ahead of `takeDroppedPhoto`.
    if (isBlank(customer) || !station.open(data::cliente::table).contains(data::cliente::byCodigo, customer)) {
        throw refusal("Cliente não existe");
    }
    common::takeDroppedPhoto(station, customer);
    return {};
}

/// `cadfis`: the product screen no longer offers the tax substitution field that opened the list.
std::string editProductFiscalCodes(Station& station, const Answers& answers) {
    const std::string& product = answers.text(0);
    // Blank first, then the lookup by code: the fiscal codes open only for a product found in the
    // table, and a wrong code ends in the refusal.
    if (isBlank(product) || !station.open(data::estoque::table).contains(data::estoque::byCodigo, product)) {
        throw refusal("Produto não cadastrado");
    }
    registers::editProductFiscalCodes(station, product);
    return {};
}

/// `estcodxm`: the purchase import no longer asks for a new code, so the proposal is shown from here.
std::string proposeShortProductCode(Station& station, const Answers&) {
    const Result<std::string> code = common::nextShortProductCode(station);
    // A failure to find a code is thrown as it came. Otherwise the proposal is trimmed, so padding
    // does not show; nothing in this function registers a product under it.
    if (!code) throw code.error();
    return format("Código: {}\n", trim(*code));
}

std::string shutDownComputer(Station& station, const Answers& answers) {
    // Raised to capitals, so `s` and `n` are accepted too.
    const std::string shutDown = upper(answers.text(0));
    const std::string interactive = upper(answers.text(1));
    // Both answers are checked before anything is done. A blank or another letter, in either one,
    // returns the hint and leaves the computer running.
    for (const std::string& answer : {shutDown, interactive}) {
        if (answer != "S" && answer != "N") return "desliga: responda S ou N\n";
    }
    // Both flags are set by `N`, the opposite of the questions' `S`. With `S` and `N`, `restart`
    // is false and `forced` true: the computer shuts down and open programs are not left to ask.
    // With `N` and `S` it restarts and they may ask.
    common::shutDownAndEnd(station, {.restart = shutDown == "N", .forced = interactive == "N"}).orThrow();
    return {};
}

std::string clearTableAttributes(Station& station, const Answers&) {
    // Kept in a variable so that the folder named in the answer is the one that was worked on.
    const os::Path folder = station.folders().network;
    common::clearTableAttributes(station, folder);
    return format("{}: marcas das tabelas retiradas\n", folder.text());
}

std::string downloadUpdateScript(Station& station, const Answers&) {
    // A failed download is thrown here, so the line saying that the file was fetched follows only
    // a success.
    senders::downloadUpdateScript(station).orThrow();
    return "versao.bat baixado\n";
}

std::string installUpdate(Station& station, const Answers&) {
    // `installUpdate` returns what is to be thrown, and this throws it. The procedure therefore
    // never gives the console a text, which is why it has no return; the program's end travels as
    // an exception.
    throw senders::installUpdate(station);
}

/// `tabrota`: no customer screen offers the route, so the list is reached from here; it answers the code chosen.
std::string pickRouteCode(Station& station, const Answers&) {
    const auto route = lookups::fieldOf(lookups::pickRoute(station), data::tabrota::codrota);
    // Leaving the list without a choice gives an empty answer, as with `pickActivityCode`.
    return route ? format("Rota: {}\n", *route) : std::string{};
}

// A line a procedure: its name, what it does, the arguments that the console asks for, and what it runs.
constexpr std::array procedures{
    Procedure{"CADFIS", "CFOP por produto: as operações fiscais de um produto", productArgument,
              editProductFiscalCodes},
    Procedure{"ESTCODXM", "o próximo código de produto, sem zeros à esquerda", noArguments, proposeShortProductCode},
    Procedure{"TABROTA", "lista das rotas de entrega: o código da rota escolhida", noArguments, pickRouteCode},
    Procedure{"TUSA", "impostos de industrialização por encomenda nos itens de um pedido", saleNoteArgument,
              askedOnTheDay<applyTollManufacturing>},
    Procedure{"FARNOKE", "itens e fecho de uma NF-e na forma antiga, sem enviar", saleNoteArgument,
              writeEarlierNfeBody},
    Procedure{"NOTACOMPL1", "nota complementar na forma antiga, em NOTAXML.XML, sem enviar", saleNoteArgument,
              writeEarlierComplement},
    Procedure{"TXTCOMPL", "nota complementar do leiaute 2.00, em NOTADOS.TXT, para o UniNFe", saleNoteArgument,
              writeLayout2Complement},
    Procedure{"RNOTAREC", "recebimentos das notas autorizadas do período por tipo de pagamento", periodArguments,
              showReceiptsOfPeriod},
    Procedure{"RELESTOQUE", "estoque por referência ao lado do da outra loja (outroest)",
              [](Station& station) { reports::showStockBesideOtherStore(station); }},
    Procedure{"CNAE", "tabela de CNAE: o código escolhido", noArguments, pickActivityCode},
    Procedure{"GERABOL", "PDF do boleto de um título pelo ACBr Monitor", titleArgument, makeMonitorSlip},
    Procedure{"ENVIAREMAIL", "e-mail de teste pelo ACBr Monitor", senders::sendMonitorTestMail},
    Procedure{"GERATECCR", "refaz e envia uma NFC-e pelos componentes", saleNoteArgument, rebuildAndSendNfce},
    Procedure{"IMPRIMEACBRMDFEEVENTO1", "PDF do encerramento de um MDF-e pelo ACBr Monitor", keyArgument,
              printManifestClosing},
    Procedure{"IMPRIMEACBRMDFEEVENTO2", "PDF do cancelamento de um MDF-e pelo ACBr Monitor", keyArgument,
              printManifestCancellation},
    Procedure{"ENVIANFCETECAVULSO", "manda ao cliente pelos componentes o PDF e o XML de uma NFC-e", saleNoteArgument,
              mailNfceThroughComponents},
    Procedure{"UTILNFE", "põe NOTADOS.TXT na pasta de envio com a chave da NF-e, para o NFe_Util", saleNoteArgument,
              stageForNfeUtil},
    Procedure{"NFUTIL_ENVIA", "envia pelo NFe_Util a NF-e gerada em NOTADOS.TXT", saleNoteArgument, sendThroughNfeUtil},
    Procedure{"ASSINANFCE", "assina pelo NFe_Util a NFC-e gerada em NOTADOS.TXT", saleNoteArgument, signThroughNfeUtil},
    Procedure{"PIMPED", "testa a conexão do certificado com a SEFAZ", senders::showCertificateCheck},
    Procedure{"BUSCACOMP", "baixa as NF-e emitidas para a empresa", noArguments, downloadAddressedNotes},
    Procedure{"DESCOMPNOTA", "mostra o primeiro documento de descom.xml e o grava em NOTACON.XML", noArguments,
              unpackSavedDistribution},
    Procedure{"INUTINOTAUNIMAKE", "inutiliza pelo UniNFe o número de uma NFC-e que não chegou à SEFAZ",
              saleNoteArgument, voidPendingNfce},
    Procedure{"CRIAOXML", "refaz o XML de uma NFC-e pela chave e a consulta no UniNFe", rebuildArguments,
              rebuildNfceFromKey},
    Procedure{"RECRIAUNI", "não faz nada", [](Station&) {}},
    Procedure{"CONTIGENCIANFCE", "cancela uma NFC-e pelo UniNFe", cancellationArguments, cancelNfceThroughUniNfe},
    Procedure{"TESTEUNIMAK", "se o UniNFe responde; senão, o inicia", noArguments, checkUniNfe},
    Procedure{"VERETORNO", "mostra os arquivos de erro de c:\\ler", senders::showUniNfeErrorFiles},
    Procedure{"FLEXDOC", "certificado, DANFE e cancelamento pelo NFe_Util", senders::showNfeUtilScreen},
    Procedure{"DESLIGA", "desliga ou reinicia o computador e encerra o programa", shutDownArguments, shutDownComputer},
    Procedure{"MUDAATRIBUTO", "tira as marcas de somente leitura e outras das tabelas da pasta de dados", noArguments,
              clearTableAttributes},
    Procedure{"BAIXATXT", "baixa o roteiro de atualização versao.bat", noArguments, downloadUpdateScript},
    Procedure{"BAIXAVERSAO", "baixa e inicia a atualização, e encerra o programa", noArguments, installUpdate},
    Procedure{"BUSCASERASA", "consulta de crédito", bureauArguments, queryBureau},
    Procedure{"BUSCASERASATESTE", "consulta de crédito no serviço de homologação", bureauArguments,
              queryBureauForTesting},
    Procedure{"FINDDATA", "consulta fixa de homologação do serviço de crédito", noArguments, fetchBureauSample},
    Procedure{"EMAILEMPRESA", "manda dadosemp.txt ao suporte", mailArguments, mailCompanyData},
    Procedure{"EMAILERRO", "manda error.txt à caixa dos relatórios de erro", mailArguments, mailErrorFile},
    Procedure{"EMAILBACK", "manda salve.zip da pasta da empresa", mailArguments, mailDataArchive},
    Procedure{"ENVIAEMAIL", "e-mail à caixa do SINTEGRA", mailArguments, mailSintegraNotice},
    Procedure{"EMAILOLD1", "aviso de CT-e emitido", consignmentArgument, mailCteNotice},
    Procedure{"FORMPDF", "mostra PEDIDO.PDF da pasta da empresa",
              [](Station& station) { common::showOrderPdf(station); }},
    Procedure{"FORMPDF1", "escolhe um PDF e o mostra", [](Station& station) { common::chooseAndShowPdf(station); }},
    Procedure{"CALENDARIO", "calendário: a data escolhida", noArguments, showCalendar},
    Procedure{"COPFOTO", "a foto deixada na pasta das fotos passa a ser a do cliente", customerArgument,
              askedOnTheDay<takeDroppedPhoto>},
};

}  // namespace

// The table is a constant at namespace scope, so it lasts as long as the program, whoever holds on
// to the result. To add a procedure, add a row there: an adapter taking the station and the
// answers goes with an argument list, and a function of the station alone goes without one.
maintenance::Procedures unreachedProcedures() {
    return procedures;
}

}  // namespace orvak::menus
