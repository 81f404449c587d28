/*
 * Tests the procedures that the support console starts by name, from reports and fiscal files to
 * card cancellations, diskette backups and shutting down. A test either types a `do` statement at
 * the console and follows the windows it opens, or finds the entry in the procedure list and runs
 * it directly on a set of answers. Both ways work on the fixture's station and shop, whose tables,
 * files and settings a test fills before the run and reads again afterwards. Many tests are about
 * refusals: they keep the bytes or names of the files from before the run and compare them once
 * the procedure has stopped.
 */
#include "menus/console_procedures.h"

#include <filesystem>

#include "common/day/day_guards.h"
#include "common/errors/error_handler.h"
#include "common/station/hooks.h"
#include "common/station/titles.h"
#include "data/tables/cab60m.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/fotocli.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/pedido.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "data/tables/tabrota.h"
#include "fiscal/documents/numbering.h"
#include "maintenance/console/console.h"
#include "menus/menus_test.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "sales/tef/exchange.h"
#include "support/screens/plain_message.h"

namespace orvak::menus {
namespace {

using support::Key;
using testing::HasSubstr;

// Offers two ways to reach a procedure. Through the console, its arguments are typed in the window
// `argumentos` and its refusal is a box on the screen; run directly, it returns its text or throws
// an Error, which lets a test go through many cases without opening a window.
class ConsoleProcedures : public MenusTest {
protected:
    // Starts the console as the cashier's program and hands back the operator, so that a test can
    // chain the typing of its first statement. The console goes on running after a procedure ends,
    // which is why one test can type several statements in a row.
    support::Operator& openConsole() {
        return cashier.start([this] { maintenance::runConsole(station, consoleProcedures()); });
    }

