// Renderer: batching by material, flushes around custom commands, global order, visibility,
// the GL state cache and the uniform cache.
#include "engine/renderer/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Director.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/renderer/GLTestWindow.h"

using namespace engine;
using testing_gl::colorNear;

namespace {

// Runs the renderer in a real window and judges it by its counters, by pixels read back and by the
// state GL itself reports. Tests with a node tree use drawFrame, which clears, traverses and
// executes; tests with hand-made quad commands submit them, clear the window and call renderAll
// themselves. Commands are submitted by pointer, so the node or container that owns them has to
// live until the frame has run. The cache tests compare a request with GL's own answer, which
// shows whether the call was passed on or skipped.
class RendererTest : public testing_gl::GLTest {};

// Queues one custom command from inside the tree, as the game's layers do.
class CustomNode : public Node {
public:
    static CustomNode* create() { return initialisedOrNothing(new CustomNode()); }
    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t) override {
        command.prepare(globalOrder(), transform);
        // Counts executions, not submissions, and captures the node itself, which must therefore
        // outlive the frame.
        command.drawFunc = [this] { ++runs; };
        renderer->submit(&command);
    }
    CustomCommand command;
    int runs = 0;

protected:
    CustomNode() = default;
};

Sprite* spriteAt(Texture2D* texture, float x, float y) {
    Sprite* sprite = Sprite::createFromTexture(texture);
    sprite->setPosition(x, y);
    return sprite;
}

TEST_F(RendererTest, SpritesOfOneTextureShareADrawCallUntilACustomCommandSplitsThem) {
    Texture2D* red = testing_gl::solidTexture(8, 8, Color4B(255, 0, 0, 255), true);
    ASSERT_NE(red, nullptr);

    Node* root = Node::create();
    root->attachChild(spriteAt(red, 50, 50));
    root->attachChild(spriteAt(red, 150, 50));
    drawFrame(root);
    // Both sprites have the same program, texture and blend, hence one material and one batch.
    EXPECT_EQ(renderer()->drawCalls(), 1u);
    EXPECT_EQ(renderer()->drawnVertices(), 12u);  // two quads, six indices each
    EXPECT_TRUE(colorNear(pixelAt(50, 50), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(150, 50), Color4B(255, 0, 0, 255)));

    Node* split = Node::create();
    split->attachChild(spriteAt(red, 50, 50));
    CustomNode* custom = CustomNode::create();
    split->attachChild(custom);
    split->attachChild(spriteAt(red, 150, 50));
    drawFrame(split);
    // Only the two quad batches count: the custom function draws nothing and so adds no draw call.
    // It does force the first sprite out before it runs, which is why the second one needs a batch
    // of its own.
    EXPECT_EQ(renderer()->drawCalls(), 2u);
    EXPECT_EQ(custom->runs, 1);
    EXPECT_TRUE(colorNear(pixelAt(150, 50), Color4B(255, 0, 0, 255)));
}

TEST_F(RendererTest, DifferentTexturesOrBlendsBreakTheBatch) {
    Texture2D* red = testing_gl::solidTexture(4, 4, Color4B(255, 0, 0, 255), true);
    Texture2D* green = testing_gl::solidTexture(4, 4, Color4B(0, 255, 0, 255), true);
    Node* root = Node::create();
    root->attachChild(spriteAt(red, 20, 20));
    root->attachChild(spriteAt(green, 40, 20));
    root->attachChild(spriteAt(green, 60, 20));
    Sprite* additive = spriteAt(green, 80, 20);
    // Over black, adding opaque green gives plain green, so the colour check at x = 80 is the same
    // as for the ordinary blend.
    additive->setBlend(BlendPair{GL_SRC_ALPHA, GL_ONE});
    root->attachChild(additive);
    drawFrame(root);
    // One batch for red, one for the two neighbouring greens, and one for the additive sprite,
    // which shares their texture but not their blend.
    EXPECT_EQ(renderer()->drawCalls(), 3u);
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(60, 20), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(80, 20), Color4B(0, 255, 0, 255)));
}

