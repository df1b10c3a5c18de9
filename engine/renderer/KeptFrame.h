// The window's picture kept between frames, so that a frame redraws only what changed.
#pragma once

#include <vector>

#include "engine/renderer/FrameDamage.h"
#include "engine/renderer/OpenGL.h"

namespace engine {

class GLProgram;

// What a buffer swap leaves in the back buffer is undefined, so a frame cannot simply draw over
// the last one there. A copy of the picture is kept in a texture of the window's size instead:
// a frame that redraws only some rectangles first puts the copy back into the back buffer, draws
// those rectangles into the back buffer itself (so every pixel is rasterised exactly as a whole
// frame would rasterise it: a window's framebuffer and a texture differ in how GL lays out their
// rows), and copies them into the kept picture before the swap.
class KeptFrame {
public:
    KeptFrame() = default;
    ~KeptFrame() = default;
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Makes the kept picture `width` x `height` pixels (again, when the size changed). False
    // when GL refuses it; then frames are drawn whole.
    [[nodiscard]] bool prepare(int width, int height);
    // False once GL refused a kept picture.
    bool possible() const { return !failed_; }
    // Whether the picture was made anew by the last prepare: it holds nothing yet, so the frame
    // must draw the whole window.
    bool fresh() const { return fresh_; }
    // Copies the kept picture into the window's back buffer, whole.
    void restore();
    // Copies the rectangles of the window's back buffer into the kept picture.
    void keep(const std::vector<PixelRect>& rects);
    // Deletes the GL objects (at tear-down, while the context exists).
    void release();

private:
    bool make(int width, int height);

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;        // the texture as a framebuffer, where GL copies between them
    GLuint corners_ = 0;            // the copy's quad, where it is drawn instead
    GLProgram* program_ = nullptr;  // retained; the copy's program, where it is drawn
    int width_ = 0;
    int height_ = 0;
    bool fresh_ = false;
    bool failed_ = false;  // GL refused once: not tried again
};

}  // namespace engine
