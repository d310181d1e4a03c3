#include "game/ui/ElementProcessWelcomeBack.h"

#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/floor/Corlan.h"
#include "game/services/MediationAds.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWelcomeBack.h"

namespace sf {

REGISTER_COMPONENT(ElementProcessWelcomeBack, FIELD(txtTitleHead), FIELD(objHere), FIELD(imgFill), FIELD(objLock),
                   FIELD(txtLock), FIELD(btGo), FIELD(btVideo), FIELD(btCollect), FIELD(txtQuantityMoney),
                   FIELD(objCountDown), FIELD(txtCount), FIELD(tempHeadString), FIELD(tempLocktring),
                   FIELD(tempTime));

namespace {

void ShowRowPart(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}
template <class T>
void ShowRowPart(const Ref<T>& c, bool on) {
  if (c) ShowRowPart(c->gameObject(), on);
}
void ShowRowPart(const Ref<GameObject>& g, bool on) { ShowRowPart(g.Get(), on); }

double Period() { return static_cast<double>(GameConfig::TIME_RECEIVE_WELCOME_BACK); }

MapProcessSave* Record(int mapIndex) {
  auto& records = GameData::userData.dataMapProcess;
  return mapIndex >= 0 && static_cast<size_t>(mapIndex) < records.size() ? &records[static_cast<size_t>(mapIndex)]
                                                                        : nullptr;
}

}  // namespace

// ---- figures ---------------------------------------------------------------------------

float ElementProcessWelcomeBack::Completion(const MapProcessSave& save, const MapProcessData& data) {
  const int total = data.quantityLocation + data.quantityUpdate;
  if (total <= 0) return 0.0f;  // a table that counts nothing has nothing to complete
  const float done = static_cast<float>(save.quantityUpdate + static_cast<int>(save.listIndexLocationOpen.size()));
  return std::clamp(done / static_cast<float>(total), 0.0f, 1.0f);
}

double ElementProcessWelcomeBack::SecondsSinceCollect(const MapProcessSave& save, const DateTime& now) {
  return now.SecondsSince(save.timeReceive);
}

bool ElementProcessWelcomeBack::IsRewardReady(const MapProcessSave& save, const DateTime& now) {
  return SecondsSinceCollect(save, now) > Period();
}

std::string ElementProcessWelcomeBack::FormatTime(double seconds) const {
  const long long whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
  return fmt::format(fmt::runtime(tempTime), whole / 3600, whole / 60 % 60, whole % 60);
}

// ---- layout ----------------------------------------------------------------------------

void ElementProcessWelcomeBack::LayoutDefault(int mapIndex, const MapProcessData& data, UIWelcomeBack* screen) {
  dataStaticDefault = data;
  index = mapIndex;
  uiWelcomBack = screen;
  if (txtTitleHead) txtTitleHead->text = fmt::format(fmt::runtime(tempHeadString), index + 1, 0);
  if (imgFill) imgFill->fillAmount = 0;
  Layout();
}

void ElementProcessWelcomeBack::Layout() {
  ShowRowPart(objCountDown, false);
  ShowRowPart(btCollect, false);
  ShowRowPart(btVideo, false);
  ShowRowPart(btGo, false);
  ShowRowPart(objHere, false);
  ShowRowPart(objLock, false);
  isCountTime = false;
  if (txtQuantityMoney) txtQuantityMoney->text = "0";
  const MapProcessSave* record = Record(index);
  if (!record) {
    rateProcess = 0;
    ShowRowPart(objLock, true);
    if (txtLock) txtLock->text = fmt::format(fmt::runtime(tempLocktring), index);
    if (imgFill) imgFill->fillAmount = 0;
    return;
  }
  dataSave = *record;
  rateProcess = Completion(dataSave, dataStaticDefault);
  if (txtTitleHead)
    txtTitleHead->text = fmt::format(fmt::runtime(tempHeadString), index + 1, static_cast<int>(rateProcess * 100.0f));
  if (imgFill) imgFill->fillAmount = rateProcess;
  moneyReceive = static_cast<int>(rateProcess * static_cast<float>(dataStaticDefault.goldBonus));
  if (txtQuantityMoney) txtQuantityMoney->text = std::to_string(moneyReceive);
  if (index == GameData::userData.mapCurrent) ShowRowPart(objHere, true);
  else ShowRowPart(btGo, true);
  const double elapsed = SecondsSinceCollect(dataSave, DateTime::Now());
  if (elapsed > Period()) {
    ShowRowPart(btCollect, true);
    ShowRowPart(btVideo, true);
  } else {
    StartCountDown(elapsed);
  }
}

void ElementProcessWelcomeBack::StartCountDown(double elapsedSeconds) {
  ShowRowPart(objCountDown, true);
  isCountTime = true;
  // A clock set back makes the time since the collection negative: the wait is never
  // longer than one period.
  timeCountDown = std::min(Period() - elapsedSeconds, Period());
  if (txtCount) txtCount->text = FormatTime(timeCountDown);
  timeCountTemp = 0;
}

void ElementProcessWelcomeBack::Update() {
  if (!isCountTime) return;
  timeCountTemp += Time::deltaTime;
  if (timeCountTemp < 1.0) return;
  timeCountTemp = 0;
  timeCountDown -= 1;
  if (timeCountDown <= 0) {
    isCountTime = false;
    ShowRowPart(btCollect, true);
    ShowRowPart(btVideo, true);
    ShowRowPart(objCountDown, false);
  } else if (txtCount) {
    txtCount->text = FormatTime(timeCountDown);
  }
}

// ---- buttons ---------------------------------------------------------------------------

void ElementProcessWelcomeBack::Start() {
  if (btCollect) btCollect->AddListener([this] { ClickCollect(); });
  if (btVideo) btVideo->AddListener([this] { ClickVideo(); });
  if (btGo) btGo->AddListener([this] { ClickGo(); });
}

bool ElementProcessWelcomeBack::Receive(int mapIndex, int amount) {
  MapProcessSave* record = Record(mapIndex);
  const DateTime now = DateTime::Now();
  // The countdown may end a little before the clock says the period is over: the
  // period counts from the collection, by either measure.
  if (!record || SecondsSinceCollect(*record, now) < Period() - 2.0) return false;
  GameData::Instance()->UpdateMoney(amount);
  record->timeReceive = now;
  return true;
}

void ElementProcessWelcomeBack::ShowAsUsed() {
  if (const MapProcessSave* record = Record(index)) dataSave = *record;
  ShowRowPart(btCollect, false);
  ShowRowPart(btVideo, false);
  StartCountDown(0);
}

void ElementProcessWelcomeBack::ClickCollect() {
  if (UIManager* ui = UIManager::Live()) ui->PlaySoundClick();
  if (Receive(index, moneyReceive)) ShowAsUsed();
}

void ElementProcessWelcomeBack::ClickVideo() {
  if (UIManager* ui = UIManager::Live()) ui->PlaySoundClick();
  Ref<ElementProcessWelcomeBack> self(this);
  const int mapIndex = index;
  const int amount = static_cast<int>(static_cast<float>(moneyReceive) * 1.5f);
  MediationAds* ads = MediationAds::Instance();
  ads->ShowRewardedVideoAd(GameConfig::USE_WELCOME_BACK, [self, mapIndex, amount](ShowResultADS r) {
    if (r != ShowResultADS::Finished) {
      if (UIManager* ui = UIManager::Live()) ui->ShowToastMessage(GameConfig::ERROR_VIDEO);
      return;
    }
    // Watched to the end: paid even when the screen closed meanwhile, never twice a period.
    if (Receive(mapIndex, amount) && self) self->ShowAsUsed();
  });
}

void ElementProcessWelcomeBack::ClickGo() {
  if (UIManager* ui = UIManager::Live()) ui->PlaySoundClick();
  Corlan* loader = Corlan::Instance();
  const std::string scene = loader->SceneName(index + 1);
  const auto file = scene.empty() ? std::nullopt : Resources::FileOf("scenes/" + scene);
  if (!file || !std::filesystem::is_regular_file(*file)) {
    Log::Warning("welcome back: Mart {} has no scene \"{}\" to open", index + 1, scene);
    if (UIManager* ui = UIManager::Live()) ui->ShowToastMessage(fmt::format("Mart {} cannot be opened", index + 1));
    return;
  }
  if (uiWelcomBack) uiWelcomBack->Close();
  loader->LoadMap(index + 1);
}

}  // namespace sf
