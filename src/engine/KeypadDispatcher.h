#pragma once
// The Back key goes to one delegate: the most recently enabled one whose node is in the
// running scene.
#include <vector>

namespace mc {

class Node;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    // node gates delivery (null: always); adding again makes the delegate the most recent.
    void addDelegate(KeypadDelegate* d, Node* node);
    void removeDelegate(KeypadDelegate* d);
    void removeAllDelegates() { delegates_.clear(); }
    // True when some delegate got the key.
    bool dispatchBack();
    int delegateCount() const { return int(delegates_.size()); }

private:
    struct Entry {
        KeypadDelegate* delegate;
        Node* node;
    };
    std::vector<Entry> delegates_;
};

}  // namespace mc
