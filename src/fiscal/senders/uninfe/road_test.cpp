/*
 * Runs notes, cancellations, letters and manifests through UniNFe's folders, with the other
 * programs played by the test. FolderRoad hooks clerk.peers, which runs while the sender waits:
 * there the monitor takes a step and takeRequests answers request files through script, a table
 * from file-name ending to handler. A typical test sells a note, sets what UniNFe will answer,
 * calls the sender and checks outcome, protocol, messages and files. An ending without a handler
 * stays unanswered, which plays a silent UniNFe.
 */
#include <filesystem>

#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notaf.h"
#include "data/tables/ntexclui.h"
#include "fiscal/senders/uninfe/contingency.h"
#include "fiscal/senders/uninfe/events.h"
#include "fiscal/senders/uninfe/notes.h"
#include "fiscal/senders/uninfe/printing.h"
#include "support/senders/sender_test.h"

namespace orvak::senders {
namespace {

using namespace data;
using support::answerXml;
using support::batchXml;
using support::someProtocol;
using testing::_;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class FolderRoad : public support::SenderTest {
protected:
    // The members below are initialised before this body runs, though written after it, so the
    // body can use folders. The base has to be complete first, as folders is derived from job().
    FolderRoad() : SenderTest{"U"} {
        shop.config(config::gimpressao, "N");
        shop.files().makeFolder(folders.validated());
        clerk.peers = [this] {
            monitor.step();
            takeRequests();
        };
    }

    // Plays UniNFe for one look. Files in the validation folder pass straight to the validated
    // one. Files in the send folder are matched by what follows from the first hyphen:
    // key-01-env-cce.xml looks up -01-env-cce.xml, and its handler gets the key. A name without a
    // hyphen would throw here.
    void takeRequests() {
        for (const os::Path& file : shop.files().list(folders.validation() / "*.xml")) {
            shop.files().rename(file, folders.validated() / file.name());
        }
        for (const os::Path& file : shop.files().list(folders.send / "*.xml")) {
            const auto scripted = script.find(file.name().substr(file.name().find('-')));
            if (scripted == script.end()) continue;
            taken.push_back(file.name());
            shop.files().remove(file);
            scripted->second(split(file.name(), '-').front());
        }
    }

    void reply(const std::string& name, const std::string& text) { shop.root.put(folders.reply / name, text); }
    void file(const std::string& name, const std::string& text) {
        shop.root.put(folders.authorised(station.day(), name), text);
    }
    // Lays out the three files that lead to a document's result: the batch number under the
    // document's name, the receipt under the batch padded to 15 digits, and the result under the
    // receipt. The first call uses batch 1, so it writes 000000000000001-rec.xml with receipt 91
    // and then 91-pro-rec.xml.
    void replyToDocument(const std::string& about, const std::string& result) {
        ++batch;
        reply(about + "-num-lot.xml", format("<l><NumeroLoteGerado>{}</NumeroLoteGerado></l>", batch));
        reply(format("{:015}-rec.xml", batch), format("<r><nRec>9{}</nRec></r>", batch));
        reply(format("9{}-pro-rec.xml", batch), result);
    }
    void answersDocuments(const std::string& result) {
        script["-nfe.xml"] = [this, result](const std::string& about) { replyToDocument(about, result); };
    }
    // Sets one plain reply for a request ending; a later call for the same ending replaces it. The
    // strings are captured by copy because the handler runs after this call has returned.
    void answers(const std::string& request, const std::string& suffix, const std::string& text) {
        script[request] = [=, this](const std::string& about) { reply(about + suffix, text); };
    }

    const uninfe::Folders folders = uninfe::foldersOf(job());
    const std::string authorising = batchXml(100, "Autorizado", someProtocol);
    /// What UniNFe does with a request, by the end of its name. It leaves the others lying.
    std::map<std::string, std::function<void(const std::string&)>> script;
    Texts taken;
    int batch = 0;
};

TEST_F(FolderRoad, AnAuthorisedNoteIsPrintedByTheMonitorAndMailedOnceToEach) {
    shop.config(config::gimpressao, "A");
    shop.set(filial::table, filial::email, "loja@exemplo.br");
    sell(Model::nfce);
    script["-nfe.xml"] = [&](const std::string&) {
        replyToDocument(key, batchXml(100, "Autorizado"));
        file(key + "-procNFe.xml", support::authorisedXml());
    };
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_TRUE(has(archived(key + "-procNFe.xml")));
    // Matches the whole list in order: the time is asked first, then come the print, the PDF and
    // one mail to each address, so a second mail to either would fail here.
    EXPECT_THAT(monitor.commands, ElementsAre("ACBr.datahora", HasSubstr("NFE.IMPRIMIRDANFE("), HasSubstr("DANFEPDF("),
                                              HasSubstr("cliente@"), HasSubstr("loja@")));
    EXPECT_THAT(clerk.told, IsEmpty());
}

TEST_F(FolderRoad, TheProtocolIsStoredThoughTheFiledCopyIsMissingAndEscIsDown) {
    shop.config(config::tipoint, "T");
    sell(Model::nfe);
    // Under type T the replies go by nf and the six-digit fiscal number, not by the key: number 1
    // gives nf000001. The error file bears another name and must not spoil the authorisation.
    script["-nfe.xml"] = [&](const std::string&) {
        replyToDocument(format("nf{:06}", leadingInteger(header()[notasaid::nf_fiscal])), authorising);
        shop.root.put(folders.rejections() / "another.err", "de outro pedido");
    };
    clerk.holdsEscape = true;
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("-procNFe.xml"), "Arquivo com problema favor contactar suporte"));
}

