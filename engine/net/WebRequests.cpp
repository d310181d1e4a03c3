#include "engine/net/WebRequests.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/GameRecording.h"

namespace sf {

struct WebRequestState {
  bool isDone = false;
  WebResponse response;
};

bool WebRequest::isDone() const { return state && state->isDone; }

const WebResponse& WebRequest::response() const {
  static const WebResponse notFinished{WebResult::NetworkError, 0, {}, "not finished"};
  return state && state->isDone ? state->response : notFinished;
}

struct WebRequests::Transfer {
  CURL* easy = nullptr;
  std::weak_ptr<WebRequestState> owner;  // expired: abandoned
  std::shared_ptr<WebRequestState> keep;  // filled when it ends, for the owner to read
  long long request = 0;  // its number in the run
  std::string url;
  std::string body;
  size_t bodyBytes = 0;  // received, kept or not
  bool isBodyKept = true;
  size_t maxBodyBytes = 0;
  int maxRedirects = 0;
  double timeoutSeconds = 0;
  bool isTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Why the options or the address cannot be used, or empty.
std::string Refusal(std::string_view url, const WebRequestOptions& o) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return fmt::format("\"{}\" is not an http:// or https:// address", url);
  if (url.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos)
    return "the address holds a control character";
  if (!(o.timeoutSeconds >= 0.001 && o.timeoutSeconds <= 600)) return "a timeout outside 0.001 to 600 s";
  if (o.maxBodyBytes < 1 || o.maxBodyBytes > (64u << 20)) return "a body cap outside 1 byte to 64 MiB";
  if (o.maxRedirects < 0 || o.maxRedirects > 20) return "a redirect limit outside 0 to 20";
  return {};
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebRequests::Transfer*>(user);
  const size_t n = size * count;
  if (t->bodyBytes + n > t->maxBodyBytes) {
    t->isTooLarge = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t->bodyBytes += n;
  if (t->isBodyKept) t->body.append(data, n);
  return n;
}

// ---- answers in a recording ----------------------------------------------------------
constexpr std::string_view kChannel = "web";
const char* const kResultNames[] = {"success", "network error", "http error"};

nlohmann::json AnswerToJson(long long request, std::string_view url, const WebResponse& r, bool isAtOnce = false) {
  nlohmann::json j = {{"request", request},
                      {"url", GameRecording::BytesToJson(url)},
                      {"result", kResultNames[static_cast<int>(r.result)]},
                      {"status", r.status},
                      {"body", GameRecording::BytesToJson(r.body)},
                      {"error", GameRecording::BytesToJson(r.error)}};
  if (isAtOnce) j["atOnce"] = true;
  return j;
}

// A recorded answer back; false when it is not one AnswerToJson writes.
bool AnswerFromJson(const nlohmann::json& j, long long& request, bool& isAtOnce, WebResponse& r) {
  if (!j.is_object() || !j.contains("request") || !j["request"].is_number_integer() || !j.contains("result") ||
      !j["result"].is_string() || !j.contains("status") || !j["status"].is_number_integer())
    return false;
  request = j["request"].get<long long>();
  const std::string result = j["result"].get<std::string>();
  const auto* found = std::find(std::begin(kResultNames), std::end(kResultNames), result);
  if (found == std::end(kResultNames)) return false;
  r.result = static_cast<WebResult>(found - std::begin(kResultNames));
  r.status = j["status"].get<long>();
  auto body = j.contains("body") ? GameRecording::BytesFromJson(j["body"]) : std::nullopt;
  auto error = j.contains("error") ? GameRecording::BytesFromJson(j["error"]) : std::nullopt;
  if (!body || !error) return false;
  r.body = std::move(*body);
  r.error = std::move(*error);
  isAtOnce = j.contains("atOnce");
  return true;
}

std::string Seconds(double s) { return fmt::format("{:g} s", s); }

}  // namespace

WebRequests::WebRequests() {
  // Once per process, before the first handle; never undone (other engines may follow).
  static const bool isReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (isReady) multi = curl_multi_init();
}

WebRequests::~WebRequests() {
  for (auto& t : transfers) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi), t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

GameRecording* WebRequests::Recording() const {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<GameRecording>() : nullptr;
}

WebRequest WebRequests::Get(std::string_view url, const WebRequestOptions& options) {
  auto state = std::make_shared<WebRequestState>();
  // A refused address or option is refused on every run alike: nothing to record.
  std::string refusal = Refusal(url, options);
  if (!refusal.empty()) {
    state->isDone = true;
    state->response.error = std::move(refusal);
    return WebRequest(std::move(state));
  }
  const long long request = ++requestsMade;
  GameRecording* recording = Recording();
  if (recording && recording->isReplaying()) {
    replayed.push_back({request, state});
    DeliverReplayed(*recording, true);
    return WebRequest(std::move(state));
  }

  if (!multi) refusal = "the web-request library could not start";
  auto transfer = std::make_unique<Transfer>();
  if (refusal.empty()) {
    transfer->easy = curl_easy_init();
    if (!transfer->easy) refusal = "the web-request library could not start a request";
  }
  if (!refusal.empty()) {
    state->isDone = true;
    state->response.error = std::move(refusal);
    if (recording) recording->Answer(kChannel, AnswerToJson(request, url, state->response, true));
    return WebRequest(std::move(state));
  }

  Transfer& t = *transfer;
  t.owner = state;
  t.request = request;
  t.isBodyKept = options.isBodyKept;
  t.url = std::string(url);
  t.maxBodyBytes = options.maxBodyBytes;
  t.maxRedirects = options.maxRedirects;
  t.timeoutSeconds = options.timeoutSeconds;
  CURL* e = t.easy;
  const long timeoutMs = std::max(1L, std::lround(options.timeoutSeconds * 1000));
  curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_PROXY, "");  // no proxy, from the environment or elsewhere
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Shopfloor");
#if LIBCURL_VERSION_NUM >= 0x075700
  // Dropping a transfer still resolving a name does not wait for the resolver.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
  if (curl_multi_add_handle(static_cast<CURLM*>(multi), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    state->isDone = true;
    state->response.error = "the web-request library refused the request";
    if (recording) recording->Answer(kChannel, AnswerToJson(request, url, state->response, true));
    return WebRequest(std::move(state));
  }
  transfers.push_back(std::move(transfer));
  return WebRequest(std::move(state));
}

void WebRequests::Step(float /*seconds*/) {
  if (!replayed.empty() || !unclaimed.empty()) {
    if (GameRecording* recording = Recording(); recording && recording->isReplaying()) DeliverReplayed(*recording, false);
  }
  if (transfers.empty()) return;
  CURLM* m = static_cast<CURLM*>(multi);
  // Abandoned transfers go first: nobody reads them.
  std::erase_if(transfers, [m](const std::unique_ptr<Transfer>& t) {
    if (!t->owner.expired()) return false;
    curl_multi_remove_handle(m, t->easy);
    curl_easy_cleanup(t->easy);
    return true;
  });
  if (transfers.empty()) return;

  int running = 0;
  curl_multi_perform(m, &running);  // does what the sockets allow now, never waits
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (t) Finish(*t, static_cast<int>(msg->data.result));
  }
  std::erase_if(transfers, [m](const std::unique_ptr<Transfer>& t) {
    if (!t->keep) return false;
    curl_multi_remove_handle(m, t->easy);
    curl_easy_cleanup(t->easy);
    return true;
  });
}

