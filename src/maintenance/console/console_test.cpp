/*
 * Tests the console at two levels on a shop's table files: the statement language, run straight
 * through an interpreter, and the window, driven by keys and read from the screen. Where nothing
 * may be written, the raw bytes of the files are compared before and after. Both levels share one
 * small set of procedures, whose errors cover those the window shows itself and those it passes
 * on. Each test starts from a fixture that has already put ESTOQUE in use or opened the window.
 */
#include "maintenance/console/console.h"

#include "common/day/day_guards.h"
#include "common/reindex/balances.h"
#include "common/settings/sealed_settings.h"
#include "common/station/titles.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "maintenance/console/interpreter.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/temporary_root.h"
#include "support/screens/plain_message.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using namespace data;
using support::Key;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Kind = Argument::Kind;

// ECO reads its answers by position and type, so the order here must stay text, number, date.
constexpr std::array echoedArguments{Argument{"Nome", Kind::text, 10}, Argument{"Valor", Kind::number, 0, "9,999.99"},
                                     Argument{"Data", Kind::date}};

// The names matter to the tests: pdfVersao mixes cases for the lookup, and EXECUTAXMLSAIDA, the
// longest, sets where HELP begins its descriptions.
constexpr std::array testProcedures{
    Procedure{"AT_SALDO", "recalcula o saldo dos produtos",
              [](common::Station& station) { common::recomputeBalances(station).orThrow(); }},
    Procedure{"ECO", "repete o que lhe foi dito", echoedArguments,
              [](common::Station&, const Answers& answers) {
                  // Each answer is printed in a fixed form, so "Ana", "12,5" and 31/12/2026 come
                  // out as "Ana|12.50|2026-12-31".
                  return format("{}|{}|{}\n", answers.text(0), answers.number(1).toString(2), answers.date(2).iso());
              }},
    Procedure{"pdfVersao", "diz a versão do gerador de PDF", std::span<const Argument>{},
              [](common::Station&, const Answers&) { return std::string{"1.2\n"}; }},
    Procedure{"RECUSA", "recusa o pedido",
              [](common::Station&) { throw refusal("Produto [1003          ]sem unidade"); }},
    Procedure{"PRESO", "acha o registro preso",
              [](common::Station&) {
                  // The window passes this error on, and the user sees a general text instead of
                  // "preso".
                  throw Error{ErrorNumber::rowInUse, "preso"};
              }},
    Procedure{"DESISTE", "o usuário desiste",
              [](common::Station&) {
                  // Passed on as well, but with nothing shown to the user.
                  throw Error{ErrorNumber::cancelled, "Esc"};
              }},
    Procedure{"EXECUTAXMLSAIDA", "refaz o XML de uma nota", [](common::Station&) {}},
    Procedure{"FALHA", "falha sem esperar",
              [](common::Station&) {
                  // This one the window keeps and shows itself, with its MESSAGE() lines.
                  throw Error{ErrorNumber::fileNotFound, "sumiu o arquivo"};
              }},
};

// Runs statements with no window between, so a refusal reaches the test as a thrown Error. The one
// interpreter lives through the whole test, and a table put in use by one statement serves those
// that follow.
class ConsoleLanguage : public support::ShopTest {
protected:
    ConsoleLanguage() { run("USE ESTOQUE"); }
    std::string run(std::string_view statement) { return interpreter.run(statement); }
    // The whole table file as bytes, which shows a write that a look at single fields could miss.
    std::string products() { return shop.files().read(station.file(estoque::table).path()); }

    Interpreter interpreter{station, testProcedures};
};

