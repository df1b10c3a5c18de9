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

// Whether framebuffer objects can be drawn into: core in GL ES 2.0 (so in every page), an
// extension that Mesa and every current desktop driver offers on desktop GL 2.0.
inline bool framebufferObjectsLoaded() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return glGenFramebuffers != nullptr && glBindFramebuffer != nullptr &&
           glFramebufferTexture2D != nullptr && glCheckFramebufferStatus != nullptr &&
           glDeleteFramebuffers != nullptr;
#endif
}

// Copies `width` x `height` pixels of the framebuffer object `from` into the window's
// framebuffer in one block move, and leaves the window's bound; false, doing nothing, where GL
// has no such copy (WebGL 1, or desktop GL before 3.0 without the extension).
inline bool copyToWindowFramebuffer(GLuint from, int width, int height) {
#if defined(__EMSCRIPTEN__)
    (void)from;
    (void)width;
    (void)height;
    return false;
#else
    if (glBlitFramebuffer == nullptr) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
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
