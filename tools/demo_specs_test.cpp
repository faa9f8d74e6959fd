// The shipped demonstration files are what the program writes, and read back.
#include "tools/demo_specs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "dos/files.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

// Writes the demonstration batch into a scratch working directory, then compares it byte for byte
// with the shipped copies and reads its specifications back. The comparison needs
// FERROVEX_SOURCE_DIR to name the source tree.
TEST(DemoSpecs, TheShippedFilesAreWhatTheProgramWrites) {
  const char* source = std::getenv("FERROVEX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  // The working directory changes just below, so the variable should hold an absolute path.
  const std::string data = std::string(source) + "/data/";
  test::ScopedWorkingDirectory dir;
  ASSERT_TRUE(write_demo_files());
  for (const auto& name : demo_file_names()) {
    auto written = dos::read_whole_file(name);
    auto shipped = dos::read_whole_file(data + name);
    ASSERT_TRUE(written.ok()) << name;
    ASSERT_TRUE(shipped.ok()) << data + name << " is missing";
    EXPECT_EQ(written.value(), shipped.value())
        << name << " differs from what the program writes; regenerate with fvx_demo_specs " << data;
  }
}

TEST(DemoSpecs, EverySpecificationReadsBackWithItsCriteria) {
  test::ScopedWorkingDirectory dir;
  ASSERT_TRUE(write_demo_files());
  int with_criteria = 0;
  for (const auto& name : demo_file_names()) {
    // Skips the list and the upload file. The length test comes first because size() - 4 would
    // wrap round for a shorter name.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xfr") continue;
    TransferSpec spec{};
    std::vector<SelectionCriterion> criteria;
    ASSERT_TRUE(read_spec_file(name, spec, criteria).ok()) << name;
    EXPECT_EQ(spec_file_name(fixed_text(spec.name)), name);
    EXPECT_EQ(fixed_text(spec.password), "FVXPASS");
    EXPECT_EQ(criteria.size(), static_cast<std::size_t>(spec_criteria_count(spec)));
    with_criteria += criteria.empty() ? 0 : 1;
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    // The specifications carry passwords, so only the owner may read or write them.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  // ORDFIX is the one specification with a criterion.
  EXPECT_EQ(with_criteria, 1);
}

}  // namespace
}  // namespace fvx
