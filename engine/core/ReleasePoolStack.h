// The process-wide stack of release pools; autorelease goes to the pool on top.
#pragma once

#include <vector>

namespace engine {

class ReleasePool;

class ReleasePoolStack {
public:
    // Created on first use together with its first pool.
    static ReleasePoolStack* instance();
    // Drains every pool (newest first), destroys the first pool and the stack itself; the
    // application does this at exit. A later instance() starts afresh.
    static void destroyInstance();

    ReleasePool* currentPool() const;
    void push(ReleasePool* pool);
    void pop(ReleasePool* pool);
    std::size_t depth() const { return pools_.size(); }

private:
    ReleasePoolStack();
    ~ReleasePoolStack();

    std::vector<ReleasePool*> pools_;  // plain references; each pool unregisters itself
    ReleasePool* ownPool_ = nullptr;   // the first pool, owned by the stack
};

}  // namespace engine
