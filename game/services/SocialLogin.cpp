#include "game/services/SocialLogin.h"

#include <random>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/storage/PlayerPrefs.h"

namespace sf {

REGISTER_COMPONENT(SocialLogin);

void SocialLogin::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
}

void SocialLogin::Init(InitCallback onInitComplete, HideCallback /*onHideUnity*/) {
  ++initCalls;
  isInitialized = initAnswer.isConnected() ? initAnswer() : true;
  if (onInitComplete) onInitComplete();
}

bool SocialLogin::IsLoggedIn() const { return !PlayerId().empty(); }

std::string SocialLogin::PlayerId() { return PlayerPrefs::GetString(KEY_PLAYER); }

void SocialLogin::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                           LoginCallback callback) {
  ++loginCalls;
  LoginResult result = loginAnswer.isConnected() ? loginAnswer() : LoginResult{};
  if (!result.isCancelled && result.error.empty()) {
    // A local anonymous player: an id of its own, drawn outside the game's seeded
    // generator (nothing in the game reads it).
    std::random_device device;
    PlayerPrefs::SetString(KEY_PLAYER, fmt::format("local-{:08x}{:08x}", device(), device()));
  }
  if (callback) callback(result);
}

}  // namespace sf
