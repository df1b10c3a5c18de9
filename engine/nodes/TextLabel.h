// What every node that shows a changeable text offers: set and read the text.
#pragma once

#include <string>

namespace engine {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void setText(const std::string& text) = 0;
    virtual const std::string& text() const = 0;
};

}  // namespace engine