TEST_F(FolderRoad, AnEarlierAnswerIsNotTakenAndEscWithdrawsTheDocument) {
    sell(Model::nfce);
    // A full set of replies and an error file are there before the request goes out. No handler is
    // set, so nothing fresh comes, and the outcome shows that the old files were passed over. A
    // request left in the send folder could still be picked up after the operator gave up.
    replyToDocument(key, authorising);
    reply(key + "-nfe.err", "antigo");
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::abandoned);
    EXPECT_THAT(clerk.told, ElementsAre("Processamento Cancelado"));
    EXPECT_THAT(shop.root.names(folders.send / "*.*"), IsEmpty());
    EXPECT_EQ(protocol(), "");
}

TEST_F(FolderRoad, ItsSweepsTakeNoneOfOurFilesThroughAFolderThatLeadsIntoOurs) {
    const os::Path ours = station.folders().company;
    const auto namesOf = [&](const os::Path& folder) { return shop.root.names(folder / "*"); };
    const std::vector<std::string> before = namesOf(ours);
    ASSERT_THAT(before, Contains("notasaid.dbf"));
    const os::Path program = station.folders().program;
    // UniNFe's folders that are swept by pattern, each a link to our data or program folder in turn.
    for (const auto& [swept, target] : {std::pair{folders.setAside(), ours}, std::pair{folders.rejections(), ours},
                                        std::pair{folders.setAside(), program}}) {
        SCOPED_TRACE(swept.text() + " -> " + target.text());
        // Listed anew in each pass, before the link exists, while the data folder's list is taken
        // once ahead of the loop. Issuing may add files, so the checks below ask for a superset,
        // not equality.
        const std::vector<std::string> programBefore = namesOf(program);
        std::filesystem::remove_all(shop.files().nativePath(swept));
        shop.root.link(swept, target);
        shop.root.put(ours / "ERRO.ERR", "not the peer's to take");
        sell(Model::nfce);
        answersDocuments(authorising);
        // An error file that UniNFe's folder of rejections shows is taken as one of its own, and stays.
        const Outcome outcome = sender().issue(nota).outcome;
        if (swept == folders.setAside()) {
            EXPECT_EQ(outcome, Outcome::done);
        }
        EXPECT_THAT(namesOf(ours), testing::IsSupersetOf(before));
        EXPECT_TRUE(has(ours / "ERRO.ERR"));
        EXPECT_THAT(namesOf(program), testing::IsSupersetOf(programBefore));
        std::filesystem::remove(shop.files().nativePath(swept));
        shop.files().makeFolder(swept);
    }
    // The peer's own folder is swept as before.
    shop.root.put(folders.setAside() / "velho.xml", "antigo");
    sell(Model::nfce);
    answersDocuments(authorising);
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_FALSE(has(folders.setAside() / "velho.xml"));
}

