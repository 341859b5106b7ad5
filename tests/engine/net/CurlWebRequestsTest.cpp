/*
 * Drives the libcurl web client against real HTTP and HTTPS servers on the loopback interface and
 * checks outcomes, bodies, headers, progress, limits and error texts. Requests are started without
 * blocking, and completions run while the test polls; Fetch and PollUntil wrap that loop. Server
 * handlers run on other threads, so a gate holds them at a chosen point while the test looks at a
 * request in mid-flight. Routes are set before the server starts. The last tests build their own
 * clients, to try options for the library file and the CA file.
 */
#include "engine/net/CurlWebRequests.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/net/UrlEncoding.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Optional;

class CurlWebRequestsTest : public ::testing::Test {
  protected:
    void TearDown() override { gate.Open(); }  // let held handlers finish before the server stops

    // Declared before the server so that it is destroyed after it: handlers may still be using the
    // gate while the server shuts down.
    Gate gate;
    LocalHttpServer server;
    CurlWebRequests requests;
};

// The answer uses 203 to show that the server's exact status is passed on and that success is not
// tied to 200. The header lookups use a different case from the one sent, since HTTP header names
// ignore case.
TEST_F(CurlWebRequestsTest, GetDeliversStatusHeadersAndBody) {
    std::optional<std::string> clientHeader;
    server.Routes().Get("/hello",
                        [&](const httplib::Request& request, httplib::Response& response) {
                            clientHeader = request.get_header_value("X-Client-Name");
                            response.status = 203;
                            response.set_header("X-Snuggle-Token", "abc 123");
                            response.set_content("hello there", "text/plain");
                        });
    server.Start();

    HttpRequest request = HttpRequest::Get(server.Url("/hello"));
    request.headers.Add("X-Client-Name", "snugglefill test");
    const HttpResponse response = Fetch(requests, request);

    EXPECT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.status, 203);
    EXPECT_EQ(response.body, "hello there");
    EXPECT_THAT(response.error, IsEmpty());
    EXPECT_THAT(response.headers.Find("x-snuggle-token"), Optional(std::string("abc 123")));
    EXPECT_THAT(response.headers.Find("CONTENT-TYPE"), Optional(std::string("text/plain")));
    EXPECT_THAT(clientHeader, Optional(std::string("snugglefill test")));
    // The request has left the count by the time its response is in the test's hands.
    EXPECT_EQ(requests.InFlight(), 0u);
}

