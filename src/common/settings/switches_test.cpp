/*
 * Checks parseSwitches against whole Switches values, so that a key which changes the wrong member
 * fails as well as one that changes nothing.
 */
#include "common/settings/switches.h"

#include <gmock/gmock.h>

#include "data/resources.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

// Ties the defaults in Switches to the delivered file: for a key that is read, changing one
// without the other fails here.
TEST(Switches, TheDeliveredFileHasEveryKeyAtItsDefault) {
    EXPECT_EQ(splitLines(data::resource("CONFIG.INI")).size(), 69U);
    EXPECT_EQ(parseSwitches(data::resource("CONFIG.INI")), Switches{});
}

TEST(Switches, ReadEachKindOfValueWithEitherLineEnd) {
    Switches expected;
    expected.quantdefa = "1.5"_d;
    expected.concomitante = true;
    expected.msalzero = true;
    expected.vemp = "ab";
    expected.mterm = false;
    expected.tipoprocura = "SC";
    // Also covers a remark line, a second bar, blanks around a value and a last line with neither
    // bar nor line end.
    EXPECT_EQ(parseSwitches("[0001]1.5|\r\n[0003].t.|\n; remark\n[0006] t |\n[0009]ab|x|y\n[0015]N| S\n[0030]sc"),
              expected);
    EXPECT_FALSE(parseSwitches("[0006]S|").msalzero);
}

TEST(Switches, AStrayLetterFailsWhicheverTestTheSwitchIsPutTo) {
    // The first switch defaults to true and the second to false, so both expectations need the
    // stray letter to have changed something.
    const Switches switches = parseSwitches("[0007]X|\n[0055]X|");
    EXPECT_FALSE(switches.aviso);
    EXPECT_TRUE(switches.sistematrabalhacommaisdeumfechamento);
}

TEST(Switches, FiveKeysChangeNothing) {
    EXPECT_EQ(parseSwitches("[0002].T.|\n[0011]20|\n[0024]N|\n[0064]N|\n[0068]S|"), Switches{});
}

TEST(Switches, AValueThatIsNoLiteralNamesTheFileAndKey) {
    // The first six characters of each line are its key, which the message must repeat.
    for (const std::string line : {"[0001]1+1|", "[0003]S|", "[0013]|", "[0002]quit()|", "[0005]99999999999|",
                                   "[0009]999|", "[0009]1|", "[0009]|", "[0009] 123 |"}) {
        EXPECT_THAT([&] { parseSwitches(line); },
                    testing::ThrowsMessage<Error>(
                        testing::AllOf(testing::HasSubstr("CONFIG.INI"), testing::HasSubstr(line.substr(0, 6)))));
    }
}

}  // namespace
}  // namespace orvak::common
