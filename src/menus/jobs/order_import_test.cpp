/*
 * Tests the import of a text order, from the parsing of its lines to the rows left in `notasaid`
 * and `saida`. Some tests drive the screen as a user would, while others call the fixture's
 * `import`, which joins parser and store without a review. Refusals are compared word for word,
 * and all refused cases share one shop, so one look at the tables afterwards covers them together.
 * A separate test stops the import at its disk writes and checks what recovery leaves.
 */
#include "menus/jobs/order_import.h"

#include <filesystem>

#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "menus/menus_test.h"
#include "support/basics/disk_faults.h"

namespace orvak::menus {
namespace {

namespace cliente = data::cliente;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using Texts = std::vector<std::string>;
using namespace std::string_literals;

// Each test starts with customer 0100009, whose `pf_cpf` holds the 99888777000166 that order lines
// use to name it.
class OrderImport : public MenusTest {
protected:
    OrderImport() {
        shop.customer("0100009", {.name = "ATACADO SUL"});
        setCustomer(cliente::pf_cpf, "99888777000166");
    }

    void setCustomer(const tables::TextField& field, const std::string& value) {
        shop.set(cliente::table, cliente::byCodigo, "0100009", field, value);
    }

    // A parsing error is returned as the result, so a test sees one message whichever half
    // refused. On success the value is the order's `nota`.
    Result<std::string> import(std::string_view text) {
        const Result<std::vector<OrderLine>> lines = parseOrderLines(text);
        if (!lines) return lines.error();
        return importOrder(station, *lines);
    }
};

TEST_F(OrderImport, StoresTheReviewedLinesAsOneOrder) {
    shop.add(data::cfiscal::table, "al|cf\n17|T17\n12|T12");
    const os::Path file = station.folders().company / "pedido.txt";
    // The first line has its text fields between asterisks and the second has none; both forms
    // must be read. The closing \x1A is the end-of-file mark of DOS texts and must not become an
    // item.
    shop.files().write(file, "*99888777000166*,*001*,*1001*,3,9.50\r\n99888777000166,000,9999,2,1.25\r\n\x1A");
    // Runs the screen up to the final question and leaves the answer to the caller. Rows count
    // from zero, so cell 1 is the second line: its code 9999 becomes 1002, which shows later
    // whether the correction reached the import.
    const auto review = [&]() -> support::Operator& {
        launch("importatxt").expectFocus("Browse arquivo TXT:");
        EXPECT_TRUE(cashier.isEnabled("Arquivo"));
        cashier.enter("pedido.txt").expectScreen("importa");
        return cashier.clickCell(1, "Código").enter("1002").click("Continuar").expectMessage("Confirma Importação?");
    };

    // The refusal comes first, while the table is still empty; after a yes the check for no rows
    // could not hold.
    review().answer(forms::Answer::no).expectFinished();
    EXPECT_TRUE(shop.rows(notasaid::table).empty());

    review().answer(forms::Answer::yes).expectFinished();
    const tables::Row header = shop.rows(notasaid::table).at(0);
    EXPECT_EQ(header[notasaid::cliente], "0100009");
    EXPECT_EQ(header[notasaid::vendedor], "001");
    EXPECT_EQ(header[notasaid::mod], "P");
    EXPECT_EQ(shop.column(saida::table, saida::nota), Texts(2, header[notasaid::nota]));
    EXPECT_EQ(shop.column(saida::table, saida::codigo), (Texts{"1001", "1002"}));
    EXPECT_EQ(shop.column(saida::table, saida::vendedor), (Texts{"001", "000"}));
    // 3 x 9.50 = 28.50 and 2 x 1.25 = 2.50.
    EXPECT_EQ(shop.column(saida::table, saida::total1), (std::vector{"28.50"_d, "2.50"_d}));
    EXPECT_EQ(shop.stockOf("1001"), 1000);
}

TEST_F(OrderImport, ARefusedFileWritesNothingAndTakesNoNumber) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\r\n", "O arquivo não tem nenhum item"},
        {",001,1001,1,1.00", "Nao foi encontrado cliente para este cnpj->              "},
        {"998887770001,001,1001,1,1.00", "Nao foi encontrado cliente para este cnpj->998887770001  "},
        {"99888777000166,001,1001,1,1\n11111111000111,001,1001,1,1",
         "Nao foi encontrado cliente para este cnpj->11111111000111"},
        {"99888777000166,001,1001,1,1\n99888777000166,001,1001,9999999,999999.99",
         "Linha 2: quantidade x preco grande demais para o pedido ->[9999998900000.01] no produto->1001"},
        // Lines that each fit, whose sum no order's header keeps: refused where the sum stops fitting.
        {"99888777000166,001,1001,1,999999.99\n99888777000166,001,1002,1000000,99999.99\n"
         "99888777000166,001,1001,1,1",
         "Linha 2: a soma do pedido até ela, 100.000.989.999,99, não cabe no campo 'tot_dolar' do pedido"},
        // Numbers that the file's layout does not allow, on the second line.
        {"99888777000166,001,1001,1,1\n99888777000166,001,1001,3,9,50",
         "Linha 2: campo a mais depois do preco ->[50] (os decimais vão depois de um ponto)"},
        {"\n99888777000166,001,1001,-3,1", "Linha 2: quantidade inválida ->[-3]"},
        {"\n99888777000166,001,1001,1e9,1", "Linha 2: quantidade inválida ->[1e9]"},
        {"\n99888777000166,001,1001,2.6,1", "Linha 2: quantidade inválida ->[2.6]"},
        {"\n99888777000166,001,1001,12345678901,1", "Linha 2: quantidade inválida ->[12345678901]"},
        {"\n99888777000166,001,1001,3,-9.50", "Linha 2: preco inválido ->[-9.50]"},
        {"\n99888777000166,001,1001,3,9.505", "Linha 2: preco inválido ->[9.505]"},
        {"\n99888777000166,001,1001,3,1e9", "Linha 2: preco inválido ->[1e9]"},
        {"\n99888777000166,001,1001,3,12345678901.5", "Linha 2: preco inválido ->[12345678901.5]"},
        {"\n99888777000166,001,1001,3,.", "Linha 2: preco inválido ->[.]"},
        // Text fields that the layout does not allow.
        {"\n*99888777000166*,*001*,*1001,3,9.50", "Linha 2: codigo sem o asterisco que o fecha ->[1001,3,9.50]"},
        {"\n*99888777000166,001,1001,3,9.50",
         "Linha 2: cnpj sem o asterisco que o fecha ->[99888777000166,001,1001,3,9.50]"},
        {"\n99888777000166,001,1001          ZZZ,3,9.50",
         "Linha 2: codigo com mais de 14 caracteres ->[1001          ZZZ]"},
        {"\n99888777000166,001,*1001          ZZZ*,3,9.50",
         "Linha 2: codigo com mais de 14 caracteres ->[1001          ZZZ]"},
        // Bytes that are no text, and values too long to show whole.
        {"\n99888777000166,001,1001\0XX,3,9.50"s, "Linha 2: codigo com caractere que não é texto ->[1001?XX]"},
        {"\n99888777000166,0\x07"
         "1,1001,3,9.50",
         "Linha 2: vendedor com caractere que não é texto ->[0?1]"},
        {"\n99888777000166,001,1001,3\x1B,9.50", "Linha 2: quantidade com caractere que não é texto ->[3?]"},
        {"\n99888777000166,001," + std::string(100, 'A') + ",3,9.50",
         "Linha 2: codigo com mais de 14 caracteres ->[" + std::string(40, 'A') + "...]"},
        {"\n99888777000166,001,1001,3," + std::string(100, '9'),
         "Linha 2: preco inválido ->[" + std::string(40, '9') + "...]"},
    };
    const auto lastNumber = station.filial()[data::filial::ultnota];
    for (const auto& [text, message] : cases) {
        const auto result = import(text);
        // An import that succeeds compares as the word imported, so the failure shows it beside
        // the message that was due.
        EXPECT_EQ(result ? "imported" : result.error().message(), message);
    }
    // The review may change what the file held.
    for (const auto& [quantity, price, message] : {std::tuple{"-3"_d, "1"_d, "Linha 2: quantidade inválida ->[-3]"},
                                                   {"2.5"_d, "1"_d, "Linha 2: quantidade inválida ->[2.5]"},
                                                   {"3"_d, "-9.5"_d, "Linha 2: preco inválido ->[-9.5]"},
                                                   {"3"_d, "9.505"_d, "Linha 2: preco inválido ->[9.505]"}}) {
        std::vector<OrderLine> lines =
            parseOrderLines("99888777000166,001,1001,1,1\n99888777000166,001,1001,1,1").value();
        lines[1].quantidade = quantity;
        lines[1].preco = price;
        const auto result = importOrder(station, lines);
        EXPECT_EQ(result ? "imported" : result.error().message(), message);
    }
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
    EXPECT_TRUE(shop.rows(saida::table).empty());
    EXPECT_EQ(station.filial()[data::filial::ultnota], lastNumber);
}

