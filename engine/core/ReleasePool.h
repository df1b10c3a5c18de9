// A list of objects each released once when the pool is drained.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Ref;

class ReleasePool {
public:
    // Pushes itself onto the process-wide pool stack, becoming the current pool.
    explicit ReleasePool(std::string name = "");
    // Drains, then pops itself from the stack.
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    // The same object may be adopted more than once; it is then released once per adoption.
    void adopt(Ref* object);
    // Releases every adopted object once, in order of adoption. Objects autoreleased while
    // draining (by destructors) land in the fresh list and wait for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    const std::string& name() const { return name_; }

private:
    std::vector<Ref*> objects_;  // one reference each, taken over from the autoreleasing caller
    std::string name_;
};

}  // namespace engine
