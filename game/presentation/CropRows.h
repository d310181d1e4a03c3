#pragma once
// CropRows: the crop rows of a field grow with the field's production. While a product
// is being made the rows rise from minHeight to maxHeight; when it is picked they drop
// back, and a field whose output is full keeps them at full height.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class LocationMachine;
class Transform;

class CropRows : public Component {
public:
  SF_COMPONENT(CropRows)

  Ref<LocationMachine> machine;      // the field whose growth the rows show
  std::vector<Ref<Transform>> rows;  // the crop rows; plants one unit tall, y scale = height
  float minHeight = 0.05f;           // world units, just sown [Limit: 0..100]
  float maxHeight = 0.6f;            // world units, ripe [Limit: 0..100]

  // The rows' height now, from the field's state.
  float Height() const;
  void LateUpdate() override;

private:
  float shownHeight = -1.0f;  // the height the rows were last given; -1 before the first
  size_t shownRows = 0;       // how many rows there were then
};

}  // namespace sf
