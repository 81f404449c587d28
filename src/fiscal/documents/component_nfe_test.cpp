// The NF-e that the components sign, from the stored sale to the two files that hold it.

#include <gmock/gmock.h>

#include "data/tables/chave.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/ufaliq.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/format.h"
#include "support/basics/disk_faults.h"
#include "support/basics/fiscal_check.h"
#include "support/notes/sample_note.h"
#include "support/shop/shop.h"

namespace orvak::documents {
namespace {

using namespace data;
using support::NamedDocument;
using testing::HasSubstr;

constexpr char person[] = "0100001";
constexpr char company[] = "0100002";
// The second file that a first issue writes. Making the note again leaves it as it was.
constexpr std::string_view componentCopy = "C:\\ORVAK-e\\tec\\TECNONFE.XML";

// Gives each test a shop with a person, a company and the four settings of the software house,
// which end up in `infRespTec`. A test changes the stored rows and then calls `sell`, or takes the
// steps of `sell` itself when something must change between them.
class ComponentNfe : public support::ShopTest {
protected:
    explicit ComponentNfe(const demo::Firm& firm = {.sender = "N"}) : ShopTest{firm} {
        shop.customer(person);
        shop.customer(company, {.name = "COMERCIAL NORTE LTDA", .taxNumber = "45997418000153"});
        shop.setting("softhouse.cnpj", "99888777000100");
        shop.setting("softhouse.contato", "Suporte");
        shop.setting("softhouse.email", "suporte@exemplo.com.br");
        // Stored with its punctuation on purpose: the document must state it as 2730000000.
        shop.setting("softhouse.fone", "(27) 3000-0000");
    }

    // Stores a new sale on every call, so a loop can call it again after changing the customer.
    // The sale is numbered before it is written. A failure to number throws and ends the test,
    // while a failure to write comes back as the result for the test to examine.
    Result<Document> sell(const demo::Sale& sale = {.cliente = person}, const IssueOptions& options = {}) {
        nota = shop.sale(sale);
        numberNfe(station, nota).orThrow();
        return writeComponentNfe(station, nota, options);
    }
    void setCustomer(const std::string& code, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(cliente::table, cliente::byCodigo, code, field, value);
    }
    std::string written(std::string_view file) {
        return shop.files().read(os::Path{file}.from(station.folders().company));
    }
    bool exists(std::string_view file) { return shop.files().exists(os::Path{file}.from(station.folders().company)); }
    // The document must have been written: the result is dereferenced without a check, so tests
    // that may meet an error assert success first.
    static std::string values(const Result<Document>& document, std::string_view path) {
        return support::valuesOf(*xml::parse(document->xml), path);
    }