    /// Runs the procedure of that name on the answers, as the console would once they are typed; it must refuse them.
    void expectRefused(std::string_view name, const std::vector<maintenance::Answers::Value>& values) {
        // The search runs over a temporary list, and its iterator can be used afterwards because
        // the list is a view of entries that outlive it. Comparing with the end of a second call
        // holds as long as both calls view the same entries; a list that owned its entries would
        // break this lookup here and in the tests below. The name must match in case too, so
        // callers pass it as it is registered, such as RECSM.
        const auto procedure = std::ranges::find(consoleProcedures(), name, &maintenance::Procedure::name);
        ASSERT_NE(procedure, consoleProcedures().end());
        try {
            // The returned text is dropped because reaching the next line is already the failure.
            // Just an Error is caught: any other exception leaves the helper and fails the test by
            // itself.
            static_cast<void>(procedure->run(station, maintenance::Answers{values}));
            ADD_FAILURE() << "ran";
        } catch (const Error& error) {
            // Compares the kind of error and not its wording, so a table that fails to open or a
            // broken expression does not pass for a refusal. Tests that care about the wording
            // compare the message themselves.
            EXPECT_EQ(error.number(), ErrorNumber::refused) << error.message();
        }
    }
};

// Counts the places where the part begins. The search resumes one character after each find, not
// after its end, so overlapping finds count as well: "aa" is found twice in "aaa". An absent part
// gives 0.
int timesIn(std::string_view text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// The message box of a refusal, as the technician meets it: the program's title and one OK.
void expectRefusalBox(support::Operator& cashier, const std::string& message) {
    // After the box the console must be in front again with its command field empty, which shows
    // that the refusal ended the procedure and not the console.
    support::expectPlainMessage(cashier, common::versionTitle, message);
    cashier.expectScreen("janelacomando").expectValue("Comando", "");
}

/// The SINTEGRA forms that the console runs for March 2026, each stopped by the data of its case.
class ConsoleSintegra : public ConsoleProcedures {
protected:
    // Lays the ground that each case then spoils in one point. The printer's day table has a
    // single row, for 10 March 2026, under the same serial as the configuration; the rate table
    // has the single code T1 at 17; and product 1001 uses that code. A coupon of 12 March
    // therefore has no printer row, and a rate code other than T1 is not in the table.
    ConsoleSintegra() {
        shop.config(data::config::cnsfe, "BEMATECH123");
        shop.add(data::cab60m::table,
                 "dataemi|nsfe|nose|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
                 "20260310|BEMATECH123|001|2D|000100|000150|000010|001|100|10500|5");
        shop.add(data::cfiscal::table, "cf|al\nT1|17");
        shop.set(data::estoque::table, data::estoque::byCodigo, {"1001"}, data::estoque::cf, "T1");
    }

    /// Runs the form by name for the month, with the inventory at its end when asked and the scope when it takes
    /// one.
    support::Operator& generate(const std::string& name, bool inventory = false, const char* scope = nullptr) {
        // The answers go in the order of the form's fields: first day, last day, inventory day,
        // then the scope. Days are typed as day, month and year without separators, so 01032026 is
        // 1 March 2026.
        openConsole().enter("do " + name).expectScreen("argumentos").enter("01032026").enter("31032026");
        // An inventory is asked for by giving its day, here the last of the month. Without one the
        // field is still passed with an empty answer, or the scope would be typed into it.
        cashier.enter(inventory ? "31032026" : "");
        if (scope != nullptr) cashier.enter(scope);
        return cashier.click("Executar");
    }

    /// The check reports that a stop in the coupon stage or at the inventory still leaves.
    void expectCheckReports() {
        // Looks just for the presence of the files. They are written before the stage that stops,
        // so a refused run still leaves them for the technician to look at.
        for (const char* report : {"ENTSAI.TXT", "entsaie.txt", "ENTSAI.PDF"}) {
            EXPECT_TRUE(shop.files().exists(station.folders().company / report)) << report;
        }
    }

    /// Product 1003 without unit, bought before the month: what the inventory names.
    void inventoryWithoutUnit() {
        // The purchase of 3 units at 2 on 15 February leaves the product with stock when the month
        // ends, which brings it into the inventory. It is entered under the station's own company.
        shop.set(data::estoque::table, data::estoque::byCodigo, {"1003"}, data::estoque::emb, "");
        shop.add(data::entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" +
                                         station.emp() + "|000990|01001|1003|3|2|20260215|1102|000");
    }
};

// The coupon 000124 is dated 12 March while the printer's table knows 10 March alone, so the run
// stops at it. The box names the order, the coupon and the day, which is what one needs to find
// the sale.
TEST_F(ConsoleSintegra, ACouponOfADayThePrinterDidNotCloseIsRefusedInABox) {
    shop.add(data::notasaid::table, "nota|data|cupomf|nose|total|tot_dolar\n0600002|20260312|000124|001|5|5");
    shop.add(data::saida::table, "nota|codigo|quantidade|unitario|total1|datal\n0600002|1001|1|5|5|20260312");
    generate("sint60orvak");
    expectRefusalBox(cashier,
                     "Data do cupom  não existe no arquivo 60M, PEDIDO->0600002 CUPOM FISCAL->000124   "
                     "data do cupom12/03/2026validação cancelada favor verificar");
    expectCheckReports();
}

/// The console's own check of the period keeps the program's title; the screen's is titled "Atenção".
TEST_F(ConsoleSintegra, APeriodThatEndsBeforeItStartsIsRefusedUnderTheProgramsTitle) {
    // Typed by hand and not through generate(), which gives the two days in their right order.
    // Here the period runs from 31 March to 1 March, and the refusal is laid on the last day.
    openConsole().enter("do sint60orvak").expectScreen("argumentos").enter("31032026").enter("01032026").enter("");
    cashier.click("Executar");
    expectRefusalBox(cashier, "Data inválida para o campo 'Data final'");
}

// The removed coupon is dated 10 March, a day the printer's table does have, so the run gets past
// the check of the day and meets the code CANC, which the rate table lacks.
TEST_F(ConsoleSintegra, ARemovedCouponOfARateCodeNotInTheTableIsRefusedInABox) {
    shop.add(data::ntexclui::table, "nota|data|cupomf|nose|total|cf\n0600009|20260310|000122|001|7|CANC");
    generate("sint601", false, "T");
    expectRefusalBox(cashier, "Aliquota fiscal CANC nao definida favor verificar tabela");
}

// The code in the box keeps the blanks that fill its field, inside the brackets. Trimming it
// before the message is built would change the text that is compared here.
TEST_F(ConsoleSintegra, AnInventoriedProductWithoutUnitIsRefusedInABoxAsItsFieldHoldsIt) {
    inventoryWithoutUnit();
    generate("sint60orvak2", true);
    expectRefusalBox(cashier, "Produto [1003          ]sem unidade de medida  validação cancelada");
    expectCheckReports();
}

// No inventory is asked for here, so the product is met through its sale. The line agrees with
// itself, 2 at 10 making 20 and 17% of that 3.40, which leaves the missing unit as what is wrong
// with it.
TEST_F(ConsoleSintegra, TheNfceFormRefusesASoldProductWithoutUnitInABox) {
    shop.set(data::estoque::table, data::estoque::byCodigo, {"1003"}, data::estoque::emb, "");
    shop.add(data::notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total\n"
             "0100091|0000991|C|NF|20260310|20260310|0100003|5102|55|1|17|20");
    shop.add(data::saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
             "0100091|0100003|1003|2|10|20260310|5102|000|20|3.40|17|C");
    generate("relnfeorvak", false, "T");
    expectRefusalBox(cashier, "Produto [1003          ]sem unidade de medida  validação cancelada");
}

// Both sales are told, one box each, before the run gives up, so the technician can correct them
// together. The stored number 0000960 has seven digits and the box shows the last six, 000960. The
// customer's two document fields are both blank.
TEST_F(ConsoleSintegra, EachSaleToACustomerWithoutDocumentHasItsBoxBeforeTheRefusal) {
    shop.add(data::cliente::table, "codigo|nm_cli|pf_cpf|cpf_cli\n0100099|SEM DOCUMENTO||");
    shop.add(data::notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie\n"
             "0100091|0000960|C|NF|20260313|0100099|5102|55|1\n"
             "0100092|0000961|C|NF|20260314|0100099|5102|55|1");
    shop.add(data::saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100091|0100099|1001|1|10|20260313|5102|040|C\n"
             "0100092|0100099|1001|1|10|20260314|5102|040|C");
    generate("sint2orvak");
    for (const char* number : {"000960", "000961"}) {
        support::expectPlainMessage(cashier, common::versionTitle,
                                    format("CGC DA NOTA DE SAIDA  ->{}  Invalido ", number));
    }
    expectRefusalBox(cashier, "Validacao cancelada ");
}

// Unlike the refusals above, this box does not end the run: once it is closed the console shows
// the text about the file. The note has a total of 10, a discount of 2 and -10 in tot_dolar, and
// the box comes under the title "Atencao", not the program's.
TEST_F(ConsoleSintegra, ANoteWhoseDiscountCannotBeSpreadIsToldUnderItsTitleAndTheFileGoesOn) {
    // The spreading starts at the note of the period's first day.
    shop.add(data::notasaid::table,
             "nota|data|cupomf|nose|total|desconto|tot_dolar\n"
             "0600001|20260301|000120|001|0|0|0\n"
             "0600006|20260310|000121|001|10|2|-10");
    shop.add(data::saida::table, "nota|codigo|quantidade|unitario|total1|datal\n0600006|1001|1|10|10|20260310");
    generate("sint60orvak2");
    support::expectPlainMessage(cashier, "Atencao", "Erro na nota ->0600006");
    cashier.expectScreen("janelacomando").expectText("Arquivo ");
}

// The box has an empty title, so expectRefusalBox, which asks for the program's title, cannot
// serve here. The sale itself is sound; the line added to it names a product that the stock table
// lacks.
TEST_F(ConsoleProcedures, AnEarlierNoteOfAProductNotInStockIsRefusedUnderTheBuildersOwnTitle) {
    const std::string nota = shop.sale();
    shop.add(data::saida::table, "nota|codigo|quantidade|unitario|total1\n" + nota + "|ZZZ999|1|10|10");
    openConsole().enter("do farnoke").expectScreen("argumentos").enter(nota).click("Executar");
    support::expectPlainMessage(cashier, "", "Codigo nao cadastrado no estoque ZZZ999");
    cashier.expectScreen("janelacomando").expectValue("Comando", "");
}

// A run that does nothing has no message to wait for, so silence is proved from the transcript,
// which holds what was shown along the way, and from the absence of the XML file.
TEST_F(ConsoleProcedures, TheEarlierComplementOfANoteThatIsNoComplementWritesAndSaysNothing) {
    const std::string nota = shop.sale();
    openConsole().enter("do notacompl1").expectScreen("argumentos").enter(nota).click("Executar");
    cashier.expectScreen("janelacomando").expectValue("Comando", "");
    EXPECT_THAT(cashier.transcript(), testing::Not(testing::Contains(HasSubstr("complementar"))));
    EXPECT_FALSE(shop.files().exists(station.folders().company / "NOTAXML.XML"));
}

// The empty number is refused straight after the arguments, with no window in between in which
// something could be chosen.
TEST_F(ConsoleProcedures, TheInstallationTransferRefusesAnEmptyOrderNumberUntitledBeforeAnythingIsChosen) {
    openConsole().enter("do nabrumo").expectScreen("argumentos").enter("").click("Executar");
    support::expectPlainMessage(cashier, "", "Nota invalida");
    cashier.expectScreen("janelacomando").expectValue("Comando", "");
}

// The scheme of the configured address is enough for the refusal. The empty list of command lines
// shows that no outside program had been started by then.
TEST_F(ConsoleProcedures, AnUpdateFromAnAddressThatIsNotSecureIsRefusedInABox) {
    shop.setting("atualizacao.endereco", "http://atualiza.example/");
    openConsole().enter("do baixaversao");
    expectRefusalBox(cashier, "O endereço de atualização deve começar por https://.");
    EXPECT_TRUE(shop.shell.commandLines().empty());
}

// The console finds a procedure whatever the case typed: TUSA also answers to "do tusa". Two names
// that differ in case alone would leave one of them out of reach, so the names are compared in
// capitals; a second insert of the same name answers false and the check prints it.
TEST_F(ConsoleProcedures, EachHasANameOfItsOwnInAnyCase) {
    std::set<std::string> names;
    for (const maintenance::Procedure& procedure : consoleProcedures()) {
        EXPECT_TRUE(names.insert(upper(procedure.name)).second) << procedure.name;
    }
}

// All the statements go to one console, and each screen must close on Escape and give the console
// back before the next is typed. A screen that stayed open would make the following statement fail
// too.
TEST_F(ConsoleProcedures, OpenTheJobsThatNothingElseCalls) {
    const std::pair<const char*, const char*> jobs[]{{"do importatxt", "arquivo"}, {"do itensnf", "itensnf1"},
                                                     {"do menuordems", "ordserv"}, {"do menuordens1", "ordtec"},
                                                     {"do menucte", "cte"},        {"do baixaxml", "baixaxml"},
                                                     {"do menucadmat", "matprim"}};
    openConsole();
    for (const auto& [statement, screen] : jobs) {
        cashier.enter(statement).expectScreen(screen).press(Key::escape).expectScreen("janelacomando");
    }
}

// The folder named as the day closing's journal marks a closing that was cut short. While it is
// there, a procedure that writes has to refuse first, because putting the closing back would undo
// or mix up what was written in between.
TEST_F(ConsoleProcedures, WriteNothingOfTheDayWhileADayClosingCutShortWaitsToBePutBack) {
    const std::array dayTables{"estoque.dbf", "receber.dbf", "notasaid.dbf", "saida.dbf", "cliente.dbf"};
    // The tables are compared as raw bytes, so a rewritten row, an added one or a changed header
    // shows alike, whatever field it touches.
    const auto day = [&] {
        std::vector<std::string> bytes;
        for (const char* table : dayTables) bytes.push_back(shop.files().read(station.folders().company / table));
        return bytes;
    };
    // The two sales get their numbers before the journal exists, since numbering writes to the
    // tables as well. One becomes an NFC-e, whose key is kept for CRIAOXML, and the other an NF-e
    // for the jobs of that model.
    shop.product("A", {.ccf = "000"});
    const std::string nota = shop.sale({.items = {{"A"}}});
    documents::numberNfce(station, nota).orThrow();
    const std::string key = shop.header(nota)[data::notasaid::chavenf];
    const std::string nfe = shop.sale();
    documents::numberNfe(station, nfe).orThrow();
    shop.files().write(station.folders().photos() / "ana.bmp", "BM");
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::vector<std::string> before = day();
    using Value = maintenance::Answers::Value;
    // Where a document is needed the answers name a real one of the right model, so the cut-short
    // closing is what remains to refuse. AT_SAL_E and BUSCANOTA ask for arguments at the console
    // but get none here: the closing must be noticed before their answers matter.
    const std::pair<const char*, std::vector<Value>> runs[]{
        {"F_IVEN", {}},
        {"F_ICLI", {}},
        {"BAIXAAUTO", {}},
        {"UPLOAD", {}},
        {"AT_ZERA", {}},
        {"TUSA", {nota}},
        {"GERATECCR", {nota}},
        {"INUTINOTAUNIMAKE", {nota}},
        {"CRIAOXML", {key, station.day()}},
        {"CONTIGENCIANFCE", {nota, std::string{"Nota emitida com valor errado"}}},
        {"UTILNFE", {nfe}},
        {"NFUTIL_ENVIA", {nfe}},
        {"ASSINANFCE", {nota}},
        {"COPFOTO", {std::string{"0100001"}}},
        {"INDEXA", {}},
        {"INDEXAMOV", {}},
        {"CREADBF", {}},
        {"AT_SAL_E", {}},
        {"GRAVANOTA", {}},
        {"BUSCANOTA", {}},
        {"BUSCARECEBER", {}},
        {"BUSCAAPAGAR", {}},
    };
    for (const auto& [name, values] : runs) {
        SCOPED_TRACE(name);
        const auto procedure =
            std::ranges::find(consoleProcedures(), std::string_view{name}, &maintenance::Procedure::name);
        ASSERT_NE(procedure, consoleProcedures().end());
        try {
            static_cast<void>(procedure->run(station, maintenance::Answers{values}));
            ADD_FAILURE() << "ran";
        } catch (const Error& refused) {
            // The whole message is compared, not just the kind of error, because a refusal for
            // some other reason would hide that the procedure does not look at the closing.
            EXPECT_EQ(refused.message(), common::dayClosingCutShortMessage);
        }
        // Compared after each procedure, not once at the end, so that the trace names the one that
        // wrote.
        EXPECT_EQ(day(), before);
    }
    // COPFOTO is among the procedures stopped, so the dropped photo must still be where it was.
    EXPECT_TRUE(shop.files().isFile(station.folders().photos() / "ana.bmp"));
}

// Three documents are set up: an order without a fiscal number, an NF-e and an NFC-e. A job for
// one model refuses the other model and also the plain order, and the message names the model that
// the job wants.
TEST_F(ConsoleProcedures, TheSendersJobsTakeOnlyADocumentOfTheirModel) {
    const std::string order = shop.sale();
    const std::string nfe = shop.sale();
    documents::numberNfe(station, nfe).orThrow();
    const std::string nfce = shop.sale();
    documents::numberNfce(station, nfce).orThrow();
    const auto notes = [&] { return shop.files().read(station.folders().company / "notasaid.dbf"); };
    const std::string before = notes();
    const std::tuple<const char*, std::string, const char*> refused[]{
        {"gerateccr", nfe, "NFC-e"},     {"gerateccr", order, "NFC-e"},        {"inutinotaunimake", nfe, "NFC-e"},
        {"assinanfce", nfe, "NFC-e"},    {"enviaNFCEtecavulso", nfe, "NFC-e"}, {"utilnfe", nfce, "NF-e"},
        {"nfutil_envia", order, "NF-e"},
    };
    openConsole();
    for (const auto& [name, nota, model] : refused) {
        SCOPED_TRACE(name);
        cashier.enter(format("do {}", name)).expectScreen("argumentos").enter(nota).click("Executar");
        cashier.expectText(format("A nota {} não é uma {}", nota, model)).press(Key::enter);
        cashier.expectScreen("janelacomando");
    }
    // This one stands outside the table because it asks for a second answer, the justification.
    // The text is long enough, so the model is the reason left for the refusal.
    cashier.enter("do contigencianfce").expectScreen("argumentos").enter(nfe).enter("Nota emitida com valor errado");
    cashier.click("Executar").expectText(format("A nota {} não é uma NFC-e", nfe)).press(Key::enter);
    EXPECT_EQ(notes(), before);
}

// The notice goes away with the procedure, so the screen at the end cannot prove that it was
// shown. The transcript proves that it was, and the screen that it was taken down again.
TEST_F(ConsoleProcedures, TheNoticeOfAPdfBeingMadeGoesWithTheProcedure) {
    openConsole().enter("do relnfeorvak").expectScreen("argumentos").enter("01/03/2026").enter("31/03/2026");
    cashier.enter("").enter("").enter("").click("Executar").expectScreen("janelacomando");
    EXPECT_THAT(cashier.transcript(), testing::Contains("notice:  GERANDO  ENTSAI.PDF "));
    EXPECT_EQ(cashier.screen().notice, "") << "the file is made and the console free again";
}

// Blanks around the text do not count. "valor errado" has 12 characters, and the two blanks on
// each side would bring it to 16, past the minimum of 15; the refusal shows that the length is
// taken after trimming. The batch table must keep its bytes, so nothing was queued for sending.
TEST_F(ConsoleProcedures, AnNfceIsCancelledOnlyWithAJustificationThatTheAuthorityTakes) {
    const std::string nfce = shop.sale();
    documents::numberNfce(station, nfce).orThrow();
    shop.set(data::notasaid::table, data::notasaid::byNota, nfce, data::notasaid::nprot, "132260000000001");
    const auto batches = [&] { return shop.files().read(station.folders().network / "notaf.dbf"); };
    const std::string before = batches();
    openConsole().enter("do contigencianfce").expectScreen("argumentos").enter(nfce).enter("  valor errado  ");
    cashier.click("Executar").expectText("Justificativa deve ter, no mínimo, 15 caracteres.").press(Key::enter);
    cashier.expectScreen("janelacomando");
    EXPECT_EQ(batches(), before);
}

// The key of 44 nines has the length of a real one but belongs to no stored note, so the refusal
// comes from the search in the table. The rest checks that a photo is filed under a customer that
// exists, and under no other.
TEST_F(ConsoleProcedures, RebuildOnlyAStoredNoteAndFileADroppedPhotoOnlyForACustomer) {
    openConsole().enter("do criaoxml").expectScreen("argumentos").enter(std::string(44, '9')).enter("");
    cashier.click("Executar").expectText("Nota nao Encontrada").press(Key::enter).expectScreen("janelacomando");
    EXPECT_FALSE(shop.files().isFile(station.folders().company / "NOTADOS.XML"));

    std::vector<std::string> shown;
    // Takes the place of the screen that would show the photo and records the customer. The list
    // checked at the end has one entry, so the two refused runs did not call it.
    station.hooks().showCustomerPhoto = [&](const std::string& customer) { shown.push_back(customer); };
    const os::Path photo = station.folders().photos() / "ana.bmp";
    shop.files().write(photo, "BM");
    for (const char* nobody : {"", "0199999"}) {
        cashier.enter("do copfoto").expectScreen("argumentos").enter(nobody).click("Executar");
        cashier.expectText("Cliente não existe").press(Key::enter).expectScreen("janelacomando");
    }
    // A refusal has to leave the photo in its folder, or the technician could not repeat the
    // command with the right customer. The run below depends on it, as it files this same photo.
    EXPECT_TRUE(shop.files().isFile(photo));
    EXPECT_TRUE(shop.rows(data::fotocli::table).empty());
    cashier.enter("do copfoto").expectScreen("argumentos").enter("0100001").click("Executar");
    cashier.expectScreen("janelacomando");
    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::codigo), testing::ElementsAre("0100001"));
    EXPECT_THAT(shown, testing::ElementsAre("0100001"));
}

// The user name typed just before is looked for as well: finding it shows that typed answers do
// appear in this window, so the missing password is hidden and not merely undrawn. Escape then
// leaves without sending the query.
TEST_F(ConsoleProcedures, TheCreditQueryPasswordIsNotShownAsItIsTyped) {
    openConsole().enter("do buscaserasa").expectScreen("argumentos");
    cashier.enter("12345678901").enter("A").enter("loja").enter("segredo1");
    EXPECT_FALSE(cashier.screen().shows("segredo1"));
    EXPECT_TRUE(cashier.screen().shows("loja"));
    cashier.press(Key::escape).expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, RefuseAnArgumentOutsideWhatTheJobTakesBeforeTheyWrite) {
    const std::array dayTables{"saida.dbf", "notasaid.dbf", "filial.dbf", "estoque.dbf"};
    // Besides the bytes of the tables, the state includes whether certain files exist, as a name
    // or an empty string. A procedure that created one of them before refusing would be caught,
    // even with the tables untouched.
    const auto day = [&] {
        std::vector<std::string> bytes;
        for (const char* table : dayTables) bytes.push_back(shop.files().read(station.folders().company / table));
        bytes.push_back(shop.files().exists(station.folders().network / "ESTLOCAL.dbf") ? "ESTLOCAL" : "");
        for (const char* archive : {"ENTRAE.dbf", "SAIDAS.dbf"}) {
            bytes.push_back(shop.files().exists(station.folders().company / archive) ? archive : "");
        }
        return bytes;
    };
    shop.sale();
    const std::string data = station.folders().company.text();
    using Values = std::vector<maintenance::Answers::Value>;
    // Each row spoils one answer. AT_SAL_E takes a folder, a code and a day: the codes "1" and
    // "AB" are refused, and so are a blank day, a folder that does not exist and the company's own
    // folder, which has no archives in it. RECSM gets a blank day, and ACERTADESCONTOSINT a period
    // that ends a day before it starts or has no start.
    const std::pair<const char*, Values> refused[]{
        {"AT_SAL_E", {data, std::string{"1"}, station.day()}},
        {"AT_SAL_E", {data, std::string{"AB"}, station.day()}},
        {"AT_SAL_E", {data, std::string{}, Date{}}},
        {"AT_SAL_E", {std::string{"C:\\nenhuma"}, std::string{}, station.day()}},
        {"AT_SAL_E", {data, std::string{}, station.day()}},  // a folder without the archives
        {"RECSM", {Date{}}},
        {"ACERTADESCONTOSINT", {station.day(), station.day() - 1}},
        {"ACERTADESCONTOSINT", {Date{}, station.day()}},
    };
    const std::vector<std::string> before = day();
    for (const auto& [name, values] : refused) {
        SCOPED_TRACE(name);
        expectRefused(name, values);
        EXPECT_EQ(day(), before);
    }
}

// The stock record holds a cost of 3 and the entry dated today one of 7, so the number found tells
// where the cost came from. RECSM puts the 7 of the entry in its balances, while SALDOINVENTA
// keeps the 3.
TEST_F(ConsoleProcedures, TheBalancesAtADateTakeTheLastCostOnlyForTheCompany) {
    shop.set(data::estoque::table, data::estoque::byCodigo, "1001", data::estoque::compra, 3);
    shop.add(data::entra::table,
             "codigo|emp|quant_e|compra|dataen\n1001|" + station.emp() + "|5|7|" + station.day().ymd());
    const auto costAtDate = [&](std::string_view name) {
        const auto procedure = std::ranges::find(consoleProcedures(), name, &maintenance::Procedure::name);
        static_cast<void>(procedure->run(station, maintenance::Answers{{station.day()}}));
        // ESTLOCAL has the layout of the stock table, so it is opened with that definition at
        // another path. It is opened anew after each run, since the two procedures write to the
        // same place.
        const tables::Table balances =
            station.file(data::estoque::table).at(station.folders().network / "ESTLOCAL").open();
        for (const tables::Row& row : balances.rows())
            if (row[data::estoque::codigo] == "1001") return row[data::estoque::compra];
        // Tells a product missing from the balances apart from one with a wrong cost, as -1 is
        // neither of the values expected.
        return Decimal{-1};
    };
    EXPECT_EQ(costAtDate("RECSM"), 7) << "the cost of the last entry";
    EXPECT_EQ(costAtDate("SALDOINVENTA"), 3) << "the balance alone";
}

/// A procedure that needs a day names the argument left without one, as the console names a field.
TEST_F(ConsoleProcedures, AnArgumentLeftWithoutItsDayIsRefusedByName) {
    const Date none{};
    const Date day = station.day();
    // The quoted part of each message is the label of the field at fault. In a period that ends
    // before it starts both days are valid by themselves, and the last day is the one named, as in
    // the final row.
    const struct {
        std::string_view procedure;
        std::vector<maintenance::Answers::Value> answers;
        const char* refusal;
    } cases[]{
        {"RECSM", {none}, "Data inválida para o campo 'Inventario Terminado em'"},
        {"RECSMAT", {none}, "Data inválida para o campo 'Inventario Terminado em'"},
        {"AT_SAL_E", {std::string{"."}, std::string{}, none}, "Data inválida para o campo 'Data limite'"},
        {"ACERTADESCONTOSINT", {none, day}, "Data inválida para o campo 'Data inicial'"},
        {"ACERTADESCONTOSINT", {day, none}, "Data inválida para o campo 'Data final'"},
        {"ACERTADESCONTOSINT", {day, day - 1}, "Data inválida para o campo 'Data final'"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.procedure);
        const auto procedure = std::ranges::find(consoleProcedures(), each.procedure, &maintenance::Procedure::name);
        ASSERT_NE(procedure, consoleProcedures().end());
        try {
            static_cast<void>(procedure->run(station, maintenance::Answers{each.answers}));
            ADD_FAILURE() << "not refused";
        } catch (const Error& refused) {
            EXPECT_EQ(refused.message(), each.refusal);
        }
    }
}

// The procedure asks for no argument: the next thing on the screen is already the window for the
// remittance.
TEST_F(ConsoleProcedures, OpensTheRemittanceByCodeAfterPreparingItsLines) {
    openConsole().enter("do grproduto").expectScreen("lancaen1");
}

TEST_F(ConsoleProcedures, ShowsATypedHtmlTextInItsWindow) {
    openConsole().enter("do htmlviewerform").expectScreen("argumentos").enter("<p>Olá <b>mundo</b></p>");
    cashier.click("Executar").expectScreen("HTMLViewerForm").expectText("Olá <b>mundo</b>");
    cashier.screenshot("/tmp/htmlviewerform.png");
    EXPECT_EQ(cashier.screen().width, 800);
    EXPECT_EQ(cashier.screen().height, 500);
    // The snapshot is kept in a variable because the iterator found among its controls is read
    // further down and must not outlive them.
    const forms::Snapshot shown = cashier.screen();
    const auto page =
        std::ranges::find(shown.controls, forms::ControlSnapshot::Kind::viewer, &forms::ControlSnapshot::kind);
    ASSERT_NE(page, shown.controls.end());
    EXPECT_EQ(page->width, 800) << "the page fills its window";
    EXPECT_EQ(page->height, 500);
    cashier.press(Key::escape);
    cashier.expectScreen("janelacomando");
}

/// As delivered, with neither server nor recipient, and with a recipient but no server.
TEST_F(ConsoleProcedures, AnErrorMailThatCannotGoIsTheErrorHandlersToTellAndTheConsoleGoesOn) {
    // The console is started inside the error handler, as openConsole does not do. The mail's
    // failure is not a refusal that the console shows by itself, so it takes the handler to tell
    // it and to write it to error.txt.
    cashier.start([this] {
        common::runWithErrorHandler(station, [this] { maintenance::runConsole(station, consoleProcedures()); });
    });
    for (const char* recipient : {"", "erros@example.com"}) {
        SCOPED_TRACE(recipient);
        shop.setting("erros.destinatario", recipient);
        // Removed on each turn, so that the text read at the end was written by this turn's
        // failure and not by the one before.
        shop.files().remove("error.txt");
        cashier.enter("do emailerro").expectScreen("argumentos").enter("loja@example.com").enter("").enter("erro");
        cashier.click("Executar")
            .expectMessageWith(
                "codigo do erro 1429   O servidor e o destinatário não foram informados em ORVAK.INI  Um componente "
                "externo recusou a operação");
        // The handler's box must not ask for a key in the old manner; Enter closes it and the
        // console is ready for the next statement, which the second turn then types.
        EXPECT_FALSE(cashier.screen().shows("Pressione qq. tecla"));
        cashier.press(Key::enter).expectScreen("janelacomando").expectValue("Comando", "");
        EXPECT_THAT(shop.files().read("error.txt"), HasSubstr("codigo do erro 1429"));
    }
}

// Follows each answer into its line of the request: 0000042 loses its zeros and becomes 42, 12,50
// becomes 1250 in cents, the blanks around the network's name go, and 14:25:30 becomes 142530. The
// day is written as it was typed.
TEST_F(ConsoleProcedures, CancelsACardSaleWithTheDetailsAsked) {
    // The exchange goes through two files at fixed places, and the procedure needs their folders
    // to be there before it can write the request.
    for (const char* file : {tef::requestFile, tef::responseFile}) shop.files().makeFolder(os::Path{file}.parent());
    openConsole().enter("do tef_cnc").expectScreen("argumentos");
    cashier.enter("0000042").enter("12,50").enter(" REDECARD ").enter("123456").enter("09032026").enter("14:25:30");
    // Nobody answers the request here, so the run is halted at the wait, which is also the moment
    // when the request file can be read. Escape then gives up waiting, and the procedure answers
    // .F.
    cashier.stopAtWait().click("Executar").expectText("Aguarde a resposta do TEF");
    const std::string request = shop.files().read(os::Path{tef::requestFile});
    for (const char* line : {"000-000 = CNC", "001-000 = 42", "003-000 = 1250", "010-000 = REDECARD",
                             "012-000 = 123456", "022-000 = 09032026", "023-000 = 142530"}) {
        EXPECT_THAT(request, HasSubstr(line));
    }
    cashier.press(Key::escape).expectText("Tef_CNC: .F.");

    // An hour not written as HH:MM:SS is refused. The other answers are plain valid ones, so the
    // hour is the one at fault.
    cashier.enter("do tef_cnc").enter("1").enter("1").enter("REDE").enter("1").enter("09032026").enter("14h25");
    cashier.click("Executar").expectText("Hora inválida: informe HH:MM:SS");
}

/// A cancellation names the sale by its day and its amount: one without either would go to the card network as
/// a request for no sale.
TEST_F(ConsoleProcedures, ACardSaleCancellationWithoutItsDayOrAmountIsNotSent) {
    for (const char* file : {tef::requestFile, tef::responseFile}) shop.files().makeFolder(os::Path{file}.parent());
    const struct {
        const char* amount;
        const char* day;
        const char* refusal;
    } refused[]{{"12,50", "", "Data inválida para o campo 'Data'"},
                {"0", "09032026", "Valor inválido para o campo 'Valor'"}};
    openConsole();
    for (const auto& each : refused) {
        SCOPED_TRACE(each.refusal);
        cashier.enter("do tef_cnc").expectScreen("argumentos").enter("0000042").enter(each.amount).enter("REDECARD");
        // The run is told to stop at the wait here as well, so that a cancellation sent by mistake
        // would bring control back to the test and not keep it waiting for an answer.
        cashier.enter("123456").enter(each.day).enter("14:25:30").stopAtWait().click("Executar");
        expectRefusalBox(cashier, each.refusal);
        EXPECT_FALSE(shop.files().exists(os::Path{tef::requestFile}));
    }
}

// The first of these prints a value straight into the console; the other two open a window, and
// leaving it by Escape must bring the console back without running anything. The expected day is
// fixed, so the test counts on the date that the fixture sets.
TEST_F(ConsoleProcedures, RunTheCashProceduresThatNothingCalls) {
    openConsole().enter("do data").expectText("Data: 10/03/2026");
    cashier.enter("do reccarne").expectScreen("reltela").press(Key::escape).expectScreen("janelacomando");
    cashier.enter("do at_sal_e").expectScreen("argumentos").press(Key::escape).expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, TheBranchBalancesTellAMissingArchiveWithTheExclamationMark) {
    openConsole().enter("do recsaldofil");
    // The icon is read while the box is still up, since going through the message leads back to
    // the console.
    EXPECT_EQ(cashier.screen().icon, forms::Icon::warning);
    cashier.expectMessage("Arquivo não encontrado. ").expectScreen("janelacomando");
}

// The code of the route chosen comes back as text in the console. The window has the program's
// version for its title and does not show the name "Tabela de rota".
TEST_F(ConsoleProcedures, TheRouteListIsTitledByTheVersionAndAnswersTheCodeChosen) {
    shop.add(data::tabrota::table, "codrota|descricao|uf\n00007|LITORAL NORTE|ES");
    openConsole().enter("do tabrota").expectScreen("tabrota");
    EXPECT_EQ(cashier.screen().title, common::versionTitle);
    EXPECT_FALSE(cashier.screen().shows("Tabela de rota"));
    cashier.press(Key::down).enter().expectScreen("janelacomando").expectText("Rota: 00007");
}

TEST_F(ConsoleProcedures, TheFiscalCodesOpenOnlyForAProductOfTheCompanyAndTheShortCodeFollowsTheLast) {
    // The stock table is emptied first because the next short code follows the highest one. With
    // 41 as the single product the answer is 42; the fixture's own products, such as 1001, would
    // move it.
    shop.empty(data::estoque::table);
    shop.product("41");
    openConsole();
    // A blank code and 42, which is the next free code and so belongs to no product, must both be
    // refused before the window of the fiscal codes opens.
    for (const char* nothing : {"", "42"}) {
        cashier.enter("do cadfis").expectScreen("argumentos").enter(nothing).click("Executar");
        cashier.expectText("Produto não cadastrado").press(Key::enter).expectScreen("janelacomando");
    }
    cashier.enter("do cadfis").expectScreen("argumentos").enter("41").click("Executar").expectScreen("cadfis");
    cashier.press(Key::escape).expectScreen("janelacomando");
    cashier.enter("do estcodxm").expectScreen("janelacomando").expectText("Código: 42");
}

TEST_F(ConsoleProcedures, OpenTheScreensOfTheSharedLibraryThatNothingElseCalls) {
    const std::pair<const char*, const char*> screens[]{
        {"do cnae", "cnae"}, {"do calendario", "calend"}, {"do flexdoc", "flexdoc"}};
    openConsole();
    for (const auto& [statement, screen] : screens) {
        cashier.enter(statement).expectScreen(screen).press(Key::escape).expectScreen("janelacomando");
    }
}

// The procedure works on an order that has no fiscal number yet. The CFOP of its line is read back
// from the table, where it must have become 5124; the text in the console alone would not show
// that the line was stored.
TEST_F(ConsoleProcedures, GiveAnOrderTheTollManufacturingTaxes) {
    shop.product("A", {.ccf = "000"});
    const std::string nota = shop.sale({.items = {{"A"}}});
    openConsole().enter("do tusa").expectScreen("argumentos").enter(nota).click("Executar");
    cashier.expectText("impostos dos itens refeitos");
    EXPECT_EQ(shop.row(data::saida::table, data::saida::byNota, nota)[data::saida::codfisc], "5124");
}

// X is refused even though the other answer is valid, and nothing has been shut down by then. S
// and N give one forced shutdown without a restart. The whole list is compared, so a second
// request would fail the test, and the program itself must have finished.
TEST_F(ConsoleProcedures, ShutTheComputerDownOnlyForAnswersOfSOrN) {
    openConsole().enter("do desliga").expectScreen("argumentos").enter("X").enter("S").click("Executar");
    cashier.expectText("desliga: responda S ou N");
    EXPECT_TRUE(shop.shell.shutDowns.empty());
    cashier.enter("do desliga").expectScreen("argumentos").enter("S").enter("N").click("Executar").expectFinished();
    EXPECT_EQ(shop.shell.shutDowns, (std::vector{os::ShutDown{.restart = false, .forced = true}}));
}

// The box says that the note does not exist, yet the command still goes to the monitor's file, and
// that command is what matters. Its path is built from the monitor's folder, the company's CNPJ,
// the month and the key; the month 202603 cannot come from the key, which is all threes.
TEST_F(ConsoleProcedures, PrintAManifestsClosingFromTheEventThatTheMonitorFiled) {
    const std::string key(44, '3');
    openConsole().enter("do imprimeacbrmdfeevento1").expectScreen("argumentos").enter(key).click("Executar");
    cashier.expectMessage("Nota fiscal nao existe ");
    EXPECT_THAT(
        shop.files().read(common::monitorFolderNamed(station.config()[data::config::monitor]) / "ENT.TXT"),
        HasSubstr("MDFe.ImprimirEvENTOPDF(\"" +
                  common::monitorFolderNamed(station.config()[data::config::monitor]).text() + "Arqs\\" +
                  station.cnpj() + "\\MDFe\\202603\\Evento\\Encerramento\\110112" + key + "01-procEventoMDFe.xml\")"));
}

// A procedure that answers a logical value has it printed after its name, .T. for true, and this
// is how the test knows that the order was generated.
TEST_F(ConsoleProcedures, GenerateACuttingOrderByItsProductionOrder) {
    openConsole().enter("do gordem").expectScreen("argumentos").enter("op1").click("Executar");
    cashier.expectText("GORDEM: .T.");
}

// The missing note is told in the box alone: the procedure still answers .T., so its result cannot
// be used to tell success from failure.
TEST_F(ConsoleProcedures, TellsOfAPurchaseNoteThatIsNotThereInAPlainBox) {
    openConsole().enter("do convnota").expectScreen("argumentos").enter("9999999");
    cashier.click("Executar");
    EXPECT_EQ(cashier.screen().title, common::versionTitle);
    cashier.expectMessage("NOTA INVALIDA").expectText("CONVNOTA: .T.").expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, PrintAQuotesBudgetOnTheRoll) {
    // The line is described as CAMISA, but the print must show CAMISETA BASICA BRANCA, so the
    // description does not come from the quote's line.
    shop.add(data::pnotasai::table, "nota|cliente|total\n0100001|0100001|30");
    shop.add(data::proposta::table,
             "nota|cliente|codigo|desc|quantidade|unitario|total1\n0100001|0100001|1001|CAMISA|3|10|30");
    openConsole().enter("do orcamentobob8").expectScreen("argumentos").enter("0100001").enter("2").enter("A VISTA");
    cashier.click("Executar")
        .expectScreen("preview")
        .expectText("Pagamento: A VISTA")
        .expectText("CAMISETA BASICA BRANCA")
        .press(Key::escape);

    // A layout other than the sheet's or the roll's prints none; the text copy is still made.
    shop.files().remove(station.folders().textReport());
    cashier.enter("do orcamentobob8").expectScreen("argumentos").enter("0100001").enter("3").enter("A VISTA");
    cashier.click("Executar").expectScreen("janelacomando");
    EXPECT_THAT(shop.files().read(station.folders().textReport()), HasSubstr("CAMISETA BASICA BRANCA"));
}

// Goes through the proposal layouts by name. PROPOSTA also opens one PDF named after the quote,
// while the others are checked by the text they leave. These texts are stored in Windows-1252 and
// are converted before they are compared.
TEST_F(ConsoleProcedures, PrintTheCommercialProposalsByName) {
    shop.add(data::pnotasai::table, "nota|cliente|total|vendedor\n0100001|0100001|30|001");
    shop.add(data::proposta::table,
             "nota|cliente|codigo|desc|quantidade|unitario|total1|tipo_c_d\n0100001|0100001|1001|CAMISA|3|10|30|C");
    openConsole().enter("do proposta").expectScreen("argumentos").enter("0100001").enter("A VISTA").enter("5 DIAS");
    cashier.enter("30 DIAS").click("Executar").expectScreen("janelacomando");
    EXPECT_THAT(shop.shell.documents, testing::ElementsAre(station.folders().company / "PRO0100001.PDF"));
    EXPECT_THAT(fromWindows1252(shop.files().read(station.folders().textReport())),
                HasSubstr("Condicoes Pagamento   :A VISTA"));

    for (const char* wide : {"do probrumo", "do probrumo3"}) {
        // Both layouts write to the same path, so the file is removed first; otherwise the second
        // could pass on what the first had left.
        shop.files().remove("C:\\LER\\0100001");
        cashier.enter(wide).expectScreen("argumentos").enter("0100001").click("Executar").expectScreen("janelacomando");
        EXPECT_THAT(fromWindows1252(shop.files().read("C:\\LER\\0100001")), HasSubstr("ATT.: "));
    }
    cashier.enter("do proposta3").expectScreen("argumentos").enter("0100001").click("Executar");
    // The question is about printing alone: after a No the text file is still there to be read.
    cashier.expectMessage("Imprimir Orçamento?").answer(support::Answer::no).expectScreen("janelacomando");
    EXPECT_THAT(fromWindows1252(shop.files().read("C:\\LER\\0100001")), HasSubstr("Frete                 :"));
}

TEST_F(ConsoleProcedures, PrintTheOrderAndQuoteLayoutsThatNothingSelectsByTheirNumber) {
    // The order is stored without a date on purpose, because one of the layouts has to fill it in.
    // It has one instalment, of 30 and due in 0 days, which is the case where the weight line
    // comes twice.
    shop.add(data::notasaid::table, "nota|cliente|vendedor|total|valor1|prazo1\n0100077|0100001|001|30|30|0");
    shop.add(data::saida::table, "emp|nota|cliente|codigo|desc|quantidade|unitario|total1|tipo_c_d\n" + station.emp() +
                                     "|0100077|0100001|1001|CAMISA|3|10|30|C");
    shop.add(data::pnotasai::table, "nota|cliente|total|vendedor\n0100001|0100001|30|001");
    shop.add(data::proposta::table,
             "nota|cliente|codigo|desc|quantidade|unitario|total1|tipo_c_d\n0100001|0100001|1001|CAMISA|3|10|30|C");
    shop.switches().mensagemnanota = true;
    // One layout to run: the statement, its typed answers, a text by which its print is known and
    // how often that text must be there. One is the usual number; LESTRAMI prints its heading
    // twice.
    struct Case {
        std::string statement;
        std::vector<std::string> answers;
        std::string part;
        int times = 1;
    };
    // CMVCAMP has to stay last: the checks after the loop read the report left by the final run
    // and expect the extra message FRAGIL in it. That message also needs the switch set above.
    const Case cases[] = {
        {"do lestrami", {"0100077"}, "NUMERO: 0100077 VENDA  PAG.:001    O R C A M E N T O", 2},
        // With one instalment the weight line comes twice, the second time alone.
        {"do melvor",
         {"0100077"},
         "Peso Total:    0,00      Volume      3" + spaces(42) + "\r\n*** PRAZO PARA DEVOLUCAO"},
        {"do prgean", {"0100001"}, "UND   FABRICANTE          PRECO UNITARIO"},
        {"do cmat", {"0100077"}, "PAG.:001             P E D I D O"},
        {"do cmvcamp", {"0100077", "FRAGIL"}, "NAO E VALIDO COMO COMPROVANTE FISCAL"},
    };
    openConsole();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.statement);
        shop.files().remove(station.folders().textReport());
        cashier.enter(each.statement).expectScreen("argumentos");
        for (const std::string& answer : each.answers) cashier.enter(answer);
        cashier.click("Executar").expectScreen("reltela").press(Key::escape).expectScreen("janelacomando");
        const std::string printed = fromWindows1252(shop.files().read(station.folders().textReport()));
        // An exact count, since a plain search would accept a part that was printed once too often
        // or, for two copies, once too few.
        EXPECT_EQ(timesIn(printed, each.part), each.times) << printed;
    }
    // The narrow order carries the extra message, and dates the order that had no date.
    EXPECT_THAT(fromWindows1252(shop.files().read(station.folders().textReport())), HasSubstr("\r\nFRAGIL\r\n"));
    EXPECT_EQ(shop.header("0100077")[data::notasaid::data], station.day());
}

