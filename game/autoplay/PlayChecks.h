#pragma once
// PlayChecks: what a long run (`shopfloor --check-items`) checks while the game plays.
// Once a game second it counts the goods with the item ledger, and it ends the run with
// a failure (Engine::QuitWithError, one line naming the first fault) when
//   - an item is lost, doubled, or kept after its pool took it back (ItemLedger, ItemWatch);
//   - the profile's money is ever negative;
//   - a pool of the map keeps growing: the copies it has made rose by more than
//     `growthShare` at each of the last `growthHours` game-hour marks of one map without
//     levelling off (the last rise more than half the first of them), or all the map's
//     pools together passed `maxPooled`. The copies a pool has made are the most it ever
//     lent at once: while the store grows they rise, by less every hour, and later they
//     still creep up by a copy or two when rare rushes meet; neither is a leak. Each pool
//     is judged on its own: a dozen pools taking turns at a new peak raise their sum at
//     every mark, but no one of them keeps rising;
//   - a character walking to a destination has not moved for `stuckSeconds`.
// It lives across scene changes (each new map starts its own pools and characters). Every
// game hour, and at quit, it writes one line of figures to standard error.

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/autoplay/ItemLedger.h"

namespace sf {

class PlayerBaseController;

class PlayChecks : public Component {
public:
  SF_COMPONENT(PlayChecks)

  double checkSeconds = 1;     // [Limit: > 0] [Units: s of game time] between two checks
  double stuckSeconds = 60;    // [Limit: > 0] [Units: s of game time]
  int growthHours = 3;         // [Limit: >= 1] rising hour marks that count as a leak
  double growthShare = 0.01;   // [Limit: >= 0] a rise smaller than this share of the copies is none
  int maxPooled = 20000;       // [Limit: >= 1] copies all pools of a map may make

  // ---- what it saw ---------------------------------------------------------------------
  long long checks = 0;        // snapshots taken
  int peakLent = 0;            // most items lent at once
  int peakPooled = 0;          // most copies made on one map
  double lowestMoney = 0;      // the lowest money seen
  std::vector<std::string> problems;  // the faults found (the run ends at the first)

  // One check now, at game time `now` (the frame loop calls it on its beat).
  void Check(double now);
  // The figures as one line.
  std::string Summary() const;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

private:
  struct Walker {
    glm::vec3 at{0.0f};
    double since = 0;  // game time it was last seen moving (or starting a walk)
  };
  double nextCheck = 0;
  double nextHour = 3600;
  std::string scene;                        // the map the pool figures belong to
  std::map<ItemType, std::vector<int>> hourlyPooled;  // copies made by each pool, at each game-hour mark of the map
  ItemWatch watch;
  std::map<const PlayerBaseController*, Walker> walkers;
  bool isFailed = false;

  void Fail(std::string problem);
  // Whether one pool's copies at the hour marks rose at each of the last growthHours
  // marks by more than growthShare, and are not levelling off.
  bool IsStillGrowing(const std::vector<int>& marks) const;
  void CheckWalkers(double now);
  // Who stands or walks within 3 of a stuck character, said before the failure.
  void SayNeighbours(const PlayerBaseController* stuck);
};

}  // namespace sf