TEST_F(CurlWebRequestsTest, PostSendsBodyAndCustomHeaders) {
    // The handler writes these on a server thread and the test reads them on its own, so both
    // sides take the lock.
    std::mutex seenMutex;
    std::string seenBody;
    std::string seenAuthorization;
    std::string seenContentType;
    std::string seenMethod;
    server.Routes().Post("/idcheck/Post",
                         [&](const httplib::Request& request, httplib::Response& response) {
                             const std::lock_guard lock(seenMutex);
                             seenMethod = request.method;
                             seenBody = request.body;
                             seenAuthorization = request.get_header_value("Authorization");
                             seenContentType = request.get_header_value("Content-Type");
                             response.set_content("{\"error_code\":0}", "application/json");
                         });
    server.Start();

    // FormEncode keeps the order of the pairs and percent-encodes the UTF-8 bytes: each of the two
    // Chinese characters becomes three bytes, hence the six escapes expected below. Digits and the
    // letter X pass through unchanged.
    const std::string body = FormEncode({{"cardNo", "11010519491231002X"}, {"realName", "张三"}});
    HttpRequest request = HttpRequest::Post(server.Url("/idcheck/Post"), body);
    request.headers.Add("Authorization", "APPCODE 0123456789abcdef");
    request.headers.Add("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
    const HttpResponse response = Fetch(requests, request);

    // Stops here on failure and prints the client's error, as the checks on the recorded request
    // would mean little without an exchange.
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    EXPECT_EQ(response.body, "{\"error_code\":0}");
    const std::lock_guard lock(seenMutex);
    EXPECT_EQ(seenMethod, "POST");
    EXPECT_EQ(seenBody, "cardNo=11010519491231002X&realName=%E5%BC%A0%E4%B8%89");
    EXPECT_EQ(seenAuthorization, "APPCODE 0123456789abcdef");
    EXPECT_EQ(seenContentType, "application/x-www-form-urlencoded; charset=UTF-8");
}

// One answer status with the outcome and the exact error text it must lead to.
struct StatusCase {
    int status;
    HttpOutcome outcome;
    const char* error;
};

class CurlStatusTest : public CurlWebRequestsTest,
                       public ::testing::WithParamInterface<StatusCase> {};

// An HTTP error still counts as an answer: the status and the body reach the caller together with
// the error text, unlike a connection error, which has neither. The cases sit on both sides of the
// border, 399 being a success and 400 an error.
TEST_P(CurlStatusTest, StatusDecidesTheOutcomeAndTheBodyIsKept) {
    const StatusCase& c = GetParam();
    server.Routes().Get("/status", [&](const httplib::Request&, httplib::Response& response) {
        response.status = c.status;
        response.set_content("details of " + std::to_string(c.status), "text/plain");
    });
    server.Start();

    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/status")));

    EXPECT_EQ(response.outcome, c.outcome);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.error, c.error);
    EXPECT_EQ(response.body, "details of " + std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Statuses, CurlStatusTest,
                         ::testing::Values(StatusCase{200, HttpOutcome::Success, ""},
                                           StatusCase{399, HttpOutcome::Success, ""},
                                           StatusCase{400, HttpOutcome::HttpError, "HTTP 400"},
                                           StatusCase{404, HttpOutcome::HttpError, "HTTP 404"},
                                           StatusCase{500, HttpOutcome::HttpError, "HTTP 500"}),
                         [](const ::testing::TestParamInfo<StatusCase>& param) {
                             // Names each case after its status, such as Status404, so a failing
                             // one can be picked out of the test list. The names must be unique
                             // within the suite.
                             return "Status" + std::to_string(param.param.status);
                         });

TEST_F(CurlWebRequestsTest, RefusedConnectionIsAConnectionError) {
    // A bound socket that never listens refuses every connection, and no one else can take it.
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    // The zeroed address leaves the port at 0, which asks the system to choose a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    // Reads back the port that was chosen. It is in network byte order, so ntohs turns it round
    // before it goes into the URL.
    ASSERT_EQ(::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // The socket has to stay open until Fetch returns; closing it earlier would give the port back
    // to the system.
    const HttpResponse response = Fetch(requests, HttpRequest::Get(url));
    ::close(socketFd);

    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    // No answer arrived, so there is no HTTP status to report and 0 stands in its place.
    EXPECT_EQ(response.status, 0);
    EXPECT_THAT(response.error, Not(IsEmpty()));
    EXPECT_THAT(response.body, IsEmpty());
}

// The handler waits at the gate, which stays shut until TearDown, so nothing but the client's own
// time limit can end this request.
TEST_F(CurlWebRequestsTest, TotalTimeoutEndsAHangingRequestAsAConnectionError) {
    server.Routes().Get("/hang", [&](const httplib::Request&, httplib::Response& response) {
        gate.Wait();
        response.set_content("too late", "text/plain");
    });
    server.Start();

    HttpRequest request = HttpRequest::Get(server.Url("/hang"));
    // Long enough for a loopback connection to be made, so it is the wait for the answer that runs
    // out.
    request.timeoutSeconds = 0.3;
    const HttpResponse response = Fetch(requests, request);

    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_THAT(response.error, HasSubstr("timed out"));
    EXPECT_THAT(response.body, IsEmpty());
}

TEST_F(CurlWebRequestsTest, ProgressRunsFromUnknownThroughPartToWholeDuringASlowDownload) {
    // Half the body, then a pause the test ends, then the rest.
    const std::string half(4096, 'a');
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        // The total of 8192 bytes is announced up front, which is what lets the client work out a
        // fraction. The provider is called again with the offset reached so far: at 0 it sends the
        // first 4096 bytes, at 4096 it waits for the gate and then sends the rest.
        response.set_content_provider(half.size() * 2, "application/octet-stream",
                                      [&](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset >= half.size()) {
                                              gate.Wait();
                                          }
                                          return sink.write(half.data(), half.size());
                                      });
    });
    server.Start();

    std::optional<HttpResponse> response;
    // -2 is a value Progress is not expected to give (-1 means unknown, otherwise 0 to 1), so a
    // completion that never ran cannot pass for a real reading.
    float progressAtCompletion = -2.0f;
    // Declared ahead of Start because the completion captures it by reference. The completion runs
    // during a later poll, when the id has been assigned.
    RequestId id = kNoRequest;
    id = requests.Start(HttpRequest::Get(server.Url("/slow")), [&](HttpResponse r) {
        progressAtCompletion = requests.Progress(id);
        response = std::move(r);
    });
    EXPECT_FLOAT_EQ(requests.Progress(id), -1.0f);

    // The server holds back the second half, so the value cannot reach 1 here: with the whole
    // first half received it is 4096 / 8192 = 0.5.
    PollUntil(requests, [&] { return requests.Progress(id) > 0.0f; });
    const float partway = requests.Progress(id);
    gate.Open();
    PollUntil(requests, [&] { return response.has_value(); });

    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->outcome, HttpOutcome::Success);
    EXPECT_EQ(response->body.size(), half.size() * 2);
    // During its own completion the request is still known and reports itself as whole.
    EXPECT_FLOAT_EQ(progressAtCompletion, 1.0f);
    EXPECT_FLOAT_EQ(requests.Progress(id), -1.0f);  // finished requests are forgotten
}