TEST_F(ConsoleProcedures, PrintNoBudgetThatIsNotThereNorFileAPrintUnderATypedPath) {
    shop.add(data::pnotasai::table, "nota|cliente|total|vendedor\n0100001|0100001|30|001");
    const os::Path printFile = station.folders().textReport();
    // Lists the files of the company's folder and of C:\LER, then adds the content of the text
    // report. The report may exist beforehand and be overwritten, which a list of names would not
    // show.
    const auto files = [&] {
        std::vector<std::string> found;
        for (const os::Path& folder : {station.folders().company / "*", os::Path{"C:\\LER\\*"}}) {
            for (const os::Path& file : shop.files().list(folder)) found.push_back(file.text());
        }
        found.push_back(shop.files().exists(printFile) ? shop.files().read(printFile) : "");
        return found;
    };
    const std::vector<std::string> before = files();
    // As many answers as the proposal's four: the others read only the first ones.
    constexpr std::size_t answers = 4;
    for (const char* name : {"ORCAMENTOBOB8", "PROPOSTA", "PROBRUMO", "PROBRUMO3", "PROPOSTA3", "PRGEAN", "LESTRAMI",
                             "MELVOR", "CMAT", "CMVCAMP"}) {
        // A stored quote exists, so each of these fails on its own account: blank, a number that
        // is not there, and two that would lead into another folder if they were joined to a path.
        for (const char* nota : {"", "9999999", "..\\..\\d", "a/b"}) {
            SCOPED_TRACE(format("{} {}", name, nota));
            expectRefused(name, std::vector<maintenance::Answers::Value>(answers, std::string{nota}));
            EXPECT_EQ(files(), before);
        }
    }
}

