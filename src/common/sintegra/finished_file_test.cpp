/*
 * Runs the rewriting on a real file in a temporary folder.
 */
#include "common/sintegra/finished_file.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "support/basics/temporary_root.h"

namespace orvak::common {
namespace {

TEST(SintegraFile, GetsRecordsOfOneLength) {
    const support::TemporaryRoot root;
    const os::FileSystem& files = root.files();
    const auto finished = [&](const std::string& bytes) {
        files.write("SINT1220.TXT", bytes);
        return files.read(finishSintegraFile(files, files.home(), Date{2019, 12, 1}, Date{2020, 1, 31}));
    };
    // Each of these bytes is one accented letter, so 120 of them need six blanks. The period
    // crosses a year: December of 2019 to January of 2020 gives SINT1220.
    const std::string accented(120, '\xC7');
    EXPECT_EQ(finished(accented + "\r\n" + repeat("9", 130) + "\n"),
              accented + "      \r\n" + repeat("9", 126) + "\r\n");
    EXPECT_EQ(finished(""), "");
}

}  // namespace
}  // namespace orvak::common
