/*
 * Tests the monitor's side of sending: how a command is spelt, how a reply is judged, and how a
 * `Channel` trades the two through a pair of files. The first tests work on plain strings. Those
 * on the `MonitorChannel` fixture run a real channel in a temporary folder, where a scripted clerk
 * stands in for the operator and a scripted monitor for the program that answers. Many replace the
 * clerk's `peers` hook to decide when a reply appears, grows or stays away.
 */
#include "fiscal/senders/acbr/channel.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"
#include "support/basics/temporary_root.h"
#include "support/senders/scripted_peers.h"

namespace orvak::senders::acbr {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// The argument tries to close its own quotes and start a second command `Y`. Inner double quotes
// become single ones, a line break becomes one space and the ends are trimmed, so only the quotes
// that `Command` adds delimit anything. `lines` joins its elements with real breaks but flattens a
// break inside one. `bare` has no quotes to protect it, so commas and parentheses each become a
// space.
TEST(MonitorCommand, NoArgumentCanEndItselfOrTheCommand) {
    EXPECT_EQ(Command{"X"}.quoted(" a\",\"b\")\r\nY(\"c ").number(41).text(), "X(\"a','b') Y('c\",41)");
    EXPECT_EQ(Command{"X"}.lines({"", "[A]", "b=1\nc=2"}).text(), "X(\"\r\n[A]\r\nb=1 c=2\")");
    EXPECT_EQ(Command{"X"}.bare("A, B (C)").text(), "X(A  B  C )");
    EXPECT_EQ(Command{"EMAIL.Novo"}.text(), "EMAIL.Novo");
}

// The accepting line may be indented and need not come first. The `OK` inside `TOKEN` does not
// count, since the line begins with `ERRO`.
TEST(MonitorReply, IsAcceptedOnlyByALineThatBeginsWithOk) {
    EXPECT_TRUE(Reply{"aviso\r\n  OK: assinado\r\n"}.accepted());
    EXPECT_FALSE(Reply{"ERRO: TOKEN invalido\r\n"}.accepted());
}

// The 103 under `[ENVIO]` is passed over for the 100 under `[RETORNO]`. Where 539 comes before
// 100, the earlier one decides. The message then starts at that status, leaving out `A=1`, and
// each of its lines ends in a form feed.
TEST(MonitorReply, JudgesASendByTheFirstStatusOfItsResult) {
    using enum SendVerdict::Kind;
    struct Case {
        std::string reply;
        SendVerdict::Kind kind;
        std::string protocolOrMessage;
    };
    for (const auto& [reply, kind, text] : std::vector<Case>{
             // Sixteen digits are no protocol, nor are their first fifteen.
             {"OK\n[ENVIO]\nCStat=103\n[RETORNO]\nCStat=100\nNProt=1322600000007779\n", authorised, ""},
             {"OK\n[ENVIO]\nCStat=103\n[RETORNO]\nCStat=100\nNProt=132260000000777\n", authorised, "132260000000777"},
             {"OK\nCStat=100\nnProt=132260000000777\n", authorised, "132260000000777"},
             {"OK\n[RETORNO]\nCStat=100\nNProt=13226", authorised, ""},
             {"OK\n[RETORNO]\nA=1\nCStat=539\nXMotivo=Dup\nCStat=100", rejected, "CStat=539\fXMotivo=Dup\fCStat=100\f"},
             {"ERRO: Falha na conexao\n", unclear, "ERRO: Falha na conexao\n"},
             {"OK\n[RETORNO]\n", unclear, std::string{senders::tornAnswer}}}) {
        // None of these replies names a key, so there is no section of the note's own to go by.
        const SendVerdict verdict = judgeSend(Reply{reply}, std::string(44, '1'));
        EXPECT_EQ(verdict.kind, kind) << reply;
        // Joined, the two are checked at once: a row that expects only a protocol also proves that
        // the message is empty.
        EXPECT_EQ(verdict.protocol + verdict.message, text);
    }
}

// In a batch, the status under `[RETORNO]` and the sections of other notes say nothing about ours.
// A 302 in our section rejects the note although its neighbour has a 100 with a protocol.
TEST(MonitorReply, JudgesANoteOfABatchByItsOwnSectionAlone) {
    using enum SendVerdict::Kind;
    const std::string ours(44, '3');
    const std::string other(44, '4');
    // A complete authorisation with a protocol ending in 777, while ours end in 888 or 999. If the
    // judge took the neighbour's, the row's text would show it.
    const std::string othersSection = "[NFE1]\nChNFe=" + other + "\nCStat=100\nNProt=132260000000777\n";
    const auto ownSection = [&](const std::string& status, const std::string& protocol) {
        return "[NFE3]\nChNFe=" + ours + "\nCStat=" + status + "\nNProt=" + protocol + "\n";
    };
    struct Case {
        std::string reply;
        SendVerdict::Kind kind;
        std::string protocolOrMessage;
        // Expected where the reply holds an authorisation that cannot be pinned to our note, or
        // where our own sections contradict each other. Rows that omit it assert false, among them
        // a section of ours with no status and an authorisation without a usable protocol.
        bool mustQuery = false;
    };
    for (const auto& [reply, kind, text, mustQuery] : std::vector<Case>{
             {"OK\n[RETORNO]\nVersao=4.00\n" + othersSection + "[NFE2]\nChNFe=" + ours +
                  "\nCStat=302\nXMotivo=Uso Denegado\nNProt=\n",
              rejected, "CStat=302\fXMotivo=Uso Denegado\fNProt=\f"},
             {"OK\n[RETORNO]\nCStat=100\n[NFE2]\nCStat=110\nChDFe=" + ours + "\nNProt=\n" + othersSection, rejected,
              "CStat=110\fChDFe=" + ours + "\fNProt=\f"},
             {"OK\n[RETORNO]\nCStat=104\n" + othersSection + "[NFE2]\nChNFe=" + ours +
                  "\nCStat=100\nNProt=132260000000888\n",
              authorised, "132260000000888"},
             {"OK\n[RETORNO]\nCStat=104\n[NFE2]\nChNFe=" + ours + "\nCStat=100\n" + othersSection, authorised, ""},
             {"OK\n[RETORNO]\nCStat=100\n" + othersSection, unclear, std::string{senders::tornAnswer}, true},
             {"OK\n[RETORNO]\n" + othersSection + "[NFE2]\nChNFe=" + ours + "\n", unclear,
              std::string{senders::tornAnswer}},
             // Two sections of one note: the same word twice stands, different words leave it to the query.
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("100", "132260000000888") + othersSection +
                  ownSection("100", "132260000000888"),
              authorised, "132260000000888"},
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("100", "132260000000888") + ownSection("302", ""), unclear,
              std::string{senders::tornAnswer}, true},
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("302", "") + ownSection("100", "132260000000888"), unclear,
              std::string{senders::tornAnswer}, true},
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("100", "132260000000888") +
                  ownSection("100", "132260000000999"),
              unclear, std::string{senders::tornAnswer}, true},
             // A protocol is exactly fifteen digits: one longer or shorter leaves the note without one.
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("100", "1322700000000029"), authorised, ""},
             {"OK\n[RETORNO]\nCStat=104\n" + ownSection("100", "13227000000000"), authorised, ""},
             {"OK\n[RETORNO]\nCStat=100\nNProt=1322700000000029\n", authorised, ""},
             // A section that gives the key twice is one section.
             {"OK\n[RETORNO]\nCStat=104\n[NFE1]\nChNFe=" + ours + "\nCStat=100\nChDFe=" + ours +
                  "\nNProt=132260000000888\n",
              authorised, "132260000000888"}}) {
        const SendVerdict verdict = judgeSend(Reply{reply}, ours);
        EXPECT_EQ(verdict.kind, kind) << reply;
        EXPECT_EQ(verdict.protocol + verdict.message, text) << reply;
        EXPECT_EQ(verdict.mustQuery, mustQuery) << reply;
    }
}

