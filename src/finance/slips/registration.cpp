/*
 * Turns a receivable into the text command that registers it as a slip, and brings the bank's
 * answers back into the title. registerSlip marks the charge codes, builds the command, writes it
 * to a file and passes the text to submitInclude, which stores the service's id in `int1`. That id
 * ties the title to its slip: querySituation and settleReturned skip titles without one. Both put
 * the answer through applySituation, which records the situation in `int6` and the first payment
 * in `dt_pag` and `pago`. settleReturned tries the answers on copies before it writes to a title.
 */
#include "finance/slips/registration.h"

#include <algorithm>

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/mensbol.h"
#include "data/tables/receber.h"
#include "finance/slips/command_file.h"
#include "finance/slips/slip_service.h"
#include "finance/slips/titles.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
namespace receber = data::receber;
namespace cliente = data::cliente;
namespace mensbol = data::mensbol;
namespace cedente = data::cedente;

// The value that markCharges puts into `tcj` and `tcm` and that chargesOf looks for there, so the
// two have to agree.
constexpr std::string_view chargeOn = "1";
/// The smallest interest that the service takes for a day.
constexpr std::string_view leastInterest = "0,01";
/// The part of a title's number that holds the note or order number.
constexpr std::size_t documentPart = 10;

// The amounts are worked out whether or not their charge applies. Only the two flags say if an
// amount may be used.
struct Charges {
    bool fine = false;
    bool interest = false;
    Decimal fineAmount;
    Decimal dailyInterest;
};

Charges chargesOf(const Row& title, const Row& texts) {
    const Decimal value = title[receber::valor];
    // Code and rate are both tested, because markCharges leaves a code on after its rate has gone
    // back to zero.
    return {.fine = trim(texts[mensbol::tcm]) == chargeOn && texts[mensbol::tvmt] > Decimal{},
            .interest = trim(texts[mensbol::tcj]) == chargeOn && texts[mensbol::vldia] > Decimal{},
            .fineAmount = value * texts[mensbol::tvmt] / 100,
            .dailyInterest = (value * texts[mensbol::vldia] / 30 / 100).rounded(2)};
}

std::string firstMessage(const Charges& charges, const Row& texts) {
    // The charge text takes the place of `ms1` only when there is a fine. Interest without a fine
    // leaves `ms1` on the slip and appears only in the charge lines of the command.
    if (!charges.fine) return texts.padded(mensbol::ms1);
    std::string message = "Após o Vencimento Cobrar Multa de R$" + shownAmount(charges.fineAmount);
    if (charges.interest) message += " e Juros de R$" + plainAmount(charges.dailyInterest) + " ao Dia";
    return message;
}

// `cpf_cli` comes first and `pf_cpf` stands in when it is blank. With both blank the number is
// empty.
std::string payerNumber(const Row& customer) {
    const std::string cpf = trim(customer[cliente::cpf_cli]);
    return cpf.empty() ? trim(customer[cliente::pf_cpf]) : cpf;
}

void addChargeLines(std::vector<std::string>& lines, const Charges& charges, const Row& title, const Row& texts) {
    // Both charges start on the day after the due date: a title due on 31 May bears them from 1
    // June.
    const std::string dayAfter = slipDate(title[receber::dt_venc] + 1);
    if (charges.fine) {
        lines.push_back("TituloCodigoMulta=" + trim(texts[mensbol::tcm]));
        lines.push_back("TituloDataMulta=" + dayAfter);
        lines.push_back("TituloValorMultaTaxa=" + shownAmount(charges.fineAmount));
    }
    if (charges.interest) {
        lines.push_back("TituloCodigoJuros=" + texts.padded(mensbol::tcj));
        lines.push_back("TituloDataJuros=" + dayAfter);
        // A rate above zero can still round to nothing: 10.00 with `vldia` 1 gives 0.0033 a day,
        // rounded to 0.00. The line then carries the least interest instead of zero.
        const bool least = charges.dailyInterest.isZero();
        lines.push_back("TituloValorJuros=" +
                        (least ? std::string{leastInterest} : plainAmount(charges.dailyInterest)));
    }
}

