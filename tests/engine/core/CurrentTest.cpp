#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Current.h"

using namespace engine;

namespace {

struct Service {
    static Current<Service> ins;
    int value = 0;
    Current<Service>::Claim claim;
    explicit Service(int v) : value(v) {}
    void becomeCurrent() { claim.take(ins, this); }
};
Current<Service> Service::ins;

struct Stream {
    int id = 0;
};
Stream runStream{1};
Current<Stream> currentStream{&runStream};

}  // namespace

TEST(Current, NamesItsOwnerUntilTheOwnerIsGone) {
    EXPECT_EQ(Service::ins.get(), nullptr);
    {
        Service s(4);
        s.becomeCurrent();
        ASSERT_EQ(Service::ins.get(), &s);
        EXPECT_EQ(Service::ins->value, 4);
        Service* raw = Service::ins;  // reads as the plain pointer it stands for
        EXPECT_EQ(raw, &s);
    }
    // The owner is freed: the reference reads null, never the freed address.
    EXPECT_EQ(Service::ins.get(), nullptr);
    EXPECT_FALSE(Service::ins);
}

TEST(Current, AnEarlierOwnerLettingGoLeavesTheLaterOne) {
    // A scene change builds the new screen's service before the old screen is torn down.
    auto old = std::make_unique<Service>(1);
    old->becomeCurrent();
    auto next = std::make_unique<Service>(2);
    next->becomeCurrent();
    EXPECT_FALSE(old->claim.held());
    old.reset();
    ASSERT_EQ(Service::ins.get(), next.get());
    EXPECT_TRUE(next->claim.held());
    next->claim.release();  // let go early (onDestroy), then freed: one clear, no second effect
    EXPECT_EQ(Service::ins.get(), nullptr);
    auto third = std::make_unique<Service>(3);
    third->becomeCurrent();
    next.reset();
    EXPECT_EQ(Service::ins.get(), third.get());
    third.reset();
    EXPECT_EQ(Service::ins.get(), nullptr);
}

TEST(Current, ReturnsToItsFallbackWhenTheOwnerLetsGo) {
    ASSERT_EQ(currentStream->id, 1);
    {
        Stream capture{2};
        Current<Stream>::Claim claim;
        claim.take(currentStream, &capture);
        EXPECT_EQ(currentStream->id, 2);
    }
    EXPECT_EQ(currentStream.get(), &runStream);
}

// Two runs in one process: while one goes, the other's references are put aside and come back
// as they were; an owner that goes while put aside leaves nothing behind to come back.
TEST(CurrentSet, PutsARunsReferencesAsideAndBringsThemBack) {
    CurrentSet first, second;
    auto firstService = std::make_unique<Service>(1);
    firstService->becomeCurrent();
    Stream firstStream{10};
    Current<Stream>::Claim firstStreamClaim;
    firstStreamClaim.take(currentStream, &firstStream);

    first.putAside();
    EXPECT_EQ(Service::ins.get(), nullptr) << "the next run starts from the fallbacks";
    EXPECT_EQ(currentStream.get(), &runStream);
    Service secondService(2);
    secondService.becomeCurrent();

    second.putAside();
    first.bringBack();
    EXPECT_EQ(Service::ins.get(), firstService.get());
    EXPECT_EQ(currentStream.get(), &firstStream);

    first.putAside();
    firstService.reset();  // goes while its run is put aside
    second.bringBack();
    EXPECT_EQ(Service::ins.get(), &secondService);
    EXPECT_EQ(currentStream.get(), &runStream) << "the second run never claimed the stream";

    second.putAside();
    first.bringBack();
    EXPECT_EQ(Service::ins.get(), nullptr) << "the owner that went is not brought back";
    EXPECT_EQ(currentStream.get(), &firstStream);
    firstStreamClaim.release();
    second.bringBack();
    EXPECT_EQ(Service::ins.get(), &secondService);
    secondService.claim.release();
    EXPECT_EQ(Service::ins.get(), nullptr);
}

#ifndef NDEBUG
TEST(CurrentDeathTest, ReachingThroughItAfterTheOwnerIsGoneAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        Service s(5);
        s.becomeCurrent();
    }
    EXPECT_DEATH((void)Service::ins->value, "read after its owner is gone");
}
#endif