// The members are declared in the order in which they depend on each other: the monitor needs the
// root, the pair needs the monitor's folder, and the channel keeps references to `clerk` and
// `owed`.
class MonitorChannel : public testing::Test {
protected:
    MonitorChannel() {
        // Lets the monitor act while the channel waits, all in one thread. A test that assigns its
        // own `peers` must call `monitor.step()` itself if commands are still to be taken.
        clerk.peers = [this] { monitor.step(); };
    }

    support::TemporaryRoot root;
    support::ScriptedAttendant clerk;
    support::ScriptedMonitor monitor{root.files()};
    OwedReplies owed;
    const FilePair pair = notePair(monitor.folder);
    Channel channel{root.files(), clerk, pair, owed};
};

// The old reply begins with OK, so `require` would have succeeded on it. Getting the error instead
// shows that `write` removed the file before it delivered the command.
TEST_F(MonitorChannel, SpeaksWindows1252AndIgnoresTheReplyThatWasLyingThere) {
    root.put(pair.reply, "OK: antiga\r\n");
    monitor.answer("X", "ERRO: não\r\n");
    EXPECT_EQ(channel.require(Command{"X"}.quoted("ação")).error().message(), "ERRO: não\r\n");
    EXPECT_THAT(monitor.commands, ElementsAre("X(\"ação\")"));
}

