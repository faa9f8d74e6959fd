// The transfer request as the runner fills it from a specification.
#include "specs/request_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace fvx {
namespace {

// Fills transfer requests from specifications with known texts and compares the results with
// expected values. The three tests begin with base_spec, a valid Receive specification with a Read
// view, and overwrite only the fields they are about. The first runs a table of numeric fields
// chosen by letters or digits, the second checks copied texts and the assembled view, and the
// third gives texts that fill their fields without a terminator. The data path is the same
// throughout: set_fixed_text or memset on the specification, fill_transfer_request, then a look at
// the request.
TransferSpec base_spec() {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.name, "CUST");
  set_fixed_text(spec.system_type, "AS/400");
  set_fixed_text(spec.direction, "Receive");
  set_fixed_text(spec.file_format, "2- Data Interchange (DIF)");
  set_fixed_text(spec.view_name, "CUSTRD");
  set_fixed_text(spec.view_type, "Read");
  set_fixed_text(spec.pc_file_name, "CUST.DIF");
  return spec;
}

// A row pairs a setup, which changes one field of the specification, with a getter for the request
// field that should follow from it. Holding both as std::function lets differently written lambdas
// share one table type.
TEST(FillTransferRequest, EachFieldFromTheLettersItsConsumersTest) {
  using Setup = std::function<void(TransferSpec&)>;
  using Get = std::function<int(const TransferRequest&)>;
  // The getters return int, so request fields of different stored types can be compared with the
  // one expected column.
  const Get system_type = [](const TransferRequest& r) { return r.logon.system_type.get(); };
  const Get session = [](const TransferRequest& r) { return r.logon.session.get(); };
  const Get direction = [](const TransferRequest& r) { return r.direction.get(); };
  const Get format = [](const TransferRequest& r) { return r.file_format.get(); };
  const Get replace_pc = [](const TransferRequest& r) { return r.replace_pc_file.get(); };
  const Get member_type = [](const TransferRequest& r) { return r.member_type.get(); };
  const Get record_length = [](const TransferRequest& r) { return r.record_length.get(); };
  const Get replace_member = [](const TransferRequest& r) { return r.replace_member.get(); };
  const Get criteria = [](const TransferRequest& r) { return r.criteria_count.get(); };
  // Several rows mark an edge. "Session 3" has its digit at index 8, giving '3' - '0' = 3, while
  // "1st Avail. Session" has 'l' there and must be settled by its leading '1' as 0. "system 36"
  // misses the match through its small s and falls to 3. "92x" stops at the letter and gives 92. A
  // count of 0xFFFF is -1 as a signed 16-bit number and so becomes 0.
  const struct {
    const char* what;
    Setup setup;
    Get get;
    int expected;
  } cases[] = {
      {"System 36", [](TransferSpec& s) { set_fixed_text(s.system_type, "System 36"); }, system_type, 1},
      {"System 38", [](TransferSpec& s) { set_fixed_text(s.system_type, "System 38"); }, system_type, 2},
      {"AS/400", [](TransferSpec& s) { set_fixed_text(s.system_type, "AS/400"); }, system_type, 3},
      {"system 36 (case)", [](TransferSpec& s) { set_fixed_text(s.system_type, "system 36"); }, system_type, 3},
      {"first available", [](TransferSpec& s) { set_fixed_text(s.session, "1st Avail. Session"); }, session, 0},
      {"Session 3", [](TransferSpec& s) { set_fixed_text(s.session, "Session 3"); }, session, 3},
      {"Session 7", [](TransferSpec& s) { set_fixed_text(s.session, "Session 7"); }, session, 7},
      {"Send", [](TransferSpec& s) { set_fixed_text(s.direction, "Send"); }, direction, 1},
      {"Receive", [](TransferSpec& s) { set_fixed_text(s.direction, "Receive"); }, direction, 2},
      {"no direction", [](TransferSpec& s) { set_fixed_text(s.direction, ""); }, direction, 2},
      {"format 0", [](TransferSpec& s) { set_fixed_text(s.file_format, "0- Variable Length Fields"); }, format, 0},
      {"format 7", [](TransferSpec& s) { set_fixed_text(s.file_format, "7- dBase SDF"); }, format, 7},
      {"Replace File", [](TransferSpec& s) { set_fixed_text(s.pc_file_operation, "Replace File"); }, replace_pc, 1},
      {"Append", [](TransferSpec& s) { set_fixed_text(s.pc_file_operation, "Append to File"); }, replace_pc, 0},
      {"Create File", [](TransferSpec& s) { set_fixed_text(s.pc_file_operation, "Create File"); }, replace_pc, 0},
      {"source member", [](TransferSpec& s) { set_fixed_text(s.member_type, "Source"); }, member_type, 2},
      {"data member", [](TransferSpec& s) { set_fixed_text(s.member_type, "Data"); }, member_type, 1},
      {"no member type", [](TransferSpec& s) { set_fixed_text(s.member_type, ""); }, member_type, 1},
      {"length 80", [](TransferSpec& s) { set_fixed_text(s.record_length, "80"); }, record_length, 80},
      {"length 132", [](TransferSpec& s) { set_fixed_text(s.record_length, "132"); }, record_length, 132},
      {"length unset", [](TransferSpec& s) { set_fixed_text(s.record_length, ""); }, record_length, 0},
      {"length 92x", [](TransferSpec& s) { set_fixed_text(s.record_length, "92x"); }, record_length, 92},
      {"replace member", [](TransferSpec& s) { set_fixed_text(s.host_file_operation, "Replace File"); },
       replace_member, 1},
      {"add to member", [](TransferSpec& s) { set_fixed_text(s.host_file_operation, "Append to File"); },
       replace_member, 2},
      {"two criteria", [](TransferSpec& s) { s.criteria_count.set(2); }, criteria, 2},
      {"negative count", [](TransferSpec& s) { s.criteria_count.set(0xFFFF); }, criteria, 0},
  };
  // A fresh specification for the row keeps the change made by one setup from leaking into the
  // next.
  for (const auto& c : cases) {
    TransferSpec spec = base_spec();
    c.setup(spec);
    TransferRequest request;
    // The request starts as 0xAA bytes, so a byte that the fill neither clears nor sets stays
    // visibly non-zero. Starting from zeros would hide a missing clear.
    std::memset(&request, 0xAA, sizeof request);
    fill_transfer_request(spec, request);
    EXPECT_EQ(c.get(request), c.expected) << c.what;
    // The OR is 0 only when all four sampled bytes are 0; a single one left at 0xAA makes it fail.
    EXPECT_EQ(request.reserved[0] | request.reserved[3] | request.logon.unused_2[0] | request.logon.unused_71, 0)
        << c.what << ": bytes outside the table stay zero";
  }
}

