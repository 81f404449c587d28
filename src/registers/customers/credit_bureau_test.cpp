/*
 * Runs the credit queries against a local HTTP server and checks the request sent, the files kept
 * and what the cashier sees. Both services point at that one server, so the path of a request
 * tells which was used.
 */
#include "registers/customers/credit_bureau.h"

#include "support/basics/http_server.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

class CreditBureau : public support::ShopTest {
protected:
    CreditBureau() {
        for (const char* key : {"serasa.consulta", "serasa.homologacao"}) shop.setting(key, server.url(""));
        shop.setting("serasa.cnpj", "99");
        shop.setting("serasa.token", "abc");
    }

    support::HttpServer server;
    const os::Path lastAnswer = "C:\\ORVAK-E\\CONSULTA\\ret.htm";
};

TEST_F(CreditBureau, StoresAndShowsTheAnswer) {
    server.answer("/consultas/assincrona", {.body = "<p>Nada consta</p>"});
    cashier.start([&] { askCreditBureau(station); }).enter("52998224725").enter("7").enter("ana").enter("a&b c");
    cashier.expectScreen("FORMHTM").expectText("Nada consta");
    // The ampersand in the password must arrive escaped, or it would begin a new parameter.
    EXPECT_EQ(server.requests().at(0).target,
              "/consultas/assincrona?login=ana&senha=a%26b%20c&tipo=7&documento=52998224725&cnpjSh=99&tokenSh=abc");
    EXPECT_EQ(shop.files().read(lastAnswer), "<p>Nada consta</p>");
    // 37800 is the second of the day at 10:30:00, written after the document's eleven digits.
    EXPECT_TRUE(shop.files().exists("C:\\ORVAK-E\\CONSULTA\\202603\\CON5299822472537800.htm"));
}

TEST_F(CreditBureau, AnErrorPageIsKeptAndTheDocumentCannotLeadElsewhere) {
    server.answer("/production/consultas/homologacao", {.body = "Recusado", .status = 500});
    cashier.start([&] { queryCreditBureau(station, {.document = "\\..\\..\\12"}, BureauService::homologation); });
    // Only the 12 is left of the document, followed by 37800. The body is stored in spite of
    // status 500.
    EXPECT_EQ(shop.files().read("C:\\ORVAK-E\\CONSULTA\\202603\\CON1237800.htm"), "Recusado");
}

TEST_F(CreditBureau, WithoutAPageNothingIsStoredAndThePasswordIsNotShown) {
    // A default answer and one cut off midway both count as no page, so neither may leave a file
    // behind.
    for (const support::HttpAnswer& answer : {support::HttpAnswer{}, {.body = "Nada consta", .cut = true}}) {
        server.answer("/consultas/assincrona", answer);
        cashier.start([&] { queryCreditBureau(station, {.document = "1", .password = "segredo"}); });
        cashier.answer(support::Answer::ok).expectFinished();
    }
    EXPECT_FALSE(shop.files().exists(lastAnswer));
    EXPECT_THAT(cashier.transcript(), Each(Not(testing::HasSubstr("segredo"))));
}

TEST_F(CreditBureau, TheSampleComesThroughTheComponent) {
    struct XmlHttp : os::Component {
        os::Variant get(std::string_view) override { return url; }
        void set(std::string_view, const os::Variant&) override {}
        os::Variant callByReference(std::string_view method, std::vector<os::Variant>& arguments) override {
            // Keeps the address given to `open`, which `get` hands back as the response text, so
            // the test can see what was requested.
            if (method == "open") url = arguments.at(1).text();
            return {};
        }
        std::string url;
    };
    // The component is not installed yet, so creating it fails and the error is returned.
    EXPECT_FALSE(fetchBureauSample(station));
    shop.components.installed["MSXML2.XMLHTTP"] = std::make_shared<XmlHttp>();
    // The login is the first parameter, so the address can be matched up to the ampersand after
    // it.
    shop.setting("serasa.teste.login", "1234567");
    EXPECT_THAT(*fetchBureauSample(station),
                testing::HasSubstr("</head>" + server.url("/production/consultas/homologacao?login=1234567&")));
}

}  // namespace
}  // namespace orvak::registers
