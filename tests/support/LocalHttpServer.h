#pragma once
// LocalHttpServer: a real HTTP server on 127.0.0.1 for one test, answering the routes it
// is given from threads of its own, on a port the system picks (or the one it had, to
// come back up after Stop). It bounds itself: it answers at most maxRequests requests
// (503 after that), stops by itself after maxSeconds of wall time, and stops when it
// goes out of scope. An answer can come late, or never (it then waits until the server
// stops). Nothing here ever listens on another address.

#include <memory>
#include <string>
#include <string_view>

namespace sf::test {

class LocalHttpServer {
public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    double delaySeconds = 0;   // wall time before answering
    bool isNever = false;      // never answers (until the server stops)
    std::string location;      // a Location header (redirects)

    static Answer Ok(std::string body, std::string contentType = "application/json");
    static Answer Status(int status, std::string body = "");
    static Answer Slow(std::string body, double seconds);
    static Answer Never();
    static Answer Redirect(int status, std::string location);
  };

  explicit LocalHttpServer(double maxSeconds = 30, int maxRequests = 200);
  // The same over TLS with this certificate and key (PEM files): an https:// server.
  LocalHttpServer(std::string certFile, std::string keyFile, double maxSeconds = 30, int maxRequests = 200);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Sets what a GET of the path answers (a path without a route answers 404).
  void Route(std::string path, Answer answer);
  // Listens on 127.0.0.1: on a free port the first time, on the same port afterwards.
  // False when the port cannot be had.
  bool Start();
  // Stops listening and answering (a slow or never-answering route gives up); Start
  // brings it back on the same port.
  void Stop();

  int port() const;
  // "http://127.0.0.1:PORT" (https:// over TLS) followed by the path.
  std::string Url(std::string_view path = "") const;
  // GET requests received so far (all routes).
  int requestCount() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// A port on 127.0.0.1 that nothing listens on (bound once by the system, then let go).
int ClosedLocalPort();

}  // namespace sf::test
