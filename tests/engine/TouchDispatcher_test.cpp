/*
 * Feeds a touch dispatcher hand-made events and checks which delegates hear which phase, in what
 * order and with which locations. Recorders append short tokens to one shared log, so most tests
 * come down to comparing a single string. Delegates are registered as plain pointers with a
 * priority and a swallowing flag, and tap() plays a whole began, moved, ended sequence through
 * them.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Logs "<name><phase>" for each event it hears: b(egan) m(oved) e(nded) c(ancelled).
class Recorder : public engine::TouchDelegate {
public:
    // The log is borrowed and must outlive the recorder. Several recorders share one log, so their
    // interleaving shows.
    Recorder(std::string name, std::string* log, bool claims = true) : m_name(std::move(name)), m_log(log), m_claims(claims) {}
    bool touchBegan(Touch*) override
    {
        write('b');
        // Runs inside the dispatch, before the claim is answered, so a test can change the
        // dispatcher while it is walking its delegates.
        if (onBegan) onBegan();
        return m_claims;
    }
    void touchMoved(Touch*) override { write('m'); }
    void touchEnded(Touch*) override { write('e'); }
    void touchCancelled(Touch*) override { write('c'); }
    std::function<void()> onBegan;

private:
    // Name "a" and phase 'b' append "ab "; the trailing space is part of every expected string.
    void write(char phase) { *m_log += m_name + phase + " "; }
    std::string m_name;
    std::string* m_log;
    bool m_claims;
};

void tap(TouchDispatcher& dispatcher, int finger = 0)
{
    dispatcher.dispatch(TouchPhase::Began, finger, {1, 1});
    dispatcher.dispatch(TouchPhase::Moved, finger, {2, 2});
    dispatcher.dispatch(TouchPhase::Ended, finger, {2, 2});
}

// Touches are autoreleased as in a frame; no director drains the pool here.
class TouchDispatcherTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so its local dispatcher and delegates are already
    // gone when the pool is drained.
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

} // namespace

TEST_F(TouchDispatcherTest, PriorityOrderSwallowingAndClaims)
{
    struct Handler {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
    };
    struct Case {
        const char* what;
        std::vector<Handler> handlers; // in registration order
        std::string heard;
    };
    const Case cases[] = {
        {"a swallowing claim stops the touch",
         {{"a", -1, true, true}, {"b", 0, false, true}},
         "ab am ae "},
        {"a declined touch goes on",
         {{"a", -1, true, false}, {"b", 0, false, true}},
         "ab bb bm be "},
        {"claims without swallowing share the touch",
         {{"a", 0, false, true}, {"b", 0, false, true}},
         "ab bb am bm ae be "},
        {"lower numbers first, whatever the registration order",
         {{"b", 5, true, true}, {"a", -5, true, true}},
         "ab am ae "},
        {"equal priority keeps registration order",
         {{"b", 0, true, true}, {"a", 0, true, true}},
         "bb bm be "},
    };
    for (const Case& c : cases) {
        std::string log;
        // The dispatcher is given raw addresses, so the recorders are held by pointer: growing the
        // vector then does not move them. Declared before the dispatcher, they also outlive it.
        std::vector<std::unique_ptr<Recorder>> recorders;
        TouchDispatcher dispatcher;
        for (const Handler& h : c.handlers) {
            recorders.push_back(std::make_unique<Recorder>(h.name, &log, h.claims));
            dispatcher.addTargetedDelegate(recorders.back().get(), h.priority, h.swallows);
        }
        tap(dispatcher);
        EXPECT_EQ(log, c.heard) << c.what;
    }
}

TEST_F(TouchDispatcherTest, FingersAreFollowedApartAndLocationsCarried)
{
    struct Locator : engine::TouchDelegate {
        // Claims finger 1 only, so any location stored below for finger 0 would be a mix-up.
        bool touchBegan(Touch* t) override { return t->getId() == 1; }
        void touchEnded(Touch* t) override
        {
            start = t->getStartLocation();
            previous = t->getPreviousLocation();
            end = t->getLocation();
        }
        Vec2 start, previous, end;
    } locator;
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&locator, 0, false);
    dispatcher.dispatch(TouchPhase::Began, 0, {5, 5});
    dispatcher.dispatch(TouchPhase::Began, 1, {10, 10});
    dispatcher.dispatch(TouchPhase::Moved, 1, {20, 15});
    // Finger 0 lifts while finger 1 is still down. Had its end reached the locator, end would now
    // be (7, 7).
    dispatcher.dispatch(TouchPhase::Ended, 0, {7, 7});
    EXPECT_EQ(locator.end, Vec2()) << "finger 0 was not claimed";
    dispatcher.dispatch(TouchPhase::Ended, 1, {30, 20});
    EXPECT_EQ(locator.start, Vec2(10, 10));
    // The previous location is that of the move, not of the start: the end event itself advances
    // the touch from (20, 15) to (30, 20).
    EXPECT_EQ(locator.previous, Vec2(20, 15));
    EXPECT_EQ(locator.end, Vec2(30, 20));
}

TEST_F(TouchDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt)
{
    std::string log;
    TouchDispatcher dispatcher;
    Recorder first("a", &log, false), removed("b", &log), added("c", &log);
    first.onBegan = [&] {
        // The delegate at priority 1 is removed before its turn comes after priority 0, so it must
        // not even hear the began event.
        dispatcher.removeDelegate(&removed);
        dispatcher.addTargetedDelegate(&added, -10, false);
    };
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addTargetedDelegate(&removed, 1, false);
    tap(dispatcher);
    EXPECT_EQ(log, "ab ") << "the removed delegate hears nothing more, the added one waits";
    first.onBegan = nullptr;
    log.clear();
    tap(dispatcher);
    // The added delegate at -10 is now asked before the one at 0, which declines again. Only the
    // claimer hears the move and the end.
    EXPECT_EQ(log, "cb ab cm ce ");
    EXPECT_FALSE(dispatcher.hasDelegate(&removed));
}

TEST_F(TouchDispatcherTest, LostEndsAndCancellationReachTheClaimers)
{
    std::string log;
    TouchDispatcher dispatcher;
    Recorder a("a", &log);
    dispatcher.addTargetedDelegate(&a, 0, false);
    dispatcher.dispatch(TouchPhase::Began, 0, {1, 1});
    dispatcher.dispatch(TouchPhase::Began, 0, {3, 3}); // the end of the first went missing
    dispatcher.cancelAll();
    dispatcher.dispatch(TouchPhase::Ended, 0, {3, 3}); // nothing is in progress any more
    dispatcher.dispatch(TouchPhase::Moved, 4, {3, 3}); // a finger never seen
    // The second began first cancels the stale touch, then starts a new one: "ab", then "ac ab".
    // cancelAll() adds the last "ac", and the two events after it add nothing.
    EXPECT_EQ(log, "ab ac ab ac ");
}