void writeIncludeLog(const common::Station& station, const IncludeAnswer& answer) {
    std::vector<std::string> lines{"Incluir Boleto: ", "Mensagem: " + answer.mensagem, "Status: " + answer.status};
    std::string tail;
    if (!answer.items.empty()) {
        // Only the last item is logged, the same one from which submitInclude takes the id. The
        // item number written is therefore the count of items.
        const IncludedSlip& last = answer.items.back();
        lines.push_back("Item: " + position(answer.items.size()));
        lines.push_back("Número Documento: " + last.numerodocumento);
        lines.push_back("Id Integração: " + last.idintegracao);
        lines.push_back("Situação: " + last.situacao);
        lines.push_back("Nosso Número: " + last.nossonumero);
        lines.push_back(last.erro);
        // The id and its comma close the log outside linesOf, and are left out when the item
        // failed.
        if (last.situacao != "Falha") tail = last.idintegracao + ",";
    }
    writeText(station, slipFolder(station) / "incluibol.txt", linesOf(lines) + tail);
}

}  // namespace

// Looks only at the first ten characters, without their leading blanks. "  4587/1" gives "4587";
// an empty part or one that starts with a letter, such as "A123/1", gives "0". includeLines uses
// the result for both TituloNumeroDocumento and TituloNossoNumero.
std::string documentNumber(std::string_view numero) {
    const std::string part = left(numero, documentPart);
    const std::string trimmed = trimLeft(part);
    if (trimmed.empty() || !isDigit(trimmed.front())) return "0";
    return std::to_string(leadingInteger(trimmed));
}

void markCharges(Row& texts) {
    if (texts[mensbol::vldia] > Decimal{}) texts.set(mensbol::tcj, chargeOn);
    if (texts[mensbol::tvmt] > Decimal{}) texts.set(mensbol::tcm, chargeOn);
}

std::vector<std::string> includeLines(const IncludeInput& input) {
    const Row& title = input.title;
    const Row& customer = input.customer;
    const Row& texts = input.texts;
    const Row& assignor = input.assignor;
    const Charges charges = chargesOf(title, texts);
    const std::string number = documentNumber(title[receber::numero]);
    std::vector<std::string> lines{
        "INCLUIRBOLETO",
        "SacadoCPFCNPJ=" + payerNumber(customer),
        "SacadoEmail=" + trim(customer[cliente::obs_]),
        "SacadoEnderecoNumero=" + trim(customer[cliente::num_cli]),
        "SacadoEnderecoBairro=" + trim(customer[cliente::bai_cli]),
        "SacadoEnderecoCEP=" + trim(customer[cliente::cep_cli]),
        "SacadoEnderecoCidade=" + trim(customer[cliente::cid_cli]),
        "SacadoEnderecoComplemento=Loja B",
        "SacadoEnderecoLogradouro=" + trim(customer[cliente::end_cli]),
        "SacadoEnderecoPais=BRASIL",
        "SacadoEnderecoUF=" + trim(customer[cliente::uf_cli]),
        "SacadoNome=" + trim(customer[cliente::nm_cli]),
        "SacadoTelefone=" + trim(customer[cliente::fone_cli]),
        "SacadoCelular=" + trim(customer[cliente::fone_cli]),
        "CedenteContaNumero=" + trim(assignor[cedente::ccnumero]),
        "CedenteContaNumeroDV=" + trim(assignor[cedente::ccontandv]),
        "CedenteConvenioNumero=" + trim(assignor[cedente::cconvenio]),
        "CedenteContaCodigoBanco=" + trim(assignor[cedente::cccbanco]),
        "TituloNumeroDocumento=" + number,
        "TituloDataDocumento=" + slipDate(title[receber::dt_emissao]),
        "TituloDataEmissao=" + slipDate(input.today),
        "TituloDataVencimento=" + slipDate(title[receber::dt_venc]),
        "TituloMensagem01=" + firstMessage(charges, texts),
        "TituloMensagem02=" + texts.padded(mensbol::ms2),
        "TituloMensagem03=" + texts.padded(mensbol::ms3),
        "TituloNossoNumero=" + number,
        "TituloValor=" + plainAmount(title[receber::valor]),
        "TituloInformacoesAdicionais=" + texts.padded(mensbol::ms4),
        "TituloInstrucoes=" + texts.padded(mensbol::ms5),
    };
    // The charge lines belong to the slip, so they have to be added before SALVARBOLETO closes the
    // command.
    addChargeLines(lines, charges, title, texts);
    lines.emplace_back("SALVARBOLETO");
    return lines;
}

