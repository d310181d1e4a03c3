#pragma once
// ItemType: the goods and pseudo-items that can sit in a stack. The numeric values are
// written into the map save file and the profile: never change or reuse one.
// Goods are real items from MONEY upward; NONE and ALL never get a pool or a price.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class ItemType : int32_t {
  NONE = -1,              // no item
  ALL = 0,                // not goods: the unset value of a shopper's current goods
  MONEY = 1,              // a money bundle
  BOX = 2,                // a packed box
  KHOAI_TAY = 3,          // potato
  TRUNG_GA = 4,           // chicken egg
  KHOAI_TAY_NGHIEN = 5,   // mashed potato
  LUA_MY = 6,             // wheat
  BOT_MY = 7,             // flour
  CAFE = 8,               // coffee
  CACHUA = 9,             // tomato
  NGO = 10,               // corn
  CAROT = 11,             // carrot
  BAPCAI = 12,            // cabbage
  TAO = 13,               // apple
  CAM = 14,               // orange
  SUA = 15,               // milk
  THIT_HEO = 16,          // pork
  SOT_CA_CHUA = 17,       // tomato sauce
  KHOAI_TAY_CHIEN = 18,   // french fries
  CAFE_XAY = 19,          // ground coffee
  BONG_NGO = 20,          // popcorn
  NUOCEP_CAM = 21,        // orange juice
  NUOCEP_TAO_CAROT = 22,  // apple and carrot juice
  BANH_MY = 23,           // bread
  CAFE_SUA = 24,          // milk coffee
  PIZZA = 25,             // pizza
  HAMBURGER = 26,         // hamburger
  SPAGETI = 27,           // spaghetti
  SALAD = 28,             // salad
  NUOCEP_TAO = 29,        // apple juice
  SANDWICH = 30,          // sandwich
  PUDDING = 31,           // pudding
  CHEESE = 32,            // cheese
  KEM = 33,               // ice cream
  XUC_XICH = 34,          // sausage
  HOT_DOG = 35,           // hot dog
  CUP_CAKE = 36,          // cup cake
  CACAO_XAY = 37,         // ground cocoa
  SOCOLA = 38,            // chocolate
  BANH_KEM_SOCOLA = 39,   // chocolate cake
};

template <>
struct EnumNames<ItemType> {
  static constexpr std::array<std::pair<ItemType, std::string_view>, 41> table{{
      {ItemType::NONE, "NONE"},
      {ItemType::ALL, "ALL"},
      {ItemType::MONEY, "MONEY"},
      {ItemType::BOX, "BOX"},
      {ItemType::KHOAI_TAY, "KHOAI_TAY"},
      {ItemType::TRUNG_GA, "TRUNG_GA"},
      {ItemType::KHOAI_TAY_NGHIEN, "KHOAI_TAY_NGHIEN"},
      {ItemType::LUA_MY, "LUA_MY"},
      {ItemType::BOT_MY, "BOT_MY"},
      {ItemType::CAFE, "CAFE"},
      {ItemType::CACHUA, "CACHUA"},
      {ItemType::NGO, "NGO"},
      {ItemType::CAROT, "CAROT"},
      {ItemType::BAPCAI, "BAPCAI"},
      {ItemType::TAO, "TAO"},
      {ItemType::CAM, "CAM"},
      {ItemType::SUA, "SUA"},
      {ItemType::THIT_HEO, "THIT_HEO"},
      {ItemType::SOT_CA_CHUA, "SOT_CA_CHUA"},
      {ItemType::KHOAI_TAY_CHIEN, "KHOAI_TAY_CHIEN"},
      {ItemType::CAFE_XAY, "CAFE_XAY"},
      {ItemType::BONG_NGO, "BONG_NGO"},
      {ItemType::NUOCEP_CAM, "NUOCEP_CAM"},
      {ItemType::NUOCEP_TAO_CAROT, "NUOCEP_TAO_CAROT"},
      {ItemType::BANH_MY, "BANH_MY"},
      {ItemType::CAFE_SUA, "CAFE_SUA"},
      {ItemType::PIZZA, "PIZZA"},
      {ItemType::HAMBURGER, "HAMBURGER"},
      {ItemType::SPAGETI, "SPAGETI"},
      {ItemType::SALAD, "SALAD"},
      {ItemType::NUOCEP_TAO, "NUOCEP_TAO"},
      {ItemType::SANDWICH, "SANDWICH"},
      {ItemType::PUDDING, "PUDDING"},
      {ItemType::CHEESE, "CHEESE"},
      {ItemType::KEM, "KEM"},
      {ItemType::XUC_XICH, "XUC_XICH"},
      {ItemType::HOT_DOG, "HOT_DOG"},
      {ItemType::CUP_CAKE, "CUP_CAKE"},
      {ItemType::CACAO_XAY, "CACAO_XAY"},
      {ItemType::SOCOLA, "SOCOLA"},
      {ItemType::BANH_KEM_SOCOLA, "BANH_KEM_SOCOLA"},
  }};
};

// Resource name of the goods' item template under "Item/": the value with a leading "0"
// below 10, then the member's name ("01MONEY", "16THIT_HEO").
std::string ItemTemplateName(ItemType type);

}  // namespace sf
