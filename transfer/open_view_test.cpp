// The two-step open against the scripted host: the reply read into the
// context and the open parameters sent.
#include "transfer/open_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/protocol.h"
#include "host/request_codes.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "transfer/engine_test_support.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

class OpenView : public test::EngineTest {
 protected:
  SelectionCriterion criterion(std::uint16_t field, std::uint16_t relation, std::uint16_t comparison,
                               const char* value, bool text) {
    SelectionCriterion c{};
    c.field_number.set(field);
    c.value_present.set(1);
    c.comparison.set(comparison);
    c.relation.set(relation);
    std::strncpy(c.compare_value, value, sizeof c.compare_value - 1);
    c.text_field.set(text ? 1 : 0);
    return c;
  }
  TransferContext ctx;
};

TEST_F(OpenView, ReplyFillsTheContext) {
  struct Case {
    const char* name;
    bool prefix;
    bool unpacked;
    std::uint16_t record_length;
  } cases[] = {{"descriptors from byte 7", false, false, 15}, {"0x10 form: from byte 9", true, true, 700}};
  for (const auto& c : cases) {
    host.view = {};
    host.view.descriptors = {4, 0x00, static_cast<std::uint8_t>(c.record_length - 7), 0x00, 0, 0xC2};
    host.view.record_length = c.record_length;
    host.view.descriptor_prefix = c.prefix;
    host.view.unpacked_blocks = c.unpacked;
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 0, "CUSTS");
    ctx = TransferContext{};
    ctx.record_count = 99;
    ASSERT_EQ(open_view(ctx, request, {}), RC_OK) << c.name;
    EXPECT_EQ(ctx.view_kind, 'R') << c.name;
    ASSERT_EQ(ctx.field_count, 3) << c.name;
    EXPECT_EQ(ctx.fields[0], FieldDescriptor::make(5, FIELD_CHARACTER)) << c.name;
    EXPECT_EQ(ctx.fields[2], FieldDescriptor::make(1, FIELD_PACKED, 2)) << c.name;
    EXPECT_EQ(ctx.host_record_length, c.record_length - 1) << c.name;
    EXPECT_EQ(ctx.unpacked_blocks, c.unpacked) << c.name;
    EXPECT_EQ(ctx.record_count, 0u) << c.name;
    EXPECT_EQ(host.view_name, "CUSTS ") << c.name;
    end_exchange();
  }
}

TEST_F(OpenView, LayoutsTheEngineCannotHoldAreRefused) {
  struct Case {
    const char* name;
    int descriptors;
    int count_byte;
    std::uint16_t record_length;
  } cases[] = {
      {"126 descriptors", 126, -1, 126},
      {"a count past the reply's data", 2, 40, 2},
      {"fields longer than the record", 3, -1, 2},
  };
  for (const auto& c : cases) {
    test::TransferHost fresh(emu);
    fresh.view.descriptors.clear();
    for (int i = 0; i < c.descriptors; ++i) fresh.view.descriptors.insert(fresh.view.descriptors.end(), {0, 0});
    fresh.view.field_count = c.count_byte;
    fresh.view.record_length = c.record_length;
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 0);
    ctx = TransferContext{};
    EXPECT_EQ(open_view(ctx, request, {}), RC_BAD_FIELD_LIST) << c.name;
    EXPECT_EQ(fresh.requests.size(), 1u) << c.name;  // no open parameters sent
  }
}

TEST_F(OpenView, CriteriaGoInTheOpenParameters) {
  // Field 1: character of 6; field 2: zoned of 3.
  host.view.descriptors = {5, 0x00, 2, 0x80};
  host.view.record_length = 9;
  std::vector<SelectionCriterion> criteria = {criterion(1, REL_NONE, CMP_EQUAL, "ABC", true),
                                              criterion(2, REL_AND, CMP_GREATER, "7", false)};
  auto request = make_request(AS_400, DIRECTION_RECEIVE, 0);
  request.criteria_count.set(2);
  ASSERT_EQ(open_view(ctx, request, criteria), RC_OK);
  Bytes expected = {1, 0x01, 0x81, 0xC1, 0xC2, 0xC3, 0x40, 0x40, 0x40, 0x82, 0x84, 0xF0, 0xF0, 0xF7, 0};
  ASSERT_GE(host.open_parameters.size(), expected.size());
  EXPECT_EQ(Bytes(host.open_parameters.begin(), host.open_parameters.begin() + 15), expected);
  EXPECT_TRUE(host.requests[1].packed);
}

