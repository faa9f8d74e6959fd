// The current item list and the slots a menu parks lists in.
#include "toolkit/item_list.h"

#include <gtest/gtest.h>

namespace fvx::tk {
namespace {

std::vector<std::string> texts(const ItemList& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.text);
  return out;
}

TEST(ItemList, FreshListsAndSlotsGiveTheListsBack) {
  item_list() = make_items({"Log On", "Run Transfer", "Exit Ferrovex"});
  store_item_list(1);  // the main bar's list, kept aside
  EXPECT_TRUE(item_list().empty());
  item_list() = make_items({"Run Transfer", "Edit Transfer Spec"});
  {
    FreshItemList fresh;  // a pick list of its own
    EXPECT_TRUE(item_list().empty());
    item_list() = make_items({"System 36", "System 38", "AS/400"});
  }
  EXPECT_EQ(texts(item_list()), (std::vector<std::string>{"Run Transfer", "Edit Transfer Spec"}));
  take_item_list(1);
  EXPECT_EQ(texts(item_list()), (std::vector<std::string>{"Log On", "Run Transfer", "Exit Ferrovex"}));
  EXPECT_EQ(item_list()[2].value, 3);
  take_item_list(1);  // the slot was emptied by taking it
  EXPECT_TRUE(item_list().empty());
}

}  // namespace
}  // namespace fvx::tk
