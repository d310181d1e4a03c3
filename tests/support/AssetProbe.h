#pragma once
// AssetProbe: a component with a field of every kind a file can set, registered for the
// assets tests. Awake writes down what its references pointed at when it woke.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"

namespace sf {

SF_ENUM(ProbeKind, int32_t, NONE = 0, SMALL = 1, LARGE = 5);
enum class PlainKind { FIRST, SECOND };  // no name table: files write integers

struct ProbeRecord {
  std::string idItem;
  int quantity = 0;
  friend bool operator==(const ProbeRecord&, const ProbeRecord&) = default;
  SF_RECORD(ProbeRecord)
};

class ProbeBase : public Component {
public:
  int baseValue = 0;  // a field declared on a base class
};

class AssetProbe : public ProbeBase {
public:
  SF_COMPONENT(AssetProbe)
  bool isOn = false;
  int count = 0;          // [Limit: -1000..1000]
  uint8_t small = 0;
  float speed = 0.0f;      // [Limit: 0..100]
  double weight = 0.0;
  std::string label;
  ProbeKind kind = ProbeKind::NONE;
  PlainKind plain = PlainKind::FIRST;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 tint{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<int> numbers;
  std::vector<bool> flags;
  Ref<GameObject> target;
  Ref<AssetProbe> peer;
  Ref<Transform> anchor;
  std::vector<Ref<Transform>> anchors;
  TemplateRef prefab;
  ProbeRecord record;
  std::vector<ProbeRecord> records;

  void Awake() override;
  void OnDestroy() override;

  // "label: target=NAME peer=LABEL" for each Awake, in order; "label: destroyed" too.
  static std::vector<std::string> journal;
};

}  // namespace sf
