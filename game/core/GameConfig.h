#pragma once
// GameConfig: the game-wide constants. Everything is fixed at build time except the
// last five, which are plain static values set once at start (before the first scene).
// Where a constant is used, the timing is described by its user; the values bind it.

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace sf {

class GameConfig {
public:
  // ---- tags ----------------------------------------------------------------------------
  static constexpr std::string_view TAG_MAP = "Map";            // object tag of the map
  static constexpr std::string_view TAG_PLAYER = "Player";      // the player's collider
  static constexpr std::string_view TAG_SHELVES = "Shelves";    // shelf workers
  static constexpr std::string_view TAG_CASHER = "Casher";      // the cashier worker
  static constexpr std::string_view TAG_FARMER = "Farmer";      // farmer workers
  static constexpr std::string_view TAG_CUSTOMER = "Customer";  // customers
  static constexpr std::string_view TAG_THIEF = "Thief";        // the thief
  static constexpr std::string_view TAG_CHEF = "Chef";          // chef workers
  static constexpr std::string_view TAG_POSITION = "Position";  // position markers
  static constexpr std::string_view TAG_LOCATION = "Location";  // location colliders

  // ---- money and notices ---------------------------------------------------------------
  static constexpr int MONEY_PER_TURN = 5;  // money step of a cashier's money pile
  static constexpr std::string_view ERROR_VIDEO =
      "Video are not available, Please check the connection again!";
  static constexpr std::string_view MESSAGE_THANK_RATE = "Thanks for rating!";
  // Movement speed at which a walk animation plays at rate 1 (rate = speed / 6).
  static constexpr float speedAnimDefault = 6.0f;  // world units per second

  // ---- ad placements -------------------------------------------------------------------
  static constexpr std::string_view USE_WELCOME_BACK = "USE_WELCOME_BACK";  // reward x1.5
  static constexpr std::string_view USE_BOOSTER = "USE_BOOSTER";
  static constexpr std::string_view USE_ATM = "USE_ATM";
  static constexpr std::string_view USER_UPGRADE = "UPGRADE";  // an upgrade level by video
  static constexpr std::string_view ADS_INTER_AUTO_IN_GAME = "INTER_AUTOSHOW_INGAME";
  static constexpr std::string_view ADS_INTER_UNLOCK = "INTER_UNLOCK";    // reserved, unused
  static constexpr std::string_view ADS_INTER_UPGRADE = "INTER_UPGRADE";  // reserved, unused
  static constexpr std::string_view BUILD_UNLOCK = "BUILD_UNLOCK";        // build by video

  // ---- timings on the floor ------------------------------------------------------------
  static constexpr float TIME_DELAY_ACTIVE_LOCAITON = 0.5f;  // seconds on a build spot before paying
  static constexpr float CAR_PRICE_BONUS = 10.0f;            // a van order pays this many times the price
  static constexpr float CAR_TIME_ACTIVE = 180.0f;           // seconds to the next van
  static constexpr float CAR_TIME_ACTIVE_FIRST = 60.0f;      // seconds to the first van once unlocked
  static constexpr int CAR_TIME_WAIT = 600;                  // seconds a van waits for its order
  static constexpr float THIEF_TIME_ACTIVE = 18.0f;          // seconds to the next thief
  static constexpr float THIEF_TIME_ACTIVE_FIRST = 6.0f;     // seconds to the first thief once unlocked
  static constexpr float THIEF_TIME_ACTIVE_NEXT = 12.0f;     // seconds to retry when no desk holds enough
  static constexpr int THIEF_MONEY_MIN = 50;                 // money a desk must hold to be robbed
  static constexpr float TIME_MONEY_KEEP = 1.5f;             // seconds dropped money stays scattered
  static constexpr float TIME_BUILD_DELAY_ADS = 2.0f;        // seconds on a video build spot before the video

  // ---- diagnostics ---------------------------------------------------------------------
  // The game's own logging switch; with it off the logging facade writes nothing.
  static constexpr bool isEnableLog = false;

  // ---- set once at start ---------------------------------------------------------------
  // The "never" value of stored dates: 7 July 2020 00:00 as a plain calendar value
  // (DateTimeKind::Unspecified), written "2020-07-07T00:00:00" in saved data.
  // Dynamically initialised: read it from code that runs after main() begins.
  static DateTime defaultDate;
  static int TIME_RECEIVE_WELCOME_BACK;  // seconds between two welcome-back rewards (3 h)
  // Remote configuration keys.
  static std::string keyTimeShowInter;
  static std::string keyProcessShowAds;
  static std::string keyOpenCheckNetwork;
};

}  // namespace sf
