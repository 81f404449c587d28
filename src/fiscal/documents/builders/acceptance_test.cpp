// Holds every dialect, over many kinds of sale, against the tax authority's schema and arithmetic.

#include <algorithm>
#include <iterator>

#include <gmock/gmock.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/notes/sample_note.h"

namespace orvak::documents {
namespace {

using namespace support;

// One way in which a sale can differ. The change runs on a note that is already filled in, and the
// name identifies the case when a check fails.
struct Case {
    std::string name;
    std::function<void(Note&)> change;
};

// One builder under test, with the model its notes are made for. The name becomes part of a test
// name, where GoogleTest takes only letters, digits and underscores, so it has no spaces, unlike
// the names of cases.
struct Writer {
    std::string name;
    Model model;
    std::function<Result<Draft>(const Note&)> build;
};

/// An item with every amount filled in, at a price that does not round evenly.
Item& sellTaxed(Note& note, const std::string& st, const std::string& cfop = "5102") {
    // Taken from the count before the sale: with one item on the note the code is 1234501. As the
    // list grows, each item gets a product of its own, which can be changed without touching the
    // others.
    const std::string code = format("12345{:02}", note.items.size());
    Item& item = sell(note, code, 3, "10.5555"_d, st);
    item.codfisc = cfop;
    // Three at 10.5555 make 31.6665, kept as 31.67; 17% of that is 5.3839, kept as 5.38. The IPI
    // below is 5%, 1.5835 kept as 1.58.
    item.icms = {"31.67"_d, 17, "5.38"_d};
    // Both amounts have a third decimal, so half cents reach the builders too.
    item.substitution = {.base = "41.175"_d, .value = "1.615"_d};
    item.ipi = 5;
    item.totalipi = "1.58"_d;
    item.seguro = "0.33"_d;
    note.products[code].cest = "28.038.00";
    note.products[code].codesp = "210203001";
    note.products[code].codexp = "7891234567895";
    return item;
}

// Replaces the items with three for each tax code of the regime, plus the special CFOPs at the
// end. Regime 1 gives 10 x 3 + 1 = 31 items, any other 7 x 3 + 2 = 23.
void sellEveryCode(Note& note, const std::string& regime) {
    note.settings.simples = regime;
    note.items.clear();
    const auto codes = regime == "1" ? "101 102 103 201 202 203 300 400 500 900" : "000 010 020 040 041 050 060";
    for (const std::string& st : split(codes, ' ')) {
        sellTaxed(note, st);
        // The same code again without substitution amounts, so that a code is tried both with and
        // without them.
        sellTaxed(note, st).substitution = {};
        // The rates go on the product, not the item; since the code is new, the two items before
        // it stay without them.
        Product& product = note.products[sellTaxed(note, st).codigo];
        product.pis = "1.65"_d;
        product.cofins = "7.6"_d;
    }
    if (regime != "1") sellTaxed(note, "000", "5933");
    sellTaxed(note, regime == "1" ? "500" : "060", "5656");
}

void fillWithAwkwardTexts(Note& note) {
    // Mixes outer blanks, a tab, accents, quotes and XML markup with a dash and a euro sign that
    // Latin-1 does not have.
    const std::string text = " Açaí & <Pão> \"d'Água\" – 5€\t";
    for (Address* address : {&note.emitter.address, &note.customer.address}) {
        address->street = address->number = address->complement = address->district = address->city = text;
    }
    Header& header = note.header;
    header.mensagem = header.just = header.nome = header.obsc = header.especie = header.marca_esp = text;
    header.romaneio = header.vendedor = header.cpf_cli = text;
    header.quant_esp = "2 CX";
    note.settings.emvendausarromaneio = true;
    note.settings.softwareHouse.contact = note.settings.softwareHouse.email = text;
    note.settings.cardsApart = true;
    note.instalments.front().tpnfce = "03";
    note.card = {"11.222.333/0001-81", "01", text};
    sell(note, "A&<B>\"1'", 1, "0.01"_d);
    // Four times the text makes 112 characters, to try long names as well as odd ones.
    note.emitter.name = note.customer.name = note.operation = repeat(text, 4);
    note.customer.emails = text + ";" + repeat("alguem@exemplo.com.br;", 4);
    note.settings.messages = {text, text};
    note.carrier = {"529.982.247-25", text, "ISENTO", text, text, "es", "abc1d23", "<1&2>"};
    // Runs after the last sale, so that it reaches the products of all items sold so far.
    for (auto& [code, product] : note.products) {
        product.desc = product.emb = text;
        // Thirty lines with CR LF endings, for a text that is both long and broken into lines.
        product.complement = repeat(text + "\r\n", 30);
    }
}

void payInTwenty(Note& note) {
    note.instalments.clear();
    for (int number = 1; number <= 20; ++number) {
        // Numbered 0100045/1 to 0100045/20 and due 30 days apart, the last one 600 days after the
        // note.
        note.instalments.push_back({format("0100045/{}", number), "", note.day + 30 * number, "1.58"_d, "15"});
    }
}

/// Who buys, who sells and who carries.
std::vector<Case> partyCases() {
    return {
        {"company", [](Note& note) { makeCompany(note.customer, "082.111.22-3"); }},
        {"exempt company", [](Note& note) { makeCompany(note.customer, "ISENTO"); }},
        {"company of another state",
         [](Note& note) {
             // The empty registration completes the set: the cases above have a number and ISENTO.
             makeCompany(note.customer, "");
             moveToBahia(note.customer);
         }},
        {"walk-in",
         [](Note& note) {
             note.header.cliente = "0000000";
             // Assigning a whole new customer resets the fields not named here, so nothing of the
             // sample customer is left but what these two give.
             note.customer = {.name = "Cliente Avulso", .address = {.state = "ES"}};
         }},
        {"software house without a contact", [](Note& note) { note.settings.softwareHouse = {"99888777000100"}; }},
        {"bare addresses",
         [](Note& note) {
             note.emitter.address.phone = note.customer.address.number = note.customer.address.postalCode = "";
             // A phone mask with no digits in it, as opposed to the emitter's phone, which is
             // empty.
             note.customer.address.phone = "(  )    -";
             note.header.datal = {};
             note.header.fret_p = note.operation = "";
         }},
        {"emitter in Rio, cards apart",
         [](Note& note) {
             note.emitter.homeState = note.emitter.address.state = "RJ";
             note.emitter.municipality = "3304557";
             // The key starts with the state code, so a new one is given after the emitter has
             // moved. The model is read from the old key, which must therefore be one that parses.
             giveKey(note, AccessKey::parse(note.header.chavenf)->model);
             note.settings.cardsApart = true;
             note.instalments.front().tpnfce = "04";
         }},
        {"carrier known only by name and plate",
         [](Note& note) { note.carrier = {.name = "Zé do Frete", .registration = "082111223", .plate = "MQA-1234"}; }},
    };
}

/// What is sold, given back and paid.
std::vector<Case> saleCases() {
    return {
        {"uneven discount and charges",
         [](Note& note) {
             // The freight of these items comes to 6 x 1.11 = 6.66, while the header says 10, so
             // the two do not agree.
             for (int more = 0; more < 6; ++more) sellTaxed(note, "102").frete = "1.11"_d;
             note.header.desconto = "10.005"_d;
             note.header.frete = 10;
             note.header.outras = "0.07"_d;
         }},
        {"return",
         [](Note& note) {
             note.header.etipo1 = "4";
             note.header.tiponota = "DEV";
             note.header.chaveref = sampleReferencedKey;
             note.referencedKeys = {note.header.chaveref};
             note.header.cupomf = "001234";
         }},
        {"goods partly given back",
         [](Note& note) {
             // A copy, so that the sold item keeps its quantity of 3 and the note holds both the
             // sale and one piece given back under the same code.
             Item back = sellTaxed(note, "900");
             back.quantidade = 1;
             back.returned = true;
             note.items.push_back(back);
         }},
        {"purchase return",
         [](Note& note) {
             note.header.cd_fiscal = "6201";
             note.header.basecal = 30;
             note.header.icm = 12;
             note.header.desconto = note.header.totalipi = note.header.icmsubst = 2;
         }},
        {"reversal",
         [](Note& note) {
             note.header.etipo1 = "3";
             note.header.just = "Mercadoria não saiu & não sairá";
         }},
        {"contingency",
         [](Note& note) {
             note.settings.tpemis = "9";
             // The key carries the emission type as its 35th digit, so an NFC-e gets a new key to
             // match the setting; the other model keeps the key it has.
             if (AccessKey::parse(note.header.chavenf)->model == Model::nfce) giveKey(note, Model::nfce, '9');
         }},
        {"delivery list",
         [](Note& note) {
             note.settings.emvendausarromaneio = true;
             note.header.romaneio = "12345678901234567890";
         }},
        {"change", [](Note& note) { note.header.troco = "18.33"_d; }},
        {"no instalments", [](Note& note) { note.instalments.clear(); }},
        {"unknown payment type", [](Note& note) { note.instalments.front().tpnfce = ""; }},
        {"twenty instalments", payInTwenty},
        {"awkward texts", fillWithAwkwardTexts},
    };
}

/// What the customer profile and the tax regime change.
std::vector<Case> profileCases() {
    std::vector<Case> all{
        {"ICMS credit stated", [](Note& note) { note.settings.jaliquota = "2.56"_d; }},
        {"profile 19, promotional credit",
         [](Note& note) {
             note.settings.profile = common::Profile{19};
             note.header.descprom = "3.33"_d;
             note.header.desconto = "1.01"_d;
             sellTaxed(note, "101");
         }},
    };
    for (const int profile : {202, 214, 600}) {
        // Captured by value, because the change runs long after the loop variable is gone.
        all.push_back({format("profile {}, substitution", profile), [=](Note& note) {
                           note.settings.profile = common::Profile{profile};
                           note.settings.jaliquota = "1.25"_d;
                           sellTaxed(note, "202", "5401");
                           // The item's 41.175 and 1.615 rounded to cents, so the header agrees
                           // with the item just sold.
                           note.header.bassubst = "41.18"_d;
                           note.header.icmsubst = "1.62"_d;
                       }});
    }
    // Regimes 2 and 3 sell the same codes and differ only in the setting itself.
    for (const std::string regime : {"1", "2", "3"}) {
        all.push_back({"regime " + regime, [=](Note& note) { sellEveryCode(note, regime); }});
        all.push_back({"profile 223, typed reduction, regime " + regime, [=](Note& note) {
                           sellEveryCode(note, regime);
                           note.settings.profile = common::Profile{223};
                           note.baseReduction = "33.33"_d;
                       }});
        all.push_back({"joined, to Bahia, profile 300, regime " + regime, [=](Note& note) {
                           sellEveryCode(note, regime);
                           moveToBahia(note.customer);
                           note.settings.juntar_item = true;
                           note.settings.profile = common::Profile{300};
                       }});
    }
    return all;
}

// Puts the three groups together: 8 + 12 + 14 = 34 cases, which each builder of the parameterised
// test goes through.
std::vector<Case> cases() {
    std::vector<Case> all = partyCases();
    std::ranges::move(saleCases(), std::back_inserter(all));
    std::ranges::move(profileCases(), std::back_inserter(all));
    return all;
}

Note noteFor(Model model, const std::function<void(Note&)>& change) {
    Note note = sampleNote(model);
    note.approximateRates["61091000"] = {"13.45"_d, 17};
    sellTaxed(note, "102");
    // Comes last, so that a case finds an item already sold and can add to it, overwrite it or
    // clear the list.
    change(note);
    return note;
}

// Builds a document for each case and checks them all in one call. It returns void because
// ASSERT_TRUE needs that.
void expectSound(const Writer& writer, const std::vector<Case>& cases) {
    std::vector<NamedDocument> documents;
    for (const Case& sale : cases) {
        const auto draft = writer.build(noteFor(writer.model, sale.change));
        // A failed build ends the loop here, and the documents built before it are then not
        // checked.
        ASSERT_TRUE(draft) << sale.name << ": " << draft.error().message();
        documents.push_back({sale.name, draft->xml});
    }
    // An empty text means no faults; the names passed along let a fault be traced to its case.
    EXPECT_EQ(fiscalFaults(documents), "");
}

// These two have names because tests of their own use them again below; the other builders appear
// only in the list of the parameterised test.
const Writer nfce{"Nfce", Model::nfce, [](const Note& note) { return buildNfce(note, Dialect::lines); }};
const Writer complement{"Complement", Model::nfe, buildComplement};

class Acceptance : public testing::TestWithParam<Writer> {};

TEST_P(Acceptance, EveryKindOfSaleIsSound) {
    expectSound(GetParam(), cases());
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, Acceptance,
    testing::Values(nfce, complement,
                    Writer{"ComponentNfce", Model::nfce,
                           [](auto& note) { return buildNfce(note, Dialect::component); }},
                    Writer{"Nfe", Model::nfe, [](auto& note) { return buildNfe(note, Dialect::lines); }},
                    Writer{"ComponentNfe", Model::nfe, [](auto& note) { return buildNfe(note, Dialect::component); }}),
    [](const auto& info) { return info.param.name; });

TEST(NfceAcceptance, ConsumersWithLittleOnRecordAndItemsWithoutCsosnAreSound) {
    // Leaves the tax code empty on seven items, so that they differ by CFOP alone.
    const auto sellByCfop = [](Note& note) {
        for (const char* cfop : {"5102", "6201", "5151", "5949", "5401", "5202", "5933"}) sellTaxed(note, "", cfop);
    };
    expectSound(nfce, {{"no CPF", [](Note& note) { note.customer.cpf.clear(); }},
                       {"no address", [](Note& note) { note.customer.address = {}; }},
                       {"given away", [](Note& note) { note.header.desconto = note.header.total; }},
                       {"by CFOP", sellByCfop},
                       {"profile 252", [&](Note& note) {
                            note.settings.profile = common::Profile{252};
                            sellByCfop(note);
                            sellTaxed(note, "", "5405");
                        }}});
}

TEST(ComplementAcceptance, EveryCsosnIsSound) {
    std::vector<Case> all;
    for (const std::string csosn : {"101", "102", "201", "202", "400", "500", "900"}) {
        all.push_back({csosn, [=](Note& note) {
                           // Changes the code of the first item instead of selling another; the
                           // header amounts stay the same for each code, so only the code varies
                           // between cases.
                           note.items.front().st = csosn;
                           note.header.basecal = note.header.bassubst = 40;
                           note.header.icm = note.header.imposto = note.header.icmsubst = "2.5"_d;
                       }});
    }
    expectSound(complement, all);
}

}  // namespace
}  // namespace orvak::documents
