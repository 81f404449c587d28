/*
 * Checks buildConsignment from three sides: variants that must build and pass the fiscal check,
 * one document compared in full with a stored one, and inputs that must be refused with a given
 * message. The variants start from sampleConsignment and change only what their case is about, so
 * an edit to that sample reaches every test here.
 */
#include "fiscal/transport/consignment.h"

#include <gmock/gmock.h>

#include "fiscal/transport/samples_test.h"
#include "support/basics/fiscal_check.h"

namespace orvak::transport {
namespace {

using namespace testing;
using documents::Model;

using Change = std::function<void(Consignment&)>;

// Holds the ampersand, angle brackets and quotes that XML needs escaped, plus accented letters. It
// opens with a space so that it can be appended to a name.
constexpr std::string_view markup = R"( & <"Ltda"> ção)";

// Builds all the variants first and has them checked together, each under its case name so that a
// fault can be traced to it.
TEST(Consignment, EveryKindPassesTheAuthoritysChecks) {
    const std::vector<std::pair<std::string, Change>> cases = {
        {"normal, Simples Nacional, sender and recipient", [](Consignment&) {}},
        {"all four parties, a person among them, out of state",
         [](Consignment& cte) {
             cte.expeditor = sampleParty("DEPOSITO NORTE LTDA", "55.666.777/0001-81");
             cte.receiver = sampleParty("ARMAZEM SUL LTDA", "66.777.888/0001-81", "3106200");
             // Town and state change together: codes of Minas Gerais begin with 31, as in 3106200.
             cte.receiver.address.state = "MG";
             cte.recipient = sampleParty("MARIA DAS DORES", "123.456.789-09", "3106200");
             cte.recipient.address.state = "MG";
             cte.recipient.registration = "";
             // A CFOP that begins with 6 is for operations between states, which the parties in MG
             // make this one.
             cte.cfop = "6353";
         }},
        {"taxed in full",
         [](Consignment& cte) {
             cte.simples = "3";
             cte.cst = "00";
             // The three figures have to agree: 150 at 12 percent is 18.
             cte.base = 150;
             cte.aliicms = 12;
             cte.icms = 18;
         }},
        {"exempt",
         [](Consignment& cte) {
             cte.simples = "3";
             cte.cst = "40";
         }},
        {"taxed before",
         [](Consignment& cte) {
             cte.simples = "3";
             cte.cst = "60";
             // The tax withheld earlier has its own base, rate and value, again 150 at 12 percent
             // for 18.
             cte.basest = 150;
             cte.alist = 12;
             cte.sub = 18;
         }},
        {"other situations, without a regime", [](Consignment& cte) { cte.simples = ""; }},
        {"complement",
         [](Consignment& cte) {
             cte.kind = ConsignmentKind::complement;
             // Replaces the sample's documents altogether: the one key left is that of the CT-e
             // being complemented.
             cte.documents = {carriedKey(99, Model::cte)};
         }},
        {"annulment",
         [](Consignment& cte) {
             cte.kind = ConsignmentKind::annulment;
             cte.documents = {carriedKey(99, Model::cte)};
         }},
        {"substitute, the taker annulling by a note",
         [](Consignment& cte) {
             cte.kind = ConsignmentKind::substitute;
             // Order matters: first the CT-e being replaced, then the note that annuls it, then
             // the sample's own documents as the cargo.
             cte.documents.insert(cte.documents.begin(), {carriedKey(99, Model::cte), carriedKey(50)});
         }},
        {"substitute, the taker annulling by a CT-e",
         [](Consignment& cte) {
             cte.kind = ConsignmentKind::substitute;
             cte.documents.insert(cte.documents.begin(), {carriedKey(99, Model::cte), carriedKey(98, Model::cte)});
         }},
        {"markup and accents in every text",
         [](Consignment& cte) {
             for (Party* party : {&cte.sender, &cte.recipient}) {
                 party->name += markup;
                 party->tradeName = "Sol" + std::string{markup};
                 party->address.street += markup;
                 party->address.district += markup;
                 party->address.city += markup;
             }
             cte.emitter.name += markup;
             cte.emitter.address.street += markup;
             cte.operation += markup;
             cte.xnomefre = R"(Frete & <"peso">)";
             cte.propred += markup;
             cte.tpmed = "Kg & <m3>";
         }},
        {"long texts, punctuated and empty numbers",
         [](Consignment& cte) {
             // This text has 32 characters and the next one 200, to show that long values do not
             // stop the document from being built or accepted.
             cte.xnomefre = "FRETE PESO E VALOR DA MERCADORIA";
             cte.propred = std::string(200, 'M');
             // What the loading yields for a CFOP missing from its table.
             cte.operation = "";
             cte.recipient.address.phone = "";
             cte.recipient.address.postalCode = "";
             // A supplier's registration arrives as stored, so a word can stand where digits are
             // expected.
             cte.sender.registration = "ISENTO";
             cte.emitter.address.phone = "3";
         }},
    };
    std::vector<support::NamedDocument> documents;
    for (const auto& [name, change] : cases) {
        // A fresh sample for each case keeps the changes from piling up.
        Consignment consignment = sampleConsignment();
        change(consignment);
        const auto built = buildConsignment(consignment);
        // Has to be an ASSERT: the next line dereferences the result.
        ASSERT_TRUE(built) << name << ": " << built.error().what();
        documents.push_back({name, *built});
    }
    EXPECT_EQ(support::fiscalFaults(documents), "");
}

TEST(Consignment, IsTheDocumentWorkedOutByHand) {
    EXPECT_EQ(*buildConsignment(sampleConsignment()), expectedDocument("cte.xml"));
}

TEST(Consignment, RefusesWhatTheAuthorityWouldRefuse) {
    // The first of each pair is text the error must contain, not a name for the case. The
    // complement case changes the kind alone: the sample's first key is not that of a CT-e, and
    // that is what gets refused.
    const std::vector<std::pair<std::string, Change>> cases = {
        {"sem nota fiscal", [](Consignment& cte) { cte.documents.clear(); }},
        {"Chave de acesso inválida", [](Consignment& cte) { cte.documents[1] = "1234"; }},
        {"Remetente inexistente!", [](Consignment& cte) { cte.sender = {}; }},
        {"CNPJ ou CPF inválido no destinatário", [](Consignment& cte) { cte.recipient.taxNumber = "123"; }},
        {"Município inválido no remetente", [](Consignment& cte) { cte.sender.town = ""; }},
        {"RNTRC inválido", [](Consignment& cte) { cte.rntrc = ""; }},
        {"Data prevista da entrega", [](Consignment& cte) { cte.dprev = {}; }},
        {"vTPrest fora do limite", [](Consignment& cte) { cte.vtprest = Decimal{100'000'000}; }},
        {"qCarga fora do limite", [](Consignment& cte) { cte.qcarga = 100'000; }},
        {"A primeira chave deve ser a do CT-e", [](Consignment& cte) { cte.kind = ConsignmentKind::complement; }},
        {"Informe primeiro a chave",
         [](Consignment& cte) {
             cte.kind = ConsignmentKind::substitute;
             // Both keys are taken up by the replaced CT-e and the note that annuls it, which
             // leaves no carried document; the accepted substitutes above still have the sample's
             // own after these two.
             cte.documents = {carriedKey(99, Model::cte), carriedKey(1)};
         }},
    };
    for (const auto& [message, change] : cases) {
        Consignment consignment = sampleConsignment();
        change(consignment);
        const auto built = buildConsignment(consignment);
        ASSERT_FALSE(built) << message;
        // Matches a part of the message, so the wording around it may change freely.
        EXPECT_THAT(built.error().what(), HasSubstr(message));
    }
}

}  // namespace
}  // namespace orvak::transport
