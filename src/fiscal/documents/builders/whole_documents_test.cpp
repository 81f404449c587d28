/*
 * Builds whole documents from sample notes and compares them, character by character, with stored
 * texts. The stored texts are in the line form; `componentForm` derives from them what the
 * component dialect must give, so one file serves both dialects. A last test runs the different
 * writers over both environments and looks only at the recipient's name.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/notes/sample_note.h"

namespace orvak::documents {
namespace {

using namespace support;

// The stored files must hold bare line feeds, since each one becomes CR LF here. A file that
// cannot be opened gives an empty text, so the mistake shows up as a failed comparison.
std::string expected(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream{sourcePath("tests/expected/" + name)}.rdbuf();
    return replaceAll(text.str(), "\n", "\r\n");
}

/// What the component takes of a document of the line form: the same on one line, without the municipal registration,
/// with the sale's number as the order and with the software house. Its NFC-e has no e-mail addresses; the NF-e here
/// has none to lose.
std::string componentForm(const std::string& linesForm) {
    // Joins the lines first, taking away each break with the indentation after it; spaces inside
    // the texts stay. The pattern for `obsCont` below relies on this, because its dot does not
    // match a line break.
    std::string text = std::regex_replace(linesForm, std::regex{"\r\n *"}, "");
    text = replaceAll(text, "<IM>000001</IM><CNAE>6209100</CNAE>", "");
    text = replaceAll(text, "</indTot>", "</indTot><xPed>0100045</xPed>");
    // The match is greedy: it runs from the first `obsCont` to the last closing tag, and takes
    // whatever stands between them.
    text = std::regex_replace(text, std::regex{"<obsCont.*</obsCont>"}, "");
    return replaceAll(text, "</infAdic>",
                      "</infAdic><infRespTec><CNPJ>99888777000100</CNPJ><xContato>Suporte</xContato>"
                      "<email>suporte@exemplo.com.br</email><fone>2730000000</fone></infRespTec>");
}

// The amounts agree with each other: 1.5 x 20.6667 is 31.00 when rounded, 2 x 10 less the discount
// of 1 is 19, and together they are the total of 50, which the instalments of 30 and 20 pay.
// Change one and the others must follow, as must the stored text.
Note saleByCardAndCash() {
    Note note = sampleNote(Model::nfce);
    sell(note, "1001", "1.5"_d, "20.6667"_d, "500");
    sell(note, "2002", 2, 10).desconto = 1;
    note.products["2002"].complement = "COR\r\nAZUL\r\n";
    note.approximateRates["61091000"] = {"13.44"_d, 18};
    note.header.desconto = 1;
    note.header.total = 50;
    note.header.troco = 5;
    note.header.mensagem = "TROCA EM 7 DIAS.";
    note.settings.messages = {"VOLTE SEMPRE", "", "", ""};
    note.settings.jaliquota = "2.56"_d;
    note.customer.emails = "a@x.com;b@x.com;c@x.com";
    note.instalments = {{.valor = 30, .tpnfce = "03"}, {.valor = 20, .tpnfce = "01"}};
    return note;
}

TEST(WholeDocument, NfcePaidByCardAndCashWithChange) {
    EXPECT_EQ(buildNfce(saleByCardAndCash(), Dialect::lines)->xml, expected("nfce.xml"));
}

TEST(WholeDocument, TheComponentsNfceIsTheSameOnOneLineButForAFewElements) {
    EXPECT_EQ(buildNfce(saleByCardAndCash(), Dialect::component)->xml, componentForm(expected("nfce.xml")));
}

// Here too the sums close: items of 100 and 50, less 4 of discount, plus 5 of IPI, 10 of freight
// and 2 of other charges, make 163, which is what the instalments of 63 and 100 add up to.
Note interstateSale() {
    Note note = sampleNote(Model::nfe);
    note.settings.simples = "3";
    moveToBahia(note.customer);
    Item& taxed = sell(note, "2002", 2, 50, "000");
    taxed.desconto = 4;
    taxed.ipi = taxed.totalipi = 5;
    note.products["2002"].pis = "1.65"_d;
    note.products["2002"].cofins = "7.60"_d;
    sell(note, "1001", 1, 50, "020");
    note.header.desconto = 4;
    note.header.frete = 10;
    note.header.outras = 2;
    note.header.fret_p.clear();
    note.header.quant_esp = "3";
    note.header.especie = "CAIXAS";
    // One weight has a decimal comma and the other a point, so both ways of writing are covered.
    note.header.pesol_esp = "12,500";
    note.header.pesob_esp = "13.0";
    note.header.mensagem = "PEDIDO 77";
    note.carrier = {"45.997.418/0001-53", "RAPIDO & CIA", "123.456", "ROD 101", "SERRA", "ES", "ABC1234", "998877"};
    note.instalments = {{.dt_venc = note.day, .valor = 63, .tpnfce = "01"},
                        {.dt_venc = note.day + 30, .valor = 100, .tpnfce = "15"}};
    return note;
}

TEST(WholeDocument, NfeOfTheNormalRegimeToAConsumerInBahia) {
    EXPECT_EQ(buildNfe(interstateSale(), Dialect::lines)->xml, expected("nfe.xml"));
}

TEST(WholeDocument, TheComponentsNfeIsTheSameOnOneLineButForAFewElements) {
    EXPECT_EQ(buildNfe(interstateSale(), Dialect::component)->xml, componentForm(expected("nfe.xml")));
}

// A complement of value has no items of its own: nothing is sold here, and the amount comes from
// the header's total and the single instalment.
TEST(WholeDocument, ComplementOfValue) {
    Note note = sampleNote(Model::nfe);
    note.header.nota = "C100045";
    note.header.etipo1 = "2";
    note.header.chaveref = sampleReferencedKey;
    note.header.total = "120.5"_d;
    note.header.mensagem = "DIFERENCA DE PRECO";
    note.settings.messages = {"VOLTE SEMPRE"};
    note.instalments = {{"C100045/1", "0000123", note.day, "120.5"_d, "01"}};

    EXPECT_EQ(buildComplement(note)->xml, expected("complement.xml"));
}

// The authority refuses a note of its homologation environment that names a real recipient.
TEST(WholeDocument, EveryWriterNamesTheRecipientAsTheEnvironmentAsks) {
    using Writer = std::function<Result<Draft>(const Note&)>;
    // A complementary note's sale number begins with "C".
    const auto complement = [](const Writer& write) {
        // The note is taken by value, so the changed sale number stays in this copy and the
        // caller's note keeps its own.
        return [=](Note note) {
            note.header.nota = "C100045";
            return write(note);
        };
    };
    const std::vector<std::pair<Model, Writer>> writers{
        {Model::nfce, [](const Note& note) { return buildNfce(note, Dialect::lines); }},
        {Model::nfce, [](const Note& note) { return buildNfce(note, Dialect::component); }},
        {Model::nfce, buildRecoveryNfce},
        {Model::nfe, [](const Note& note) { return buildNfe(note, Dialect::lines); }},
        {Model::nfe, [](const Note& note) { return buildNfe(note, Dialect::component); }},
        {Model::nfe, complement(buildComplement)},
        {Model::nfe, complement(buildEarlierComplement)},
        {Model::nfe, complement(buildLayout2Complement)},
    };
    for (const auto& [model, write] : writers) {
        Note note = sampleNote(model);
        sell(note, "1001", 1, 10);
        note.customer.name = "JOANA DARC";
        // Both environments use the same note, with the real name tried second; a writer that
        // altered the customer while handling the first would fail there.
        for (const auto& [environment, named] :
             {std::pair{"2", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
              std::pair{"1", "JOANA DARC"}}) {
            note.settings.tpamb = environment;
            const auto draft = write(note);
            ASSERT_TRUE(draft) << draft.error().message();
            EXPECT_EQ(valuesOf(contentOf(draft), "dest/xNome"), named) << draft->xml;
        }
    }
}

}  // namespace
}  // namespace orvak::documents
