#pragma once
// ItemType: the goods and pseudo-items that can sit in a stack. The numeric values are
// written into the map save file and the profile: never change or reuse one.
// Goods are real items from MONEY upward; NONE and ALL never get a pool or a price.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(ItemType, int32_t,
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
);

// Resource name of the goods' item template under "Item/": the value with a leading "0"
// below 10, then the member's name ("01MONEY", "16THIT_HEO").
std::string ItemTemplateName(ItemType type);

}  // namespace sf
