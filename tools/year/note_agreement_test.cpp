/*
 * Runs the checks of purchases and given-up numbers against a small January whose files agree with
 * its tables, then against copies of those files spoilt in one place. The fixture fills the
 * supplier, purchase and given-up tables and holds a SPED and a SINTEGRA text that match them. Its
 * two helpers run a comparison over the period and check the count of purchases on the way. The
 * tests compare whole lists of faults, so wording, order and the absence of further faults all
 * count.
 */
#include "year/note_agreement.h"

#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/ntexclui.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// January's purchases: a supplier's NF-e with its key, and a paper note typed at the manual entry; an NF-e of the
/// firm given up, whose number is voided.
class PurchaseAgreement : public support::ShopTest {
protected:
    PurchaseAgreement() {
        // The tables are emptied first, so that the counts and faults rest on the rows added here
        // alone.
        shop.empty(data::forneced::table);
        shop.add(data::forneced::table, "codigo|cgc|nm_for\n01001|22333444000181|MALHARIA LITORAL LTDA");
        shop.empty(data::nfiscal::table);
        // The third row is dated in February: a comparison that ignored the period would count it
        // and report it as missing from the files.
        shop.add(
            data::nfiscal::table,
            "emp|codigo|cod_fornec|dt_emissao|dtent|vl_nf|valoricms|modelo|ser|serie|chavenota|cd_fiscal\n"
            "00|000001|01001|20270120|20270120|360|64.80|55|U|1|32270122333444000181550010000000011000000011|1102\n"
            "00|700001|01001|20270125|20270125|60|0|01|U|1||1102\n"
            "00|000009|01001|20270225|20270225|60|0|55|U|1|K|1102");
        shop.empty(data::ntexclui::table);
        shop.add(data::ntexclui::table,
                 "emp|nota|nf_fiscal|modelo|esp|cancelada|data\n"
                 "00|0100009|0000003|55|NF|CAN|20270120");
    }

    // One purchase is expected, since the paper note has no access key and the other NF-e lies
    // outside January. The count holds for spoilt texts too: a purchase whose C100 is missing is
    // still counted.
    std::vector<std::string> spedFaults(const std::string& sped) {
        long long purchases = 0;
        std::vector<std::string> faults = spedAgainstPurchases(station, sped, first, last, purchases);
        EXPECT_EQ(purchases, 1);
        return faults;
    }

    // Register 50 takes in the paper note as well, hence two purchases here against one in the
    // SPED.
    std::vector<std::string> sintegraFaults(const std::string& sintegra) {
        long long purchases = 0;
        std::vector<std::string> faults =
            sintegraAgainstPurchases(station, splitLines(sintegra), first, last, purchases);
        EXPECT_EQ(purchases, 2);
        return faults;
    }

    Date first{2027, 1, 1};
    Date last{2027, 1, 31};
    // The C100 writes number 1 where the table holds 000001, so numbers must agree despite their
    // padding. No C100 here names the second supplier; a spoilt case points the line at it.
    const std::string sped =
        "|0150|01001|MALHARIA LITORAL LTDA|1058|22333444000181||083456780|3205309||AVENIDA|900||VITORIA|\n"
        "|0150|01002|DISTRIBUIDORA SERRA VERDE SA|1058|33444555000181||083456780|3205309||RUA|1||VITORIA|\n"
        "|C100|0|1|01001|55|00|1|1|32270122333444000181550010000000011000000011|20012027|20012027|360,00|0|0,00||"
        "360,00|9|0,00|0,00|0,00|360,00|64,80||||||||\n";
    // Amounts have thirteen digits, the last two being cents: 0000000036000 is 360.00. The third
    // line is the firm's own voided number, which the comparison with purchases must pass over.
    const std::string sintegra =
        "5022333444000181083456780     20270120ES551  0000011102T0000000036000000000003600000000000064800000000000000"
        "00000000000001800N\n"
        "5022333444000181083456780     20270125ES01   7000011102T00000000060000000000000000000000000000000000"
        "0000000000000000060000000N\n"
        "5000052998224725ISENTO        20270120ES550010000035102P0000000000000000000000000000000000000000000000000000"
        "00000000000000000S\n";
};

