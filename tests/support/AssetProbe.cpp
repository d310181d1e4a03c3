/*
 * Registers the probe's fields with the asset loader and logs its waking and destruction to one
 * journal shared by all probes, which tests must clear between runs.
 */
#include "tests/support/AssetProbe.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace sf {

SF_RECORD_FIELDS(ProbeRecord, FIELD(idItem), FIELD(quantity));

std::vector<std::string> AssetProbe::journal;

void AssetProbe::Awake() {
  // An unset reference is written as "-", so "a: target=Door peer=-" means that the target was
  // already linked at Awake and the peer was not.
  journal.push_back(label + ": target=" + (target ? target->name : "-") + " peer=" + (peer ? peer->label : "-"));
}

void AssetProbe::OnDestroy() { journal.push_back(label + ": destroyed"); }

REGISTER_COMPONENT(AssetProbe, FIELD(baseValue, Between(-1000000, 1000000)), FIELD(isOn),
                   FIELD(count, Between(-1000, 1000)), FIELD(small, Between(0, 255)), FIELD(speed, Between(0, 100)),
                   FIELD(weight, Between(-1e9, 1e9)), FIELD(label), FIELD(kind), FIELD(plain), FIELD(size),
                   FIELD(offset), FIELD(tint), FIELD(turn), FIELD(numbers, Between(-1000000, 1000000)), FIELD(flags),
                   FIELD(target), FIELD(peer), FIELD(anchor), FIELD(anchors), FIELD(prefab), FIELD(record),
                   FIELD(records));

}  // namespace sf
