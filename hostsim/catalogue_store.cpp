// Catalogue queries of the host database: libraries and their lists, files
// with their fields, views.
#include <sqlite3.h>

#include "hostsim/host_database.h"
#include "hostsim/sqlite_statement.h"

namespace hostsim {
namespace {

// Reads and writes the catalogue tables through SQLite statements: libraries, files with their
// fields, members and views. A lookup steps its statement and separates three outcomes: a row, a
// normal end of rows, and an error, which goes out through failure(). A missing file or view is
// therefore an empty optional, not a failure. The file lists are a stored copy of the files table
// that update_file_list rebuilds, while find_file reads that table directly. Column values are
// copied into std::string so that they outlive the row they came from.
std::string column_text(const Statement& s, int column) { return std::string(s.text(column)); }

}  // namespace

// One step decides: SQLITE_ROW gives true and SQLITE_DONE gives false. Another code, such as a
// busy database, must stay a failure, or callers would take an error for a missing library.
DbResult<bool> HostDatabase::library_exists(std::string_view library) {
  Statement query(db_, "SELECT 1 FROM libraries WHERE name = ?1");
  query.bind(1, library);
  int rc = query.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure("looking for a library");
  return rc == SQLITE_ROW;
}

// Reads library_list, a table apart from libraries: a library can exist without being listed until
// update_file_list adds it. The order is by position, not by name.
DbResult<std::vector<std::string>> HostDatabase::library_list() {
  Statement query(db_, "SELECT library FROM library_list ORDER BY position");
  std::vector<std::string> names;
  int rc;
  while ((rc = query.step()) == SQLITE_ROW) names.push_back(column_text(query, 0));
  // The loop ends on any code but SQLITE_ROW, so this test tells a complete list from one cut
  // short by an error, whose partial names are dropped.
  if (rc != SQLITE_DONE) return failure("reading the library list");
  return names;
}

// An unknown library gives an empty list, just like a library whose list has no files;
// library_exists tells the two apart.
DbResult<std::vector<std::string>> HostDatabase::file_list(std::string_view library) {
  Statement query(db_, "SELECT file FROM file_list WHERE library = ?1 ORDER BY file");
  query.bind(1, library);
  std::vector<std::string> names;
  int rc;
  while ((rc = query.step()) == SQLITE_ROW) names.push_back(column_text(query, 0));
  if (rc != SQLITE_DONE) return failure("reading a file list");
  return names;
}

DbResult<bool> HostDatabase::update_file_list(std::string_view library) {
  auto exists = library_exists(library);
  // Hands back both a failed lookup and a plain false for an unknown library, before anything has
  // been written.
  if (!exists.ok() || !exists.value()) return exists;
  Savepoint change(db_);
  // A new library goes to the end: with positions 1 to 3 taken it gets 4, and in an empty table
  // COALESCE turns the NULL maximum into 0, so it gets 1. One already listed keeps its position.
  Statement add_library(db_,
                        "INSERT INTO library_list (position, library) "
                        "SELECT (SELECT COALESCE(MAX(position), 0) + 1 FROM library_list), ?1 "
                        "WHERE NOT EXISTS (SELECT 1 FROM library_list WHERE library = ?1)");
  // The old rows must go before the fill, so that files no longer in the library leave the list
  // and the others are not inserted a second time.
  Statement clear(db_, "DELETE FROM file_list WHERE library = ?1");
  Statement fill(db_, "INSERT INTO file_list (library, file) SELECT library, name FROM files WHERE library = ?1");
  add_library.bind(1, library);
  clear.bind(1, library);
  fill.bind(1, library);
  // The || chain fixes the order and stops at the first failure, so commit is reached only after
  // all three statements have succeeded.
  if (!change.ok() || !add_library.run() || !clear.run() || !fill.run() || !change.commit()) {
    return failure("updating a file list");
  }
  return true;
}

DbResult<std::optional<FileDef>> HostDatabase::find_file(std::string_view library, std::string_view file) {
  // The column numbers read below follow this SELECT list, counted from 0, whereas parameters
  // count from 1. A NULL record_length is read as 0.
  Statement query(db_,
                  "SELECT id, kind, COALESCE(record_length, 0), description FROM files "
                  "WHERE library = ?1 AND name = ?2");
  query.bind(1, library).bind(2, file);
  int rc = query.step();
  if (rc == SQLITE_DONE) return std::optional<FileDef>();
  if (rc != SQLITE_ROW) return failure("looking for a file");
  FileDef def;
  def.id = query.integer(0);
  def.library = std::string(library);
  def.name = std::string(file);
  def.kind = column_text(query, 1);
  def.record_length = static_cast<int>(query.integer(2));
  def.description = column_text(query, 3);

  // The fields hang on the numeric id found above, not on the names. Their order by position
  // matters to code that lays fields out one after another in a record.
  Statement fields(db_,
                   "SELECT name, type, length, decimals, available, description FROM fields "
                   "WHERE file_id = ?1 ORDER BY position");
  fields.bind(1, def.id);
  while ((rc = fields.step()) == SQLITE_ROW) {
    FieldDef field;
    field.name = column_text(fields, 0);
    std::string_view type = fields.text(1);
    // An empty or NULL type becomes '?', since indexing an empty view would be undefined.
    field.type = type.empty() ? '?' : type[0];
    field.length = static_cast<int>(fields.integer(2));
    field.decimals = static_cast<int>(fields.integer(3));
    field.available = fields.integer(4) != 0;
    field.text = column_text(fields, 5);
    def.fields.push_back(std::move(field));
  }
  // A file whose fields cannot all be read is reported as a failure rather than returned with a
  // shortened field list.
  if (rc != SQLITE_DONE) return failure("reading field definitions");
  return std::optional<FileDef>(std::move(def));
}

DbResult<std::vector<std::string>> HostDatabase::member_names(std::string_view library, std::string_view file) {
  Statement query(db_, "SELECT name FROM members WHERE library = ?1 AND file = ?2 ORDER BY name");
  query.bind(1, library).bind(2, file);
  std::vector<std::string> names;
  int rc;
  while ((rc = query.step()) == SQLITE_ROW) names.push_back(column_text(query, 0));
  if (rc != SQLITE_DONE) return failure("reading a member list");
  return names;
}

DbResult<std::vector<std::pair<std::string, char>>> HostDatabase::view_list() {
  Statement query(db_, "SELECT name, type FROM views ORDER BY name");
  std::vector<std::pair<std::string, char>> views;
  int rc;
  while ((rc = query.step()) == SQLITE_ROW) {
    std::string_view type = query.text(1);
    // Only the first character of the stored type is kept, with '?' for an empty one, as in
    // find_view.
    views.emplace_back(column_text(query, 0), type.empty() ? '?' : type[0]);
  }
  if (rc != SQLITE_DONE) return failure("reading the view list");
  return views;
}

// Counterpart of save_view: the main row comes first, then the field names in their saved order.
// An unknown name ends at the first step with an empty optional, and the field query is not run.
DbResult<std::optional<ViewDef>> HostDatabase::find_view(std::string_view name) {
  Statement query(db_,
                  "SELECT type, library, file, member, description, unpacked, COALESCE(record_length, 0), "
                  "descriptor_prefix FROM views WHERE name = ?1");
  query.bind(1, name);
  int rc = query.step();
  if (rc == SQLITE_DONE) return std::optional<ViewDef>();
  if (rc != SQLITE_ROW) return failure("looking for a view");
  ViewDef view;
  view.name = std::string(name);
  std::string_view type = query.text(0);
  view.type = type.empty() ? '?' : type[0];
  view.library = column_text(query, 1);
  view.file = column_text(query, 2);
  view.member = column_text(query, 3);
  view.description = column_text(query, 4);
  view.unpacked = query.integer(5) != 0;
  view.record_length = static_cast<int>(query.integer(6));
  view.descriptor_prefix = query.integer(7) != 0;

  Statement fields(db_, "SELECT field FROM view_fields WHERE view_name = ?1 ORDER BY position");
  fields.bind(1, name);
  while ((rc = fields.step()) == SQLITE_ROW) view.fields.push_back(column_text(fields, 0));
  if (rc != SQLITE_DONE) return failure("reading view fields");
  return std::optional<ViewDef>(std::move(view));
}

// Replaces a view as a whole: the row of the same name is deleted and a new one inserted, so this
// serves both new and changed views. Deleting a name that is not there is no error in SQLite.
DbResult<bool> HostDatabase::save_view(const ViewDef& view) {
  Savepoint change(db_);
  Statement remove(db_, "DELETE FROM views WHERE name = ?1");
  Statement insert(db_,
                   "INSERT INTO views (name, type, library, file, member, description, unpacked, record_length, "
                   "descriptor_prefix) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  Statement insert_field(db_, "INSERT INTO view_fields (view_name, position, field) VALUES (?1, ?2, ?3)");
  remove.bind(1, view.name);
  // The type is a single char without a terminating zero, so it is bound as a view of length 1.
  // Parameter 8 is left out of this chain because it may have to be NULL.
  insert.bind(1, view.name)
      .bind(2, std::string_view(&view.type, 1))
      .bind(3, view.library)
      .bind(4, view.file)
      .bind(5, view.member)
      .bind(6, view.description)
      .bind(7, std::int64_t{view.unpacked ? 1 : 0})
      .bind(9, std::int64_t{view.descriptor_prefix ? 1 : 0});
  // A length of 0 or less is stored as NULL, which find_view reads back as 0.
  if (view.record_length > 0) {
    insert.bind(8, std::int64_t{view.record_length});
  } else {
    insert.bind_null(8);
  }
  bool ok = change.ok() && remove.run() && insert.run();
  // Positions start at 1, so the first field is stored as 1 and the third as 3; find_view sorts by
  // them. The loop stops at the first insert that fails.
  for (std::size_t i = 0; ok && i < view.fields.size(); ++i) {
    insert_field.bind(1, view.name).bind(2, static_cast<std::int64_t>(i + 1)).bind(3, view.fields[i]);
    ok = insert_field.run();
  }
  if (!ok || !change.commit()) return failure("saving a view");
  return true;
}

DbResult<bool> HostDatabase::delete_view(std::string_view name) {
  Statement remove(db_, "DELETE FROM views WHERE name = ?1");
  remove.bind(1, name);
  if (!remove.run()) return failure("deleting a view");
  // SQLite's count for the DELETE just run: 0 means no view had that name, which gives false
  // rather than a failure. No other statement may come between the two.
  return sqlite3_changes(db_) > 0;
}

}  // namespace hostsim
