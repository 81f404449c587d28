#include "fiscal/senders/distribution.h"

#include <filesystem>

#include "data/tables/filial.h"
#include "data/tables/nfexml.h"
#include "data/tables/nsu.h"
#include "support/senders/sender_test.h"

namespace orvak::senders {
namespace {

using namespace data;
using testing::ElementsAre;

class SuppliersNotes : public support::SenderTest {
protected:
    SuppliersNotes() : SenderTest{"A"} {
        shop.components.installed = {{"NFeX.spdNFeX", object}};
        object->answer("ConsultarDistribuicaoDFe",
                       "<retDistDFeInt><ultNSU>000000000000004</ultNSU><docZip>whole</docZip><docZip>summary</docZip>"
                       "<docZip>event</docZip><docZip>hostile</docZip></retDistDFeInt>");
        object->script["DescompactarXmlZip"] = [this](auto& arguments) { return packed.at(arguments[0].text()); };
    }

    void download() {
        cashier.start([&] { EXPECT_TRUE(Distribution{station}.downloadAll()); });
        cashier.expectMessageWith("retDistDFeInt").expectFinished();
    }

    const std::string whole = std::string(44, '3');
    const std::map<std::string, std::string> packed{
        {"whole",
         "<nfeProc><dhEmi>2026-03-05T10:00:00-03:00</dhEmi><emit>\n<CNPJ>99888777000166</CNPJ>"
         "<xNome>A &amp; B</xNome></emit><vNF>1234.50</vNF><chNFe>" +
             whole + "</chNFe></nfeProc>"},
        {"summary", "<r><vNF>1</vNF><cSitNFe>1</cSitNFe><chNFe>" + std::string(44, '4') + "</chNFe></r>"},
        {"event", "<r><chNFe>" + std::string(44, '5') + "</chNFe></r>"},
        {"hostile", "<r><vNF>1</vNF><chNFe>..\\CONFIG</chNFe></r>"}};
    std::shared_ptr<support::ScriptedComponent> object = std::make_shared<support::ScriptedComponent>();
};

TEST_F(SuppliersNotes, KeepsEachWholeNoteOnceAndAsksAgainNextTime) {
    download();
    download();
    // The second question goes on from the sequence number that the first answer reached.
    const auto asked = object->callsOf("ConsultarDistribuicaoDFe");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_THAT(asked[0], testing::EndsWith("|000000000000000|000000000000000)"));
    EXPECT_THAT(asked[1], testing::EndsWith("|000000000000004|000000000000000)"));
    EXPECT_THAT(shop.root.names(Distribution::folder() / "*-nfe.xml"), ElementsAre(whole + "-nfe.xml"));
    EXPECT_FALSE(has("C:\\ORVAK-E\\CONFIG-nfe.xml"));
    EXPECT_THAT(shop.column(nsu::table, nsu::nsuinit), ElementsAre("000000000000004"));

    const std::vector<tables::Row> log = Distribution{station}.openLog().rows().toVector();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ((Texts{log[0][nfexml::ide_demi], log[0][nfexml::ide_dsaien], log[0][nfexml::em_cnpj],
                     log[0][nfexml::em_xnome], log[0][nfexml::to_vnf]}),
              (Texts{"05/03/2026", "", "99888777000166", "A & B", "    1.234,50"}));
}

TEST_F(SuppliersNotes, FilesADownloadedNoteInTheSuppliersFolderOfTheMonthAndRefusesWhatIsNotThere) {
    download();
    Distribution distribution{station};
    const os::Path month = station.monthFolders().novodiretoriofor;
    const Result<os::Path> filed = distribution.fileForSupplier(whole);
    ASSERT_TRUE(filed);
    EXPECT_EQ(*filed, month);
    EXPECT_TRUE(has((month / (whole + "-nfe.xml")).text()));
    EXPECT_EQ(trim(distribution.openLog().rows().first()->get(nfexml::inf_infcpl)), month.text());

    EXPECT_FALSE(distribution.fileForSupplier(std::string(44, '8'))) << "no XML was downloaded for it";
    EXPECT_FALSE(distribution.fileForSupplier("..\\..\\CONFIG")) << "not a key";
    EXPECT_FALSE(has((month / (std::string(44, '8') + "-nfe.xml")).text()));
}

TEST_F(SuppliersNotes, BothQueriesNameTheCompanysOwnState) {
    tables::Table branches = station.open(filial::table);
    branches.update(*branches.rows().first(), [](tables::Row& row) { row.set(filial::uf, "SP"); }).orThrow();
    const tables::Row branch = station.filial();
    const std::string key(44, '7');
    EXPECT_TRUE(Distribution{station}.askForKey(key));
    EXPECT_TRUE(Distribution{station}.askAfter(""));
    const std::string cnpj = trim(branch[filial::cgc]);
    EXPECT_THAT(object->callsOf("ConsultarDistribuicaoDFeChave"),
                ElementsAre(format("ConsultarDistribuicaoDFeChave(35|{}|{})", cnpj, key)));
    EXPECT_THAT(object->callsOf("ConsultarDistribuicaoDFe"),
                ElementsAre(format("ConsultarDistribuicaoDFe(35|{}|000000000000000|000000000000000)", cnpj)));
}

TEST_F(SuppliersNotes, UnpacksASavedAnswerOrSaysThatTheComponentIsMissing) {
    shop.root.put("c:\\ORVAK-e\\descom.xml", "<r><docZip>event</docZip></r>");
    const auto installed = std::exchange(shop.components.installed, {});
    EXPECT_EQ(Distribution{station}.unpackSavedAnswer().error().number(), ErrorNumber::componentNotInstalled);
    shop.components.installed = installed;
    cashier.start([&] { EXPECT_TRUE(Distribution{station}.unpackSavedAnswer()); }).expectMessage(packed.at("event"));
    EXPECT_EQ(shop.files().read(Distribution::folder() / "NOTACON.XML"), packed.at("event"));

    // Far larger than any answer: told by name, not read.
    std::filesystem::resize_file(shop.files().nativePath("c:\\ORVAK-e\\descom.xml"), std::uint64_t{300} << 30);
    EXPECT_THAT(Distribution{station}.unpackSavedAnswer().error().message(),
                testing::HasSubstr("descom.xml tem 307200.0 MB"));
}

}  // namespace
}  // namespace orvak::senders
