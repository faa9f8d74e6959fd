#include "toolkit/messages.h"

#include <gtest/gtest.h>

namespace fvx::tk {
namespace {

TEST(Messages, LookupAndFormatting) {
  EXPECT_STREQ(message_text(0), "Ferrovex File Transfer");
  EXPECT_STREQ(message_text(-1), "");
  EXPECT_STREQ(message_text(MESSAGE_COUNT), "");
  EXPECT_EQ(format_message(62, 2, "SIGNON.DAT"), "Error 2 Opening File SIGNON.DAT");
}

}  // namespace
}  // namespace fvx::tk
