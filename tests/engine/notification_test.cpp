// Named broadcasts: delivery, removal with the target, and posting while observers change.
#include <string>

#include "TestScene.h"
#include "engine/NotificationCenter.h"

using namespace mc;

namespace {

// Each test checks one shared string: a listener appends its name and the posted number on every
// call, so the string shows who heard what and in which order. listen() makes a retained listener
// and registers it, and the test releases it at the end. The notification center is a single
// instance shared by the tests, so each one leaves it without observers, by removing them or by
// letting the target go.
class Listener : public Node {
public:
    // Only the autorelease pool holds the new listener; a caller that needs it beyond the next
    // drain must retain it.
    static Listener* create(std::string* log, const std::string& name) {
        auto* l = new Listener();
        l->log_ = log;
        l->name_ = name;
        l->autorelease();
        return l;
    }
    void heard(Ref* obj) {
        // A null object, or one that is not an Integer, is logged as "-".
        auto* i = dynamic_cast<Integer*>(obj);
        *log_ += name_ + (i ? std::to_string(i->getValue()) : std::string("-")) + " ";
        // The hook runs after the entry is written, so a post made inside it logs behind this one.
        if (onHeard) onHeard();
    }
    std::function<void()> onHeard;

private:
    std::string* log_ = nullptr;
    std::string name_;
};

class NotificationTest : public mctest::EngineTest {
protected:
    NotificationCenter& nc() { return NotificationCenter::instance(); }
    Listener* listen(const std::string& who, const std::string& name, Ref* object = nullptr) {
        Listener* l = Listener::create(&log, who);
        l->retain();
        nc().addObserver(l, callfuncO_selector(Listener::heard), name, object);
        return l;
    }
    std::string log;
};

TEST_F(NotificationTest, ObserversGetThePostedObjectOrTheirOwn) {
    Listener* a = listen("a", "Refresh");
    Listener* b = listen("b", "Refresh", Integer::create(8));
    Listener* c = listen("c", "Other");
    nc().postNotification("Refresh", Integer::create(1));
    // With nothing posted, b gets the object it registered with: 8 here, but 1 above.
    nc().postNotification("Refresh");
    EXPECT_EQ(log, "a1 b1 a- b8 ");
    EXPECT_EQ(nc().observerCount("Refresh"), 2);
    for (Listener* l : {a, b, c}) {
        nc().removeAllObservers(l);
        l->release();
    }
}

TEST_F(NotificationTest, AddingTheSameObserverTwiceKeepsOne) {
    Listener* a = listen("a", "N");
    nc().addObserver(a, callfuncO_selector(Listener::heard), "N");
    nc().postNotification("N");
    EXPECT_EQ(log, "a- ");
    nc().removeObserver(a, "N");
    nc().postNotification("N");
    EXPECT_EQ(log, "a- ");
    a->release();
}

TEST_F(NotificationTest, RemovingATargetRemovesAllItsObserversAndCleanupDoesIt) {
    runScene();
    Listener* a = listen("a", "N1");
    nc().addObserver(a, callfuncO_selector(Listener::heard), "N2");
    EXPECT_EQ(nc().removeAllObservers(a), 2);
    Listener* b = listen("b", "N1");
    scene()->addChild(b);
    b->removeFromParent();  // cleanup
    nc().postNotification("N1");
    EXPECT_EQ(log, "");
    a->release();
    b->release();
}

TEST_F(NotificationTest, ATargetThatDiesTakesItsObserversWithIt) {
    Listener* a = Listener::create(&log, "a");
    nc().addObserver(a, callfuncO_selector(Listener::heard), "N");
    // Nobody retained a, so the drain drops its last reference.
    AutoreleasePool::instance().drain();  // destroys a
    nc().postNotification("N");
    EXPECT_EQ(log, "");
    EXPECT_EQ(nc().observerCount("N"), 0);
}

TEST_F(NotificationTest, PostingWhileObserversChangeIsSafe) {
    Listener* a = listen("a", "N");
    Listener* b = listen("b", "N");
    Listener* c = listen("c", "N");
    Listener* d = Listener::create(&log, "d");
    d->retain();
    // a removes itself and c, and adds d; b posts again from inside the post.
    a->onHeard = [&] {
        // a is removed while its own call is still running.
        nc().removeAllObservers(a);
        nc().removeAllObservers(c);
        nc().addObserver(d, callfuncO_selector(Listener::heard), "N");
    };
    bool nested = false;
    b->onHeard = [&] {
        // b hears its own nested post; without this flag it would post for ever.
        if (nested) return;
        nested = true;
        nc().postNotification("N", Integer::create(2));
    };
    nc().postNotification("N", Integer::create(1));
    // The nested post reaches b and the newly added d; the outer one never reaches c or d.
    EXPECT_EQ(log, "a1 b1 b2 d2 ");
    log.clear();
    nc().postNotification("N", Integer::create(3));
    EXPECT_EQ(log, "b3 d3 ");
    for (Listener* l : {a, b, c, d}) {
        // a and c have no observers left by now, so for them this removes nothing.
        nc().removeAllObservers(l);
        l->release();
    }
}

}  // namespace
