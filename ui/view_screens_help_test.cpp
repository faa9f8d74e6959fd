// Every help topic that the criteria editor, the numeric options form and
// the view editor push has its text in the shipped help file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/help_file.h"
#include "ui/criteria_editor.h"
#include "ui/criterion_entry.h"
#include "ui/numeric_options_form.h"
#include "ui/view_editor.h"
#include "ui/view_field_lists.h"
#include "ui/view_fields_screen.h"

namespace fvx {
namespace {

// Checks that the shipped help file has a non-empty text for each topic number in a fixed table.
// The test reads the file whole, parses it once and looks up the topics one after another. The
// table is kept by hand, so a new topic is covered only once it is added here.
constexpr int VIEW_SCREEN_TOPICS[] = {
    HELP_CRITERIA_LIST,          HELP_CRITERION_RELATION,       HELP_CRITERION_FIELD,
    HELP_CRITERION_COMPARISON,   HELP_CRITERION_VALUE,          HELP_CRITERIA_SAVE_QUESTION,
    HELP_DECIMAL_POINT_FIELD,    HELP_THOUSANDS_SEPARATOR_FIELD, HELP_LEADING_ZEROS_FIELD,
    HELP_TRAILING_ZEROS_FIELD,   HELP_VIEW_NAME_FIELD,          HELP_VIEW_TYPE_FIELD,
    HELP_VIEW_DESCRIPTION_FIELD, HELP_VIEW_LIBRARY_FIELD,       HELP_VIEW_FILE_FIELD,
    HELP_VIEW_MEMBER_FIELD,      HELP_OVERWRITE_VIEW_QUESTION,  HELP_DELETE_VIEW_QUESTION,
    HELP_VIEW_TYPE_ITEM,         HELP_VIEW_DESCRIPTION_ITEM,    HELP_ADD_VIEW_FIELD_ITEM,
    HELP_DELETE_VIEW_FIELD_ITEM, HELP_SAVE_VIEW_ITEM,           HELP_EXIT_VIEW_ITEM,
    HELP_VIEW_TYPE_LIST,         HELP_VIEW_DESCRIPTION_ENTRY,   HELP_SAVE_VIEW_QUESTION,
    HELP_EXIT_VIEW_QUESTION,     HELP_FILE_FIELDS_LIST,         HELP_VIEW_FIELDS_LIST,
    HELP_ADD_ALL_FIELDS_QUESTION, HELP_DELETE_FIELDS_LIST,
};

TEST(ViewScreensHelp, EveryTopicHasAText) {
  // Binary mode hands the parser the file's bytes without line end conversion.
  std::ifstream in(std::string(FERROVEX_TEST_SOURCE_DIR) + "/data/frvexhlp.hlp", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  const tk::HelpFile help = tk::HelpFile::parse(text.str());
  for (int topic : VIEW_SCREEN_TOPICS) {
    const tk::HelpTopic* found = help.find(topic);
    // Fatal, because the next check dereferences the pointer: the first missing topic ends the
    // test, while empty texts are all reported.
    ASSERT_NE(found, nullptr) << "topic " << topic;
    EXPECT_FALSE(found->lines.empty()) << "topic " << topic;
  }
}

}  // namespace
}  // namespace fvx
