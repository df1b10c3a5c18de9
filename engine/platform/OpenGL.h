// The OpenGL declarations the engine draws with: desktop GL 2.0 with its entry points loaded by
// GLEW, or OpenGL ES 2.0 in a page (WebGL 1). The renderer keeps to what both offer.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES2/gl2.h>
#else
#include <GL/glew.h>
#endif

namespace engine {

// Whether GL can be called at all: on the desktop GLEW loads the entry points once a window has
// made a context (headless uses of the engine have none); a page's are always there.
inline bool glEntryPointsLoaded() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return glCreateProgram != nullptr;
#endif
}

// Whether asking GL for its error state is cheap. In a page every glGetError is a round trip to
// the browser's GPU process that first waits for every command sent before it (a texture upload
// included): a start that uploads some hundred textures spent a fifth of a second in it on a fast
// machine. WebGL reports its errors on the browser's console by itself.
inline bool glErrorsAreCheap() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return true;
#endif
}

}  // namespace engine
