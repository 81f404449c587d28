/*
 * Checks buildManifest from four sides: the official rules, an exact expected document, the order
 * of towns, and the errors for bad input. A last test guards the growth of its running time.
 * Nearly all start from sampleManifest and change only what the case is about, so the sample
 * itself must stay valid: were it refused, the refusal cases could fail for the wrong reason.
 */
#include "fiscal/transport/manifest.h"

#include <algorithm>
#include <chrono>

#include <gmock/gmock.h>

#include "fiscal/transport/samples_test.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/processor_time.h"

namespace orvak::transport {
namespace {

using namespace testing;
using documents::Model;

// A variation on the sample: `change` edits a new copy, and `name` labels it in the failure
// message and in the list of checked documents.
struct Case {
    std::string name;
    std::function<void(Manifest&)> change;
};

TEST(Manifest, EveryKindPassesTheAuthoritysChecks) {
    const std::vector<Case> cases = {
        {"one town", [](Manifest&) {}},
        {"several towns and states crossed",
         [](Manifest& manifest) {
             manifest.documents.push_back({carriedKey(2), "3106200", "Belo Horizonte", "MG"});
             manifest.documents.push_back({carriedKey(3), "3304557", "Rio de Janeiro", "RJ"});
             // The blank between MG and RJ stands for an entry left empty in the middle of the
             // route; the document must still pass.
             manifest.trip.statesCrossed = {"MG", "", "RJ"};
             manifest.trip.endState = "RJ";
         }},
        {"carrier of others' cargo",
         [](Manifest& manifest) {
             // The kind of emitter and the model of the carried key change together: with "1" the
             // document carried is a CT-e.
             manifest.tpemit = "1";
             manifest.documents[0].key = carriedKey(7, Model::cte);
         }},
        {"markup and accents in every text",
         [](Manifest& manifest) {
             // Between them these texts hold &, <, >, both kinds of quote and accented letters, so
             // a text written without escaping breaks the XML or its checks.
             manifest.emitter.name = R"(Pão & Cia <"Ltda">)";
             manifest.emitter.address.street = "Rua São João & <Filhos>";
             manifest.emitter.address.district = R"(Centro "Velho")";
             manifest.emitter.address.city = "Vitória & Região";
             manifest.driver.name = R"(José D'Ávila & <Filho> "Zé")";
             manifest.documents[0].townName = "Cachoeiro de Itapemirim & <Sul>";
             manifest.trip.loadingTown = "3201308";
             manifest.trip.loadingTownName = R"(Cariacica "Sede" & <Porto>)";
             manifest.trip.remarks = R"(Frágil & <urgente> "não empilhar")";
         }},
        {"operation code, no RNTRC, no e-mail",
         [](Manifest& manifest) {
             // One optional value is added and two are emptied in the same case, so that absent
             // values are tried beside a present one.
             manifest.vehicle.ciot = "123456789012";
             manifest.vehicle.rntrc = "";
             manifest.email = "";
         }},
        {"homologation, tonnes, padded tare",
         [](Manifest& manifest) {
             manifest.tpamb = "2";
             manifest.unit = "02";
             // Leading zeros as a masked field may store them: 8500 kg in six digits.
             manifest.vehicle.tara = "008500";
         }},
    };
    // The documents are collected first and checked in one call; the names tell which of them a
    // fault belongs to.
    std::vector<support::NamedDocument> documents;
    for (const Case& kind : cases) {
        Manifest manifest = sampleManifest();
        kind.change(manifest);
        const auto built = buildManifest(manifest);
        // The assertion has to end the test here, since `*built` is read on the next line.
        ASSERT_TRUE(built) << kind.name << ": " << built.error().what();
        documents.push_back({kind.name, *built});
    }
    EXPECT_EQ(support::fiscalFaults(documents), "");
}

TEST(Manifest, IsTheDocumentWorkedOutByHand) {
    EXPECT_EQ(*buildManifest(sampleManifest()), expectedDocument("mdfe.xml"));
}

TEST(Manifest, GroupsTheDocumentsByTownInTheOrderOfTheirCodes) {
    // Keys 1 and 3 go to 3205309 and key 2 to 3201308. The lower code must come first although it
    // was added second, and within 3205309 key 1 must stay ahead of key 3.
    Manifest manifest = sampleManifest();
    manifest.documents = {{carriedKey(1), "3205309", "Vitoria", "ES"},
                          {carriedKey(2), "3201308", "Cariacica", "ES"},
                          {carriedKey(3), "3205309", "Vitoria", "ES"}};
    const std::string xml = *buildManifest(manifest);
    const std::string inOrder = "<cMunDescarga>3201308</cMunDescarga>.*" + carriedKey(2) +
                                ".*<cMunDescarga>3205309</cMunDescarga>.*" + carriedKey(1) + ".*" + carriedKey(3);
    // Line breaks are removed so that `.*` can reach across elements whether or not the regex
    // engine lets a dot match a newline.
    EXPECT_THAT(replaceAll(xml, "\r\n", ""), ContainsRegex(inOrder));
}

TEST(Manifest, RefusesWhatTheAuthorityWouldRefuse) {
    // Each message is a fragment of the expected error. Flipping the lowest bit of the key's last
    // character turns one digit into its neighbour, such as 4 into 5, so the key keeps its length
    // and its digits and only the check digit is wrong.
    const std::vector<std::pair<std::string, std::function<void(Manifest&)>>> cases = {
        {"Veículo não cadastrado", [](Manifest& manifest) { manifest.vehicle = {}; }},
        {"Motorista não cadastrado", [](Manifest& manifest) { manifest.driver = {}; }},
        {"CPF incompleto: 1234567890", [](Manifest& manifest) { manifest.driver.cpf = "1234567890"; }},
        {"Chave de acesso inválida", [](Manifest& manifest) { manifest.documents[0].key.back() ^= 1; }},
        {"Chave de acesso inválida", [](Manifest& manifest) { manifest.documents[0].key = "NFe' OR 1=1"; }},
        {"sem documentos", [](Manifest& manifest) { manifest.documents.clear(); }},
        {"UF de fim", [](Manifest& manifest) { manifest.trip.endState = ""; }},
        {"Quantidade de documentos fora do limite", [](Manifest& manifest) { manifest.count = 10000; }},
        {"Valor da carga fora do limite", [](Manifest& manifest) { manifest.cargoValue = Decimal{100'000'000}; }},
        {"Peso bruto da carga fora do limite", [](Manifest& manifest) { manifest.weight = 100'000; }},
    };
    for (const auto& [message, change] : cases) {
        // A new sample for each case, so that one fault never hides behind the fault of the case
        // before.
        Manifest manifest = sampleManifest();
        change(manifest);
        const auto built = buildManifest(manifest);
        ASSERT_FALSE(built) << message;
        EXPECT_THAT(built.error().what(), HasSubstr(message));
    }
}

/// The work of the best of three builds, so that a busy machine does not make one look slow.
std::chrono::nanoseconds timeToBuild(int documents) {
    // Odd numbers go to one town and even ones to the other, so the documents arrive interleaved
    // and the grouping has real work to do.
    Manifest manifest = sampleManifest();
    manifest.documents.clear();
    for (int number = 1; number <= documents; ++number) {
        const std::string town = number % 2 ? "3205309" : "3201209";
        manifest.documents.push_back({carriedKey(number), town, "Vitoria", "ES"});
    }
    // Kept equal to the number of documents; the sizes used below stay under the 10000 that
    // buildManifest refuses.
    manifest.count = documents;
    auto best = std::chrono::nanoseconds::max();
    for (int run = 0; run < 3; ++run) {
        // Processor time, unlike the clock on the wall, leaves out the time spent waiting for
        // other processes.
        const auto start = support::processorTime();
        EXPECT_TRUE(buildManifest(manifest));
        best = std::min(best, support::processorTime() - start);
    }
    return best;
}

TEST(Manifest, TakesTimeInProportionToItsDocuments) {
    // The result is dropped: this run takes the one-time costs, such as the first allocations,
    // before the two that are compared.
    timeToBuild(500);
    const auto two = timeToBuild(2'000);
    const auto eight = timeToBuild(8'000);
    EXPECT_LT(two, std::chrono::seconds{1});
    // Four times the documents may take up to twelve times as long. If 2000 take 10 ms, 8000 may
    // take 120 ms; quadratic growth would need about 160 ms and fail.
    EXPECT_LT(eight, two * 4 * 3) << "four times the documents should take about four times as long";
}

}  // namespace
}  // namespace orvak::transport