TEST_F(FolderRoad, ARejectionIsShownUntilTheOperatorEndsIt) {
    sell(Model::nfe);
    answersDocuments(batchXml(539, "Duplicidade &amp; erro"));
    // The operator declines to stop at the first showing and agrees at the second, so the same
    // message appears twice, with its entity decoded and its text in capitals. The result file
    // checked below is 91 because batch 1 was given receipt 91.
    clerk.answers = {false, true};
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::rejected);
    EXPECT_EQ(clerk.told, Texts(2, "Mensagem ->539 DUPLICIDADE & ERRO"));
    EXPECT_FALSE(has(folders.reply / "91-pro-rec.xml"));
}

TEST_F(FolderRoad, AComplementaryNoteShowsItsWholeRejectionAndGoesNowhereUnderTypeT) {
    sell(Model::nfe);
    // Under this number the note counts as complementary, and its rejection is shown as the raw
    // XML instead of the short code and text.
    setHeader(notasaid::nota, "C100001");
    nota = "C100001";
    const std::string rejection = batchXml(539, "Duplicidade");
    answersDocuments(rejection);
    clerk.answers = {true};
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::rejected);
    EXPECT_THAT(clerk.told, ElementsAre(rejection));
    EXPECT_THAT(taken, ElementsAre(testing::EndsWith("-nfe.xml")));

    // From here the same note goes by type T. taken still counts one file, the request of the
    // first half, so nothing new was sent.
    shop.config(config::tipoint, "T");
    clerk.told.clear();
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::notSent);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("nota complementar")));
    EXPECT_EQ(taken.size(), 1U);
    EXPECT_TRUE(has(station.folders().company / "NOTAXML.XML"));
}

// Four ways for a wait to end without the operator's escape: an error file among the replies, one
// in the rejections folder, a batch answered with a status instead of a receipt, and an error on a
// query. The first leaves closesCounter false, the second makes it true.
TEST_F(FolderRoad, ErrorFilesAndARefusedBatchEndTheWait) {
    sell(Model::nfce);
    answers("-nfe.xml", "-nfe.err", "Esquema");
    EXPECT_FALSE(sender().issue(nota).closesCounter);
    script["-nfe.xml"] = [&](const std::string&) { shop.root.put(folders.rejections() / "x.err", "Certificado"); };
    EXPECT_TRUE(sender().issue(nota).closesCounter);
    script["-nfe.xml"] = [&](const std::string&) {
        reply(key + "-num-lot.xml", "<l><NumeroLoteGerado>5</NumeroLoteGerado></l>");
        reply("000000000000005-rec.xml", answerXml(108, "Paralisado"));
    };
    clerk.answers = {true};
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::rejected);
    answers("-ped-sit.xml", "-sit.err", "Sem rede");
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_THAT(clerk.told, ElementsAre("Esquema", "Certificado", "->108 PARALISADO", "Sem rede"));
    EXPECT_EQ(clerk.escapes, 0);
}

TEST_F(FolderRoad, AQueryStoresTheProtocolOfAnAuthorisedNoteOnly) {
    sell(Model::nfce);
    // The authorised note is wrapped in an answer of status 101, so its protocol is within reach
    // and must still be ignored; alone, the same XML settles the note.
    answers("-ped-sit.xml", "-sit.xml", answerXml(101, "Cancelada", support::authorisedXml()));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    answers("-ped-sit.xml", "-sit.xml", support::authorisedXml());
    EXPECT_EQ(sender().query(header()), Standing::authorised);
    EXPECT_EQ(protocol(), someProtocol);
}

