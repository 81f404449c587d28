/*
 * Sends one NFC-e after another through a scripted monitor whose reply to a chosen command is
 * spoilt, and checks that the outcome, the stored protocol and the reply agree. `prepare` makes
 * the sale and its key, around which the real replies are then written. For each input `feed`
 * stores the command and the reply, and `playMonitor`, called back through the attendant during
 * the send, puts those bytes where the monitor's answer belongs.
 */
#include "data/tables/notasaid.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/acbr/reply.h"
#include "fiscal/senders/sender.h"
#include "fuzz/families.h"
#include "fuzz/shop_family.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/senders/scripted_peers.h"

namespace orvak::fuzz {
namespace {

using senders::acbr::Reply;

/// The command whose reply is spoilt, and the reply as the monitor writes it; an input is the command's word, a line
/// break, and the reply's bytes.
struct MonitorReply {
    std::string command;
    std::string reply;
};

// The note's own key is put into the replies, so that unspoilt they answer for the note that is
// sent. Among them are two authorisations, a rejection, a failed connection, and the replies to
// signing and validating.
std::vector<MonitorReply> realReplies(const std::string& key) {
    const std::string authorised =
        "[RETORNO]\r\nVersao=4.00\r\nTpAmb=2\r\nCUF=32\r\nCStat=104\r\nXMotivo=Lote "
        "processado\r\n[NFE1]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\nChDFe=" +
        key + "\r\nNProt=" + support::someProtocol + "\r\nDhRecbto=10/03/2026 10:30:00\r\n";
    return {
        {"NFE.ENVIARNFE", "OK: Lote\r\n[RETORNO]\r\nChNFe=" + key +
                              "\r\nCStat=100\r\nXMotivo=Autorizado\r\nNProt=" + support::someProtocol + "\r\n"},
        {"NFE.ENVIARNFE",
         "OK: Resultado do Envio\r\n[ENVIO]\r\nVersao=4.00\r\nCStat=103\r\nXMotivo=Lote recebido "
         "com sucesso\r\n" +
             authorised},
        {"NFE.ENVIARNFE", "OK: \r\n[RETORNO]\r\nCStat=539\r\nXMotivo=Rejeicao: Duplicidade de NF-e\r\n"},
        {"NFE.ENVIARNFE", "ERRO: Falha na conexao com o servidor\r\n"},
        {"NFE.ASSINARNFE", "OK: C:\\ACBrMonitorPLUS\\Arqs\\" + key + "-nfe.xml\r\n"},
        {"NFE.VALIDARNFE", "OK: \r\n"},
    };
}

std::vector<std::string> inputsOf(const std::vector<MonitorReply>& replies) {
    std::vector<std::string> inputs;
    inputs.reserve(replies.size());
    // `feed` splits at the first line break only, so those within the reply survive:
    // "NFE.VALIDARNFE\nOK: \r\n" gives back the command and "OK: \r\n".
    for (const MonitorReply& reply : replies) inputs.push_back(reply.command + "\n" + reply.reply);
    return inputs;
}

/// An NFC-e sent through the monitor's command files, with the reply to one command spoilt. The send writes by
/// design whatever the reply, so what is held is the verdict: no crash, no hang, no exception, and a note stored as
/// authorised only on a reply that authorises it.
class MonitorReplies final : public ShopFamily {
public:
    MonitorReplies() {
        // `build` has to come first: `key_` is empty until `prepare` has numbered the note. It is
        // called here and not in the base's constructor, where the overrides of this class would
        // not yet be reached.
        build();
        replies_ = realReplies(key_);
        corpus_ = inputsOf(replies_);
    }

    std::string name() const override { return "monitor-replies"; }
    const std::vector<std::string>& corpus() const override { return corpus_; }

    std::string spoilt(Mutator& mutator, std::string& how) override {
        const MonitorReply& real = replies_.at(mutator.below(replies_.size()));
        how = real.command + ": ";
        // Now and then the reply goes out under the command of another draw, which may happen to
        // be the same one. `how` still names the command that the reply was written for.
        const std::string& command =
            mutator.chance(10) ? replies_.at(mutator.below(replies_.size())).command : real.command;
        // Only the reply is mutated, so the command and the break after it stay whole. With no
        // other inputs handed over, nothing is spliced in.
        return command + "\n" + mutator.mutate(real.reply, Shape::lines, {}, how);
    }