TEST_F(CurlWebRequestsTest, ProgressStaysUnknownForAChunkedAnswerUntilItIsComplete) {
    server.Routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& response) {
        // A chunked answer carries no total length, so there is nothing to divide the received
        // bytes by. The first call sends 11 bytes; the next one, at offset 11, waits for the gate
        // and then ends the body.
        response.set_chunked_content_provider("text/plain",
                                              [&](size_t offset, httplib::DataSink& sink) {
                                                  if (offset > 0) {
                                                      gate.Wait();
                                                      sink.done();
                                                      return true;
                                                  }
                                                  return sink.write("first piece", 11);
                                              });
    });
    server.Start();

    std::optional<HttpResponse> response;
    float progressAtCompletion = -2.0f;
    RequestId id = kNoRequest;
    id = requests.Start(HttpRequest::Get(server.Url("/chunked")), [&](HttpResponse r) {
        progressAtCompletion = requests.Progress(id);
        response = std::move(r);
    });
    std::vector<float> seen;
    // Takes 20 readings, one for each check of the condition, while the gate keeps the answer
    // unfinished. Each of them must be -1, whether or not the first piece has arrived.
    PollUntil(requests, [&] {
        seen.push_back(requests.Progress(id));
        return seen.size() >= 20;
    });
    gate.Open();
    PollUntil(requests, [&] { return response.has_value(); });

    EXPECT_THAT(seen, ::testing::Each(-1.0f));
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->body, "first piece");
    // Completion turns the unknown progress straight into 1, though no length was ever announced.
    EXPECT_FLOAT_EQ(progressAtCompletion, 1.0f);
}