TEST_F(FolderRoad, TheFiledEventDecidesACancellation) {
    sell(Model::nfe);
    // The last batch is 41, so the cancellation goes out as 42 and its idLote ends in 0042. The
    // first attempt lacks a protocol and stops before taking a number, or the work file would show
    // 43.
    shop.set(notaf::table, notaf::loteenv, 41);
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::notSent);
    setHeader(notasaid::nprot, someProtocol);
    answers("-env-canc.xml", "-ret-env-canc.xml", batchXml(501, "Prazo"));
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::rejected);
    EXPECT_THAT(clerk.told,
                ElementsAre(HasSubstr("Protocolo em branco"), "Prazo", _, HasSubstr("ERRO DE CANCELAMENTO")));
    EXPECT_THAT(shop.files().read(station.folders().company / "canceven.xml"), HasSubstr("0042</idLote>"));
    EXPECT_TRUE(saleStands());

    // The handler still answers 501, yet the cancellation now succeeds: the event that UniNFe
    // filed outweighs the reply.
    file(key + "_110111_01-procEventoNFe.xml", "<e/>");
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::done);
    EXPECT_FALSE(saleStands());
    EXPECT_THAT(monitor.commands, IsEmpty());
}

TEST_F(FolderRoad, ACancelledNoteWhoseSaleIsHeldIsNeitherArchivedNorPrintedUntilItIsUndone) {
    sellAuthorised(Model::nfce);
    answers("-env-canc.xml", "-ret-env-canc.xml", batchXml(135, "Registrado"));
    file(key + "_110111_01-procEventoNFe.xml", "<e/>");
    const Decimal stock = shop.stockOf("1001");
    {
        // The stock row stays locked until the brace closes. The event is registered but the sale
        // cannot be undone, so nothing may be half done: stock and sale stay as they were and
        // ntexclui gets no row.
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
        EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::failed);
    }
    EXPECT_THAT(clerk.told.back(), HasSubstr("não foi desfeita"));
    EXPECT_TRUE(saleStands());
    EXPECT_EQ(shop.stockOf("1001"), stock);
    EXPECT_THAT(shop.rows(ntexclui::table), IsEmpty());
    EXPECT_THAT(monitor.commands, IsEmpty());

    // The same call finishes the work once the lock is gone: the two units sold return to stock,
    // ntexclui records CAN, and the event now goes to the monitor.
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::done);
    EXPECT_FALSE(saleStands());
    EXPECT_EQ(shop.stockOf("1001"), stock + 2);
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::cancelada), ElementsAre("CAN"));
    EXPECT_THAT(monitor.commands, Contains(HasSubstr("ImprimirEventoPDF")));
}

/// UniNFe may still be writing the filed event when its answer comes: the archive gets the event only once it is whole.
TEST_F(FolderRoad, AnEventIsArchivedOnlyOnceUniNfeHasFiledItWhole) {
    sellAuthorised(Model::nfce);
    const std::string filedEvent = "<procEventoNFe><evento/><retEvento><nProt>1</nProt></retEvento></procEventoNFe>";
    std::string filing;
    int looksToWhole = 0;
    // Replaces the fixture's hook in order to count looks. The countdown comes before
    // takeRequests, so the look that sets looksToWhole to 3 does not use one up: the next three
    // bring it to 2, 1 and 0, and the last of them overwrites the half event with the whole.
    clerk.peers = [&] {
        if (looksToWhole > 0 && --looksToWhole == 0) file(filing, filedEvent);
        monitor.step();
        takeRequests();
    };
    const auto answersFilingByHalves = [&](const std::string& request, const std::string& answer,
                                           const std::string& filed) {
        script[request] = [&, answer, filed](const std::string& about) {
            reply(about + answer, batchXml(135, "Registrado"));
            filing = filed;
            file(filing, filedEvent.substr(0, filedEvent.size() / 2));
            // The answer is read at the next look; UniNFe ends the filed event at the one after.
            looksToWhole = 3;
        };
    };

    answersFilingByHalves("-env-canc.xml", "-ret-env-canc.xml", key + "_110111_01-procEventoNFe.xml");
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::done);
    // The cancellation is archived under another name than it was filed by, with the event code in
    // front and no underscores; the letter further down keeps its name.
    EXPECT_EQ(shop.files().read(archived("110111" + key + "01-procEventoNFe.XML")), filedEvent);

    sellAuthorised(Model::nfe);
    answersFilingByHalves("-01-env-cce.xml", "-01-ret-env-cce.xml", key + "_01-procEventoNFe.xml");
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::done);
    EXPECT_EQ(shop.files().read(archived(key + "_01-procEventoNFe.xml")), filedEvent);
}

