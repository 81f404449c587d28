#include "fiscal/senders/acbr/services.h"

#include "common/text/conversion.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/receber.h"
#include "fiscal/senders/acbr/printer.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/net/mail.h"
#include "platform/os/shell.h"

namespace orvak::senders::acbr {
namespace {

using namespace std::chrono_literals;
using tables::Row;

constexpr auto mailStepLimit = 1s;
constexpr auto slipStepLimit = 2s;

Channel generalChannel(Job& job) {
    return channelFor(job, generalPair(common::defaultMonitorFolder));
}

bool postAll(Channel& channel, const std::vector<Command>& commands) {
    return std::ranges::all_of(commands, [&](const Command& command) { return channel.post(command, mailStepLimit); });
}

Command recipient(const std::string& address, const std::string& name) {
    return Command{"EMAIL.AdicionaPara"}.quoted(address).quoted(name);
}

/// The monitor's answer to the sending; nothing when there is no recipient or the operator did not wait.
std::optional<Reply> mailToSupport(Job& job, const std::vector<std::string>& mailboxes,
                                   const std::string& recipientName, const std::string& subject, const Command& text,
                                   const std::vector<Command>& attachments, const std::string& onEscape = "") {
    if (mailboxes.empty()) return {};
    std::vector<Command> steps{Command{"EMAIL.Novo"}};
    for (const std::string& address : mailboxes) steps.push_back(recipient(address, recipientName));
    steps.insert(steps.end(),
                 {Command{"EMAIL.Assunto"}.quoted(subject), text, Command{"EMAIL.ConfirmarLeitura(True)"}});

    job.attendant.status("Aguarde enviando e-mail para o suporte");
    Channel channel = generalChannel(job);
    if (!postAll(channel, steps) || !postAll(channel, attachments)) return {};
    const auto reply = channel.ask(Command{"EMAIL.Enviar"});
    if (!reply) job.attendant.report(reply.error(), onEscape);
    return reply ? std::optional{*reply} : std::nullopt;
}

std::optional<Reply> mailToSupport(Job& job, const std::string& recipientName, const std::string& subject,
                                   const Command& text, const std::vector<Command>& attachments) {
    return mailToSupport(job, supportMailboxes(job.station), recipientName, subject, text, attachments);
}

constexpr std::size_t postalCodeWidth = 9;  ///< "29010-000"

std::string valueOf(const Reply& reply, std::string_view name, std::size_t width) {
    return trim(mid(reply.line(format("{}=", name)), name.size() + 1, width));
}

}  // namespace

bool isSupportSite(const common::Station& station) {
    const std::string site = digitsOnly(station.setting("suporte.cnpj"));
    return !site.empty() && digitsOnly(station.filial()[data::filial::cgc]) == site;
}

void wake(Job& job, std::chrono::seconds limit, bool hidden) {
    const os::Path program = monitorProgram(job.station);
    if (monitorAnswers(job.files, job.attendant, job.monitor().path(), limit)) return;
    // A monitor that will not start is met, and told of, by the first command that it leaves unanswered.
    if (job.files.has(program)) (void)job.station.shell().start({.program = program, .hidden = hidden});
}

std::optional<PostalAddress> lookUpPostalCode(Job& job, std::string_view postalCode) {
    if (!job.files.has(monitorProgram(job.station))) return {};
    job.attendant.status("Aguarde consultando o CEP");
    const auto reply = channelFor(job, notePair(common::defaultMonitorFolder))
                           .require(Command{"CEP.BuscarPorCEP"}.quoted(postalCode), {.line = "UF="});
    if (!reply) {
        job.attendant.report(reply.error(), cancelledByOperator);
        return {};
    }
    // An address of another postal code is the answer to another lookup.
    const std::string given = digitsOnly(valueOf(*reply, "CEP", postalCodeWidth));
    if (!given.empty() && given != digitsOnly(postalCode)) return {};
    const auto converted = [&](const std::string& text) { return common::acertaDescricao(job.station, text); };
    return PostalAddress{
        .street = converted(valueOf(*reply, "Tipo_Logradouro", 30) + " " + valueOf(*reply, "Logradouro", 50)),
        .district = converted(valueOf(*reply, "Bairro", 50)),
        .city = converted(valueOf(*reply, "Municipio", 50)),
        .state = valueOf(*reply, "UF", 2),
    };
}

void mailError(Job& job, std::string_view report) {
    const Command text = Command{"EMAIL.TextoAlternativo"}.lines({std::string{report}, "", companyLine(job.station)});
    const auto reply = mailToSupport(job, job.station.setting("suporte.empresa"),
                                     "Erro no sistema orvak-e versao 29/11/2018", text, {});
    if (!reply) return;
    job.tell(reply->accepted()
                 ? "A mensagem com o problema acontecido foi enviada para o suporte anallisar em breve entraremos em "
                   "contato"
                 : "O sistema não conseguiu enviar a mensagem de erro para o suporte, se o erro persistir favor entrar "
                   "em contato com o suporte tecnico",
             attention);
}

std::optional<Reply> mailSupportRequest(Job& job, const SupportRequest& request) {
    std::vector<std::string> lines{
        "Nome do contato :" + trim(request.contact),
        "E-mail para Contato :" + trim(request.mail),
        "Telefone para Contato :" + trim(request.telephone),
    };
    // The message keeps its own lines inside the quoted body.
    const std::vector<std::string> message = split(replaceAll(trim(request.message), "\r\n", "\n"), '\n');
    lines.push_back("Corpo da mensagem :" + (message.empty() ? "" : message.front()));
    if (!message.empty()) lines.insert(lines.end(), message.begin() + 1, message.end());
    lines.push_back(companyLine(job.station));
    const Command body = Command{"EMAIL.TextoAlternativo"}.lines(lines);
    return mailToSupport(job, supportMailboxes(job.station), job.station.setting("suporte.empresa"), request.subject,
                         body, {}, cancelledByOperator);
}

void mailBackup(Job& job, BackupMail kind) {
    if (!isSupportSite(job.station) || !job.files.has(monitorProgram(job.station))) return;
    const std::string subject =
        kind == BackupMail::plain ? "BACKUP DO SISTEMA DRAVO" : "BACKUP DO SISTEMA DRAVO APOS FECHAMENTO";
    std::ignore = mailToSupport(
        job, net::splitAddresses(job.station.setting("suporte.destinatario.backup")), "Base de cliente", subject,
        Command{"EMAIL.TextoAlternativo"}.bare(companyLine(job.station)),
        {Command{"EMAIL.AdicionaAnexo"}.path(job.station.folders().company / "SALVE.zip").quoted("copia")});
}

void mailTest(Job& job) {
    const std::vector<std::string> mailboxes = supportMailboxes(job.station);
    if (mailboxes.empty()) return;
    const auto setting = [&](std::string_view name) { return job.station.setting(format("suporte.{}", name)); };
    const std::vector<std::string> account{"",
                                           "[EMAIL]",
                                           "NomeExibicao=" + trim(job.station.filial()[data::filial::nome]),
                                           "Endereco=" + setting("usuario"),
                                           "Email=" + setting("servidor"),
                                           "Usuario=" + setting("usuario"),
                                           "Senha=" + setting("senha"),
                                           "Porta=" + setting("porta"),
                                           "ExigeSSL=0",
                                           "ExigeTLS=1"};
    Channel channel = generalChannel(job);
    postAll(channel,
            {Command{"EMAIL.Novo"}.lines(account).endingItsLine(), recipient(mailboxes.front(), setting("empresa")),
             Command{"EMAIL.Assunto"}.quoted("Texto do assunto do e-mail"),
             Command{"EMAIL.TextoMensagem"}.quoted("Texto da mensagem do e-mail"),
             Command{"EMAIL.ConfirmarLeitura(True)"}, Command{"EMAIL.Enviar"}});
}

void makeBankSlip(Job& job, const Row& receivable, const Row& payer) {
    namespace cliente = data::cliente;
    const std::string number = std::to_string(leadingInteger(left(receivable[data::receber::numero], 10)));
    const std::vector<std::string> title{
        "",
        "[Titulo1]",
        "NumeroDocumento=" + number,
        "NossoNumero=" + number,
        "Carteira=20",
        "ValorDocumento=" + replaceAll(receivable[data::receber::valor].toString(2), ".", ","),
        "Vencimento=" + receivable[data::receber::dt_venc].toString(),
        "Sacado.NomeSacado=" + trim(payer[cliente::nm_cli]),
        "Sacado.CNPJCPF=",
        "Sacado.Logradouro=" + trim(payer[cliente::end_cli]),
        "Sacado.Numero=0",
        "Sacado.Bairro=" + trim(payer[cliente::bai_cli]),
        "Sacado.Cidade=" + trim(payer[cliente::cid_cli]),
        "Sacado.UF=" + trim(payer[cliente::uf_cli]),
        "Sacado.CEP=" + formatText(digitsOnly(payer[cliente::cep_cli]), "99.999-999"),
        "Sacado.Email=" + job.station.setting("boleto.email"),
        "TipoImpressao=1",
    };
    job.files.sweep(os::Path{common::defaultMonitorFolder} / "SAI*.TXT");
    Channel channel = generalChannel(job);
    channel.post(Command{"Boleto.LimparLista"}, slipStepLimit);
    if (!channel.post(Command{"BOLETO.ConfigurarDados"}.lines(title).quoted("P"), slipStepLimit)) return;
    job.attendant.awaitKey("Pressione uma tecla para gerar o boleto");
    channel.post(Command{"Boleto.GerarPDF"}, slipStepLimit);
}

}  // namespace orvak::senders::acbr