TEST_F(RendererTest, NegativeGlobalOrderDrawsFirstWhateverTheTreeOrder) {
    Texture2D* red = testing_gl::solidTexture(20, 20, Color4B(255, 0, 0, 255), true);
    Texture2D* green = testing_gl::solidTexture(20, 20, Color4B(0, 255, 0, 255), true);
    Node* root = Node::create();
    root->attachChild(spriteAt(red, 100, 100));
    Sprite* behind = spriteAt(green, 100, 100);
    behind->setGlobalOrder(-1.0f);
    root->attachChild(behind);  // later in the tree, so it would cover the red one unsorted
    Sprite* front = spriteAt(green, 200, 100);
    front->setGlobalOrder(2.0f);
    Sprite* back = spriteAt(red, 200, 100);
    back->setGlobalOrder(1.0f);
    root->attachChild(front);
    root->attachChild(back);
    // At (100, 100) green has order -1 and red 0, so red ends on top. At (200, 100) both are
    // positive and sorted upwards: red with 1, then green with 2, although green was attached
    // first.
    drawFrame(root);
    EXPECT_TRUE(colorNear(pixelAt(100, 100), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(200, 100), Color4B(0, 255, 0, 255)));
}

// Quad commands queued by hand, with quads already in drawing space (identity model-view).
struct HandQuads {
    // Kept beside the command so that both live equally long.
    std::vector<TexturedQuad> quads;
    QuadCommand command;
};

// Makes `count` identical squares lying on top of each other. The batching test counts draw calls
// and vertices, so the overlap does no harm and one pixel probe is enough.
void fillQuads(std::vector<TexturedQuad>& quads, size_t count, float x, float y, float size) {
    quads.assign(count, TexturedQuad());
    for (TexturedQuad& q : quads) {
        q.bottomLeft.position = Vec3(x, y, 0);
        q.bottomRight.position = Vec3(x + size, y, 0);
        q.topLeft.position = Vec3(x, y + size, 0);
        q.topRight.position = Vec3(x + size, y + size, 0);
        // The texture's v coordinate runs downwards, 1 at the bottom and 0 at the top, matching
        // textures whose rows are stored top first.
        q.bottomLeft.texCoord = {0, 1};
        q.bottomRight.texCoord = {1, 1};
        q.topLeft.texCoord = {0, 0};
        q.topRight.texCoord = {1, 0};
    }
}

