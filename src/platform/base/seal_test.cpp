/*
 * Checks that unsealing undoes sealing, and that damage to a sealed text is noticed at each
 * possible cut, at each byte and where whole lines are added or the mark is missing.
 */
#include "platform/base/seal.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(Seal, GivesBackTheBodyOfAWholeText) {
    for (const std::string body : {"", "one line\n", "C:\\ORVAK-E\\dados\\saida.dbf\n-C:\\LER\\F03011.ZIP\n"}) {
        EXPECT_EQ(unsealed(sealed(body)), body);
    }
    EXPECT_EQ(unsealed(sealed("no end of line")), "no end of line\n");
}

TEST(Seal, KnowsNoTextThatIsCutLengthenedOrChanged) {
    const std::string body = "C:\\ORVAK-E\\dados\\saida.dbf\n-C:\\ORVAK-E\\dados\\tmpcli.dbf\n\n";
    const std::string whole = sealed(body);
    // Cut 0 is the empty text; the full length is left out because it would unseal.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        EXPECT_FALSE(unsealed(whole.substr(0, cut))) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        // Flipping one bit always yields another byte: the final line end becomes "*", and an "A"
        // in the digest becomes "a", which the exact comparison refuses.
        changed[at] ^= 0x20;
        EXPECT_FALSE(unsealed(changed)) << "changed at " << at;
    }
    const std::string cases[]{
        body,                                                                               // no mark at all
        whole + "-C:\\ORVAK-E\\ORVAK.INI\n",                                                // a line after the mark
        "-C:\\\n" + whole,                                                                  // a line before the body
        sealed("C:\\ORVAK-E\\dados\\saida.dbf\n") + "-C:\\ORVAK-E\\dados\\tmpcli.dbf\n\n",  // a mark half-way
    };
    for (const std::string& text : cases) EXPECT_FALSE(unsealed(text)) << text;
}

}  // namespace
}  // namespace orvak
