#include "platform/base/sha1.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(Sha1, DigestsAsTheStandardSays) {
    // The standard's own examples, a text that fills a block exactly and one of a million letters.
    const std::pair<std::string, std::string> cases[]{
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {std::string(64, 'a'), "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
        {std::string(1'000'000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(sha1(text), digest) << text.substr(0, 20);
}

}  // namespace
}  // namespace orvak
