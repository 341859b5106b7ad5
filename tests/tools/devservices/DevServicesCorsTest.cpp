/*
 * Starts the real dev services program with one allowed page origin and checks over HTTP which
 * cross-origin requests it permits. Preflight cases send an OPTIONS request and compare the status
 * and the allow headers; the other tests look at the headers on ordinary answers. The fixture
 * starts a new process with its own temporary folder for each test, on a port read back from the
 * program.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "tests/tools/devservices/DevServicesProcess.h"

namespace devservices::test {
namespace {

// Only sent and compared as an Origin value; no test connects to this address.
constexpr const char* kPage = "http://127.0.0.1:8080";

class DevServicesCorsTest : public ::testing::Test {
  protected:
    // Using a subfolder also keeps the error file, named after the data folder with ".stderr"
    // added, inside the temporary folder.
    DevServicesCorsTest() : services(folder.Path() / "data", {"--allow-origin", kPage}) {}

    httplib::Result Preflight(const std::string& origin, const std::string& method,
                              const std::string& headers) {
        httplib::Client client("127.0.0.1", services.HttpPort());
        return client.Options("/idcheck/Post", {{"Origin", origin},
                                                {"Access-Control-Request-Method", method},
                                                {"Access-Control-Request-Headers", headers}});
    }

    // Declared before the process, so it exists when the process starts and is removed only after
    // the process has been stopped.
    TemporaryFolder folder;
    DevServicesProcess services;
};

struct PreflightCase {
    const char* origin;
    const char* method;
    const char* headers;
    int status;
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DevServicesPreflightTest : public DevServicesCorsTest,
                                 public ::testing::WithParamInterface<PreflightCase> {};

TEST_P(DevServicesPreflightTest, OnlyThePagesOwnOriginMaySendWhatTheGameSends) {
    const PreflightCase& c = GetParam();
    const auto answer = Preflight(c.origin, c.method, c.headers);
    // The result is empty when the request itself failed, so this must hold before the answer is
    // read.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    if (c.status == 204) {
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.origin);
        EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
                  std::string::npos);
    } else {
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
    }
}

// A different port makes a different origin, so 8081 is refused. One header outside the permitted
// set is enough to refuse the whole request, even next to a permitted one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevServicesPreflightTest,
    ::testing::Values(PreflightCase{kPage, "POST", "authorization, content-type", 204},
                      PreflightCase{kPage, "GET", "", 204},
                      PreflightCase{"http://127.0.0.1:8081", "POST", "authorization", 403},
                      PreflightCase{"http://evil.example", "POST", "authorization", 403},
                      PreflightCase{kPage, "DELETE", "", 403},
                      PreflightCase{kPage, "POST", "authorization, x-other", 403}));

TEST_F(DevServicesCorsTest, AnswersLetThePageReadThemAndTheirDateOthersNot) {
    httplib::Client client("127.0.0.1", services.HttpPort());
    const auto mine = client.Get("/", {{"Origin", kPage}});
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->get_header_value("Access-Control-Allow-Origin"), kPage);
    // Date is not among the headers a browser shows to cross-origin scripts by default, so it has
    // to be exposed by name.
    EXPECT_EQ(mine->get_header_value("Access-Control-Expose-Headers"), "Date");
    EXPECT_TRUE(mine->has_header("Date"));

    const auto theirs = client.Get("/", {{"Origin", "http://other.example:8080"}});
    ASSERT_TRUE(theirs);
    // A foreign origin still gets a normal answer; it is the absent allow header that makes a
    // browser keep the answer from the page.
    EXPECT_EQ(theirs->status, 200);
    EXPECT_FALSE(theirs->has_header("Access-Control-Allow-Origin"));

    const auto plain = client.Get("/");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Access-Control-Allow-Origin"));
}

// An origin is scheme, host and port only. The program must not announce itself with such a value,
// and the constructor throws when that line does not come.
TEST(DevServicesCorsOptions, AnOriginWithAPathIsRefusedAtStart) {
    TemporaryFolder folder;
    EXPECT_THROW(DevServicesProcess(folder.Path() / "data",
                                    {"--allow-origin", "http://127.0.0.1:8080/page"}),
                 std::exception);
}

}  // namespace
}  // namespace devservices::test
