#pragma once
// PingManager: the connectivity check. While GameData's isOpenCheckNetwork is on, it asks
// a web address every timeCheckNetwork seconds; when a request fails it shows the
// waiting shield over the game (ScreenHooks::waitingShield) and asks again every timeCheckNetworkFalse seconds, until
// one succeeds and the shield goes. Switched off while disconnected, it hides the
// shield, drops the check in flight and starts afresh, connected. It lives in the boot
// scene and survives scene changes.
//
// The address is the setting pingUrl (--ping-url), empty by default: no address, no
// checks, whatever the switch says.

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace sf {

class PingManager : public Singleton<PingManager> {
public:
  SF_COMPONENT(PingManager)

  // ---- settings of the run (the command line sets it before the boot scene) -----------
  static inline std::string pingUrl;  // http:// or https://; empty: no checks

  std::string defaultUrl;             // asked by every check (pingUrl when it wakes)
  int timeout = 1;                    // [Limit: 1..60] [Units: s] a check's request
  float timeCheckNetwork = 10;        // [Limit: 0.1..3600] [Units: s] between checks while connected
  float timeCheckNetworkFalse = 1;    // [Limit: 0.1..3600] [Units: s] between checks while disconnected
  float timeCheck = 10;               // seconds, the interval in use
  float timeCountTemp = 0;            // seconds since the last check started
  bool isConnectFalse = false;        // the last check failed
  std::function<void()> callback;     // told once when a requested check succeeds

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Update() override;

  // ---- checking ------------------------------------------------------------------------
  // Starts a check now, dropping the one in flight (callback may be empty).
  void CheckPing(std::function<void()> callback = {});
  Routine RoutinePing(std::string url);
  // A check is in flight.
  bool isChecking() const { return routinePing.isRunning(); }

private:
  // Back to connected, no check in flight, the shield hidden.
  void ResetCheck();
  RoutineHandle routinePing;
};

}  // namespace sf
