#pragma once
// AdCard: the full-screen ad of the game's own network ("UI/ad_card"), drawn above every
// screen while the network shows a rewarded video, an interstitial or an app-open ad. It
// shows the creative's art (the child of `arts` named after it), a countdown, and the
// close button once the ad can be closed: closing a video before its end forfeits the
// reward. It only reads the network; the close button is the person's answer.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Button;
class GameObject;
class Text;

class AdCard : public Component {
public:
  SF_COMPONENT(AdCard)

  Ref<Text> txtCountdown;
  Ref<Text> txtHint;
  Ref<Button> btClose;
  std::vector<Ref<GameObject>> arts;  // one per creative, named after it

  std::string tempReward = "Reward in {0} s";
  std::string tempRewardEarned = "Reward earned: close to collect it";
  std::string tempClose = "You can close this ad in {0} s";
  std::string tempSkipHint = "Closing now gives no reward";

  void Start() override;
  void Update() override;

private:
  std::string shownInstance;
};

}  // namespace sf
