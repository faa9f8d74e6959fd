// The ViewDefinition walkers and the pure steps of a view save.
#include "host/view_definition.h"

#include <gtest/gtest.h>

#include "host/view_definition_builder.h"
#include "host/view_save.h"

namespace fvx {
namespace {

using namespace fvx::test;

// Checks the stream walkers, then the building and cutting of a save, on streams put together from
// the record builders. The save tests pair stream_of with view_of, run build_save_definition on
// the two and, where blocks matter, pass its result to cut_save_blocks. Spans and blocks only
// point into the string or vector they came from, so that owner has to live as long as they are
// used.
std::span<const char> span_of(const std::string& s) { return {s.data(), s.size()}; }

TEST(ViewDefinition, CountWalksWholeRecordsOnly) {
  const std::string head = header_record(10, "ORDERS", 'R') + file_record(20, "ORDHDR", "SALES", "ORDHDR", "Orders");
  // HIDDEN has an 'X' where an available field has a blank: the walk passes over it but does not
  // count it, so these 368 bytes hold two counted fields.
  const std::string fields = field_record(30, "ORDNO", 'N', 1) + field_record(40, "HIDDEN", 'A', 2, 'X') +
                             other_record(50) + field_record(60, "CUST", 'A', 3);
  // The expected used stops at the last whole record. In "ends inside a record", 150 bytes are the
  // 94 of ORDNO and 56 of HIDDEN, so used is 176 + 94 = 270. In "unknown kind", "000305" is
  // sequence number 00030 followed by kind '5'.
  struct Case {
    const char* why;
    std::string stream;
    std::uint16_t fields;
    bool complete, valid;
    std::size_t used;
  } cases[] = {
      {"whole", head + fields + end_record(), 2, true, true, head.size() + fields.size() + 94},
      {"no end", head + fields, 2, false, true, head.size() + fields.size()},
      {"ends inside a record", head + fields.substr(0, 150), 1, false, true, head.size() + 94},
      {"ends inside END_RECORD", head + end_record().substr(0, 40), 0, false, true, head.size()},
      {"unknown kind", head + "000305" + std::string(88, ' ') + end_record(), 0, false, false, head.size()},
      {"records after the end", head + end_record() + fields, 0, true, true, head.size() + 94},
      {"empty", "", 0, false, true, 0},
  };
  for (const auto& c : cases) {
    const ViewFieldCount count = count_view_fields(span_of(c.stream));
    EXPECT_EQ(count.fields, c.fields) << c.why;
    EXPECT_EQ(count.complete, c.complete) << c.why;
    EXPECT_EQ(count.valid, c.valid) << c.why;
    EXPECT_EQ(count.used, c.used) << c.why;
  }
}

TEST(ViewDefinition, ReadFillsTheRecord) {
  // HIDDEN is not available and LATE follows END_RECORD, so neither may appear in the result.
  // ORDNO comes first but has position 12, which shows that the number is read from the record and
  // not taken from the order.
  const std::string stream = header_record(10, "ORDERS", 'R') +
                             file_record(20, "ORDHDR", "SALES", "MBR1", "Order headers of the sales department!") +
                             field_record(30, "ORDNO", 'N', 12) + field_record(40, "HIDDEN", 'A', 2, 'X') +
                             other_record(50) + field_record(60, "AMOUNT", 'P', 3) + field_record(70, "QTY", 'B', 4) +
                             field_record(80, "NAME", 'A', 5) + end_record() + field_record(90, "LATE", 'A', 6);
  ViewRecord record;
  read_view_definition(span_of(stream), record);
  EXPECT_STREQ(record.head.library, "SALES");
  EXPECT_STREQ(record.head.file, "ORDHDR");
  EXPECT_STREQ(record.head.member, "MBR1");
  // The description keeps its trailing blanks, while the names above are cut at the first one.
  EXPECT_EQ(fixed_text(record.head.description), padded("Order headers of the sales department!", 40));
  // An assertion that ends the test, because the loop below indexes four fields.
  ASSERT_EQ(record.fields.size(), 4u);
  EXPECT_EQ(record.head.field_count.get(), 4);
  struct Expected {
    std::uint16_t number, kind;
    const char* name;
  } expected[] = {{12, 2, "ORDNO"}, {3, 3, "AMOUNT"}, {4, 4, "QTY"}, {5, 1, "NAME"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(record.fields[i].number.get(), expected[i].number);
    EXPECT_EQ(record.fields[i].kind.get(), expected[i].kind);
    EXPECT_STREQ(record.fields[i].name, expected[i].name);
  }
  // The list has no terminating zero, so the length is given: 4 names of 10 characters.
  EXPECT_EQ(std::string(field_names_of(span_of(stream)).data(), 40), "ORDNO     AMOUNT    QTY       NAME      ");
}

// A field stream of n fields F1..Fn, the record a view of its fields 1..n.
std::string stream_of(int n) {
  // The third record is marked '*', not available, so F1 is available field number 1 and field
  // numbers equal the digits in the names.
  std::string s = header_record(10, "", ' ') + file_record(20, "ORDHDR", "SALES", "", "") + stream_third_record();
  // Sequence numbers go on from the three leading records: F1 gets 40, F2 gets 50.
  for (int i = 1; i <= n; ++i) s += field_record(10 * (i + 3), "F" + std::to_string(i), 'A', i);
  return s + end_record();
}

// Only the numbers of the fields are set, since build_save_definition copies the rest of each
// field record from the stream.
ViewRecord view_of(const std::vector<int>& numbers) {
  ViewRecord record;
  record.head.type_code.set(VIEW_TYPE_ENTER);
  set_fixed_text(record.head.view_name, "NEWV  E");
  for (int n : numbers) {
    ViewField f{};
    f.number.set(static_cast<std::uint16_t>(n));
    record.fields.push_back(f);
  }
  return record;
}

TEST(ViewSave, DefinitionTakesTheChosenFieldsInViewOrder) {
  const std::string stream = stream_of(8);
  ViewRecord record = view_of({5, 2, 8});
  set_fixed_text(record.head.description, "New view");
  std::vector<char> definition;
  ASSERT_EQ(build_save_definition(span_of(stream), record, definition), RC_OK);
  // 364 is the fixed part: 86 + 90 + 94 for the leading records and 94 for END_RECORD. The first
  // chosen field therefore starts at 270.
  ASSERT_EQ(definition.size(), 364u + 94 * 3);
  const std::string d(definition.begin(), definition.end());
  EXPECT_EQ(d.substr(56, 7), "NEWV  E");
  EXPECT_EQ(d.substr(86 + 49, 40), padded("New view", 40));
  EXPECT_EQ(d.substr(176, 94), stream_third_record());
  const std::string names[] = {"F5", "F2", "F8"};
  for (int i = 0; i < 3; ++i) {
    const std::string r = d.substr(270 + 94 * i, 94);
    // Sequence number and position are written anew: F5 had 00080 and 005 in the stream and
    // becomes 00040 and 001 here.
    EXPECT_EQ(r.substr(0, 5), sequence(10 * (i + 4)));
    EXPECT_EQ(r.substr(6, 10), padded(names[i], 10));
    EXPECT_EQ(r.substr(78, 3), "00" + std::to_string(i + 1));
  }
  EXPECT_EQ(d.substr(d.size() - 94), end_record());

  // Field numbers start at 1 and the stream has eight available fields, so 0 and 9 lie just
  // outside the range.
  for (int bad : {0, 9}) {
    EXPECT_EQ(build_save_definition(span_of(stream), view_of({1, bad}), definition), RC_BAD_VIEW_RECORD) << bad;
  }
  // 176 bytes hold just the header and file records. The third leading record is required even for
  // a view without fields.
  EXPECT_EQ(build_save_definition(span_of(stream.substr(0, 176)), view_of({}), definition), RC_BAD_VIEW_RECORD);
}

TEST(ViewSave, BlocksStayWithinTheScreen) {
  for (int n : {0, 5, 16, 17, 18, 30, 37, 38, 60, 200}) {
    const std::string stream = stream_of(n);
    std::vector<int> all;
    for (int i = 1; i <= n; ++i) all.push_back(i);
    std::vector<char> definition;
    ASSERT_EQ(build_save_definition(span_of(stream), view_of(all), definition), RC_OK);
    std::vector<std::span<const char>> blocks;
    ASSERT_EQ(cut_save_blocks(definition, blocks), RC_OK);
    std::string joined;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      EXPECT_LE(blocks[b].size(), b == 0 ? SAVE_FIRST_BLOCK_SIZE : SAVE_BLOCK_SIZE) << n;
      // Each block must start and end on a record boundary. Only valid is asked for, because a
      // block before the last has no END_RECORD.
      EXPECT_TRUE(count_view_fields(blocks[b]).valid);
      joined.append(blocks[b].data(), blocks[b].size());
    }
    EXPECT_EQ(joined, std::string(definition.begin(), definition.end())) << n;
    // With 16 fields the definition is 1868 bytes and stays one block; with 17 it is 1962 and has
    // to be cut.
    if (364 + 94 * n + 6 <= 1910) EXPECT_EQ(blocks.size(), 1u) << n;
    else EXPECT_GE(blocks.size(), 2u) << n;
  }
}

TEST(ViewSave, EndRecordJoinsOnlyABlockWithRoomToSpare) {
  // 270 + 94 * 16 = 1774 < 1904 - 94: END_RECORD joins the first block.
  // With 17 fields the first block is 1868 bytes, and END_RECORD goes alone;
  // a later block of 19 fields (1786 < 1816) takes it, one of 20 does not.
  struct Case {
    int fields;
    std::vector<std::size_t> sizes;
  } cases[] = {{16, {1868}}, {17, {1868, 94}}, {35, {1868, 1786}}, {36, {1868, 1880}}, {37, {1868, 1880, 94}}};
  // For 35 fields the first block takes 270 + 94 * 17 = 1868 bytes; the other 18 fields are 1692,
  // and END_RECORD makes that 1786.
  for (const auto& c : cases) {
    std::vector<int> all;
    for (int i = 1; i <= c.fields; ++i) all.push_back(i);
    const std::string stream = stream_of(c.fields);
    std::vector<char> definition;
    ASSERT_EQ(build_save_definition(span_of(stream), view_of(all), definition), RC_OK);
    std::vector<std::span<const char>> blocks;
    ASSERT_EQ(cut_save_blocks(definition, blocks), RC_OK);
    std::vector<std::size_t> sizes;
    for (auto b : blocks) sizes.push_back(b.size());
    EXPECT_EQ(sizes, c.sizes) << c.fields;
  }
}

TEST(ViewSave, UnknownKindOrNoEndIsRefused) {
  std::vector<std::span<const char>> blocks;
  // "000209" is sequence number 00020 with kind '9', so the walk stops there as invalid although
  // END_RECORD follows.
  const std::string bad = header_record(10, "V", 'R') + "000209" + std::string(84, ' ') + end_record();
  EXPECT_EQ(cut_save_blocks(span_of(bad), blocks), RC_BAD_VIEW_RECORD);
  const std::string endless = header_record(10, "V", 'R') + field_record(20, "F", 'A', 1);
  EXPECT_EQ(cut_save_blocks(span_of(endless), blocks), RC_BAD_VIEW_RECORD);
}

}  // namespace
}  // namespace fvx
