/*
 * Pins down how the message bus delivers: a payload sent under a name goes to that name's
 * listeners in the order they registered, before Send returns. Listeners are either registered
 * under an identity and removed by it, or held through a subscription that stops listening when it
 * is destroyed, reset or assigned over. Within a test the recorders append to one journal, so a
 * single comparison shows who was called, in which order and with what payload.
 */
#include "framework/MulticastProxy.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::MulticastProxy;
using KorvFramework::MulticastTypeMismatchException;

namespace {

struct Record {
    int level = 0;
};

// Every delivery is appended to one shared journal as "<who>:<payload>".
struct Journal {
    std::vector<std::string> lines;
};

class Recorder {
public:
    Recorder(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}

    void OnText(const std::string& text) { _journal.lines.push_back(_name + ":" + text); }
    void OnOther(const std::string& text) { _journal.lines.push_back(_name + "/other:" + text); }
    void OnFlag(bool flag) { _journal.lines.push_back(_name + ":" + (flag ? "true" : "false")); }
    void OnRecord(const std::shared_ptr<const Record>& record) {
        _journal.lines.push_back(_name + ":" + std::to_string(record->level));
    }
    // Const and taking a plain reference, unlike OnRecord, so that registration through a pointer
    // to const is covered as well.
    void OnRecordRef(const Record& record) const {
        _journal.lines.push_back(_name + ":" + std::to_string(record.level));
    }
    void Fail(const std::string&) { throw std::runtime_error(_name + " failed"); }

private:
    std::string _name;
    Journal& _journal;
};

// A free function has no object to carry the journal, so it goes through this pointer. A test must
// set it before anything is sent to FreeListener, which dereferences it unchecked.
Journal* g_freeJournal = nullptr;
void FreeListener(const std::string& text) {
    g_freeJournal->lines.push_back("free:" + text);
}

class MulticastProxyTest : public ::testing::Test {
protected:
    MulticastProxy bus;
    // The recorders keep a reference to the journal, so it is declared before them and thereby
    // destroyed after them.
    Journal journal;
    Recorder a{"a", journal};
    Recorder b{"b", journal};
    Recorder c{"c", journal};
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(MulticastProxyTest, NamesWithoutListenersDeliverNothingAndRegisteredNamesStay) {
    bus.Send("NEVER", std::string("x"));
    EXPECT_FALSE(bus.IsRegistered("NEVER"));

    bus.Register("EVT", &a, &Recorder::OnText);
    bus.Unregister("EVT", &a, &Recorder::OnText);
    bus.Send("EVT", "x");
    EXPECT_TRUE(journal.lines.empty());
    // A name stays known once something has registered under it, even with no listeners left,
    // whereas sending to an unknown name does not create it.
    EXPECT_TRUE(bus.IsRegistered("EVT"));
    EXPECT_EQ(bus.ListenerCount("EVT"), 0u);

    // Unregistering what was never there changes nothing and does not create the name.
    bus.Unregister("OTHER", &a, &Recorder::OnText);
    EXPECT_FALSE(bus.IsRegistered("OTHER"));
}

TEST_F(MulticastProxyTest, ListenerIdentityIsObjectPlusMethodOrFunction) {
    g_freeJournal = &journal;
    bus.Register("EVT", &a, &Recorder::OnText);
    bus.Register("EVT", &a, &Recorder::OnText);  // same listener: kept once
    bus.Register("EVT", &b, &Recorder::OnText);  // same method, other object
    bus.Register("EVT", &a, &Recorder::OnOther); // same object, other method
    bus.Register("EVT", &FreeListener);
    bus.Register("EVT", &FreeListener);
    bus.Send("EVT", "1");
    // The repeated registration neither adds a second delivery nor changes the order: a keeps its
    // first place. The string literal arrives at listeners that take a std::string.
    EXPECT_EQ(journal.lines, (Lines{"a:1", "b:1", "a/other:1", "free:1"}));

    journal.lines.clear();
    bus.Unregister("EVT", &a, &Recorder::OnText); // one Unregister removes the double registration
    bus.Unregister("EVT", &FreeListener);
    bus.Send("EVT", "2");
    EXPECT_EQ(journal.lines, (Lines{"b:2", "a/other:2"}));
}

TEST_F(MulticastProxyTest, OneListenerUnderTwoNamesReceivesBoth) {
    bus.Register("FIRST", &a, &Recorder::OnText);
    bus.Register("SECOND", &a, &Recorder::OnText);
    bus.Send("FIRST", "1");
    bus.Send("SECOND", "2");
    bus.Unregister("FIRST", &a, &Recorder::OnText);
    bus.Send("FIRST", "3");
    bus.Send("SECOND", "4");
    // Leaving FIRST does not touch the registration under SECOND, so 3 is lost and 4 still
    // arrives.
    EXPECT_EQ(journal.lines, (Lines{"a:1", "a:2", "a:4"}));
}

TEST_F(MulticastProxyTest, ChangesDuringSendTakeEffectFromTheNextSend) {
    int selfCalls = 0;
    int lateCalls = 0;
    // Only the addresses of these two integers matter: each serves as the owner key by which its
    // lambda is registered and can be removed again.
    const int selfKey = 0;
    const int lateKey = 0;
    bus.Register<std::string>("EVT", &selfKey, [&](const std::string&) {
        ++selfCalls;
        bus.Unregister<std::string>("EVT", &selfKey);
        bus.Register<std::string>("EVT", &lateKey, [&](const std::string&) { ++lateCalls; });
        bus.Unregister("EVT", &b, &Recorder::OnText); // another listener of the running Send
    });
    bus.Register("EVT", &a, &Recorder::OnText);
    bus.Register("EVT", &b, &Recorder::OnText);

    bus.Send("EVT", "1");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    // The running Send works on the listeners as they were when it began: b still receives 1
    // although it was unregistered before its turn, and the late listener, added meanwhile, is not
    // called.
    EXPECT_EQ(journal.lines, (Lines{"a:1", "b:1"}));

    bus.Send("EVT", "2");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    // Now the changes count: the first lambda and b are gone, the late listener runs once, and
    // only a writes to the journal.
    EXPECT_EQ(journal.lines, (Lines{"a:1", "b:1", "a:2"}));
}

TEST_F(MulticastProxyTest, FailingListenerStopsTheSendAndReachesTheSender) {
    bus.Register("EVT", &a, &Recorder::OnText);
    bus.Register("EVT", &b, &Recorder::Fail);
    bus.Register("EVT", &c, &Recorder::OnText);
    try {
        bus.Send("EVT", "1");
        FAIL() << "the listener's error was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "b failed");
    }
    // The exception leaves Send at once, so c, registered after the failing listener, never
    // receives the payload.
    EXPECT_EQ(journal.lines, (Lines{"a:1"}));
    // A throw does not unregister anybody; the failing listener would be called again by the next
    // Send.
    EXPECT_EQ(bus.ListenerCount("EVT"), 3u);
}

TEST_F(MulticastProxyTest, WrongPayloadTypeThrowsWhenReachedAfterEarlierListenersRan) {
    bus.Register("EVT", &a, &Recorder::OnText);
    // Registering a bool listener beside string listeners is accepted. The payload type is
    // compared only when Send reaches each listener, so a has already run when the exception is
    // thrown and c is not reached.
    bus.Register("EVT", &b, &Recorder::OnFlag);
    bus.Register("EVT", &c, &Recorder::OnText);
    EXPECT_THROW(bus.Send("EVT", "1"), MulticastTypeMismatchException);
    EXPECT_EQ(journal.lines, (Lines{"a:1"}));
}

TEST_F(MulticastProxyTest, PayloadsTravelAsFlagsSharedRecordsAndRecordReferences) {
    bus.Register("FLAG", &a, &Recorder::OnFlag);
    bus.Register("SHARED", &a, &Recorder::OnRecord);
    // The cast makes the object pointer const, which is enough because OnRecordRef is a const
    // method.
    bus.Register("REF", static_cast<const Recorder*>(&b), &Recorder::OnRecordRef);
    bus.Send("FLAG", true);
    // The payload is created as a pointer to const Record, the very type that OnRecord takes.
    bus.Send("SHARED", std::make_shared<const Record>(Record{7}));
    bus.Send("REF", Record{9});
    EXPECT_EQ(journal.lines, (Lines{"a:true", "a:7", "b:9"}));
}

TEST(MulticastProxySingleton, TheBusIsOneProcessWideObject) {
    // The tests with a fixture build a bus of their own, so their listeners cannot leak into one
    // another; this one only checks that both ways of asking for the shared bus give the same
    // object.
    EXPECT_EQ(&MulticastProxy::Instance(), &KorvFramework::Singleton<MulticastProxy>::Instance());
}

TEST_F(MulticastProxyTest, AnOwnersDifferentCallablesUnderOneNameAreTwoListeners) {
    const int owner = 0;
    int first = 0;
    int second = 0;
    // Each lambda expression has a type of its own, so these two count as different callables
    // although they share an owner and a signature.
    bus.Register<std::string>("EVT", &owner, [&](const std::string&) { ++first; });
    bus.Register<std::string>("EVT", &owner, [&](const std::string&) { ++second; });
    bus.Send("EVT", "1");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The same callable registered again by the same owner stays one listener.
    const auto same = [&](const std::string&) { ++first; };
    const int other = 0;
    bus.Register<std::string>("SAME", &other, same);
    bus.Register<std::string>("SAME", &other, same);
    bus.Send("SAME", "2");
    // The count goes from 1 to 2; a second registration of the same callable would have made it 3.
    EXPECT_EQ(first, 2);

    // Unregistering by owner removes every callable the owner has under that name, and no other's.
    bus.Register<std::string>("EVT", &other, [&](const std::string&) { ++second; });
    bus.Unregister<std::string>("EVT", &owner);
    bus.Send("EVT", "3");
    EXPECT_EQ(first, 2);
    // The call with 3 reaches only the callable owned by other, raising second from 1 to 2, while
    // first keeps the 2 it had.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(bus.ListenerCount("EVT"), 1u);
}

TEST_F(MulticastProxyTest, ASubscriptionListensUntilItsHolderEnds) {
    // Holding the subscriptions as members ties listening to the life of the object, with no call
    // to Unregister. The bus is given the address of the object for OnFlag, so it must stay in
    // place while that subscription is active.
    struct Screen {
        Journal& journal;
        Engine::Subscription text;
        Engine::Subscription flag;
        void OnFlag(bool flag) { journal.lines.push_back(flag ? "flag:true" : "flag:false"); }
    };
    {
        Screen screen{journal, {}, {}};
        // The payload type comes from the callable's parameter or the method's.
        screen.text =
            bus.Listen("TEXT", [&](const std::string& text) { journal.lines.push_back("text:" + text); });
        screen.flag = bus.Listen("FLAG", &screen, &Screen::OnFlag);
        bus.Send("TEXT", "1");
        bus.Send("FLAG", true);
        EXPECT_EQ(journal.lines, (Lines{"text:1", "flag:true"}));
    }
    bus.Send("TEXT", "2");
    bus.Send("FLAG", false);
    EXPECT_EQ(journal.lines, (Lines{"text:1", "flag:true"}));
    // The end of the block destroyed both subscriptions, and each removed its own listener from
    // the bus.
    EXPECT_EQ(bus.ListenerCount("TEXT"), 0u);
    EXPECT_EQ(bus.ListenerCount("FLAG"), 0u);
}

TEST_F(MulticastProxyTest, MovedSubscriptionsKeepListeningAndReassignedOnesEnd) {
    int firstCalls = 0;
    int secondCalls = 0;
    Engine::Subscription first = bus.Listen("EVT", [&](const std::string&) { ++firstCalls; });
    Engine::Subscription moved = std::move(first);
    // The move hands the listener over to the new holder, so the old one is inactive while
    // delivery goes on.
    EXPECT_FALSE(first.IsActive());
    first.Reset(); // a moved-from subscription ends nothing
    bus.Send("EVT", "1");
    EXPECT_EQ(firstCalls, 1);

    // Assigning over a live subscription ends the one it held.
    moved = bus.Listen("EVT", [&](const std::string&) { ++secondCalls; });
    bus.Send("EVT", "2");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);

