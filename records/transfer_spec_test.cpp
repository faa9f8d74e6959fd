// The specification record: its layout, its reset and the scramble of its
// secret fields.
#include "records/transfer_spec.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns all N bytes of a field, including those after the terminator, which fixed_text would
// hide. Unsigned bytes let values such as 0xFF be compared directly.
template <std::size_t N>
Bytes bytes_of(const char (&field)[N]) {
  return Bytes(reinterpret_cast<const std::uint8_t*>(field), reinterpret_cast<const std::uint8_t*>(field) + N);
}

TEST(ResetSpec, KeepsTheSystemTypeAndSetsTheDefaults) {
  TransferSpec spec;
  // Filling with 'x' makes any byte that reset_spec fails to clear show up in the checks below.
  std::memset(&spec, 'x', sizeof spec);
  set_fixed_text(spec.system_type, "System 38");
  reset_spec(spec);

  EXPECT_EQ(fixed_text(spec.system_type), "System 38");
  EXPECT_EQ(fixed_text(spec.session), "1st Avail. Session");
  EXPECT_EQ(fixed_text(spec.pc_file_operation), "Replace File");
  EXPECT_EQ(fixed_text(spec.host_file_operation), "Replace File");
  EXPECT_EQ(fixed_text(spec.force_log_on), "No");
  EXPECT_EQ(fixed_text(spec.skip_bad_records), "No");
  EXPECT_EQ(spec.decimal_point, '.');
  EXPECT_EQ(spec.thousands_separator, ',');
  EXPECT_EQ(spec.leading_zeros.get(), 0);
  EXPECT_EQ(spec.trailing_zeros.get(), 1);
  EXPECT_EQ(spec.criteria_count.get(), 0);
  EXPECT_EQ(spec.reserved, 0);
  for (auto field : {fixed_text(spec.name), fixed_text(spec.direction), fixed_text(spec.password),
                     fixed_text(spec.file_format), fixed_text(spec.view_type), fixed_text(spec.app_password)}) {
    EXPECT_TRUE(field.empty()) << field;
  }
  // Bytes after the texts are zero too: the record is written whole.
  EXPECT_EQ(bytes_of(spec.session), Bytes({'1', 's', 't', ' ', 'A', 'v', 'a', 'i', 'l', '.', ' ', 'S', 'e', 's', 's',
                                           'i', 'o', 'n', 0}));
  // Index 12 is the last byte of the field; reset_spec copies all 13 bytes back, so the zero fill
  // after the text survives too.
  EXPECT_EQ(bytes_of(spec.system_type)[12], 0);
}

// A zero byte at index i becomes 0xFF + i modulo 256: 0xFF at index 0, 0x00 at index 1 and 0x09 at
// index 10.
TEST(SecretFields, EmptyFieldsAreStoredAsTheirIndexes) {
  TransferSpec spec{};
  scramble_secret_fields(spec);
  EXPECT_EQ(bytes_of(spec.password), Bytes({0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
  EXPECT_EQ(bytes_of(spec.app_password), Bytes({0xFF, 0x00, 0x01, 0x02, 0x03}));
  unscramble_secret_fields(spec);
  EXPECT_EQ(bytes_of(spec.password), Bytes(11, 0));
  EXPECT_EQ(bytes_of(spec.app_password), Bytes(5, 0));
}

// Each pass fills both secret fields with one value, so the 256 passes cover every value at every
// index.
TEST(SecretFields, EveryByteAtEveryPositionComesBack) {
  for (int value = 0; value < 256; ++value) {
    TransferSpec spec{};
    std::memset(spec.password, value, sizeof spec.password);
    std::memset(spec.app_password, value, sizeof spec.app_password);
    set_fixed_text(spec.user_id, "QSECOFR");
    TransferSpec before = spec;
    scramble_secret_fields(spec);
    // Whole fields are compared because a single byte may stay the same: 0 at index 1 gives 0xFF +
    // 1, which is 0 again. With one value throughout, the other positions still change.
    EXPECT_NE(std::memcmp(spec.password, before.password, sizeof spec.password), 0);
    // ~value is a negative int here, so the cast brings it back to a byte: value 0 gives 0xFF + 3
    // = 0x02.
    EXPECT_EQ(static_cast<std::uint8_t>(spec.password[3]), static_cast<std::uint8_t>(~value + 3));
    EXPECT_EQ(fixed_text(spec.user_id), "QSECOFR");  // nothing else changes
    unscramble_secret_fields(spec);
    // memcmp over the whole record works because its byte-aligned fields leave no padding, and it
    // also shows that no neighbouring field was touched.
    EXPECT_EQ(std::memcmp(&spec, &before, sizeof spec), 0) << value;
  }
}

TEST(TransferSpecImage, SixteenBitValuesAreLittleEndianAtTheirOffsets) {
  TransferSpec spec{};
  // The two bytes differ, so a swapped order would be caught: 0x02 must come first, at 288.
  spec.criteria_count.set(0x0102);
  spec.trailing_zeros.set(1);
  spec.decimal_point = ',';
  std::array<std::uint8_t, sizeof(TransferSpec)> image;
  std::memcpy(image.data(), &spec, sizeof spec);
  EXPECT_EQ(image[288], 0x02);
  EXPECT_EQ(image[289], 0x01);
  EXPECT_EQ(image[286], 0x01);
  EXPECT_EQ(image[287], 0x00);
  EXPECT_EQ(image[282], ',');
}

TEST(TransferSpecFields, TextsAndTheLettersConsumersTest) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.view_name, "CUSTOMERS");  // 7 bytes: cut to 6 characters
  EXPECT_EQ(fixed_text(spec.view_name), "CUSTOM");
  EXPECT_EQ(spec.view_name[6], '\0');
  // With no terminator in the field, fixed_text must stop at its width of 11 and not run on into
  // the next field.
  std::memset(spec.member, 'M', sizeof spec.member);  // unterminated: read to the field's end
  EXPECT_EQ(fixed_text(spec.member), std::string(11, 'M'));

  set_fixed_text(spec.file_format, "6- ASCII Fixed Length");
  EXPECT_EQ(spec_format_number(spec), 6);
  // An empty text leaves a zero as the first character, which lies outside '0' to '7' and so gives
  // -1.
  set_fixed_text(spec.file_format, "");
  EXPECT_EQ(spec_format_number(spec), -1);
  set_fixed_text(spec.system_type, "System 36");
  EXPECT_TRUE(spec_is_system_36(spec));
  set_fixed_text(spec.system_type, "System 38");
  EXPECT_FALSE(spec_is_system_36(spec));
  // reset_spec stored "No" here, and only a first letter 'Y' counts as yes.
  EXPECT_FALSE(spec_skips_bad_records(spec));
  set_fixed_text(spec.skip_bad_records, "Yes");
  EXPECT_TRUE(spec_skips_bad_records(spec));

  // All four values are the opposite of the defaults, so an option that was not copied from the
  // record would show.
  spec.decimal_point = ',';
  spec.thousands_separator = '.';
  spec.leading_zeros.set(1);
  spec.trailing_zeros.set(0);
  NumericOptions numbers = spec_numeric_options(spec);
  EXPECT_EQ(numbers.decimal_point, ',');
  EXPECT_EQ(numbers.thousands_separator, '.');
  EXPECT_TRUE(numbers.leading_zeros);
  EXPECT_FALSE(numbers.trailing_zeros);
  EXPECT_FALSE(numbers.sign_column);
}

}  // namespace
}  // namespace fvx
