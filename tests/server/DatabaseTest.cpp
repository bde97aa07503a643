/*
 * Tests Database on its own: seeding of a fresh file, the modes of its files, the demo seed's
 * contents, binding, transactions and error values, and refusal of files stamped by a newer
 * schema. Files live in a TempDir, and each ":memory:" open gives a test its own freshly seeded
 * database. Only the first test starts RunningService instances, to show that reopening a seeded
 * file changes nothing.
 */
#include "ServiceFixture.h"

#include "Database.h"
#include "PasswordHash.h"
#include "Schema.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace refservice;
using namespace refservice::test;

namespace {

// The table name is concatenated into the SQL, and the row is dereferenced without a check, so
// only fixed names of existing tables are passed.
std::int64_t count(Database &db, const std::string &table)
{
    return db.queryOne("SELECT COUNT(*) AS n FROM " + table)->integer("n");
}

} // namespace

TEST(Database, FreshFileIsSeededOnceOnly)
{
    TempDir dir;
    const std::string path = dir.file("seed.db");
    // Every table the seed fills; each row count taken on the first open must not change when the
    // file is opened again.
    const char *tables[] = {"accounts",       "hosts",     "product_types", "lines",
                            "products",       "os_images", "money_records", "prepaid_cards",
                            "payment_orders", "sms_codes", "settings"};
    std::map<std::string, std::int64_t> first;
    {
        std::string error;
        auto db = Database::open(path, error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(db->userVersion(), Schema::latestVersion());
        for (const char *table : tables)
            first[table] = count(*db, table);
    }
    // A service started twice on one file, the second time while the first still runs.
    RunningService running({}, path);
    // Opening the same file while the first service still holds it must neither fail nor seed a
    // second time.
    RunningService again({}, path);
    for (const char *table : tables)
        EXPECT_EQ(count(again.app().database(), table), first[table]) << table;
    // Two seeded accounts and three prepaid cards, counts the seed test below also relies on.
    EXPECT_EQ(first["accounts"], 2);
    EXPECT_EQ(first["prepaid_cards"], 3);
}

// The file holds host passwords and identity numbers: it and the files SQLite keeps beside it
// are its owner's alone, whatever the umask; a file an older service left readable is narrowed.
TEST(Database, FilesAreReadableByTheOwnerOnly)
{
    TempDir dir;
    const auto modeOf = [](const std::string &path) {
        struct stat status = {};
        // A failed stat gives 0777, so a file that does not exist fails the 0600 check instead of
        // passing it.
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0777u;
    };
    const std::string fresh = dir.file("fresh.db");
    const std::string old = dir.file("old.db");
    ::close(::open(old.c_str(), O_WRONLY | O_CREAT, 0644));
    ::chmod(old.c_str(), 0644);
    // The old file was made 0644 with chmod so its mode does not depend on the umask; umask(0)
    // then shows that any narrowing to 0600 comes from Database itself. The old mask is restored
    // after the loop.
    const mode_t umask = ::umask(0);
    for (const std::string &path : {fresh, old}) {
        std::string error;
        auto db = Database::open(path, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->setSetting("probe", "1")); // a write, so that the -wal file exists
        for (const char *suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(modeOf(path + suffix), 0600u) << path << suffix;
    }
    ::umask(umask);
    // A link in the database's place is not followed.
    const std::string link = dir.file("link.db");
    // The link points at the fresh database, which exists and is already 0600, so the refusal
    // comes from the link itself.
    ASSERT_EQ(::symlink(fresh.c_str(), link.c_str()), 0);
    std::string error;
    EXPECT_FALSE(Database::open(link, error));
    // Failure is reported as a null result together with a filled error text.
    EXPECT_FALSE(error.empty());
}

TEST(Database, SeedHoldsTheDemoAccounts)
{
    std::string error;
    auto db = Database::open(":memory:", error);
    ASSERT_TRUE(db) << error;
    // The demo account's mobile number is the sign-in name the route tests use with demo1234.
    const auto demo = db->queryOne("SELECT * FROM accounts WHERE mobile = ?", {"13800000000"});
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->integer("verified"), 1);
    EXPECT_EQ(demo->integer("balance_cents"), 50000);
    // The seed stores a salted hash: the right password matches and one with an extra character
    // does not.
    EXPECT_TRUE(PasswordHash::matches("demo1234", demo->text("password_salt"),
                                      demo->text("password_hash")));
    EXPECT_FALSE(PasswordHash::matches("demo12345", demo->text("password_salt"),
                                       demo->text("password_hash")));
    const auto other = db->queryOne("SELECT * FROM accounts WHERE mobile = ?", {"13900000000"});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->integer("verified"), 0);

    const std::vector<DbValue> demoId = {demo->integer("id")};
    // Counts the demo account's hosts; the condition text is appended after the bound account_id.
    const auto hostsOf = [&](const char *where) {
        return db
            ->queryOne(std::string("SELECT COUNT(*) AS n FROM hosts WHERE account_id = ? ") + where,
                       demoId)
            ->integer("n");
    };
    // The route tests lean on these numbers: more than five hosts for paging, one expired, one
    // powered off but not expired, and one bought within three days for the refund tests.
    EXPECT_GE(hostsOf(""), 6);
    EXPECT_GE(hostsOf("AND status = '运行中'"), 3);
    // Expiry follows from the end time; the stored status is the power state only.
    EXPECT_EQ(hostsOf("AND end_time < datetime('now', 'localtime')"), 1);
    EXPECT_EQ(hostsOf("AND status NOT IN ('运行中', '已关机')"), 0);
    EXPECT_EQ(hostsOf("AND status = '已关机' AND end_time > datetime('now', 'localtime')"), 1);
    EXPECT_GE(hostsOf("AND type_name LIKE '%显卡%'"), 1);
    // One host was bought recently enough to be refunded, and every host has a paid term.
    EXPECT_EQ(hostsOf("AND start_time > datetime('now', 'localtime', '-3 days')"), 1);
    EXPECT_EQ(hostsOf("AND paid_cents <= 0"), 0);
    EXPECT_EQ(db->queryOne("SELECT COUNT(*) AS n FROM money_records WHERE account_id = ?", demoId)
                  ->integer("n"),
              13);
    EXPECT_EQ(
        db->queryOne("SELECT COUNT(*) AS n FROM prepaid_cards WHERE used_by IS NULL")->integer("n"),
        3);
    // Every product offers at least one period and at least one system.
    EXPECT_EQ(db->queryOne("SELECT COUNT(*) AS n FROM products WHERE price_day_cents IS NULL "
                           "AND price_month_cents IS NULL AND price_year_cents IS NULL")
                  ->integer("n"),
              0);
    EXPECT_EQ(db->queryOne("SELECT COUNT(*) AS n FROM products p WHERE NOT EXISTS "
                           "(SELECT 1 FROM os_images o WHERE o.product_id = p.id)")
                  ->integer("n"),
              0);
}

