#include "engine/net/WebRequests.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace sf {
namespace {

using test::LocalHttpServer;
using Answer = LocalHttpServer::Answer;

class WebRequestsTest : public test::EngineTest {
protected:
  LocalHttpServer server{20};
  WebRequests& web = engine.System<WebRequests>();

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(server.Start());
  }

  // Runs frames until the request is done, for at most the wall seconds given.
  bool FramesUntilDone(const WebRequest& request, double wallSeconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
      Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.isDone();
  }
};

TEST_F(WebRequestsTest, EachAnswerEndsAsItShould) {
  server.Route("/ok", Answer::Ok(R"({"a":1})"));
  server.Route("/missing", Answer::Status(404, "gone"));
  server.Route("/broken", Answer::Status(500));
  server.Route("/slow", Answer::Slow("late", 3));
  server.Route("/huge", Answer::Ok(std::string(200'000, 'x')));
  server.Route("/loop", Answer::Redirect(302, "/loop"));
  server.Route("/moved", Answer::Redirect(301, "/ok"));
  const std::string closed = "http://127.0.0.1:" + std::to_string(test::ClosedLocalPort()) + "/ok";

  struct Case {
    std::string url;
    WebResult result;
    long status;
    std::string body;
    std::string error;  // a part of the error text
  };
  const Case cases[] = {
      {server.Url("/ok"), WebResult::Success, 200, R"({"a":1})", ""},
      {server.Url("/moved"), WebResult::Success, 200, R"({"a":1})", ""},
      {server.Url("/missing"), WebResult::HttpError, 404, "gone", "answered 404"},
      {server.Url("/broken"), WebResult::HttpError, 500, "", "answered 500"},
      {server.Url("/slow"), WebResult::NetworkError, 0, "", "no answer within 0.3 s"},
      {server.Url("/huge"), WebResult::NetworkError, 200, "", "larger than 65536 bytes"},
      {server.Url("/loop"), WebResult::NetworkError, 302, "", "more than 3 redirects"},
      {closed, WebResult::NetworkError, 0, "", ""},
  };
  const WebRequestOptions options{.timeoutSeconds = 0.3, .maxBodyBytes = 65536, .maxRedirects = 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request = web.Get(c.url, options);
    ASSERT_TRUE(FramesUntilDone(request));
    const WebResponse& r = request.response();
    EXPECT_EQ(r.result, c.result) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    if (c.result == WebResult::Success) EXPECT_EQ(r.error, "");
    else EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST_F(WebRequestsTest, AnAddressOrOptionsItWillNotUseEndAtOnceWithoutAnyTraffic) {
  struct Case {
    std::string url;
    WebRequestOptions options;
    std::string error;
  };
  const Case cases[] = {
      {"ftp://127.0.0.1/x", {}, "not an http:// or https:// address"},
      {"file:///etc/passwd", {}, "not an http:// or https:// address"},
      {"", {}, "not an http:// or https:// address"},
      {server.Url("/ok\r\nX: y"), {}, "control character"},
      {server.Url("/ok"), {.timeoutSeconds = 0}, "timeout"},
      {server.Url("/ok"), {.maxBodyBytes = 0}, "body cap"},
      {server.Url("/ok"), {.maxRedirects = 21}, "redirect limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request = web.Get(c.url, c.options);
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.response().result, WebResult::NetworkError);
    EXPECT_NE(request.response().error.find(c.error), std::string::npos) << request.response().error;
  }
  EXPECT_EQ(web.inFlight(), 0u);
  EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(WebRequestsTest, ARedirectToAnotherSchemeIsRefused) {
  server.Route("/elsewhere", Answer::Redirect(302, "file:///etc/passwd"));
  WebRequest request = web.Get(server.Url("/elsewhere"));
  ASSERT_TRUE(FramesUntilDone(request));
  EXPECT_EQ(request.response().result, WebResult::NetworkError);
  EXPECT_EQ(request.response().body, "");
}

TEST_F(WebRequestsTest, AnHttpsServerWhoseCertificateNobodyVouchesForIsRefused) {
  // A self-signed certificate for 127.0.0.1, made for this test.
  const std::string dir = testing::TempDir() + "webrequests-tls-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                              "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" +
                              cert + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  LocalHttpServer tls(cert, key, 20);
  ASSERT_TRUE(tls.Start());
  tls.Route("/ok", Answer::Ok("secret"));
  WebRequest request = web.Get(tls.Url("/ok"));
  ASSERT_TRUE(FramesUntilDone(request));
  EXPECT_EQ(request.response().result, WebResult::NetworkError);
  EXPECT_EQ(request.response().body, "");
  EXPECT_NE(request.response().error.find("certificate"), std::string::npos) << request.response().error;
  std::filesystem::remove_all(dir);
}

TEST_F(WebRequestsTest, FramesGoOnWhileTheServerNeverAnswersAndAGivenUpRequestIsDropped) {
  server.Route("/never", Answer::Never());
  WebRequest request = web.Get(server.Url("/never"), {.timeoutSeconds = 60});
  for (int i = 0; i < 30; ++i) {
    Frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(request.isDone());
  EXPECT_EQ(request.response().error, "not finished");
  EXPECT_EQ(web.inFlight(), 1u);
  request.Abandon();
  Frames();
  EXPECT_EQ(web.inFlight(), 0u);
}

}  // namespace
}  // namespace sf