// Checks conditions by how many rows they pick, out of the six products that a bare COUNT finds.
TEST_F(ConsoleLanguage, ComparesEachTypeOfField) {
    // Gives one product an accented letter and an apostrophe, which the comparisons of DESC need.
    shop.set(estoque::table, estoque::byCodigo, "1002", estoque::desc, "Calça d'Oeste");
    // A code must match whole, so 100 finds none of the 1001 family. Numbers may carry a comma or
    // a point, <> needs no spaces around it, and text is compared without regard to case. Double
    // quotes let the apostrophe stand inside the text.
    const std::pair<const char*, int> cases[]{
        {"", 6},
        {"FOR CODIGO = 100", 0},
        {"FOR CODIGO<>1001", 5},
        {"FOR VENDA >= 18,75", 4},
        {"FOR VENDA > 18.75 AND VENDA < 50", 2},
        {"FOR DESC = \"CALÇA D'OESTE\"", 1},
        {"FOR DESC $ 'DE '", 2},
    };
    for (const auto& [condition, count] : cases) {
        EXPECT_EQ(run(std::string{"COUNT "} + condition), std::to_string(count) + " registro(s)\n") << condition;
    }
}

TEST_F(ConsoleLanguage, LooksAtATableFromElsewhereWithoutWritingIt) {
    // As another program leaves a table: without our seal and without indexes.
    support::removeFiles(shop.files(), station.file(estoque::table).path().parent() / "estoque*.idx");
    // An hour's difference in the file's time, together with the deleted indexes, gives the table
    // the look of one written elsewhere.
    shop.files().setModified(station.file(estoque::table).path(),
                             std::chrono::system_clock::now() - std::chrono::hours{1});
    // Read after the preparation above, so the comparison at the end covers just USE, LIST and
    // COUNT.
    const std::string before = products();
    // The fixture's own USE ran before the files were changed, so the table is opened again in its
    // new state.
    run("USE ESTOQUE");
    EXPECT_THAT(run("LIST CODIGO"), HasSubstr("1001"));
    EXPECT_EQ(run("COUNT"), "6 registro(s)\n");
    EXPECT_EQ(products(), before);
}

// Each step builds on the last: codes up to 1002 are two rows, those above 1001 are five, PACK
// removes those five, and 1001 is left alone with its new price.
TEST_F(ConsoleLanguage, ReplacesDeletesAndPacks) {
    EXPECT_EQ(run("REPLACE VENDA WITH 12,5 FOR CODIGO <= 1002"), "2 registro(s) alterado(s)\n");
    EXPECT_EQ(run("DELETE FOR CODIGO > 1001"), "5 registro(s) excluído(s)\n");
    EXPECT_EQ(run("PACK"), "5 registro(s) eliminado(s)\n");
    run("REINDEX");
    // The end anchor proves that no row follows 1001. The price written as 12,5 is listed with the
    // column's three decimals.
    EXPECT_THAT(run("LIST CODIGO, VENDA"), testing::ContainsRegex("CODIGO +VENDA\n +1 1001 +12,500\n$"));
}

TEST_F(ConsoleLanguage, RefusesDecimalsThatTheColumnWouldRound) {
    const std::string before = products();
    // Each value has one decimal more than its column keeps. In a statement 1.234 is a little over
    // one, not a thousand and more as it would be in a cell.
    const std::pair<const char*, const char*> refused[]{
        {"REPLACE PCV WITH 1.234 FOR CODIGO = 1001", "PCV"},
        {"REPLACE PROMOCAO WITH 12,345 FOR CODIGO = 1001", "PROMOCAO"},
        {"REPLACE INDICE WITH 1,2345 FOR CODIGO = 1001", "INDICE"},
        {"REPLACE QUANT WITH -0,0001 FOR CODIGO = 1001", "QUANT"},
    };
    for (const auto& [statement, field] : refused) {
        // Caught by hand, because the message must name the right field; a statement that runs
        // through is reported as a failure.
        try {
            run(statement);
            ADD_FAILURE() << statement;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), format("Valor inválido para o campo {}", field)) << statement;
        }
    }
    // Compared inside EXPECT_TRUE, which keeps the file's bytes out of the output when the test
    // fails.
    EXPECT_TRUE(products() == before);
    // What the column keeps whole is stored as written, trailing zeros too.
    run("REPLACE INDICE WITH 1,235 FOR CODIGO = 1001");
    // 1.2300 has four decimals written but equals 1.23, so the column of two keeps it whole.
    run("REPLACE PCV WITH 1.2300 FOR CODIGO = 1001");
    const auto product = shop.row(estoque::table, estoque::byCodigo, "1001");
    EXPECT_EQ(product[estoque::indice], "1.235"_d);
    EXPECT_EQ(product[estoque::pcv], "1.23"_d);
}

