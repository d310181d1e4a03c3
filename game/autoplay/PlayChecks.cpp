#include "game/autoplay/PlayChecks.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/characters/PlayerBaseController.h"
#include "game/core/GameData.h"

namespace sf {

REGISTER_COMPONENT(PlayChecks);

namespace {
constexpr float kMovedEnough = 0.2f;  // world units: less than this in stuckSeconds is standing still
constexpr float kStillFar = 0.5f;     // world units beyond the stopping distance: the walk is not done
constexpr size_t kReportedProblems = 20;

void Say(const std::string& line) { std::fprintf(stderr, "shopfloor: check: %s\n", line.c_str()); }
}  // namespace

void PlayChecks::Awake() {
  DontDestroyOnLoad(gameObject());
  lowestMoney = GameData::userData.money;
}

void PlayChecks::Update() {
  if (Time::time + 1e-9 < nextCheck) return;
  nextCheck = Time::time + checkSeconds;
  Check(Time::time);
}

void PlayChecks::Fail(std::string problem) {
  if (problems.size() < kReportedProblems) Say(problem);
  problems.push_back(problem);
  if (!isFailed) {
    isFailed = true;
    Engine::Current().QuitWithError("check failed at game second " + fmt::format("{:.1f}", Time::time) + ": " +
                                    problem);
  }
}

void PlayChecks::Check(double now) {
  ++checks;
  const std::string active = Engine::Current().activeSceneName();
  if (active != scene) {  // a new map: new pools, new characters
    scene = active;
    hourlyPooled.clear();
    walkers.clear();
    watch = ItemWatch{};
    nextHour = now + 3600;
  }

  const ItemLedger ledger = ItemLedger::Take();
  for (const std::string& p : watch.Check(ledger, now)) Fail(p);
  peakLent = std::max(peakLent, ledger.Lent());
  peakPooled = std::max(peakPooled, ledger.Pooled());
  if (ledger.Pooled() > maxPooled)
    Fail(fmt::format("the pools of {} made {} copies, more than {}", scene, ledger.Pooled(), maxPooled));

  const double money = GameData::userData.money;
  lowestMoney = std::min(lowestMoney, money);
  if (money < 0) Fail(fmt::format("the money is negative: {}", money));

  if (now >= nextHour) {
    nextHour += 3600;
    Say(Summary());
    for (const auto& [type, count] : ledger.counts) {
      std::vector<int>& marks = hourlyPooled[type];
      marks.push_back(count.pooled);
      if (IsStillGrowing(marks)) {
        std::string figures;
        for (size_t k = marks.size() - static_cast<size_t>(growthHours) - 1; k < marks.size(); ++k)
          figures += (figures.empty() ? "" : ", ") + std::to_string(marks[k]);
        if (!isFailed) Say("where the copies are: " + ledger.Report());
        Fail(fmt::format("the pool of {} on {} keeps growing: {} copies at the last game hours",
                         EnumToString(type), scene, figures));
      }
    }
  }
  CheckWalkers(now);
}

bool PlayChecks::IsStillGrowing(const std::vector<int>& marks) const {
  const size_t n = marks.size();
  if (n <= static_cast<size_t>(growthHours)) return false;
  const size_t first = n - static_cast<size_t>(growthHours);
  bool isRising = true;
  for (size_t k = first; k < n; ++k) isRising &= marks[k] > marks[k - 1] * (1.0 + growthShare);
  // A pool filling up to what the store needs rises by less every hour; a leak does not.
  const int firstRise = marks[first] - marks[first - 1];
  const int lastRise = marks[n - 1] - marks[n - 2];
  return isRising && 2 * lastRise > firstRise;
}

void PlayChecks::CheckWalkers(double now) {
  std::map<const PlayerBaseController*, Walker> seen;
  for (PlayerBaseController* c : Engine::Current().FindObjectsOfType<PlayerBaseController>()) {
    NavAgent* agent = c->GetComponent<NavAgent>();
    if (!agent || !agent->enabled() || agent->isStopped || !agent->hasPath()) continue;
    if (agent->remainingDistance() <= agent->stoppingDistance + kStillFar) continue;
    const glm::vec3 at = c->transform()->position();
    Walker w{at, now};
    if (auto found = walkers.find(c); found != walkers.end()) {
      w = found->second;
      if (glm::distance(w.at, at) >= kMovedEnough) w = Walker{at, now};
    }
    if (now - w.since > stuckSeconds) {
      if (!isFailed) SayNeighbours(c);
      Fail(fmt::format("'{}' is stuck at ({:.1f}, {:.1f}) on its way to ({:.1f}, {:.1f}) for {:.0f} s",
                       c->gameObject()->name, at.x, at.z, agent->destination().x, agent->destination().z,
                       now - w.since));
    }
    seen[c] = w;
  }
  walkers = std::move(seen);
}

void PlayChecks::SayNeighbours(const PlayerBaseController* stuck) {
  constexpr float kNear = 3.0f;  // world units
  const glm::vec3 at = stuck->transform()->position();
  for (PlayerBaseController* c : Engine::Current().FindObjectsOfType<PlayerBaseController>()) {
    const glm::vec3 there = c->transform()->position();
    if (c == stuck || glm::distance(at, there) > kNear) continue;
    const NavAgent* agent = c->GetComponent<NavAgent>();
    const bool isWalking = agent && agent->enabled() && !agent->isStopped && agent->hasPath();
    Say(fmt::format("  beside it: '{}' at ({:.1f}, {:.1f}), {}", c->gameObject()->name, there.x, there.z,
                    isWalking ? fmt::format("walking to ({:.1f}, {:.1f})", agent->destination().x, agent->destination().z)
                              : std::string("standing")));
  }
}

std::string PlayChecks::Summary() const {
  return fmt::format("{:.0f} game s, {} checks, peak {} items lent, peak {} copies pooled, lowest money {:.0f}, {} problems",
                     Time::time, checks, peakLent, peakPooled, lowestMoney, problems.size());
}

void PlayChecks::OnApplicationQuit() { Say(Summary()); }

}  // namespace sf
