// The remembered password opens only with the key of the user who sealed it.
#include "app/AccountSettings.h"

#include "support/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cloud;
namespace fs = std::filesystem;

// Each PasswordProtection gets a key file path in its own subfolder, so the three key files never
// coincide and only `mine` can open what `mine` sealed.
TEST(RememberedPasswordKey, AnotherUsersFileGivesTheAccountWithoutItsPassword)
{
    const fs::path dir = freshTempDirectory("remembered");
    ASSERT_FALSE(dir.empty());
    const std::string file = (dir / "云.ini").string();
    const PasswordProtection mine((dir / "mine" / "rdp.key").string());
    ASSERT_TRUE(AccountSettings(file, mine).saveAutoSignIn(true));
    ASSERT_TRUE(AccountSettings(file, mine).saveRemember(true, "a1", "p1"));

    const PasswordProtection theirs((dir / "theirs" / "rdp.key").string());
    // Protecting any text with `theirs` must not give "0", which here proves that a key of their
    // own exists. `noKey` protects nothing before the restore.
    ASSERT_NE(theirs.protect("x"), "0"); // a key of their own exists
    const PasswordProtection noKey((dir / "none" / "rdp.key").string());
    // Both other keys must still restore the remembered flag and the account name, but with an
    // empty password and auto sign-in off, even though auto sign-in was saved as true.
    for (const PasswordProtection &other : {theirs, noKey}) {
        SCOPED_TRACE(other.keyFile());
        const auto restored = AccountSettings(file, other).restore();
        EXPECT_TRUE(restored.remember);
        EXPECT_EQ(restored.accountName, "a1");
        EXPECT_EQ(restored.password, "");
        EXPECT_FALSE(restored.autoSignIn);
    }
    // The sealing key still opens the password after the failed restores, so those restores did
    // not spoil the stored value.
    EXPECT_EQ(AccountSettings(file, mine).restore().password, "p1");
    fs::remove_all(dir);
}
