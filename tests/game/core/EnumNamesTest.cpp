/*
 * Checks the tables that tie enum members to their names, in both directions: value to name and
 * name to value. The item types are walked as one unbroken run of numbers, while other
 * enumerations are compared with literal lists through a shared helper. Lookups that must fail are
 * tested beside them, as are the text form of item templates and the default date.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/GameObjectOther.h"
#include "game/core/HumanType.h"
#include "game/core/ItemType.h"
#include "game/core/LocationType.h"
#include "game/core/ShowResultADS.h"
#include "game/core/TypeCostUpgrade.h"
#include "game/core/TypeZoom.h"

namespace sf::test {
namespace {

TEST(ItemTypeNames, FortyOneMembersFromMinusOneToThirtyNineEachNameRoundTrips) {
  const auto& table = EnumNames<ItemType>::table;
  ASSERT_EQ(table.size(), 41u);
  int expected = -1;
  // The counter starts at -1 and rises by one per row, so a gap, a repeat or a swapped row fails
  // where it occurs; 41 rows end at 39.
  for (const auto& [member, name] : table) {
    EXPECT_EQ(static_cast<int>(member), expected++) << name;
    EXPECT_EQ(EnumParse<ItemType>(name), member) << name;
    EXPECT_EQ(EnumName(member), name);
  }
}

TEST(ItemTypeNames, StoredValuesKeepTheirNames) {
  // Values written in saved data; a change here breaks every existing save.
  struct Case { int value; std::string_view name; };
  const Case cases[] = {{-1, "NONE"},     {0, "ALL"},         {1, "MONEY"},        {2, "BOX"},
                        {3, "KHOAI_TAY"}, {9, "CACHUA"},      {16, "THIT_HEO"},    {21, "NUOCEP_CAM"},
                        {27, "SPAGETI"},  {33, "KEM"},        {39, "BANH_KEM_SOCOLA"}};
  for (const auto& c : cases) EXPECT_EQ(EnumName(static_cast<ItemType>(c.value)), c.name) << c.value;
}

TEST(ItemTypeNames, TemplateNameIsTwoDigitValueThenName) {
  struct Case { ItemType type; const char* name; };
  // A one-digit value is padded with a zero, so 9 gives "09CACHUA", while 10 is the first that
  // needs no padding.
  const Case cases[] = {{ItemType::MONEY, "01MONEY"},
                        {ItemType::CACHUA, "09CACHUA"},
                        {ItemType::NGO, "10NGO"},
                        {ItemType::THIT_HEO, "16THIT_HEO"},
                        {ItemType::BANH_KEM_SOCOLA, "39BANH_KEM_SOCOLA"}};
  for (const auto& c : cases) EXPECT_EQ(ItemTemplateName(c.type), c.name);
}

TEST(EnumNamesLookup, UnknownNamesAndValuesAreRefused) {
  EXPECT_EQ(EnumParse<ItemType>("khoai_tay"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(EnumParse<ItemType>(""), std::nullopt);
  EXPECT_EQ(EnumParse<ItemType>("KHOAI_TAY "), std::nullopt);
  // 40 is the first value past the last item type. EnumName answers with empty text, whereas
  // EnumToString falls back to the number, so an unknown value can still be printed.
  EXPECT_EQ(EnumName(static_cast<ItemType>(40)), "");
  EXPECT_EQ(EnumToString(static_cast<ItemType>(40)), "40");
  EXPECT_EQ(EnumToString(static_cast<EventID>(-3)), "-3");
  EXPECT_FALSE(EnumIsDefined(static_cast<HumanType>(0)));  // characters have no kind 0
  EXPECT_TRUE(EnumNames<GameObjectOther>::table.empty());
}

// Demands an exact match: equal sizes rule out extra table rows, and the loop looks up each listed
// pair in both directions. A missing name leaves the helper at ASSERT_TRUE, before the empty
// optional would be dereferenced.
template <class E>
void ExpectMembers(std::initializer_list<std::pair<int, std::string_view>> members) {
  EXPECT_EQ(EnumNames<E>::table.size(), members.size());
  for (const auto& [value, name] : members) {
    EXPECT_EQ(EnumName(static_cast<E>(value)), name) << value;
    auto parsed = EnumParse<E>(name);
    ASSERT_TRUE(parsed) << name;
    EXPECT_EQ(static_cast<int>(*parsed), value) << name;
  }
}

TEST(EnumNamesLookup, EveryEnumerationHasItsFixedValues) {
  ExpectMembers<LocationType>({{-1, "NONE"}, {0, "MAP"}, {1, "BUILD"}, {2, "CASHIER"}, {3, "SHELVES"},
                               {4, "MACHINE"}, {5, "TRASH"}, {6, "ATM"}, {7, "CAR"}, {8, "NEXTMAP"}});
  ExpectMembers<HumanType>({{-1, "NONE"}, {1, "PLAYER"}, {2, "SHELVES"}, {3, "CASHER"}, {4, "FARMER"},
                            {5, "CHEF"}, {6, "CUSTOMER"}, {7, "THIEF"}});
  ExpectMembers<EventID>({{0, "None"}, {1, "UPDATE_MONEY"}, {2, "UPDATE_STACK_PLAYER"}, {3, "UPDATE_STAFF"},
                          {4, "UPDATE_MACHINE"}, {5, "ACTIVE_PHONE_CAR"}, {6, "DISABLE_PHONE_CAR"},
                          {7, "BONUS_BOOSTER"}});
  ExpectMembers<TypeCostUpgrade>({{-1, "FREE"}, {0, "ADS"}, {1, "MONEY"}});
  ExpectMembers<TypeZoom>({{0, "NONE"}, {1, "ZOOMIN"}, {2, "ZOOMOUT"}});
  ExpectMembers<ShowResultADS>({{0, "Failed"}, {1, "Skipped"}, {2, "Finished"}});
}

TEST(GameConfigValues, NeverDateIsSeventhOfJuly2020AsAPlainCalendarValue) {
  EXPECT_EQ(GameConfig::defaultDate.kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(GameConfig::defaultDate.ToIsoString(), "2020-07-07T00:00:00");
  EXPECT_EQ(GameConfig::defaultDate, DateTime::FromCalendar(2020, 7, 7));
}

}  // namespace
}  // namespace sf::test
