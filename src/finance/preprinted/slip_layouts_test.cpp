/*
 * Checks the layouts by running them through `writeSlips` and looking at the resulting stream of
 * text and printer codes. One test compares a single slip of each form with a file of testdata,
 * which `expected` turns into the real bytes; another checks which profiles have no form; the last
 * prints runs of instalments and checks on which rows the blocks start and the stream ends. All
 * the printed slips come from `slip` and `payer`, so a change to those values alters what the
 * files must hold.
 */
#include "finance/preprinted/slip_layouts.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "data/tables/cliente.h"
#include "support/basics/folders.h"

namespace orvak::finance::slips {
namespace {

namespace cliente = data::cliente;

/// The expected stream of a file of testdata: see its README.
std::string expected(const std::string& name) {
    // A file that cannot be opened gives an empty string. The comparison then fails, because a
    // written stream holds at least the closing codes.
    std::ifstream file{support::sourcePath("src/finance/preprinted/testdata/" + name), std::ios::binary};
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    if (text.ends_with('\n')) text.pop_back();
    std::string stream;
    const std::regex blanks{R"(\{(\d+)\})"};
    std::istringstream lines{text};
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // The break goes before each line but the first, so the result does not end in one, just
        // as the stream ends in its closing codes.
        if (!first) stream += "\r\n";
        first = false;
        // Control bytes are spelled out in the files to keep them readable. The first entry names
        // `std::pair`, which fixes the type of the two after it.
        for (const auto& [code, byte] : {std::pair{"<SI>", "\x0F"}, {"<DC2>", "\x12"}, {"<ESC>", "\x1B"}}) {
            for (std::size_t at = line.find(code); at != std::string::npos; at = line.find(code, at)) {
                line.replace(at, std::string_view{code}.size(), byte);
            }
        }
        std::smatch match;
        while (std::regex_search(line, match, blanks)) {
            // `match` points into `line`, so the position, length and count are all read before
            // `replace` changes the string, and the next search starts afresh. A mark such as {54}
            // becomes 54 blanks; the loop ends because blanks never form a new mark.
            line.replace(match.position(0), match.length(0), std::string(std::stoul(match[1].str()), ' '));
        }
        stream += line;
    }
    return stream;
}

tables::Row payer() {
    // Both tax numbers are filled, so the forms that print the two show both, while `taxNumber`
    // takes `pf_cpf`. The blank in front of that one shows that it is trimmed.
    tables::Row customer{cliente::table};
    customer.set(cliente::codigo, "0000123")
        .set(cliente::nm_cli, "MARIA DA SILVA")
        .set(cliente::pf_cpf, " 12.345.678/0001-95")
        .set(cliente::cpf_cli, "12345678909")
        .set(cliente::end_cli, "RUA DAS FLORES 10")
        .set(cliente::bai_cli, "CENTRO")
        .set(cliente::cid_cli, "VITORIA")
        .set(cliente::uf_cli, "ES")
        .set(cliente::cep_cli, "29010000")
        .set(cliente::fone_cli, "27 3333-4444")
        .set(cliente::j_fantasia, "FLORES");
    return customer;
}

/// The first of two instalments, or a typed slip.
SlipValues slip(bool typed) {
    // Instalment 1 of 2 is not a closing block, so the full form is printed, and the late interest
    // of 1.50 brings out its line. Eight instructions are enough for Caixa, whose form reads
    // seven.
    return {.due = Date{2026, 4, 10},
            .issued = Date{2026, 3, 1},
            .number = typed ? "BOL123" : "0000100/1",
            .count = 2,
            .value = 150,
            .lateInterest = Decimal{3} / 2,
            .reference = "REF-77",
            .document = "NF12345/1",
            .sellerCode = "007",
            .sellerName = "JOAO VENDEDOR",
            .customer = payer(),
            .instructions = {"APOS O VENCIMENTO MULTA DE 2%", "NAO RECEBER APOS 30 DIAS", "PROTESTAR EM 5 DIAS",
                             "OBS TRES", "OBS QUATRO", "OBS CINCO", "OBS SEIS", "OBS SETE"}};
}

// `typed` chooses between `singleLayout` and `orderLayout`; `file` is the testdata name.
struct FormCase {
    Bank bank;
    bool typed;
    int profile;
    std::string file;
};

TEST(SlipLayouts, EachBanksFormPrintsItsLinesByteForByte) {
    // Cases that share a file prove that their forms print the same bytes, such as the seller form
    // of two banks. Odd profiles, like 55 for Bradesco and 7 for Itau, show that those banks
    // ignore the number, and 120 that Bradesco's typed slip does not move.
    const std::vector<FormCase> cases{
        {Bank::bancoDoBrasil, false, 0, "bbrasil.txt"},
        {Bank::bancoDoBrasil, false, 122, "bbrasil.txt"},
        {Bank::bancoDoBrasil, false, 129, "bbrasil-129.txt"},
        {Bank::bancoDoBrasil, false, 120, "seller-form.txt"},
        {Bank::bancoDoBrasil, true, 0, "typed.txt"},
        {Bank::bancoDoBrasil, true, 120, "typed-120.txt"},
        {Bank::banestes, false, 0, "boleto.txt"},
        {Bank::banestes, false, 79, "boleto-79.txt"},
        {Bank::banestes, true, 0, "boleto-avulso.txt"},
        {Bank::banestes, true, 79, "boleto-avulso-79.txt"},
        {Bank::caixa, false, 0, "bcaixa.txt"},
        {Bank::hsbc, false, 0, "bhsbc.txt"},
        {Bank::bradesco, false, 55, "bradesco.txt"},
        {Bank::bradesco, true, 120, "bradesco-avulso.txt"},
        {Bank::itau, false, 7, "bitau.txt"},
        {Bank::itau, true, 0, "bitau-avulso.txt"},
        {Bank::unibanco, false, 120, "seller-form.txt"},
        {Bank::unibanco, false, 134, "seller-form.txt"},
        {Bank::unibanco, true, 0, "typed.txt"},
        {Bank::unibanco, true, 120, "typed-120.txt"},
        {Bank::real, false, 137, "breal.txt"},
        {Bank::real, false, 138, "breal.txt"},
        {Bank::real, true, 0, "breal-avulso.txt"},
    };
    for (const FormCase& form : cases) {
        const auto layout = form.typed ? singleLayout(form.bank, form.profile) : orderLayout(form.bank, form.profile);
        // Stops the test before the layout is dereferenced below.
        ASSERT_TRUE(layout) << form.file;
        const std::vector<SlipValues> slips{slip(form.typed)};
        EXPECT_EQ(writeSlips(*layout, slips), expected(form.file)) << form.file << " profile " << form.profile;
    }
}

TEST(SlipLayouts, SomeBanksHaveNoFormForAProfile) {
    EXPECT_FALSE(orderLayout(Bank::bancoDoBrasil, 7));
    EXPECT_FALSE(orderLayout(Bank::unibanco, 0));
    EXPECT_FALSE(orderLayout(Bank::real, 120));
    EXPECT_FALSE(singleLayout(Bank::caixa, 0));
    EXPECT_FALSE(singleLayout(Bank::hsbc, 0));
    // The counterpart: a bank with one form for all profiles accepts a number that others refuse.
    EXPECT_TRUE(orderLayout(Bank::bradesco, 7));
}

// `starts` may hold just the first few blocks of a long run; `lastLine` covers the rest.
struct RunCase {
    Bank bank;
    int profile;
    int instalments;
    std::vector<int> starts;  ///< the stream line of each block's first line
    int lastLine;             ///< that of the closing codes
};

/// Where the blocks of a run of instalments numbered 1 on begin, and where the stream ends, by each block's
/// height and the closing block's.
TEST(SlipLayouts, BlocksFollowEachOtherByTheirHeights) {
    // Each start is the one before plus the height: 2, 27 and 52 for a height of 25. The closing
    // block of that run has 24 lines and ends on 52 + 24 - 1 = 75. With twelve instalments the
    // last block starts on 2 + 11 * 25 = 277 and keeps all 25 lines, so it ends on 301.
    const std::vector<RunCase> cases{
        {Bank::bancoDoBrasil, 0, 3, {2, 27, 52}, 75},
        {Bank::bancoDoBrasil, 129, 3, {2, 26, 50}, 72},
        {Bank::bancoDoBrasil, 120, 3, {1, 24, 47}, 69},
        {Bank::bradesco, 0, 3, {2, 26, 50}, 71},
        {Bank::itau, 0, 3, {2, 26, 50}, 72},
        {Bank::unibanco, 134, 3, {1, 24, 47}, 69},
        {Bank::real, 137, 3, {1, 25, 49}, 72},
        {Bank::banestes, 0, 2, {1, 25}, 48},
        {Bank::hsbc, 0, 2, {2, 26}, 49},
        {Bank::caixa, 0, 2, {1, 25}, 48},
        // With ten or more instalments no block is a closing one.
        {Bank::bancoDoBrasil, 0, 12, {2, 27, 52}, 301},
    };
    for (const RunCase& run : cases) {
        // Dereferenced without a check, so each case must name a profile that has a form.
        const SlipLayout layout = *orderLayout(run.bank, run.profile);
        std::vector<SlipValues> slips;
        for (int instalment = 1; instalment <= run.instalments; ++instalment) {
            SlipValues values = slip(false);
            // "0000100/" has eight characters, which puts the instalment at index 8, where
            // `isClosingBlock` looks for it.
            values.number = "0000100/" + std::to_string(instalment);
            values.count = run.instalments;
            slips.push_back(values);
        }
        const std::string stream = writeSlips(layout, slips);
        std::vector<std::string> lines;
        std::size_t begin = 0;
        for (std::size_t end = stream.find("\r\n"); end != std::string::npos; end = stream.find("\r\n", begin)) {
            lines.push_back(stream.substr(begin, end - begin));
            begin = end + 2;
        }
        // What follows the last break is a line too, the one with the closing codes.
        lines.push_back(stream.substr(begin));
        const std::string name = layout.name;
        ASSERT_EQ(static_cast<int>(lines.size()) - 1, run.lastLine) << name;
        EXPECT_TRUE(lines.back().ends_with("\x12\033H")) << name;
        // Every block's due date sits on its first or second line.
        int found = 0;
        for (const int start : run.starts) {
            // These two forms print the due date on the second line of a block, the others on the
            // first.
            const bool dueBelow = run.bank == Bank::banestes || run.bank == Bank::caixa;
            const int line = start + (dueBelow ? 1 : 0);
            // The three endings cover the long date, the short one of Caixa and Itau, and the long
            // one followed by the code with which Banestes returns to condensed print.
            found += lines.at(static_cast<std::size_t>(line)).ends_with("10/04/2026") ||
                     lines.at(static_cast<std::size_t>(line)).ends_with("10/04/26") ||
                     lines.at(static_cast<std::size_t>(line)).ends_with("10/04/2026\x0F");
        }
        EXPECT_EQ(found, static_cast<int>(run.starts.size())) << name;
    }
}

}  // namespace
}  // namespace orvak::finance::slips
