/*
 * Drives the issuing, printing, closing and cancelling of MDF-e and CT-e, and the voiding of
 * numbers, against simulated peers, and compares three accounts of each step: the outcome
 * returned, the messages told to the operator and the protocol that the authority holds. A test
 * adds table rows under a fresh control number, hands that number to a job, and reads the rows
 * back for the key and protocol stored there. The key exists only after issuing, so the tests look
 * it up afterwards. The peers' mode and the `givesUp` hook decide what comes back during a wait,
 * and both must be set before the work starts. The closing test near the end plays UniNFe itself,
 * and the last one checks a plain text function.
 */
#include <gmock/gmock.h>

#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/cte.h"
#include "data/tables/filial.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "data/tables/notaf.h"
#include "data/tables/ufaliq.h"
#include "fiscal/senders/uninfe/printing.h"
#include "fiscal/transport/consignment_issuing.h"
#include "fiscal/transport/consignment_loading.h"
#include "fiscal/transport/document_issuing.h"
#include "fiscal/transport/document_rows.h"
#include "fiscal/transport/manifest_issuing.h"
#include "peers/sending_test.h"
#include "platform/base/text.h"
#include "support/senders/sender_test.h"
#include "support/shop/town_case.h"

namespace orvak::transport {
namespace {

using namespace testing;
using senders::Outcome;
namespace md = data::mdfeidoc;
namespace ct = data::cte;

/// A carrier of Belo Horizonte, which sends its MDF-e through the folder sender and its CT-e through the monitor.
class TransportIssuing : public peers::SendingTest {
protected:
    TransportIssuing() : SendingTest{{"A", documents::Model::nfe}} {
        // The codes added here are the ones that `manifest()` and `consignment()` write into their
        // rows: vehicle 00001 with plate MTQ1A23, driver 12345678909, supplier 00001 and customer
        // 0100002. Change one here and it must change there too.
        shop.add(data::mdferodo::table,
                 "cint|placa|tara|rntrc|capkg|capm3|tprod|tpcar|uf\n00001|MTQ1A23|008500|12345678|20000|60|01|02|MG");
        // The names carry an ampersand, an apostrophe, accents and angle brackets on purpose: text
        // of this kind breaks an XML document unless it is escaped on the way in.
        shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOSÉ D'ÁVILA & FILHOS");
        shop.supplier("00001", {.name = "INDUSTRIA SOL & CIA",
                                .taxNumber = "33444555000181",
                                .uf = "MG",
                                .city = "BELO HORIZONTE",
                                .cityCode = "3106200"});
        shop.customer("0100002", {.name = "LOJA <CENTRAL>", .taxNumber = "44555666000181", .uf = "ES"});
        shop.add(data::cfiscal::table, "cd_fiscal|descricao\n6353|PRESTACAO DE SERVICO DE TRANSPORTE");
    }

    // The number also yields the key's numeric code, so one number gives the same key each time
    // and two numbers give two different keys.
    std::string carried(std::int64_t number) const {
        return documents::AccessKey{.stateCode = "31",
                                    .yearMonth = "2603",
                                    .cnpj = "99888777000166",
                                    .number = number,
                                    .code = documents::numericCodeOf(number)}
            .text();
    }

    /// An MDF-e of three notes, unloaded in two towns of two states.
    std::string manifest() {
        // The result is dereferenced without a check, so the fixture relies on a number being
        // available; the three rows below share it, which is what makes them one MDF-e.
        const std::string control = *nextControlNumber(station, manifestBook());
        // Each string fills three columns at once, town code, town name and state, and so takes
        // the first placeholder of the row below. The first and third are equal, so three notes
        // come to two unloading towns.
        const std::string towns[] = {"3106200|BELO HORIZONTE|MG", "3205309|VITORIA & <SERRA>|ES",
                                     "3106200|BELO HORIZONTE|MG"};
        for (const std::string& town : towns) {
            // The rows differ in town and carried key alone. The count of 3 and the cargo value
            // and weight are repeated in each of them.
            shop.add(md::table,
                     format("cmundescar|xmundescar|uf|cpfmotor|placa|cint|chaveref|nota|qnfe|vcarga|cunid|qcarga"
                            "\n{}|12345678909|MTQ1A23|00001|{}|{}|3|2750.50|01|1500",
                            town, carried(++carriedNumber), control));
        }
        return control;
    }