TEST_F(ConsoleLanguage, WritesNoTableWhileAStoreClosingCutShortWaitsToBePutBack) {
    // The journal's folder is all that the test creates to stand for a closing that was cut short.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    // Joins the tables, indexes and memos of both folders into one string, since the tables tried
    // below need not lie in the same one.
    const auto written = [&] {
        std::string bytes;
        for (const os::Path& folder : {station.folders().company, station.folders().network}) {
            for (const char* pattern : {"*.dbf", "*.idx", "*.fpt"}) {
                for (const os::Path& file : shop.files().list(folder / pattern)) bytes += shop.files().read(file);
            }
        }
        return bytes;
    };
    const std::string before = written();
    // The refusal must hold for each of these tables, not just for products.
    for (const char* table : {"ESTOQUE", "FILIAL", "CLIENTE", "REDE"}) {
        run(std::string{"USE "} + table);
        // BROWSE and EDIT count as writers here: they are refused at once, before a screen opens.
        for (const char* statement :
             {"REPLACE EMP WITH \"99\" ALL", "DELETE ALL", "PACK", "REINDEX", "BROWSE", "EDIT"}) {
            SCOPED_TRACE(format("{}: {}", table, statement));
            try {
                run(statement);
                ADD_FAILURE() << "ran";
            } catch (const Error& refused) {
                // The exact text matters, since another error would also stop the statement and
                // hide that the closing was not looked at.
                EXPECT_EQ(refused.message(), common::dayClosingCutShortMessage);
            }
        }
        // Reading stays allowed while the closing waits.
        EXPECT_THAT(run("COUNT"), HasSubstr("registro(s)"));
    }
    EXPECT_EQ(written(), before);
}

TEST_F(ConsoleLanguage, WritesNothingForAStatementThatFails) {
    // Product 1006 stays held until the end of the test, so a statement that goes through all rows
    // meets one it cannot have.
    const auto held = shop.hold(estoque::table, estoque::byCodigo, "1006");
    const std::string before = products();
    // Besides the held row, the list tries a REPLACE and a DELETE without ALL or FOR, broken
    // conditions, values that do not fit, an unclosed quote, and names of programs and paths. The
    // last one is well formed and picks 1001 rather than the held 1006, yet it must fail too.
    for (const char* statement : {
             "REPLACE VENDA WITH 1 ALL",
             "DELETE ALL",
             "PACK",
             "REPLACE VENDA WITH 1",
             "DELETE",
             "DELETE FOR",
             "DELETE FOR CODIGO = 1001 OR CODIGO = 1002",
             "DELETE FOR NADA = ''",
             "REPLACE VENDA WITH DEZ FOR CODIGO = 1001",
             "REPLACE VENDA WITH 99999999999999 FOR CODIGO = 1001",
             "REPLACE EMP WITH 123 FOR CODIGO = 1001",
             "REPLACE DESC WITH 'ABERTA FOR CODIGO = 1001",
             "RUN CMD.EXE",
             "DO CALC.EXE",
             "USE ..\\DADOS\\ESTOQUE",
             "DELETE FOR CODIGO = 1001",
         }) {
        EXPECT_THROW(run(statement), Error) << statement;
    }
    // One comparison after the whole list is enough: a change by any of the statements would still
    // be in the file.
    EXPECT_TRUE(products() == before);
}

