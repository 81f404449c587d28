/*
 * Answers calls made by name to a bank-slip service, out of the state held in a SlipBank. A
 * handler opens a visit to the bank, looks slips up, changes their situation and packs the outcome
 * into a Record, which the caller reads by member name and list position. A slip is registered as
 * SALVO or FALHA, becomes EMITIDO in a remittance and LIQUIDADO when a return file names it;
 * BAIXADO and DESCARTADO take it out of use. The protocol that one call hands out is the key that
 * a later query must bring back. Malformed commands throw, while most other failures come back as
 * a Record with status ERRO.
 */
#include <algorithm>

#include "peers/named_members.h"
#include "peers/slip_bank.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using os::Variant;
using Items = std::vector<Variant>;

constexpr std::size_t tokenLength = 32;

/// An answer, or the component's settings: members that are read, and lists read by position.
class Record final : public os::Component {
public:
    // Adds the member or replaces its value. Names are folded to lower case here and on lookup, so
    // "NossoNumero" and "nossonumero" are one member.
    Record& with(const std::string& name, Variant value) {
        members_[lower(name)] = std::move(value);
        return *this;
    }
    Record& list(const std::string& name, Items items) {
        lists_[lower(name)] = std::move(items);
        return *this;
    }

    // A name that with() has not added throws instead of reading as empty. That is why handlers
    // fill members such as "erro" or "motivo" with "" before they know the outcome.
    Variant get(std::string_view property) override {
        const auto found = members_.find(lower(property));
        if (found == members_.end()) throw failure(property);
        return found->second;
    }
    // Changes a member that is there already and adds none, so a misspelt setting is an error.
    void set(std::string_view property, const Variant& value) override {
        const auto found = members_.find(lower(property));
        if (found == members_.end()) throw failure(property);
        found->second = value;
    }
    // Reads the item at a zero-based index: in a list of one item, 0 returns it while 1 and -1
    // throw. The count member that tells callers the limit is set by hand beside the list, so the
    // two must be kept in step.
    Variant callByReference(std::string_view method, std::vector<Variant>& arguments) override {
        const auto found = lists_.find(lower(method));
        if (found == lists_.end() || arguments.size() != 1) throw failure(method);
        const std::int64_t index = arguments[0].integer();
        if (index < 0 || index >= std::ssize(found->second)) throw failure(method);
        return found->second[static_cast<std::size_t>(index)];
    }

private:
    static Error failure(std::string_view member) {
        return {ErrorNumber::componentFailed, format("{}: membro desconhecido ou fora da lista", member)};
    }

    std::map<std::string, Variant> members_;
    std::map<std::string, Items> lists_;
};

std::shared_ptr<Record> record() {
    return std::make_shared<Record>();
}

// Fills protocolo, erroclasse and count even when there is nothing to tell, since reading an
// absent member throws. Handlers overwrite what they have a value for.
std::shared_ptr<Record> answer(std::string_view status, std::string_view message) {
    auto made = record();
    made->with("status", std::string{status})
        .with("mensagem", std::string{message})
        .with("protocolo", "")
        .with("erroclasse", "")
        .with("count", 0);
    return made;
}

// Reports a failure as data: the call itself succeeds, and the caller has to look at status and
// erroclasse.
std::shared_ptr<Record> refused(std::string_view message, std::string_view errorClass = "EBoletoXErro") {
    auto made = answer("ERRO", message);
    made->with("erroclasse", std::string{errorClass});
    return made;
}

/// A command file: its first and last lines are command words, the rest key=value, each line ended by CR LF.
struct Command {
    std::string opening;
    std::string closing;
    // Keyed in lower case by commandOf(), so lookups must use names such as "idintegracao".
    std::map<std::string, std::string> values;
};

