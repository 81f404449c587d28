/*
 * Checks the texts that the slip steps produce, with rows built in memory and no station or
 * service. The IncludeFile tests build a title and a row of texts with the helpers below and look
 * at the lines of the inclusion command; the SlipFiles tests cover file names, the alteration
 * command and the return logs. Dates and customer code are fixed in the helpers, so the expected
 * lines do not depend on the day of the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/mensbol.h"
#include "data/tables/receber.h"
#include "finance/slips/alteration.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/batches.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "platform/base/text.h"

namespace orvak::finance::slips {
namespace {

using tables::Row;
using testing::Contains;
using testing::Not;
namespace receber = data::receber;
namespace mensbol = data::mensbol;

// The default due date is the last day of 2020, so the charge dates expected below, 01/01/2021,
// also show the step over the end of the year.
Row title(std::string_view numero, Decimal value, Date due = {2020, 12, 31}) {
    Row row{receber::table};
    row.set(receber::numero, numero).set(receber::valor, value).set(receber::dt_venc, due);
    row.set(receber::dt_emissao, Date{2020, 12, 1}).set(receber::codigo, "0004588");
    return row;
}

struct Rates {
    Decimal interest;
    Decimal fine;
    std::string interestCode = {};
    std::string fineCode = {};
};

// The row goes through markCharges, which sets the code of a charge whose rate is above zero. A
// case can also give a code with a zero rate, to stand for one left on from before.
Row texts(const Rates& rates) {
    Row row{mensbol::table};
    row.set(mensbol::ms1, "Nao receber apos 30 dias")
        .set(mensbol::vldia, rates.interest)
        .set(mensbol::tvmt, rates.fine);
    row.set(mensbol::tcj, rates.interestCode).set(mensbol::tcm, rates.fineCode);
    markCharges(row);
    return row;
}

// The assignor is an empty row and today is fixed at 10/12/2020, so differences between results
// come only from the rows that a test passes in.
std::vector<std::string> linesFor(const Row& titleRow, const Row& textRow,
                                  const Row& customer = Row{data::cliente::table}) {
    const Row assignor{data::cedente::table};
    return includeLines(
        {.title = titleRow, .customer = customer, .texts = textRow, .assignor = assignor, .today = Date{2020, 12, 10}});
}

TEST(IncludeFile, EveryInstalmentOfANoteSharesItsDocumentNumber) {
    struct Case {
        std::string_view numero;
        std::string_view expected;
    };
    // The part before the slash or backslash counts, without its leading zeros: 0045871/01 and
    // 0045871/02 both give 45871. A letter in that part, or an empty number, gives 0.
    for (const Case& example : {Case{"0045871/01", "45871"}, Case{"0045871/02", "45871"}, Case{"0045871\\01", "45871"},
                                Case{"A045871/01", "0"}, Case{"", "0"}}) {
        EXPECT_EQ(documentNumber(example.numero), example.expected) << example.numero;
    }
    const auto lines = linesFor(title("0045871/02", 10), texts({}));
    EXPECT_THAT(lines, Contains("TituloNumeroDocumento=45871"));
    EXPECT_THAT(lines, Contains("TituloNossoNumero=45871"));
}

TEST(IncludeFile, ChargesAreWrittenOnlyWhileTheirRatesAreAboveZero) {
    struct Case {
        std::string name;
        Decimal value;
        Rates rates;
        std::size_t lineCount;
        std::vector<std::string> present;
    };
    // The row's own message is expected padded to 100 characters. It stays in place with interest
    // alone, and gives way to the charge text once there is a fine.
    const std::string ms1 = padRight("Nao receber apos 30 dias", 100);
    // A command without charges has 30 lines, and interest and fine add three each: 33 with one of
    // them, 36 with both. A fine of 2 is two per cent: 0,20 on 10 and 5.000,00 on 250000. Interest
    // of 1 on 10 is too small to show, so the message says 0,00 while the command's own line
    // carries 0,01. The last case also shows the two number forms side by side: the title's value
    // has no thousands separator, the fine has one.
    const std::vector<Case> cases{
        {"no charges", 10, {}, 30, {"TituloMensagem01=" + ms1}},
        {"codes left on at rate zero", 10, {.interestCode = "1", .fineCode = "1"}, 30, {"TituloMensagem01=" + ms1}},
        {"interest that rounds to nothing",
         10,
         {.interest = 1},
         33,
         {"TituloCodigoJuros=1 ", "TituloDataJuros=01/01/2021", "TituloValorJuros=0,01", "TituloMensagem01=" + ms1}},
        {"fine with the interest in the message",
         10,
         {.interest = 1, .fine = 2},
         36,
         {"TituloMensagem01=Após o Vencimento Cobrar Multa de R$0,20 e Juros de R$0,00 ao Dia", "TituloCodigoMulta=1",
          "TituloDataMulta=01/01/2021", "TituloValorMultaTaxa=0,20"}},
        {"a large fine through the display picture",
         250000,
         {.fine = 2},
         33,
         {"TituloValor=250000,00", "TituloValorMultaTaxa=5.000,00",
          "TituloMensagem01=Após o Vencimento Cobrar Multa de R$5.000,00"}},
    };
    for (const Case& example : cases) {
        const auto lines = linesFor(title("0045871/01", example.value), texts(example.rates));
        EXPECT_EQ(lines.size(), example.lineCount) << example.name;
        EXPECT_EQ(lines.front(), "INCLUIRBOLETO") << example.name;
        EXPECT_EQ(lines.back(), "SALVARBOLETO") << example.name;
        for (const std::string& line : example.present) EXPECT_THAT(lines, Contains(line)) << example.name;
    }
}

TEST(IncludeFile, AChargeCodeStaysOnWhenItsRateReturnsToZero) {
    Row row = texts({.interest = 1, .fine = 2});
    row.set(mensbol::vldia, Decimal{}).set(mensbol::tvmt, Decimal{});
    // The second call finds both rates at zero and leaves the codes at 1. The lines must therefore
    // go by the rate and not by the code, which the last check shows for the interest.
    markCharges(row);
    EXPECT_EQ(trim(row[mensbol::tcj]), "1");
    EXPECT_EQ(trim(row[mensbol::tcm]), "1");
    EXPECT_THAT(linesFor(title("1/1", 10), row), Not(Contains("TituloValorJuros=0,01")));
}

TEST(IncludeFile, ThePayerIsKnownByCpfElseByCnpj) {
    Row person{data::cliente::table};
    // The person has both numbers, so the test also shows that cpf_cli wins over pf_cpf when both
    // are filled in.
    person.set(data::cliente::cpf_cli, "52998224725").set(data::cliente::pf_cpf, "11222333000181");
    Row firm{data::cliente::table};
    firm.set(data::cliente::pf_cpf, "11222333000181");
    EXPECT_THAT(linesFor(title("1/1", 10), texts({}), person), Contains("SacadoCPFCNPJ=52998224725"));
    EXPECT_THAT(linesFor(title("1/1", 10), texts({}), firm), Contains("SacadoCPFCNPJ=11222333000181"));
}

TEST(SlipFiles, TitleNumbersAndNamesBecomeSafeFileNames) {
    EXPECT_EQ(safeFileName("BOLETO0004588MARIA.pdf"), "BOLETO0004588MARIA.pdf");
    // Title numbers contain a slash, which would otherwise be taken for a folder in the path. Each
    // forbidden character becomes one "-", while the blank before the extension stays.
    EXPECT_EQ(safeFileName("BOL_MARIA00045880045871/02 .pdf"), "BOL_MARIA00045880045871-02 .pdf");
    EXPECT_EQ(safeFileName("A\\B:C*D?E\"F<G>H|I"), "A-B-C-D-E-F-G-H-I");
    EXPECT_EQ(remittanceFileName("0000000037"), "Z0000000037.MER");
}

TEST(SlipFiles, TheAlterationCarriesTheIdAndTheValueOfNow) {
    // Decimal::scaled(8990, 2) is 89,90: the digits and the count of decimals.
    Row row = title("0045871/01", Decimal::scaled(8990, 2));
    row.set(receber::int1, "ABC");
    EXPECT_EQ(alterationText(row), "INCLUIRALTERACAO\r\nidintegracao=ABC\r\nTituloValor=89,90\r\nSALVARALTERACAO\r\n");
}

TEST(SlipFiles, TheReturnLogsShowTheAmountsRoundedToWholeUnits) {
    const ProcessingAnswer processed{.situacao = "PROCESSADO",
                                     .status = "SUCESSO",
                                     .titulos = {"BX1", "BX2"},
                                     .naoConciliados = {{.codigomovimento = "06",
                                                         .titulonossonumero = "4587101",
                                                         .pagamentovalorpago = Decimal::scaled(15050, 2),
                                                         .pagamentovalorcredito = Decimal::scaled(14949, 2),
                                                         .pagamentorealizado = true}}};
    EXPECT_EQ(processedTitles(processed),
              "Titulo:          1\r\nIdintegracao: BX1\r\nTitulo:          2\r\n"
              "Idintegracao: BX2\r\n");
    const std::string unmatched = unreconciledPayments(processed);
    // The text is split at the line feed only, so each expected line still ends in its carriage
    // return.
    EXPECT_THAT(split(unmatched, '\n'), Contains("Valor Pago:        151\r"));
    EXPECT_THAT(split(unmatched, '\n'), Contains("Valor Crédito:        149\r"));
    EXPECT_THAT(split(unmatched, '\n'), Contains("Título Pago: True\r"));
    EXPECT_EQ(unreconciledPayments({}), "");
}

}  // namespace
}  // namespace orvak::finance::slips
