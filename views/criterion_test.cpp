// Selection criteria: wire forms, comparison codes, the open payload and its
// limit, display lines.
#include "views/criterion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

class CriterionTest : public testing::Test {
 protected:
  // The expected character bytes in the tests, such as 0xC1 for 'A' and 0x40 for a padding blank,
  // depend on this session table, so it is set before each test.
  void SetUp() override {
    CharTable table{};
    std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
    set_session_tables(table);
  }
};

// Builds a record with its value marked present; a test that wants none clears value_present
// afterwards. The record starts as zeros, so a shorter text ends in a zero, while one that fills
// its field has no terminator.
SelectionCriterion criterion(std::uint16_t field, std::uint16_t relation, std::uint16_t comparison,
                             const std::string& value, std::uint16_t text_field = 1,
                             const std::string& name = "FIELD") {
  SelectionCriterion c{};
  c.field_number.set(field);
  c.relation.set(relation);
  c.comparison.set(comparison);
  c.value_present.set(1);
  c.text_field.set(text_field);
  std::memcpy(c.compare_value, value.data(), std::min(value.size(), sizeof c.compare_value));
  std::memcpy(c.field_name, name.data(), std::min(name.size(), sizeof c.field_name));
  return c;
}

// The view: 1 zoned 5,2; 2 packed 3,0; 3 character 6; 4 binary 2.
const FieldDescriptor VIEW[] = {
    FieldDescriptor::make(5, FIELD_ZONED, 2),
    FieldDescriptor::make(3, FIELD_PACKED),
    FieldDescriptor::make(6, FIELD_CHARACTER),
    FieldDescriptor::make(2, FIELD_BINARY),
};

// The 0xEE filling makes a length that is too long show up as stray bytes in the comparison. A
// criterion without a wire form returns 0 and so gives an empty vector.
Bytes wire(const SelectionCriterion& c, const NumericOptions& numbers = NumericOptions{}) {
  Bytes out(CRITERION_WIRE_MAX, 0xEE);
  std::size_t n = encode_criterion(c, VIEW, numbers, out);
  out.resize(n);
  return out;
}

