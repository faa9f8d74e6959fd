// Writes the benchmark library through prepared statements in one savepoint.
#include "hostsim/large_data.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/member_store.h"
#include "hostsim/sqlite_statement.h"
#include "hostsim/stored_record.h"

namespace hostsim {
namespace {

// Fills a benchmark library with as many records, wide records and source lines as the caller asks
// for. This script runs first: it deletes the views and library of an earlier run, then creates
// the files, fields, members and views anew. The generator then looks up the new members by name
// and inserts into BIGDATA, WIDEDATA and BIGSRC, while BIGNEW and WIDENEW get no records. All
// values are computed from the loop counter, so equal sizes give equal data. The field lists here
// and the order of values in the loops must be changed together, since records are encoded without
// the field definitions.
constexpr const char* SCHEMA = R"sql(
DELETE FROM views WHERE name IN ('BIGRD', 'BIGEN', 'BIGNRD', 'BIGNEN', 'BIGWRD', 'BIGWEN', 'BIGSRC');
DELETE FROM libraries WHERE name = 'BENCHLIB';
INSERT INTO libraries (name, description) VALUES ('BENCHLIB', 'Benchmark data');
INSERT INTO library_list (position, library)
  SELECT COALESCE(MAX(position), 0) + 1, 'BENCHLIB' FROM library_list;
INSERT INTO files (library, name, kind, description) VALUES ('BENCHLIB', 'BIGFILE', 'DATA', 'Benchmark records');
INSERT INTO files (library, name, kind, description) VALUES ('BENCHLIB', 'BIGWIDE', 'DATA', 'Wide benchmark records');
INSERT INTO files (library, name, kind, record_length, description)
  VALUES ('BENCHLIB', 'QSOURCE', 'SOURCE', 92, 'Benchmark source');
INSERT INTO fields (file_id, position, name, type, length, decimals, description)
  SELECT id, 1, 'KEYNO', 'N', 9, 0, 'Record key' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGFILE'
  UNION ALL SELECT id, 2, 'NAME', 'A', 24, 0, 'Name' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGFILE'
  UNION ALL SELECT id, 3, 'AMOUNT', 'P', 6, 2, 'Amount' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGFILE'
  UNION ALL SELECT id, 4, 'QTY', 'B', 4, 0, 'Quantity' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGFILE'
  UNION ALL SELECT id, 5, 'CODE', 'A', 4, 0, 'Code' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGFILE';
INSERT INTO fields (file_id, position, name, type, length, decimals, description)
  SELECT id, 1, 'KEYNO', 'N', 9, 0, 'Record key' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGWIDE'
  UNION ALL SELECT id, 2, 'TEXT1', 'A', 200, 0, 'First text' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGWIDE'
  UNION ALL SELECT id, 3, 'TEXT2', 'A', 200, 0, 'Second text' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGWIDE'
  UNION ALL SELECT id, 4, 'AMOUNT', 'P', 6, 2, 'Amount' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGWIDE'
  UNION ALL SELECT id, 5, 'CODE', 'A', 3, 0, 'Code' FROM files WHERE library = 'BENCHLIB' AND name = 'BIGWIDE';
INSERT INTO fields (file_id, position, name, type, length, decimals, description)
  SELECT id, 1, 'SRCDTA', 'A', 80, 0, 'Source text' FROM files WHERE library = 'BENCHLIB' AND name = 'QSOURCE';
INSERT INTO file_list (library, file) VALUES ('BENCHLIB', 'BIGFILE'), ('BENCHLIB', 'BIGWIDE'), ('BENCHLIB', 'QSOURCE');
INSERT INTO members (library, file, name, kind) VALUES
  ('BENCHLIB', 'BIGFILE', 'BIGDATA', 'D'), ('BENCHLIB', 'BIGFILE', 'BIGNEW', 'D'),
  ('BENCHLIB', 'BIGWIDE', 'WIDEDATA', 'D'), ('BENCHLIB', 'BIGWIDE', 'WIDENEW', 'D'),
  ('BENCHLIB', 'QSOURCE', 'BIGSRC', 'S');
INSERT INTO views (name, type, library, file, member, description) VALUES
  ('BIGRD', 'R', 'BENCHLIB', 'BIGFILE', 'BIGDATA', 'Benchmark records'),
  ('BIGEN', 'E', 'BENCHLIB', 'BIGFILE', 'BIGNEW', 'Benchmark uploads'),
  ('BIGNRD', 'R', 'BENCHLIB', 'BIGFILE', 'BIGDATA', 'Narrow benchmark records'),
  ('BIGNEN', 'E', 'BENCHLIB', 'BIGFILE', 'BIGNEW', 'Narrow benchmark uploads'),
  ('BIGWRD', 'R', 'BENCHLIB', 'BIGWIDE', 'WIDEDATA', 'Wide benchmark records'),
  ('BIGWEN', 'E', 'BENCHLIB', 'BIGWIDE', 'WIDENEW', 'Wide benchmark uploads'),
  ('BIGSRC', 'L', 'BENCHLIB', 'QSOURCE', '', 'Benchmark source');
INSERT INTO view_fields (view_name, position, field) VALUES
  ('BIGRD', 1, 'KEYNO'), ('BIGRD', 2, 'NAME'), ('BIGRD', 3, 'AMOUNT'), ('BIGRD', 4, 'QTY'), ('BIGRD', 5, 'CODE'),
  ('BIGEN', 1, 'KEYNO'), ('BIGEN', 2, 'NAME'), ('BIGEN', 3, 'AMOUNT'), ('BIGEN', 4, 'QTY'), ('BIGEN', 5, 'CODE'),
  ('BIGNRD', 1, 'KEYNO'), ('BIGNRD', 2, 'CODE'), ('BIGNEN', 1, 'KEYNO'), ('BIGNEN', 2, 'CODE'),
  ('BIGWRD', 1, 'KEYNO'), ('BIGWRD', 2, 'TEXT1'), ('BIGWRD', 3, 'TEXT2'), ('BIGWRD', 4, 'AMOUNT'), ('BIGWRD', 5, 'CODE'),
  ('BIGWEN', 1, 'KEYNO'), ('BIGWEN', 2, 'TEXT1'), ('BIGWEN', 3, 'TEXT2'), ('BIGWEN', 4, 'AMOUNT'), ('BIGWEN', 5, 'CODE');
)sql";

// Works only after the script has run, as that creates the members. A name without a row gives 0,
// not an error.
std::int64_t member_id(sqlite3* db, const char* name) {
  Statement query(db, "SELECT id FROM members WHERE library = 'BENCHLIB' AND name = ?1");
  query.bind(1, name);
  return query.step() == SQLITE_ROW ? query.integer(0) : 0;
}

}  // namespace

