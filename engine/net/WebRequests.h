#pragma once
// WebRequests: HTTP and HTTPS GET requests that never hold up a frame. Transfers run on
// libcurl's multi interface, which the engine pumps once a frame at its place after
// Update (SystemSlot::Network) without ever waiting on a socket; a transfer that ends is
// handed over there, on the main thread, so the routines of that same frame see it.
//
//   WebRequest ping = engine.System<WebRequests>().Get(url, {.timeoutSeconds = 1});
//   co_await WaitUntil([&] { return ping.isDone(); });
//   if (ping.response().isSuccess()) ...
//
// Every request has a timeout for the whole transfer, a cap on the body, a limit on
// redirects, and speaks http and https only (redirects included). It uses no signals
// and no proxy (it talks to the address it was given, nothing else), and checks the
// server's certificate on https. Letting go of the WebRequest (its owner is destroyed,
// the routine that held it stopped) abandons the transfer at the next pump; nothing is
// ever called back into its owner. Timeouts count wall time, as networks do.
//
// A run that records (GameRecording) keeps every answer, numbered by the request it
// answers, in the frame it was handed over; a replay sends nothing and hands each
// request its recorded answer in that same frame, so a game that asked a server replays
// as it went.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace sf {

enum class WebResult {
  Success,       // an answer with a 2xx status
  NetworkError,  // no whole answer: no connection, timeout, too large, too many redirects
  HttpError      // an answer with another status (404, 500, ...)
};

struct WebResponse {
  WebResult result = WebResult::NetworkError;
  long status = 0;     // HTTP status of the last answer, 0 when none came
  std::string body;    // the answer's body (whatever came of it on an HTTP error)
  std::string error;   // what went wrong in plain words, empty on success

  bool isSuccess() const { return result == WebResult::Success; }
};

struct WebRequestOptions {
  double timeoutSeconds = 10;          // [Limit: 0.001..600] [Units: s] the whole transfer
  size_t maxBodyBytes = 1 << 20;       // [Limit: 1..67108864] [Units: bytes] a longer body fails
  int maxRedirects = 3;                // [Limit: 0..20] redirects followed before failing
  bool isBodyKept = true;              // false: the body only counts against the cap, and
                                       // neither the answer nor a recording holds it
};

struct WebRequestState;

// One request, as its owner holds it. Move-only; empty when default-made.
class WebRequest {
public:
  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<WebRequestState> s) : state(std::move(s)) {}

  bool isValid() const { return static_cast<bool>(state); }
  // The transfer ended (either way); response() holds how.
  bool isDone() const;
  // How it ended; a NetworkError "not finished" before isDone().
  const WebResponse& response() const;
  // Gives the request up: its transfer is dropped at the next pump.
  void Abandon() { state.reset(); }

private:
  std::shared_ptr<WebRequestState> state;
};

class GameRecording;

class WebRequests : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Network;

  WebRequests();
  ~WebRequests() override;

  // Starts a GET of the URL. An address that is not http:// or https://, or options out
  // of their limits, give a request that is already done with a NetworkError saying so.
  WebRequest Get(std::string_view url, const WebRequestOptions& options = {});

  // Advances every transfer without waiting and hands over those that ended.
  void Step(float seconds) override;

  // Transfers still running (abandoned ones count until the next pump).
  size_t inFlight() const { return transfers.size(); }

  struct Transfer;  // one running transfer (internal)

private:
  // A request waiting for its recorded answer, and a recorded answer not yet handed over
  // (replay).
  struct Replayed {
    long long request = 0;
    std::weak_ptr<WebRequestState> owner;  // expired: abandoned
  };
  struct RecordedAnswer {
    long long request = 0;
    bool isAtOnce = false;  // it ended inside Get (the library failed), not at a pump
    WebResponse response;
  };
  void Finish(Transfer& transfer, int curlCode);
  // The run's recording or replay, or nullptr.
  GameRecording* Recording() const;
  // Hands the replayed requests the recorded answers that came by this frame (inside Get,
  // only those that ended inside Get).
  void DeliverReplayed(GameRecording& recording, bool isInsideGet);

  void* multi = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers;
  long long requestsMade = 0;  // requests that went out (or, replaying, would have), from 1
  std::vector<Replayed> replayed;
  std::vector<RecordedAnswer> unclaimed;
};

}  // namespace sf
