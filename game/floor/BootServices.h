#pragma once
// BootServices: what the boot scene brings along for the whole run (the player's game
// state, sound, haptics, graphics quality, goods pictures, pools, ads, remote configuration, the connectivity check and
// the screens; scenes/Loading.json instances the same templates). A map opened on its own (the viewer's --scene, a bot run, a test)
// makes the ones that are missing, so it starts as it does after the boot, with the
// player's profile and map save.

namespace sf {

struct BootServices {
  // Makes every missing service from its template, once per run: without the boot there
  // is no screen manager, and that is how a map tells. Nothing when the boot ran.
  static void OpenMissing();
};

}  // namespace sf