/// The production order prints the order that is typed, as the order table holds it; a number of none, a blank
/// one too, would write an empty order, or the lines stored without a number, under a name of no order.
TEST_F(ConsoleProcedures, PrintAProductionOrderOnlyForAnOrderThatIsThere) {
    // The second row has no order number. A blank answer would match it if it were looked up as
    // typed, which is why blank is among the cases below.
    shop.add(data::pedido::table, "pedido|ref|quant\n0100050|1001|2\n|1002|1");
    const auto prints = [&] {
        std::vector<std::string> found;
        for (const char* pattern : {"P*.txt", "P*.pdf"}) {
            for (const os::Path& file : shop.files().list(station.folders().company / pattern))
                found.push_back(file.text());
        }
        return found;
    };
    const std::vector<std::string> before = prints();
    for (const char* order : {"", "9999999", "..\\x"}) {
        SCOPED_TRACE(order);
        expectRefused("PEDPRO", {std::string{order}});
        EXPECT_EQ(prints(), before);
    }
    const auto procedure = std::ranges::find(consoleProcedures(), "PEDPRO", &maintenance::Procedure::name);
    // A direct run gives back the text that the console would print. One line is counted for
    // 0100050, so the row without a number was not taken along.
    EXPECT_EQ(procedure->run(station, maintenance::Answers{{std::string{"0100050"}}}), "PEDPRO: 1 linhas\n");
    EXPECT_TRUE(shop.files().isFile(station.folders().company / "P0100050.txt"));
}