// A count of one or nought would tell whether a guess is part of the secret, so the condition
// itself is refused, whatever the statement does with the rows.
TEST_F(ConsoleLanguage, AHiddenFieldCannotBeReadByAnyCondition) {
    shop.config(config::conexao, "DRIVER={X};PASSWORD=S3GR3D0X");
    shop.config(config::ftpsenha, "ftp123");
    shop.set(email::table, email::tokennf, "aB12-cd");
    shop.set(email::table, email::pincode, "4321");
    const std::string configuration = shop.files().read(station.file(config::table).path());
    const std::string mail = shop.files().read(station.file(email::table).path());

    run("USE CONFIG");
    // Listing the field is allowed, but it shows the mask.
    EXPECT_THAT(run("LIST CONEXAO"), AllOf(HasSubstr("••••••••"), Not(HasSubstr("S3GR3D0X"))));
    // The field is tried in both cases, with several operators, second after an AND, and in
    // statements that would write. USE EMAIL stands in the middle because the two after it need
    // fields of that table.
    for (const char* statement : {
             "COUNT FOR CONEXAO $ \"PASSWORD=S3GR3D0X\"",
             "COUNT FOR conexao $ \"PASSWORD=X\"",
             "LIST FOR FTPSENHA > F",
             "COUNT FOR MIMPRES <> xyz AND FTPSENHA = ftp123",
             "REPLACE CONEXAO WITH x FOR CONEXAO $ S3",
             "DELETE FOR CONEXAO $ S3",
             "USE EMAIL",
             "COUNT FOR PINCODE >= 4",
             "BROWSE FOR TOKENNF $ aB",
         }) {
        // Run outside the try, so a USE that fails ends the test instead of passing for a refusal.
        if (std::string_view{statement}.starts_with("USE")) {
            run(statement);
            continue;
        }
        try {
            run(statement);
            ADD_FAILURE() << statement << " answered";
        } catch (const Error& refused) {
            EXPECT_THAT(refused.message(), HasSubstr("é sigiloso e não entra em condições")) << statement;
        }
    }
    // The REPLACE and the DELETE above must have left no trace in the file.
    EXPECT_EQ(shop.files().read(station.file(config::table).path()), configuration);
    EXPECT_EQ(shop.files().read(station.file(email::table).path()), mail);
}

/// A secret typed into its field is sealed as the row is written, whatever writes it: the console's REPLACE and a
/// program's own write alike leave no password in the table's bytes, and each reads back as typed.
TEST_F(ConsoleLanguage, ASecretWrittenIntoItsFieldIsKeptSealed) {
    shop.set(email::table, email::tokennf, "aB12-cd");
    const auto bytesOf = [&](const tables::TableDef& table) { return shop.files().read(station.file(table).path()); };
    // Opens the table anew at each call, so it gives the row as it stands after the latest write.
    const auto mail = [&] { return station.open(email::table).firstOrBlank(); };

    run("USE email");
    run("REPLACE em7 WITH SEGREDO123");
    run("REPLACE pincode WITH PINO9876");
    run("USE config");
    // The connection text holds spaces, semicolons and equals signs, so it goes in quotes as one
    // value.
    run(R"(REPLACE conexao WITH "DRIVER={MySQL ODBC 3.51 Driver};Server=remoto;Uid=root;PASSWORD=CLARO777")");
    run("REPLACE ftpsenha WITH FTPUM111");
    run("REPLACE ftpsenhas WITH FTPDOIS22");
    run("USE conect");
    run(R"(REPLACE conexao WITH "DRIVER={MySQL ODBC 3.51 Driver};Server=matriz;Uid=root;PASSWORD=CLIENTES44")");
    // Two sides of one rule: the password is not found in the file's bytes, yet revealing the
    // stored value gives it back.
    EXPECT_THAT(bytesOf(conect::table), Not(HasSubstr("CLIENTES44")));
    EXPECT_THAT(common::revealConnection(shop.files(), station.open(conect::table).firstOrBlank()[conect::conexao]),
                HasSubstr("PASSWORD=CLIENTES44"));
    EXPECT_THAT(bytesOf(email::table), AllOf(Not(HasSubstr("SEGREDO123")), Not(HasSubstr("PINO9876"))));
    EXPECT_THAT(bytesOf(config::table),
                AllOf(Not(HasSubstr("CLARO777")), Not(HasSubstr("FTPUM111")), Not(HasSubstr("FTPDOIS22"))));
    EXPECT_EQ(common::revealSetting(shop.files(), station.config()[config::ftpsenha]), "FTPUM111");
    EXPECT_EQ(common::revealSetting(shop.files(), station.config()[config::ftpsenhas]), "FTPDOIS22");
    EXPECT_EQ(common::revealSetting(shop.files(), mail()[email::em7]), "SEGREDO123");
    EXPECT_EQ(common::revealSetting(shop.files(), mail()[email::pincode]), "PINO9876");
    EXPECT_THAT(common::revealConnection(shop.files(), station.config()[config::conexao]),
                HasSubstr("PASSWORD=CLARO777"));

    // Through the table itself, and sealed once: a value sealed already is kept as it is.
    tables::Table table = station.open(email::table);
    // This write goes past the console, straight to the table, and must be sealed just the same.
    table.update(table.firstOrBlank(), [](tables::Row& row) { row.set(email::em7, "OUTRA-SENHA"); }).orThrow();
    // A copy of the stored, sealed text, to be compared once the row has been written again.
    const std::string sealed = mail()[email::em7];
    EXPECT_THAT(bytesOf(email::table), Not(HasSubstr("OUTRA-SENHA")));
    // Changes another field of the same row, so em7 is written back with a value that is sealed
    // already. Sealing it twice would change the stored text, and revealing it would no longer
    // give the password.
    table.update(table.firstOrBlank(), [](tables::Row& row) { row.set(email::tokennf, "zZ9"); }).orThrow();
    EXPECT_EQ(mail()[email::em7], sealed);
    EXPECT_EQ(common::revealSetting(shop.files(), sealed), "OUTRA-SENHA");
}