std::optional<Row> registerSlip(common::Station& station, const Row& title, const Row& customer) {
    Row texts{mensbol::table};
    // The copy is taken after markCharges, so the command is built from the codes just turned on
    // and not from those of an earlier read.
    station.change(mensbol::table, [&texts](Row& stored) {
        markCharges(stored);
        texts = stored;
    });
    // The first row of `cedente` is the assignor of every slip registered here; further rows have
    // no effect.
    const Row assignor = station.open(cedente::table).firstOrBlank();
    const std::string text = linesOf(includeLines(
        {.title = title, .customer = customer, .texts = texts, .assignor = assignor, .today = station.day()}));
    const os::Path file = slipFolder(station) / "INCLUIRBOLETO.TXT";
    writeText(station, file, text);
    // What is submitted is read back from the file, so the service gets the text as it was saved.
    return submitInclude(station, title, readText(station, file));
}

// Works in two steps: the include must yield an id, and the bank is then asked about that id at
// once. Only a slip that passes both reaches the title; each refusal is told together with the
// customer's code and leaves the title as it was.
std::optional<Row> submitInclude(common::Station& station, const Row& title, const std::string& text,
                                 std::string_view rejection, bool keepId) {
    SlipService& service = SlipService::of(station);
    const IncludeAnswer answer = service.include(text);
    writeIncludeLog(station, answer);
    const std::string id = answer.items.empty() ? "" : answer.items.back().idintegracao;
    const std::string customerCode = "Codigo do cliente->" + title[receber::codigo];
    if (id.empty()) {
        const std::string error = answer.items.empty() ? "" : answer.items.back().erro + "\r\n";
        // Without an item there is no error text to show, so an unavailable service gives its own
        // reason instead.
        station.tell(answer.items.empty() && !service.available() ? service.whyUnavailable() : error, "");
        station.tell(customerCode, "Atencao");
        return std::nullopt;
    }
    const QueryAnswer state = service.query(trim(id));
    // An answer without items becomes a blank situation, which does not count as a failure, so the
    // id is still stored.
    const SlipSituation first = state.items.empty() ? SlipSituation{} : state.items.front();
    if (trim(first.situacao).starts_with("FALHA")) {
        station.tell(std::string{rejection} + first.motivo, "Atencao");
        station.tell(customerCode, "Atencao");
        // The id never reached the title, so the slip is withdrawn at the service here, while its
        // id is still at hand.
        service.discard(id);
        return std::nullopt;
    }
    return changeTitle(station, title, [&](Row& stored) {
        // The test looks at the stored row and not at the `title` passed in, so with `keepId` an
        // id that was stored in the meantime is kept as well.
        if (!keepId || trim(stored[receber::int1]).empty()) stored.set(receber::int1, id);
    });
}

