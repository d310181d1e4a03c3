#pragma once
// ElementProcessWelcomeBack: one map's row of the welcome-back screen: its completion,
// its periodic reward (Collect, or Video for one and a half times as much) or the time to
// the next one, and Go for a reached map other than the current one. A map the player
// has not reached shows locked.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/core/MapProcessData.h"
#include "game/core/MapProcessSave.h"

namespace sf {

class Button;
class GameObject;
class Image;
class Text;
class UIWelcomeBack;

class ElementProcessWelcomeBack : public Component {
public:
  SF_COMPONENT(ElementProcessWelcomeBack)

  Ref<Text> txtTitleHead;
  Ref<GameObject> objHere;
  Ref<Image> imgFill;
  Ref<GameObject> objLock;
  Ref<Text> txtLock;
  Ref<Button> btGo;
  Ref<Button> btVideo;
  Ref<Button> btCollect;
  Ref<Text> txtQuantityMoney;
  Ref<GameObject> objCountDown;
  Ref<Text> txtCount;
  std::string tempHeadString = "Mart {0} - {1}% complete";
  std::string tempLocktring = "Unlock Mart {0} Van";
  std::string tempTime = "{0}h {1}m {2}s";
  int index = 0;                      // map index from 0
  MapProcessData dataStaticDefault;
  MapProcessSave dataSave;            // the profile's record as laid out (a copy)
  float rateProcess = 0;              // completion 0..1
  int moneyReceive = 0;
  double timeCountDown = 0;           // seconds to the next reward
  double timeCountTemp = 0;           // frame time gathered toward the next second
  bool isCountTime = false;
  Ref<UIWelcomeBack> uiWelcomBack;

  // ---- engine steps --------------------------------------------------------------------
  void Start() override;
  void Update() override;

  // ---- layout --------------------------------------------------------------------------
  void LayoutDefault(int mapIndex, const MapProcessData& data, UIWelcomeBack* screen);
  void Layout();
  void StartCountDown(double elapsedSeconds);
  // "{0}h {1}m {2}s" of the whole seconds left.
  std::string FormatTime(double seconds) const;

  // ---- buttons -------------------------------------------------------------------------
  void ClickCollect();
  void ClickVideo();
  void ClickGo();

  // Completion of a map: (upgrades + opened locations) over the table's counts, at most
  // 1; 0 for a table that counts nothing.
  static float Completion(const MapProcessSave& save, const MapProcessData& data);
  // Seconds since the map's last collection, by the device's clock.
  static double SecondsSinceCollect(const MapProcessSave& save, const DateTime& now);
  // True while the map's reward waits to be taken.
  static bool IsRewardReady(const MapProcessSave& save, const DateTime& now);

private:
  // Pays the map's reward (times rate) once per period and starts the next period; false
  // when the period was already used.
  static bool Receive(int mapIndex, int amount);
  void ShowAsUsed();
};

}  // namespace sf