TEST(Database, StatementsBindTransactionsRollBackAndErrorsAreValues)
{
    std::string error;
    auto db = Database::open(":memory:", error);
    ASSERT_TRUE(db);
    const std::int64_t before = count(*db, "money_records");
    // The lambda's result decides: true commits the insert, while false rolls back the balance
    // update, leaving the seeded 50000 cents.
    const bool committed = db->transaction([&] {
        return db->insert("INSERT INTO money_records(account_id, amount_cents, kind, time) "
                          "VALUES(?, ?, ?, ?)",
                          {1, -100, "购买", "2024-01-01 00:00:00"}) > 0;
    });
    EXPECT_TRUE(committed);
    const bool rolledBack = db->transaction([&] {
        db->modify("UPDATE accounts SET balance_cents = 0 WHERE id = 1");
        return false;
    });
    EXPECT_FALSE(rolledBack);
    EXPECT_EQ(count(*db, "money_records"), before + 1);
    EXPECT_EQ(
        db->queryOne("SELECT balance_cents FROM accounts WHERE id = 1")->integer("balance_cents"),
        50000);
    // A negative balance breaks a constraint: the change fails and nothing is half done.
    EXPECT_EQ(db->modify("UPDATE accounts SET balance_cents = balance_cents - 999999 WHERE id = 1"),
              -1);
    // Errors come back as values: a query on a missing table gives an empty result.
    EXPECT_TRUE(db->query("SELECT * FROM no_such_table").empty());
    EXPECT_FALSE(db->execute("SELECT ?", {})); // wrong parameter count
    // The quote-laden text is stored and read back unchanged, and accounts keeps its two rows, so
    // the value is bound rather than pasted into SQL.
    const std::string quote = "x'); DROP TABLE accounts; --";
    EXPECT_TRUE(db->setSetting("remark", quote));
    EXPECT_EQ(db->setting("remark"), quote);
    EXPECT_EQ(count(*db, "accounts"), 2);
}

TEST(Database, RefusesFilesFromANewerService)
{
    TempDir dir;
    const std::string path = dir.file("newer.db");
    std::string error;
    {
        auto db = Database::open(path, error);
        ASSERT_TRUE(db);
        // Stamps the file one version past the newest schema, so the next open must refuse it and
        // say why.
        db->setUserVersion(Schema::latestVersion() + 1);
    }
    EXPECT_FALSE(Database::open(path, error));
    EXPECT_FALSE(error.empty());
    // A path whose directories do not exist fails to open as well.
    EXPECT_FALSE(Database::open(dir.file("no/such/dir/x.db"), error));
}