    // A CT-e of two carried notes: both rows have the same control number, parties and values, and
    // each has its own carried key. Nothing is sent yet, so a test may change the tables or the
    // peers' mode before calling `send`.
    std::string consignment() {
        const std::string control = *nextControlNumber(station, consignmentBook());
        for (int row = 0; row < 2; ++row) {
            shop.add(ct::table, format("nota|chaveref|codrem|coddest|vtprest|vrec|xnomefre|vcomp|cfop|vcarga|propred|"
                                       "cunid|tpmed|qcarga|rntrc|dprev|tpserv|tpcte\n{}|{}|00001|0100002|150|150|FRETE|"
                                       "150|6353|2750.5|MOVEIS & CIA|01|PESO|320.5|12345678|20260312|0|0",
                                       control, carried(++carriedNumber)));
        }
        return control;
    }

    // Each call builds its own job around the shared attendant and runs it inside `attended`, so
    // no job outlives its step. The work must return an outcome; one that has none to give, such
    // as printing, returns `done` itself.
    template <typename Work>
    Outcome run(Work work) {
        return attended([&] {
            senders::Job job{station, *attendant};
            return work(job);
        });
    }

    Outcome issue(const std::string& control) {
        return run([&](senders::Job& job) { return issueManifest(job, control, trip); });
    }
    Outcome send(const std::string& control) {
        return run([&](senders::Job& job) { return issueConsignment(job, control); });
    }

    // Takes the front row without looking whether there is one, so the control number must already
    // have rows in that book. It reads the table anew at each call; a row kept from before an
    // operation does not show what the operation wrote.
    tables::Row first(const DocumentBook& book, const std::string& control) const {
        return rowsOf(station, book, control).front();
    }
    // Empty until the MDF-e has been given its key, which is why the tests ask for it after
    // issuing. The trim makes a column of blanks count as empty.
    std::string manifestKey(const std::string& control) const {
        return trim(first(manifestBook(), control)[md::chnfe]);
    }