// The handlers count themselves in and then wait, so once the count is ten, all the requests are
// held at the server together. Each answer repeats the number from its URL, which later shows that
// no two responses were swapped.
TEST_F(CurlWebRequestsTest, TenSlowRequestsInFlightLeavePollPrompt) {
    std::atomic<int> arrived = 0;
    server.Routes().Get(
        "/slow/(\\d+)", [&](const httplib::Request& request, httplib::Response& response) {
            ++arrived;
            gate.Wait();
            response.set_content("answer " + std::string(request.matches[1]), "text/plain");
        });
    server.Start();

    constexpr int kCount = 10;
    // Sized before the first Start, because the completions write to their slots through a
    // reference. Each one captures its index by value, as the loop variable has moved on by the
    // time it runs.
    std::vector<std::optional<HttpResponse>> responses(kCount);
    for (int i = 0; i < kCount; ++i) {
        requests.Start(HttpRequest::Get(server.Url("/slow/" + std::to_string(i))),
                       [&responses, i](HttpResponse r) { responses[i] = std::move(r); });
    }
    EXPECT_EQ(requests.InFlight(), static_cast<std::size_t>(kCount));

    // Frames keep coming while every request waits at the server: Poll returns with all ten
    // still pending instead of waiting for any of them.
    const int framesWhileArriving = PollUntil(requests, [&] { return arrived == kCount; });
    // The condition counts its own calls and is true on the 31st, so it is false 30 times, with
    // one poll after each. The expected 30 frames therefore show that no poll ended the wait early
    // or was skipped.
    const int framesWhileHeld = PollUntil(requests, [n = 0]() mutable { return ++n > 30; });
    EXPECT_EQ(arrived, kCount);
    EXPECT_GT(framesWhileArriving, 0);
    EXPECT_EQ(framesWhileHeld, 30);
    EXPECT_EQ(requests.InFlight(), static_cast<std::size_t>(kCount));
    for (const auto& response : responses) {
        EXPECT_FALSE(response.has_value());
    }

    gate.Open();
    // Waits for the count to reach zero and not for single responses, since the ten may finish in
    // any order.
    PollUntil(requests, [&] { return requests.InFlight() == 0; });
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(responses[i].has_value()) << "request " << i;
        EXPECT_EQ(responses[i]->outcome, HttpOutcome::Success);
        EXPECT_EQ(responses[i]->body, "answer " + std::to_string(i));
    }
}

TEST_F(CurlWebRequestsTest, CancelledRequestNeverCompletes) {
    std::atomic<int> arrived = 0;
    server.Routes().Get("/held", [&](const httplib::Request&, httplib::Response& response) {
        ++arrived;
        gate.Wait();
        response.set_content("held", "text/plain");
    });
    server.Routes().Get("/quick", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("quick", "text/plain");
    });
    server.Start();

    bool cancelledRan = false;
    const RequestId held = requests.Start(HttpRequest::Get(server.Url("/held")),
                                          [&](HttpResponse) { cancelledRan = true; });
    // Cancels only after the handler has been entered, so the request is truly under way at the
    // server and not just queued in the client.
    PollUntil(requests, [&] { return arrived == 1; });
    requests.Cancel(held);
    // The cancel takes effect at once, with no poll in between: the request leaves the count, and
    // its id reads as unknown, like that of a finished one.
    EXPECT_EQ(requests.InFlight(), 0u);
    EXPECT_FLOAT_EQ(requests.Progress(held), -1.0f);
    gate.Open();

    // The held handler is now free to answer. Fetching another page keeps the client polling,
    // which gives a late completion of the cancelled request the chance to show itself.
    const HttpResponse quick = Fetch(requests, HttpRequest::Get(server.Url("/quick")));
    EXPECT_EQ(quick.body, "quick");
    EXPECT_FALSE(cancelledRan);
}

// The second Start runs inside the first request's completion, and so in the middle of a poll. The
// client must accept a new request there without losing it or disturbing the one being finished.
// The first body holds the path of the second request, which ties the two together.
TEST_F(CurlWebRequestsTest, CompletionMayStartTheNextRequest) {
    server.Routes().Get("/first", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("/second", "text/plain");
    });
    server.Routes().Get("/second", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("done", "text/plain");
    });
    server.Start();

    std::optional<HttpResponse> second;
    requests.Start(HttpRequest::Get(server.Url("/first")), [&](HttpResponse first) {
        requests.Start(HttpRequest::Get(server.Url(first.body)),
                       [&](HttpResponse r) { second = std::move(r); });
    });
    PollUntil(requests, [&] { return second.has_value(); });

    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->body, "done");
    EXPECT_EQ(requests.InFlight(), 0u);
}

