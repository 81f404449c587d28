/*
 * Runs the whole program against a simulated shop, with a scripted operator at the keyboard, and
 * checks both the screens met and the files left on the disk. A test first prepares or spoils the
 * shop's tables, journals or switches, then starts the program through `openCompany` or
 * `openTerminal` and follows it to the login, a message or the end. Clock, disk and tables belong
 * to the fixture and outlast a start, so a second start in the same test meets what the first one
 * left. The tests of the day's opening build on `NewDay`, and move the clock themselves before
 * they start the program.
 */
#include "common/day/day_guards.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "data/tables/apagar.h"
#include "data/tables/catalogue.h"
#include "data/tables/config.h"
#include "data/tables/empresa.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/pastatr.h"
#include "data/tables/saida.h"
#include "data/tables/tabmun.h"
#include "exchange/closing/store_closing.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/single_instance.h"
#include "platform/tables/table_file.h"
#include "startup/company_data.h"
#include "startup/day_opening.h"
#include "support/basics/disk_faults.h"
#include "support/program/program_test_base.h"

namespace orvak::startup {
namespace {

using namespace data;
using namespace std::chrono_literals;
using support::Answer;
using support::Key;
using testing::ElementsAre;
using testing::IsEmpty;

// The two openers return the operator, so that a test chains its expectations to the start. The
// other helpers read the state on the disk, which lets a test compare it before and after a start.
class Start : public support::ProgramTest {
protected:
    support::Operator& openCompany() { return startProgram().enter(); }

    // Chooses the second row of the company list, which stands for a terminal whose `rede` is the
    // server's own folder. The row is added only while the list has a single one: calling this
    // twice adds no duplicate, and a test that has added a second row of its own starts with that
    // one.
    support::Operator& openTerminal() {
        if (shop.rows(pastatr::table).size() == 1) {
            shop.add(pastatr::table, "nomeemp|pasta|rede\nCAIXA 2|C:\\caixa2|" + station.folders().network.text());
        }
        return startProgram().press(Key::down).enter();
    }

    /// A day closing that crashes once `entra` is emptied into `ENTRAE`, as `SAIDAS` is written.
    exchange::ClosingName crashDayClosing() {
        const exchange::ClosingName name{station.day(), station.terminal(), ""};
        shop.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
        const auto faults = support::DiskFaults::install(shop.files());
        // The crash strikes the first operation on `SAIDAS.dbf`. `heal` has to follow, or the
        // faults would still be armed for the start that is to recover from the crash.
        faults->strike(support::DiskFault::crash, 1, "SAIDAS.dbf");
        EXPECT_THROW(static_cast<void>(exchange::runStoreClosing(station, name)), support::SimulatedCrash);
        faults->heal();
        // Proves that the crash came late enough: had `entra` still held its rows, the tests that
        // look for their return would pass without any recovery.
        EXPECT_THAT(shop.rows(entra::table), IsEmpty());
        return name;
    }

    /// The contents of the company folder's files, by name.
    std::map<std::string, std::string> companyFiles() {
        // Keys are in lower case, so a file rewritten under another spelling still compares with
        // itself, and a test can erase entries by the lower-case name.
        std::map<std::string, std::string> contents;
        for (const os::Path& file : shop.files().list(station.folders().company / "*.*")) {
            contents[lower(file.name())] = shop.files().read(file);
        }
        return contents;
    }

