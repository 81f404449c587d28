/*
 * Spoils files that peer programs leave for ours, or an order file, and puts each through the
 * program's own readers or importer in a child process, so that a crash or a hang ends the child
 * and not the round. `replyRound` builds one installation, then for each spoil makes a fresh copy,
 * picks the kind by turn and hands the spoilt bytes to `readSpoilt` or `importSpoilt`. Both answer
 * an `Ending`, from which the loop counts faults. A faulty copy is kept beside the bytes that
 * caused it.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <unistd.h>

#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "fiscal/senders/acbr/channel.h"
#include "fiscal/senders/acbr/reply.h"
#include "fiscal/senders/exchange/peer_files.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "menus/jobs/order_import.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/tef/exchange.h"
#include "sales/tef/record.h"
#include "soak/children.h"
#include "soak/impatient_attendant.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/scenario.h"
#include "soak/spoiling.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

/// Reading a spoilt reply or importing a spoilt order that takes longer than this counts as a hang.
constexpr unsigned hangSeconds = 60;

// The key under `[NFE1]` is the one that `readMonitor` judges the reply by; change both together,
// or the unspoilt text already speaks of another note.
const std::string monitorReply =
    "OK: Resultado do Envio\r\n[ENVIO]\r\nVersao=4.00\r\nCStat=103\r\nXMotivo=Lote recebido com sucesso\r\n"
    "[RETORNO]\r\nVersao=4.00\r\nTpAmb=2\r\nCUF=32\r\nCStat=104\r\nXMotivo=Lote processado\r\n"
    "[NFE1]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\n"
    "ChDFe=32261212345678000195650010000000421000000420\r\nNProt=332260000000042\r\n"
    "DhRecbto=28/12/2026 10:15:00\r\n";

// `cStat` stands here twice, 104 for the batch and 100 inside `infProt` for the note, so a spoil
// can hit either verdict and leave the other whole.
const std::string authorityAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe versao=\"4.00\" "
    "xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<tpAmb>2</tpAmb><verAplic>SVRS</verAplic><nRec>321000000000042</nRec><cStat>104</cStat>"
    "<xMotivo>Lote processado</xMotivo><cUF>32</cUF><protNFe versao=\"4.00\"><infProt>"
    "<tpAmb>2</tpAmb><chNFe>32261212345678000195650010000000421000000420</chNFe>"
    "<dhRecbto>2026-12-28T10:15:00-03:00</dhRecbto><nProt>332260000000042</nProt>"
    "<digVal>q1w2e3r4t5y6u7i8o9p0a1s2d3f=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
    "</infProt></protNFe></retConsReciNFe>";

const std::string uninfeError =
    "Arquivo: 32261212345678000195650010000000421000000420-nfe.xml\r\n"
    "Mensagem: Falha na validação do XML: o elemento 'vProd' tem valor inválido.\r\n"
    "Exceção: ValidarXMLException\r\n";

// The amount in 003-000 is in cents: 1250 is the R$ 12,50 of the receipt's third line.
const std::string tefResponse =
    "000-000 = CRT\r\n001-000 = 42\r\n002-000 = 0000042\r\n003-000 = 1250\r\n009-000 = 0\r\n010-000 = VISA\r\n"
    "012-000 = 123456\r\n022-000 = 28122026\r\n023-000 = 101500\r\n027-000 = 42ABC\r\n028-000 = 3\r\n"
    "029-001 = \"COMPROVANTE DE VENDA\"\r\n029-002 = \"VISA CREDITO A VISTA\"\r\n029-003 = \"VALOR R$ 12,50\"\r\n"
    "030-000 = Transacao aprovada\r\n999-999 = 0\r\n";

/// What the operator would be shown of each reply, gathered so that none of it is skipped.
std::size_t readMonitor(senders::PeerFiles& files, const os::Path& file) {
    // A wait that fails gives an empty text, so the parser and the verdict run on that too.
    const std::string text = files.await(file, senders::endsItsLine).valueOr("");
    const senders::acbr::Reply reply{text};
    constexpr std::string_view key = "32261212345678000195650010000000421000000420";
    const senders::acbr::SendVerdict verdict = senders::acbr::judgeSend(reply, key);
    // The sum means nothing in itself; adding every answer, with the booleans as 0 or 1, makes
    // each accessor run on the spoilt text.
    return verdict.message.size() + verdict.protocol.size() + reply.failureText().size() + reply.protocol().size() +
           reply.from("[RETORNO]").lines().size() + static_cast<std::size_t>(reply.breaksOff()) +
           static_cast<std::size_t>(reply.concernsAnotherThan(key));
}

// Waits until the text is whole XML; when that fails, the accessors run on an empty document
// instead.
std::size_t readAuthority(senders::PeerFiles& files, const os::Path& file) {
    const senders::XmlReply reply{files.await(file, senders::isWholeXml).valueOr("")};
    return reply.failureText().size() + reply.innerVerdict().size() + reply.reason().size() + reply.protocol().size() +
           reply.value("chNFe", 2).size() + static_cast<std::size_t>(reply.status()) +
           static_cast<std::size_t>(reply.findsAuthorised()) +
           reply.protocolFor("32261212345678000195650010000000421000000420").size() +
           static_cast<std::size_t>(
               senders::leavesVoided(reply, senders::NumberRange{}, senders::Voiding::pendingNote));
}

// There is no structure to wait for or parse, so the first bytes seen count as the whole message.
std::size_t readError(senders::PeerFiles& files, const os::Path& file) {
    return files.await(file, [](std::string_view seen) { return !seen.empty(); }).valueOr("").size();
}

// Reads the file once, without waiting, and decodes it from Windows-1252 before parsing; a file
// that can't be read is parsed as empty text.
std::size_t readCardResponse(const os::FileSystem& files, const os::Path& file) {
    const tef::Record response = tef::Record::parse(fromWindows1252(files.tryRead(file).valueOr("")));
    // A response that lost its closing field is parsed and goes no further, so such a spoil tests
    // the parser alone.
    if (!response.has(tef::code::closing)) return 0;
    const tef::Record laidOut = tef::withReceiptLaidOut(response);
    return laidOut.receipt().size() + tef::confirmationOf(response).text().size() + tef::undoneText(response).size() +
           tef::alertOf(response, tef::Reader::operatorUnlessReceipt).size();
}

/// A peer's reply: where our side finds it, a real one, and how our side reads it.
struct PeerReply {
    std::string peer;
    os::Path file;
    // A reference, not a copy: it must name a string that outlives the list, as the constants
    // above do.
    const std::string& real;
    // Takes both ways of reaching a file, so that readers that wait and readers that don't share
    // one signature.
    std::function<std::size_t(senders::PeerFiles&, const os::FileSystem&, const os::Path&)> read;
};

// The order here sets the turn of each reply in `replyRound`, which puts the order file after the
// last one.
std::vector<PeerReply> peerReplies() {
    // Fits a reader that needs only `PeerFiles` to the common signature by dropping the file
    // system.
    const auto senderRead = [](auto reader) {
        return [reader](senders::PeerFiles& files, const os::FileSystem&, const os::Path& file) {
            return reader(files, file);
        };
    };
    return {
        {"the monitor", senders::acbr::notePair("C:\\ACBrMonitor").reply, monitorReply, senderRead(readMonitor)},
        {"UniNFe", "C:\\Unimake\\UniNFe\\retorno\\42-pro-rec.xml", authorityAnswer, senderRead(readAuthority)},
        {"UniNFe's error", "C:\\Unimake\\UniNFe\\retorno\\42-nfe.err", uninfeError, senderRead(readError)},
        {"the TEF client", tef::responseFile, tefResponse,
         [](senders::PeerFiles&, const os::FileSystem& files, const os::Path& file) {
             return readCardResponse(files, file);
         }},
    };
}

/// Reads one spoilt reply in a child; answers how the child ended.
Ending readSpoilt(const std::string& root, const PeerReply& reply, const std::string& bytes) {
    // The alarm is set before any other work: SIGALRM ends a process that doesn't handle it, so a
    // hang is cut short and counted.
    return inChild([&] {
        ::alarm(hangSeconds);
        // Maps the drive paths of `reply.file` into this copy of the installation.
        const os::FileSystem files = drivesAt(root);
        files.makeFolder(reply.file.parent());
        // The whole reply is in place before the reader starts, so any waiting comes from its
        // content and not from a late file.
        files.write(reply.file, bytes);
        Impatient attendant;
        senders::PeerFiles peerFiles{files, attendant};
        std::cerr << "  read " << reply.read(peerFiles, files, reply.file) << " characters\n";
        ::alarm(0);
    });
}

/// An order for the first customer with a CNPJ, of the first two products.
std::string realOrder(common::Station& station) {
    std::string cnpj;
    for (const tables::Row& customer : station.open(data::cliente::table).rows(data::cliente::byCodigo)) {
        // Customers without a number are passed over; if none has one, the order goes out with an
        // empty customer field.
        cnpj = trim(customer.padded(data::cliente::pf_cpf));
        if (!cnpj.empty()) break;
    }
    constexpr int products = 2;
    std::string order;
    int lines = 0;
    for (const tables::Row& product : station.open(data::estoque::table).rows(data::estoque::byCodigo)) {
        // A product with code 7 gives a line such as `*12345678000195*,*001*,*7*,3,12.50`.
        order += format("*{}*,*001*,*{}*,3,12.50\r\n", cnpj, trim(product.padded(data::estoque::codigo)));
        if (++lines == products) break;
    }
    return order;
}

/// The bytes of the stored tables, to see that a refused import wrote none.
std::map<std::string, std::string> snapshot(const std::string& root) {
    // Maps each path to its full contents, so comparing two snapshots shows a file added, removed
    // or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator{root}) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = lower(entry.path().extension().string());
        // Other files, such as logs or settings, may change during a refusal without counting as a
        // fault.
        if (extension != ".dbf" && extension != ".fpt" && extension != ".idx") continue;
        std::ifstream in{entry.path(), std::ios::binary};
        files[entry.path().string()].assign(std::istreambuf_iterator<char>{in}, {});
    }
    return files;
}

/// Imports one spoilt order in a child, which fails when a refusal wrote something.
Ending importSpoilt(const std::string& root, const std::string& bytes) {
    return inChild([&] {
        ::alarm(hangSeconds);
        Inspection inspection{root};
        // Taken after the station is up, so that whatever its opening writes isn't blamed on the
        // import.
        const auto before = snapshot(root);
        const auto lines = menus::parseOrderLines(fromUnknownEncoding(bytes));
        // An error in parsing becomes the same kind of result as a refusal by the import, so both
        // are held to the check below.
        const Result<std::string> imported =
            lines ? menus::importOrder(inspection.station(), *lines) : Result<std::string>{lines.error()};
        // A spoilt order that still imports is no fault; its writes are expected and not compared.
        if (imported) {
            std::cerr << "  imported order " << *imported << " of " << lines->size() << " lines\n";
        } else {
            std::cerr << "  refused: " << imported.error().message().substr(0, 200) << '\n';
            if (snapshot(root) != before) {
                // Exit code 1 is what makes `replyRound` count a fault although nothing crashed.
                std::cerr << "  the refused import wrote to the tables\n";
                ::_exit(1);
            }
        }
        ::alarm(0);
    });
}

/// A copy of the installation as another computer would see it: the tables keep their times, by which the program
/// knows that it wrote them last.
void copyInstallation(const std::string& from, const std::string& to) {
    // Drops what the previous spoil left, so that no damage carries over.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    // A second pass is needed because `fs::copy` doesn't promise to keep modification times.
    for (const auto& entry : fs::recursive_directory_iterator{from}) {
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}

}  // namespace

Counts replyRound(const std::string& folder, int spoils, unsigned seed) {
    const std::string pristine = folder + "/pristine";
    const std::string work = folder + "/work";
    installWithASale(pristine, folder + "/journal");
    // The temporary `Inspection` is gone at the end of this statement, before the first copy is
    // made.
    const std::string order = realOrder(Inspection{pristine}.station());
    const std::vector<PeerReply> replies = peerReplies();

    // Named at zero up front, so that a count with no events is still reported.
    Counts counts{{"replies.spoilt", 0}, {"replies.faults", 0}, {"orders.spoilt", 0}, {"orders.faults", 0}};
    // One generator serves all the spoils, so a later one depends on those before it and can't be
    // repeated alone from the seed.
    std::mt19937 random{seed};
    for (int round = 0; round < spoils; ++round) {
        copyInstallation(pristine, work);
        // With four replies the turn has five places: rounds 0 to 3 take the replies, round 4 the
        // order, round 5 the first reply again.
        const auto which = static_cast<std::size_t>(round) % (replies.size() + 1);
        const bool isOrder = which == replies.size();
        std::string bytes = isOrder ? order : replies.at(which).real;
        const std::string how = spoilBytes(bytes, random, Spoils::ofReplies);
        const std::string what = format("{}: {}", isOrder ? "an order" : replies.at(which).peer, how);
        std::cerr << what << '\n';
        const Ending ending = isOrder ? importSpoilt(work, bytes) : readSpoilt(work, replies.at(which), bytes);
        const std::string kind = isOrder ? "orders" : "replies";
        ++counts[kind + ".spoilt"];
        // A clean end needs both: no killing signal and exit code 0.
        if (!ending.killed && ending.code == 0) continue;

        ++counts[kind + ".faults"];
        const std::string kept = format("{}/failed-{}", folder, round);
        // Renaming takes the copy out of the way of the next `copyInstallation`, which would
        // delete it.
        fs::rename(work, kept);
        std::ofstream{kept + "/spoilt", std::ios::binary} << bytes;
        std::cerr << what << ": crashed, hung or wrote on refusal; kept in " << kept << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
