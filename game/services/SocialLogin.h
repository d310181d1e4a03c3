#pragma once
// SocialLogin: the game's own social-login layer. No platform account exists here: it
// signs in a local anonymous player, kept in the settings store ("LOGIN_PLAYER"), so
// the flow of a real login (initialise, activate, log in with read permissions, answer
// through a callback) runs end to end. Tests decide how it answers through its hooks.
// One per run, found or made through Instance(); it survives scene changes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hook.h"
#include "game/core/Singleton.h"

namespace sf {

// What a login answered: success when not cancelled and the error text is empty.
struct LoginResult {
  bool isCancelled = false;
  std::string error;
};

class SocialLogin : public Singleton<SocialLogin> {
public:
  SF_COMPONENT(SocialLogin)

  using InitCallback = std::function<void()>;
  using HideCallback = std::function<void(bool isGameShown)>;
  using LoginCallback = std::function<void(const LoginResult&)>;

  static constexpr std::string_view KEY_PLAYER = "LOGIN_PLAYER";
  // The error text of a device signed in as someone else.
  static constexpr std::string_view ERROR_DIFFERENT_USER = "User logged in as different user.";

  // ---- stand-ins for the platform, filled by tests --------------------------------------
  static inline Hook<bool()> initAnswer;          // connected: whether initialising succeeds
  static inline Hook<LoginResult()> loginAnswer;  // connected: the answer of a login

  int initCalls = 0;   // initialisations asked for this run
  int loginCalls = 0;  // logins asked for this run

  void Awake() override;

  bool IsInitialized() const { return isInitialized; }
  void Init(InitCallback onInitComplete, HideCallback onHideUnity);
  void ActivateApp() {}
  bool IsLoggedIn() const;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback);
  // The signed-in player's id, empty when nobody is.
  static std::string PlayerId();

private:
  bool isInitialized = false;
};

}  // namespace sf
