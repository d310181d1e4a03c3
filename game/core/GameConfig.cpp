/*
 * Gives the non-constexpr members of GameConfig their storage and starting values; 10800 seconds
 * is 3 * 3600, three hours.
 */
#include "game/core/GameConfig.h"

namespace sf {

DateTime GameConfig::defaultDate = DateTime::FromCalendar(2020, 7, 7, 0, 0, 0, DateTimeKind::Unspecified);
int GameConfig::TIME_RECEIVE_WELCOME_BACK = 10800;
std::string GameConfig::keyTimeShowInter = "timeShowInter";
std::string GameConfig::keyProcessShowAds = "processAbleToShowAds";
std::string GameConfig::keyOpenCheckNetwork = "isOpenCheckNetwork";

}  // namespace sf
