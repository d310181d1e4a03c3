#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/Helper.h"
#include "game/core/ItemType.h"
#include "game/core/MultiKeyDictionary.h"

namespace sf::test {
namespace {

TEST(HelperShuffle, KeepsEveryElementAndEmptiesTheInput) {
  Random::Seed(11);
  std::vector<int> input{1, 2, 3, 4, 5};
  std::vector<int> out = Helper::Shuffle(input);
  EXPECT_TRUE(input.empty());
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));

  std::vector<int> none;
  EXPECT_TRUE(Helper::Shuffle(none).empty());
}

TEST(HelperShuffle, SameSeedSameOrderAndEveryOrderAsLikely) {
  auto shuffled = [](uint64_t seed) {
    Random::Seed(seed);
    std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
    return Helper::Shuffle(list);
  };
  EXPECT_EQ(shuffled(5), shuffled(5));

  // 6000 shuffles of three: each of the six orders about 1000 times. A biased pick
  // (such as never choosing the last index) leaves orders out or skews them far.
  Random::Seed(3);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> list{0, 1, 2};
    ++seen[Helper::Shuffle(list)];
  }
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST(MultiKeyDictionaryTest, IndexerMakesTheInnerMapContainsKeyMakesNothing) {
  MultiKeyDictionary<int, ItemType, int> dict;
  EXPECT_FALSE(dict.ContainsKey(7, ItemType::CAFE));
  EXPECT_EQ(dict.Count(), 0u);  // looking did not make an entry

  EXPECT_TRUE(dict[3].empty());
  EXPECT_EQ(dict.Count(), 1u);  // the indexer stored it
  EXPECT_FALSE(dict.ContainsKey(3, ItemType::CAFE));

  dict[3][ItemType::CAFE] = 2;
  EXPECT_TRUE(dict.ContainsKey(3, ItemType::CAFE));
  EXPECT_FALSE(dict.ContainsKey(3, ItemType::SUA));
  EXPECT_EQ(dict[3][ItemType::CAFE], 2);
}

}  // namespace
}  // namespace sf::test
