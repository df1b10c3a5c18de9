// Interface of objects that can hand out a fresh copy of themselves in their initial state.
#pragma once

namespace engine {

class Clonable {
public:
    virtual ~Clonable() = default;
    // A new autoreleased object with the same creation parameters, not yet started.
    virtual Clonable* duplicate() const = 0;
};

}  // namespace engine