TEST_F(PurchaseAgreement, TheFilesDeclareEachPurchaseAsItsTablesHoldIt) {
    EXPECT_EQ(spedFaults(sped), std::vector<std::string>{});
    EXPECT_EQ(sintegraFaults(sintegra), std::vector<std::string>{});
    EXPECT_EQ(sintegraListsGivenUpNumbers(station, splitLines(sintegra), first, last), std::vector<std::string>{});
}

TEST_F(PurchaseAgreement, AC100ThatDiffersFromItsPurchaseOrIsMissingIsAFault) {
    const std::string note = "C100 of the purchase 000001 of 22333444000181 ";
    // The supplier is part of what pairs a line with its purchase. Moving the C100 to 01002
    // therefore gives two faults, a line without a purchase and a purchase without a line, rather
    // than one differing field.
    const struct {
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    } cases[]{
        {"|360,00|64,80|", "|360,00|64,00|", {note + "holds ICMS 64.00, but the purchase 64.80"}},
        {"|20012027|20012027|360,00|",
         "|19012027|20012027|361,00|",
         {note + "holds DT_DOC 19012027, but the purchase 20012027",
          note + "holds value 361.00, but the purchase 360.00"}},
        {"|55|00|1|1|", "|55|00|2|1|", {note + "holds series 2, but the purchase 1"}},
        {"|C100|0|1|01001|",
         "|C100|0|1|01002|",
         {"C100 of the purchase 000001 of 33444555000181 has no purchase",
          "the purchase 000001 of 22333444000181 has no C100 line"}},
        {"|C100|", "|C000|", {"the purchase 000001 of 22333444000181 has no C100 line"}},
    };
    for (const auto& spoilt : cases) EXPECT_EQ(spedFaults(replaceAll(sped, spoilt.from, spoilt.to)), spoilt.faults);
    // The C100 is the last line of the text, so the tail from it onwards is exactly one line to
    // repeat.
    EXPECT_EQ(spedFaults(sped + sped.substr(sped.find("|C100"))), std::vector<std::string>{note + "is written twice"});
}

TEST_F(PurchaseAgreement, ARegister50ThatDiffersFromItsPurchaseOrIsMissingIsAFault) {
    const std::string typed = "register 50 of the purchase 700001 of 22333444000181 ";
    // The paper note's series is blank in register 50 although its row holds 1 in serie, so a 1
    // written there is a fault against an empty value.
    const struct {
        std::string from;
        std::string to;
        std::vector<std::string> faults;
    } cases[]{
        {"20270125ES01   7000011102T0000000006000",
         "20270126ES01   7000011102T0000000007000",
         {typed + "holds date 20270126, but the purchase 20270125",
          typed + "holds value 70.00, but the purchase 60.00"}},
        {"ES01   700001", "ES011  700001", {typed + "holds series 1, but the purchase "}},
        {"0000000060000000N", "0000000060000000S", {typed + "holds situation S, but the purchase N"}},
        {"ES551  000001",
         "ES551  000002",
         {"register 50 of the purchase 000002 of 22333444000181 has no purchase",
          "the purchase 000001 of 22333444000181 has no register 50"}},
    };
    for (const auto& spoilt : cases) {
        EXPECT_EQ(sintegraFaults(replaceAll(sintegra, spoilt.from, spoilt.to)), spoilt.faults);
    }
}

TEST_F(PurchaseAgreement, AGivenUpNumberListedAsInForceIsAFault) {
    // Only the voided number's line ends in S, so the other lines stay as they are. Its amounts
    // remain zero: the situation alone makes the fault.
    const std::vector<std::string> spoilt =
        splitLines(replaceAll(sintegra, "00000000000000000S", "00000000000000000N"));
    EXPECT_EQ(sintegraListsGivenUpNumbers(station, spoilt, first, last),
              std::vector<std::string>{"the NF-e 000003 that was given up is not listed as such in register 50"});
}

}  // namespace
}  // namespace orvak::year