    std::shared_ptr<senders::Attendant> attendant = senders::attendantAt(shop.desktop);
    orvak::peers::TransportAuthority& desk = peers.transport();
    // The trip agrees with the rows of `manifest()`: it starts in MG and ends in ES, the two
    // states where the notes are unloaded.
    Trip trip{.startState = "MG", .statesCrossed = {"MG", "ES"}, .endState = "ES"};
    // Raised before each use and shared by both kinds of document, so no two rows of a test carry
    // the same key: a first MDF-e takes 1 to 3 and a CT-e after it 4 and 5. GoogleTest builds a
    // new fixture for each test, so the count starts again from 0.
    int carriedNumber = 0;
};

TEST_F(TransportIssuing, AnMdfeIsAuthorisedPrintedAndClosedOnceAndAnotherCancelled) {
    const std::string closed = manifest();
    // An assertion, not an expectation: without an authorised MDF-e there is no key or protocol
    // for the rest to work on. The messages told are printed on failure, since they say why it was
    // not authorised.
    ASSERT_EQ(issue(closed), Outcome::done) << ::testing::PrintToString(told);
    const std::string key = manifestKey(closed);
    EXPECT_EQ(first(manifestBook(), closed)[md::nprot], desk.protocolOf(key));
    EXPECT_THAT(told, Contains("MDFE Transmitido com sucesso"));
    run([&](senders::Job& job) {
        printManifest(job, closed);
        return Outcome::done;
    });
    const std::string damdfe = shop.files().read(os::Path{"C:\\ORVAK-E\\PDF"} / (key + "-damdfe.pdf"));
    EXPECT_THAT(damdfe, StartsWith("%PDF"));
    EXPECT_THAT(damdfe, HasSubstr("SEM VALOR FISCAL"));
    EXPECT_THAT(damdfe, Not(HasSubstr("PENDENTE")));

    // The trip is closed in the company's own town, which the state table's code for Minas Gerais does not replace.
    const std::string contagem = "3118601";
    // Set only after the MDF-e has been issued, so this town's code can reach nothing but the
    // closing that follows.
    shop.set(data::filial::table, data::filial::cod_mun, contagem);
    EXPECT_EQ(run([&](senders::Job& job) { return closeManifest(job, closed); }), Outcome::done);
    EXPECT_FALSE(first(manifestBook(), closed)[md::proenc].empty());
    // This job sends nothing; it is opened only to learn the channel's work folder, where the
    // closing left the event that it built.
    const std::string closing = shop.files().read(attended([&] {
                                                      senders::Job job{station, *attendant};
                                                      return senders::uninfe::channelFor(job).folders();
                                                  }).work /
                                                  "canceven.xml");
    EXPECT_THAT(closing, AllOf(HasSubstr("<cUF>31</cUF>"), HasSubstr("<cMun>" + contagem + "</cMun>")));
    EXPECT_EQ(station.filial()[data::filial::cod_mun], contagem);
    EXPECT_TRUE(desk.hasEvent(key, orvak::peers::closingEvent));
    // A second closing, and then a cancellation of the closed MDF-e, end in `failed`, while the
    // cancelled MDF-e below gets `rejected`, the outcome of an answer from the authority. The two
    // outcomes tell a refusal made here from one made there.
    EXPECT_EQ(run([&](senders::Job& job) { return closeManifest(job, closed); }), Outcome::failed);
    EXPECT_THAT(told, Contains("Nota ja foi encerrada"));
    EXPECT_EQ(run([&](senders::Job& job) { return cancelManifest(job, closed); }), Outcome::failed);

    const std::string cancelled = manifest();
    ASSERT_EQ(issue(cancelled), Outcome::done);
    EXPECT_EQ(run([&](senders::Job& job) { return cancelManifest(job, cancelled); }), Outcome::done);
    EXPECT_THAT(told, Contains("Cancelamento homologado"));
    // A cancelled MDF-e is not refused by either event: the authority answers for it, and the cancellation stays.
    const std::string cancellation = first(manifestBook(), cancelled)[md::procan];
    EXPECT_EQ(run([&](senders::Job& job) { return closeManifest(job, cancelled); }), Outcome::rejected);
    EXPECT_THAT(told, ElementsAre(HasSubstr("Documento ja esta cancelado")));
    EXPECT_EQ(run([&](senders::Job& job) { return cancelManifest(job, cancelled); }), Outcome::rejected);
    EXPECT_THAT(told, ElementsAre("Rejeicao: Duplicidade de Evento"));
    EXPECT_EQ(first(manifestBook(), cancelled)[md::procan], cancellation);
    EXPECT_TRUE(first(manifestBook(), cancelled)[md::proenc].empty());
    EXPECT_EQ(peers.fiscalFaults(), "");
}

/// An earlier closing's answer, still in the return folder, settles the next one before anything is sent: one that the
/// authority accepted is recorded from its filed event; one that it refused is shown, cleared away and sent anew.
TEST_F(TransportIssuing, AClosingReadsTheAnswerOfAnEarlierOneBeforeItSends) {
    const std::string accepted = manifest();
    const std::string refused = manifest();
    ASSERT_EQ(issue(accepted), Outcome::done);
    ASSERT_EQ(issue(refused), Outcome::done);
    const senders::uninfe::Folders folders = attended([&] {
        senders::Job job{station, *attendant};
        return senders::uninfe::channelFor(job).folders();
    });
    const std::string key = manifestKey(accepted);
    // The name is the event type, the MDF-e's key and 01, the same name that the closing's own
    // answer would have. The answer holds no protocol, so the one recorded below can only come
    // from the filed event.
    shop.files().replace(folders.reply / ("110112" + key + "01-eve.xml"),
                         "<retEventoMDFe><infEvento><cStat>135</cStat><xMotivo>Evento registrado e vinculado a MDF-e"
                         "</xMotivo></infEvento></retEventoMDFe>");
    // The filed event's folder follows from the date stored in the MDF-e's row, not from today, so
    // the path has to be built from the row after issuing.
    const os::Path filed =
        folders.authorised(first(manifestBook(), accepted)[md::dhmi], key + "_110112_01-procEventoMDFe.xml");
    shop.files().makeFolder(filed.parent());
    shop.files().replace(filed,
                         "<procEventoMDFe><eventoMDFe><infEvento><detEvento><evEncMDFe><nProt>932260000000123"
                         "</nProt></evEncMDFe></detEvento></infEvento></eventoMDFe></procEventoMDFe>");
    // Reads the table at each call, so the same lambda gives the batch number before and after the
    // closing.
    const auto batch = [&] { return shop.rows(data::notaf::table).front()[data::notaf::loteenv]; };
    const Decimal batchBefore = batch();
    const std::size_t requests = peers.ledger().requests().size();
    EXPECT_EQ(run([&](senders::Job& job) { return closeManifest(job, accepted); }), Outcome::done);
    // An unchanged count of requests proves that the closing was settled from the files alone. The
    // batch number below still moves on by one, so a batch number is used even when nothing goes
    // out.
    EXPECT_EQ(peers.ledger().requests().size(), requests);
    EXPECT_EQ(first(manifestBook(), accepted)[md::proenc], "932260000000123");
    EXPECT_EQ(batch(), batchBefore + 1);
    EXPECT_THAT(told, ElementsAre("Nota encerrada"));

    const std::string earlier =
        "<retEventoMDFe><cStat>631</cStat><xMotivo>Rejeicao: Duplicidade de evento</xMotivo>"
        "</retEventoMDFe>";
    shop.files().replace(folders.reply / ("110112" + manifestKey(refused) + "01-eve.xml"), earlier);
    EXPECT_EQ(run([&](senders::Job& job) { return closeManifest(job, refused); }), Outcome::done);
    // The old refusal is shown as the whole text of its file, and the new closing's success
    // follows it in the same run. The order matters: the old answer has to be dealt with before
    // the new request can be answered under the same file name.
    EXPECT_THAT(told, ElementsAre(earlier, "Nota encerrada"));
    EXPECT_TRUE(desk.hasEvent(manifestKey(refused), orvak::peers::closingEvent));
    EXPECT_EQ(peers.fiscalFaults(), "");
}

/// An answer that registers another MDF-e's event, lying under this one's name, neither cancels nor closes this one.
TEST_F(TransportIssuing, AnEventAnswerAboutAnotherMdfeMarksNothing) {
    const std::string control = manifest();
    ASSERT_EQ(issue(control), Outcome::done);
    const std::string other = manifestKey(manifest());
    const senders::uninfe::Folders folders = attended([&] {
        senders::Job job{station, *attendant};
        return senders::uninfe::channelFor(job).folders();
    });
    const std::string key = manifestKey(control);
    // With the peers silent, the answer planted below is the only one that the wait can find.
    peers.setMode(support::Mode::silent);
    for (const std::string type : {"110111", "110112"}) {
        const os::Path answer = folders.reply / (type + key + "01-eve.xml");
        // The hook is asked during the wait, and here it serves to plant the answer. It waits for
        // the request count to rise, because a file lying there earlier would be taken for the
        // answer to an earlier event. The count is captured anew for each event type, and
        // returning false keeps the wait going.
        givesUp = [&, before = peers.ledger().requests().size()] {
            if (peers.ledger().requests().size() > before && !shop.files().exists(answer)) {
                shop.files().replace(answer, format("<retEventoMDFe><infEvento><cStat>135</cStat><xMotivo>Evento "
                                                    "registrado</xMotivo><chMDFe>{}</chMDFe><nSeqEvento>1</nSeqEvento>"
                                                    "<nProt>932260000000999</nProt></infEvento></retEventoMDFe>",
                                                    other));
            }
            return false;
        };
        const Outcome outcome = type == "110111" ? run([&](senders::Job& job) { return cancelManifest(job, control); })
                                                 : run([&](senders::Job& job) { return closeManifest(job, control); });
        EXPECT_EQ(outcome, Outcome::failed) << type;
        EXPECT_THAT(told, ElementsAre(std::string{senders::tornAnswer})) << type;
        shop.files().remove(answer);
    }
    EXPECT_TRUE(first(manifestBook(), control)[md::procan].empty());
    EXPECT_TRUE(first(manifestBook(), control)[md::proenc].empty());
}

/// A monitor's reply whose first section registers another CT-e's cancellation, and this one's refuses it, leaves this
/// one standing.
/// The firm stands in Serra, which is the code that `ufaliq` keeps for its state.
TEST_F(TransportIssuing, EachPartyOfACteIsInItsOwnTown) {
    // The state table is replaced so that its code for ES, 3205002, is none of the codes expected
    // below. A lookup that fell back on the state's code where the town's name is known would show
    // at once.
    shop.empty(data::ufaliq::table);
    shop.add(data::ufaliq::table, "uf|aliquota|cmun\nES|17|3205002\nMG|18|3106200");
    // The cases give the order of the sources. The party's own code wins: Vitória with 3201209
    // keeps 3201209. Without one, the name is looked up within its state, whatever the case of its
    // letters: Vitória in ES gives 3205309. A name that the state does not have falls back on the
    // state's code: Vitória in MG gives 3106200.
    const std::vector<support::TownCase> cases{{"Vitória", "ES", "", "3205309"},
                                               {"cachoeiro de itapemirim", "es", "", "3201209"},
                                               {"Contagem", "MG", "", "3118601"},
                                               {"Vitória", "MG", "", "3106200"},  // No town of Minas bears the name.
                                               {"Vitória", "ES", "3201209", "3201209"}};
    for (const auto& [city, state, ownCode, expected] : cases) {
        shop.customer("0100002", {.uf = state, .city = city, .cityCode = ownCode});
        shop.supplier("00001", {.uf = state, .city = city, .cityCode = ownCode});
        EXPECT_EQ(customerParty(station, "0100002").town, expected) << city << " " << state;
        EXPECT_EQ(supplierParty(station, "00001").town, expected) << city << " " << state;
    }
}

TEST_F(TransportIssuing, ACteIsCancelledOnlyByItsOwnSectionOfTheReply) {
    const std::string control = consignment();
    ASSERT_EQ(send(control), Outcome::done);
    const std::string key = trim(first(consignmentBook(), control)[ct::chnfe]);
    // The counter has given out only 1 and 2 by now, so 99 makes a key that belongs to no document
    // of this test.
    const std::string other = carried(99);
    const os::Path reply = common::monitorFolderNamed(station.config()[data::config::monitor]) / "SAI.TXT";
    peers.setMode(support::Mode::silent);
    // The reply is written only after the request has gone out, so it counts as the answer to this
    // cancellation. Its first section has status 135 with the other key, its second 573 with this
    // one. Taking the first status found would mark this CT-e cancelled; matching on the key gives
    // `rejected`.
    givesUp = [&, before = peers.ledger().requests().size()] {
        if (peers.ledger().requests().size() > before && !shop.files().exists(reply)) {
            shop.files().replace(reply, format("OK: Evento\r\n[CANCELAMENTO1]\r\nCStat=135\r\nXMotivo=Registrado\r\n"
                                               "ChNFe={}\r\nNProt=932260000000999\r\n[CANCELAMENTO2]\r\nCStat=573\r\n"
                                               "XMotivo=Duplicidade de evento\r\nChNFe={}\r\n",
                                               other, key));
        }
        return false;
    };
    EXPECT_EQ(run([&](senders::Job& job) { return cancelConsignment(job, control); }), Outcome::rejected);
    EXPECT_TRUE(first(consignmentBook(), control)[ct::procan].empty());
}

TEST_F(TransportIssuing, ACteIsAuthorisedPrintedCancelledAndASkippedNumberVoided) {
    const std::string control = consignment();
    ASSERT_EQ(send(control), Outcome::done) << ::testing::PrintToString(told);
    const tables::Row row = first(consignmentBook(), control);
    const std::string key = trim(row[ct::chnfe]);
    EXPECT_EQ(row[ct::nprot], desk.protocolOf(key));
    // The protocol is written to each row of the CT-e and not just the first; the last of its two
    // rows shows it.
    EXPECT_EQ(rowsOf(station, consignmentBook(), control).back()[ct::nprot], row[ct::nprot]);
    // The printed CT-e is already in the month's folder after sending, with no separate call to
    // print it as the MDF-e needs.
    const std::string dacte = shop.files().read(station.monthFolders().novodiretorio / (key + "-cte.pdf"));
    EXPECT_THAT(dacte, AllOf(HasSubstr("DACTE"), HasSubstr("SEM VALOR FISCAL"), HasSubstr(row[ct::nprot])));

    EXPECT_EQ(run([&](senders::Job& job) { return cancelConsignment(job, control); }), Outcome::done);
    EXPECT_THAT(told, Contains("CTe Cancelado"));
    EXPECT_TRUE(desk.hasEvent(key, orvak::peers::cancellationEvent));
    const std::string cancellation = first(consignmentBook(), control)[ct::procan];
    EXPECT_EQ(cancellation.size(), 15U);
    // Asked again, the cancellation goes out again: the authority's refusal is shown, and the first protocol stays.
    EXPECT_EQ(run([&](senders::Job& job) { return cancelConsignment(job, control); }), Outcome::rejected);
    EXPECT_THAT(told, ElementsAre(HasSubstr("CStat=")));
    EXPECT_EQ(first(consignmentBook(), control)[ct::procan], cancellation);

    // A reversed range goes out as it is, for the authority to refuse.
    EXPECT_EQ(run([&](senders::Job& job) { return voidNumbers(job, documents::Model::cte, 9, 5); }), Outcome::rejected);
    EXPECT_THAT(told, Contains(HasSubstr("A faixa inicial e maior que a faixa final")));
    EXPECT_EQ(run([&](senders::Job& job) { return voidNumbers(job, documents::Model::cte, 5, 6); }), Outcome::done);
    // Asks about 6, the end of the range 5 to 6, which shows that the last number is included.
    EXPECT_TRUE(desk.isVoided(station.cnpj() + "57001", 6));
    // The same range that was voided for the CT-e is refused for the MDF-e, so the outcome depends
    // on the model and not on the numbers.
    EXPECT_EQ(run([&](senders::Job& job) { return voidNumbers(job, documents::Model::mdfe, 5, 6); }),
              Outcome::rejected);
    EXPECT_EQ(peers.fiscalFaults(), "");
}

/// A company whose state is blank or unknown numbers, builds and sends nothing, nor any event.
TEST_F(TransportIssuing, NothingGoesOutForACompanyWithoutASoundState) {
    // Issued while the company's state is still sound, so that the cancellation and the closing
    // below have an authorised MDF-e to act on and can be stopped by nothing but the state.
    const std::string authorised = manifest();
    ASSERT_EQ(issue(authorised), Outcome::done);
    const std::string control = manifest();
    const std::string consigned = consignment();
    const std::size_t requests = peers.ledger().requests().size();
    for (const char* state : {"", "XX"}) {
        SCOPED_TRACE(state);
        station.change(data::filial::table, [&](tables::Row& filial) { filial.set(data::filial::estado, state); });
        // Each work is kept as a function, so it runs in the loop below, after the state has been
        // changed. The outcome differs by document, `failed` for the CT-e and `notSent` for the
        // MDF-e and its events, though the message is the same.
        const std::pair<std::function<Outcome()>, Outcome> works[] = {
            {[&] { return issue(control); }, Outcome::notSent},
            {[&] { return send(consigned); }, Outcome::failed},
            {[&] { return run([&](senders::Job& job) { return cancelManifest(job, authorised); }); }, Outcome::notSent},
            {[&] { return run([&](senders::Job& job) { return closeManifest(job, authorised); }); }, Outcome::notSent}};
        for (const auto& [work, outcome] : works) {
            EXPECT_EQ(work(), outcome);
            EXPECT_THAT(told, ElementsAre("Favor Abrir o arquivo filial e acertar a o campo Estado com a UF certa"));
        }
    }
    // An empty key shows that the work stopped before the document was numbered, not merely before
    // it was sent.
    EXPECT_TRUE(trim(first(manifestBook(), control)[md::chnfe]).empty());
    EXPECT_TRUE(trim(first(consignmentBook(), consigned)[ct::chnfe]).empty());
    EXPECT_TRUE(first(manifestBook(), authorised)[md::procan].empty());
    EXPECT_TRUE(first(manifestBook(), authorised)[md::proenc].empty());
    EXPECT_EQ(peers.ledger().requests().size(), requests);
}

/// Under each misbehaviour no success is reported that did not happen, and once the peers behave, sending again gives
/// an authorised document its protocol. The operator leaves a wait once the peer has taken a request.
TEST_F(TransportIssuing, NoMisbehaviourPassesForSuccessOrLosesAProtocol) {
    using support::Mode;
    const std::string success[] = {"MDFE Transmitido com sucesso"};
    for (const Mode mode : {Mode::reject, Mode::silent, Mode::slow, Mode::torn, Mode::lost}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const std::string manifestControl = manifest();
        const std::string consignmentControl = consignment();
        peers.setMode(mode);
        givesUp = [this, before = peers.ledger().requests().size()] {
            return peers.ledger().requests().size() > before;
        };
        const Outcome issued = issue(manifestControl);
        const Outcome sent = send(consignmentControl);
        // The local variable hides the method of the same name, so the call needs `this->`. The
        // key is read before the second sending, and the checks at the end still use it: a second
        // sending that made a new key would fail them.
        const std::string manifestKey = this->manifestKey(manifestControl);
        const std::string consignmentKey = trim(first(consignmentBook(), consignmentControl)[ct::chnfe]);
        const std::pair<Outcome, std::string> results[] = {
            {issued, trim(first(manifestBook(), manifestControl)[md::nprot])},
            {sent, trim(first(consignmentBook(), consignmentControl)[ct::nprot])}};
        // What the authority really granted, in the same order as `results`: the MDF-e first, the
        // CT-e second. The loop below pairs the two lists by position.
        const std::string granted[] = {desk.protocolOf(manifestKey), desk.protocolOf(consignmentKey)};
        for (int road = 0; road < 2; ++road) {
            const auto& [outcome, stored] = results[road];
            // Success must come with the very protocol that the authority granted, and without a
            // grant there may be neither success nor a stored protocol. A grant whose answer never
            // arrived passes both checks, since an outcome other than `done` is honest there; the
            // second sending has to recover that protocol.
            if (outcome == Outcome::done) {
                EXPECT_EQ(stored, granted[road]) << road;
            }
            if (granted[road].empty()) {
                EXPECT_NE(outcome, Outcome::done) << road;
                EXPECT_TRUE(stored.empty()) << road;
            }
        }
        if (granted[0].empty()) {
            EXPECT_THAT(told, Not(Contains(success[0])));
        }

        // Both must be put back before sending again: with the old hook in place the wait would be
        // given up at once, as the request count is already above the captured one.
        peers.setMode(Mode::normal);
        givesUp = nullptr;
        // Sent again only where no protocol is stored, so a document that came through despite the
        // mode is left as it is.
        if (trim(first(manifestBook(), manifestControl)[md::nprot]).empty()) issue(manifestControl);
        if (trim(first(consignmentBook(), consignmentControl)[ct::nprot]).empty()) send(consignmentControl);
        EXPECT_EQ(first(manifestBook(), manifestControl)[md::nprot], desk.protocolOf(manifestKey))
            << PrintToString(told);
        EXPECT_EQ(first(consignmentBook(), consignmentControl)[ct::nprot], desk.protocolOf(consignmentKey))
            << PrintToString(told);
        // Two empty protocols would also compare equal; the length shows that there really is one.
        EXPECT_EQ(desk.protocolOf(manifestKey).size(), 15U);
    }
    EXPECT_EQ(peers.fiscalFaults(), "");
}

/// A carrier whose MDF-e go out through the UniNFe folders, served here by the test, one step at each look.
class ManifestClosing : public support::SenderTest {
protected:
    ManifestClosing() : SenderTest{"U"} {}
};

/// UniNFe answering a closing while it is still writing the event that it files: the protocol is read from the filed
/// event only once it is whole, and so is the same however fast UniNFe writes.
TEST_F(ManifestClosing, TakesTheProtocolOfTheFiledEventOnlyOnceItIsWhole) {
    const std::string key = documents::AccessKey{.stateCode = "32",
                                                 .yearMonth = "2603",
                                                 .cnpj = station.cnpj(),
                                                 .number = 1,
                                                 .code = documents::numericCodeOf(1)}
                                .text();
    const std::string control = *nextControlNumber(station, manifestBook());
    // The row starts with a key and a protocol, so the MDF-e counts as authorised and the closing
    // can be tested without issuing. Its date is the station's day, the same day from which the
    // filed event's folder is worked out below.
    shop.add(md::table, format("nota|chnfe|nprot|dhmi\n{}|{}|932260000000001|{}", control, key, station.day().ymd()));
    const senders::uninfe::Folders folders = senders::uninfe::foldersOf(job());
    const os::Path filed = folders.authorised(station.day(), key + "_110112_01-procEventoMDFe.xml");
    // Two protocols stand in the filed event: 932260000000123 inside the closing itself and
    // 932260000000999 in the authority's return, which the answer in the reply folder repeats.
    // Only the first is expected in the table, so reading the wrong element or the wrong file
    // shows.
    const std::string filedEvent =
        "<procEventoMDFe><eventoMDFe><infEvento><detEvento><evEncMDFe><nProt>932260000000123</nProt></evEncMDFe>"
        "</detEvento></infEvento></eventoMDFe><retEventoMDFe><infEvento><nProt>932260000000999</nProt></infEvento>"
        "</retEventoMDFe></procEventoMDFe>";
    // Counts the looks left until the filed event is whole; 0 means that none is being written. It
    // must live outside the lambda, which is called anew at each look.
    int looksToWhole = 0;
    clerk.peers = [&] {
        // Runs before the requests are served, so a count set to 3 in one look goes to 2, 1 and 0
        // in the following three, and the whole event replaces the partial one in the third.
        if (looksToWhole > 0 && --looksToWhole == 0) shop.root.put(filed, filedEvent);
        for (const os::Path& request : shop.files().list(folders.send / "*-ped-eve.xml")) {
            // The request is taken away as it is served; otherwise the next look would find it
            // again, cut the filed event short once more and restart the count.
            shop.files().remove(request);
            // The part before the first hyphen ties the answer to its request: a request
            // `X-ped-eve.xml` is answered by `X-eve.xml`.
            const std::string stem = request.name().substr(0, request.name().find('-'));
            shop.root.put(folders.reply / (stem + "-eve.xml"),
                          "<retEventoMDFe><infEvento><cStat>135</cStat><xMotivo>Evento registrado</xMotivo>"
                          "<nProt>932260000000999</nProt></infEvento></retEventoMDFe>");
            // Cut just before the first protocol, so the file exists but has neither a number nor
            // its closing tags. A closing that took the file's existence for its completion would
            // find no protocol to store.
            shop.root.put(filed, filedEvent.substr(0, filedEvent.find("<nProt>")));
            // The answer is read at the next look; UniNFe ends the filed event at the one after.
            looksToWhole = 3;
        }
    };
    senders::Job closing = job();
    EXPECT_EQ(closeManifest(closing, control), Outcome::done) << PrintToString(clerk.told);
    EXPECT_EQ(rowsOf(station, manifestBook(), control).front()[md::proenc], "932260000000123");
}

// A protocol has exactly 15 digits. The first reason gives 15 and is taken; the next two give 16
// and 14, and the result is empty rather than the first 15 digits or the short number; a reason
// without the mark gives an empty result too.
TEST(RepeatedProtocol, IsTheWholeNumberThatTheReasonGivesAndNoPartOfALongerOne) {
    EXPECT_EQ(repeatedProtocol("Rejeicao: Duplicidade de MDF-e [nProt:132260000000012][dhAut:2026-03-10]"),
              "132260000000012");
    EXPECT_EQ(repeatedProtocol("Rejeicao: Duplicidade de MDF-e [nProt:1322600000000129]"), "");
    EXPECT_EQ(repeatedProtocol("Rejeicao: Duplicidade de MDF-e [nProt:13226000000001]"), "");
    EXPECT_EQ(repeatedProtocol("Rejeicao: Duplicidade de MDF-e"), "");
}

}  // namespace
}  // namespace orvak::transport
