#include <filesystem>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fiscal/senders/exchange/peer_files.h"
#include "support/basics/temporary_root.h"
#include "support/senders/scripted_peers.h"

// What our side takes out of a peer's folders, as each sender sweeps them.
namespace orvak::senders {
namespace {

const os::Path data{R"(C:\ORVAK-E\dados)"};

/// Where each sender sweeps, and what: UniNFe's folders, the ACBr monitor's, NFeUtil's and the components' logs.
struct Swept {
    os::Path folder;
    std::string pattern;
};
const Swept sweeps[]{
    {R"(C:\Unimake\UniNFe\11222333000181\Erro)", "*.*"},
    {R"(C:\Unimake\UniNFe\11222333000181\Retorno)", "*.ERR"},
    {R"(C:\nfe\retorno)", "3526-nfe.err"},
    {R"(C:\ACBrMonitorPLUS)", "SAI*.TXT"},
    {R"(C:\ACBrMonitorPLUS)", "ENT.TXT"},
    {R"(C:\ORVAK-E\log)", "*-sit.xml"},
};

class PeerFolders : public testing::Test {
protected:
    PeerFolders() {
        files.reserveForData(data);
        // Ours, under names that each sweep would take.
        for (const char* name :
             {"notasaid.dbf", "CONFIG.INI", "A.ERR", "3526-nfe.err", "SAIDA.TXT", "ENT.TXT", "1-sit.xml", "nota.xml"}) {
            root.put(data / name, name);
        }
    }
    std::map<std::string, std::string> ours() const {
        std::map<std::string, std::string> all;
        for (const os::Path& file : files.list(data / "*")) all[file.text()] = files.read(file);
        return all;
    }

    support::TemporaryRoot root;
    os::FileSystem& files = root.files();
    support::ScriptedAttendant attendant;
    /// Made once the data folder is reserved, which a copy of the drives knows from then on.
    PeerFiles peer() { return {files, attendant}; }
};

TEST_F(PeerFolders, ASweepOrARemovalTakesNoneOfOursThroughAFolderThatLeadsIntoOurs) {
    const std::map<std::string, std::string> before = ours();
    for (const Swept& swept : sweeps) {
        for (const os::Path& target : {data, os::Path{R"(C:\ORVAK-E)"}}) {
            SCOPED_TRACE(swept.folder.text() + "\\" + swept.pattern + " -> " + target.text());
            std::filesystem::remove_all(files.nativePath(swept.folder));
            root.link(swept.folder, target);
            peer().sweep(swept.folder / swept.pattern);
            if (swept.pattern.find('*') == std::string::npos) {
                EXPECT_EQ(peer().remove(swept.folder / swept.pattern).ok(), target != data);
            }
            EXPECT_EQ(ours(), before);
            std::filesystem::remove(files.nativePath(swept.folder));
        }
    }
}

TEST_F(PeerFolders, OnlyThePeersOwnPlainFilesGoFromItsFolder) {
    const os::Path folder{R"(C:\Unimake\UniNFe\11222333000181\Erro)"};
    root.put(folder / "a-nfe.xml", "do UniNFe");
    root.put(folder / "velho.dbf", "uma tabela");
    root.link(folder / "ligado.xml", data / "nota.xml");
    std::filesystem::create_hard_link(files.nativePath(data / "notasaid.dbf"), files.nativePath(folder / "b.xml"));
    peer().sweep(folder / "*.*");
    EXPECT_THAT(root.names(folder / "*"), testing::ElementsAre("b.xml", "ligado.xml", "velho.dbf"));
    EXPECT_FALSE(peer().remove(folder / "ligado.xml").ok());
    EXPECT_FALSE(peer().remove(folder / "b.xml").ok());
    EXPECT_TRUE(peer().remove(folder / "nenhum.xml").ok());
    EXPECT_EQ(files.read(data / "notasaid.dbf"), "notasaid.dbf");
}

}  // namespace
}  // namespace orvak::senders