// The X-Hop header is sent only by the redirecting answer. Its absence at the end shows that
// headers are collected afresh for each answer and not piled up along the way.
TEST_F(CurlWebRequestsTest, FollowsRedirectsAndReportsTheLastAnswersHeaders) {
    server.Routes().Get("/old", [&](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Hop", "old");
        response.set_redirect(server.Url("/new"));
    });
    server.Routes().Get("/new", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("moved here", "text/plain");
    });
    server.Start();

    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/old")));

    EXPECT_EQ(response.outcome, HttpOutcome::Success);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved here");
    EXPECT_FALSE(response.headers.Contains("X-Hop"));
}

TEST_F(CurlWebRequestsTest, RedirectIsNotFollowedWhenTheRequestForbidsIt) {
    // Counts visits to the target. Status 307 keeps the method and the body, so a client that
    // followed it would POST the form again and raise this count.
    std::atomic<int> followed = 0;
    server.Routes().Post("/check", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(server.Url("/elsewhere"), 307);
    });
    server.Routes().Post("/elsewhere", [&](const httplib::Request&, httplib::Response& response) {
        ++followed;
        response.set_content("{\"error_code\":0}", "application/json");
    });
    server.Start();

    HttpRequest request = HttpRequest::Post(server.Url("/check"), "cardNo=1");
    request.followRedirects = false;
    const HttpResponse response = Fetch(requests, request);

    // The redirect itself is handed to the caller as the response, with its Location header there
    // to read.
    EXPECT_EQ(response.status, 307);
    EXPECT_THAT(response.headers.Find("Location"), Optional(server.Url("/elsewhere")));
    EXPECT_EQ(followed, 0);
}

// One body size, sent either with a length known in advance or in chunks. The two kinds differ in
// when a client can tell that the body is too large: from the headers, or only while counting the
// bytes.
struct BodyCapCase {
    const char* name;
    bool chunked;
    std::size_t bodyBytes;
    HttpOutcome outcome;
};

class CurlBodyCapTest : public CurlWebRequestsTest,
                        public ::testing::WithParamInterface<BodyCapCase> {};