/// A stored order or budget whose number cannot name a file is refused, naming it, and nothing is written anywhere.
TEST_F(ConsoleProcedures, PrintNoOrderOrBudgetWhoseNumberCannotNameItsFile) {
    // Here the numbers are in the tables, so the search finds them and the refusal has to come
    // from the number's fitness as a file name. They cover steps to a parent folder, a drive
    // letter and a network path.
    for (const char* number : {R"(\..\..\)", R"(..\..\Y)", "C:x", R"(\\s\x)"}) {
        SCOPED_TRACE(number);
        // The number comes last, where a backslash before a bar cannot be taken for an escape.
        shop.add(data::pedido::table, format("ref|quant|pedido\n1001|2|{}", number));
        shop.add(data::pnotasai::table, format("cliente|total|vendedor|nota\n0100001|30|001|{}", number));
        shop.add(data::proposta::table, format("cliente|codigo|quantidade|tipo_c_d|nota\n0100001|1001|1|D|{}", number));
        // Taken after the rows are added, because adding them changes the tables. It looks at the
        // whole file tree and not at the usual folders alone, as a number of this kind could lead
        // the print anywhere.
        const std::vector<std::string> before = shop.root.everyFile();
        for (const auto& [name, document] : {std::pair{"PEDPRO", "Pedido"},
                                             {"PROPOSTA", "Orçamento"},
                                             {"PROBRUMO", "Orçamento"},
                                             {"PROPOSTA3", "Orçamento"}}) {
            const auto procedure = std::ranges::find(consoleProcedures(), name, &maintenance::Procedure::name);
            try {
                static_cast<void>(procedure->run(
                    station, maintenance::Answers{std::vector<maintenance::Answers::Value>(4, std::string{number})}));
                ADD_FAILURE() << name << " ran";
            } catch (const Error& error) {
                EXPECT_EQ(error.number(), ErrorNumber::refused) << error.message();
                // The message begins with the kind of document and the number as stored, so that
                // the record can be found and corrected.
                EXPECT_THAT(error.message(), testing::StartsWith(format("{} {} não serve", document, number)));
            }
            EXPECT_EQ(shop.root.everyFile(), before) << name;
        }
    }
}