TEST_F(ConsoleLanguage, RunsARegisteredProcedureWithNoTableLeftOpen) {
    // A wrong balance to start from: the 1000 at the end can only come from the recalculation.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 3);
    // ESTOQUE is still in use from the fixture when DO runs, and the procedure must be able to
    // write that same table.
    cashier.start([&] { run("DO AT_SALDO"); }).expectFinished();
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

// Follows the answers from the screen into the procedure, and checks that leaving the screen keeps
// the procedure from running.
TEST_F(ConsoleLanguage, AsksAProceduresArgumentsBeforeItRunsIt) {
    std::string printed;
    cashier.start([&] { printed = run("do eco"); }).expectScreen("argumentos").expectText("repete o que lhe foi dito");
    // Typed in the order of echoedArguments; the date takes its digits without the slashes.
    cashier.enter("Ana").enter("12,5").enter("31122026").click("Executar").expectFinished();
    EXPECT_EQ(printed, "Ana|12.50|2026-12-31\n");

    // Esc with one answer already typed drops it, and DO prints that nothing was run instead of
    // ECO's text.
    cashier.start([&] { printed = run("DO ECO"); }).enter("Ana").press(Key::escape).expectFinished();
    EXPECT_EQ(printed, "Rotina não executada\n");
    EXPECT_THAT(run("HELP"), HasSubstr("DO ECO              repete o que lhe foi dito"));
}

/// Every name stands apart from its description, the longest too, and the descriptions begin in one column.
TEST_F(ConsoleLanguage, HelpSeparatesEachNameFromItsDescription) {
    const std::string help = run("HELP");
    // The longest name has 15 letters and is followed by two spaces, so descriptions begin 17
    // places after "DO "; the three letters of ECO are followed by 14.
    EXPECT_THAT(help, HasSubstr("  DO EXECUTAXMLSAIDA  refaz o XML de uma nota\n"));
    EXPECT_THAT(help, HasSubstr("  DO ECO              repete o que lhe foi dito\n"));
    EXPECT_THAT(help, HasSubstr("  HELP "));
    for (const std::string& line : split(help, '\n')) {
        // Picks the indented lines of the language's own statements. The search starts at 2, past
        // the indent, so the gap it finds must be the one after the name.
        if (line.starts_with("  ") && !line.starts_with("  DO ")) {
            EXPECT_NE(line.find("  ", 2), std::string::npos) << line;
        }
    }
}

TEST_F(ConsoleLanguage, FindsAProcedureWhateverTheCaseOfItsNameOrOfTheStatement) {
    // The registered name has one capital inside, so neither an upper-case nor a lower-case
    // statement matches it letter for letter.
    for (const char* statement : {"DO PDFVERSAO", "do pdfversao", "do pdfVersao"}) EXPECT_EQ(run(statement), "1.2\n");
}

// Opens the window before each test, so the tests begin by typing. It shares its name with the
// class under test, but both stand in unnamed namespaces of separate source files and do not
// clash.
class Console : public support::ShopTest {
protected:
    Console() {
        cashier.start([this] { runConsole(station, testProcedures); });
    }
};

TEST_F(Console, RecallsStatementsAndSurvivesFailures) {
    // Typed in lower case and shown as QUIT, which stays in the line after the message.
    cashier.enter("quit").expectMessage("O comando QUIT não é aceito neste programa.").expectValue("Comando", "QUIT");
    // This Esc falls on a filled line, so it clears it without counting towards leaving. COUNT
    // then fails with no table in use, and its text appears as MESSAGE(1).
    cashier.press(Key::escape).enter("count").expectText("MESSAGE(1): COUNT").press(Key::space);
    cashier.expectValue("Comando", "").enter("use grupo").enter("use estoque");

    // The menu starts at the newest statement: USE ESTOQUE, USE GRUPO, COUNT. Two steps down reach
    // COUNT, which had failed and was kept all the same.
    cashier.press(Key::up).press(Key::down, 2).press(Key::enter).expectValue("Comando", "COUNT");
    // Picking a statement must not run it; the Enter that follows does.
    EXPECT_FALSE(cashier.screen().shows("COUNT\n6 registro(s)"));
    cashier.enter().expectText("Comando: COUNT\n6 registro(s)");
    // Two presses on an empty line close the window. Had the Esc over QUIT been counted, the first
    // of these would close it already.
    cashier.press(Key::escape).expectScreen("janelacomando").press(Key::escape).expectFinished();
}

TEST_F(Console, AProceduresRefusalIsTheUsersMessageBoxAndTheConsoleGoesOn) {
    // A refusal keeps its own text, while a row in use gets a general one in place of the
    // procedure's "preso".
    const std::pair<const char*, const char*> refusals[]{{"do recusa", "Produto [1003          ]sem unidade"},
                                                         {"do preso", "Registro em uso em outro terminal"}};
    for (const auto& [statement, message] : refusals) {
        support::expectPlainMessage(cashier.enter(statement), common::versionTitle, message);
        // The line is empty although the error was thrown on, because it is cleared before the
        // error is looked at.
        cashier.expectScreen("janelacomando").expectValue("Comando", "");
    }
    // The user giving up is told nothing.
    cashier.enter("do desiste").expectScreen("janelacomando").expectValue("Comando", "");
    // The window's own failure text must not appear for a user who gave up.
    EXPECT_FALSE(cashier.screen().shows("MESSAGE()"));
    // A failure that no procedure expects is still the console's own.
    cashier.enter("do falha").expectText("MESSAGE(): sumiu o arquivo").press(Key::space);
    cashier.expectScreen("janelacomando").expectValue("Comando", "");
}

// The code is typed in the row editor, where its mix of cases must survive, unlike in the command
// line, which puts everything in upper case.
TEST_F(Console, TakesTheSecurityCodeAsTypedAndNeverShowsIt) {
    cashier.enter("use email").enter("edit").expectScreen("edit");
    while (cashier.currentRow().front() != "TOKENNF") cashier.press(Key::down);
    // Enter stores the value and moves to the next field's row.
    cashier.enter("aB12-cd");
    // Being on the next field's row shows that the value was accepted.
    EXPECT_EQ(cashier.currentRow().front(), "IDTOKEN");
    // Back in the window, LIST prints the same row, so the last check covers the listing.
    cashier.press(Key::escape).enter("list");

    // The stored field is compared directly, letter for letter, while the screen below must not
    // hold even its beginning.
    EXPECT_EQ(station.open(email::table).firstOrBlank()[email::tokennf], "aB12-cd");
    EXPECT_THAT(cashier.screen().describe(), Not(HasSubstr("aB12")));
}

TEST_F(Console, BrowsesTheRowsAskedForAndChecksWhatIsTyped) {
    cashier.enter("use estoque").enter("browse for codigo = 1002").expectScreen("browse");
    EXPECT_EQ(cashier.rows().size(), 1U);
    const auto fields = estoque::table.fields;
    // The position comes from the table's definition, so a field added before VENDA does not break
    // the test.
    const auto column = std::ranges::find(fields, estoque::venda.id, &tables::FieldSpec::id) - fields.begin();
    // Each Enter moves one column to the right, so as many presses as the column's index lead from
    // the first field to VENDA.
    cashier.press(Key::enter, static_cast<int>(column)).expectFocus("VENDA");
    // After the refusal, Esc drops the bad text and the cell can be typed again; the good value is
    // stored and the focus moves on to CONSU.
    cashier.enter("caro").expectMessage("Valor inválido para o campo VENDA").press(Key::escape).enter("99,9");
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1002")[estoque::venda], "99.9"_d);
    // The point stands between thousands, as Brazilians write them; never as a decimal point that shrinks the value.
    cashier.expectFocus("CONSU").enter("1.500").expectFocus("PROMOCAO").press(Key::left).enter("2.75");
    cashier.expectMessage("Valor inválido para o campo CONSU").press(Key::escape);
    // 1.500 was stored as fifteen hundred, and the refused 2.75 left it so.
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1002")[estoque::consu], 1500);
    // Three decimals are one too many for PROMOCAO, which stays at zero.
    cashier.expectFocus("CONSU").press(Key::right).expectFocus("PROMOCAO").enter("7,891");
    cashier.expectMessage("Valor inválido para o campo PROMOCAO").press(Key::escape);
    cashier.press(Key::escape).expectScreen("janelacomando");
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "1002")[estoque::promocao], 0);
}

