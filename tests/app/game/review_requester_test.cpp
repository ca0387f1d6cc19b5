/*
 * Checks the two-step store review request: first the info is fetched, then the flow is launched
 * with it, and each step is logged. A scripted service stores the completion handlers, and a test
 * finishes a step by calling CompleteInfo or CompleteLaunch. ReviewRequester holds its service in
 * static state, so the fixture installs one before each test and takes it away afterwards. Weak
 * pointers to the clients show how long the requester's pending work keeps each of them alive.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game/review_requester.h"
#include "engine/log/log.h"
#include "engine/os/review_service.h"

namespace {

using CoreV2::Core::Reviewer::ReviewRequester;
using engine::ReviewErrorCode;

// A review service whose steps the test completes by hand, keeping only what a store keeps: the
// pending completion handlers, and a weak view of each client.
class ScriptedReviewService : public engine::ReviewService {
  public:
    // Holds what was passed to one launch. The info pointer is kept so that a test can check that
    // the very same object came through.
    struct Launch {
        int client;  // the number of the client that launched
        std::shared_ptr<const engine::ReviewInfo> info;
        engine::ReviewClient::LaunchCallback onDone;
    };
    // Passes each request on to the service and keeps nothing, so holding a pending handler does
    // not by itself tie the service to the client.
    class Client : public engine::ReviewClient {
      public:
        // The client refers to the service without owning it, so the service has to outlive the
        // clients it makes.
        Client(ScriptedReviewService& s, int n) : service(s), number(n) {}
        void RequestReviewFlow(InfoCallback onDone) override {
            service.infoRequests.push_back(std::move(onDone));
        }
        void LaunchReviewFlow(std::shared_ptr<const engine::ReviewInfo> info,
                              LaunchCallback onDone) override {
            service.launches.push_back({number, std::move(info), std::move(onDone)});
        }

      private:
        ScriptedReviewService& service;
        int number;
    };

    std::shared_ptr<engine::ReviewClient> MakeClient() override {
        // The number is the size of the list before the client is added: the first is 0 and the
        // second is 1, which also makes it the index into clients.
        auto client = std::make_shared<Client>(*this, static_cast<int>(clients.size()));
        // The strong pointer converts to a weak one here, leaving the caller as the client's only
        // owner.
        clients.push_back(client);
        return client;
    }

    // Completes the oldest pending info request, which the store then forgets.
    void CompleteInfo(ReviewErrorCode code, std::shared_ptr<const engine::ReviewInfo> info) {
        // The handler is moved out and its entry erased before it runs, so the list is consistent
        // if the handler issues new requests. Whatever the handler holds is released when this
        // function returns.
        auto onDone = std::move(infoRequests.front());
        infoRequests.erase(infoRequests.begin());
        onDone(code, std::move(info));
    }
    void CompleteLaunch(std::size_t index, ReviewErrorCode code) {
        // Unlike info requests, a finished launch keeps its entry, so the indexes of other
        // launches do not shift. The handler is moved out, so each launch can be completed once. A
        // bad index makes at() throw.
        auto onDone = std::move(launches.at(index).onDone);
        onDone(code, engine::ReviewFlowResult{});
    }

    std::vector<engine::ReviewClient::InfoCallback> infoRequests;
    std::vector<Launch> launches;
    std::vector<std::weak_ptr<engine::ReviewClient>> clients;
};

std::shared_ptr<const engine::ReviewInfo> Info(std::string id) {
    return std::make_shared<const engine::ReviewInfo>(engine::ReviewInfo{std::move(id)});
}

class ReviewRequesterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::SetConsoleEnabled(false);
        // The requester is given the address of a fixture member. TearDown has to clear it, or the
        // static state would point at a destroyed object in the next test.
        ReviewRequester::SetService(&service);
    }
    void TearDown() override { ReviewRequester::SetService(nullptr); }

    ScriptedReviewService service;
    engine::log::CapturingSink logs;
};

// Follows one request through both steps and checks after each who still holds the client.
TEST_F(ReviewRequesterTest, InfoThenTheFlowLaunchedWithTheSameClientAndInfoEachStepLogged) {
    ReviewRequester::RequestReview();
    ASSERT_EQ(service.infoRequests.size(), 1u);
    EXPECT_TRUE(service.launches.empty());
    // Until the info arrives, only the pending step holds the client.
    EXPECT_FALSE(service.clients[0].expired());

    const auto info = Info("ticket-7");
    service.CompleteInfo(ReviewErrorCode::NoError, info);
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow info -> ReviewInfo{id=ticket-7}"));
    ASSERT_EQ(service.launches.size(), 1u);
    // Compares pointers, not contents, so an equal copy of the info would fail.
    EXPECT_EQ(service.launches[0].info, info);
    EXPECT_EQ(service.launches[0].client, 0);
    // Launched: nothing holds the client any more.
    EXPECT_TRUE(service.clients[0].expired());

    service.CompleteLaunch(0, ReviewErrorCode::NoError);
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow result -> ReviewFlowResult{}"));
}

// A missing info object counts as a failure even when the code says NoError, so both values have
// to be checked before launching.
TEST_F(ReviewRequesterTest, AFailedFirstStepOrOneWithoutInfoIsLoggedAndNothingIsLaunched) {
    struct Case {
        const char* name;
        ReviewErrorCode code;
        bool withInfo;
        const char* line;
    };
    const Case cases[] = {
        {"no store on the device", ReviewErrorCode::PlayStoreNotFound, false,
         "Review flow info error! -> PlayStoreNotFound"},
        {"the request failed", ReviewErrorCode::ErrorRequestingFlow, false,
         "Review flow info error! -> ErrorRequestingFlow"},
        {"no error but no info", ReviewErrorCode::NoError, false,
         "Review flow info error! -> no review info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case keeps lines of earlier cases out of the exact counts below.
        engine::log::CapturingSink sink;
        ReviewRequester::RequestReview();
        service.CompleteInfo(c.code, c.withInfo ? Info("x") : nullptr);
        EXPECT_TRUE(service.launches.empty());
        EXPECT_EQ(sink.Count(engine::log::Level::Error, c.line), 1);
        // Together with the count above, this shows that the error line was the only thing logged
        // for the case.
        EXPECT_EQ(sink.Lines().size(), 1u);
        // The service lives through all the cases and its client list grows, so back() is the
        // client of this case. The failed step must have let go of it.
        EXPECT_TRUE(service.clients.back().expired());
    }
}

TEST_F(ReviewRequesterTest, AFailedLaunchIsLoggedByItsCodeName) {
    ReviewRequester::RequestReview();
    service.CompleteInfo(ReviewErrorCode::NoError, Info("a"));
    service.CompleteLaunch(0, ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_TRUE(
        logs.Has(engine::log::Level::Error, "Review flow result error! -> ErrorLaunchingFlow"));
    // The error line reads "result error! ->", so it does not contain the success text and this
    // check can tell the two apart.
    EXPECT_FALSE(logs.Contains("Review flow result ->"));
}

TEST_F(ReviewRequesterTest, TwoQuickPressesAreTwoIndependentRequests) {
    ReviewRequester::RequestReview();
    ReviewRequester::RequestReview();
    ASSERT_EQ(service.infoRequests.size(), 2u);
    // Requests are completed oldest first, so "first" goes to client 0 and "second" to client 1.
    service.CompleteInfo(ReviewErrorCode::NoError, Info("first"));
    service.CompleteInfo(ReviewErrorCode::NoError, Info("second"));
    ASSERT_EQ(service.launches.size(), 2u);
    EXPECT_EQ(service.launches[0].client, 0);
    EXPECT_EQ(service.launches[1].client, 1);
    // The launches are finished in reverse order and with different outcomes, so state shared
    // between the two requests would mix them up.
    service.CompleteLaunch(1, ReviewErrorCode::NoError);
    service.CompleteLaunch(0, ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow info -> ReviewInfo{id=first}"));
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow info -> ReviewInfo{id=second}"));
    EXPECT_TRUE(logs.Has(engine::log::Level::Info, "Review flow result -> ReviewFlowResult{}"));
    EXPECT_TRUE(
        logs.Has(engine::log::Level::Error, "Review flow result error! -> ErrorLaunchingFlow"));
}

// Uses no fixture, because the fixture would install a service.
TEST(ReviewRequesterWithoutService, IsLoggedAndDoesNothing) {
    engine::log::CapturingSink sink;
    // Clears the service explicitly, so the result does not depend on which tests ran before.
    ReviewRequester::SetService(nullptr);
    ReviewRequester::RequestReview();
    EXPECT_TRUE(sink.Has(engine::log::Level::Error, "ReviewRequester: no review service"));
}

}  // namespace