void WebRequests::Finish(Transfer& t, int curlCode) {
  std::shared_ptr<WebRequestState> state = t.owner.lock();
  t.keep = state ? state : std::make_shared<WebRequestState>();  // marks it for removal
  if (!state) return;
  WebResponse& r = state->response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    r.body = std::move(t.body);
    if (status >= 200 && status < 300) {
      r.result = WebResult::Success;
    } else {
      r.result = WebResult::HttpError;
      r.error = fmt::format("the server answered {}", status);
    }
  } else {
    r.result = WebResult::NetworkError;
    if (t.isTooLarge || code == CURLE_FILESIZE_EXCEEDED)
      r.error = fmt::format("the answer is larger than {} bytes", t.maxBodyBytes);
    else if (code == CURLE_OPERATION_TIMEDOUT)
      r.error = fmt::format("no answer within {}", Seconds(t.timeoutSeconds));
    else if (code == CURLE_TOO_MANY_REDIRECTS)
      r.error = fmt::format("more than {} redirects", t.maxRedirects);
    else
      r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
  }
  state->isDone = true;
  if (GameRecording* recording = Recording()) recording->Answer(kChannel, AnswerToJson(t.request, t.url, r));
}

void WebRequests::DeliverReplayed(GameRecording& recording, bool isInsideGet) {
  while (std::optional<nlohmann::json> answer = recording.ReplayedAnswer(kChannel)) {
    RecordedAnswer got;
    if (AnswerFromJson(*answer, got.request, got.isAtOnce, got.response)) unclaimed.push_back(std::move(got));
    else Log::Warning("The replay passes over a web answer it cannot read");
  }
  std::erase_if(replayed, [](const Replayed& r) { return r.owner.expired(); });
  // Each answer reaches its request where the recorded run's did: inside Get, or at the
  // pump of the frame it came in.
  std::erase_if(unclaimed, [this, isInsideGet](RecordedAnswer& got) {
    if (isInsideGet && !got.isAtOnce) return false;
    auto it = std::find_if(replayed.begin(), replayed.end(), [&](const Replayed& r) { return r.request == got.request; });
    if (it == replayed.end()) return false;
    if (std::shared_ptr<WebRequestState> state = it->owner.lock()) {
      state->response = std::move(got.response);
      state->isDone = true;
    }
    replayed.erase(it);
    return true;
  });
}

}  // namespace sf