// Field 3 with AND gives 0x80 + 3 = 0x83 as its first byte. The value takes the field's own form:
// 12.5 in the zoned 5,2 field becomes the digits 01250, -42 in three packed bytes becomes 00 04
// 2D, and 1000 in two binary bytes becomes 03 E8. Three packed bytes hold five digits, which is
// why 123456 has no wire form.
TEST_F(CriterionTest, WireForms) {
  NumericOptions european;
  european.decimal_point = ',';
  european.thousands_separator = '.';
  SelectionCriterion without_value = criterion(1, REL_OR, CMP_LESS, "12");
  without_value.value_present.set(0);
  const struct {
    const char* what;
    SelectionCriterion c;
    NumericOptions numbers;
    Bytes bytes;  // empty: no wire form
  } cases[] = {
      {"worked example", criterion(3, REL_AND, CMP_EQUAL, "ABC"), {}, {0x83, 0x81, 0xC1, 0xC2, 0xC3, 0x40, 0x40, 0x40}},
      {"first criterion", criterion(3, REL_NONE, CMP_EQUAL, "ABC"), {}, {0x03, 0x81, 0xC1, 0xC2, 0xC3, 0x40, 0x40, 0x40}},
      {"OR leaves bit 7 clear", criterion(3, REL_OR, CMP_EQUAL, "A"), {}, {0x03, 0x81, 0xC1, 0x40, 0x40, 0x40, 0x40, 0x40}},
      {"long text cut", criterion(3, REL_NONE, CMP_EQUAL, "ABCDEFGH"), {}, {0x03, 0x81, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6}},
      {"zoned value", criterion(1, REL_AND, CMP_GREATER_OR_EQUAL, "12.5"), {}, {0x81, 0x02, 0xF0, 0xF1, 0xF2, 0xF5, 0xF0}},
      {"decimal comma", criterion(1, REL_AND, CMP_GREATER_OR_EQUAL, "12,5"), european, {0x81, 0x02, 0xF0, 0xF1, 0xF2, 0xF5, 0xF0}},
      {"packed value", criterion(2, REL_NONE, CMP_NOT_EQUAL, "-42"), {}, {0x02, 0x01, 0x00, 0x04, 0x2D}},
      {"binary value", criterion(4, REL_NONE, CMP_LESS_OR_EQUAL, "1000"), {}, {0x04, 0x04, 0x03, 0xE8}},
      {"without value", without_value, {}, {0x01, 0x82}},
      {"numeric text field flag ignored", criterion(1, REL_NONE, CMP_EQUAL, "1", 0), {}, {0x01, 0x81, 0xF0, 0xF0, 0xF1, 0xF0, 0xF0}},
      {"character field not flagged as text", criterion(3, REL_NONE, CMP_EQUAL, "A", 0), {}, {0x03, 0x81}},
      {"comparison 0", criterion(3, REL_NONE, CMP_NONE, "A", 0), {}, {0x03, 0x00}},
      {"comparison out of range", criterion(3, REL_NONE, 9, "A", 0), {}, {0x03, 0x00}},
      {"not a number", criterion(1, REL_NONE, CMP_EQUAL, "12X"), {}, {}},
      {"too big for the field", criterion(2, REL_NONE, CMP_EQUAL, "123456"), {}, {}},
      {"field 0", criterion(0, REL_NONE, CMP_EQUAL, "1"), {}, {}},
      {"field past the view", criterion(5, REL_NONE, CMP_EQUAL, "1"), {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wire(c.c, c.numbers), c.bytes) << c.what;
}

TEST_F(CriterionTest, EveryComparisonCode) {
  // Indexed by comparison code. The three negated comparisons send the opposite relation with bit
  // 7 clear: <> is "not equal" (0x01), <= is "not greater" (0x04) and >= is "not less" (0x02).
  const std::uint8_t codes[] = {0x00, 0x81, 0x01, 0x82, 0x84, 0x04, 0x02};
  for (std::uint16_t cmp = 0; cmp <= 6; ++cmp) {
    // With the text flag 0, a character field sends no value, leaving just the two leading bytes
    // to check.
    Bytes w = wire(criterion(3, REL_NONE, cmp, "", 0));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1], codes[cmp]) << cmp;
  }
}

TEST_F(CriterionTest, UnterminatedValueIsTakenToItsEndOnly) {
  SelectionCriterion c = criterion(3, REL_NONE, CMP_EQUAL, "");
  std::memset(c.compare_value, 'Z', sizeof c.compare_value);
  c.text_field.set(0x7A7A);  // garbage would follow the value
  // A text flag that is neither 0 nor 1 also sends no value for a character field.
  EXPECT_EQ(wire(c), (Bytes{0x03, 0x81}));
  c.text_field.set(1);
  // Of the unterminated run of Z only six bytes go out, the length of field 3.
  EXPECT_EQ(wire(c), (Bytes{0x03, 0x81, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9}));
}

// Encodes the criteria and checks the result code. After an expected failure the length is not
// used and the result is empty.
Bytes payload(const std::vector<SelectionCriterion>& criteria, std::span<const FieldDescriptor> fields,
              ResultCode expected = RC_OK) {
  Bytes out(CRITERIA_PAYLOAD_MAX, 0xEE);
  std::size_t length = 0;
  EXPECT_EQ(encode_criteria_payload(criteria, fields, NumericOptions{}, out, length), expected);
  out.resize(expected == RC_OK ? length : 0);
  return out;
}

TEST_F(CriterionTest, PayloadFramesTheWireForms) {
  EXPECT_EQ(payload({}, VIEW), (Bytes{0x00}));
  // 14 bytes: the opening 1, four for the binary criterion, eight for the character one and the
  // closing 0.
  EXPECT_EQ(payload({criterion(4, REL_NONE, CMP_EQUAL, "1"), criterion(3, REL_OR, CMP_LESS, "AB")}, VIEW),
            (Bytes{0x01, 0x04, 0x81, 0x00, 0x01, 0x03, 0x82, 0xC1, 0xC2, 0x40, 0x40, 0x40, 0x40, 0x00}));
  // The first criterion can be encoded, but "X" is no number for the zoned field 1, and that
  // refuses the whole payload.
  payload({criterion(3, REL_NONE, CMP_EQUAL, "A"), criterion(1, REL_AND, CMP_EQUAL, "X")}, VIEW,
          RC_CRITERION_NO_WIRE_FORM);
}