    // The sale made last. Tests use it to change that sale's rows or to write it again.
    std::string nota;
};

// The emitter's town follows its row in `ufaliq`: 3205309 in the first case and 3201308 in the
// second. Without a row the document still gets 32 and 3205309. The customer's state decides
// `idDest`: 1 for ES, the emitter's own, and 2 for PA.
TEST_F(ComponentNfe, TakesTheEmittersStateAndTownFromTheStateTable) {
    struct Case {
        std::string emitterRow;  ///< The row of `ufaliq` for the firm's state, or none.
        std::string customerState;
        std::string expected;  ///< `cUF`, `cMunFG`, the emitter's `cMun` and `idDest`.
    };
    for (const auto& [emitterRow, customerState, expected] :
         std::vector<Case>{{"ES|17|3205309", "ES", "32 3205309 3205309 1"},
                           {"ES|17|3201308", "ES", "32 3201308 3201308 1"},
                           {"", "ES", "32 3205309 3205309 1"},
                           {"ES|17|3205309", "PA", "32 3205309 3205309 2"}}) {
        // Emptied on each round, or the emitter's row of the round before would still be found,
        // and the case without a row would prove nothing.
        shop.empty(ufaliq::table);
        shop.add(ufaliq::table, "uf|aliquota|cmun\nPA|17|1501402\n" + emitterRow);
        setCustomer(person, cliente::uf_cli, customerState);
        const auto document = sell();
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(values(document, "cUF") + " " + values(document, "cMunFG") + " " +
                      values(document, "enderEmit/cMun") + " " + values(document, "idDest"),
                  expected)
            << emitterRow << " " << customerState;
        // An access key begins with the code of the emitter's state, so the two must change
        // together.
        EXPECT_EQ(document->key.substr(0, 2), values(document, "cUF"));
        EXPECT_EQ(support::fiscalFaults(document->xml), "") << emitterRow << " " << customerState;
    }
}

// The same shop with its firm in SP, to show that the state is not fixed in the writer.
class ComponentNfeInSaoPaulo : public ComponentNfe {
protected:
    ComponentNfeInSaoPaulo() : ComponentNfe{{.sender = "N", .uf = "SP"}} {}
};

// With the emitter in SP the meaning of the customer's state turns round: SP is now the internal
// sale with `idDest` 1, and ES, internal in the tests above, becomes interstate with 2.
TEST_F(ComponentNfeInSaoPaulo, IsOfItsStateAndSellsToOthersAsInterstate) {
    for (const auto& [customerState, expected] : std::vector<std::pair<std::string, std::string>>{
             {"SP", "35 3550308 3550308 1"}, {"ES", "35 3550308 3550308 2"}}) {
        setCustomer(person, cliente::uf_cli, customerState);
        const auto document = sell();
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(values(document, "cUF") + " " + values(document, "cMunFG") + " " +
                      values(document, "enderEmit/cMun") + " " + values(document, "idDest"),
                  expected);
        EXPECT_EQ(values(document, "emit/CRT"), "1");
        EXPECT_EQ(support::fiscalFaults(document->xml), "") << customerState;
    }
}

// The company telephone is preferred and the main one is used when it is empty; only digits are
// kept, so "(27)33334444" becomes 2733334444. Twelve digits pass uncut. The last case is the
// subtle one: "( )   -" holds no digits but is not empty, so it keeps the main telephone out and
// `fone` comes out empty. A customer without a town code gets 3205309.
TEST_F(ComponentNfe, NamesTheCustomerByItsOwnTownAndCompanyTelephone) {
    struct Case {
        std::string companyPhone;
        std::string mainPhone;
        std::string ownTown;
        std::string expected;  ///< `fone` and `cMun` of the recipient.
    };
    for (const auto& [companyPhone, mainPhone, ownTown, expected] :
         std::vector<Case>{{"(27)33334444", "(11) 98888-7777", "3205200", "2733334444 3205200"},
                           {"271333344445", "11988887777", "3205200", "271333344445 3205200"},
                           {"", "(27) 99876-5432", "", "27998765432 3205309"},
                           {"( )   -", "(27) 99876-5432", "", " 3205309"}}) {
        setCustomer(person, cliente::j_tel, companyPhone);
        setCustomer(person, cliente::fone_cli, mainPhone);
        setCustomer(person, cliente::codmun, ownTown);
        const auto document = sell();
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(values(document, "enderDest/fone") + " " + values(document, "enderDest/cMun"), expected)
            << companyPhone << " " << mainPhone;
    }
}

// Without a registration the recipient has `indIEDest` 9 and no `IE`, so the joined text ends in a
// space. With one it has 1 and the registration reduced to its digits, 151234567.
TEST_F(ComponentNfe, TellsAFirmOfParaWithoutRegistrationThatItPaysNoIcms) {
    for (const auto& [registration, expected] :
         std::vector<std::pair<std::string, std::string>>{{"", "9 "}, {"15.123.456-7", "1 151234567"}}) {
        setCustomer(company, cliente::uf_cli, "PA");
        setCustomer(company, cliente::codmun, "1501402");
        setCustomer(company, cliente::pf_ci, registration);
        const auto document = sell({.cliente = company});
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(values(document, "indIEDest") + " " + values(document, "dest/IE"), expected);
        EXPECT_EQ(values(document, "dest/CNPJ"), "45997418000153");
        EXPECT_EQ(support::fiscalFaults(document->xml), "") << registration;
    }
}

TEST_F(ComponentNfe, RefersToOtherNotesOnlyWhenItsHeaderDoes) {
    const std::string key = std::string{support::sampleReferencedKey};
    // Two records, one with the key and one blank. The sale's header names no reference, so the
    // key must neither reach the document nor be removed from the list.
    shop.add(chave::table, format("chavecampo|nota\n{}|\n|", key));
    auto document = sell();
    EXPECT_EQ(values(document, "NFref"), "");
    EXPECT_EQ(station.open(chave::table).recordCount(), 2) << "a note without references leaves the list alone";

    // A return must name the note that it returns, which its header holds even when no list was kept.
    shop.empty(chave::table);
    // The steps of `sell` are written out because the header has to name the returned note before
    // the sale is numbered and written.
    nota = shop.sale({.cliente = person});
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::chaveref, key);
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::etipo1, "4");
    numberNfe(station, nota).orThrow();
    document = writeComponentNfe(station, nota);
    EXPECT_EQ(values(document, "refNFe"), key);
    EXPECT_EQ(values(document, "finNFe"), "4");
    EXPECT_EQ(support::fiscalFaults(document->xml), "");
}

