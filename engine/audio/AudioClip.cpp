#include "engine/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
std::atomic<uint64_t> nextSerial{1};
std::atomic<int64_t> filesRead{0};

AudioClipRef ReportClipProblem(std::string* error, std::string message) {
  Log::Warning("{}", message);
  if (error) *error = std::move(message);
  return nullptr;
}
}  // namespace

AudioClip::AudioClip(std::string clipName, PcmSound sound)
    : name(std::move(clipName)), pcm(std::move(sound)), serialNumber(nextSerial++) {}

int64_t AudioClip::FilesRead() { return filesRead; }

AudioClipRef AudioClip::Load(std::string_view path, std::string* error) {
  const auto file = Resources::FileOf(path, ".wav");
  if (!file) return ReportClipProblem(error, fmt::format("{}: not a sound path inside the asset folder", path));

  std::error_code unread;
  const std::optional<std::string> text = Resources::ReadFile(*file, &unread);
  if (!text) return ReportClipProblem(error, fmt::format("{}: no sound file at {} ({})", path, file->string(), unread.message()));
  ++filesRead;
  const std::vector<uint8_t> bytes(text->begin(), text->end());

  std::string why;
  auto sound = WavFile::Decode(bytes, &why);
  if (!sound) return ReportClipProblem(error, fmt::format("{}: {}", path, why));
  return std::make_shared<AudioClip>(file->stem().string(), std::move(*sound));
}

void from_json(const nlohmann::json& j, AudioClipRef& clip) {
  constexpr int kNoClip = 590;  // our own number among the JSON library's "other" errors
  // Cleared first, so a null, an empty path or an exception leaves no clip rather than the
  // previous one.
  clip.reset();
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) return;
  if (!j.is_string())
    throw nlohmann::json::other_error::create(kNoClip, std::string("expected a sound path, not ") + j.type_name(), nullptr);
  std::string error;
  clip = AudioClip::Load(j.get_ref<const std::string&>(), &error);
  if (!clip) throw nlohmann::json::other_error::create(kNoClip, "no sound: " + error, nullptr);
}

}  // namespace sf