TEST_F(CriterionTest, PayloadOfAtMost255Bytes) {
  // 40 criteria of 8 bytes each: 322 bytes.
  std::vector<SelectionCriterion> forty(40, criterion(3, REL_AND, CMP_EQUAL, "ABC"));
  // With the framing bytes, 31 criteria take 1 + 31 * 8 + 1 = 250 bytes; the 32nd would make 258.
  // The limit is therefore passed well before the 41st criterion added below, whose field 9 does
  // not exist.
  payload(forty, VIEW, RC_CRITERIA_TOO_LONG);
  // The failure by size comes before a later criterion without wire form.
  forty.push_back(criterion(9, REL_AND, CMP_EQUAL, "ABC"));
  payload(forty, VIEW, RC_CRITERIA_TOO_LONG);

  // 1 + 2 + 251 + 1 = 255 fits; one more byte of field does not.
  const FieldDescriptor fits[] = {FieldDescriptor::make(251, FIELD_CHARACTER)};
  // 1 + 2 + 252 + 1 = 256, one byte over the limit.
  const FieldDescriptor too_long[] = {FieldDescriptor::make(252, FIELD_CHARACTER)};
  // The longest field has a wire form of 258 bytes, more than the whole payload buffer holds, so
  // it must be refused without being written there.
  const FieldDescriptor widest[] = {FieldDescriptor::make(256, FIELD_CHARACTER)};
  EXPECT_EQ(payload({criterion(1, REL_NONE, CMP_EQUAL, "A")}, fits).size(), 255u);
  payload({criterion(1, REL_NONE, CMP_EQUAL, "A")}, too_long, RC_CRITERIA_TOO_LONG);
  payload({criterion(1, REL_NONE, CMP_EQUAL, "A")}, widest, RC_CRITERIA_TOO_LONG);
}

std::string line_of(const SelectionCriterion& c) {
  std::array<char, CRITERION_LINE_SIZE> line;
  // Filled with a visible character, so that any place format_criterion_line fails to clear is
  // noticed by the check on the tail.
  line.fill('#');
  format_criterion_line(c, line);
  EXPECT_TRUE(std::all_of(line.begin() + static_cast<std::ptrdiff_t>(strnlen(line.data(), line.size())), line.end(),
                          [](char ch) { return ch == '\0'; }));
  return std::string(line.data(), strnlen(line.data(), line.size()));
}

TEST_F(CriterionTest, DisplayLines) {
  EXPECT_EQ(line_of(criterion(1, REL_AND, CMP_GREATER_OR_EQUAL, "1000", 0, "CUSTNO")), "AND CUSTNO >= 1000");
  EXPECT_EQ(line_of(criterion(1, REL_OR, CMP_NOT_EQUAL, "X", 1, "NAME")), "OR  NAME <> X");
  EXPECT_EQ(line_of(criterion(1, REL_NONE, CMP_LESS, "5", 1, "QTY")), "    QTY < 5");
  // Relation 7 falls back to blanks, and without a comparison a single blank separates name and
  // value.
  EXPECT_EQ(line_of(criterion(1, 7, CMP_NONE, "5", 1, "QTY")), "    QTY 5");
  // Unterminated texts stop at their fields' ends.
  SelectionCriterion full = criterion(1, REL_AND, CMP_LESS_OR_EQUAL, "", 1, "");
  std::memset(full.field_name, 'N', sizeof full.field_name);
  std::memset(full.compare_value, 'V', sizeof full.compare_value);
  // 4 + 12 + 1 + 2 + 1 + 32 = 52 characters, so even full fields stay below the limit of 59 and
  // nothing is cut.
  EXPECT_EQ(line_of(full), "AND " + std::string(12, 'N') + " <= " + std::string(32, 'V'));
}

}  // namespace
}  // namespace fvx
