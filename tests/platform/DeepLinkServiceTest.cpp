/*
 * Checks how LocalDeepLinkService hands links to its subscribers, whether the link comes from the
 * constructor, ReceiveLink or the command line. Delivery happens in MainThread::Drain, so the
 * tests subscribe, drain and only then look at what arrived.
 */
#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"
#include "engine/core/MainThread.h"
#include "platform/DeepLinkService.h"

using namespace engine;

TEST(LocalDeepLinkService, TheLaunchLinkWaitsForTheFirstListener) {
    LocalDeepLinkService service("https://flitterdell.page/?type=ads?campaign=spring");
    std::vector<std::string> got;
    service.SubscribeLinkReceived([&](const std::string& url) { got.push_back(url); });
    EXPECT_TRUE(got.empty());  // raised on a later main-thread turn
    MainThread::Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "https://flitterdell.page/?type=ads?campaign=spring");
}

TEST(LocalDeepLinkService, LaterLinksReachEverySubscriberUntilTheyLeave) {
    LocalDeepLinkService service;
    int a = 0, b = 0;
    int ida = service.SubscribeLinkReceived([&](const std::string&) { ++a; });
    service.SubscribeLinkReceived([&](const std::string&) { ++b; });
    service.ReceiveLink("x://1");
    MainThread::Drain();
    service.Unsubscribe(ida);
    service.ReceiveLink("x://2");
    MainThread::Drain();
    // a left between the two links, so it counted only the first; b stayed for both.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(LocalDeepLinkService, TheCommandLineLinkIsTheLaunchLink) {
    CommandLine::Set("link", "app://open?type=referFriend?refererId=77");
    // The option is set before the reset, so that the service Current() gives afterwards takes it
    // as its launch link. The second reset keeps that service out of later tests.
    DeepLinkService::Reset();
    std::string got;
    DeepLinkService::Current().SubscribeLinkReceived([&](const std::string& url) { got = url; });
    MainThread::Drain();
    EXPECT_EQ(got, "app://open?type=referFriend?refererId=77");
    DeepLinkService::Reset();
    CommandLine::Clear();
}

TEST(LocalDeepLinkService, ALinkForAServiceThatIsGoneIsDropped) {
    int calls = 0;
    {
        // The link is still queued when the block ends, so its delivery must notice that the
        // service is gone.
        LocalDeepLinkService service;
        service.SubscribeLinkReceived([&](const std::string&) { ++calls; });
        service.ReceiveLink("x://late");
    }
    MainThread::Drain();
    EXPECT_EQ(calls, 0);
}