// Splits at LF once the final CR LF is cut off: "A\r\nk=v\r\nB\r\n" becomes "A\r", "k=v\r" and
// "B", which gives opening A, closing B and the value v under k. A breach of the form throws, so a
// Command that is returned had at least two lines and no blank one.
Command commandOf(const std::string& text) {
    if (!text.ends_with("\r\n")) throw orvak::refusal("O comando deve terminar em CR LF");
    std::vector<std::string> lines = split(text.substr(0, text.size() - 2), '\n');
    Command command;
    for (std::string& line : lines) {
        // The last line lost its CR with the cut above, so it alone may lack one.
        if (!line.ends_with('\r') && &line != &lines.back()) throw orvak::refusal("Linha sem CR LF");
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty()) throw orvak::refusal("Linha em branco no comando");
    }
    if (lines.size() < 2) throw orvak::refusal("Comando incompleto");
    command.opening = lines.front();
    command.closing = lines.back();
    for (std::size_t index = 1; index + 1 < lines.size(); ++index) {
        // Parts at the first equals sign, so "k=a=b" keeps "a=b" as its value. A key sent twice
        // keeps the last one.
        const std::size_t equals = lines[index].find('=');
        if (equals == std::string::npos) throw orvak::refusal("Linha sem chave: " + lines[index]);
        command.values[lower(lines[index].substr(0, equals))] = lines[index].substr(equals + 1);
    }
    return command;
}

// A point anywhere rules the text out before it is parsed, so "1234.56" and "1.234,56" both give
// nullopt. Callers have to test the result before they use it.
std::optional<Decimal> amountIn(const std::string& text) {
    if (text.find('.') != std::string::npos) return std::nullopt;
    return Decimal::parseLocal(text);
}