TEST_F(Console, RefusesDecimalsThatTheColumnWouldRoundInARowAddedOrEdited) {
    // The number of rows is also the number of steps down from the first row to the blank one
    // after the last, where a row is added.
    const int before = station.open(grupo::table).recordCount();
    cashier.enter("use grupo").enter("browse").expectScreen("browse");
    const auto fields = grupo::table.fields;
    const auto column = std::ranges::find(fields, grupo::indice.id, &tables::FieldSpec::id) - fields.begin();
    cashier.press(Key::down, before).press(Key::right, static_cast<int>(column));
    // The value is refused in a row that does not exist yet, so leaving the screen must add
    // nothing with it.
    cashier.expectFocus("INDICE").enter("1,5").expectMessage("Valor inválido para o campo INDICE");
    cashier.press(Key::escape).press(Key::escape).expectScreen("janelacomando");
    // 2 is what 1,5 would become if it were rounded to a whole number.
    for (const tables::Row& row : station.open(grupo::table).rows()) EXPECT_NE(row[grupo::indice], 2);

    cashier.enter("use estoque").enter("edit for codigo = 1001").expectScreen("edit");
    while (cashier.currentRow().front() != "PCV") cashier.press(Key::down);
    // The same rule in the row editor, on a row that exists; rounding would have stored 3.33.
    cashier.enter("3,333").expectMessage("Valor inválido para o campo PCV").press(Key::escape);
    cashier.press(Key::escape).expectScreen("janelacomando");
    EXPECT_NE(shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::pcv], "3.33"_d);
}

}  // namespace
}  // namespace orvak::maintenance
