#include "engine/net/FakeWebRequests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace eng {
namespace {

// Derives the outcome from the status alone: 400 and above gives HttpError, anything lower gives
// Success. A 307 therefore counts as Success here.
HttpResponse Answer(std::string body, long status = 200) {
    HttpResponse response;
    response.outcome = status >= 400 ? HttpOutcome::HttpError : HttpOutcome::Success;
    response.status = status;
    response.body = std::move(body);
    return response;
}

TEST(FakeWebRequests, AnswersByUrlOnTheNextPollNotBefore) {
    FakeWebRequests requests;
    requests.SetResponse("http://content/LevelConfig.json", Answer("{\"max_level_num\": 80}"));
    // An empty optional means that the completion has not run, which a default-made HttpResponse
    // could not tell apart from an answer.
    std::optional<HttpResponse> response;
    const RequestId id = requests.Start(HttpRequest::Get("http://content/LevelConfig.json"),
                                        [&](HttpResponse r) { response = std::move(r); });

    EXPECT_NE(id, kNoRequest);
    // The answer is known already, yet Start must not run the completion itself. Callers can thus
    // store the returned id before any completion needs it.
    EXPECT_FALSE(response.has_value());
    EXPECT_EQ(requests.InFlight(), 1u);
    requests.Poll();

    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->body, "{\"max_level_num\": 80}");
    EXPECT_EQ(requests.InFlight(), 0u);
}

TEST(FakeWebRequests, UnscriptedUrlIsAConnectionError) {
    FakeWebRequests requests;
    std::optional<HttpResponse> response;
    // Nothing is scripted for this URL. The failure takes the same path as an answer, through the
    // completion during Poll, and its text names the URL so that a missing script is easy to spot.
    requests.Start(HttpRequest::Get("http://nowhere/"),
                   [&](HttpResponse r) { response = std::move(r); });
    requests.Poll();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->outcome, HttpOutcome::ConnectionError);
    EXPECT_THAT(response->error, ::testing::HasSubstr("http://nowhere/"));
}

TEST(FakeWebRequests, RecordsEveryRequestAsSent) {
    FakeWebRequests requests;
    HttpRequest post = HttpRequest::Post("https://id/idcheck/Post", "cardNo=1");
    post.headers.Add("Authorization", "APPCODE x");
    // A null completion is accepted when only the sending matters. No Poll follows in this test,
    // so the records must be made by Start.
    const RequestId first = requests.Start(HttpRequest::Get("http://time/"), nullptr);
    const RequestId second = requests.Start(post, nullptr);

    ASSERT_EQ(requests.Requests().size(), 2u);
    EXPECT_EQ(requests.Requests()[0].id, first);
    EXPECT_EQ(requests.Requests()[1].id, second);
    EXPECT_EQ(requests.Requests()[1].request.method, HttpMethod::Post);
    EXPECT_EQ(requests.Requests()[1].request.body, "cardNo=1");
    EXPECT_EQ(requests.Requests()[1].request.headers.Find("authorization"), "APPCODE x");
}

TEST(FakeWebRequests, WaitsTheScriptedNumberOfPollsAndReportsProgress) {
    FakeWebRequests requests;
    // The 3 is the number of Polls needed: done is still false after the second and turns true in
    // the third.
    requests.SetResponse("http://cdn/pack", Answer("bytes"), 3);
    bool done = false;
    float progressInCompletion = 0.0f;
    // The completion reads id by reference. It holds the real value by then, because the
    // completion runs in a Poll, after Start has returned and the assignment is done.
    RequestId id = kNoRequest;
    id = requests.Start(HttpRequest::Get("http://cdn/pack"), [&](HttpResponse) {
        done = true;
        progressInCompletion = requests.Progress(id);
    });

    // -1 stands for no known progress. It is reported here before any was set, and again at the
    // end once the request is finished.
    EXPECT_FLOAT_EQ(requests.Progress(id), -1.0f);
    requests.Poll();
    requests.SetProgress(id, 0.5f);
    EXPECT_FLOAT_EQ(requests.Progress(id), 0.5f);
    requests.Poll();
    EXPECT_FALSE(done);
    requests.Poll();
    EXPECT_TRUE(done);
    // Inside its own completion the request is still known and reads 1, although SetProgress last
    // gave 0.5. It may be forgotten only after the completion returns.
    EXPECT_FLOAT_EQ(progressInCompletion, 1.0f);
    EXPECT_FLOAT_EQ(requests.Progress(id), -1.0f);
}

TEST(FakeWebRequests, CancelledRequestNeverCompletes) {
    FakeWebRequests requests;
    requests.SetResponse("http://a/", Answer("a"));
    bool ran = false;
    const RequestId id =
        requests.Start(HttpRequest::Get("http://a/"), [&](HttpResponse) { ran = true; });
    // Cancelling drops the completion altogether; it is not called with a failure outcome either,
    // since ran would show that too.
    requests.Cancel(id);
    requests.Poll();
    EXPECT_FALSE(ran);
    EXPECT_EQ(requests.InFlight(), 0u);
}