TEST_P(CurlBodyCapTest, ABodyOverTheCapIsAnErrorNamingTheCap) {
    // 65536 bytes. The cap is inclusive: a body of exactly this size succeeds and one of 65537
    // bytes fails.
    constexpr std::size_t kCap = 64 * 1024;
    const BodyCapCase& c = GetParam();
    const std::string body(c.bodyBytes, 'x');
    server.Routes().Get("/body", [&](const httplib::Request&, httplib::Response& response) {
        if (!c.chunked) {
            response.set_content(body, "application/octet-stream");
            return;
        }
        response.set_chunked_content_provider(
            "application/octet-stream", [&](size_t offset, httplib::DataSink& sink) {
                // An offset at the end means everything has been sent, so the chunked body is
                // closed; without done() the client would go on waiting.
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                // Sends at most 4096 bytes a time. A body at the cap takes 16 pieces; the one that
                // is a byte over takes the same 16 and then a last piece of 65537 - 65536 = 1
                // byte.
                return sink.write(body.data() + offset,
                                  std::min<size_t>(4096, body.size() - offset));
            });
    });
    server.Start();

    HttpRequest request = HttpRequest::Get(server.Url("/body"));
    request.maxBodyBytes = kCap;
    const HttpResponse response = Fetch(requests, request);

    EXPECT_EQ(response.outcome, c.outcome) << response.error;
    // The status arrived before the body was refused, so it is kept even when the outcome is an
    // error.
    EXPECT_EQ(response.status, 200);
    if (c.outcome == HttpOutcome::Success) {
        EXPECT_EQ(response.body.size(), c.bodyBytes);
        EXPECT_THAT(response.error, IsEmpty());
    } else {
        // What was received up to the cap is dropped, so a caller never mistakes a cut-off body
        // for a whole one.
        EXPECT_THAT(response.body, IsEmpty());
        EXPECT_THAT(response.error, HasSubstr(std::to_string(kCap)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CurlBodyCapTest,
    ::testing::Values(BodyCapCase{"SizedAtTheCap", false, 64 * 1024, HttpOutcome::Success},
                      BodyCapCase{"SizedOneOver", false, 64 * 1024 + 1, HttpOutcome::BodyTooLarge},
                      BodyCapCase{"ChunkedAtTheCap", true, 64 * 1024, HttpOutcome::Success},
                      BodyCapCase{"ChunkedOneOver", true, 64 * 1024 + 1,
                                  HttpOutcome::BodyTooLarge}),
    [](const ::testing::TestParamInfo<BodyCapCase>& param) { return param.param.name; });

TEST_F(CurlWebRequestsTest, AnnouncedLengthOverTheCapIsRefusedBeforeTheBody) {
    std::atomic<std::size_t> sent = 0;
    const std::string piece(64 * 1024, 'x');
    server.Routes().Get("/huge", [&](const httplib::Request&, httplib::Response& response) {
        // Announces 2^40 bytes, far over the default cap of 1048576. The provider waits at the
        // gate before its first byte and the test leaves the gate shut, so the refusal can come
        // only from the announced length.
        response.set_content_provider(std::size_t{1} << 40, "application/octet-stream",
                                      [&](size_t, size_t, httplib::DataSink& sink) {
                                          gate.Wait();
                                          sent += piece.size();
                                          return sink.write(piece.data(), piece.size());
                                      });
    });
    server.Start();

    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/huge")));

    EXPECT_EQ(response.outcome, HttpOutcome::BodyTooLarge);
    EXPECT_THAT(response.error, HasSubstr("1048576"));
    EXPECT_EQ(sent, 0u);
}

// With no announced length and no end, only counting the received bytes can stop this download.
// The pieces are 65536 bytes, so 16 of them fill the default cap of 1048576 and the next one goes
// over it.
TEST_F(CurlWebRequestsTest, EndlessBodyEndsAtTheDefaultCap) {
    const std::string piece(64 * 1024, 'x');
    server.Routes().Get("/endless", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [&](size_t, httplib::DataSink& sink) {
                                                  return sink.write(piece.data(), piece.size());
                                              });
    });
    server.Start();

    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/endless")));

    EXPECT_EQ(response.outcome, HttpOutcome::BodyTooLarge);
    EXPECT_THAT(response.body, IsEmpty());
    EXPECT_EQ(requests.InFlight(), 0u);
}

// Covers both limits, one with zero and one with a negative value. Start throws before the request
// is counted, so a refused request leaves nothing in flight and these URLs are never contacted.
TEST_F(CurlWebRequestsTest, RejectsTimeoutsThatAreNotPositive) {
    HttpRequest noTotal = HttpRequest::Get("http://127.0.0.1/");
    noTotal.timeoutSeconds = 0.0;
    HttpRequest noConnect = HttpRequest::Get("http://127.0.0.1/");
    noConnect.connectTimeoutSeconds = -1.0;

    EXPECT_THROW(requests.Start(noTotal, nullptr), std::invalid_argument);
    EXPECT_THROW(requests.Start(noConnect, nullptr), std::invalid_argument);
    EXPECT_EQ(requests.InFlight(), 0u);
}

TEST(CurlWebRequestsOptions, AnUnreadableCaFileIsReportedByName) {
    const std::string folder = ::testing::TempDir();
    // The first path does not exist. The second is a folder, which exists but cannot be read as a
    // file, so a mere check for existence would let it through.
    for (const std::string& path : {std::string("/nonexistent/snugglefill/ca.pem"), folder}) {
        CurlWebRequests::Options options;
        options.extraCaFile = path;
        try {
            // The file is checked when the client is built, so a bad path shows up here and not as
            // a puzzling certificate error on a later request.
            CurlWebRequests requests(options);
            ADD_FAILURE() << "expected an error for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("cannot read the CA file " + path));
        }
    }
}

// Without libcurl the program still starts (it is loaded with the first request); that request
// is refused at once, naming the file, and so is every later one, while the rest of the
// interface goes on answering.
TEST(CurlWebRequestsOptions, AMissingLibcurlRefusesEveryRequestNamingTheFile) {
    CurlWebRequests::Options options;
    options.libraryFile = "libcurl-snugglefill-missing.so.4";
    // Building the client must not throw, as the library is looked for only at the first Start.
    CurlWebRequests requests(options);
    bool completed = false;
    // The second round shows that a failed load is not mistaken for a finished one: the next
    // request gets the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            requests.Start(HttpRequest::Get("http://127.0.0.1:9/"),
                           [&](HttpResponse) { completed = true; });
            ADD_FAILURE() << "a request started without libcurl";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("libcurl-snugglefill-missing.so.4"));
            EXPECT_THAT(error.what(), HasSubstr("install the libcurl4 package"));
        }
    }
    // Polling without the library must do no harm, and a refused request must not complete
    // afterwards.
    requests.Poll();
    EXPECT_EQ(requests.InFlight(), 0u);
    EXPECT_FALSE(completed);
}

