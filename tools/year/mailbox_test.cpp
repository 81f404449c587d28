/*
 * Links a temporary installation to a shared folder and follows files both ways: posted natively
 * and read through the drive, then written through the drive, moved and awaited. The second test
 * goes through the outcomes of a wait.
 */
#include "year/mailbox.h"

#include <gmock/gmock.h>

#include "support/basics/temporary_root.h"

namespace orvak::year {
namespace {

class SharedMailbox : public testing::Test {
protected:
    support::TemporaryRoot installation;
    /// Where the share's folder lies, apart from the installation.
    support::TemporaryRoot network;
    // Declared after `network`, whose folder it needs. The patience of zero makes a wait for an
    // absent file end at once instead of after the default fifteen minutes.
    Mailbox mailbox{network.folder() + "/troca", std::chrono::seconds{0}};
    std::string fault;

    SharedMailbox() { mailbox.connect(installation.folder()); }
};

TEST_F(SharedMailbox, WhatOneInstallationPostsTheOtherReadsOnItsShareAndBack) {
    mailbox.post("store1", "2027-01-31.sent", "rows");
    EXPECT_EQ(installation.files().read(Mailbox::box("store1") / "2027-01-31.sent"), "rows");

    mailbox.makeBox("office");
    installation.files().write(Mailbox::box("office") / "term.zip", "archive");
    mailbox.moveIn(Mailbox::box("office") / "term.zip", "stores", "term.zip");
    EXPECT_FALSE(installation.files().exists(Mailbox::box("office") / "term.zip"));
    EXPECT_EQ(mailbox.await("stores", "term.zip", "office", fault), "archive");
    EXPECT_EQ(fault, "");
}

TEST_F(SharedMailbox, AWaitEndsWithAFaultWhenTheSenderEndedOrTookTooLong) {
    EXPECT_EQ(mailbox.await("store1", "2027-01-31.sent", "store1", fault), std::nullopt);
    EXPECT_EQ(fault, "store1 did not send 2027-01-31.sent within 0 s");

    // The patience has run out here too, but await tests for the sender's end before the deadline,
    // so the fault's text changes.
    mailbox.markEnded("store1");
    EXPECT_EQ(mailbox.await("store1", "2027-01-31.sent", "store1", fault), std::nullopt);
    EXPECT_EQ(fault, "store1 ended without sending 2027-01-31.sent");

    // What it posted before it ended is still taken.
    mailbox.post("store1", "2027-01-31.sent", "rows");
    EXPECT_EQ(mailbox.await("store1", "2027-01-31.sent", "store1", fault), "rows");
}

}  // namespace
}  // namespace orvak::year