namespace {

/// The bank's word on one slip, and what it makes of the title: its situation and, at the first payment seen, the
/// settlement for its value less `mensbol.vlbaixa`. A figure that the title cannot keep is refused, naming the title.
struct Situation {
    Row title;
    QueryAnswer answer;
};

// Goes through the items in order: `int6` ends with the situation of the last one, while the
// payment comes from the first item with a usable date. The caller passes the row to be changed,
// either the stored title or a trial copy.
Result<void> applySituation(Row& stored, const QueryAnswer& answer, Decimal deducted) {
    for (const SlipSituation& item : answer.items) {
        // Only the first ten characters are read as the date, so a time that follows it does no
        // harm.
        const std::optional<Date> paid = Date::parse(left(item.pagamentodata, 10));
        stored.set(receber::int6, trim(item.situacao));
        // The situation above is recorded even for an unpaid slip. A title that already has a
        // payment date keeps its date and amount, so asking again does not settle it twice.
        if (!paid || paid->empty() || !stored[receber::dt_pag].empty()) continue;
        // The amount comes from the title and not from the bank's answer: a value of 150.00 with
        // 2.50 deducted settles as 147.50.
        const Decimal amount = stored[receber::valor] - deducted;
        if (!stored.fits(receber::pago, amount)) {
            return refusal(format("Título {}: o valor pago {} não cabe no campo 'pago'", trim(stored[receber::numero]),
                                  formatAmount(amount)));
        }
        // Date and amount are set only after the amount was found to fit, so a refused payment
        // leaves neither of them in the row.
        stored.set(receber::dt_pag, *paid);
        stored.set(receber::pago, amount);
    }
    return {};
}

/// The bank's answer for the title; nothing, and the service's reason told, when it has none.
std::optional<QueryAnswer> askBank(common::Station& station, const Row& title) {
    const QueryAnswer answer = SlipService::of(station).query(trim(title[receber::int1]));
    if (answer.status == "SUCESSO") return answer;
    station.tell(answer.items.empty() ? "" : answer.items.front().motivo, "Atencao");
    return std::nullopt;
}

Decimal deductedOf(const common::Station& station) {
    return station.open(mensbol::table).firstOrBlank()[mensbol::vlbaixa];
}

std::optional<Row> store(common::Station& station, const Situation& situation, Decimal deducted) {
    // Carries a refusal out of the lambda, as changeTitle answers only with the row. It starts as
    // a success, so a title that was not stored for another reason gives an empty result without a
    // message from here.
    Result<void> applied;
    std::optional<Row> stored = changeTitle(
        station, situation.title, [&](Row& title) { applied = applySituation(title, situation.answer, deducted); });
    // The title as stored may differ from the one checked: another station's change keeps it from being written.
    if (!applied) {
        station.tell(applied.error().message(), "Atencao");
        return std::nullopt;
    }
    return stored;
}

}  // namespace

std::optional<Row> querySituation(common::Station& station, const Row& title) {
    // A title without an id was never registered, so there is nothing to ask, and nobody is told.
    if (trim(title[receber::int1]).empty()) return std::nullopt;
    const std::optional<QueryAnswer> answer = askBank(station, title);
    if (!answer) return std::nullopt;
    return store(station, {title, *answer}, deductedOf(station));
}

// Works in two passes: the first asks the bank and tries each answer on a copy, the second stores.
// One payment that does not fit stops everything before the second pass, so no title of the return
// is written.
bool settleReturned(common::Station& station, const std::vector<std::string>& ids) {
    // Read once, so the trial and the storing use the same deduction for every title.
    const Decimal deducted = deductedOf(station);
    std::vector<Situation> situations;
    std::vector<std::string> refused;
    bool answered = true;
    for (const Row& title : station.open(receber::table).rows()) {
        const std::string id = trim(title[receber::int1]);
        // The search runs over the titles, not over `ids`: an id that no title bears is passed
        // over and does not make the result false.
        if (id.empty() || std::ranges::find(ids, id) == ids.end()) continue;
        std::optional<QueryAnswer> answer = askBank(station, title);
        if (!answer) {
            // The other titles are still settled, but the result will be false.
            answered = false;
            continue;
        }
        // The trial changes this copy only; `title` goes on to the second pass as it was read.
        Row probe = title;
        if (Result<void> fits = applySituation(probe, *answer, deducted); !fits)
            refused.push_back(fits.error().message());
        situations.push_back({title, std::move(*answer)});
    }
    if (!refused.empty()) {
        station.tell(join(refused, "\n") + "\nNenhum título do retorno foi baixado.", "Atencao");
        return false;
    }
    bool stored = answered;
    // store stands before the `&&`, so it runs for each title even after an earlier one failed.
    // The other way round, the first failure would keep the rest from being stored.
    for (const Situation& situation : situations) stored = store(station, situation, deducted).has_value() && stored;
    return stored;
}

}  // namespace orvak::finance::slips