// Puts line breaks into a product's complement, the shop's message and the customer's name. A
// break inside a text becomes one space and a final one disappears: "COR\r\nAZUL\n" is written as
// "COR AZUL".
TEST_F(ComponentNfe, IsOneLineInBothFilesWhateverItsTextsHold) {
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compl_, "COR\r\nAZUL\n");
    shop.config(config::mensagem, "TROCA\r\nEM 7 DIAS");
    setCustomer(person, cliente::nm_cli, "MARIA\r\nSILVA");
    setCustomer(person, cliente::obs_, "maria@exemplo.com.br");
    const auto document = sell();
    ASSERT_TRUE(document) << document.error().message();

    const std::string& text = document->xml;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe "));
    EXPECT_TRUE(text.ends_with("</infNFe></NFe>"));
    // No space may follow a tag, which rules out both indentation between elements and texts that
    // begin with a space.
    EXPECT_THAT(text, testing::Not(HasSubstr("> ")));
    EXPECT_EQ(values(document, "infAdProd"), "COR AZUL");
    EXPECT_EQ(values(document, "infRespTec/fone"), "2730000000");
    EXPECT_EQ(document->file.name(), "NOTADOS.XML");
    EXPECT_EQ(written("NOTADOS.XML"), text);
    EXPECT_EQ(written(componentCopy), text);
    // A first issue writes no text file; that one appears when a note is made again, and the next
    // test builds on this.
    EXPECT_FALSE(exists("NOTADOS.TXT"));
    EXPECT_EQ(support::fiscalFaults(text), "");
}

// Follows one sale through a first issue, a refusal for its date, a failed attempt to make it
// again and one that succeeds, comparing the files on the way.
TEST_F(ComponentNfe, MadeAgainGoesToTheTextFileFirstAndLeavesTheComponentsCopy) {
    const auto first = sell();
    ASSERT_TRUE(first) << first.error().message();
    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::data, station.day() - 1);
    EXPECT_EQ(writeComponentNfe(station, nota).error().message(), "Favor acertar a data de emissao da nota");

    shop.set(notasaid::table, notasaid::byNota, nota, notasaid::datal, station.day() - 1);
    auto faults = support::DiskFaults::install(shop.files());
    // Makes the writing of the XML fail. The first issue left no text file, so any content found
    // in `NOTADOS.TXT` afterwards must come from the failed call, which proves the order.
    faults->strike(support::DiskFault::error, 1, "NOTADOS.XML*");
    EXPECT_FALSE(writeComponentNfe(station, nota, {.recreate = true}));
    EXPECT_NE(written("NOTADOS.TXT"), "") << "the text file is written before the XML";

    const auto again = writeComponentNfe(station, nota, {.recreate = true});
    ASSERT_TRUE(again) << again.error().message();
    EXPECT_EQ(written("NOTADOS.TXT"), again->xml);
    EXPECT_EQ(written("NOTADOS.XML"), again->xml);
    // Compared with the first document, not the new one: the component's copy still holds what was
    // issued first.
    EXPECT_EQ(written(componentCopy), first->xml);
}