bool isLowerHex(std::string_view token) {
    return token.size() == tokenLength &&
           std::ranges::all_of(token, [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

Items textItems(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace

// nextNossoNumero(), issued(), slipsIn(), remittanceAnswer() and settle() open no Lock themselves.
// They count on the one that the calling handler holds, and it must outlast the use of any Slip
// pointer they hand out.
class SlipComponent final : public NamedMembers {
public:
    SlipComponent(World& shared, SlipBank& bank) : NamedMembers{shared}, bank_{bank} {
        properties({"config"});
        // These three names are the settings that callers can assign, because Record::set()
        // refuses others. The property receives the same object that config_ points to, so
        // unready() sees what a caller writes there.
        config_->with("salvarlogs", false).with("url", "").with("cedentecpfcnpj", "");
        set("config", std::shared_ptr<os::Component>{config_});
        // The number beside each name covers the highest position that its handler reads from
        // given: 2 here, as configureSoftwareHouse() reads given[1]. Keep that true when a handler
        // starts to read a further argument.
        method("configurarsoftwarehouse", 2, &SlipComponent::configureSoftwareHouse);
        method("incluir", 1, &SlipComponent::include);
        method("consultar", 1, &SlipComponent::query);
        method("descartar", 1, &SlipComponent::discard);
        method("imprimirlote", 2, &SlipComponent::printBatch);
        method("consultarloteimpressao", 2, &SlipComponent::queryPrintBatch);
        method("salvarloteimpressaopdf", 2, &SlipComponent::savePdf);
        method("enviaremaillote", 1, &SlipComponent::mail);
        method("gerarremessa", 1, &SlipComponent::remittance);
        method("gerarremessaalteracao", 2, &SlipComponent::alteration);
        method("consultarremessaalteracao", 1, &SlipComponent::queryAlteration);
        method("consultarremessabaixa", 1, &SlipComponent::writeOff);
        method("processarretorno", 1, &SlipComponent::uploadReturn);
        method("consultaretornoprocessamento", 1, &SlipComponent::queryReturn);
    }

private:
    using Lock = SlipVisit;

    // An empty token is accepted; one that is present must pass isLowerHex(). A refusal leaves
    // configured_ as it was.
    Variant configureSoftwareHouse(Arguments& given) {
        const std::string token = given[1].text();
        if (!token.empty() && !isLowerHex(token)) throw orvak::refusal("Token da software house invalido");
        configured_ = true;
        return true;
    }

    /// Why the service takes no call now; empty when it does.
    std::string unready() const {
        if (!configured_) return "Software house nao configurada";
        // Counts digits without punctuation, so NN.NNN.NNN/NNNN-NN passes with 14. Check digits
        // are not looked at.
        if (digitsOnly(config_->get("cedentecpfcnpj").text()).size() != 14) return "CNPJ do cedente nao configurado";
        return "";
    }

    Variant include(Arguments& given) {
        if (const std::string why = unready(); !why.empty()) return Variant{refused(why)};
        const Command command = commandOf(given[0].text());
        // Both command words must match. With one of the pair wrong, the command falls through to
        // the refusal below.
        if (command.opening == "INCLUIRALTERACAO" && command.closing == "SALVARALTERACAO") return includeAgain(command);
        if (command.opening != "INCLUIRBOLETO" || command.closing != "SALVARBOLETO") {
            throw orvak::refusal("Comando de inclusao desconhecido: " + command.opening);
        }
        return Variant{included(command)};
    }

    // Validates first and registers afterwards. A slip with a bad name, amount or due date is also
    // answered with SUCESSO, its item having erro filled and no id, so callers must look at the
    // item and not at status alone.
    std::shared_ptr<Record> included(const Command& command) {
        const auto value = [&](const char* key) {
            const auto found = command.values.find(lower(key));
            return found == command.values.end() ? std::string{} : found->second;
        };
        auto item = record();
        item->with("numerodocumento", value("TituloNumeroDocumento")).with("nossonumero", "").with("idintegracao", "");
        item->with("situacao", "").with("erro", "");
        const std::optional<Decimal> amount = amountIn(value("TituloValor"));
        const std::optional<Date> due = Date::parse(value("TituloDataVencimento"));
        std::string error;
        // Later checks overwrite earlier ones, so the last that fails is reported: a blank name
        // with a bad due date gives the message on the due date.
        if (trim(value("SacadoNome")).empty()) error = "Nome do sacado nao informado";
        if (!amount || *amount <= Decimal{}) error = "Valor do titulo invalido: " + value("TituloValor");
        if (!due || due->empty()) error = "Vencimento invalido: " + value("TituloDataVencimento");
        auto made = answer("SUCESSO", error.empty() ? "Boleto incluido" : "Boleto com erro");
        // Returns before the visit, so a rejected slip uses up no sequence number and is not
        // stored. Past this point amount and due are known to hold values.
        if (!error.empty()) {
            item->with("erro", error);
            made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
            return made;
        }
        Lock visit{bank_};
        // One sequence serves slips and the IMP, ALT and RET protocols, so ids rise with gaps:
        // after BX00000001 and one print batch comes BX00000003.
        Slip slip{.id = format("BX{:08}", ++bank_.sequence_),
                  .nossoNumero = nextNossoNumero(value("TituloNossoNumero")),
                  .payer = digitsOnly(value("SacadoCPFCNPJ")),
                  .payerName = value("SacadoNome"),
                  .value = *amount,
                  .due = *due,
                  .situation = "SALVO"};
        // A payer with neither 11 nor 14 digits is registered all the same, as FALHA with a
        // reason. query() shows it, while issued() keeps it out of printing, mail and remittances.
        if (!isOneOf(std::to_string(slip.payer.size()), {"11", "14"})) {
            slip.situation = "FALHA";
            slip.reason = "CPF/CNPJ do sacado invalido";
        }
        item->with("idintegracao", slip.id).with("nossonumero", slip.nossoNumero).with("situacao", slip.situation);
        bank_.slips_[slip.id] = slip;
        made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
        return made;
    }

    // Appends a two-digit count to the number sent. With 12301 and 12302 stored, "123" finds two
    // numbers that start with it and are two characters longer, and yields 12303. Discarded,
    // written-off and failed slips count as well, since they stay in the map.
    std::string nextNossoNumero(const std::string& sent) const {
        int instalments = 0;
        for (const auto& [id, slip] : bank_.slips_) {
            if (slip.nossoNumero.starts_with(sent) && slip.nossoNumero.size() == sent.size() + 2) ++instalments;
        }
        return sent + zeroPadded(instalments + 1, 2);
    }

    /// An alteration sent as an inclusion names a slip that is there already.
    Variant includeAgain(const Command& command) {
        // Changes nothing in the bank: it reports the number and situation that the slip has now.
        // An unknown id is told through erro, under the status SUCESSO.
        Lock visit{bank_};
        const auto found = bank_.slips_.find(trim(command.values.at("idintegracao")));
        auto item = record();
        item->with("numerodocumento", "").with("nossonumero", "").with("erro", "");
        item->with("idintegracao", "").with("situacao", "");
        if (found == bank_.slips_.end()) {
            item->with("erro", "Boleto nao localizado");
        } else {
            item->with("idintegracao", found->first)
                .with("nossonumero", found->second.nossoNumero)
                .with("situacao", found->second.situation);
        }
        auto made = answer("SUCESSO", "Alteracao incluida");
        made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
        return Variant{made};
    }

    // Gives one item in both cases, so a caller can read motivo from item 0 even when status is
    // ERRO.
    Variant query(Arguments& given) {
        Lock visit{bank_};
        const auto found = bank_.slips_.find(given[0].text());
        auto item = record();
        item->with("situacao", "").with("motivo", "").with("pagamentodata", "");
        auto made = answer("SUCESSO", "");
        if (found == bank_.slips_.end()) {
            made = refused("Boleto nao localizado");
            item->with("motivo", "Boleto nao localizado: " + given[0].text());
        } else {
            const Slip& slip = found->second;
            item->with("situacao", slip.situation).with("motivo", slip.reason);
            if (!slip.paidOn.empty()) item->with("pagamentodata", slip.paidOn.toString() + " 12:00:00");
        }
        made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
        return Variant{made};
    }

    // Keeps the slip in the map, so query() still finds it. DESCARTADO is not among the situations
    // that issued() accepts, so the slip can no longer be printed, mailed or remitted.
    void discard(Arguments& given) {
        Lock visit{bank_};
        const auto found = bank_.slips_.find(given[0].text());
        if (found == bank_.slips_.end()) throw orvak::refusal("Boleto nao localizado");
        found->second.situation = "DESCARTADO";
    }

    /// The slip of that id, in a state that the service prints and sends; null otherwise.
    Slip* issued(const std::string& id) {
        // Trims because printBatch() takes ids padded to 20 characters, while "BX00000001" has 10.
        // The pointer leads into the map itself, so changes made through it are changes to the
        // bank.
        const auto found = bank_.slips_.find(trim(id));
        if (found == bank_.slips_.end()) return nullptr;
        // FALHA, BAIXADO and DESCARTADO give null just as an unknown id does, so callers report
        // both alike.
        return isOneOf(found->second.situation, {"SALVO", "EMITIDO", "LIQUIDADO"}) ? &found->second : nullptr;
    }

    Variant printBatch(Arguments& given) {
        Lock visit{bank_};
        if (given[0].text().size() != 20) throw orvak::refusal("O id deve vir com seus 20 caracteres");
        if (!issued(given[0].text())) return Variant{refused("Boleto nao localizado para impressao")};
        const std::string protocol = format("IMP{:08}", ++bank_.sequence_);
        // Keeps the trimmed id, which is the exact key that savePdf() looks up.
        bank_.printBatches_[protocol] = trim(given[0].text());
        auto made = answer("SUCESSO", "Lote de impressao recebido");
        made->with("protocolo", protocol);
        return Variant{made};
    }

    Variant queryPrintBatch(Arguments& given) {
        Lock visit{bank_};
        if (!bank_.printBatches_.contains(trim(given[0].text()))) {
            return Variant{refused("Protocolo nao localizado", "EProtocoloInvalido")};
        }
        return Variant{answer("SUCESSO", "Lote de impressao pronto")};
    }

    Variant savePdf(Arguments& given) {
        std::string slipText;
        {
            // The text is built inside this block so that the visit is over before the file is
            // written.
            Lock visit{bank_};
            const auto batch = bank_.printBatches_.find(trim(given[0].text()));
            if (batch == bank_.printBatches_.end()) {
                return Variant{refused("Protocolo nao localizado", "EProtocoloInvalido")};
            }
            // at() finds the slip because printBatch() stores ids that issued() has found, and no
            // handler erases slips. The situation is not tested again here.
            const Slip& slip = bank_.slips_.at(batch->second);
            slipText = format("BOLETO SEM VALOR {} {} {}", slip.nossoNumero, slip.payerName, slip.due.toString());
        }
        world.put(os::Path{given[1].text()}, pdfOf(slipText));
        return Variant{answer("SUCESSO", "PDF salvo")};
    }

    // The text stands on a comment line of the PDF, so it can be found by searching the file but
    // is drawn on no page.
    static std::string pdfOf(const std::string& text) { return "%PDF-1.4\n% " + text + "\n%%EOF\n"; }

    Variant mail(Arguments& given) {
        const Command command = commandOf(given[0].text());
        if (command.opening != "INCLUIREMAIL" || command.closing != "SALVAREMAIL") {
            throw orvak::refusal("Comando de e-mail desconhecido");
        }
        const std::string to =
            command.values.contains("emaildestinatario") ? command.values.at("emaildestinatario") : "";
        {
            // The slip is looked up before the address is judged, so with both wrong the answer
            // speaks of the slip. An absent recipient reads as "" and fails the "@" test.
            Lock visit{bank_};
            if (!issued(command.values.at("idintegracao"))) return Variant{refused("Boleto nao localizado")};
        }
        if (!contains(to, "@")) return Variant{refused("E-mail do sacado invalido")};
        world.ledger.noteMail(to, {});
        auto made = answer("SUCESSO", "E-mail enviado");
        made->with("protocolo", format("EML{:08}", ++mails_));
        return Variant{made};
    }

    /// The slips of a list, all issued, or the refusal.
    std::variant<std::vector<Slip*>, std::shared_ptr<Record>> slipsIn(const std::string& list) {
        // All or nothing: the first id that issued() does not accept ends the walk, before the
        // caller has changed any slip. Blanks round an id are trimmed by issued(), and an id
        // listed twice appears twice in the result.
        if (list.empty()) return refused("Nenhum boleto informado");
        std::vector<Slip*> found;
        for (const std::string& id : split(list, ',')) {
            Slip* slip = issued(id);
            if (!slip) return refused("Boleto nao localizado: " + id);
            found.push_back(slip);
        }
        return found;
    }

    // Builds a header, a line per slip and a trailer, parted and ended by CR LF. Both kinds draw
    // on one counter: the third file starts with 01REMESSA0000003, or with 01REMESSABAIXA0000003
    // if it is a write-off.
    std::shared_ptr<Record> remittanceAnswer(const std::vector<Slip*>& slips, std::string_view message,
                                             std::string_view kind) {
        std::vector<std::string> lines{format("01REMESSA{}{:07}", kind, ++bank_.remittances_)};
        for (const Slip* slip : slips) {
            // The value goes out in cents on 13 digits: 150.75 times 100 is 15075, written
            // 0000000015075.
            lines.push_back(
                format("1{}{}{}", slip->nossoNumero, slip->due.ymd(), zeroPadded((slip->value * 100).toInt64(), 13)));
        }
        lines.emplace_back("9");
        auto item = record();
        item->with("remessa", join(lines, "\r\n") + "\r\n");
        // A write-off has no such member, and reading it there throws.
        if (kind.empty()) item->with("numeroatualremessa", bank_.remittances_);
        auto made = answer("SUCESSO", message);
        made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
        return made;
    }

    Variant remittance(Arguments& given) {
        Lock visit{bank_};
        auto slips = slipsIn(given[0].text());
        if (auto* refusal = std::get_if<std::shared_ptr<Record>>(&slips)) return Variant{*refusal};
        const std::vector<Slip*>& listed = std::get<std::vector<Slip*>>(slips);
        // A list whose slips all went to the bank already gives no new remittance.
        if (std::ranges::none_of(listed, [](const Slip* slip) { return slip->situation == "SALVO"; })) {
            return Variant{answer("SUCESSO", "Nenhum boleto pendente de remessa")};
        }
        // One SALVO slip is enough for a file, which then holds the full list: with one SALVO and
        // one EMITIDO, both get a line. LIQUIDADO slips keep their situation.
        for (Slip* slip : listed) {
            if (slip->situation == "SALVO") slip->situation = "EMITIDO";
        }
        return Variant{remittanceAnswer(listed, "Remessa gerada", "")};
    }

    // Registered under a name that reads like a query, yet it changes the slips. Once BAIXADO they
    // fail issued(), so a second call with the same list is refused.
    Variant writeOff(Arguments& given) {
        Lock visit{bank_};
        auto slips = slipsIn(given[0].text());
        if (auto* refusal = std::get_if<std::shared_ptr<Record>>(&slips)) return Variant{*refusal};
        for (Slip* slip : std::get<std::vector<Slip*>>(slips)) slip->situation = "BAIXADO";
        return Variant{remittanceAnswer(std::get<std::vector<Slip*>>(slips), "Remessa de baixa gerada", "BAIXA")};
    }

    Variant alteration(Arguments& given) {
        if (given[0].text() != "1") throw orvak::refusal("Tipo de alteracao desconhecido: " + given[0].text());
        const Command command = commandOf(given[1].text());
        if (command.closing != "SALVARALTERACAO") throw orvak::refusal("Alteracao sem SALVARALTERACAO");
        const std::optional<Decimal> value =
            amountIn(command.values.contains("titulovalor") ? command.values.at("titulovalor") : "");
        Lock visit{bank_};
        Slip* slip = command.values.contains("idintegracao") ? issued(command.values.at("idintegracao")) : nullptr;
        if (!slip) return Variant{refused("Boleto nao localizado", "EBoletoNaoLocalizado")};
        if (!value || *value <= Decimal{}) return Variant{refused("Valor invalido", "EValorInvalido")};
        // The new value takes effect at once and the situation stays, so a slip still SALVO goes
        // into its first remittance with the altered value.
        slip->value = *value;
        const std::string protocol = format("ALT{:08}", ++bank_.sequence_);
        bank_.alterations_[protocol] = {slip->id, format("01REMESSAALTERACAO\r\n1{}{}\r\n9\r\n", slip->nossoNumero,
                                                         zeroPadded((*value * 100).toInt64(), 13))};
        auto made = answer("SUCESSO", "Alteracao recebida");
        made->with("protocolo", protocol);
        return Variant{made};
    }

    // An unknown protocol is answered with SUCESSO and count 0. No item list exists then, so
    // callers must test count before they ask for item 0.
    Variant queryAlteration(Arguments& given) {
        Lock visit{bank_};
        const auto found = bank_.alterations_.find(trim(given[0].text()));
        auto made = answer("SUCESSO", "");
        if (found == bank_.alterations_.end()) return Variant{made};
        auto titles = record();
        titles->with("count", 1).list("item", textItems({found->second.first}));
        auto item = record();
        item->with("remessa", found->second.second).with("titulos", std::shared_ptr<os::Component>{titles});
        made->list("item", {std::shared_ptr<os::Component>{item}}).with("count", 1);
        return Variant{made};
    }

    // Stores the text unread; its lines are taken apart in queryReturn(). The second of the pair
    // counts the looks and must start at 0.
    Variant uploadReturn(Arguments& given) {
        if (trim(given[0].text()).empty()) return Variant{refused("ARQUIVO VAZIO")};
        Lock visit{bank_};
        const std::string protocol = format("RET{:08}", ++bank_.sequence_);
        bank_.returns_[protocol] = {given[0].text(), 0};
        auto made = answer("SUCESSO", "Arquivo recebido");
        made->with("protocolo", protocol);
        return Variant{made};
    }

    /// The first look finds the file still in processing; the next one settles its slips.
    Variant queryReturn(Arguments& given) {
        Lock visit{bank_};
        const auto found = bank_.returns_.find(trim(given[0].text()));
        auto made = record();
        made->with("status", "SUCESSO").with("count", 0).with("counttitulosnaoconciliados", 0);
        if (found == bank_.returns_.end()) {
            made->with("status", "ERRO").with("situacao", "PROTOCOLO NAO LOCALIZADO");
            return Variant{made};
        }
        // Compared before it goes up: the first look sees 0, later ones 1 and more. Each later
        // look runs the lines again, which settle() allows for by leaving an earlier payment as it
        // is.
        if (found->second.second++ == 0) {
            made->with("situacao", "EM PROCESSAMENTO");
            return Variant{made};
        }
        Items titles;
        Items unmatched;
        for (const std::string& line : splitLines(found->second.first)) {
            settle(split(trim(line), ';'), titles, unmatched);
        }
        made->with("situacao", "PROCESSADO").with("count", std::ssize(titles)).list("titulos", titles);
        made->with("counttitulosnaoconciliados", std::ssize(unmatched)).list("titulosnaoconciliados", unmatched);
        return Variant{made};
    }

    // Takes lines of the form PAGO;number;amount;date, as returnFile() writes them, and passes
    // over others, blank ones included. An amount or date that cannot be read becomes zero or the
    // empty date.
    void settle(const std::vector<std::string>& fields, Items& titles, Items& unmatched) {
        if (fields.size() != 4 || fields[0] != "PAGO") return;
        const Decimal paid = amountIn(fields[2]).value_or(Decimal{});
        const Date on = Date::parse(fields[3]).value_or(Date{});
        // A return sent again still names slips that the service registered: those already paid are its titles once
        // more, and keep the payment that settled them first.
        const auto slip = std::ranges::find_if(bank_.slips_, [&](const auto& entry) {
            return entry.second.nossoNumero == fields[1] &&
                   isOneOf(entry.second.situation, {"SALVO", "EMITIDO", "LIQUIDADO"});
        });
        // Payments for slips that are FALHA, BAIXADO or DESCARTADO land here too, along with
        // unknown numbers.
        if (slip == bank_.slips_.end()) {
            auto item = record();
            item->with("codigomovimento", "06")
                .with("titulonossonumero", fields[1])
                .with("titulonossonumerooriginal", fields[1])
                .with("titulodatavencimento", "")
                .with("pagamentovalorpago", paid)
                .with("pagamentovalorcredito", paid)
                .with("pagamentovalortaxacobranca", Decimal{})
                .with("pagamentovaloracrescimos", Decimal{})
                .with("pagamentodata", on.toString())
                .with("pagamentodatacredito", on.toString())
                .with("pagamentorealizado", true);
            unmatched.emplace_back(std::shared_ptr<os::Component>{item});
            return;
        }
        if (slip->second.situation != "LIQUIDADO") {
            slip->second.situation = "LIQUIDADO";
            slip->second.paidOn = on;
            slip->second.paid = paid;
        }
        auto title = record();
        title->with("idintegracao", slip->first);
        titles.emplace_back(std::shared_ptr<os::Component>{title});
    }

    // Held by reference, so the bank must outlive the components that it hands out.
    SlipBank& bank_;
    std::shared_ptr<Record> config_ = record();
    bool configured_ = false;
    int mails_ = 0;
};

std::shared_ptr<os::Component> SlipBank::component() {
    return std::make_shared<SlipComponent>(world_, *this);
}

// Returns copies in order of id, which can be read after the lock is gone. load() runs under the
// lock and before slips_ is read.
std::vector<Slip> SlipBank::slips() {
    std::scoped_lock lock{mutex_};
    load();
    std::vector<Slip> all;
    all.reserve(slips_.size());
    for (const auto& [id, slip] : slips_) all.push_back(slip);
    return all;
}

std::optional<Slip> SlipBank::slip(const std::string& id) {
    std::scoped_lock lock{mutex_};
    load();
    const auto found = slips_.find(id);
    if (found == slips_.end()) return std::nullopt;
    return found->second;
}

// Writes what settle() reads back, four fields parted by semicolons. No payments give an empty
// text, which uploadReturn() refuses.
std::string SlipBank::returnFile(const std::vector<SlipPayment>& payments) {
    std::string text;
    for (const SlipPayment& payment : payments) {
        text += format("PAGO;{};{};{}\r\n", payment.nossoNumero, trim(formatFixed(payment.paid, 20, 2)),
                       payment.on.toString());
    }
    return text;
}

}  // namespace orvak::peers
