// ".xfr" files: layout, criteria, scramble, mode, safe names and damaged files.
#include "specs/spec_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes file_bytes(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? bytes.value() : Bytes{};
}

void put_file(const std::string& name, const Bytes& bytes) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file.value().write_all(bytes));
}

SelectionCriterion criterion(int field, const char* name, int comparison, const char* value) {
  SelectionCriterion c{};
  c.field_number.set(static_cast<std::uint16_t>(field));
  set_fixed_text(c.field_name, name);
  c.value_present.set(1);
  c.comparison.set(static_cast<std::uint16_t>(comparison));
  c.relation.set(REL_AND);
  set_fixed_text(c.compare_value, value);
  c.reserved[3] = 0x5A;  // bytes without meaning come back too
  return c;
}

TransferSpec spec_named(const char* name, const char* view_type, int count) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.name, name);
  set_fixed_text(spec.view_type, view_type);
  set_fixed_text(spec.view_name, "CUSTRD");
  set_fixed_text(spec.system_type, "AS/400");
  spec.criteria_count.set(static_cast<std::uint16_t>(count));
  return spec;
}

// A header as another program might have written it: secret fields
// scrambled, the rest as given.
Bytes header_bytes(TransferSpec spec) {
  scramble_secret_fields(spec);
  const auto* p = reinterpret_cast<const std::uint8_t*>(&spec);
  return Bytes(p, p + sizeof spec);
}

Bytes criteria_bytes(const std::vector<SelectionCriterion>& criteria) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(criteria.data());
  return Bytes(p, p + criteria.size() * sizeof(SelectionCriterion));
}

class SpecFileTest : public testing::Test {
 protected:
  test::ScopedWorkingDirectory dir_;
};

TEST_F(SpecFileTest, ReadViewWithTwoCriteriaIsStoredIn426BytesAndComesBackByteForByte) {
  TransferSpec spec = spec_named("CUST", "Read", 2);
  set_fixed_text(spec.password, "SECRET");
  set_fixed_text(spec.app_password, "APW");
  const std::vector<SelectionCriterion> criteria = {criterion(1, "CUSNO", CMP_GREATER, "100"),
                                                   criterion(3, "STATE", CMP_EQUAL, "NY")};

  ASSERT_TRUE(write_spec_file("CUST.xfr", spec, criteria).ok());
  const Bytes stored = file_bytes("CUST.xfr");
  ASSERT_EQ(stored.size(), 426u);
  EXPECT_EQ(Bytes(stored.begin() + 290, stored.end()), criteria_bytes(criteria));
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 290), header_bytes(spec));
  EXPECT_NE(std::memcmp(stored.data() + 174, "SECRET", 6), 0) << "password stored in the clear";
  EXPECT_EQ(fixed_text(spec.password), "SECRET");  // plain again in memory

  struct stat st {};
  ASSERT_EQ(stat("CUST.xfr", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  TransferSpec loaded{};
  std::vector<SelectionCriterion> loaded_criteria;
  ASSERT_TRUE(read_spec_file("CUST.xfr", loaded, loaded_criteria).ok());
  EXPECT_EQ(std::memcmp(&loaded, &spec, sizeof spec), 0);
  EXPECT_EQ(criteria_bytes(loaded_criteria), criteria_bytes(criteria));
}

TEST_F(SpecFileTest, EmptySecretFieldsAreStoredScrambled) {
  TransferSpec spec = spec_named("EMPTY", "Enter", 0);
  ASSERT_TRUE(write_spec_file("EMPTY.xfr", spec, {}).ok());
  const Bytes stored = file_bytes("EMPTY.xfr");
  ASSERT_EQ(stored.size(), 290u);
  EXPECT_EQ(Bytes(stored.begin() + 174, stored.begin() + 185),
            Bytes({0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}));
  EXPECT_EQ(Bytes(stored.begin() + 242, stored.begin() + 247), Bytes({0xFF, 0x00, 0x01, 0x02, 0x03}));
}

TEST_F(SpecFileTest, ViewsOtherThanReadAreSavedWithoutCriteria) {
  const std::vector<SelectionCriterion> three = {criterion(1, "A", CMP_EQUAL, "1"), criterion(2, "B", CMP_EQUAL, "2"),
                                                 criterion(3, "C", CMP_EQUAL, "3")};
  for (const char* type : {"Enter", "Library"}) {
    TransferSpec spec = spec_named("ENT", type, 3);
    ASSERT_TRUE(write_spec_file("ENT.xfr", spec, three).ok());
    const Bytes stored = file_bytes("ENT.xfr");
    ASSERT_EQ(stored.size(), 290u) << type;
    EXPECT_EQ(stored[288], 0);
    EXPECT_EQ(stored[289], 0);
    EXPECT_EQ(spec.criteria_count.get(), 0) << "the count in memory follows the file";
  }
}

TEST_F(SpecFileTest, ACountAboveTheCriteriaHeldIsBroughtDownToThem) {
  TransferSpec spec = spec_named("RD", "Read", 5);
  ASSERT_TRUE(write_spec_file("RD.xfr", spec, std::vector{criterion(1, "A", CMP_EQUAL, "1")}).ok());
  EXPECT_EQ(file_bytes("RD.xfr").size(), 290u + 68u);
  EXPECT_EQ(spec.criteria_count.get(), 1);
}

TEST_F(SpecFileTest, LibraryViewIsLoadedWithoutCriteriaAndKeepsItsCount) {
  TransferSpec spec = spec_named("LIB", "Library", 2);
  Bytes file = header_bytes(spec);
  const Bytes records = criteria_bytes({criterion(1, "A", CMP_EQUAL, "1"), criterion(2, "B", CMP_EQUAL, "2")});
  file.insert(file.end(), records.begin(), records.end());
  put_file("LIB.xfr", file);

  TransferSpec loaded{};
  std::vector<SelectionCriterion> criteria = {criterion(9, "OLD", CMP_EQUAL, "x")};
  ASSERT_TRUE(read_spec_file("LIB.xfr", loaded, criteria).ok());
  EXPECT_TRUE(criteria.empty());
  EXPECT_EQ(loaded.criteria_count.get(), 2);
}

TEST_F(SpecFileTest, ANameWithAPathSeparatorIsRefusedAndNothingIsWritten) {
  std::filesystem::create_directory("sub");
  for (const char* file : {"sub/X.xfr", "../X.xfr", "..\\X.xfr", "/tmp/X.xfr"}) {
    TransferSpec spec = spec_named("X", "Enter", 0);
    const SpecFileResult result = write_spec_file(file, spec, {});
    EXPECT_EQ(result.message, Msg::ERROR_OPENING_FILE) << file;
    EXPECT_EQ(result.error, SPEC_NAME_INVALID_ERROR);
  }
  EXPECT_FALSE(std::filesystem::exists("sub/X.xfr"));
  EXPECT_FALSE(std::filesystem::exists("../X.xfr"));
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

TEST_F(SpecFileTest, ANameFindsItsFileWhateverTheCaseAsOnDos) {
  std::ofstream("CUST.XFR") << "x";
  std::ofstream("ord.xfr") << "x";
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"CUST", "CUST.XFR"}, {"cust", "CUST.XFR"}, {"ord", "ord.xfr"},
      {"NEW", "NEW.xfr"},   {"../CUST", "../CUST.xfr"},
  };
  for (const auto& c : cases) EXPECT_EQ(existing_spec_file_name(c.name), c.file) << c.name;
}

