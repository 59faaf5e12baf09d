// The shop's side of the bicycles: every bicycle of the catalog for sale
// with its own look, stats and price, and a bad entry named and defaulted.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/assets/BicycleLook.h"
#include "content/data/BicycleShop.h"
#include "content/data/BicycleTuning.h"
#include "tests/support/EngineTest.h"

namespace {

using content::BicycleShop;
using content::BicycleShopEntry;

// Each bicycle file a test needs is written as text into the test's own data folder, so bad
// entries can be tried without touching the shipped catalog.
class BicycleShopTest : public spokes::test::EngineTest {
 protected:
  std::string Write(const std::string& text) {
    std::string path = data_->str() + "/bicycles.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed back for loading.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(BicycleShopTest, EveryShippedBicycleHasItsOwnLookStatsAndPrice) {
  std::vector<BicycleShopEntry> shop;
  std::vector<std::string> errors;
  ASSERT_TRUE(BicycleShop::Load(content::BicycleCatalog::DefaultPath(), shop, errors))
      << errors.front();
  const auto& catalog = content::BicycleCatalog::All();
  // The loop below pairs the two lists by index, so their sizes must agree before catalog[i] is
  // read.
  ASSERT_EQ(shop.size(), catalog.size());
  ASSERT_GE(shop.size(), 6u);
  std::set<std::string> titles, looks, stats;
  std::set<int> prices;
  for (size_t i = 0; i < shop.size(); ++i) {
    titles.insert(shop[i].title);
    // Counts the name of the look that is handed back, not the catalog's string, so two strings
    // leading to one look count once.
    looks.insert(content::LookNamed(catalog[i].look).name);
    // The slashes keep different stats apart: 1, 23, 4 and 12, 3, 4 would both read 1234 without
    // them.
    stats.insert(std::to_string(shop[i].speed) + "/" + std::to_string(shop[i].control) + "/" +
                 std::to_string(shop[i].grip));
    prices.insert(shop[i].price);
  }
  EXPECT_EQ(titles.size(), shop.size());
  EXPECT_EQ(looks.size(), shop.size()) << "a bicycle without a look of its own";
  EXPECT_EQ(stats.size(), shop.size());
  EXPECT_EQ(prices.size(), shop.size());
  EXPECT_FALSE(shop.front().locked) << "every player owns the first";
  for (size_t i = 1; i < shop.size(); ++i)
    EXPECT_TRUE(shop[i].locked && shop[i].price > 0) << shop[i].title;
}

TEST_F(BicycleShopTest, ABadEntryIsNamedAndTakesTheDefaultsWhileTheOthersLoad) {
  std::vector<BicycleShopEntry> shop;
  std::vector<std::string> errors;
  EXPECT_FALSE(
      BicycleShop::Load(Write(R"({"bicycles": [{"name": "A", "shop": {"price": 5, "locked": true}},
                             {"name": "B", "shop": {"speed": 140, "price": 9}},
                             {"name": "C", "shop": {"price": 700}}]})"),
                        shop, errors));
  ASSERT_EQ(shop.size(), 3u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "bicycles.json: bicycles[1] \"B\".shop.speed: expected a whole number from 0 to 100");
  // The entry asks to be locked, so this shows that its place in the list wins over its own flag.
  EXPECT_FALSE(shop[0].locked) << "the first is always owned";
  EXPECT_EQ(shop[1].title, "B");
  // B's price of 9 is not the value at fault, yet it is dropped along with the speed of 140.
  EXPECT_EQ(shop[1].price, BicycleShopEntry().price);
  EXPECT_EQ(shop[2].price, 700);
}

}  // namespace