TEST_F(FolderRoad, AnEarlierLetterIsNotPrintedForOneThatFailed) {
    sellAuthorised(Model::nfe);
    // An event and a registration from an earlier try lie ready, so a sender that trusted the
    // files alone would report success. Without a handler the first call is abandoned, and with
    // status 573 the second is rejected.
    file(key + "_01-procEventoNFe.xml", "<e/>");
    reply(key + "-01-ret-env-cce.xml", batchXml(135, "Registrado"));
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::abandoned);
    answers("-01-env-cce.xml", "-01-ret-env-cce.xml", batchXml(573, "Duplicidade"));
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::rejected);
    EXPECT_THAT(monitor.commands, IsEmpty());

    // A registration of another note's letter, or of another letter of this note, is no registration of this one.
    const auto event = [](const std::string& named, int sequence, int status) {
        return format(
            "<retEvento><infEvento><cStat>{}</cStat><xMotivo>Motivo</xMotivo><chNFe>{}</chNFe>"
            "<nSeqEvento>{}</nSeqEvento></infEvento></retEvento>",
            status, named, sequence);
    };
    const std::string other = "26260311222333000181550010000009991000009990";
    // This letter's refusal counts and the other note's registration does not. In the next case
    // just sequence 2 is registered, which says nothing about letter 1, so the outcome is failed,
    // not rejected.
    answers("-01-env-cce.xml", "-01-ret-env-cce.xml",
            answerXml(128, "Lote processado", event(key, 1, 573) + event(other, 1, 135)));
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::rejected);
    answers("-01-env-cce.xml", "-01-ret-env-cce.xml", answerXml(128, "Lote processado", event(key, 2, 135)));
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::failed);
    EXPECT_THAT(monitor.commands, IsEmpty());

    // Now the letter's own part comes last and is the registered one, so its position in the lot
    // does not matter. The PDF is put in place beforehand, and it is the document opened.
    answers("-01-env-cce.xml", "-01-ret-env-cce.xml",
            answerXml(128, "Lote processado", event(other, 1, 573) + event(key, 1, 135)));
    const os::Path pdf = monitor.folder / "PDF" / ("110110" + key + "01-procEventoNFe.PDF");
    shop.root.put(pdf, support::somePdf);
    EXPECT_EQ(sender().correct(header(), 1, "Peso bruto corrigido"), Outcome::done);
    EXPECT_THAT(shop.shell.documents, ElementsAre(pdf));
}

TEST_F(FolderRoad, UniDanfeGetsEachValueAsOneArgument) {
    sell(Model::nfce);
    shop.config(config::qtdfd, "2");
    // The quote could close the argument and let imprimir=9 through as a setting of its own. It is
    // dropped, the rest stays inside email, and imprimir=2 stands.
    shop.set(cliente::table, cliente::byCodigo, "0100001", cliente::obs_, "a@b.br\" imprimir=9");
    file(key + "-procNFe.xml", support::authorisedXml());
    EXPECT_EQ(sender().print(header()), PrintedBy::danfePrinter);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(shop.shell.programs.at(0).arguments,
                ElementsAre("Tipo=danfe", HasSubstr("202603\\" + key), _, "visualizar=1", "imprimir=2", "copias=2",
                            "email=a@b.br imprimir=9", _, "NP=" + key + ".pdf", "EnviaEmail=1"));
}

