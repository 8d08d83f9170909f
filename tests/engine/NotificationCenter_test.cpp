/*
 * Runs the shared notification center with callbacks that each append one letter to a string, so a
 * test reads off who was called and in which order. The observers serve only as identities to
 * register under, and the fixture unregisters them after each test. The later tests change
 * registrations or post again from inside a running callback, where the moment a change takes
 * effect matters.
 */
#include "engine/services/NotificationCenter.h"

#include <string>

#include <gtest/gtest.h>

using engine::NotificationCenter;

namespace {

const std::string kForeground = "event_come_to_foreground";

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The center outlives the fixture and the callbacks capture it, so a registration left
        // behind would use a destroyed object in a later test.
        for (engine::Object* observer : {&a, &b, &c}) center.removeAllObservers(observer);
    }

    NotificationCenter& center = NotificationCenter::instance();
    engine::Object a, b, c;
    std::string calls;
};

} // namespace

TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrder)
{
    center.addObserver(&a, kForeground, [this] { calls += 'a'; });
    center.addObserver(&b, "other", [this] { calls += 'b'; });
    center.addObserver(&c, kForeground, [this] { calls += 'c'; });
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "ac");
    center.postNotification("nobody listens");
    EXPECT_EQ(calls, "ac");
}

TEST_F(NotificationCenterTest, RemovalIsPerObserverAndName)
{
    center.addObserver(&a, kForeground, [this] { calls += 'a'; });
    center.addObserver(&a, "other", [this] { calls += 'o'; });
    center.addObserver(&a, kForeground, [this] { calls += 'A'; }); // replaces, no second call
    center.removeObserver(&a, "other");
    center.postNotification(kForeground);
    center.postNotification("other");
    EXPECT_EQ(calls, "A");
    center.removeAllObservers(&a);
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "A");
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostIsCalledFromTheNextOne)
{
    center.addObserver(&a, kForeground, [this] {
        calls += 'a';
        // On the second post this registers b again under the same name, which replaces its entry;
        // b is therefore called once and "a" grows to "aab".
        center.addObserver(&b, kForeground, [this] { calls += 'b'; });
    });
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "a");
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "aab");
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledAgain)
{
    center.addObserver(&a, kForeground, [this] {
        calls += 'a';
        center.removeAllObservers(&a); // itself, while running
        // b was registered after a, so this post has not reached it yet and must now skip it while
        // still going on to c.
        center.removeObserver(&b, kForeground);
    });
    center.addObserver(&b, kForeground, [this] { calls += 'b'; });
    center.addObserver(&c, kForeground, [this] { calls += 'c'; });
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "ac");
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "acc");
}

TEST_F(NotificationCenterTest, ACallbackMayPostAgain)
{
    center.addObserver(&a, kForeground, [this] {
        calls += 'a';
        // The length ends the recursion: calls at lengths 1 and 2 post again, the third sees 3 and
        // does not.
        if (calls.size() < 3) center.postNotification(kForeground);
    });
    center.postNotification(kForeground);
    EXPECT_EQ(calls, "aaa");
}
