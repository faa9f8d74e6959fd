// Members in the host database and the cursors and inserters over their
// contents.
#include "hostsim/member_store.h"

#include <sqlite3.h>

namespace hostsim {
namespace {

// Finds, creates and clears members, and reads or appends their contents through prepared
// statements. A transfer looks up a member, then steps a cursor over its rows, or asks for the
// next free number and hands that to an inserter, which counts on in memory. Cursors report a row,
// the end or a failure as separate steps, so an SQL error is not taken for the end of the data.
// Rows come back in the order of their stored numbers.
Step step_of(int rc) {
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::End;
  return Step::Failed;
}

// A missing member is a successful result holding an empty optional; an Error means that the query
// itself failed. Callers have to check both levels.
DbResult<std::optional<MemberDef>> read_member(sqlite3* db, Statement& query) {
  int rc = query.step();
  if (rc == SQLITE_DONE) return std::optional<MemberDef>();
  if (rc != SQLITE_ROW) return Error{0, std::string("looking for a member: ") + sqlite3_errmsg(db)};
  MemberDef member;
  member.id = query.integer(0);
  // The texts are copied into the member because the views belong to the statement's current row.
  member.library = std::string(query.text(1));
  member.file = std::string(query.text(2));
  member.name = std::string(query.text(3));
  std::string_view kind = query.text(4);
  member.kind = kind.empty() ? MEMBER_DATA : kind[0];
  member.record_length = static_cast<int>(query.integer(5));
  return std::optional<MemberDef>(std::move(member));
}

// read_member picks these columns by position, so a change of order here needs the same change
// there. The trailing blank separates the table name from the WHERE that callers append.
constexpr const char* MEMBER_COLUMNS = "SELECT id, library, file, name, kind, COALESCE(record_length, 0) FROM members ";

}  // namespace

DbResult<std::optional<MemberDef>> HostDatabase::find_member(std::string_view library, std::string_view file,
                                                             std::string_view name) {
  Statement query(db_, std::string(MEMBER_COLUMNS) + "WHERE library = ?1 AND file = ?2 AND name = ?3");
  query.bind(1, library).bind(2, file).bind(3, name);
  return read_member(db_, query);
}

// The lowest id wins when the file has several members.
DbResult<std::optional<MemberDef>> HostDatabase::first_member(std::string_view library, std::string_view file) {
  Statement query(db_, std::string(MEMBER_COLUMNS) + "WHERE library = ?1 AND file = ?2 ORDER BY id LIMIT 1");
  query.bind(1, library).bind(2, file);
  return read_member(db_, query);
}

DbResult<MemberDef> HostDatabase::create_member(std::string_view library, std::string_view file,
                                                std::string_view name, char kind, int record_length) {
  Statement insert(db_, "INSERT INTO members (library, file, name, kind, record_length) VALUES (?1, ?2, ?3, ?4, ?5)");
  insert.bind(1, library).bind(2, file).bind(3, name).bind(4, std::string_view(&kind, 1));
  // A length of zero or less is stored as NULL, which the lookups turn back into 0 through
  // COALESCE.
  if (record_length > 0) {
    insert.bind(5, std::int64_t{record_length});
  } else {
    insert.bind_null(5);
  }
  if (!insert.run()) return failure("creating a member");
  MemberDef member;
  // The row id belongs to the last insert on this connection, so it must be read before another
  // insert runs.
  member.id = sqlite3_last_insert_rowid(db_);
  member.library = std::string(library);
  member.file = std::string(file);
  member.name = std::string(name);
  member.kind = kind;
  member.record_length = record_length;
  return member;
}

// Empties the three content tables and sets the new kind, but keeps the member's row and id. The
// caller's MemberDef still holds the old kind afterwards.
DbResult<bool> HostDatabase::clear_member(const MemberDef& member, char kind) {
  Savepoint change(db_);
  Statement records(db_, "DELETE FROM records WHERE member_id = ?1");
  Statement lines(db_, "DELETE FROM source_lines WHERE member_id = ?1");
  Statement prints(db_, "DELETE FROM print_lines WHERE member_id = ?1");
  Statement set_kind(db_, "UPDATE members SET kind = ?2 WHERE id = ?1");
  records.bind(1, member.id);
  lines.bind(1, member.id);
  prints.bind(1, member.id);
  set_kind.bind(1, member.id).bind(2, std::string_view(&kind, 1));
  // The chain stops at the first failure, so commit is reached only after the three deletes and
  // the update have succeeded.
  if (!change.ok() || !records.run() || !lines.run() || !prints.run() || !set_kind.run() || !change.commit()) {
    return failure("clearing a member");
  }
  return true;
}

// One more than the highest number in use, so gaps are not refilled: records 1, 2 and 5 give 6,
// and an empty member gives 1.
DbResult<std::int64_t> HostDatabase::next_record_number(const MemberDef& member) {
  Statement query(db_, "SELECT COALESCE(MAX(record_no), 0) + 1 FROM records WHERE member_id = ?1");
  query.bind(1, member.id);
  // An aggregate without GROUP BY yields one row even for an empty member, so any other result is
  // an error.
  if (query.step() != SQLITE_ROW) return failure("numbering records");
  return query.integer(0);
}

DbResult<std::int64_t> HostDatabase::next_line_number(const MemberDef& member) {
  Statement query(db_, "SELECT COALESCE(MAX(line_no), 0) + 1 FROM source_lines WHERE member_id = ?1");
  query.bind(1, member.id);
  if (query.step() != SQLITE_ROW) return failure("numbering lines");
  return query.integer(0);
}

// The largest length among the chosen members; NULL lengths do not count. Lengths 80, 92 and NULL
// give 92, and no length at all gives 0.
DbResult<int> HostDatabase::library_record_length(std::string_view library) {
  Statement query(db_, "SELECT COALESCE(MAX(record_length), 0) FROM members WHERE library = ?1 AND file = ''");
  query.bind(1, library);
  if (query.step() != SQLITE_ROW) return failure("reading member record lengths");
  return static_cast<int>(query.integer(0));
}

RecordCursor::RecordCursor(HostDatabase& db, std::int64_t member_id)
    : query_(db.connection(), "SELECT vals FROM records WHERE member_id = ?1 ORDER BY record_no") {
  query_.bind(1, member_id);
}

Step RecordCursor::next(std::string_view& stored) {
  Step step = step_of(query_.step());
  // At the end or on failure the caller's view keeps its earlier value, so the step must be
  // checked before the text is used.
  if (step == Step::Row) stored = query_.text(0);
  return step;
}

// Sorting by line_no rather than by sequence keeps the stored order even when sequence numbers
// repeat or run backwards.
LineCursor::LineCursor(HostDatabase& db, std::int64_t member_id)
    : query_(db.connection(),
             "SELECT COALESCE(sequence, 0), date, text FROM source_lines WHERE member_id = ?1 ORDER BY line_no") {
  query_.bind(1, member_id);
}

Step LineCursor::next(MemberLine& line) {
  Step step = step_of(query_.step());
  if (step == Step::Row) {
    line.sequence = query_.integer(0);
    line.date = std::string(query_.text(1));
    line.text = std::string(query_.text(2));
  }
  return step;
}

PrintLineCursor::PrintLineCursor(HostDatabase& db, std::int64_t member_id)
    : query_(db.connection(), "SELECT page, line, text FROM print_lines WHERE member_id = ?1 ORDER BY line_no") {
  query_.bind(1, member_id);
}

Step PrintLineCursor::next(PrintLine& line) {
  Step step = step_of(query_.step());
  if (step == Step::Row) {
    line.page = static_cast<int>(query_.integer(0));
    line.line = static_cast<int>(query_.integer(1));
    line.text = std::string(query_.text(2));
  }
  return step;
}

RecordInserter::RecordInserter(HostDatabase& db, std::int64_t member_id, std::int64_t first_number)
    : insert_(db.connection(), "INSERT INTO records (member_id, record_no, vals) VALUES (?1, ?2, ?3)"),
      member_id_(member_id),
      number_(first_number) {}

bool RecordInserter::insert(std::string_view stored) {
  insert_.bind(1, member_id_).bind(2, number_).bind(3, stored);
  if (!insert_.run()) return false;
  // The number moves on only after a successful insert, so a failed one leaves no gap. Two
  // inserters started at the same number for one member would hand out the same numbers.
  ++number_;
  return true;
}

LineInserter::LineInserter(HostDatabase& db, std::int64_t member_id, std::int64_t first_number)
    : insert_(db.connection(),
              "INSERT INTO source_lines (member_id, line_no, sequence, date, text) VALUES (?1, ?2, ?3, ?4, ?5)"),
      member_id_(member_id),
      number_(first_number) {}

// The line's place comes from the running number, while its own sequence is stored as plain data.
bool LineInserter::insert(const MemberLine& line) {
  insert_.bind(1, member_id_).bind(2, number_).bind(3, line.sequence).bind(4, line.date).bind(5, line.text);
  if (!insert_.run()) return false;
  ++number_;
  return true;
}

}  // namespace hostsim
