/*
 * Tests the development services from the outside: the fixture starts the real program on a fresh
 * data folder, and a curl client that trusts the program's own certificate authority sends it HTTP
 * and HTTPS requests. Fetch drives the asynchronous client until an answer arrives, so the tests
 * read as question and answer. The fixture starts the program with a fixed time, which keeps the
 * expected ages, weekdays and Date headers constant. Tests change time and faults by posting to
 * control endpoints; each fixture test gets its own process, so such changes never reach the next
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/net/CurlWebRequests.h"
#include "engine/net/UrlEncoding.h"
#include "tests/tools/devservices/DevServicesProcess.h"

namespace devservices::test {
namespace {

using eng::CurlWebRequests;
using eng::HttpOutcome;
using eng::HttpRequest;
using eng::HttpResponse;
using ::testing::HasSubstr;
using ::testing::Optional;

// The code the service accepts when its data folder holds no appcode file. An appcode file
// replaces it, and then this one is answered with 401.
constexpr const char* kAppcode = "5f0e92b3c6a1d8f47b2e0c9a13d6f845";
// A Friday, and a public holiday, at 20:15 in the time zone of the service.
constexpr const char* kFixedTime = "2026-10-02T20:15:00+08:00";

// Turns the callback interface into a blocking call: the callback fills the local optional, and
// the loop polls until it is filled. Callbacks need Poll to be called, so nothing else may block
// this thread meanwhile. The 30 seconds are a last resort against a hanging test, apart from the
// request's own timeout.
HttpResponse Fetch(eng::WebRequests& requests, HttpRequest request) {
    std::optional<HttpResponse> response;
    const eng::RequestId id = requests.Start(
        std::move(request), [&response](HttpResponse r) { response = std::move(r); });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!response && std::chrono::steady_clock::now() < giveUp) {
        requests.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!response) {
        // The callback holds a reference to the local response. Without the cancel, a late
        // completion would write to it after this function has been left by the exception.
        requests.Cancel(id);
        throw std::runtime_error("the request never completed");
    }
    return *response;
}

nlohmann::json Json(const HttpResponse& response) {
    return nlohmann::json::parse(response.body);
}

// Without an appcode the folder is only named, not created, so the program has to cope with a data
// folder that does not exist yet. The newline after the code is deliberate input too: the program
// must not take it as part of the code.
std::filesystem::path PrepareDataDir(const std::filesystem::path& folder,
                                     const std::optional<std::string>& appcodeFile) {
    const std::filesystem::path dataDir = folder / "data";
    if (appcodeFile) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "appcode") << *appcodeFile << "\n";
    }
    return dataDir;
}

// Member order matters here. The folder must exist before the data path is built in it, the
// process must be listening before its CA file is used, and the client comes last. Destruction
// runs the other way, so the process has ended before its folder is removed.
class DevServicesTest : public ::testing::Test {
  protected:
    explicit DevServicesTest(std::vector<std::string> options = {"--fixed-time", kFixedTime},
                             std::optional<std::string> appcodeFile = std::nullopt)
        : dataDir(PrepareDataDir(folder.Path(), appcodeFile)),
          services(dataDir, options),
          requests(WithCa(services.CaFile())) {}

    // Static because it runs in the constructor's initializer list, before the requests member
    // exists. The extra CA file lets the client verify the HTTPS certificate instead of switching
    // verification off.
    static CurlWebRequests::Options WithCa(const std::filesystem::path& caFile) {
        CurlWebRequests::Options options;
        options.extraCaFile = caFile;
        return options;
    }

    HttpResponse Get(const std::string& url) { return Fetch(requests, HttpRequest::Get(url)); }

    // Control bodies are bare text such as "time=refuse" or an ISO 8601 time, and they go over
    // plain HTTP.
    HttpResponse Control(const std::string& path, const std::string& body) {
        return Fetch(requests, HttpRequest::Post(services.HttpUrl(path), body));
    }

    // Sends a complete form with the valid code by default, so a test changes just the part it is
    // about. An empty authorization leaves the header out altogether, which is not the same as
    // sending an empty one.
    HttpResponse IdCheck(const std::string& cardNo, const std::string& realName,
                         const std::string& authorization = std::string("APPCODE ") + kAppcode) {
        HttpRequest request =
            HttpRequest::Post(services.HttpsUrl("/idcheck/Post"),
                              eng::FormEncode({{"cardNo", cardNo}, {"realName", realName}}));
        if (!authorization.empty()) {
            request.headers.Add("Authorization", authorization);
        }
        request.headers.Add("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
        return Fetch(requests, request);
    }

    TemporaryFolder folder;
    std::filesystem::path dataDir;
    DevServicesProcess services;
    CurlWebRequests requests;
};

// Content server

TEST_F(DevServicesTest, ServesTheLevelConfiguration) {
    const HttpResponse response =
        Get(services.HttpUrl("/resource/Snugglefill/Resources/LevelConfig.json"));
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    // The lower-case name is intended: other tests look the same header up as "Content-Type", so
    // both the lookup and the answer are covered whatever the case.
    EXPECT_THAT(response.headers.Find("content-type"), Optional(HasSubstr("application/json")));
    EXPECT_EQ(Json(response)["max_level_num"], 80);
}

TEST_F(DevServicesTest, ServesTheMapConfigurationAsAnObject) {
    const HttpResponse response = Get(services.HttpUrl("/resource/Snugglefill/Resources/map.json"));
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    const nlohmann::json map = Json(response);
    // Stops here if the document is an array, because looking up a string key in one would throw
    // instead of giving a readable failure.
    ASSERT_TRUE(map.is_object());
    EXPECT_FALSE(map.empty());
    EXPECT_EQ(map["chapter_names"].size(), 8u);
}

TEST_F(DevServicesTest, ServesTheSharePictureAsAJpegOverHttps) {
    const HttpResponse response = Get(services.HttpsUrl("/resource/Snugglefill/1.jpg"));
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    EXPECT_THAT(response.headers.Find("Content-Type"), Optional(std::string("image/jpeg")));
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads just enough of the picture to find its size and returns 1 on success. It accepts other
    // picture formats as well, which is why the first two bytes are checked below.
    ASSERT_EQ(
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(response.body.data()),
                              static_cast<int>(response.body.size()), &width, &height, &channels),
        1);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // A JPEG begins with the bytes FF D8. The cast is needed because char may be signed, and then
    // 0xFF would read as -1 and never match.
    EXPECT_EQ(static_cast<unsigned char>(response.body[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(response.body[1]), 0xD8);
}

TEST_F(DevServicesTest, UnknownResourceIsNotFound) {
    const HttpResponse response =
        Get(services.HttpUrl("/resource/Snugglefill/Resources/none.json"));
    EXPECT_EQ(response.outcome, HttpOutcome::HttpError);
    EXPECT_EQ(response.status, 404);
}

// Identity check

struct IdCase {
    // One number and what the service must say about it. The name becomes part of the test's name,
    // so it must be unique and hold only letters, digits and underscores.
    const char* name;
    const char* cardNo;
    const char* verdict;
    const char* birthday;  // nullptr: "IdCardInfor" is null
};

class DevServicesIdCheckTest : public DevServicesTest,
                               public ::testing::WithParamInterface<IdCase> {};

// An invalid number is still a successful answer with error_code 0. The difference shows in the
// verdict header and in "IdCardInfor", which is null when there is no valid birthday to report.
TEST_P(DevServicesIdCheckTest, VerdictComesFromTheNumber) {
    const IdCase& c = GetParam();
    const HttpResponse response = IdCheck(c.cardNo, "张三");

    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error << " " << response.body;
    EXPECT_THAT(response.headers.Find("X-Devservices-Verdict"), Optional(std::string(c.verdict)));
    const nlohmann::json answer = Json(response);
    EXPECT_EQ(answer["error_code"], 0);
    ASSERT_TRUE(answer["result"].is_object());
    if (c.birthday == nullptr) {
        EXPECT_TRUE(answer["result"]["IdCardInfor"].is_null());
    } else {
        EXPECT_EQ(answer["result"]["IdCardInfor"]["birthday"], c.birthday);
    }
}

// The service's date is 2026-10-02.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DevServicesIdCheckTest,
    ::testing::Values(IdCase{"Adult", "110105199001011232", "adult", "1990-01-01"},
                      IdCase{"EighteenToday", "440305200810021230", "adult", "2008-10-02"},
                      IdCase{"EighteenTomorrow", "440305200810031236", "minor", "2008-10-03"},
                      IdCase{"Child", "310101201006154568", "minor", "2010-06-15"},
                      IdCase{"CheckCharacterX", "11010519491231002X", "adult", "1949-12-31"},
                      IdCase{"WrongCheckDigit", "110105199001011233", "invalid", nullptr},
                      IdCase{"BornInTheFuture", "110105202610031233", "invalid", nullptr},
                      IdCase{"NoSuchDate", "110105190002291239", "invalid", nullptr},
                      IdCase{"SeventeenCharacters", "11010519900101123", "invalid", nullptr},
                      IdCase{"Letters", "1101051990010112AB", "invalid", nullptr}),
    [](const ::testing::TestParamInfo<IdCase>& param) { return std::string(param.param.name); });

// Three ways to fail: another code, no header at all, and the right code without the "APPCODE "
// prefix. The last body check makes sure that a refusal does not reveal the expected code.
TEST_F(DevServicesTest, IdCheckRefusesAWrongOrMissingAppcode) {
    const HttpResponse wrong =
        IdCheck("110105199001011232", "张三", "APPCODE 00000000000000000000000000000000");
    const HttpResponse missing = IdCheck("110105199001011232", "张三", "");
    const HttpResponse bare = IdCheck("110105199001011232", "张三", kAppcode);

    for (const HttpResponse* response : {&wrong, &missing, &bare}) {
        EXPECT_EQ(response->outcome, HttpOutcome::HttpError);
        EXPECT_EQ(response->status, 401);
        EXPECT_THAT(response->body, ::testing::Not(HasSubstr(kAppcode)));
    }
}

// Builds the request by hand because IdCheck sends both keys in any case. The authorization is
// valid, so the 400 comes from the missing realName and not from the appcode check.
TEST_F(DevServicesTest, IdCheckNeedsBothFormKeys) {
    HttpRequest request =
        HttpRequest::Post(services.HttpsUrl("/idcheck/Post"), "cardNo=110105199001011232");
    request.headers.Add("Authorization", std::string("APPCODE ") + kAppcode);
    request.headers.Add("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
    const HttpResponse response = Fetch(requests, request);
    EXPECT_EQ(response.status, 400);
    EXPECT_NE(Json(response)["error_code"], 0);
}

// Starts the program with an appcode file already in its data folder, since the file has to be
// there before the process is.
class DevServicesDataAppcodeTest : public DevServicesTest {
  protected:
    DevServicesDataAppcodeTest()
        : DevServicesTest({"--fixed-time", kFixedTime}, "0123456789abcdef0123456789abcdef") {}
};

// The file replaces the default code and does not add a second one: the default now gets 401 and
// the code from the file 200.
TEST_F(DevServicesDataAppcodeTest, TakesTheAppcodeFromTheDataFolder) {
    EXPECT_EQ(IdCheck("110105199001011232", "张三").status, 401);
    EXPECT_EQ(
        IdCheck("110105199001011232", "张三", "APPCODE 0123456789abcdef0123456789abcdef").status,
        200);
}

// Time site

TEST_F(DevServicesTest, TimeSiteReportsTheFixedTimeInItsDateHeader) {
    // The fixed time is 20:15 at +08:00, and an HTTP date is in GMT, so eight hours come off:
    // 12:15 on the same Friday.
    const HttpResponse response = Get(services.HttpUrl("/"));
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    EXPECT_THAT(response.headers.Find("date"),
                Optional(std::string("Fri, 02 Oct 2026 12:15:00 GMT")));
}

// Goes through the three kinds of input in order: a time moves the clock, text that is no time
// gives 400, and "now" returns to the running clock.
TEST_F(DevServicesTest, ControlEndpointMovesAndReleasesTheTime) {
    EXPECT_EQ(Control("/control/time", "2027-02-06T19:59:30Z").status, 200);
    EXPECT_THAT(Get(services.HttpUrl("/")).headers.Find("Date"),
                Optional(std::string("Sat, 06 Feb 2027 19:59:30 GMT")));

    EXPECT_EQ(Control("/control/time", "yesterday").status, 400);
    EXPECT_EQ(Control("/control/time", "now").status, 200);
    const auto date = Get(services.HttpUrl("/")).headers.Find("Date");
    ASSERT_TRUE(date.has_value());
    // The real time is not known here, so the test can only show that the earlier fixed time is
    // gone and that the header still has the form of a date.
    EXPECT_NE(*date, "Sat, 06 Feb 2027 19:59:30 GMT");
    EXPECT_THAT(*date, ::testing::EndsWith(" GMT"));
}

// Holiday service

struct HolidayCase {
    // One request and its expected answer. The week field counts from 1 for Monday to 7 for
    // Sunday.
    const char* name;
    const char* path;
    int week;
    const char* holidayName;  // nullptr: "holiday" is null
};

class DevServicesHolidayTest : public DevServicesTest,
                               public ::testing::WithParamInterface<HolidayCase> {};

// Weekday and holiday are independent parts of the answer: a holiday keeps its real weekday
// number, and a weekend day without a table entry has a null holiday.
TEST_P(DevServicesHolidayTest, AnswersFromTheTableAndTheWeekday) {
    const HolidayCase& c = GetParam();
    const HttpResponse response = Get(services.HttpsUrl(c.path));
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    const nlohmann::json answer = Json(response);
    EXPECT_EQ(answer["type"]["week"], c.week);
    if (c.holidayName == nullptr) {
        // The key must be present with a null value. The check also protects the next line,
        // because reading a missing key from a const JSON object is undefined.
        ASSERT_TRUE(answer.contains("holiday"));
        EXPECT_TRUE(answer["holiday"].is_null());
    } else {
        ASSERT_TRUE(answer["holiday"].is_object());
        EXPECT_EQ(answer["holiday"]["name"], c.holidayName);
    }
}

// The first path has no date and so asks for the service's own day, 2026-10-02. The others give a
// date, as a query parameter or, in the last case, as part of the path.
INSTANTIATE_TEST_SUITE_P(
    Days, DevServicesHolidayTest,
    ::testing::Values(HolidayCase{"TodayIsAHolidayFriday", "/api/holiday/info", 5, "国庆节"},
                      HolidayCase{"PlainFriday", "/api/holiday/info?date=2026-03-13", 5, nullptr},
                      HolidayCase{"PlainSaturday", "/api/holiday/info?date=2026-03-14", 6, nullptr},
                      HolidayCase{"PlainSunday", "/api/holiday/info?date=2026-03-15", 7, nullptr},
                      HolidayCase{"NewYearThursday", "/api/holiday/info?date=2026-01-01", 4,
                                  "元旦"},
                      HolidayCase{"SpringFestival2027", "/api/holiday/info/2027-02-06", 6, "春节"}),
    [](const ::testing::TestParamInfo<HolidayCase>& param) {
        return std::string(param.param.name);
    });

// The text has the right shape but names a day that does not exist, so the service must check the
// calendar and not just the format.
TEST_F(DevServicesTest, HolidayServiceRefusesABadDate) {
    EXPECT_EQ(Get(services.HttpsUrl("/api/holiday/info?date=2026-02-30")).status, 400);
}

// Fault modes

TEST_F(DevServicesTest, RefuseDropsTheConnectionUntilTheFaultIsCleared) {
    // The fault is set for one service and must hold on both ports, while the content service on
    // the same HTTP port goes on answering. The control endpoint must stay reachable too, or the
    // fault could not be cleared.
    ASSERT_EQ(Control("/control/fault", "time=refuse").status, 200);
    const HttpResponse refused = Get(services.HttpUrl("/"));
    const HttpResponse refusedTls = Get(services.HttpsUrl("/"));
    const HttpResponse otherService =
        Get(services.HttpUrl("/resource/Snugglefill/Resources/map.json"));
    ASSERT_EQ(Control("/control/fault", "time=none").status, 200);
    const HttpResponse restored = Get(services.HttpUrl("/"));

    EXPECT_EQ(refused.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(refusedTls.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(otherService.outcome, HttpOutcome::Success);
    EXPECT_EQ(restored.outcome, HttpOutcome::Success);
}

TEST_F(DevServicesTest, DelayHoldsTheAnswerBack) {
    ASSERT_EQ(Control("/control/fault", "holiday=delay=1500").status, 200);
    HttpRequest impatient = HttpRequest::Get(services.HttpsUrl("/api/holiday/info"));
    // Far below the 1500 ms delay, so the client gives up first. The second request keeps the
    // default timeout and shows that the delayed answer is complete and correct once it comes.
    impatient.timeoutSeconds = 0.2;
    const HttpResponse tooLate = Fetch(requests, impatient);
    const HttpResponse patient = Get(services.HttpsUrl("/api/holiday/info"));

    EXPECT_EQ(tooLate.outcome, HttpOutcome::ConnectionError);
    EXPECT_THAT(tooLate.error, HasSubstr("timed out"));
    ASSERT_EQ(patient.outcome, HttpOutcome::Success);
    EXPECT_EQ(Json(patient)["type"]["week"], 5);
}

// The server's 500 reaches the client as HttpError with the status kept, unlike a refused
// connection, which has ConnectionError as its outcome.
TEST_F(DevServicesTest, Http500AnswersWithAServerError) {
    ASSERT_EQ(Control("/control/fault", "content=http500").status, 200);
    const HttpResponse response =
        Get(services.HttpUrl("/resource/Snugglefill/Resources/LevelConfig.json"));
    EXPECT_EQ(response.outcome, HttpOutcome::HttpError);
    EXPECT_EQ(response.status, 500);
}

// The "all" entry reaches the four services at once. Status and transfer stay successful, so a
// caller notices the fault only when it reads the content.
TEST_F(DevServicesTest, MalformedAnswersAreNotJson) {
    ASSERT_EQ(Control("/control/fault", "all=malformed").status, 200);
    const HttpResponse level =
        Get(services.HttpUrl("/resource/Snugglefill/Resources/LevelConfig.json"));
    const HttpResponse holiday = Get(services.HttpsUrl("/api/holiday/info"));
    const HttpResponse identity = IdCheck("110105199001011232", "张三");
    const HttpResponse time = Get(services.HttpUrl("/"));

    for (const HttpResponse* response : {&level, &holiday, &identity}) {
        EXPECT_EQ(response->outcome, HttpOutcome::Success);
        EXPECT_FALSE(nlohmann::json::accept(response->body)) << response->body;
    }
    // The time site is read through its Date header and not through JSON, so there the header is
    // what must be unreadable.
    EXPECT_THAT(time.headers.Find("Date"), Optional(std::string("not a date")));
}

TEST_F(DevServicesTest, EndlessAnswersNeverEndTheirBody) {
    ASSERT_EQ(Control("/control/fault", "time=endless").status, 200);
    HttpRequest request = HttpRequest::Get(services.HttpUrl("/"));
    // The body never ends, so this limit of 4 MiB is what ends the transfer. The status line
    // arrived long before, which is why the status is still 200.
    request.maxBodyBytes = 4 * 1024 * 1024;
    const HttpResponse time = Fetch(requests, request);
    EXPECT_EQ(time.outcome, HttpOutcome::BodyTooLarge);
    EXPECT_EQ(time.status, 200);
    EXPECT_EQ(Get(services.HttpsUrl("/api/holiday/info")).outcome, HttpOutcome::Success);
}

// In each entry one half is valid and the other unknown. After both refusals the time site still
// answers, so a refused entry changes nothing.
TEST_F(DevServicesTest, ControlRefusesAnUnknownFault) {
    EXPECT_EQ(Control("/control/fault", "time=sometimes").status, 400);
    EXPECT_EQ(Control("/control/fault", "weather=refuse").status, 400);
    EXPECT_EQ(Get(services.HttpUrl("/")).outcome, HttpOutcome::Success);
}

// Uses the same "service=mode" text on the command line as the control endpoint takes in its body.
class DevServicesCommandLineFaultTest : public DevServicesTest {
  protected:
    DevServicesCommandLineFaultTest()
        : DevServicesTest({"--fixed-time", kFixedTime, "--fault", "holiday=http500"}) {}
};

// The time site is asked as well, to show that the option affects only the service it names.
TEST_F(DevServicesCommandLineFaultTest, FaultGivenAtStartApplies) {
    EXPECT_EQ(Get(services.HttpsUrl("/api/holiday/info")).status, 500);
    EXPECT_EQ(Get(services.HttpUrl("/")).status, 200);
}

// The program

TEST_F(DevServicesTest, WritesItsPortsFile) {
    // Read without waiting: the fixture returns after the listening line, so the file must be
    // complete by then. It has to hold the ports really in use, which are chosen anew at each
    // start.
    std::ifstream in(dataDir / "ports.json");
    const nlohmann::json ports = nlohmann::json::parse(in);
    EXPECT_EQ(ports["address"], "127.0.0.1");
    EXPECT_EQ(ports["http_port"], services.HttpPort());
    EXPECT_EQ(ports["https_port"], services.HttpsPort());
    EXPECT_EQ(ports["ca_file"], services.CaFile().string());
}

// Clients keep trusting the CA file across restarts only if a second start reuses it, so the file
// is compared before and after, byte for byte.
TEST_F(DevServicesTest, StopsCleanlyOnTermAndKeepsItsCertificateForTheNextStart) {
    std::ifstream caBefore(services.CaFile());
    const std::string ca((std::istreambuf_iterator<char>(caBefore)),
                         std::istreambuf_iterator<char>());
    // Zero means the program handled the signal and exited by itself. Ended by SIGTERM, which is
    // 15, it would give 128 + 15 = 143.
    EXPECT_EQ(services.Stop(SIGTERM), 0);

    DevServicesProcess again(dataDir, {});
    std::ifstream caAfter(again.CaFile());
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(caAfter)), std::istreambuf_iterator<char>()),
        ca);
    // Equal files alone do not prove that the server still presents a certificate matching them,
    // so a new client makes a real HTTPS request.
    CurlWebRequests trusting(WithCa(again.CaFile()));
    EXPECT_EQ(Fetch(trusting, HttpRequest::Get(again.HttpsUrl("/"))).outcome, HttpOutcome::Success);
    EXPECT_EQ(again.Stop(SIGINT), 0);
}

// Sends one accepted and one refused code, because either could end up in a log line.
TEST_F(DevServicesTest, NeverWritesTheAppcodeToItsLog) {
    IdCheck("110105199001011232", "张三");
    IdCheck("110105199001011232", "张三", "APPCODE 00000000000000000000000000000000");
    // Stopping first makes sure that the program has finished writing before its error output is
    // read.
    services.Stop(SIGTERM);
    const std::string log = services.ErrorOutput();
    // Shows that the requests were logged at all. Without this the two checks below would pass on
    // an empty log.
    EXPECT_THAT(log, HasSubstr("/idcheck/Post"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr(kAppcode)));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("00000000000000000000000000000000")));
}

// Needs no fixture because no server may come up: the program must end by itself with status 2.
TEST(DevServicesCommandLine, RefusesBadOptionsWithAMessage) {
    TemporaryFolder scratch;
    struct Case {
        std::vector<std::string> arguments;
        // Text the error output must contain: the option's name or, for a fault, the value that
        // was not understood.
        const char* message;
    };
    // The port 70000 is a number but lies above 65535, the highest port there is. The last entry
    // is an option the program does not have.
    const std::vector<Case> cases = {
        {{"--http-port", "70000"}, "--http-port"},
        {{"--fixed-time", "tomorrow"}, "--fixed-time"},
        {{"--fault", "time=sometimes"}, "sometimes"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        const ExitedRun run = RunDevServicesToExit(scratch.Path(), c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.errorOutput, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace devservices::test
