/*
 * Runs requests against local files and a loopback server, so no outside network is needed. A
 * request is built from a URL, started once with Send, and then waited for, polled or released;
 * its result, status, bytes and error are checked afterwards. Since a transfer goes on in the
 * background, steps that could block run under a timeout guard that aborts the test binary.
 */
#include "engine/storage/url_request.h"

#include "engine/log/log.h"
#include "tests/engine/storage/loopback_http_server.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/engine/storage/timeout_guard.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::CannedAnswer;
using testing::LoopbackHttpServer;
using testing::TempFolder;
using testing::TimeoutGuard;

// Sends `request` and waits for it, failing the run instead of hanging.
void SendAndWait(UrlRequest& request) {
    // The guard lives until the function returns, so its 30 s cover both the sending and the wait.
    TimeoutGuard guard("request for " + request.Url(), 30s);
    request.Send();
    request.WaitUntilDone();
}

TEST(UrlRequestTest, ReadsAWholeFileThroughAFileUrl) {
    TempFolder folder;
    // The explicit length keeps the zero byte in the middle; read as a C string, the text would
    // end after 12 bytes. The count of 20 takes in the literal's own closing zero too.
    const std::string bytes("PK\x03\x04 add-on \0 bytes", 20);
    auto file = folder.Write("addons/a.mcaddon", bytes);
    UrlRequest request("file://" + file.string());

    // A request that has not been sent already reports InProgress, so this value alone does not
    // mean that a transfer is running.
    EXPECT_EQ(request.Result(), UrlResult::InProgress);
    SendAndWait(request);

    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), UrlResult::Success) << request.Error();
    EXPECT_EQ(request.ReceivedBytes(), bytes);
    EXPECT_EQ(request.Progress(), 1.0f);
    EXPECT_EQ(request.Error(), "");
}

TEST(UrlRequestTest, AMissingFileIsAConnectionError) {
    TempFolder folder;
    UrlRequest request("file://" + (folder / "absent.mcaddon").string());
    SendAndWait(request);
    EXPECT_EQ(request.Result(), UrlResult::ConnectionError);
    EXPECT_NE(request.Error(), "");
    EXPECT_EQ(request.ReceivedBytes(), "");
}

