/*
 * Checks which cheques each letter selects, in what order, and that the screen closes after a
 * single run. The seeds hold three cheques that qualify and three that each break one condition,
 * and the helper returns the listed numbers for a letter and an optional customer over the whole
 * of March. Those numbers come back cut to 11 characters, so some expected values look alike.
 */
#include "reports/titles/cheques.h"

#include "data/tables/cheque.h"
#include "data/tables/cliente.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class Cheques : public support::ShopTest {
protected:
    Cheques() {
        shop.empty(data::cheque::table);
        // The last three rows are left out for a zero value, a missing emission date and a due
        // date in April.
        shop.add(data::cheque::table,
                 "codigo|cheque|banco|valor|dt_emissao|dt_venc|dt_pag|emp|historico\n"
                 "0000002|CH0000000012|001|100|20260301|20260311||00|para amanha\n"
                 "0000001|CH0000000001|001|50|20260302|20260310||01|vence hoje\n"
                 "0000001|CH0000000002|237|70|20260228|20260305|20260306|00|compensado\n"
                 "0000001|CH0000000003|237|0|20260301|20260305||00|sem valor\n"
                 "0000001|CH0000000004|237|9||20260305||00|sem emissao\n"
                 "0000001|CH0000000005|237|9|20260301|20260401||00|fora do periodo");
        shop.add(data::cliente::table, "codigo|nm_cli|fone_cli\n0000001|ZULEIDE|2799\n0000002|ANTONIO|2798");
    }

    std::vector<std::string> numbers(const std::string& which, const std::string& customer = {}) {
        std::vector<std::string> shown;
        const ChequeFilters filters{{Date(2026, 3, 1), Date(2026, 3, 31)}, which, customer};
        const WorkTable table = chequesDue(station, filters);
        for (const WorkTable::Row& line : table.rows()) {
            shown.push_back(std::get<std::string>(line[chequeLine::numero]));
        }
        return shown;
    }
};

TEST_F(Cheques, OverdueClearedOrAllOfTheDuePeriod) {
    // In due order: the 5th, the 10th and the 11th.
    EXPECT_EQ(numbers("T"), (std::vector<std::string>{"CH000000000", "CH000000000", "CH000000001"}));
    // The cheque due on the 11th is not overdue yet, and the one due on the 5th has cleared.
    EXPECT_EQ(numbers("V"), (std::vector<std::string>{"CH000000000"}));  // due today, of another branch
    // It was issued on 28 February: only the due date has to fall in the period.
    EXPECT_EQ(numbers("R"), (std::vector<std::string>{"CH000000000"}));
    // An unknown letter behaves like "T"; the customer then leaves one cheque.
    EXPECT_EQ(numbers("X", "0000002"), (std::vector<std::string>{"CH000000001"}));
}

TEST_F(Cheques, TheReportRunsOnceAndCloses) {
    cashier.start([&] { showCheques(station); }).expectScreen("cheque1").enter("01032026").enter("R").enter();
    cashier.enter("31032026").expectText("Relatório de Cheques").expectText("compensado");
    cashier.press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