// A failed connection does not make the answer false: .T. comes back all the same, and for
// BUSCANOTA the failure shows in bancook, here 2. A caller that looked at the answer alone would
// take the note for fetched.
TEST_F(ConsoleProcedures, AFetchOfANoteThatCannotConnectAnswersTrueAndTellsItByTheFailureFlag) {
    openConsole().enter("do buscanota").expectScreen("argumentos").enter("0100001").click("Executar");
    cashier.expectMessage("Nao foi possivel conectar-se ao Banco de Dados!").expectScreen("janelacomando");
    cashier.expectText("BUSCANOTA: .T.").expectText("bancook: 2");
    cashier.enter("do buscanotaentra").expectScreen("argumentos").enter(std::string(44, '3')).click("Executar");
    cashier.expectMessage("Nao foi possivel conectar-se ao Banco de Dados!").expectScreen("janelacomando");
    cashier.expectText("BUSCANOTAENTRA: .T.");
}

// Goes the whole way round: the folder C:\tmpcop is packed onto drive A, restored into C:\VOLTA,
// and the customers' table must come back byte for byte. In these tests a drive is there when its
// folder exists, so making the folder puts the diskette in.
TEST_F(ConsoleProcedures, BackUpOnDiskettesAndRestore) {
    shop.files().makeFolder("A:\\");
    shop.files().makeFolder("C:\\tmpcop");
    tables::TableFile{shop.files(), "C:\\tmpcop", data::cliente::table}.create();
    const std::string customers = shop.files().read("C:\\tmpcop\\cliente.dbf");
    shop.files().makeFolder("B:\\");
    openConsole().enter("do easyback").expectScreen("easyback").screenshot("/tmp/easyback.png");
    EXPECT_EQ(cashier.screen().title, "Cópia de segurança");
    EXPECT_EQ(cashier.value("Selecione o Drive"), "A:");
    cashier.click("Copiar").expectMessageWith("1 disquete(s) para o backup").answer(forms::Answer::yes);
    cashier.expectMessage("Backup criado com sucesso.").expectScreen("easyback");
    EXPECT_TRUE(shop.files().isFile("A:\\xxxbkp.001"));

    // A restore wants a folder; none given, it says so.
    cashier.click("Restaurar").expectScreen("pastarestaura").press(Key::escape);
    cashier.expectMessage("Um diretório deve ser especificado para o backup").expectScreen("easyback");
    cashier.click("Restaurar").enter("C:\\VOLTA").expectMessage("Restauração terminada.");
    EXPECT_EQ(shop.files().read("C:\\VOLTA\\cliente.dbf"), customers);
    cashier.click("Cancelar").expectScreen("janelacomando");
}