TEST_F(SpecFileTest, AFailedWriteReportsMessage43AndLeavesThePasswordsPlain) {
  TransferSpec old = spec_named("FULL", "Read", 0);
  ASSERT_TRUE(write_spec_file("FULL.xfr", old, {}).ok());
  const Bytes before = file_bytes("FULL.xfr");
  TransferSpec spec = spec_named("FULL", "Read", 0);
  set_fixed_text(spec.password, "PW");
  set_fixed_text(spec.app_password, "AP");
  SpecFileResult result;
  {
    // The disk is full after 100 bytes.
    test::FileSizeLimit full(100);
    ASSERT_TRUE(full.set());
    result = write_spec_file("FULL.xfr", spec, {});
  }
  EXPECT_EQ(result.message, Msg::ERROR_WRITING_FILE);
  EXPECT_EQ(result.error, EFBIG);
  EXPECT_EQ(fixed_text(spec.password), "PW");
  EXPECT_EQ(fixed_text(spec.app_password), "AP");
  EXPECT_EQ(file_bytes("FULL.xfr"), before) << "the old file is whole";
}

// In a directory others can write, what they put at the file's name never
// receives the passwords: the save fails with message 62 and the system
// error number, and their file or link is as it was.
TEST_F(SpecFileTest, APlantedLinkOrAnotherUsersFileNeverReceivesTheSpecification) {
  put_file("theirs.txt", Bytes{'t'});
  struct Case {
    const char* name;
    bool (*plant)();
    int error;
  } const cases[] = {
      {"link to their file", [] { return symlink("theirs.txt", "CUSTVAR.xfr") == 0; }, ELOOP},
      {"link to a file they hope for", [] { return symlink("wanted.txt", "CUSTVAR.xfr") == 0; }, ELOOP},
      {"their file open to all",
       [] {
         put_file("CUSTVAR.xfr", Bytes{'t'});
         return chmod("CUSTVAR.xfr", 0666) == 0 && geteuid() == 0 && chown("CUSTVAR.xfr", 65534, 65534) == 0;
       },
       EPERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("CUSTVAR.xfr");
    if (!c.plant()) {
      std::cout << "skipped (another user's file needs root): " << c.name << "\n";
      continue;
    }
    TransferSpec spec = spec_named("CUSTVAR", "Read", 0);
    set_fixed_text(spec.password, "SECRET");
    const SpecFileResult result = write_spec_file("CUSTVAR.xfr", spec, {});
    EXPECT_EQ(result.message, Msg::ERROR_OPENING_FILE);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(spec_file_failure_text(result, "CUSTVAR.xfr"),
              "Error " + std::to_string(c.error) + " Opening File CUSTVAR.xfr");
    EXPECT_EQ(file_bytes("theirs.txt"), Bytes{'t'});
    EXPECT_FALSE(std::filesystem::exists("wanted.txt"));
    if (!std::filesystem::is_symlink("CUSTVAR.xfr")) {
      EXPECT_EQ(file_bytes("CUSTVAR.xfr"), Bytes{'t'});
    }
  }
  // Their file gone, the user's own save works and is private.
  std::filesystem::remove("CUSTVAR.xfr");
  TransferSpec spec = spec_named("CUSTVAR", "Read", 0);
  ASSERT_TRUE(write_spec_file("CUSTVAR.xfr", spec, {}).ok());
  struct stat st {};
  ASSERT_EQ(stat("CUSTVAR.xfr", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SpecFileTest, AFailedLoadLeavesTheSpecificationAsItWas) {
  TransferSpec read_view = spec_named("RD", "Read", 2);
  Bytes one_criterion_short = header_bytes(read_view);
  const Bytes one = criteria_bytes({criterion(1, "A", CMP_EQUAL, "1")});
  one_criterion_short.insert(one_criterion_short.end(), one.begin(), one.end());
  put_file("SHORTCRT.xfr", one_criterion_short);
  put_file("SHORTHDR.xfr", Bytes(289, 0));

  const struct {
    const char* file;
    Msg message;
  } cases[] = {{"MISSING.xfr", Msg::ERROR_OPENING_FILE},
               {"SHORTHDR.xfr", Msg::ERROR_READING_FILE},
               {"SHORTCRT.xfr", Msg::ERROR_READING_FILE}};
  for (const auto& c : cases) {
    TransferSpec spec = spec_named("KEEP", "Read", 1);
    const TransferSpec before = spec;
    std::vector<SelectionCriterion> criteria = {criterion(4, "KEPT", CMP_LESS, "9")};
    const SpecFileResult result = read_spec_file(c.file, spec, criteria);
    EXPECT_EQ(result.message, c.message) << c.file;
    EXPECT_EQ(std::memcmp(&spec, &before, sizeof spec), 0) << c.file;
    ASSERT_EQ(criteria.size(), 1u);
    EXPECT_EQ(fixed_text(criteria[0].field_name), "KEPT");
  }
  TransferSpec spec{};
  std::vector<SelectionCriterion> criteria;
  EXPECT_EQ(read_spec_file("MISSING.xfr", spec, criteria).error, ENOENT);
}

TEST_F(SpecFileTest, TheBatchReaderInsistsOnTheExactLengthForAnyViewType) {
  const Bytes two = criteria_bytes({criterion(1, "A", CMP_EQUAL, "1"), criterion(2, "B", CMP_EQUAL, "2")});
  const struct {
    const char* view_type;
    int count;
    std::size_t criteria_bytes;  // bytes of `two` behind the header
    std::optional<Msg> message;
    std::size_t criteria_read;
  } cases[] = {
      {"Read", 2, 136, {}, 2},
      {"Read", 2, 135, Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, 0},
      {"Read", 2, 68, Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, 0},
      {"Library", 2, 136, {}, 2},
      {"Library", 1, 136, Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, 0},
      {"Enter", 1, 68, {}, 1},
      {"Read", 0, 136, {}, 0},
      {"Read", -3, 136, {}, 0},
  };
  for (const auto& c : cases) {
    TransferSpec spec = spec_named("B", c.view_type, c.count);
    Bytes file = header_bytes(spec);
    file.insert(file.end(), two.begin(), two.begin() + static_cast<std::ptrdiff_t>(c.criteria_bytes));
    put_file("B.xfr", file);

    auto opened = dos::File::open("B.xfr", dos::OpenMode::Read);
    ASSERT_TRUE(opened.ok());
    TransferSpec header{};
    ASSERT_TRUE(read_batch_spec_header(opened.value(), header).ok());
    std::vector<SelectionCriterion> criteria;
    EXPECT_EQ(read_batch_spec_criteria(opened.value(), header, criteria).message, c.message)
        << c.view_type << " " << c.count << " " << c.criteria_bytes;
    EXPECT_EQ(criteria.size(), c.criteria_read);
    if (c.criteria_read == 2) {
      EXPECT_EQ(criteria_bytes(criteria), two);
    }
  }
}

TEST_F(SpecFileTest, TheBatchReaderNeedsTheWholeHeader) {
  put_file("S.xfr", Bytes(200, 'x'));
  auto opened = dos::File::open("S.xfr", dos::OpenMode::Read);
  ASSERT_TRUE(opened.ok());
  TransferSpec header{};
  EXPECT_EQ(read_batch_spec_header(opened.value(), header).message, Msg::RUN_LOG_ERROR_READING_SPEC);
}

}  // namespace
}  // namespace fvx
