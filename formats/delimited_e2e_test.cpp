// Comma-delimited uploads end to end: `emu5250 run -- ferrovex /BLIST` in a
// private working directory sends a PC file of lines that leave out their
// trailing fields into the Enter view CUSTEN, and the records the simulated
// host stored are compared with what each line stands for.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/host_records.h"
#include "e2e/text_files.h"

namespace fvx {
namespace {

// CUSTEN's fields: CUSTNO (zoned), NAME, CITY, STATE (character), BALANCE
// (packed, 2 decimals), CRLIMIT (binary, 2 decimals). The stored record
// also holds the file's fields that the view lacks, at the host's defaults
// (ORDCOUNT, DISCOUNT and a character field).
const struct ShortLine {
  const char* what;
  const char* line;
  const char* stored;
} SHORT_LINES[] = {
    {"every field", "2101,ALL SIX,OSLO,MN,1.25,500\r\n",
     "[2101,\"ALL SIX\",\"OSLO\",\"MN\",1.25,500.00,0,0.000,\"\"]"},
    {"one field", "2102\r\n", "[2102,\"\",\"\",\"\",0.00,0.00,0,0.000,\"\"]"},
    {"all but the last", "2103,NO LIMIT,ERIE,PA,-12.5\r\n",
     "[2103,\"NO LIMIT\",\"ERIE\",\"PA\",-12.50,0.00,0,0.000,\"\"]"},
    {"a character field ends the line", "2104,NAME AND CITY,AMES\r\n",
     "[2104,\"NAME AND CITY\",\"AMES\",\"\",0.00,0.00,0,0.000,\"\"]"},
    {"a quoted field followed by CR", "2105,\"QUOTED, NAME\"\r\n",
     "[2105,\"QUOTED, NAME\",\"\",\"\",0.00,0.00,0,0.000,\"\"]"},
    {"a comma, then the line end", "2106,TRAILING COMMA,\r\n",
     "[2106,\"TRAILING COMMA\",\"\",\"\",0.00,0.00,0,0.000,\"\"]"},
};

TEST(DelimitedEndToEnd, LinesWithoutTheirTrailingFieldsUploadWithBlanksAndZeros) {
  test::BatchRun run;
  ASSERT_TRUE(run.ready());
  std::string file;
  std::string stored;
  for (const auto& c : SHORT_LINES) {
    file += c.line;
    stored += std::string(c.stored) + "\n";
  }
  ASSERT_TRUE(test::write_text(run.directory() + "/SHORT.CSV", file));
  run.save("SHORT", test::upload("CUSTEN", "0- Variable Length Fields", "SHORT.CSV"));
  const test::RunResult result = run.run_list("SHORT\r\n", {.trace = false});
  ASSERT_EQ(result.exit_code, 0) << result.error_output;
  EXPECT_NE(result.log.find("Transfer Specification SHORT.xfr Successfully Completed\n" +
                            std::to_string(std::size(SHORT_LINES)) + " Records Transferred"),
            std::string::npos)
      << result.log;
  const std::optional<std::string> records = test::member_records(run.directory() + "/host.db", "CUSTNEW");
  ASSERT_TRUE(records.has_value()) << "sqlite3 reads the host database";
  EXPECT_EQ(*records, stored);
}

// More fields than the record has still end the upload, skipping or not.
TEST(DelimitedEndToEnd, ALineWithMoreFieldsThanTheRecordEndsTheUploadWith3006) {
  test::BatchRun run;
  ASSERT_TRUE(run.ready());
  ASSERT_TRUE(test::write_text(run.directory() + "/LONG.CSV", "2201,SEVEN,OSLO,MN,1.25,500,EXTRA\r\n"));
  run.save("LONG", test::upload("CUSTEN", "0- Variable Length Fields", "LONG.CSV"));
  const test::RunResult result = run.run_list("LONG\r\n", {.trace = false});
  ASSERT_EQ(result.exit_code, 0) << result.error_output;
  EXPECT_NE(result.log.find("Error 3006 Occurred During Transfer for LONG.xfr\n0 Records Transferred"),
            std::string::npos)
      << result.log;
  const std::optional<std::string> records = test::member_records(run.directory() + "/host.db", "CUSTNEW");
  ASSERT_TRUE(records.has_value()) << "sqlite3 reads the host database";
  EXPECT_EQ(*records, "");
}

}  // namespace
}  // namespace fvx
