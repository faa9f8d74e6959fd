// The simulated host's database (SQLite): libraries, files with their field
// definitions, members and their records or lines, print files, views, the
// host application's library and file lists, the sign-on users and the
// application user IDs (passwords as salted hashes only). The tables are
// created by the demo script data/demo_host.sql, which documents them.
//
// One HostDatabase is one SQLite connection; use it from one thread (the
// emulator serves its sessions from one loop).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/status.h"
#include "hostsim/field_forms.h"

struct sqlite3;

namespace hostsim {

template <class T>
using DbResult = fvx::dos::Result<T>;
using fvx::dos::Error;

// Kinds of host files.
inline constexpr std::string_view FILE_DATA = "DATA";
inline constexpr std::string_view FILE_SOURCE = "SOURCE";  // members of text lines
inline constexpr std::string_view FILE_PRINT = "PRINT";    // members of print lines

// Kinds of members.
inline constexpr char MEMBER_DATA = 'D';
inline constexpr char MEMBER_SOURCE = 'S';   // lines with sequence number and date
inline constexpr char MEMBER_PROGRAM = 'P';  // lines only (programs, System/36 procedures)

// View types.
inline constexpr char VIEW_READ = 'R';
inline constexpr char VIEW_ENTER = 'E';
inline constexpr char VIEW_LIBRARY = 'L';

struct FileDef {
  std::int64_t id = 0;
  std::string library;
  std::string name;
  std::string kind;        // FILE_DATA, FILE_SOURCE or FILE_PRINT
  int record_length = 0;   // source files: the member record length
  std::string description;
  std::vector<FieldDef> fields;  // in record order
};

struct MemberDef {
  std::int64_t id = 0;
  std::string library;
  std::string file;        // empty for System/36 library members
  std::string name;
  char kind = MEMBER_DATA;
  int record_length = 0;   // System/36 library members
};

struct ViewDef {
  std::string name;
  char type = VIEW_READ;
  std::string library;
  std::string file;
  std::string member;
  std::string description;
  bool unpacked = false;   // data blocks travel without 7-in-8 packing
  // The open reply puts two bytes (0x00 0x10) before the field descriptors.
  bool descriptor_prefix = false;
  int record_length = 0;   // Library views: member record length when the file does not give one
  std::vector<std::string> fields;  // names of the file's fields, in view order
};

class HostDatabase {
 public:
  // An existing database file.
  static DbResult<std::unique_ptr<HostDatabase>> open(const std::string& path);
  // A new database at path (":memory:" for one in memory) built by a SQL
  // script: script_path, or the shipped "demo_host.sql" when it is empty.
  // An existing file at path is refused.
  static DbResult<std::unique_ptr<HostDatabase>> create(const std::string& path,
                                                        const std::string& script_path = "");
  // open() when the file exists, otherwise create().
  static DbResult<std::unique_ptr<HostDatabase>> open_or_create(const std::string& path,
                                                                const std::string& script_path = "");
  ~HostDatabase();
  HostDatabase(const HostDatabase&) = delete;
  HostDatabase& operator=(const HostDatabase&) = delete;

  // Runs trusted SQL text (scripts, tools, test fixtures).
  DbResult<bool> execute_script(const std::string& sql);

  // The host's sign-on screens: user name in any case, password exact
  // (trailing blanks of both ignored).
  bool check_signon_user(std::string_view user, std::string_view password);
  // The host application's identification (4-character user ID and password).
  bool check_app_user(std::string_view user_id, std::string_view password);
  // New passwords (stored hashed); false when there is no such user.
  DbResult<bool> set_signon_password(std::string_view user, std::string_view password);
  DbResult<bool> set_app_password(std::string_view user_id, std::string_view password,
                                  std::uint32_t iterations = 0);  // 0: the default work factor

  // Catalogue.
  DbResult<bool> library_exists(std::string_view library);
  DbResult<std::vector<std::string>> library_list();           // the application's list, in order
  DbResult<std::vector<std::string>> file_list(std::string_view library);  // its file list, by name
  // Rebuilds a library's file list from its files and adds the library to
  // the library list when it is missing; false when the library does not exist.
  DbResult<bool> update_file_list(std::string_view library);
  DbResult<std::optional<FileDef>> find_file(std::string_view library, std::string_view file);
  DbResult<std::vector<std::string>> member_names(std::string_view library, std::string_view file);

  DbResult<std::vector<std::pair<std::string, char>>> view_list();  // name and type, by name
  DbResult<std::optional<ViewDef>> find_view(std::string_view name);
  // Replaces any view of the same name.
  DbResult<bool> save_view(const ViewDef& view);
  // False when there was no such view.
  DbResult<bool> delete_view(std::string_view name);

  // Members.
  DbResult<std::optional<MemberDef>> find_member(std::string_view library, std::string_view file,
                                                 std::string_view name);
  // The first member of a file (the oldest), for views that name none.
  DbResult<std::optional<MemberDef>> first_member(std::string_view library, std::string_view file);
  DbResult<MemberDef> create_member(std::string_view library, std::string_view file, std::string_view name,
                                    char kind, int record_length);
  // Removes a member's records and lines and sets its kind (replace uploads).
  DbResult<bool> clear_member(const MemberDef& member, char kind);
  // The next free record or line number of a member.
  DbResult<std::int64_t> next_record_number(const MemberDef& member);
  DbResult<std::int64_t> next_line_number(const MemberDef& member);
  // The longest record of a System/36 library's members (0 when it has none).
  DbResult<int> library_record_length(std::string_view library);

  sqlite3* connection() { return db_; }

 private:
  explicit HostDatabase(sqlite3* db) : db_(db) {}
  Error failure(const std::string& what) const;

  sqlite3* db_ = nullptr;
};

}  // namespace hostsim