/// The disk dies at each write of an import in turn: after the restart the order is there with all its lines, or
/// neither its header nor any of its lines is, and the same file is then imported whole.
TEST(OrderImportCrash, LeavesTheOrderWholeOrNotMade) {
    // A named type, because `crashAtEveryWrite` takes it as a template argument. GoogleTest leaves
    // `TestBody` pure virtual, so an empty one is needed before a fixture can be created outside
    // TEST_F.
    struct Run : OrderImport {
        void TestBody() override {}

        const std::string_view file =
            "99888777000166,001,1001,3,9.50\n99888777000166,002,1002,2,1.25\n99888777000166,001,NAOEXISTE,1,4";

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { import(file).orThrow(); });
        }

        void expectWholeOrNone() {
            // Recovery runs before anything is read, as at a restart, and must leave no journal
            // file; only then do the tables tell which of the two outcomes it was.
            recoverOrderImport(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const std::vector<tables::Row> headers = shop.rows(notasaid::table);
            ASSERT_LE(headers.size(), 1U);
            if (headers.empty()) {
                EXPECT_TRUE(shop.rows(saida::table).empty());
                // With nothing stored, the same file must import as new: three items, all under
                // the number just returned.
                const std::string nota = import(file).value();
                EXPECT_EQ(shop.column(saida::table, saida::nota), Texts(3, nota));
                return;
            }
            EXPECT_EQ(shop.column(saida::table, saida::nota), Texts(3, headers[0][notasaid::nota]));
            EXPECT_EQ(shop.column(saida::table, saida::codigo), (Texts{"1001", "1002", "NAOEXISTE"}));
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 4U);
}

