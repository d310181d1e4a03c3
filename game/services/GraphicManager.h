#pragma once
// GraphicManager: the goods pictures the screens show (the phone order's lines, the
// customers' and machines' panels), by goods type. It lives in the boot scene and
// survives scene changes.
//
// sprIconItems is indexed by the ItemType value. Code may fill it; a list left empty
// when the manager wakes is sized to every goods type and each picture is asked of
// pictureOfGoods (the screens connect it: they bake it from the goods' look) the first
// time a screen wants it, so the start waits for none of them.

#include <memory>
#include <vector>

#include "engine/core/Hook.h"
#include "game/core/Singleton.h"
#include "game/core/ItemType.h"

namespace sf {

struct Sprite;

class GraphicManager : public LiveInstance<GraphicManager> {
public:
  SF_COMPONENT(GraphicManager)

  std::vector<std::shared_ptr<const Sprite>> sprIconItems;  // by ItemType value

  // Makes the picture of a goods type (nullptr when it has none).
  static inline Hook<std::shared_ptr<const Sprite>(ItemType)> pictureOfGoods;

  // The picture at position itemType; the first picture for NONE or a value beyond the
  // list; nullptr when the list is empty.
  std::shared_ptr<const Sprite> GetSprIconItem(ItemType itemType);

  void Awake() override;

private:
  std::vector<bool> isLooked;  // a left-empty entry was already asked for
  bool isBaking = false;       // the list was left empty: entries are baked when asked
};

}  // namespace sf
