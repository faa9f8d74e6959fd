// The host database file: made from a script, opened again, kept private,
// passwords as hashes only, and the benchmark data generated on demand.
#include "hostsim/host_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hostsim/large_data.h"
#include "hostsim/sqlite_statement.h"

namespace hostsim {
namespace {

// Runs HostDatabase against real files in a temporary directory of its own for each test, or
// against a database in memory where no file matters. Each database starts from the demo script,
// found through FERROVEX_SOURCE_DIR or else below the current directory, so the expected counts
// depend on that script's content. Rows are counted with direct SQL on the connection, past the
// class's own methods.
class HostDatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/hostdb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    const char* source = std::getenv("FERROVEX_SOURCE_DIR");
    script = std::string(source ? source : ".") + "/data/demo_host.sql";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::int64_t count(HostDatabase& db, const char* sql) {
    Statement query(db.connection(), sql);
    // A query that yields no row gives -1, so a failed query cannot pass for a count of 0.
    return query.step() == SQLITE_ROW ? query.integer(0) : -1;
  }

  std::string dir;
  std::string script;
};

TEST_F(HostDatabaseTest, CreateOpenAndRefuseToOverwrite) {
  std::string path = dir + "/host.db";
  {
    // The enclosing block destroys this database, closing its connection before the file is
    // examined and opened again.
    auto made = HostDatabase::create(path, script);
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_EQ(count(*made.value(), "SELECT count(*) FROM views"), 9);
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask keeps only the permission bits, as st_mode also holds the file type.
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds password hashes

  EXPECT_FALSE(HostDatabase::create(path, script).ok());
  // The file exists by now, so this takes the open() path; create() would refuse it, as the line
  // above shows.
  auto opened = HostDatabase::open_or_create(path, script);
  ASSERT_TRUE(opened.ok());
  EXPECT_TRUE(opened.value()->check_signon_user("FVXUSER", "FVXPASS"));

  EXPECT_FALSE(HostDatabase::open(dir + "/missing.db").ok());
  std::ofstream(dir + "/other.db") << "not a database";
  EXPECT_FALSE(HostDatabase::open(dir + "/other.db").ok());
  // A script that fails leaves no half-made database behind.
  std::ofstream(dir + "/bad.sql") << "CREATE TABLE x (a); INSERT INTO nowhere VALUES (1);";
  // The first statement of the script is valid and the second names a table that does not exist,
  // so the failure comes after the database file has been made.
  EXPECT_FALSE(HostDatabase::create(dir + "/bad.db", dir + "/bad.sql").ok());
  EXPECT_NE(access((dir + "/bad.db").c_str(), F_OK), 0);
}

TEST_F(HostDatabaseTest, ADatabaseMadeBeforeTheOpenReplyFormOpensWithThePlainForm) {
  std::string path = dir + "/old.db";
  {
    auto made = HostDatabase::create(path, script);
    ASSERT_TRUE(made.ok()) << made.error().message;
    // Dropping the column imitates an older database, and open() has to put it back before
    // find_view can read it.
    ASSERT_TRUE(made.value()->execute_script("ALTER TABLE views DROP COLUMN descriptor_prefix").ok());
  }
  auto opened = HostDatabase::open(path);
  ASSERT_TRUE(opened.ok()) << opened.error().message;
  auto view = opened.value()->find_view("ORDRD");
  ASSERT_TRUE(view.ok()) << view.error().message;
  ASSERT_TRUE(view.value());
  EXPECT_FALSE(view.value()->descriptor_prefix);
  // The view's field list must come through the added column unharmed.
  EXPECT_EQ(view.value()->fields.size(), 7u);
}

TEST_F(HostDatabaseTest, PasswordsAreStoredOnlyAsHashes) {
  auto made = HostDatabase::create(":memory:", script);
  ASSERT_TRUE(made.ok());
  HostDatabase& db = *made.value();
  // The lower-case name must still reach the OPERATOR row. The blank inside the password counts,
  // as only trailing ones are trimmed.
  auto changed = db.set_signon_password("operator", "NEW PASS");
  ASSERT_TRUE(changed.ok() && changed.value());
  EXPECT_TRUE(db.check_signon_user("OPERATOR", "NEW PASS"));
  EXPECT_FALSE(db.check_signon_user("OPERATOR", "OPER2026"));
  // Searches the stored text for the password itself, which must not appear in any row.
  EXPECT_EQ(count(db, "SELECT count(*) FROM signon_users WHERE instr(password_hash, 'NEW PASS') > 0"), 0);
  auto nobody = db.set_app_password("NONE", "X");
  // An unknown user is a successful call with the value false, so both levels are checked.
  ASSERT_TRUE(nobody.ok());
  EXPECT_FALSE(nobody.value());
}

TEST_F(HostDatabaseTest, LargeDataIsGeneratedAgainNotTwice) {
  auto made = HostDatabase::create(":memory:", script);
  ASSERT_TRUE(made.ok());
  HostDatabase& db = *made.value();
  ASSERT_TRUE(generate_large_data(db, {300, 40, 30}).ok());
  // The sizes differ from the first run in both directions, so leftovers would show: appended rows
  // would make 800 BIGDATA records instead of 500, and 60 BIGSRC lines instead of 20.
  ASSERT_TRUE(generate_large_data(db, {500, 20, 10}).ok());
  EXPECT_EQ(count(db, "SELECT count(*) FROM member_records WHERE member = 'BIGDATA'"), 500);
  EXPECT_EQ(count(db, "SELECT count(*) FROM member_records WHERE member = 'WIDEDATA'"), 10);
  EXPECT_EQ(count(db, "SELECT count(*) FROM member_lines WHERE member = 'BIGSRC'"), 20);
  EXPECT_EQ(count(db, "SELECT count(*) FROM library_list WHERE library = 'BENCHLIB'"), 1);
  // BIGRD, BIGEN, BIGNRD, BIGNEN, BIGWRD, BIGWEN and BIGSRC, once each.
  EXPECT_EQ(count(db, "SELECT count(*) FROM views WHERE name LIKE 'BIG%'"), 7);
}

}  // namespace
}  // namespace hostsim