// Only the start matters here: a valid id means the library was found and loaded. Nothing polls
// the client, so the test does not depend on what answers at that address.
TEST(CurlWebRequestsOptions, TheDefaultLibcurlLoads) {
    EXPECT_EQ(CurlWebRequests::Options{}.libraryFile, CurlWebRequests::kLibraryFile);
    CurlWebRequests requests;
    EXPECT_NE(requests.Start(HttpRequest::Get("http://127.0.0.1:9/"), nullptr), kNoRequest);
}

// Sets up an HTTPS server with a test certificate and, beside it, a plain HTTP server as the
// target of a downgrading redirect. The tests build their own clients, because the trusted CA
// differs between them.
class CurlHttpsTest : public ::testing::Test {
  protected:
    CurlHttpsTest()
        : certificates(devservices::TestCertificate::Ensure(folder.Path(), "127.0.0.1")),
          server(certificates) {
        server.Routes().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("over TLS", "text/plain");
        });
        // Asks for the plain server's URL inside the handler, when a request comes in, because
        // that server is started only further down.
        server.Routes().Get("/downgrade",
                            [this](const httplib::Request&, httplib::Response& response) {
                                response.set_redirect(plain.Url("/plain"));
                            });
        plain.Routes().Get("/plain", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("in the clear", "text/plain");
        });
        server.Start();
        plain.Start();
    }

    // Options that add the test's own CA to what the client trusts, without turning the
    // certificate check off.
    CurlWebRequests::Options WithTestCa() const {
        CurlWebRequests::Options options;
        options.extraCaFile = certificates.caCertificate;
        return options;
    }

    TemporaryFolder folder;
    devservices::CertificateFiles certificates;
    LocalHttpServer server;
    LocalHttpServer plain;
};

TEST_F(CurlHttpsTest, TrustsTheServerThroughTheExtraCa) {
    CurlWebRequests requests(WithTestCa());
    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/secure")));
    EXPECT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    EXPECT_EQ(response.body, "over TLS");
}

// The same server and page as in the test before, but with default options, so the missing CA is
// the only difference and must be the cause of the failure.
TEST_F(CurlHttpsTest, WithoutTheCaTheCertificateCheckFails) {
    CurlWebRequests requests;
    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/secure")));
    // A failed TLS handshake ends before any HTTP answer, so it is reported as a connection error
    // and not as an HTTP one.
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_THAT(response.error, HasSubstr("certificate"));
    EXPECT_THAT(response.body, IsEmpty());
}

// The first hop is trusted through the test CA, so the failure comes from the redirect and not
// from the certificate. The plain page would answer if asked, and its text missing from the body
// shows that it was not delivered.
TEST_F(CurlHttpsTest, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
    CurlWebRequests requests(WithTestCa());
    const HttpResponse response = Fetch(requests, HttpRequest::Get(server.Url("/downgrade")));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_THAT(response.body, Not(HasSubstr("in the clear")));
}

}  // namespace
}  // namespace eng::test