TEST_F(MonitorChannel, AReplyLargerThanAnyFailsTheExchangeNamingItUnread) {
    constexpr std::uint64_t size = std::uint64_t{300} << 20;
    monitor.answer("X", "OK: assinado\r\n");
    clerk.peers = [this] {
        monitor.step();
        // Grows the reply once it is there, and only while it is still smaller, without composing
        // 300 MB of text. 300 << 20 is 314572800 bytes, which the message gives as 300.0 MB.
        if (root.files().exists(pair.reply) && root.files().size(pair.reply) < size)
            std::filesystem::resize_file(root.files().nativePath(pair.reply), size);
    };
    const Result<Reply> reply = channel.require(Command{"X"});
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message(),
              format("O arquivo {} tem 300.0 MB ({} bytes), mais do que qualquer arquivo desse tipo: não foi lido",
                     root.files().absolute(pair.reply).text(), size));
}

TEST_F(MonitorChannel, WaitsForTheRestOfAReply) {
    const std::string key(44, '1');
    std::vector<std::string> pieces{"OK: Lote\r\n", "[RETORNO]\r\nCStat=100\r\n", "NProt=13226", "0000000777\r\n"};
    std::size_t looks = 0;
    clerk.peers = [&] {
        // Adds one piece at every fifth look: at 0, 5, 10 and 15. After the second there is a
        // status 100 but no protocol, and the third breaks off in the middle of a line, so only
        // the fourth completes the reply: 13226 and 0000000777 make the fifteen digits.
        if (looks % 5 == 0 && looks / 5 < pieces.size()) root.files().append(pair.reply, pieces[looks / 5]);
        ++looks;
    };
    EXPECT_EQ(channel.ask(Command{"X"}, {.line = "CStat"})->protocol(), "132260000000777");

    // The line that names the note may come after the protocol.
    pieces.push_back("ChNFe=" + key + "\r\n");
    // This `peers` never takes a command, so the first one is still there, and the second `ask`
    // would wait for it to go before writing its own.
    root.files().remove(pair.command);
    looks = 0;
    const Result<Reply> named = channel.ask(Command{"X"}, {"CStat", key});
    ASSERT_TRUE(named) << named.error().message();
    EXPECT_TRUE(named->names(key));
}

// The first piece already has the status line, an authorisation, a protocol and our key, so a
// check of the reply as a whole would end the wait there. Only the check of the note's own section
// holds out for the protocol ending in 888.
TEST_F(MonitorChannel, WaitsForTheRestOfTheNotesOwnSection) {
    const std::string ours(44, '1');
    // Another note's protocol comes first; the note's own section breaks off after its status, for a while.
    const std::vector<std::string> pieces{
        "OK: Lote\r\n[RETORNO]\r\nCStat=104\r\n[NFE1]\r\nChNFe=" + std::string(44, '2') +
            "\r\nCStat=100\r\nNProt=132260000000777\r\n[NFE2]\r\nChNFe=" + ours + "\r\nCStat=100\r\n",
        "XMotivo=Autorizado o uso da NF-e\r\nNProt=132260000000888\r\n"};
    std::size_t looks = 0;
    clerk.peers = [&] {
        if (looks % 20 == 0 && looks / 20 < pieces.size()) root.files().append(pair.reply, pieces[looks / 20]);
        ++looks;
    };
    const Result<Reply> reply = channel.ask(Command{"X"}, {"CStat", ours});
    ASSERT_TRUE(reply) << reply.error().message();
    const SendVerdict verdict = judgeSend(*reply, ours);
    EXPECT_EQ(verdict.kind, SendVerdict::Kind::authorised);
    EXPECT_EQ(verdict.protocol, "132260000000888");
}

TEST_F(MonitorChannel, NeverOverwritesACommandThatWasNotTaken) {
    // Nobody takes commands here. FIRST is written and its post succeeds even though no reply
    // comes within the limit. SECOND waits for the file to go until the clerk gives up, which
    // marks the channel as broken, and THIRD is then dropped without a wait.
    clerk.peers = [] {};
    EXPECT_TRUE(channel.post(Command{"FIRST"}, 2s));
    EXPECT_FALSE(channel.post(Command{"SECOND"}, 2s));
    EXPECT_FALSE(channel.post(Command{"THIRD"}, 2s));
    EXPECT_EQ(root.files().read(pair.command), "FIRST");
    EXPECT_EQ(clerk.escapes, 1) << "one Esc leaves all that was left to do";
}

