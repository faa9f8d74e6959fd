// Reading and writing the contents of members: records of data members,
// lines of source, program and System/36 members, print lines. Each class
// holds one prepared statement for the life of a transfer, so that a block
// of records costs no new SQL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hostsim/host_database.h"
#include "hostsim/sqlite_statement.h"

namespace hostsim {

// What next() of a cursor found.
enum class Step { Row, End, Failed };

class RecordCursor {
 public:
  RecordCursor(HostDatabase& db, std::int64_t member_id);
  // The stored record text (valid until the next call).
  Step next(std::string_view& stored);

 private:
  Statement query_;
};

struct MemberLine {
  std::int64_t sequence = 0;  // six digits as a number: 100 is 0001.00
  std::string date;           // YYMMDD
  std::string text;
};

class LineCursor {
 public:
  LineCursor(HostDatabase& db, std::int64_t member_id);
  Step next(MemberLine& line);

 private:
  Statement query_;
};

struct PrintLine {
  int page = 1;
  int line = 1;
  std::string text;
};

class PrintLineCursor {
 public:
  PrintLineCursor(HostDatabase& db, std::int64_t member_id);
  Step next(PrintLine& line);

 private:
  Statement query_;
};

// Appends records to a member, numbering them on from `first_number`.
class RecordInserter {
 public:
  RecordInserter(HostDatabase& db, std::int64_t member_id, std::int64_t first_number);
  bool insert(std::string_view stored);

 private:
  Statement insert_;
  std::int64_t member_id_;
  std::int64_t number_;
};

class LineInserter {
 public:
  LineInserter(HostDatabase& db, std::int64_t member_id, std::int64_t first_number);
  bool insert(const MemberLine& line);

 private:
  Statement insert_;
  std::int64_t member_id_;
  std::int64_t number_;
};

}  // namespace hostsim