TEST_F(OrderImport, TextLongerThanItsFieldIsCutHoweverLongTheLine) {
    // The `cnpj` is cut to its 14 characters even though XYZ follows 2000 spaces later. A `codigo`
    // is treated otherwise: text past its 14 places is refused, as the refusal cases show.
    const auto lines = parseOrderLines("*99888777000166" + std::string(2000, ' ') + "XYZ*,001" + std::string(600, ' ') +
                                       ",1001,3,9.50");
    ASSERT_TRUE(lines) << lines.error().message();
    EXPECT_EQ(lines->at(0).cnpj, "99888777000166");
    EXPECT_EQ(lines->at(0).vend, "001");
    EXPECT_EQ(lines->at(0).codigo, "1001");
}

TEST_F(OrderImport, AFileLargerThanAnyOrderIsRefusedByNameUnread) {
    const os::Path file = station.folders().company / "pedido.txt";
    shop.files().write(file, "99888777000166,001,1001,3,9.50\r\n");
    // Stretching the file avoids writing all those bytes, and one byte over the limit is the
    // smallest size that must be refused. The good order line at its start leaves size as the only
    // reason.
    std::filesystem::resize_file(shop.files().nativePath(file), largestOrderFile + 1);
    launch("importatxt").enter("pedido.txt");
    cashier.expectMessage(
        format("O arquivo {} tem 8.0 MB ({} bytes), mais do que qualquer arquivo desse tipo: não foi lido", file.text(),
               largestOrderFile + 1));
    cashier.expectFinished();
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
}

TEST_F(OrderImport, TheLastLineNamesTheCustomerAndAnUnknownProductStillMakesItsLine) {
    shop.customer("0100010", {.name = "OUTRO CLIENTE"});
    shop.set(cliente::table, cliente::byCodigo, "0100010", cliente::pf_cpf, "11111111000111");
    // The lines name two customers, 0100010 first and 0100009 last; the header and both items must
    // go to the last.
    const std::string nota = import("11111111000111,001,1001,1,1\n99888777000166,002,NAOEXISTE,2,12.25\n").value();

    EXPECT_EQ(shop.row(notasaid::table, notasaid::byNota, nota)[notasaid::cliente], "0100009");
    EXPECT_EQ(shop.column(saida::table, saida::cliente), (Texts{"0100009", "0100009"}));
    // With no product to copy from, description, cost and commission stay empty or zero, but
    // quantity and price come from the file: 2 x 12.25 = 24.50.
    const tables::Row unknown = shop.rows(saida::table).at(1);
    EXPECT_EQ(unknown[saida::codigo], "NAOEXISTE");
    EXPECT_EQ(unknown[saida::desc], "");
    EXPECT_EQ(unknown[saida::custoc], 0);
    EXPECT_EQ(unknown[saida::comissao], 0);
    EXPECT_EQ(unknown[saida::quantidade], 2);
    EXPECT_EQ(unknown[saida::total1], "24.50"_d);
    EXPECT_NE(shop.rows(saida::table).at(0)[saida::desc], "");
}

TEST_F(OrderImport, TaxCodesFollowTheProfileTheCustomerAndTheProduct) {
    struct Case {
        int profile;
        std::string uf, tipo, ccf, csosn, cfop, st;
    };
    // With profile 204 in ES, a `csosn` of 102 takes the place of the `ccf` 000 as `st`, while an
    // empty one lets the `ccf` 060 through. Profile 0 leaves `codfisc` empty.
    const std::vector<Case> cases{
        {0, "ES", "2", "030", "", "", "030"},       {202, "ES", "2", "030", "", "5401", "030"},
        {203, "MG", "2", "030", "", "6401", "030"}, {202, "MG", "1", "000", "", "5101", "041"},
        {204, "ES", "2", "060", "", "5403", "060"}, {204, "ES", "2", "000", "102", "5102", "102"},
        {204, "MG", "2", "000", "", "", "000"},
    };
    for (const Case& one : cases) {
        shop.profile(one.profile);
        setCustomer(cliente::uf_cli, one.uf);
        setCustomer(cliente::tipo, one.tipo);
        shop.product("7", {.csosn = one.csosn, .ccf = one.ccf});

        // Orders of earlier rounds stay in the table, so the item is looked up by the number this
        // import returned.
        const tables::Row item = shop.row(saida::table, saida::byNota, import("99888777000166,001,7,1,1").value());
        EXPECT_EQ(item[saida::codfisc] + "/" + item[saida::st], one.cfop + "/" + one.st) << one.profile << one.uf;
    }
}

}  // namespace
}  // namespace orvak::menus