// Without a folder for drive A, Yes asks for the diskette again and No gives up and returns to the
// window. The count "1 de 1 compactados..." is still shown, since the packing was done before the
// diskette was needed.
TEST_F(ConsoleProcedures, WithoutARemovableDriveTheDisketteBackupStillSaysWhatItWaitsFor) {
    shop.files().makeFolder("C:\\tmpcop");
    shop.files().write("C:\\tmpcop\\estoque.dbf", "linhas do estoque");
    openConsole().enter("do easyback").expectScreen("easyback");
    const std::string noDisk = "Não há disquete no drive ou este não está formatado !\nContinuar ?";

    // The folder is packed first; then the diskette is asked for, again on each Yes.
    cashier.click("Copiar").expectMessage(noDisk).answer(forms::Answer::yes);
    cashier.expectMessage(noDisk).answer(forms::Answer::no);
    cashier.expectScreen("easyback").expectText("1 de 1 compactados...");

    // A restore asks for its folder first.
    cashier.click("Restaurar").expectScreen("pastarestaura").press(Key::escape);
    cashier.expectMessage("Um diretório deve ser especificado para o backup").expectScreen("easyback");
    cashier.click("Restaurar").expectScreen("pastarestaura").enter("C:\\VOLTA");
    cashier.expectMessage(noDisk).answer(forms::Answer::no);
    cashier.expectScreen("easyback").expectText("Lendo arquivos do disquete...");
    // Giving up on the diskette must not leave an empty destination behind.
    EXPECT_FALSE(shop.files().exists("C:\\VOLTA"));
    cashier.click("Cancelar").expectScreen("janelacomando");
}