TEST_F(RendererTest, MoreQuadsThanTheIndexRangeAreDrawnInSeveralBatches) {
    Texture2D* blue = testing_gl::solidTexture(2, 2, Color4B(0, 0, 255, 255), true);
    GLProgramState* state = GLProgramState::sharedForProgram(GLProgram::kPositionTextureColorNoMvp);
    ASSERT_NE(state, nullptr);

    struct Case {
        const char* name;
        std::vector<int> commandSizes;
        unsigned drawCalls;
    };
    // The limit applies to the batch, not to a command: 10000 + 922 quads still share one draw
    // call, while 10000 + 1000 need two. A single command one quad over the limit also has to end
    // up in two.
    const Case cases[] = {
        {"exactly_full", {Renderer::kMaxQuads}, 1},
        {"one_command_over", {Renderer::kMaxQuads + 1}, 2},
        {"two_commands_over", {10000, 1000}, 2},
        {"two_commands_fit", {10000, 922}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sized up front because the address of each command is submitted; it stays in scope until
        // renderAll below has finished.
        std::vector<HandQuads> hands(c.commandSizes.size());
        unsigned total = 0;
        for (size_t i = 0; i < hands.size(); ++i) {
            fillQuads(hands[i].quads, static_cast<size_t>(c.commandSizes[i]), 10, 10, 4);
            hands[i].command.prepare(0, blue->glName(), state, BlendPair::alphaPremultiplied(),
                                     hands[i].quads.data(), c.commandSizes[i], Mat4());
            renderer()->submit(&hands[i].command);
            total += static_cast<unsigned>(c.commandSizes[i]);
        }
        // Wipes the blue left by the previous case, which would otherwise satisfy the pixel check.
        // The submitted commands stay queued.
        clear();
        renderer()->renderAll();
        EXPECT_EQ(renderer()->drawCalls(), c.drawCalls);
        // Six indices per quad however the quads are divided, so a quad lost or drawn twice at a
        // batch border would show here.
        EXPECT_EQ(renderer()->drawnVertices(), total * 6);
        EXPECT_TRUE(colorNear(pixelAt(12, 12), Color4B(0, 0, 255, 255)));
    }
}

TEST_F(RendererTest, MaterialIdFollowsProgramTextureAndBlendAndUserUniformsNeverBatch) {
    GLProgramState* shared =
        GLProgramState::sharedForProgram(GLProgram::kPositionTextureColorNoMvp);
    GLProgramState* tinted = GLProgramState::create(
        GLProgramCache::instance()->programForKey(GLProgram::kPositionTextureUColor));
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(tinted, nullptr);
    const float white[4] = {1, 1, 1, 1};
    // Setting a uniform by name is what gives the state user uniforms, as the next line confirms.
    tinted->setUniformVec4("u_color", white);
    ASSERT_TRUE(tinted->hasUserUniforms());

    std::vector<TexturedQuad> quads;
    fillQuads(quads, 1, 0, 0, 1);
    QuadCommand a, b, c, d, user1, user2;
    // The texture names 7 and 8 need not exist: these four commands are only prepared to compare
    // their ids and are not submitted.
    a.prepare(0, 7, shared, BlendPair::alphaPremultiplied(), quads.data(), 1, Mat4());
    b.prepare(0, 7, shared, BlendPair::alphaPremultiplied(), quads.data(), 1, Mat4());
    c.prepare(0, 8, shared, BlendPair::alphaPremultiplied(), quads.data(), 1, Mat4());
    d.prepare(0, 7, shared, BlendPair::alphaNonPremultiplied(), quads.data(), 1, Mat4());
    // Zero is the id of commands that must not batch, as seen with user1 below, so an ordinary
    // material has to avoid it.
    EXPECT_NE(a.materialId(), 0u);
    EXPECT_EQ(a.materialId(), b.materialId());
    EXPECT_NE(a.materialId(), c.materialId());
    EXPECT_NE(a.materialId(), d.materialId());

    // Two commands with user uniforms and otherwise equal materials still draw separately.
    Texture2D* red = testing_gl::solidTexture(2, 2, Color4B(255, 0, 0, 255), true);
    std::vector<TexturedQuad> left, right;
    fillQuads(left, 1, 10, 10, 10);
    fillQuads(right, 1, 30, 10, 10);
    user1.prepare(0, red->glName(), tinted, BlendPair::alphaPremultiplied(), left.data(), 1,
                  Mat4());
    user2.prepare(0, red->glName(), tinted, BlendPair::alphaPremultiplied(), right.data(), 1,
                  Mat4());
    EXPECT_EQ(user1.materialId(), 0u);
    renderer()->submit(&user1);
    renderer()->submit(&user2);
    clear();
    renderer()->renderAll();
    // Program state, texture and blend are equal, yet each command gets its own draw call.
    EXPECT_EQ(renderer()->drawCalls(), 2u);
    // Lies in the second square (x 30 to 40), so the later command was really drawn and not just
    // counted.
    EXPECT_TRUE(colorNear(pixelAt(35, 15), Color4B(255, 0, 0, 255)));
}

TEST_F(RendererTest, IsOnScreenTestsTheBoundsAgainstTheWindow) {
    // The window is 400 x 640 design units.
    struct Case {
        const char* name;
        Mat4 transform;
        Size size;
        bool visible;
    };
    // The sizes are in the node's own space and go through the transform. At -9.5 a width of 10
    // reaches x = 0.5 and is visible; at -10 it ends exactly at 0 and is not. Scaled by 4 from -30
    // it reaches 10. Turned by 45 degrees at -7, one corner reaches -7 + 7.07, just inside.
    const Case cases[] = {
        {"inside", Mat4::translation(100, 100, 0), Size(10, 10), true},
        {"overlapping_left_edge", Mat4::translation(-9.5f, 100, 0), Size(10, 10), true},
        {"touching_left_edge_only", Mat4::translation(-10, 100, 0), Size(10, 10), false},
        {"far_left", Mat4::translation(-100, 100, 0), Size(10, 10), false},
        {"above_top", Mat4::translation(100, 641, 0), Size(10, 10), false},
        {"right_of_window", Mat4::translation(401, 0, 0), Size(10, 10), false},
        {"scaled_back_in", Mat4::translation(-30, 100, 0) * Mat4::scaling(4, 4, 1), Size(10, 10),
         true},
        {"rotated_corner_reaches_in", Mat4::translation(-7, 100, 0) * Mat4::rotationZ(45),
         Size(10, 10), true},
        {"covering_everything", Mat4::translation(-1000, -1000, 0), Size(3000, 3000), true},
    };
    // The last case has all four corners outside the window while covering it, so testing the
    // corners alone would give the wrong answer.
    for (const Case& c : cases) {
        EXPECT_EQ(renderer()->isOnScreen(c.transform, c.size), c.visible) << c.name;
    }
}

TEST_F(RendererTest, BlendCacheDisablesBlendingForOneZero) {
    // One and zero mean that the source simply replaces what is there, so blending can be switched
    // off altogether.
    cachedBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    cachedBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The next real blend has to switch it on again, as well as set the factors read below.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(RendererTest, UniformValuesAreSentOnlyWhenTheyChange) {
    GLProgram* program = GLProgramCache::instance()->programForKey(GLProgram::kPositionUColor);
    ASSERT_NE(program, nullptr);
    // glUniform calls act on the program in use, so it must be current before any value is set,
    // including the direct call further down.
    program->use();
    GLint location = program->uniformLocation("u_color");
    // GL answers -1 for a uniform that is not active in the program.
    ASSERT_GE(location, 0);
    const GLfloat red[4] = {1, 0, 0, 1};
    const GLfloat blue[4] = {0, 0, 1, 1};
    program->setUniform4(location, red, 1);
    // Behind the cache's back: a repeated red is skipped, so GL keeps blue.
    glUniform4fv(location, 1, blue);
    program->setUniform4(location, red, 1);
    GLfloat now[4] = {};
    glGetUniformfv(program->programName(), location, now);
    // Component 2 is blue: the value set directly is still there, so the second red never reached
    // GL.
    EXPECT_EQ(now[2], 1.0f);
    // A different value goes through.
    program->setUniform4(location, blue, 1);
    // The cache last saw red, so blue counts as a change and is sent, and then red counts as one
    // again. Without the blue in between, this red would be skipped like the one before.
    program->setUniform4(location, red, 1);
    glGetUniformfv(program->programName(), location, now);
    EXPECT_EQ(now[0], 1.0f);
    EXPECT_EQ(now[2], 0.0f);
}

TEST_F(RendererTest, BuiltinProgramsCompileWithTheCommonHeaderAndFixedAttributes) {
    const char* keys[] = {
        GLProgram::kPositionTextureColor,
        GLProgram::kPositionTextureColorNoMvp,
        GLProgram::kPositionTextureColorAlphaTest,
        GLProgram::kPositionTextureColorAlphaTestNoMv,
        GLProgram::kPositionColor,
        GLProgram::kPositionColorNoMvp,
        GLProgram::kPositionTexture,
        GLProgram::kPositionTextureUColor,
        GLProgram::kPositionTextureA8Color,
        GLProgram::kPositionUColor,
        GLProgram::kPositionLengthTextureColor,
        GLProgram::kLabelDistanceFieldNormal,
        GLProgram::kLabelDistanceFieldGlow,
        GLProgram::kLabelNormal,
        GLProgram::kLabelOutline,
    };
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        GLProgram* program = GLProgramCache::instance()->programForKey(key);
        ASSERT_NE(program, nullptr);
        // The position attribute has the same location in each of these programs, so vertex data
        // can be bound without asking the program.
        EXPECT_EQ(program->attributeLocation("a_position"), 0);
    }
    GLProgram* noMvp =
        GLProgramCache::instance()->programForKey(GLProgram::kPositionTextureColorNoMvp);
    // Compares the whole set and not a single bit, so a shader that began to use a further builtin
    // uniform would fail here.
    EXPECT_EQ(noMvp->usedBuiltins(), unsigned(GLProgram::kUsesP));
    EXPECT_EQ(noMvp->attributeLocation("a_color"), 1);
    EXPECT_EQ(noMvp->attributeLocation("a_texCoord"), 2);
    // The texture uniform must be active: -1 would mean that the shader does not sample it.
    EXPECT_NE(noMvp->builtinLocation(GLProgram::kUniformTexture0), -1);

    // A broken source gives no program, and nothing else changes.
    EXPECT_EQ(GLProgram::create("void main() { oops }", "void main() {}"), nullptr);
}

}  // namespace

namespace {

TEST_F(RendererTest, DirectorDefaultsGoThroughTheBlendCache) {
    // Something changed the blend behind our back, then the director re-applies its defaults:
    // the cache must know, or the next straight-alpha request would be skipped.
    cachedBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    director()->viewGeometryChanged();
    // The same pair as before the director's call. GL is read below instead of the cache, since
    // only GL shows whether this request was really sent.
    cachedBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_SRC_ALPHA);
}

TEST_F(RendererTest, StatisticsLineReportsTheLastFrame) {
    Texture2D* red = testing_gl::solidTexture(4, 4, Color4B(255, 0, 0, 255), true);
    Node* root = Node::create();
    root->attachChild(spriteAt(red, 50, 50));
    drawFrame(root);
    // One sprite is one quad, counted as its six indices and not its four corners. The comparison
    // is exact, so the wording, including "1 draw calls", is fixed by this test.
    EXPECT_EQ(renderer()->statisticsLine(), "Renderer: 1 draw calls, 6 vertices");
}

}  // namespace
