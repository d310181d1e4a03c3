#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace sf::test {

LocalHttpServer::Answer LocalHttpServer::Answer::Ok(std::string body, std::string contentType) {
  Answer a;
  a.body = std::move(body);
  a.contentType = std::move(contentType);
  return a;
}
LocalHttpServer::Answer LocalHttpServer::Answer::Status(int status, std::string body) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}
LocalHttpServer::Answer LocalHttpServer::Answer::Slow(std::string body, double seconds) {
  Answer a = Ok(std::move(body));
  a.delaySeconds = seconds;
  return a;
}
LocalHttpServer::Answer LocalHttpServer::Answer::Never() {
  Answer a;
  a.isNever = true;
  return a;
}
LocalHttpServer::Answer LocalHttpServer::Answer::Redirect(int status, std::string location) {
  Answer a = Status(status);
  a.location = std::move(location);
  return a;
}

struct LocalHttpServer::Impl {
  double maxSeconds = 30;
  int maxRequests = 200;
  std::string certFile, keyFile;  // both set: TLS

  std::mutex mutex;  // guards everything below but the atomics
  std::condition_variable wake;  // stopping, or the object going
  std::map<std::string, Answer, std::less<>> routes;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  std::thread watchdog;
  int boundPort = 0;
  bool isStopping = false;  // the current server is being stopped: waits give up
  bool isExpired = false;   // maxSeconds passed or the object goes: no more starts
  std::atomic<int> requests{0};

  void Serve(const httplib::Request& request, httplib::Response& response) {
    const int n = ++requests;
    Answer answer;
    {
      std::unique_lock lock(mutex);
      if (n > maxRequests) {
        response.status = 503;
        response.set_content("request budget spent", "text/plain");
        return;
      }
      auto found = routes.find(request.path);
      if (found == routes.end()) {
        response.status = 404;
        response.set_content("no such route", "text/plain");
        return;
      }
      answer = found->second;
      if (answer.isNever) {
        wake.wait(lock, [this] { return isStopping; });
        return;
      }
      if (answer.delaySeconds > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(answer.delaySeconds);
        if (wake.wait_until(lock, until, [this] { return isStopping; })) return;
      }
    }
    response.status = answer.status;
    if (!answer.location.empty()) response.set_header("Location", answer.location);
    response.set_content(answer.body, answer.contentType.c_str());
  }

  void StopLocked(std::unique_lock<std::mutex>& lock) {
    if (!server) return;
    isStopping = true;
    wake.notify_all();
    std::unique_ptr<httplib::Server> stopping = std::move(server);
    std::thread running = std::move(listener);
    lock.unlock();
    stopping->stop();
    if (running.joinable()) running.join();
    lock.lock();
  }
};

LocalHttpServer::LocalHttpServer(double maxSeconds, int maxRequests) : impl(std::make_unique<Impl>()) {
  impl->maxSeconds = maxSeconds;
  impl->maxRequests = maxRequests;
  Impl* self = impl.get();
  impl->watchdog = std::thread([self] {
    std::unique_lock lock(self->mutex);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(self->maxSeconds);
    self->wake.wait_until(lock, until, [self] { return self->isExpired; });
    self->isExpired = true;
    self->StopLocked(lock);
  });
}

LocalHttpServer::LocalHttpServer(std::string certFile, std::string keyFile, double maxSeconds, int maxRequests)
    : LocalHttpServer(maxSeconds, maxRequests) {
  impl->certFile = std::move(certFile);
  impl->keyFile = std::move(keyFile);
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::unique_lock lock(impl->mutex);
    impl->isExpired = true;
    impl->StopLocked(lock);
    impl->wake.notify_all();
  }
  impl->watchdog.join();
}

void LocalHttpServer::Route(std::string path, Answer answer) {
  std::lock_guard lock(impl->mutex);
  impl->routes[std::move(path)] = std::move(answer);
}

bool LocalHttpServer::Start() {
  std::unique_lock lock(impl->mutex);
  if (impl->isExpired) return false;
  if (impl->server) return true;
  std::unique_ptr<httplib::Server> server;
  if (impl->certFile.empty()) {
    server = std::make_unique<httplib::Server>();
  } else {
    auto tls = std::make_unique<httplib::SSLServer>(impl->certFile.c_str(), impl->keyFile.c_str());
    if (!tls->is_valid()) return false;
    server = std::move(tls);
  }
  server->set_keep_alive_max_count(1);  // one request a connection: a stop never waits on an idle one
  server->set_keep_alive_timeout(1);
  server->set_read_timeout(2);
  server->set_write_timeout(2);
  Impl* self = impl.get();
  server->Get(R"(.*)", [self](const httplib::Request& q, httplib::Response& r) { self->Serve(q, r); });
  if (impl->boundPort == 0) {
    impl->boundPort = server->bind_to_any_port("127.0.0.1");
    if (impl->boundPort <= 0) {
      impl->boundPort = 0;
      return false;
    }
  } else if (!server->bind_to_port("127.0.0.1", impl->boundPort)) {
    return false;
  }
  impl->isStopping = false;
  httplib::Server* s = server.get();
  impl->server = std::move(server);
  impl->listener = std::thread([s] { s->listen_after_bind(); });
  // A server stopped before it runs would never stop: wait (bounded) until it runs.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!s->is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return s->is_running();
}

void LocalHttpServer::Stop() {
  std::unique_lock lock(impl->mutex);
  impl->StopLocked(lock);
}

int LocalHttpServer::port() const { return impl->boundPort; }

std::string LocalHttpServer::Url(std::string_view path) const {
  return (impl->certFile.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(impl->boundPort) +
         std::string(path);
}

int LocalHttpServer::requestCount() const { return impl->requests.load(); }

int ClosedLocalPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 9;  // the discard port: nothing listens there on a test machine
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 9;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

}  // namespace sf::test
