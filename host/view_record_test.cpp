// The view record's fields added and taken out through its methods, with
// the head kept in step: its field count, and the reference to the file's
// field list.
#include "host/view_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace fvx {
namespace {

// Exercises the methods that change a ViewRecord and checks after the changes that the head still
// agrees with the vectors. The helpers build a character field and list the field numbers in view
// order, so that one comparison covers both content and order.
ViewField field(std::uint16_t number, const char* name) {
  ViewField f{};
  f.number.set(number);
  f.kind.set(FIELD_KIND_CHARACTER);
  set_fixed_text(f.name, name);
  return f;
}

std::vector<std::uint16_t> numbers(const ViewRecord& record) {
  std::vector<std::uint16_t> out;
  for (const ViewField& f : record.fields) out.push_back(f.number.get());
  return out;
}

TEST(ViewRecordFields, AddAndRemoveKeepTheHeadsCount) {
  ViewRecord record;
  EXPECT_TRUE(record.add_field(field(4, "CUSTNO")));
  EXPECT_TRUE(record.add_field(field(7, "NAME")));
  EXPECT_TRUE(record.add_field(field(2, "CITY"), 0));
  // Index 2 of 2, 4, 7 is field 7, so 9 goes in before it and gives 2, 4, 9, 7.
  EXPECT_TRUE(record.add_field(field(9, "ZIP"), 2));
  EXPECT_TRUE(record.add_field(field(1, "LAST"), 99));  // past the end: appended
  EXPECT_EQ(numbers(record), (std::vector<std::uint16_t>{2, 4, 9, 7, 1}));
  EXPECT_EQ(record.head.field_count.get(), 5);

  // The number alone decides what is a duplicate; the different name does not help.
  EXPECT_FALSE(record.add_field(field(7, "AGAIN"))) << "a view holds a field once";
  EXPECT_EQ(record.head.field_count.get(), 5);
  EXPECT_EQ(record.find_field(9), 2);
  EXPECT_EQ(record.find_field(3), -1);

  // Takes out field 4 and leaves indexes 0 to 3, so index 4 is refused next.
  EXPECT_TRUE(record.remove_field(1));
  EXPECT_FALSE(record.remove_field(4)) << "no fifth field any more";
  EXPECT_EQ(numbers(record), (std::vector<std::uint16_t>{2, 9, 7, 1}));
  EXPECT_EQ(record.head.field_count.get(), 4);
  EXPECT_EQ(view_record_image(record).size(), sizeof(ViewRecordHead) + 4 * sizeof(ViewField));

  // Ends because remove_field returns false once the view is empty.
  while (record.remove_field(0)) {
  }
  EXPECT_EQ(record.head.field_count.get(), 0);
}

TEST(ViewRecordFields, TheHeadRefersToAFileFieldListOnlyWhileOneIsHeld) {
  ViewRecord record;
  // Twenty characters make two names of HOST_NAME_WIDTH.
  record.set_file_field_list(std::vector<char>(20, 'F'));
  EXPECT_EQ(record.head.file_field_list_ref[0], 1);
  record.set_file_field_list({});
  EXPECT_EQ(record.head.file_field_list_ref[0], 0);
}

}  // namespace
}  // namespace fvx