// The refusal has to follow where the drive really leads, since its name says nothing of the data
// folder. Without that, the backup's own files would be put among the tables.
TEST_F(ConsoleProcedures, TheDisketteBackupRefusesADriveThatLeadsToTheDataFolder) {
    shop.files().makeFolder("C:\\tmpcop");
    shop.files().write("C:\\tmpcop\\estoque.dbf", "linhas do estoque");
    const os::Path data = station.folders().network;
    // The drive A itself is a link into the data folder.
    std::filesystem::create_symlink(shop.files().nativePath(data), shop.files().root() + "/a");
    // Taken once the link is in place, and compared at the end to show that nothing was added to
    // the data folder or removed from it.
    const std::vector<std::string> tables = shop.root.names(data / "*.*");
    openConsole().enter("do easyback").expectScreen("easyback");
    cashier.click("Copiar").expectMessageWith("guarda dados ou configurações do sistema").expectScreen("easyback");
    EXPECT_EQ(shop.root.names(data / "*.*"), tables);
}

// The archives' folder holds two empty tables and no zip, so the merge finds 0 files. The count is
// told in a box first and stays readable in the console after the window closes.
TEST_F(ConsoleProcedures, MergeTheInstallationsArchivesFromTheirScreen) {
    shop.files().makeFolder("C:\\CLIENTE\\EMAIL");
    shop.files().makeFolder("C:\\DADOS");
    tables::TableFile{shop.files(), "C:\\CLIENTE\\EMAIL", data::cliente::table}.create();
    tables::TableFile{shop.files(), "C:\\CLIENTE\\EMAIL", data::forneced::table}.create();
    openConsole().enter("do impzip").expectScreen("impzip");
    cashier.click("importa arquivo zip").expectText("0 arquivos").press(Key::enter);
    cashier.expectScreen("janelacomando").expectText("0 arquivos");
}

}  // namespace
}  // namespace orvak::menus