    // The branch row keeps the date of the last opening; a start that refuses or skips the opening
    // leaves it as it was.
    Date lastOpened() { return station.filial()[filial::datasist]; }
    std::vector<std::string> backups() { return shop.root.names("LER\\*.zip"); }
};

// The splash is still up at 2900 ms and gone at 2900 + 100 = 3000 ms. The second start types a key
// without letting any time pass, so only the key can have ended it.
TEST_F(Start, SplashEndsAfterThreeSecondsOrAtAnyKey) {
    cashier.start([&] { runProgram(shop.devices()); }).expectText("Ver 5.00 DT200520");
    cashier.elapse(2900ms).expectScreen("splash").elapse(100ms).expectScreen("pastatr");
    cashier.press(Key::escape).expectFinished();
    cashier.start([&] { runProgram(shop.devices()); }).type("x").expectScreen("pastatr");
}

// The folder typed on the form is still shown after saving. Choosing the new company then prepares
// its folder before the company form opens, which the presence of `estoque.dbf` proves; its branch
// has no CNPJ yet, hence the message.
TEST_F(Start, ANewCompanyIsListedAndGetsItsOwnFolder) {
    startProgram().click("Cadastro de Nova Empresa").enter("filial 2").click("Salvar").expectMessageWith("");
    cashier.fill("Pasta Local", "C:\\filial2").click("Salvar").expectValue("Pasta Local", "C:\\filial2");
    cashier.clickCell(1, "Nome da  Empresa").expectMessage("CNPJ em branco no arquivo filial").expectScreen("dempr");
    EXPECT_TRUE(shop.files().exists("C:\\filial2\\estoque.dbf"));
}

// The form writes to two tables at different moments: what is typed reaches `empresa` even when
// "Salvar" is refused, while `filial` keeps its old name until the whole form is valid.
TEST_F(Start, AnIncompleteCompanyKeepsWhatIsTypedButIsSavedOnlyWhenValid) {
    shop.set(empresa::table, empresa::telefone, "");
    openCompany().expectScreen("dempr").enter("OUTRO NOME").click("Salvar");
    cashier.expectMessage("Favor preencher  o telefone da empresa").expectFocus("Telefone");
    // The first Enter leaves the telephone for the CNPJ. The number typed differs from the valid
    // 11222333000181 only in its last check digit, so it is refused for its digits and not for its
    // length.
    cashier.enter().enter("11222333000180").expectMessage("CNPJ Invalido").expectFocus("CNPJ");
    cashier.press(Key::escape).expectFinished();

    EXPECT_EQ(station.empresa()[empresa::nome], "OUTRO NOME");
    EXPECT_EQ(station.filial()[filial::nome], "LOJA MODELO COMERCIO LTDA");
}

// Once `empresa` is complete and the branch has a name, a blank branch CNPJ does not hold up the
// start.
TEST_F(Start, ACompanyCompletedAtTheScreenIsEnoughEvenWithABlankBranchCnpj) {
    shop.set(empresa::table, empresa::telefone, "");
    shop.set(filial::table, filial::cgc, "");
    openCompany().expectScreen("dempr").fill("Telefone", "2733334444").press(Key::escape).expectFinished();
    EXPECT_TRUE(isComplete(station.empresa()));

    openCompany().expectScreen("senha");
    EXPECT_THAT(cashier.transcript(), testing::Not(testing::Contains(testing::HasSubstr("CNPJ em branco"))));
    // The month is the first six digits of the day: 20260310 gives 202603. The folder above it
    // takes fourteen zeros in place of the blank CNPJ.
    const std::string month = left(station.day().ymd(), 6);
    EXPECT_TRUE(shop.files().isFolder("C:\\ORVAK-E\\Empresa_XML\\00000000000000\\" + month));

    // Blanking another required field brings the form back, and this time "Salvar" copies the
    // company's telephone and CNPJ into the branch, whose CNPJ was blank until here.
    shop.set(empresa::table, empresa::nome_conta, "");
    openCompany().expectScreen("dempr").fill("Nome para Contato", "JOAO").click("Salvar").expectFinished();
    EXPECT_EQ(station.filial()[filial::telefone], "2733334444");
    EXPECT_EQ(station.filial()[filial::cgc], "11222333000181");
}

// On a new installation the emitter is blank: "Sair" on the form filled in whole writes none, and the form comes back,
// filled in, until "Salvar" does.
TEST_F(Start, AFormLeftByExitWithoutAnEmitterComesBackUntilSaved) {
    shop.set(empresa::table, empresa::telefone, "");
    // The branch's name is blanked together with its CNPJ. A blank CNPJ alone would let the start
    // go on to the login, as the test before shows.
    shop.set(filial::table, filial::nome, "");
    shop.set(filial::table, filial::cgc, "");
    openCompany().expectScreen("dempr").fill("Telefone", "2733334444").click("Sair").expectFinished();
    EXPECT_TRUE(isComplete(station.empresa()));
    EXPECT_EQ(station.filial()[filial::nome], "");

    openCompany().expectScreen("dempr").expectValue("Telefone", "2733334444").click("Salvar").expectFinished();
    // The company's name is cut to the width of the branch's column, so the expectation holds even
    // for a name longer than that column.
    EXPECT_EQ(station.filial()[filial::nome], left(station.empresa()[empresa::nome], filial::nome.width));
    EXPECT_EQ(station.filial()[filial::cgc], station.empresa()[empresa::cgc]);
    openCompany().expectScreen("senha");
}

TEST_F(Start, AMissingIndexOfTheMunicipalitiesIsBuiltAgainFromTheCompanysOwnTable) {
    openCompany().expectScreen("senha");
    const tables::TableFile towns = station.file(tabmun::table);
    // The added town has a made-up code. Finding it through the rebuilt index shows that the index
    // was made from the company's own rows, and that the table was not replaced by a delivered
    // one.
    towns.open().append(tables::Row{tabmun::table}.set(tabmun::cmun, "9999999").set(tabmun::dmun, "AAA VILA NOVA"));
    shop.files().remove(towns.indexPath(tabmun::byDmun));

    openCompany().expectScreen("senha");
    EXPECT_TRUE(shop.files().exists(towns.indexPath(tabmun::byDmun)));
    EXPECT_EQ(towns.open().find(tabmun::byDmun, "AAA VILA NOVA").value()[tabmun::cmun], "9999999");
}

// The first start may write whatever it needs, so the snapshot is taken after it. The clock then
// moves a minute, which would show up in a file that records the time of the start.
TEST_F(Start, ASecondStartOfTheDayChangesOnlyWorkTables) {
    openCompany().expectScreen("senha");
    auto before = companyFiles();
    shop.clock.advanceSeconds(60);
    openCompany().expectScreen("senha").press(Key::escape).expectFinished();

    auto after = companyFiles();
    for (const tables::TableDef* table : allTables()) {
        // Tables rebuilt at each start are expected to differ, so their data, memo and index files
        // are taken out of the comparison; the other tables stay in it.
        if (table->rebuild.when != tables::RebuildRule::When::always) continue;
        const tables::TableFile file = station.file(*table);
        std::vector paths{file.path(), file.memoPath()};
        for (const tables::IndexDef* index : table->indexes) paths.push_back(file.indexPath(*index));
        for (const os::Path& path : paths) after.erase(lower(path.name()));
    }
    // For a file that appeared after the first start, `before[name]` makes an empty entry, so the
    // new file fails the comparison as soon as it holds a byte. This is why `before` is not const.
    for (const auto& [name, bytes] : after) EXPECT_TRUE(before[name] == bytes) << name;
    EXPECT_THAT(backups(), IsEmpty());
}

TEST_F(Start, PutsBackADayClosingCutShortBeforeTheDayOpens) {
    shop.sale();
    shop.add(entra::table, "emp|codigo|n_fiscal|quant_e|dataen\n00|1001|000777|5|" + station.day().ymd());
    // Counted before the crash, with the added entry included, because the interrupted closing
    // empties the table.
    const std::size_t entries = shop.rows(entra::table).size();
    const exchange::ClosingName name = crashDayClosing();

    openCompany().expectScreen("senha");
    EXPECT_EQ(shop.rows(entra::table).size(), entries);
    EXPECT_EQ(station.filial()[filial::rz], 0);
    EXPECT_FALSE(shop.files().exists(exchange::exchangeFolder / (name.member(exchange::notesMember) + ".dbf")));
}

TEST_F(Start, ADayClosingCutShortKeepsTheDayShutWhileAnotherStationHoldsItsTables) {
    shop.sale();
    const std::size_t entries = shop.rows(entra::table).size();
    crashDayClosing();
    {
        // Stands for another station that has the sales table open. The block ends its life before
        // the second start, which can then undo the closing; the first start had to leave `entra`
        // empty, as the crash left it.
        const tables::Table sellingElsewhere = station.open(saida::table);
        openCompany()
            .expectMessage(
                "O fechamento do dia foi interrompido e será desfeito quando o micro que o fazia entrar no sistema com "
                "os outros terminais fora dele")
            .expectFinished();
    }
    EXPECT_THAT(shop.rows(entra::table), IsEmpty());
    openCompany().expectScreen("senha");
    EXPECT_FALSE(common::dayClosingCutShort(station));
    EXPECT_EQ(shop.rows(entra::table).size(), entries);
}

TEST_F(Start, ASecondCopyEndsBeforeItTouchesTheCompany) {
    // The claim lasts as long as `first`, to the end of the test. Removing the table is the probe:
    // a start that went on to prepare the company would create it again.
    const auto first = os::SingleInstance::claim(shop.files(), "orvak-c_orvak_e_dados", shop.shell.computer);
    shop.files().remove(station.file(entra::table).path());
    openCompany().expectMessage("O aplicativo já está sendo executado!").expectFinished();
    EXPECT_FALSE(station.file(entra::table).exists());
}

TEST_F(Start, ASideCopyThatCannotComeBackIsSetAsideAndNamedAndTheStartGoesOn) {
    const os::Path company = station.folders().company;
    // Payables of an earlier upgrade, one of whose amounts is no number.
    {
        // The block closes the table before its bytes are read back and spoilt below.
        const tables::TableFile aside{shop.files(), company / "apgx.dbf"};
        tables::Table rows = aside.create(data::apagar::table.fields);
        rows.append(rows.blank().set(apagar::numero, "0100001/01").set(apagar::valor, "150.00"_d));
        rows.append(rows.blank().set(apagar::numero, "0100001/02").set(apagar::valor, "777.77"_d));
    }
    std::string bytes = shop.files().read(company / "apgx.dbf");
    // Both the amount and its replacement are 12 characters long, so the records keep their places
    // and only this one value becomes unreadable.
    bytes.replace(bytes.find("      777.77"), 12, "12ab**ZZ.!!9");
    shop.files().write(company / "apgx.dbf", bytes);
    const std::size_t payables = shop.rows(apagar::table).size();

    openCompany().expectMessageWith((company / "apgx.dbf").text()).expectScreen("senha");
    // Of the two rows only the one with a readable amount joins the payables. The side copy is
    // kept byte for byte under the name `apgx~recusada.dbf`, so the refused row is not lost.
    EXPECT_EQ(shop.rows(apagar::table).size(), payables + 1);
    EXPECT_EQ(shop.rows(apagar::table).back()[apagar::numero], "0100001/01");
    EXPECT_EQ(shop.files().read(company / "apgx~recusada.dbf"), bytes);
}

TEST_F(Start, ADamagedFileIsNamedAndLeftAsItIs) {
    const os::Path company = station.folders().company;
    for (const os::Path& file : {company / "CONFIG.INI", company / "estoque.dbf"}) {
        const std::string sound = shop.files().read(file);
        shop.files().write(file, "[0001]lixo|");
        openCompany();
        // An error box may come before the message that names the file; it is dismissed so that
        // both kinds of damage go through the same expectations.
        if (cashier.screen().id == "erro") cashier.enter();
        cashier.expectMessageWith(file.name()).expectFinished();
        EXPECT_EQ(cashier.exitCode(), 1);
        EXPECT_EQ(shop.files().read(file), "[0001]lixo|");
        shop.files().write(file, sound);
    }

    // The company list is read before a company can be chosen, so this start is driven by hand:
    // the Enter ends the splash, and the message comes in place of the list.
    shop.files().write("pastatr.dbf", "lixo");
    cashier.start([&] { runProgram(shop.devices()); }).enter().expectMessageWith("pastatr").expectFinished();
}

/// The workstation's number begins the names of its own tables, and the terminal's stands in those of its backups: one
/// that can make no name of a file is named, with the file that keeps it, and the start ends before it writes a thing.
TEST_F(Start, ANumberThatMakesNoFileNameIsNamedWithWhereItIsKept) {
    // The company list names the folder `C:\ORVAK-e\dados`; it lies in the program's folder, and is spelt as that is.
    ASSERT_EQ(common::listCompanies(shop.files()).front().folder.text(), R"(C:\ORVAK-e\dados)");
    const std::string settings = R"(C:\ORVAK-E\dados\config.dbf)";
    // The cases cover backslash, slash, colon, asterisk and bar, which Windows does not allow in a
    // file name, at the start or at the end of the number and in both fields.
    const std::tuple<const tables::TextField*, const char*, const char*> cases[]{
        {&config::computador, "Computador", "\\."}, {&config::computador, "Computador", "a/"},
        {&config::computador, "Computador", "C:"},  {&config::computador, "Computador", "1*"},
        {&config::nterminal, "Terminal", "\\x"},    {&config::nterminal, "Terminal", "/."},
        {&config::nterminal, "Terminal", ":1"},     {&config::nterminal, "Terminal", "1|"},
    };
    for (const auto& [field, label, number] : cases) {
        SCOPED_TRACE(number);
        const std::string sound = trim(station.config()[*field]);
        shop.config(*field, number);
        // Taken after the bad number is stored, so that the comparison shows only what the start
        // itself writes.
        const std::map<std::string, std::string> before = companyFiles();
        openCompany()
            .expectMessage(format("A Numeração do {} (campo {}) de {} é \"{}\", que não serve para nome de arquivo: "
                                  "corrija-a nesse arquivo",
                                  label, field->name, settings, number))
            .expectFinished();
        EXPECT_EQ(cashier.exitCode(), 1);
        EXPECT_TRUE(companyFiles() == before);
        shop.config(*field, sound);
    }
    shop.config(config::computador, "02");
    shop.config(config::nterminal, "02");
    openCompany().expectScreen("senha");
}

TEST_F(Start, AJournalThatIsNotWholeIsNamedAndStopsTheStartChangingNothing) {
    const os::Path company = station.folders().company;
    // Several of these name real tables, such as `estoque` or `saida.dbf`. A start that carried
    // out the part it can read, and only then met the bad part, would change one of the tables
    // that `registers` reads.
    const std::pair<os::Path, std::string> spoilt[]{
        {company / "FECHANDO" / "ARQUIVOS.TXT", company.text() + "\\saida.dbf\n-C:\\"},
        {station.folders().network / "geral.pendente", "20991231"},
        {company / "purchase-note.journal", "change\testoque\t1\tquant\t0\t1000\n"},
        {company / "sale-line.journal", "append\tvissenh\t0\tcodigo\t0100001\n"},
        {company / "note-numbers.journal", "append\tcliente\t0\tcodigo\t0100001\n"},
        {company / "cliente~back.txt", "CCliente.dbf\n0\n"},
    };
    // What the spoilt journals would empty or remove.
    const auto registers = [&] {
        std::vector<std::string> contents;
        for (const char* name : {"estoque.dbf", "cliente.dbf", "saida.dbf", "vissenh.dbf"}) {
            contents.push_back(shop.files().read(company / name));
        }
        return contents;
    };
    for (const auto& [journal, bytes] : spoilt) {
        SCOPED_TRACE(journal.text());
        shop.files().makeFolder(journal.parent());
        shop.files().write(journal, bytes);
        const std::vector<std::string> before = registers();
        openCompany().expectMessageWith(journal.text()).expectFinished();
        EXPECT_EQ(shop.files().read(journal), bytes);
        EXPECT_TRUE(registers() == before);
        // The journal has to go before the next case, or the start could stop at this one and
        // never reach the next.
        shop.files().remove(journal);
    }
    openCompany().expectScreen("senha");
}

TEST_F(Start, ARefusedClosingListFindsEveryFileAsTheClosingLeftIt) {
    // Cut as the products' memo file takes its place after the pack, which the set-up of the tables would finish.
    const exchange::ClosingName name{station.day(), station.terminal(), ""};
    shop.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
    const os::Path memoAside = station.folders().company / "estoque~new.fpt";
    // Looks for the crash that leaves the new memo file beside the old one. Pass n crashes at the
    // n-th operation on `estoque.fpt`; if `estoque~new.fpt` is not there afterwards, the closing
    // is undone and the next pass runs it afresh. The assertion allows four passes.
    for (int rename = 1; !shop.files().exists(memoAside); ++rename) {
        ASSERT_LT(rename, 5);
        const auto faults = support::DiskFaults::install(shop.files());
        faults->strike(support::DiskFault::crash, rename, "estoque.fpt");
        EXPECT_THROW(static_cast<void>(exchange::runStoreClosing(station, name)), support::SimulatedCrash);
        faults->heal();
        if (!shop.files().exists(memoAside)) static_cast<void>(exchange::recoverStoreClosing(station));
    }
    const os::Path list = station.folders().company / "FECHANDO" / "ARQUIVOS.TXT";
    // Dropping the first character spoils the closing's list and leaves the rest as written. The
    // half-finished pack must then wait: finishing it would change files that the list may still
    // have to put back.
    shop.files().write(list, shop.files().read(list).substr(1));
    const auto before = companyFiles();
    openCompany().expectMessageWith(list.text()).expectFinished();
    const auto after = companyFiles();
    for (const auto& [file, bytes] : before) {
        EXPECT_TRUE(after.contains(file) && after.at(file) == bytes) << file;
    }
    // Together with the loop above, equal counts prove that the start added no file either.
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(Start, WhatAWriteCutShortLeftBesideTheTablesIsGoneAtTheNextStart) {
    const os::Path& company = station.folders().company;
    const std::vector<os::Path> leftovers{company / "estoque~new.dbf", company / "estoque~new.fpt",
                                          company / "config~new.dbf"};
    for (const os::Path& leftover : leftovers) {
        // Each leftover is a whole, readable table, so it is not damage that marks it for removal.
        shop.files().copy(station.file(config::table).path(), leftover);
    }
    openCompany().expectScreen("senha");
    for (const os::Path& leftover : leftovers) EXPECT_FALSE(shop.files().exists(leftover)) << leftover.text();
}

// At the login Alt+F5 and Alt+X do nothing, while Ctrl+L opens the support screen. After the login
// Alt+F5 works, both from the main screen and from the support screen.
TEST_F(Start, BusinessKeysWaitForTheLoginAndTheSupportKeyDoesNot) {
    openCompany().press(forms::alt(Key::f5)).press(forms::alt('X')).expectScreen("senha");
    cashier.press(forms::ctrl('L')).expectScreen("senhasup").press(Key::escape);
    cashier.enter("demo").expectScreen("DRAVO").press(forms::alt(Key::f5)).expectScreen("aboleto_D");
    cashier.press(Key::escape).expectScreen("DRAVO").press(forms::ctrl('L')).expectScreen("senhasup");
    cashier.press(forms::alt(Key::f5)).expectScreen("aboleto_D");
}

// The constructor turns switch "[0015]" to "N" once the shop exists. Tests about unclosed work
// turn it back to "S", since the opening stock itself then counts as a pending entry.
class NewDay : public Start {
protected:
    /// The shop's opening stock is an entry that no closing has taken yet.
    NewDay() { switchTo("[0015]", "N"); }
};

TEST_F(NewDay, ARefusedJournalOfAnyJobFindsTheDayUnopenedAndEveryFileAsItWas) {
    const os::Path company = station.folders().company;
    const std::pair<os::Path, std::string> spoilt[]{
        {company / "purchase-note.journal", "change\testoque\t1\tquant\t0\t1000\n"},
        {company / "sale-line.journal", "append\tvissenh\t0\tcodigo\t0100001\n"},
        {company / "note-numbers.journal", "append\tcliente\t0\tcodigo\t0100001\n"},
        {company / "order-execution.journal", "change\testoque\t1\tquant\t0\t1000\n"},
        {company / "order-import.journal", "change\testoque\t1\tquant\t0\t1000\n"},
        {company / "note-fetch.journal", "change\testoque\t1\tquant\t0\t1000\n"},
        {company / "RECEPCAO" / "ARQUIVOS.TXT", company.text() + "\\cliente.dbf\n-C:\\"},
        {company / "leituras" / "ANTES" / "ARQUIVOS.TXT", company.text() + "\\cliente.dbf\n-C:\\"},
    };
    // One move of the clock serves all the cases: each start is refused, so the day is still
    // unopened for the next one.
    shop.clock.advanceDays(1);
    for (const auto& [journal, bytes] : spoilt) {
        SCOPED_TRACE(journal.text());
        shop.files().makeFolder(journal.parent());
        shop.files().write(journal, bytes);
        // What a journal written aside leaves when it is cut before its rename.
        shop.files().write(journal.text() + ".a1b2c3.new", bytes);
        // The snapshot includes the ".new" files that lie in the company folder, so a refused
        // start may not tidy those away either.
        const auto before = companyFiles();
        const std::vector<std::string> backupsBefore = backups();
        openCompany().expectMessageWith(journal.text()).expectFinished();
        EXPECT_TRUE(companyFiles() == before);
        EXPECT_EQ(backups(), backupsBefore);
        shop.files().remove(journal);
        shop.files().remove(journal.text() + ".a1b2c3.new");
    }
}

TEST_F(NewDay, IsOpenedByTheServerWithABackupAndAReindexBeforeTerminalsStart) {
    // A stock of 3 contradicts the entries. The reindex at the opening works it out again, and it
    // comes back as 1000.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::quant, 3);
    shop.clock.advanceDays(1);
    // The day's notices have neither title nor icon; the terminal's refusal has the program's title.
    const auto expectBox = [this](std::string_view title) {
        EXPECT_EQ(cashier.screen().title, title) << cashier.screen().message;
        EXPECT_EQ(cashier.screen().icon, forms::Icon::none) << cashier.screen().message;
    };
    // A terminal whose file, as delivered, wants every day closed.
    shop.files().makeFolder("C:\\caixa2");
    shop.files().replace("C:\\caixa2\\CONFIG.INI", common::deliveredSwitches());
    openTerminal();
    expectBox("");
    cashier.expectMessageWith("Fechamento do dia anterior").expectFinished();
    // With the company's own switches the terminal no longer asks for a closing and gets as far as
    // the second refusal: it may not open the day itself and has to wait for the server.
    shop.files().copy(station.folders().company / "CONFIG.INI", "C:\\caixa2\\CONFIG.INI");
    openTerminal();
    expectBox(common::versionTitle);
    cashier.expectMessage("Sistema so sera liberado após ativação do servidor").expectFinished();

    openCompany();
    expectBox("");
    cashier.expectMessageWith("Atencao favor fazer copia externa").expectScreen("senha");
    // A single backup also shows that the two refused terminal starts made none.
    EXPECT_THAT(backups(), ElementsAre("L030111.zip"));
    EXPECT_EQ(shop.stockOf("1001"), 1000);

    openTerminal().expectScreen("senha").enter("demo").expectScreen("DRAVO");
}

TEST_F(NewDay, StaysUnopenedUntilItsBackupSucceeds) {
    const Date yesterday = station.day();
    shop.clock.advanceDays(1);
    // Putting a file below that name makes a folder of it, so the backup cannot be written there.
    // The login still opens, but the date stays, and the next start tries the backup again.
    shop.root.put("LER\\L030111.zip\\in the way");
    openCompany().expectMessageWith("Não foi possível fazer o backup do dia").expectScreen("senha");
    EXPECT_EQ(lastOpened(), yesterday);

    shop.files().removeFolder("LER\\L030111.zip", shop.files().home());
    openCompany().expectMessageWith("Atencao favor fazer copia externa");
    EXPECT_EQ(lastOpened(), yesterday + 1);
}

TEST_F(NewDay, RefusesABackupNamedBySystemTypeThatLeavesItsFolder) {
    const Date yesterday = station.day();
    shop.clock.advanceDays(1);
    for (const char* kind : {R"(..\..\Z)", R"(..\DADOS\X)", R"(C:\TMP\Z)"}) {
        SCOPED_TRACE(kind);
        switchTo("[0038]", kind);
        // The binary search below needs this list in sorted order. Only new ".zip" files count as
        // a failure, because a start that reaches the login may write other files.
        const std::vector<std::string> before = shop.root.everyFile();
        openCompany().expectMessageWith(format(
            "Não foi possível fazer o backup do dia: Tipo de sistema [0038] do CONFIG.INI não serve para nome de "
            "arquivo em C:\\ORVAK-E\\LER: {}",
            kind));
        cashier.expectScreen("senha").press(Key::escape).expectFinished();
        for (const std::string& file : shop.root.everyFile()) {
            if (!std::ranges::binary_search(before, file)) {
                EXPECT_FALSE(lower(file).ends_with(".zip")) << file;
            }
        }
        EXPECT_EQ(lastOpened(), yesterday);
    }
}

TEST_F(NewDay, AfterAGapIsConfirmedUnlessItIsAMonday) {
    const Date tuesday = station.day();
    // The arguments are the last opening and today. From Friday the 6th to Monday the 9th three
    // days pass, yet a Monday needs no confirmation; nor does a date that goes back, or a first
    // opening with no earlier date.
    EXPECT_FALSE(dateJumped(tuesday - 4, tuesday - 1));
    EXPECT_FALSE(dateJumped(tuesday + 7, tuesday));
    EXPECT_FALSE(dateJumped({}, tuesday));

    // From Tuesday the 10th to Thursday the 12th one day is skipped, so the start asks. Enter
    // alone declines: the program ends and the date stays.
    shop.clock.advanceDays(2);
    openCompany().expectMessageWith("foi  10/03/2026 e a data atual é 12/03/2026").press(Key::enter);
    cashier.expectFinished();
    EXPECT_EQ(lastOpened(), tuesday);
    openCompany().answer(Answer::yes);
    EXPECT_EQ(lastOpened(), tuesday + 2);
}

TEST_F(NewDay, IsRefusedWhileWorkOfAnotherDayIsOpen) {
    switchTo("[0015]", "S");
    const std::string nota = shop.sale();
    // The moves add up: the clock stands at the 11th, then at the 9th. The note of the 10th stops
    // the start on either side of its date.
    for (const int days : {1, -2}) {
        shop.clock.advanceDays(days);
        openCompany().expectMessageWith("Nota :" + nota + " Data:10/03/2026").expectFinished();
    }

    shop.clock.advanceDays(2);
    // With the note under another `emp` it no longer stops the start, and the pending entry behind
    // it comes to light. Emptying `entra` then removes the last obstacle.
    shop.set(notasaid::table, notasaid::emp, "12");
    openCompany().expectMessageWith("existe entrada de mercadoria pendente").expectFinished();

    shop.empty(entra::table);
    openCompany().expectMessageWith("Atencao favor fazer copia externa");
}

TEST_F(NewDay, OpensOnceTheCashClosingHasClosedTheDaysBefore) {
    switchTo("[0015]", "S");
    shop.sale();
    // The sale and the switch are those that stop the start in the test before; a cash closing
    // dated on the day of the sale is what lets the day open.
    shop.set(filial::table, filial::dataf, station.day());
    shop.clock.advanceDays(1);
    openCompany().expectMessageWith("Atencao favor fazer copia externa").expectScreen("senha");
}

TEST_F(NewDay, NeedsNoOpeningWhereTheSwitchOrTheProfileSaysSo) {
    shop.clock.advanceDays(3);
    switchTo("[0033]", "N");
    openCompany().expectScreen("senha");
    // `station.day()` stays at the day the test began with when the clock moves. With the switch
    // at "N" the date is left alone; with profile 134 it moves on three days, with neither
    // question nor backup.
    EXPECT_EQ(lastOpened(), station.day());

    switchTo("[0033]", "S");
    shop.profile(134);
    openCompany().expectScreen("senha");
    EXPECT_EQ(lastOpened(), station.day() + 3);
    EXPECT_THAT(backups(), IsEmpty());
}

TEST_F(Start, ATerminalWithoutItsServerWritesNothing) {
    // Added before `openTerminal`, which then finds two rows and keeps this one, whose network
    // folder does not exist. The last check shows that the start did not create that folder.
    shop.add(pastatr::table, "nomeemp|pasta|rede\nCAIXA 2|C:\\caixa2|\\\\servidor\\dados");
    openTerminal().expectMessageWith("Não foi possivel encontrar a pasta na rede");
    cashier.expectMessage("Problema com  a rede sistema nao esta acessivel").expectFinished();
    EXPECT_FALSE(shop.files().exists("\\\\servidor\\dados"));
}

}  // namespace
}  // namespace orvak::startup