    Verdict feed(const std::string& bytes) override {
        const std::size_t end = bytes.find('\n');
        command_ = bytes.substr(0, end);
        // An input without a line break is all command, and its reply is empty.
        reply_ = end == std::string::npos ? "" : bytes.substr(end + 1);
        monitor_->answer(command_, "");
        Verdict verdict;
        senders::IssueResult issued;
        answering([&] { issued = senders::Sender{station(), documents::Model::nfce, attendant_}.issue(nota_); });
        const std::string protocol = trim(shop().header(nota_)[data::notasaid::nprot]);
        const bool authorised = issued.outcome == senders::Outcome::done;
        // Fails both ways: a send reported as done with no protocol stored, and a protocol stored
        // although the send reports something else.
        if (authorised != !protocol.empty()) {
            verdict.faults.push_back(
                format("outcome {} with the protocol '{}'", static_cast<int>(issued.outcome), protocol));
        }
        const Reply reply{fromWindows1252(reply_)};
        // Only the reply to the send can authorise. When the reply to signing was spoilt, say,
        // `reply_` holds nothing to judge an authorisation by.
        if (authorised && command_ == "NFE.ENVIARNFE" &&
            senders::acbr::judgeSend(reply, key_).kind != senders::acbr::SendVerdict::Kind::authorised) {
            verdict.faults.push_back("authorised on a reply that does not authorise");
        }
        return verdict;
    }

protected:
    Shape shape() const override { return Shape::lines; }
    demo::Firm firm() const override { return {.sender = "A"}; }

    void prepare(support::Shop& shop) override {
        shop.customer("0100001", {.email = "cliente@exemplo.br"});
        nota_ = shop.sale({.items = {{"1001", 2}}, .cliente = "0100001", .modelo = "65"});
        // Numbered ahead of the send, so that the key is known when the replies are composed.
        key_ = documents::numberNfce(shop.station(), nota_).value();
    }
    void attach(support::Shop& shop) override {
        attendant_ = std::make_shared<support::ScriptedAttendant>();
        monitor_ = std::make_unique<support::ScriptedMonitor>(shop.files());
        // The list is still empty when this runs before the constructor has filled it. Afterwards
        // the send is answered by its first, authorising reply, so spoiling the reply to another
        // command still leaves a send that can succeed.
        monitor_->answer("NFE.ENVIARNFE", replies_.empty() ? "" : replies_.front().reply);
        attendant_->peers = [this] { playMonitor(); };
    }
    void letGo() override {
        // The attendant's callback uses the monitor, so the hold on the attendant is dropped
        // first.
        attendant_.reset();
        monitor_.reset();
    }

private:
    /// The scripted monitor takes the command; the spoilt reply is written as it is, bytes and all.
    void playMonitor() {
        const os::FileSystem& files = shop().files();
        // Asked before the step, which may take the command file away; it decides which of the two
        // reply files is overwritten below.
        const bool ofNotes = files.isFile(monitor_->folder / "ENTNFE.TXT");
        const std::size_t before = monitor_->commands.size();
        monitor_->step();
        // Nothing is overwritten unless this step took a new command and that command is the one
        // being spoilt; the scripted answers to the others stand.
        if (monitor_->commands.size() == before || monitor_->words().back() != command_) return;
        files.write(monitor_->folder / (ofNotes ? "SAINFE.TXT" : "SAI.TXT"), reply_);
    }

    std::vector<MonitorReply> replies_;
    std::vector<std::string> corpus_;
    std::shared_ptr<support::ScriptedAttendant> attendant_;
    std::unique_ptr<support::ScriptedMonitor> monitor_;
    std::string nota_;
    std::string key_;
    // Set by `feed` before the send and read by `playMonitor` while it runs, together with
    // `reply_`.
    std::string command_;
    std::string reply_;
};

}  // namespace

std::unique_ptr<Family> monitorReplies() {
    return std::make_unique<MonitorReplies>();
}

}  // namespace orvak::fuzz