    // Two subscriptions of the same object and method are two listeners, each ended alone.
    Recorder& recorder = a;
    Engine::Subscription one = bus.Listen("REC", &recorder, &Recorder::OnText);
    Engine::Subscription two = bus.Listen("REC", &recorder, &Recorder::OnText);
    one.Reset();
    bus.Send("REC", "3");
    // One delivery, from the subscription still held. Register would have merged the same object
    // and method into a single listener, and ending one would then have silenced both.
    EXPECT_EQ(journal.lines, (Lines{"a:3"}));

    moved.Reset();
    bus.Send("EVT", "4");
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(two.IsActive());
}

TEST(MulticastProxySubscription, OutlivingTheBusEndsQuietly) {
    Engine::Subscription held;
    {
        MulticastProxy bus;
        held = bus.Listen("EVT", [](bool) {});
        EXPECT_TRUE(held.IsActive());
    }
    // The bus was destroyed first, and the subscription notices: it reports itself inactive, and
    // resetting it afterwards does nothing.
    EXPECT_FALSE(held.IsActive());
    held.Reset();
}

TEST_F(MulticastProxyTest, ASubscriptionEndedDuringASendIsNotCalledByLaterSends) {
    int calls = 0;
    // Declared before it is assigned, because the lambda captures it by reference and resets it
    // from inside its own call.
    Engine::Subscription self;
    self = bus.Listen("EVT", [&](const std::string&) {
        ++calls;
        self.Reset();
    });
    bus.Register("EVT", &a, &Recorder::OnText);
    bus.Send("EVT", "1");
    bus.Send("EVT", "2");
    EXPECT_EQ(calls, 1);
    // Ending the subscription in the middle of a Send does not disturb the listener after it: a
    // receives both messages.
    EXPECT_EQ(journal.lines, (Lines{"a:1", "a:2"}));
}
