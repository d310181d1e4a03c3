#include "tests/support/AssetProbe.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace sf {

SF_RECORD_FIELDS(ProbeRecord, FIELD(idItem), FIELD(quantity));

std::vector<std::string> AssetProbe::journal;

void AssetProbe::Awake() {
  journal.push_back(label + ": target=" + (target ? target->name : "-") + " peer=" + (peer ? peer->label : "-"));
}

void AssetProbe::OnDestroy() { journal.push_back(label + ": destroyed"); }

REGISTER_COMPONENT(AssetProbe, FIELD(baseValue), FIELD(isOn), FIELD(count), FIELD(small), FIELD(speed), FIELD(weight),
                   FIELD(label), FIELD(kind), FIELD(plain), FIELD(size), FIELD(offset), FIELD(tint), FIELD(turn),
                   FIELD(numbers), FIELD(flags), FIELD(target), FIELD(peer), FIELD(anchor), FIELD(anchors),
                   FIELD(prefab), FIELD(record), FIELD(records));

}  // namespace sf
