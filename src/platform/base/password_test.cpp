#include "platform/base/password.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(Password, DigestDependsOnPasswordAndSaltAlone) {
    const std::string digest = passwordDigest("chefe", "ab", 12);
    EXPECT_EQ(digest.size(), 12U);
    EXPECT_TRUE(sameSecret(digest, passwordDigest("chefe", "ab", 12)));
    EXPECT_FALSE(sameSecret(digest, passwordDigest("Chefe", "ab", 12)));
    EXPECT_FALSE(sameSecret(digest, passwordDigest("chefe", "ac", 12)));
    EXPECT_NE(randomToken(16), randomToken(16));
}

}  // namespace
}  // namespace orvak