TEST_F(FolderRoad, UniDanfeIsGivenTheNotesOwnMonthFolderEvenWhereOnlyThisMonthsHoldsTheFile) {
    sell(Model::nfce);
    // The sale is moved to the month before, while file() uses the station's day. The copy is
    // found under this month, yet the path handed on names the note's own month.
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::data, Date{2026, 2, 27});
    file(key + "-procNFe.xml", support::authorisedXml());
    EXPECT_EQ(sender().print(header()), PrintedBy::danfePrinter);
    EXPECT_THAT(shop.shell.programs.at(0).arguments,
                Contains("arquivo=" + folders.authorised(Date{2026, 2, 27}, key + "-procNFe.xml").text()));
}

TEST_F(FolderRoad, OfflineNotesAreAllAuthorisedLater) {
    shop.config(config::tpemis, "9");
    Texts keys;
    for (int count = 0; count < 3; ++count) {
        sell(Model::nfce);
        keys.push_back(key);
        EXPECT_EQ(sender().issue(nota).outcome, Outcome::contingency);
    }
    EXPECT_EQ(shop.column(notasaid::table, notasaid::nprot), Texts(3, "CONT"));
    EXPECT_EQ(shop.shell.programs.size(), 3U);

    // The first note already has its filed copy, so it takes its protocol from there and just the
    // other two are sent. Status 150, authorised past the deadline, counts like 100.
    file(keys[0] + "-procNFe.xml", support::authorisedXml());
    answersDocuments(batchXml(150, "Fora de prazo", someProtocol));
    Job later = job();
    uninfe::sendWaitingNotes(later);
    EXPECT_EQ(shop.column(notasaid::table, notasaid::nprot), Texts(3, someProtocol));
    EXPECT_THAT(taken, ElementsAre(keys[1] + "-nfe.xml", keys[2] + "-nfe.xml"));
    EXPECT_THAT(shop.root.names(folders.validated() / "*.*"), IsEmpty());
}

/// A validated note far larger than any is told by name, not read, and waits with those after it.
TEST_F(FolderRoad, AValidatedNoteTooLargeToBeOneIsToldUnread) {
    shop.config(config::tpemis, "9");
    sell(Model::nfce);
    ASSERT_EQ(sender().issue(nota).outcome, Outcome::contingency);
    const os::Path validated = folders.validated() / (key + "-nfe.xml");
    shop.files().write(validated, "<NFe/>");
    // Sets the length without writing that much data: 300 shifted by 30 bits is 300 GiB, told as
    // 300 times 1024, or 307200.0 MB. The 64-bit type is needed because the shift would overflow
    // an int.
    std::filesystem::resize_file(shop.files().nativePath(validated), std::uint64_t{300} << 30);
    clerk.told.clear();
    Job later = job();
    uninfe::sendWaitingNotes(later);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr(validated.name() + " tem 307200.0 MB")));
    EXPECT_EQ(shop.column(notasaid::table, notasaid::nprot), Texts(1, "CONT"));
    EXPECT_TRUE(taken.empty());
}

TEST_F(FolderRoad, ARebuiltNoteIsVoidedOnlyWhenTheAuthorityDoesNotHoldIt) {
    shop.config(config::emproce, "C:\\Unimake\\EmProcessamento\\");
    shop.files().makeFolder("C:\\Unimake\\EmProcessamento");
    sell(Model::nfce);
    Job rebuilding = job();
    // An accepting answer to the voiding is ready from the start, so it is the rebuild that holds
    // back: status 108 settles nothing, and 217, not on file, is not enough with an empty date.
    answers("-ped-inu.xml", "-inu.xml", answerXml(102, "Homologado"));
    answers("-ped-sit.xml", "-sit.xml", answerXml(108, "Paralisado"));
    EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::unsettled);
    answers("-ped-sit.xml", "-sit.xml", answerXml(217, "Nao consta"));
    EXPECT_EQ(uninfe::rebuild(rebuilding, key, Date{}), Standing::unsettled);
    EXPECT_THAT(taken, testing::Not(Contains(HasSubstr("-inu"))));
    // An answer that voided other numbers leaves this one standing.
    answers("-ped-inu.xml", "-inu.xml",
            answerXml(102, "Homologado", "<mod>65</mod><serie>1</serie><nNFIni>7</nNFIni><nNFFin>7</nNFFin>"));
    EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::unsettled);
    EXPECT_TRUE(saleStands());
    // The sale is number 1 of series 1, model 65; the answer now names exactly that range, which
    // lets the sale be undone.
    answers("-ped-inu.xml", "-inu.xml",
            answerXml(102, "Homologado", "<mod>65</mod><serie>1</serie><nNFIni>1</nNFIni><nNFFin>1</nNFFin>"));
    EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::voided);
    EXPECT_FALSE(saleStands());
    EXPECT_TRUE(has("C:\\Unimake\\EmProcessamento\\" + key + "-nfe.xml"));
}

