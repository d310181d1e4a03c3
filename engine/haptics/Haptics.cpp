#include "engine/haptics/Haptics.h"

#include "engine/haptics/SdlHaptics.h"

namespace sf {

namespace {
std::unique_ptr<HapticsBackend>& InstalledBackend() {
  static std::unique_ptr<HapticsBackend> backend;
  return backend;
}
}  // namespace

HapticsBackend& Haptics::Backend() {
  if (!InstalledBackend()) InstalledBackend() = std::make_unique<SilentHaptics>();
  return *InstalledBackend();
}

SilentHaptics& Haptics::UseSilent() {
  auto silent = std::make_unique<SilentHaptics>();
  SilentHaptics& ref = *silent;
  Use(std::move(silent));
  return ref;
}

bool Haptics::UseDevice(std::string* error) {
  // The old backend goes first, so two devices never hold a gamepad together.
  Shutdown();
  auto device = SdlHaptics::Open(error);
  if (!device) {
    UseSilent();
    return false;
  }
  Use(std::move(device));
  return true;
}

void Haptics::Use(std::unique_ptr<HapticsBackend> backend) {
  InstalledBackend().reset();
  InstalledBackend() = std::move(backend);
}

void Haptics::Shutdown() { InstalledBackend().reset(); }

}  // namespace sf
