// Source and destination blend factors (GL enum values) used together when drawing.
#pragma once

namespace engine {

struct BlendPair {
    // GL enum values, kept as plain integers so this header needs no GL include.
    unsigned int source = 1;            // GL_ONE
    unsigned int destination = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendPair& o) const {
        return source == o.source && destination == o.destination;
    }
    constexpr bool operator!=(const BlendPair& o) const { return !(*this == o); }

    // Premultiplied alpha, the default for textures and the director's GL state.
    static constexpr BlendPair alphaPremultiplied() { return {1, 0x0303}; }
    // Straight alpha (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA).
    static constexpr BlendPair alphaNonPremultiplied() { return {0x0302, 0x0303}; }
    // Blending off (GL_ONE, GL_ZERO).
    static constexpr BlendPair disabled() { return {1, 0}; }
};

}  // namespace engine