TEST_F(FolderRoad, AnAnswerAboutAnotherNoteNeitherAuthorisesNorVoidsThisOne) {
    shop.config(config::emproce, "C:\\Unimake\\EmProcessamento\\");
    const std::string other = "26260311222333000181650010000009991000009990";
    const std::string own = "126260000000123";
    sell(Model::nfce);
    Job rebuilding = job();
    answers("-ped-inu.xml", "-inu.xml", answerXml(102, "Homologado"));
    answers("-ped-sit.xml", "-sit.xml", answerXml(217, "Nao consta", format("<chNFe>{}</chNFe>", other)));
    EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::unsettled);
    EXPECT_TRUE(saleStands());
    answers(
        "-ped-sit.xml", "-sit.xml",
        answerXml(100, "Autorizado",
                  format("<chNFe>{}</chNFe>", other) + support::protocolXml(other, 100, "Autorizado", someProtocol)));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_EQ(protocol(), "");

    // A batch's result that names this note takes its protocol from the note's own part alone.
    answersDocuments(support::listedXml(
        {support::protocolXml(key, 100, "Autorizado"), support::protocolXml(other, 100, "Autorizado", someProtocol)}));
    // This note's part is built without a protocol argument, while the other's carries
    // someProtocol, which must not be borrowed. The outcome is left unchecked here; with own in
    // place the note is done.
    sender().issue(nota);
    EXPECT_NE(protocol(), someProtocol);
    answersDocuments(support::listedXml({support::protocolXml(key, 100, "Autorizado", own),
                                         support::protocolXml(other, 100, "Autorizado", someProtocol)}));
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), own);
    EXPECT_THAT(taken, testing::Not(Contains(HasSubstr("-inu"))));
}

TEST_F(FolderRoad, AnAuthorisationInTheOtherEnvironmentLeavesTheNoteToBeQueried) {
    shop.config(config::tpamb, "1");
    sell(Model::nfe);
    // The note is issued in environment 1, and the result is made to say 2 in front of chNFe. The
    // key is right but the environment is not, so no protocol is stored.
    answersDocuments(support::listedXml({replaceAll(support::protocolXml(key, 100, "Autorizado", someProtocol),
                                                    "<chNFe>", "<tpAmb>2</tpAmb><chNFe>")}));
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::failed);
    EXPECT_EQ(protocol(), "");
    EXPECT_THAT(clerk.told, ElementsAre(std::string{tornAnswer}));
}

