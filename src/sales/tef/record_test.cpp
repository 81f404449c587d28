#include "sales/tef/record.h"

#include <gmock/gmock.h>

#include "platform/base/text.h"

namespace orvak::tef {
namespace {

using ::testing::ElementsAre;

TEST(TefRecord, WritesEachRequestLineByLine) {
    const DateTime now{Date{2026, 3, 10}, 9, 5, 7};
    EXPECT_EQ(presenceRequest(Date{2026, 3, 9}, now).text(), "000-000 = ATV\r\n001-000 = 0309090507\r\n999-999 = 0");
    EXPECT_EQ(managementRequest(now).text(), "000-000 = ADM\r\n001-000 = 090507\r\n999-999 = 0");
    EXPECT_EQ(undoingOf({}).text(), "000-000 = NCN\r\n001-000 = \r\n999-999 = 0");
    EXPECT_EQ(
        confirmationOf(Record::parse("027-000 = F\n001-000 = 7\n003-000 = 150\n010-000 = AMEX  \n012-000 = ")).text(),
        "000-000 = CNF\r\n001-000 = 7\r\n010-000 = AMEX\r\n027-000 = F\r\n999-999 = 0");
    EXPECT_EQ(cancellationOf("0000042", {"1234.565"_d, " AMEX ", "77\r\n003-000 = 1", now.date, "09:05:07"}).text(),
              "000-000 = CNC\r\n001-000 = 42\r\n003-000 = 123457\r\n010-000 = AMEX\r\n012-000 = 77 003-000 = 1\r\n"
              "022-000 = 10032026\r\n023-000 = 090507\r\n999-999 = 0");
}

TEST(TefRecord, LaysOutTheReceiptAsItsNetworkWants) {
    const auto receipt = [](const std::string& head, const std::string& first = "LOJA") {
        return withReceiptLaidOut(Record::parse(head + "\n029-001 = \"" + first + "\"\n029-002 = \"VALOR: 123450\""))
            .receipt();
    };
    const std::string pad = spaces(17);
    EXPECT_THAT(receipt("000-000 = CRT\n010-000 = VISANET"), ElementsAre(pad + "LOJA", pad + "VALOR: 1.234,50"));
    EXPECT_THAT(receipt("000-000 = ADM\n010-000 = VISANET"), ElementsAre(pad + "LOJA", pad + "VALOR: 123450"));
    EXPECT_THAT(receipt("000-000 = CRT\n010-000 = REDECARD X"), ElementsAre("LOJA", "VALOR: 123450"));
    EXPECT_THAT(receipt("000-000 = CRT", repeat("x", 300)), ElementsAre(repeat("x", 249), "VALOR: 123450"));
}

TEST(TefRecord, GivesItsTextsToTheRightReader) {
    const std::string texts = "030-000 = RETIRE O CARTAO\n031-000 = OBRIGADO\n";
    const Record printing = Record::parse(texts + "029-001 = x");
    EXPECT_EQ(alertOf(Record::parse(texts), Reader::operatorUnlessReceipt), "OPERADOR: RETIRE O CARTAO");
    EXPECT_EQ(alertOf(printing, Reader::operatorUnlessReceipt), "CLIENTE: OBRIGADO");
    EXPECT_EQ(alertOf(printing, Reader::theOperator), "OPERADOR: RETIRE O CARTAO");
    EXPECT_EQ(alertOf(printing, Reader::customer), "CLIENTE: RETIRE O CARTAO");
    EXPECT_EQ(alertOf({}, Reader::customer), "");
    EXPECT_EQ(undoneText(Record::parse("010-000 = AMEX\n003-000 = 0")),
              "Cancelada a transação\rREDE...:  AMEX                \r");
}

}  // namespace
}  // namespace orvak::tef