// The failed write returns from `ask` before it starts to wait for a reply, so the operator has
// nothing to escape from.
TEST_F(MonitorChannel, DoesNotWaitOnACommandThatItCouldNotWrite) {
    root.files().removeFolder(monitor.folder, monitor.folder.parent());
    EXPECT_THAT(channel.ask(Command{"X"}).error().message(), HasSubstr("Não foi possível gravar o arquivo"));
    EXPECT_EQ(clerk.escapes, 0);
}

// Giving up on SLOW leaves its reply file noted in `owed`. The next command first waits a while
// for that reply and clears it away, so that it is not read as the answer to NEXT.
TEST_F(MonitorChannel, TakesNoLateReplyForTheNextCommands) {
    monitor.answer("SLOW", "");
    EXPECT_EQ(channel.ask(Command{"SLOW"}).error().number(), ErrorNumber::cancelled);

    int looks = 0;
    clerk.peers = [&] {
        // The late reply turns up at the third look, and the monitor resumes only after it. Taken
        // for NEXT's answer, it would give `OK: slow`.
        if (++looks == 3) root.put(pair.reply, "OK: slow\r\n");
        if (looks > 3) monitor.step();
    };
    monitor.answer("NEXT", "ERRO: next\r\n");
    // A new channel on the same `owed`: the debt has to outlast the channel that incurred it.
    EXPECT_EQ(Channel(root.files(), clerk, pair, owed).ask(Command{"NEXT"})->text(), "ERRO: next\r\n");
}

// The reply is complete and accepted but names another note, so `ask` removes it and goes on
// waiting. Nothing else arrives, and the call fails.
TEST_F(MonitorChannel, PassesOverAReplyAboutAnotherNote) {
    const std::string ours(44, '1');
    monitor.answer("X", format("OK\r\nCStat=135\r\nChNFe={}\r\n", std::string(44, '2')));
    EXPECT_FALSE(channel.ask(Command{"X"}, {"CStat", ours}));
}

// The name of the key line may be in either case, but its value must be the key exactly: one digit
// more does not count, nor does the key inside `XMotivo`. Without such a line the error is
// `malformedData`, because it is unknown what was registered for our note.
TEST_F(MonitorChannel, TakesAnAuthorisationOnlyWithTheKeyOfItsNote) {
    const std::string ours(44, '1');
    const std::string authorised = "OK\r\n[RETORNO]\r\nCStat=100\r\nNProt=132260000000777\r\n";
    for (const auto& [keyLine, taken] :
         std::vector<std::pair<std::string, bool>>{{"ChNFe=" + ours, true},
                                                   {"chdfe=" + ours, true},
                                                   {"", false},
                                                   {"ChNFe=" + ours + "0", false},
                                                   {"XMotivo=Autorizado " + ours, false}}) {
        monitor.answer("X", authorised + keyLine + "\r\n");
        const Result<Reply> reply = channel.ask(Command{"X"}, {"CStat", ours});
        EXPECT_EQ(reply.ok(), taken) << keyLine;
        if (!taken) {
            EXPECT_EQ(reply.error().number(), ErrorNumber::malformedData) << keyLine;
        }
        // Where no key line is asked for, as of a CT-e, the status and protocol make the authorisation.
        monitor.answer("X", authorised + keyLine + "\r\n");
        EXPECT_TRUE(channel.ask(Command{"X"}, {"CStat", ours, false})) << keyLine;
    }
    monitor.answer("X", authorised + "ChNFe=" + std::string(44, '2') + "\r\n");
    // Waiving the key line does not waive a contrary one: a reply that names another note is still
    // passed over.
    EXPECT_FALSE(channel.ask(Command{"X"}, {"CStat", ours, false}));
}

// Esc is down from the start, yet a reply that ends its line is still delivered. The second one
// breaks off in mid-line, does not count as whole, and leaves the wait to end as cancelled.
TEST_F(MonitorChannel, AWholeReplyWinsOverEsc) {
    clerk.holdsEscape = true;
    EXPECT_TRUE(channel.require(Command{"X"}));
    monitor.answer("X", "OK: pela met");
    EXPECT_EQ(channel.require(Command{"X"}).error().number(), ErrorNumber::cancelled);
}

}  // namespace
}  // namespace orvak::senders::acbr