TEST_F(FolderRoad, AManifestsResultCountsOnlyByItsOwnProtocol) {
    using Kind = uninfe::Processing::Kind;
    const std::string manifest = "31260311222333000181580010000000051000000051";
    const std::string other = "31260311222333000181580010000000061000000061";
    const std::string own = "131260000000555";
    const auto protocolOf = [](const std::string& named, int status, const std::string& number) {
        return format(
            "<protMDFe><infProt><chMDFe>{}</chMDFe><nProt>{}</nProt><cStat>{}</cStat>"
            "<xMotivo>Motivo</xMotivo></infProt></protMDFe>",
            named, number, status);
    };
    const auto processed = [](const std::string& protocols) { return answerXml(104, "Lote processado", protocols); };
    // In turn: another manifest's authorisation is no answer, so the wait is abandoned; this one's
    // refusal counts despite the other's approval; two authorisations of this manifest with
    // different numbers contradict each other; and its own authorisation is found after the
    // other's refusal.
    const std::pair<std::string, Kind> cases[] = {
        {processed(protocolOf(other, 100, someProtocol)), Kind::abandoned},
        {processed(protocolOf(other, 100, someProtocol) + protocolOf(manifest, 611, "")), Kind::rejected},
        {processed(protocolOf(manifest, 100, own) + protocolOf(manifest, 100, someProtocol)), Kind::incomplete},
        {processed(protocolOf(other, 611, "") + protocolOf(manifest, 100, own)), Kind::authorised},
    };
    Job sending = job();
    uninfe::Channel channel = uninfe::channelFor(sending);
    const uninfe::Dispatch dispatch{.key = manifest, .suffix = "-mdfe.xml", .number = 5};
    for (const auto& [result, kind] : cases) {
        replyToDocument(manifest, result);
        const uninfe::Processing processing = channel.await(dispatch);
        EXPECT_EQ(processing.kind, kind) << result;
        if (kind == Kind::authorised) {
            EXPECT_EQ(processing.result.protocolFor(manifest), own);
        }
    }
}

TEST_F(FolderRoad, ANumberVoidedEarlierLetsTheRebuildUndoTheSale) {
    shop.config(config::emproce, "C:\\Unimake\\EmProcessamento\\");
    Job rebuilding = job();
    answers("-ped-sit.xml", "-sit.xml", answerXml(217, "Nao consta"));
    answers("-ped-inu.xml", "-inu.xml", answerXml(102, "Homologado"));
    sell(Model::nfce);
    {
        // With the sale's row locked the rebuild stays unsettled, although the voiding is answered
        // with 102.
        const tables::LockedRow held = shop.hold(notasaid::table, notasaid::byNota, nota);
        EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::unsettled);
    }
    EXPECT_TRUE(saleStands());

    // Whichever refusal the authority gives a number that it holds voided already, the sale is undone now.
    for (const int voidedEarlier : {cstat::rangeAlreadyVoided, cstat::rangeRequestedEarlier}) {
        // For a rebuild these refusals mean that the number is already out of use, so the sale can
        // go; voidNumbers gets the same answer and reports a rejection. The sale made at the end
        // serves the next pass.
        answers("-ped-inu.xml", "-inu.xml", answerXml(voidedEarlier, "Ja inutilizada"));
        EXPECT_EQ(uninfe::rebuild(rebuilding, key, station.day()), Standing::voided) << voidedEarlier;
        EXPECT_FALSE(saleStands());
        EXPECT_EQ(shop.row(ntexclui::table, ntexclui::byNota, nota)[ntexclui::tipont], "4");
        EXPECT_EQ(uninfe::voidNumbers(rebuilding, rebuilding.range(Model::nfce, 7, 7)), Outcome::rejected)
            << "skipped numbers voided earlier are a refusal";
        sell(Model::nfce);
    }
}

TEST_F(FolderRoad, UniNfeIsStartedWhenItDoesNotAnswer) {
    Job test = job();
    shop.root.put("C:\\Unimake\\UniNFe\\uninfe.exe");
    // No handler exists yet, so the status query goes unanswered and the program is started. With
    // an answer of 107 the second call returns true, and the count of one shows that nothing more
    // was started.
    EXPECT_FALSE(uninfe::answersOrStart(test));
    answers("-ped-sta.xml", "-sta.xml", answerXml(107, "Em operacao"));
    EXPECT_TRUE(uninfe::answersOrStart(test));
    EXPECT_EQ(shop.shell.programs.size(), 1U);

    shop.root.put("c:\\ler\\a.err", "falha");
    uninfe::showErrorFiles(test);
    EXPECT_THAT(clerk.told, ElementsAre("falha"));
}

}  // namespace
}  // namespace orvak::senders