struct HttpCase {
    const char* name;
    const char* path;
    std::size_t maxBytes;
    UrlResult result;
    // The status of the last answer received, so a followed redirect shows the target's 200 and a
    // refused one keeps its 302.
    long status;
    const char* bytes;
};
void PrintTo(const HttpCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlRequestHttpTest : public ::testing::TestWithParam<HttpCase> {};

TEST_P(UrlRequestHttpTest, MapsTheAnswerToAResult) {
    // Declared before the request, so the server is still there when the request is destroyed.
    LoopbackHttpServer server({
        {"/ok", {200, "the add-on body"}},
        {"/gone", {404, "<html>not found page</html>"}},
        {"/broken", {500, "server error page"}},
        {"/moved", {302, "", "Location: /ok\r\n"}},
        // An answer must never make the request read a local file.
        {"/to-file", {302, "", "Location: file:///etc/hostname\r\n"}},
    });
    const HttpCase& c = GetParam();
    UrlRequest request(server.Url(c.path), c.maxBytes);

    SendAndWait(request);

    EXPECT_EQ(request.Result(), c.result) << ToString(request.Result()) << ": " << request.Error();
    EXPECT_EQ(request.StatusCode(), c.status);
    EXPECT_EQ(request.ReceivedBytes(), c.bytes);
    // An error text is present exactly when the result is not Success.
    EXPECT_EQ(request.Error().empty(), c.result == UrlResult::Success) << request.Error();
}

constexpr std::size_t kAny = UrlRequest::kDefaultMaxBytes;

// Failed requests expose no bytes: the 404 and 500 pages are dropped. "LargerThanAllowed" asks for
// a body of 15 bytes with a limit of 4, so it fails although the status is 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlRequestHttpTest,
    ::testing::Values(
        HttpCase{"Ok", "/ok", kAny, UrlResult::Success, 200, "the add-on body"},
        HttpCase{"NotFound", "/gone", kAny, UrlResult::ProtocolError, 404, ""},
        HttpCase{"ServerError", "/broken", kAny, UrlResult::ProtocolError, 500, ""},
        HttpCase{"RedirectFollowed", "/moved", kAny, UrlResult::Success, 200, "the add-on body"},
        HttpCase{"RedirectToFileRefused", "/to-file", kAny, UrlResult::ConnectionError, 302, ""},
        HttpCase{"LargerThanAllowed", "/ok", 4, UrlResult::DataProcessingError, 200, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(UrlRequestTest, OnlyHttpHttpsAndFileSchemesAreUsed) {
    // Port 1 on the loopback: nothing is contacted, since the scheme is refused first.
    UrlRequest request("ftp://127.0.0.1:1/a.mcaddon");
    SendAndWait(request);
    EXPECT_EQ(request.Result(), UrlResult::ConnectionError);
}

TEST(UrlRequestTest, ReleaseCancelsAStalledTransferAndJoinsItsThread) {
    LoopbackHttpServer server({{"/stall", {200, "", "", /*stall=*/true}}});
    UrlRequest request(server.Url("/stall"));
    request.Send();
    {
        TimeoutGuard guard("the server reading the request", 30s);
        // Without this wait, Release might come before the connection is made, and cancelling a
        // stalled transfer would go untested.
        while (server.RequestsSeen() == 0)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Result(), UrlResult::InProgress);
    {
        // The transfer would otherwise wait 60 s for a byte.
        TimeoutGuard guard("Release of a stalled transfer", 10s);
        request.Release();
    }
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), UrlResult::ConnectionError);
    EXPECT_EQ(request.ReceivedBytes(), "");
    request.Release();  // a second release is harmless
}

TEST(UrlRequestTest, DestroyingARunningRequestIsSafe) {
    LoopbackHttpServer server({{"/stall", {200, "", "", /*stall=*/true}}});
    TimeoutGuard guard("destroying running requests", 20s);
    for (int i = 0; i < 5; ++i) {
        // Each request is destroyed right after Send, with no wait for the server, so the
        // destructor has to cope with a transfer at whatever stage it has reached.
        UrlRequest request(server.Url("/stall"));
        request.Send();
    }
}

TEST(UrlRequestTest, OnlyTheFirstSendStartsATransfer) {
    TimeoutGuard guard("sending twice and waiting", 30s);
    TempFolder folder;
    auto file = folder.Write("a.txt", "abc");
    UrlRequest unsent("file://" + file.string());
    unsent.WaitUntilDone();  // nothing sent: returns at once
    EXPECT_FALSE(unsent.IsDone());

    UrlRequest request("file://" + file.string());
    SendAndWait(request);
    // Created after the first send, so the message can only come from the second.
    log::CapturingSink logs;
    request.Send();
    EXPECT_TRUE(logs.Contains("Send ignored"));
    EXPECT_EQ(request.ReceivedBytes(), "abc");

    // Releasing before sending uses the request up: the later Send starts nothing, the wait
    // returns, and IsDone stays false, unlike a release during a transfer.
    UrlRequest released("file://" + file.string());
    released.Release();
    released.Send();
    released.WaitUntilDone();
    EXPECT_FALSE(released.IsDone());
}

TEST(UrlRequestTest, ProgressAndStateMayBeReadFromAnotherThreadWhileRunning) {
    LoopbackHttpServer server({{"/big", {200, std::string(1 << 20, 'x')}}});
    UrlRequest request(server.Url("/big"));
    TimeoutGuard guard("reading progress while running", 30s);
    request.Send();
    float last = 0.0f;
    // Only the reader thread touches this and `last` while it runs; the test looks at the outcome
    // after the join, so plain variables are enough.
    bool monotonic = true;
    std::thread reader([&] {
        while (!request.IsDone()) {
            float now = request.Progress();
            monotonic = monotonic && now >= last;
            last = now;
            (void)request.Result();
        }
    });
    request.WaitUntilDone();
    // The reader's loop ends once IsDone turns true, which the wait above has already ensured.
    reader.join();
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(request.Result(), UrlResult::Success) << request.Error();
    EXPECT_EQ(request.ReceivedBytes().size(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace engine
