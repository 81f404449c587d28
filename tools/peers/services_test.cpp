#include "fiscal/senders/acbr/services.h"

#include "data/tables/cliente.h"
#include "data/tables/receber.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/senders/distribution.h"
#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/nfeutil/operations.h"
#include "fiscal/senders/postal_code.h"
#include "fiscal/senders/support_mail.h"
#include "peers/sending_test.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::PrintToString;

class SideServices : public SendingTest {
protected:
    SideServices() : SendingTest{{"A", Model::nfe}} {}

    // The attendant and the job live only inside the attended work. The job refers to the
    // attendant, so the attendant is declared first and destroyed last.
    void withJob(const std::function<void(senders::Job&)>& work) {
        attend([&] {
            const auto attendant = senders::attendantAt(shop.desktop);
            senders::Job job{station, *attendant};
            work(job);
        });
    }
};

TEST_F(SideServices, TheMonitorFindsAddressesMailsSupportAndDrawsSlips) {
    const auto lookUp = [&](const char* code) {
        return attended([&] { return senders::lookUpPostalCode(station, code); });
    };
    const auto address = lookUp("29010-000");
    ASSERT_TRUE(address) << PrintToString(told);
    EXPECT_EQ(upper(address->street + "/" + address->city + "/" + address->state), "RUA DAS ACACIAS/VITORIA/ES");
    EXPECT_FALSE(lookUp("00000-000"));
    // Only the unknown code's message is here, because the second look-up cleared what the first
    // one told.
    EXPECT_THAT(told, ElementsAre(HasSubstr("CEP nao encontrado")));

    shop.setting("suporte.destinatarios", "um@exemplo.br;dois@exemplo.br");
    // The quotes, the bracket and the second line, which reads like a command, must all pass as
    // plain text of the report.
    attend([&] { senders::mailErrorReport(station, "Erro em \"saida\")\r\nEMAIL.Enviar"); });
    EXPECT_THAT(told, ElementsAre(HasSubstr("foi enviada para o suporte")));
    // One setting split at the semicolon gives two recipients, in their order.
    EXPECT_THAT(peers.mailedTo(), ElementsAre("um@exemplo.br", "dois@exemplo.br"));
    peers.setMode(Mode::reject);
    attend([&] { senders::mailErrorReport(station, "Erro"); });
    EXPECT_THAT(told, ElementsAre(HasSubstr("não conseguiu enviar")));

    // Drawing the slip ends in a wait for a key, which the operator leaves with Esc as soon as
    // this text shows.
    givesUp = [&] { return cashier.screen().shows("Pressione uma tecla"); };
    withJob([&](senders::Job& job) {
        senders::acbr::makeBankSlip(job, shop.rows(data::receber::table).front(),
                                    shop.row(data::cliente::table, data::cliente::byCodigo, "0100001"));
    });
    EXPECT_THAT(shop.files().read("C:\\ACBrMonitorPLUS\\PDF\\boleto.pdf"), HasSubstr("Valor 20,00"));
}

TEST_F(SideServices, TheBatchLibraryAuthorisesDrawsAndCancels) {
    namespace nfeutil = senders::nfeutil;
    shop.root.put(station.folders().company / "dadosCER.TXT", "CN=LOJA");
    // The batch library sends a note that has already been written, so the XML has to exist first;
    // a failure here throws and ends the test.
    documents::writeNfe(station, nota, {}).orThrow();
    shop.customer("0100001");

    withJob([&](senders::Job& job) {
        // The same note object serves both calls, so the cancellation works on what the sending
        // left in it.
        senders::Note note{header(), model};
        EXPECT_EQ(nfeutil::send(job, note, nfeutil::Caller::procedure).outcome, Outcome::done);
        EXPECT_EQ(nfeutil::cancel(job, note, justification), Outcome::done);
    });
    // Both calls ran in one attended job, so told covers the two together and Contains picks out
    // the one message.
    EXPECT_THAT(told, Contains("sucesso na geracao do pdf"));
    EXPECT_EQ(protocol(), authority.protocolOf(key));
    EXPECT_TRUE(authority.isCancelled(key));
}

TEST_F(SideServices, NotesAddressedToTheCompanyAreDownloaded) {
    ASSERT_EQ(issue(), Outcome::done);
    // The authority's own copy goes into the inbox, and the download must reproduce it unchanged
    // under a name made from its key.
    const std::string note = authority.query({key}).proof;
    shop.root.put(os::Path{homeFolder} / "inbox\\1.xml", note);

    attend([&] { senders::Distribution{station}.downloadAll().orThrow(); });
    EXPECT_EQ(shop.files().read(senders::Distribution::folder() / (key + "-nfe.xml")), note);
}

class DanfePrinter : public SendingTest {
protected:
    DanfePrinter() : SendingTest{{"U", Model::nfce}} {}
};

TEST_F(DanfePrinter, PrintsAndMailsWhereTheMonitorDoesNot) {
    // Undoes the "A" that the fixture's constructor set, before anything is issued.
    shop.config(data::config::gimpressao, "");
    shop.config(data::config::qtdfd, "2");
    ASSERT_EQ(issue(), Outcome::done);
    EXPECT_EQ(attended([&] { return sender.print(header()); }), senders::PrintedBy::danfePrinter);
    // The lists cover the issue and the later print together: the key stands there twice, while
    // the customer was mailed once.
    EXPECT_THAT(peers.printed(), ElementsAre(key, key));
    EXPECT_THAT(peers.mailedTo(), ElementsAre(customerAddress));
}

}  // namespace
}  // namespace orvak::peers
