/*
 * Plays a library whose callers pass one list of arguments and find the results written back into
 * it. Sending gets its verdict from the authority at once but keeps it under a batch number, and
 * fetching hands it out later. Sending, fetching and cancelling write their results through
 * `hand`, which turns an answer damaged on the way into a connection error. The authority has
 * already acted by then, so a caller can be told of a failure while the grant stands.
 */
#include <set>

#include "peers/components.h"
#include "peers/danfe.h"
#include "peers/named_members.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

constexpr const char* certificateSubject = "CN=CERTIFICADO SEM VALOR FISCAL";
// One more than this, 5301, is the answer when the security code is missing.
constexpr int nfceSigned = 5300;
constexpr int pdfDrawn = 7901;
constexpr int pdfFailed = 7902;

/// Where a call wants its results among its arguments. The status is followed by its text.
struct Places {
    std::size_t answer;
    std::size_t status;
    // The protocol or batch number, followed by the time. With {5, 6, 8}, the answer goes to 5,
    // the code to 6, its text to 7, the number to 8 and the time to 9.
    std::size_t number;
};

Verdict noConnection() {
    return {{5003, "Erro de conexao com o web service"}};
}

// Batches live as long as the object, so a new one knows nothing of batches sent through another.
class BatchLibrary final : public NamedMembers {
public:
    explicit BatchLibrary(World& shared) : NamedMembers{shared} {
        // The numbers must stay above the highest index that the handler touches: `cancel` writes
        // up to 13 and is given 17.
        method("EnviaNFe2G", 14, &BatchLibrary::send);
        method("BuscaNFe2G", 17, &BatchLibrary::fetch);
        method("CancelaNFEvento", 17, &BatchLibrary::cancel);
        method("AssinarNFCe400", 12, &BatchLibrary::signNfce);
        method("PegaNomeCertificado", 2, &BatchLibrary::nameCertificate);
        method("GeraPdfDANFE", 9, &BatchLibrary::draw);
    }

private:
    /// Answers whether the verdict got through whole.
    bool hand(Arguments& given, const Places& places, const Verdict& verdict, Errand errand) const {
        // An answer that comes back changed in any way counts as lost, and its protocol is
        // withheld along with it.
        const bool whole = world.reply(verdict.answer, errand) == verdict.answer;
        const Verdict told = whole ? verdict : noConnection();
        given[places.answer] = told.answer;
        given[places.status] = told.status.code;
        given[places.status + 1] = told.status.reason;
        given[places.number] = told.protocol;
        given[places.number + 1] = world.clock.now().iso();
        return whole;
    }

    std::string send(Arguments& given) {
        const std::string note = sign(given[1].text());
        // Noted before the mode is looked at, and as the caller gave it, without the signature.
        world.ledger.noteDocument(keyIn(note).digits + "-nfe.xml", given[1].text());
        Verdict receipt = noConnection();
        if (!world.is(Mode::silent)) {
            // Batches are never removed, so the count gives a new number every time: the first is
            // 000000000000001.
            const std::string number = zeroPadded(std::ssize(batches_) + 1, 15);
            batches_[number] = world.authority.authorise(note);
            receipt = {{103, "Lote recebido com sucesso"}, number};
        }
        hand(given, {5, 6, 8}, receipt, Errand::local);
        // The signed note is returned even when no receipt came, as the caller may need it to try
        // again.
        return note;
    }

    /// The first look at a batch always finds it still being processed.
    std::string fetch(Arguments& given) {
        const auto batch = batches_.find(given[3].text());
        Verdict verdict{{106, "Lote nao localizado"}};
        if (batch != batches_.end()) verdict = batch->second;
        // Insertion succeeds only the first time a number is seen. A number that was never issued
        // therefore gets 105 first and 106 from then on.
        if (asked_.insert(given[3].text()).second) verdict = {{105, "Lote em processamento"}};
        // 105 and 106 are the library's own words and have no answer to lose. Only what the
        // authority answered can be damaged, and the batch stays in the map, so it can be fetched
        // again.
        const Errand errand = verdict.answer.empty() ? Errand::local : Errand::change;
        return hand(given, {7, 8, 10}, verdict, errand) ? verdict.proof : "";
    }

    std::string cancel(Arguments& given) {
        const AccessKey key{given[8].text()};
        if (!key.isSound()) throw refusal("Chave de acesso invalida");
        // The organ and CNPJ come from the key, which is why it must be sound first. The caller's
        // time has no offset, so one is added.
        const std::string request = cancellationRequest({.key = key,
                                                         .organ = key.state(),
                                                         .cnpj = key.cnpj(),
                                                         .time = given[11].text() + "-03:00",
                                                         .text = given[10].text()},
                                                        given[9].text());
        // Handed over before sending, so the caller has the request whatever becomes of the
        // answer.
        given[4] = request;
        // In silent mode the request never reaches the authority and nothing is cancelled, unlike
        // when only the answer is lost.
        const Verdict verdict = world.is(Mode::silent) ? noConnection() : world.authority.registerEvent(request);
        return hand(given, {5, 6, 12}, verdict, Errand::change) ? verdict.proof : "";
    }

    std::string signNfce(Arguments& given) {
        // Both parts of the code are needed. If either is blank, the returned text is empty.
        const bool hasToken = !isBlank(given[2].text()) && !isBlank(given[3].text());
        given[8] = hasToken ? nfceSigned : nfceSigned + 1;
        given[9] = hasToken ? "NFC-e assinada com sucesso" : "CSC nao informado";
        return hasToken ? signedWithQrCode(given[0].text(), {given[2].text(), given[3].text()}, given[4].text()) : "";
    }

    int nameCertificate(Arguments& given) {
        given[0] = certificateSubject;
        given[1] = "Certificado selecionado";
        return 0;
    }

    int draw(Arguments& given) {
        constexpr std::string_view folderOption = "[PASTA=";
        const std::string note = given[0].text();
        const std::string options = given[7].text();
        const std::size_t option = options.find(folderOption);
        if (option == std::string::npos || partOf(note, "infNFe").empty()) {
            given[8] = "XML ou pasta invalida";
            return pdfFailed;
        }
        // From "[PASTA=C:\pdf][X]" this takes C:\pdf. Without a closing bracket, the rest of the
        // options is the folder.
        const os::Path folder = split(options.substr(option + folderOption.size()), ']').front();
        world.put(folder / (keyIn(note).digits + ".pdf"), drawDanfe(note));
        return pdfDrawn;
    }

    std::map<std::string, Verdict> batches_;
    std::set<std::string> asked_;
};

}  // namespace

std::shared_ptr<os::Component> batchLibrary(World& world) {
    return std::make_shared<BatchLibrary>(world);
}

}  // namespace orvak::peers
