// A headless frame of the one-loop map with web requests outstanding to a server on
// 127.0.0.1 that takes the connection and never answers, against the same frames with
// none, timed in wall time (a frame that waited on the network would show there, not in
// processor time). The frames alternate in blocks within one run, so the ratio is of one
// run; the longest frame of each kind is reported too.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/DataDir.h"
#include "game/core/GameData.h"

namespace sf {
namespace {

// A socket on 127.0.0.1 that listens and never accepts: connections complete in the
// kernel's backlog and no answer ever comes. Closed when it goes.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof(a);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~SilentServer() {
    if (fd >= 0) ::close(fd);
  }
};

void BM_FrameWithRequestsToASilentServer(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "shopfloor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary data directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  DataDir::Set(dir);
  std::ofstream(dir / "OneLoop.corlan")
      << R"({"mapName":"OneLoop","locations":[{"index":0,"isUnlock":true},{"index":1,"isUnlock":true},)"
         R"({"index":2,"isUnlock":true}]})";
  GameData::userData = UserData();
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
  SilentServer silent;
  if (silent.port == 0) {
    state.SkipWithError("no listening socket on 127.0.0.1");
    return;
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/config.json";
  constexpr int kRequests = 4;   // outstanding at once
  constexpr int kBlock = 200;    // frames of one kind in a row
  using Clock = std::chrono::steady_clock;
  double idleSeconds = 0, busySeconds = 0, idleMax = 0, busyMax = 0;
  long long idleFrames = 0, busyFrames = 0;
  {
    Engine engine;
    if (!SceneManager::LoadSceneNow("OneLoop")) {
      state.SkipWithError(SceneManager::lastError().c_str());
      return;
    }
    engine.RunFrames(120);
    WebRequests& web = engine.System<WebRequests>();
    std::vector<WebRequest> requests;
    for (auto _ : state) {
      const bool isBusy = !requests.empty();
      for (int i = 0; i < kBlock; ++i) {
        const auto t0 = Clock::now();
        engine.Frame(engine.frameSeconds);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        (isBusy ? busySeconds : idleSeconds) += s;
        double& longest = isBusy ? busyMax : idleMax;
        longest = std::max(longest, s);
        ++(isBusy ? busyFrames : idleFrames);
      }
      if (isBusy) {
        for (const WebRequest& r : requests)
          if (r.isDone()) state.SkipWithError(("a request ended: " + r.response().error).c_str());
        requests.clear();  // abandoned: dropped at the next pump
      } else {
        for (int i = 0; i < kRequests; ++i) requests.push_back(web.Get(url, {.timeoutSeconds = 600}));
      }
    }
  }
  if (idleFrames == 0 || busyFrames == 0) return;
  const double idle = idleSeconds / static_cast<double>(idleFrames);
  const double busy = busySeconds / static_cast<double>(busyFrames);
  state.counters["idle_us"] = idle * 1e6;
  state.counters["outstanding_us"] = busy * 1e6;
  state.counters["ratio"] = busy / idle;
  state.counters["idle_max_us"] = idleMax * 1e6;
  state.counters["outstanding_max_us"] = busyMax * 1e6;
  std::filesystem::remove_all(dir);
  DataDir::UseDefault();
}
BENCHMARK(BM_FrameWithRequestsToASilentServer)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sf
