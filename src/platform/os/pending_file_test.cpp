#include "platform/os/pending_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

using testing::ElementsAre;

TEST(PendingFile, ASweepTakesTheLeftoversOfEachTargetWhateverTheirCaseAndNothingElse) {
    const support::TemporaryRoot root;
    for (const char* name : {"a.journal.1a2b.new", "A.JOURNAL.3C4D.NEW.X1Y2Z3", "b.notes.5e6f.new", "a.journal",
                             "a.journal.1a2b.newer", "a.journal.new", "c.journal.1a2b.new"}) {
        root.put(std::string{R"(C:\dados\)"} + name);
    }
    root.put(R"(C:\outra\d.back.7a8b.new)");
    root.put(R"(C:\outra\a.journal.9c0d.new)");

    PendingFile::removeLeftovers(root.files(), {R"(C:\dados\a.journal)", R"(C:\DADOS\b.notes)", R"(C:\outra\d.back)"});
    EXPECT_THAT(root.names(R"(C:\dados\*)"),
                ElementsAre("a.journal", "a.journal.1a2b.newer", "a.journal.new", "c.journal.1a2b.new"));
    EXPECT_THAT(root.names(R"(C:\outra\*)"), ElementsAre("a.journal.9c0d.new"));
}

}  // namespace
}  // namespace orvak::os