TEST_F(OpenView, CriteriaWithoutWireFormOrTooLongStopBeforeTheParameters) {
  host.view.descriptors = {29, 0x00, 2, 0x80};
  host.view.record_length = 33;
  struct Case {
    const char* name;
    std::vector<SelectionCriterion> criteria;
    ResultCode rc;
  } cases[] = {
      {"a number that does not parse", {criterion(2, REL_NONE, CMP_EQUAL, "12X", false)}, RC_CRITERION_NO_WIRE_FORM},
      {"40 criteria past 255 bytes", std::vector<SelectionCriterion>(40, criterion(1, REL_OR, CMP_EQUAL, "A", true)),
       RC_CRITERIA_TOO_LONG},
  };
  for (const auto& c : cases) {
    host.requests.clear();
    auto request = make_request(AS_400, DIRECTION_RECEIVE, 0);
    request.criteria_count.set(static_cast<std::uint16_t>(c.criteria.size()));
    ctx = TransferContext{};
    EXPECT_EQ(open_view(ctx, request, c.criteria), c.rc) << c.name;
    EXPECT_EQ(host.requests.size(), 1u) << c.name;
    end_exchange();
  }
}

TEST_F(OpenView, LibraryMemberParameters) {
  host.view.kind = 'L';
  host.view.record_length = 80;
  struct Case {
    const char* name;
    std::uint16_t system;
    std::uint16_t direction;
    std::uint16_t member_type;
    std::uint16_t replace;
    Bytes parameters;
  } cases[] = {
      {"System/36 receive: 8 characters", SYSTEM_36, DIRECTION_RECEIVE, MEMBER_TYPE_OTHER, MEMBER_ADD,
       ebcdic("PAYROLL P")},
      {"AS/400 receive: 10 characters, source", AS_400, DIRECTION_RECEIVE, MEMBER_TYPE_SOURCE, MEMBER_ADD,
       ebcdic("PAYROLL   S")},
  };
  for (const auto& c : cases) {
    auto request = make_request(c.system, c.direction, 0, "LIBV", 'L');
    std::strcpy(request.member, "PAYROLL");
    request.member_type.set(c.member_type);
    request.replace_member.set(c.replace);
    ctx = TransferContext{};
    ctx.system_type = c.system;
    ASSERT_EQ(open_view(ctx, request, {}), RC_OK) << c.name;
    EXPECT_EQ(Bytes(host.open_parameters.begin(), host.open_parameters.begin() + static_cast<std::ptrdiff_t>(c.parameters.size())),
              c.parameters)
        << c.name;
    EXPECT_EQ(ctx.library_record_length, 80) << c.name;
    end_exchange();
  }
  // A send carries the record length (one byte, unconverted) and Y or N.
  auto request = make_request(AS_400, DIRECTION_SEND, 0, "LIBV", 'L');
  std::strcpy(request.member, "NEWSRC");
  request.member_type.set(MEMBER_TYPE_SOURCE);
  request.record_length.set(92);
  request.replace_member.set(MEMBER_REPLACE);
  ctx = TransferContext{};
  ctx.system_type = AS_400;
  ASSERT_EQ(open_view(ctx, request, {}), RC_OK);
  Bytes expected = ebcdic("NEWSRC    S");
  expected.push_back(92);
  expected.push_back(ebcdic("Y")[0]);
  EXPECT_EQ(Bytes(host.open_parameters.begin(), host.open_parameters.begin() + 13), expected);
  EXPECT_EQ(ctx.library_record_length, 92);
  EXPECT_EQ(ctx.member_kind, 'S');
  EXPECT_EQ(host.requests.back().code, REQ_OPEN_SEND);
}

// A send's record length must fit the parameters' one byte: no length (a
// specification holding no digits) and lengths past 255 stop before the
// parameters go out.
TEST_F(OpenView, SendRecordLengthsTheParametersCannotCarry) {
  host.view.kind = 'L';
  host.view.record_length = 80;
  for (std::uint16_t length : std::initializer_list<std::uint16_t>{0, 256, 300, 999}) {
    host.requests.clear();
    auto request = make_request(AS_400, DIRECTION_SEND, 0, "LIBV", 'L');
    std::strcpy(request.member, "NEWSRC");
    request.record_length.set(length);
    ctx = TransferContext{};
    ctx.system_type = AS_400;
    EXPECT_EQ(open_view(ctx, request, {}), RC_BAD_RECORD) << length;
    EXPECT_EQ(host.requests.size(), 1u) << length;
    end_exchange();
  }
}

}  // namespace
}  // namespace fvx
