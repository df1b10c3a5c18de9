// The window's picture kept between frames, so that a frame redraws only what changed.
#include "engine/renderer/KeptFrame.h"

#include "engine/platform/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

namespace {

// The copy as a quad over the whole viewport, each pixel sampling its own texel (nearest, no
// blending): the same bytes as the picture.
const char* const kCopyVert = R"(
attribute vec4 a_position;
varying vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_texCoord = a_position.xy * 0.5 + 0.5;
}
)";

const char* const kCopyFrag = R"(
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(U_Texture0, v_texCoord);
}
)";

}  // namespace

bool KeptFrame::prepare(int width, int height) {
    fresh_ = false;
    if (failed_ || width <= 0 || height <= 0) return false;
    if (texture_ == 0 || width != width_ || height != height_) {
        if (!make(width, height)) {
            failed_ = true;
            release();
            log("Renderer: GL keeps no copy of the window's picture; frames are drawn whole");
            return false;
        }
        fresh_ = true;
    }
    return true;
}

bool KeptFrame::make(int width, int height) {
    while (glGetError() != GL_NO_ERROR) {
        // Errors left by earlier calls must not be taken for this one's.
    }
    if (texture_ == 0) glGenTextures(1, &texture_);
    cachedBindTexture(texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The copy takes the channels the window's framebuffer has: GL copies no alpha out of a
    // framebuffer without it (a page's canvas is opaque).
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    const GLenum format = alphaBits > 0 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    noteTextureChanged(texture_);
    if (glGetError() != GL_NO_ERROR) return false;
    width_ = width;
    height_ = height;
    if (framebufferObjectsLoaded()) {
        if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            glDeleteFramebuffers(1, &framebuffer_);
            framebuffer_ = 0;
        }
    }
    return true;
}

void KeptFrame::keep(const std::vector<PixelRect>& rects) {
    if (texture_ == 0) return;
    cachedBindTexture(texture_);
    for (const PixelRect& r : rects) {
        if (r.empty()) continue;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
}

void KeptFrame::restore() {
    if (texture_ == 0) return;
    // Where GL copies between framebuffers, the copy is a plain block move.
    if (framebuffer_ != 0 && copyToWindowFramebuffer(framebuffer_, width_, height_)) return;
    if (program_ == nullptr) {
        program_ = GLProgram::create(kCopyVert, kCopyFrag);
        if (program_ == nullptr) return;
        program_->retain();
        const GLfloat corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &corners_);
        glBindBuffer(GL_ARRAY_BUFFER, corners_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, width_, height_);
    program_->use();
    program_->setUniform1i(program_->builtinLocation(GLProgram::kUniformTexture0), 0);
    cachedBindTexture(texture_);
    cachedBlendFunc(GL_ONE, GL_ZERO);
    cachedEnableAttributes(kAttribBitPosition);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void KeptFrame::release() {
    if (framebuffer_ != 0 && framebufferObjectsLoaded()) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    if (texture_ != 0) cachedDeleteTexture(texture_);
    texture_ = 0;
    if (corners_ != 0) glDeleteBuffers(1, &corners_);
    corners_ = 0;
    if (program_ != nullptr) program_->release();
    program_ = nullptr;
    width_ = height_ = 0;
}

}  // namespace engine