// Everything from the script to the last line belongs to one savepoint, and each failure returns
// before the commit at the end.
DbResult<bool> generate_large_data(HostDatabase& db, const LargeDataSize& size) {
  sqlite3* connection = db.connection();
  Savepoint change(connection);
  std::string message;
  if (!change.ok() || !execute_sql(connection, SCHEMA, &message)) return Error{0, "benchmark schema: " + message};

  RecordInserter records(db, member_id(connection, "BIGDATA"), 1);
  // One slot for each field of BIGFILE in position order: KEYNO, NAME, AMOUNT, QTY, CODE. The
  // vector is reused, so each pass must set all five.
  std::vector<HostValue> values(5);
  char text[32];
  for (std::int64_t i = 1; i <= size.records; ++i) {
    values[0] = HostValue::of_number(Decimal{i, 0});
    std::snprintf(text, sizeof text, "CUSTOMER %09lld", static_cast<long long>(i));
    values[1] = HostValue::of_text(text);
    // Spreads the amounts over 0 to 99,999,999 cents: record 1 gets 7,919, and record 12,628 wraps
    // round to 1,132.
    std::int64_t cents = (i * 7919) % 100'000'000;
    // Every tenth amount is negative, so that both signs occur: record 10 gets -79,190 cents,
    // which is -791.90.
    values[2] = HostValue::of_number(Decimal{i % 10 == 0 ? -cents : cents, 2});
    // The remainder is taken before the subtraction, so values run from -1,000,000 to 999,999:
    // record 1 gets -999,969, and record 32,259 is the first above zero, with 29.
    values[3] = HostValue::of_number(Decimal{(i * 31) % 2'000'000 - 1'000'000, 0});
    // Fills the four characters of CODE exactly. Codes repeat every 1000 records: 1234 gives C234,
    // and 1000 gives C000.
    std::snprintf(text, sizeof text, "C%03lld", static_cast<long long>(i % 1000));
    values[4] = HostValue::of_text(text);
    if (!records.insert(encode_stored_record(values))) return Error{0, "benchmark records failed"};
  }

  RecordInserter wide(db, member_id(connection, "WIDEDATA"), 1);
  std::string long_text;
  for (std::int64_t i = 1; i <= size.wide_records; ++i) {
    values.resize(5);
    // BIGWIDE has another field order: two texts follow the key, so the amount is in slot 3 here,
    // not 2.
    values[0] = HostValue::of_number(Decimal{i, 0});
    char piece[48];
    std::snprintf(piece, sizeof piece, "WIDE RECORD %09lld ", static_cast<long long>(i));
    long_text.clear();
    while (long_text.size() < 190) long_text += piece;
    // Each piece has 22 characters up to record 999,999,999, so nine pieces make 198 and the cut
    // leaves 190. Both texts stay below their field length of 200 and differ in length.
    values[1] = HostValue::of_text(long_text.substr(0, 190));
    values[2] = HostValue::of_text(long_text.substr(0, 150));
    values[3] = HostValue::of_number(Decimal{(i * 7919) % 100'000'000, 2});
    // Two digits here, because CODE has only three characters in this file.
    std::snprintf(text, sizeof text, "W%02lld", static_cast<long long>(i % 100));
    values[4] = HostValue::of_text(text);
    if (!wide.insert(encode_stored_record(values))) return Error{0, "wide benchmark records failed"};
  }

  LineInserter lines(db, member_id(connection, "BIGSRC"), 1);
  for (std::int64_t i = 1; i <= size.source_lines; ++i) {
    MemberLine line;
    line.sequence = (i % 10000) * 100;
    line.date = "260101";
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(i));
    // The counter at the end makes each line's text different.
    line.text = std::string("     C                   EVAL      COUNT = COUNT + ") + text;
    if (!lines.insert(line)) return Error{0, "benchmark source lines failed"};
  }
  // Reached only when every insert has succeeded. The message is taken from the connection
  // straight after the failed commit, before another call can replace it.
  if (!change.commit()) return Error{0, std::string("benchmark data: ") + sqlite3_errmsg(connection)};
  return true;
}

}  // namespace hostsim