TEST(FakeWebRequests, RequestStartedByACompletionWaitsForTheNextPoll) {
    FakeWebRequests requests;
    requests.SetResponse("http://a/", Answer("a"));
    requests.SetResponse("http://b/", Answer("b"));
    std::vector<std::string> bodies;
    requests.Start(HttpRequest::Get("http://a/"), [&](HttpResponse r) {
        bodies.push_back(r.body);
        // This Start happens while Poll is still working through its requests. The new one must
        // wait for the next Poll even though its answer is ready; otherwise completions that keep
        // starting requests could hold a single Poll forever.
        requests.Start(HttpRequest::Get("http://b/"),
                       [&](HttpResponse s) { bodies.push_back(s.body); });
    });

    requests.Poll();
    EXPECT_EQ(bodies, std::vector<std::string>{"a"});
    requests.Poll();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b"}));
}

TEST(FakeWebRequests, ACompletionThatThrowsLeavesTheOthersForTheNextPoll) {
    FakeWebRequests requests;
    requests.SetResponse("http://a/", Answer("a"));
    requests.SetResponse("http://b/", Answer("b"));
    std::vector<std::string> bodies;
    requests.Start(HttpRequest::Get("http://a/"),
                   [](HttpResponse) { throw std::runtime_error("step failed"); });
    requests.Start(HttpRequest::Get("http://b/"),
                   [&](HttpResponse r) { bodies.push_back(r.body); });

    // The exception passes through Poll to its caller. The next Poll must neither throw again for
    // the failed request nor lose the other one: "b" arrives exactly once and nothing stays in
    // flight.
    EXPECT_THROW(requests.Poll(), std::runtime_error);
    requests.Poll();
    EXPECT_EQ(bodies, std::vector<std::string>{"b"});
    EXPECT_EQ(requests.InFlight(), 0u);
}

TEST(FakeWebRequests, BodyOverTheRequestsCapArrivesAsBodyTooLarge) {
    FakeWebRequests requests;
    requests.SetResponse("http://time/", Answer(std::string(11, 'x')));
    std::vector<HttpResponse> responses;
    // The cap is inclusive: the 11-byte body fits a cap of 11 and fails a cap of 10. Both requests
    // use the same script entry, so an answer is not used up by its first request.
    for (const std::size_t cap : {11u, 10u}) {
        HttpRequest request = HttpRequest::Get("http://time/");
        request.maxBodyBytes = cap;
        requests.Start(request, [&](HttpResponse r) { responses.push_back(std::move(r)); });
    }
    requests.Poll();

    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].outcome, HttpOutcome::Success);
    EXPECT_EQ(responses[0].body.size(), 11u);
    EXPECT_EQ(responses[1].outcome, HttpOutcome::BodyTooLarge);
    // A body over the cap is dropped whole, not cut to 10 bytes, so no caller can take a part for
    // the full answer.
    EXPECT_TRUE(responses[1].body.empty());
    EXPECT_THAT(responses[1].error, ::testing::HasSubstr("10 bytes"));
}

TEST(FakeWebRequests, ScriptedRedirectIsFollowedOnlyWhenTheRequestAllowsIt) {
    FakeWebRequests requests;
    HttpResponse moved = Answer("", 307);
    moved.headers.Add("Location", "http://other/check");
    requests.SetResponse("http://id/check", moved);
    requests.SetResponse("http://other/check", Answer("{\"error_code\":0}"));
    std::vector<HttpResponse> responses;
    const auto keep = [&](HttpResponse r) {
        responses.push_back(std::move(r));
    };

    // followRedirects keeps its default here, so the 307 is followed to the Location URL and the
    // completion sees just the final answer.
    requests.Start(HttpRequest::Post("http://id/check", "cardNo=1"), keep);
    HttpRequest pinned = HttpRequest::Post("http://id/check", "cardNo=2");
    pinned.followRedirects = false;
    const RequestId pinnedId = requests.Start(pinned, keep);
    requests.Poll();

    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].body, "{\"error_code\":0}");
    EXPECT_EQ(responses[1].status, 307);
    std::vector<std::string> sentTo;
    // The record also holds the extra hop of a followed redirect: two entries for the first POST
    // and one for the pinned one make 3. Filtering by id shows that the pinned request went
    // nowhere but its own URL.
    for (const auto& recorded : requests.Requests()) {
        if (recorded.id == pinnedId) {
            sentTo.push_back(recorded.request.url);
        }
    }
    EXPECT_EQ(sentTo, std::vector<std::string>{"http://id/check"});
    EXPECT_EQ(requests.Requests().size(), 3u);
}

}  // namespace
}  // namespace eng
