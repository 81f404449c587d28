#include "fiscal/senders/update.h"

#include "support/shop/shop.h"

namespace orvak::senders {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Update : public support::ShopTest {
protected:
    Update() {
        shop.setting("atualizacao.endereco", "https://exemplo.br");
        shop.setting("atualizacao.chave", "hDhjWsR+I8aiGp7nIFtXxOlbzMR/yCcHd6oTyRfqb+E=");
    }

    /// Why the program went on; empty when it ended.
    std::string install() {
        std::string failure;
        cashier.start([&] { failure = installUpdate(station, fetch).message(); }).expectFinished();
        return failure;
    }

    std::map<std::string, std::string> published{
        {"versao.bat", "script"},
        {"versao.bat.sig", "q6LpEO00q5or7BkgFEpDUQ64QPzFSi4Cst0nLBI/RFDgrUAfxZht2qu2dPsUUcpI7rOJUBQJF6eCLTu8dKcjAw=="},
        {"versao.exe", "installer"},
        {"versao.exe.sig", "zmyvTVZb1iha5AdufDe+Bjyr4aXQ8trLATQaeEchl4qoyAZazvghUhYjjhzfO/hH1nHOyB9ituiwQWc92thTDA=="}};
    const Fetch fetch = [this](const net::HttpRequest& request) {
        return net::HttpResponse{200, "", published[os::Path{request.url}.name()]};
    };
};

TEST_F(Update, RunsWhatThePublisherSignedAndEndsTheProgram) {
    ASSERT_TRUE(downloadUpdateScript(station, fetch));
    EXPECT_EQ(install(), "");
    EXPECT_THAT(shop.shell.batches, ElementsAre(os::Path{"c:\\ORVAK-e\\versao.bat"}));
    EXPECT_EQ(shop.files().read("versao.exe"), "installer");
}

TEST_F(Update, RunsNothingElse) {
    shop.root.put("versao.bat", "planted");
    EXPECT_THAT(install(), HasSubstr("assinatura de versao.bat"));
    ASSERT_TRUE(downloadUpdateScript(station, fetch));
    published["versao.exe"] = "tampered";
    EXPECT_THAT(install(), HasSubstr("assinatura de versao.exe"));
    shop.setting("atualizacao.endereco", "http://exemplo.br");
    EXPECT_THAT(install(), HasSubstr("https"));
    EXPECT_THAT(shop.shell.batches, IsEmpty());
    EXPECT_FALSE(shop.files().exists("versao.exe"));
}

}  // namespace
}  // namespace orvak::senders