// Each case starts from a plain sale of 10.00, changes its stored rows and states the `vNF` that
// must result. The changes write an amount to the item and to the header alike, so that the two
// stay in agreement.
TEST_F(ComponentNfe, EveryKindOfSaleIsSound) {
    using Change = std::function<void(const std::string&)>;
    const auto item = [&](const std::string& sale, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(saida::table, saida::byNota, sale, field, value);
    };
    const auto header = [&](const std::string& sale, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(notasaid::table, notasaid::byNota, sale, field, value);
    };
    struct Case {
        std::string name;
        std::string cliente;
        Change change;
        std::string expected;  ///< `vNF`
    };
    // Collected over the loop and checked together at the end, each under its case's name.
    std::vector<NamedDocument> documents;
    for (const auto& [name, cliente, change, expected] : std::vector<Case>{
             {"plain", person, [](const std::string&) {}, "10.00"},
             {"substitution", person,
              [&](const std::string& sale) {
                  // The substituted tax is added to what the customer pays: 10.00 + 0.68 = 10.68.
                  // Its base of 14 is not.
                  item(sale, saida::st, "202");
                  item(sale, saida::basesub, 14);
                  item(sale, saida::valorsub, "0.68"_d);
                  header(sale, notasaid::bassubst, 14);
                  header(sale, notasaid::icmsubst, "0.68"_d);
              },
              "10.68"},
             {"discount", person,
              [&](const std::string& sale) {
                  // 10.00 - 1.50 = 8.50.
                  item(sale, saida::desconto, "1.5"_d);
                  header(sale, notasaid::desconto, "1.5"_d);
              },
              "8.50"},
             {"freight and insurance", company,
              [&](const std::string& sale) {
                  // Both are added to the price: 10.00 + 4 + 1 = 15.00.
                  item(sale, saida::frete, 4);
                  item(sale, saida::seguro, 1);
                  header(sale, notasaid::frete, 4);
                  header(sale, notasaid::seguro, 1);
                  header(sale, notasaid::fret_p, "0");
              },
              "15.00"},
             {"service", company,
              [&](const std::string& sale) {
                  // The tax on a service is part of its price, so the note stays at 10.00.
                  item(sale, saida::codfisc, "5933");
                  item(sale, saida::imposto, 5);
              },
              "10.00"},
             {"consumer of Bahia", "0100003", [](const std::string&) {}, "10.00"},
             {"walk-in", demo::walkInCustomer, [](const std::string&) {}, "10.00"},
         }) {
        // The fixture knows only two customers, so this one is created when its case comes up. A
        // second case with the same code would try to create it again.
        if (cliente == "0100003") shop.customer(cliente, {.uf = "BA", .city = "SALVADOR", .cityCode = "2927408"});
        nota = shop.sale({.cliente = cliente});
        // The change comes before the numbering, so that both the numbering and the writing see
        // the altered sale.
        change(nota);
        numberNfe(station, nota).orThrow();
        const auto document = writeComponentNfe(station, nota);
        ASSERT_TRUE(document) << name << ": " << document.error().message();
        EXPECT_EQ(values(document, "vNF"), expected) << name;
        documents.push_back({name, document->xml});
    }
    EXPECT_EQ(support::fiscalFaults(documents), "");
}

}  // namespace
}  // namespace orvak::documents