TEST(FillTransferRequest, TextsAreCopiedAndTheViewIsPaddedWithItsTypeLetter) {
  TransferSpec spec = base_spec();
  set_fixed_text(spec.user_id, "QUSER");
  set_fixed_text(spec.password, "PW1");
  set_fixed_text(spec.user_menu, "MAIN");
  set_fixed_text(spec.signon_library, "QGPL");
  set_fixed_text(spec.procedure, "START");
  set_fixed_text(spec.app_user_id, "FVX");
  set_fixed_text(spec.app_password, "APW");
  set_fixed_text(spec.member, "SRCMBR");
  // Two letters need five blanks to reach width 7, which puts the type letter 'E' at index 7 and
  // the zero at index 8.
  set_fixed_text(spec.view_name, "AB");
  set_fixed_text(spec.view_type, "Enter");
  TransferRequest request;
  fill_transfer_request(spec, request);
  EXPECT_STREQ(request.logon.user_id, "QUSER");
  EXPECT_STREQ(request.logon.password, "PW1");
  EXPECT_STREQ(request.logon.user_menu, "MAIN");
  EXPECT_STREQ(request.logon.library, "QGPL");
  EXPECT_STREQ(request.logon.procedure, "START");
  EXPECT_STREQ(request.logon.app_user_id, "FVX");
  EXPECT_STREQ(request.logon.app_password, "APW");
  EXPECT_STREQ(request.member, "SRCMBR");
  EXPECT_STREQ(request.pc_file_name, "CUST.DIF");
  // Both strings are built with an explicit length because the final zero is part of the
  // comparison; without the 9, the literal would end before it.
  EXPECT_EQ(std::string(request.view, sizeof request.view), std::string("AB     E\0", 9));

  set_fixed_text(spec.view_name, "CUSTRD");
  set_fixed_text(spec.view_type, "Library");
  // The same request is filled again, so the old view must be fully replaced: six letters, one
  // blank, then 'L' from "Library".
  fill_transfer_request(spec, request);
  EXPECT_EQ(std::string(request.view, sizeof request.view), std::string("CUSTRD L\0", 9));
}

TEST(FillTransferRequest, TextsWithoutTerminatorStayInsideTheirFields) {
  TransferSpec spec = base_spec();
  // memset covers the whole array, leaving no zero inside the field, so the copy has to stop at
  // the field's width.
  std::memset(spec.user_id, 'U', sizeof spec.user_id);
  std::memset(spec.pc_file_name, 'F', sizeof spec.pc_file_name);
  std::memset(spec.view_name, 'V', sizeof spec.view_name);
  std::memset(spec.app_user_id, 'A', sizeof spec.app_user_id);
  TransferRequest request;
  fill_transfer_request(spec, request);
  // Building a string from the field reads up to the first zero, so the exact length also proves
  // that the terminator stands right behind the last copied character. The limits checked are 10,
  // 29 and 4 characters.
  EXPECT_EQ(std::string(request.logon.user_id), std::string(10, 'U'));
  EXPECT_EQ(std::string(request.pc_file_name), std::string(29, 'F'));
  EXPECT_EQ(std::string(request.logon.app_user_id), std::string(4, 'A'));
  // Only seven letters of the name fit before the type letter; the 'R' comes from the "Read" set
  // in base_spec and must not be overwritten by a longer name.
  EXPECT_EQ(std::string(request.view, 8), std::string(7, 'V') + "R");
}

}  // namespace
}  // namespace fvx
