/*
 * Draws 2D triangles on a page's canvas by collecting them in one batch and issuing a draw call
 * when the state they depend on is about to change. DrawGeometry fills the batch; a new texture,
 * clip or size, a texture upload, a pixel read and Present each flush it first, so queued
 * triangles are drawn with the state they were queued under. Callers count pixels from the top
 * left while GL counts from the bottom left, so the vertex shader, the scissor box and the reads
 * each turn y over.
 */
#include "engine/render/web/WebGlRenderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// Indices are unsigned shorts, so a full batch uses 0 to 65534 and each one fits.
constexpr size_t kMaxBatchVertices = 65535;

// Maps pixels to clip space: at a viewport width of 800, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
// The y is negated because clip space points up.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uViewport;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vec2 ndc = aPos / uViewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
})";

// Untextured triangles sample a white texel, so the product is their vertex colour and one program
// serves both cases.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec4 vColor;
varying vec2 vUv;
void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; })";

// A texture can outlive its renderer, since callers share ownership of it. The weak flag tells the
// destructor whether the context that owns the id still exists.
class GlTexture : public Texture {
  public:
    GlTexture(unsigned id, std::weak_ptr<bool> alive) : id(id), alive_(std::move(alive)) {}
    ~GlTexture() override {
        if (auto a = alive_.lock(); a && *a) glDeleteTextures(1, &id);
    }
    unsigned id;

  private:
    std::weak_ptr<bool> alive_;
};

// Returns 0 on failure, after copying up to 511 characters of the log and deleting the shader, so
// the caller has nothing to free.
unsigned Compile(GLenum kind, const char* text, std::string* error) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Clamping comes first so that values outside 0 to 1 cannot wrap round; 0.5 gives 127.5, which
// rounds to 128.
unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Acts on the texture bound at the moment, so it must follow glBindTexture. GL's default minifying
// filter expects mipmaps, and a texture without them would sample as black.
void SetParameters() {
    // NPOT textures in WebGL 1: no mipmaps, clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::Create(const std::string& canvasSelector,
                                                     std::string* error) {
    std::unique_ptr<WebGlRenderer> r(new WebGlRenderer);
    r->selector_ = canvasSelector;
    // On failure the half-built renderer is destroyed here, and its destructor releases the
    // context if one was made.
    if (!r->Init(error)) return nullptr;
    return r;
}

bool WebGlRenderer::Init(std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;  // the page behind must not show through soft edges
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // Screenshots and pixel reads happen after drawing, before the browser composites.
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attrs);
    if (context_ <= 0) {
        if (error) *error = "no WebGL on this page";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // The batch is still empty, so the flush inside returns before it needs the program and
    // buffers created below.
    FitToElement();
    unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped when the vertex shader failed, which keeps that first message in *error.
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at linking, so they are set before it; Flush relies on 0, 1 and 2.
    glBindAttribLocation(program_, 0, "aPos");
    glBindAttribLocation(program_, 1, "aColor");
    glBindAttribLocation(program_, 2, "aUv");
    glLinkProgram(program_);
    // The linked program keeps the attached shaders alive; this only gives up their names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader program did not link";
        return false;
    }
    glUseProgram(program_);
    viewportUniform_ = glGetUniformLocation(program_, "uViewport");
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it is not multiplied by itself: 0.5 over an opaque pixel
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A single white texel stands in wherever geometry comes without a texture.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    SetParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// The flag is cleared before the context goes, so textures still held elsewhere skip their GL
// call. Destroying the context releases the program, buffers and textures together.
WebGlRenderer::~WebGlRenderer() {
    *alive_ = false;
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebGlRenderer::FitToElement() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
    density_ = static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio()));
    // At least one pixel, so an element without a size never makes the shader divide by zero. A
    // width of 400.5 at density 2 gives 801.
    int w = std::max(1, static_cast<int>(std::lround(cssW * density_)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * density_)));
    if (w == width_ && h == height_) return false;
    // Queued triangles were laid out for the old size, and Flush reads width_ and height_, so it
    // runs before they change.
    Flush();
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    return true;
}

// Triangles still queued are dropped undrawn, as the clear would cover them. The scissor test is
// switched off because glClear obeys it, and ApplyClip then restores the current clip.
void WebGlRenderer::Clear(Color c) {
    vertices_.clear();
    indices_.clear();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ApplyClip();
}

void WebGlRenderer::Bind(unsigned texture) {
    // Flush draws with batchTexture_, so it must run before the new id is stored.
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void WebGlRenderer::DrawGeometry(const Texture* tex, const Vertex* v, int nv, const int* idx,
                                 int ni) {
    if (nv <= 0) return;
    // Without indices, vertices are taken in threes and leftovers are not drawn: 7 vertices make 2
    // triangles.
    int count = idx ? ni : nv - nv % 3;
    if (count <= 0 || static_cast<size_t>(nv) > kMaxBatchVertices) return;
    Bind(tex ? static_cast<const GlTexture*>(tex)->id : white_);
    // After a flush the batch is empty, so a call that passed the limit above fits. The base is
    // taken afterwards, because flushing sets it back to 0.
    if (vertices_.size() + nv > kMaxBatchVertices) Flush();
    auto base = static_cast<unsigned short>(vertices_.size());
    for (int i = 0; i < nv; ++i)
        vertices_.push_back(
            {v[i].x,
             v[i].y,
             {Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)},
             v[i].u,
             v[i].v});
    for (int i = 0; i < count; ++i) {
        int k = idx ? idx[i] : i;
        if (k < 0 || k >= nv) k = 0;  // a bad index draws a sliver, never reads outside
        // Indices are shifted to the place of this call's vertices in the batch: with 4 already
        // queued, index 2 becomes 6.
        indices_.push_back(static_cast<unsigned short>(base + k));
    }
}

void WebGlRenderer::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glUseProgram(program_);
    glViewport(0, 0, width_, height_);
    glUniform2f(viewportUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    // Bound again at each flush, because creating or updating a texture leaves a different one
    // bound.
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : white_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(GlVertex), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(unsigned short), indices_.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, x)));
    // Normalised, so byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, rgba)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<int>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    // Clearing keeps the vectors' capacity, so later batches can refill them without allocating.
    vertices_.clear();
    indices_.clear();
}

// Null turns clipping off. Setting the same clip again returns early, which keeps the batch
// together; otherwise the queue is drawn under the old scissor box before the new one applies.
void WebGlRenderer::SetClipRect(const Rect* r) {
    bool on = r != nullptr;
    if (on == clipOn_ && (!on || (r->x == clip_.x && r->y == clip_.y && r->width == clip_.width &&
                                  r->height == clip_.height)))
        return;
    Flush();
    clipOn_ = on;
    if (r) clip_ = *r;
    ApplyClip();
}

void WebGlRenderer::ApplyClip() {
    if (!clipOn_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL's scissor box has its origin at the bottom-left.
    int x = static_cast<int>(std::floor(clip_.x)), y = static_cast<int>(std::floor(clip_.y));
    // Edges round outwards so that partly covered pixels stay visible: x = 10.4 with width 5.2
    // covers pixels 10 to 16, so w is 6.
    int w = std::max(0, static_cast<int>(std::ceil(clip_.x + clip_.width)) - x);
    int h = std::max(0, static_cast<int>(std::ceil(clip_.y + clip_.height)) - y);
    glEnable(GL_SCISSOR_TEST);
    // With a height of 600, a clip at y = 100 that is 50 high starts at 600 - 150 = 450 in GL's
    // terms.
    glScissor(x, height_ - (y + h), w, h);
}

// Expects tightly packed rows of four bytes per pixel. The result carries only a weak link to
// alive_, so it does not keep the renderer in existence.
std::shared_ptr<Texture> WebGlRenderer::CreateTextureRGBA(int w, int h, const void* pixels) {
    if (w <= 0 || h <= 0) return nullptr;
    Flush();
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    SetParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    auto t = std::make_shared<GlTexture>(id, alive_);
    t->width = w;
    t->height = h;
    return t;
}

void WebGlRenderer::UpdateTextureRGBA(Texture* t, const Rect& region, const void* pixels) {
    if (!t) return;
    // Triangles already queued may use this texture and must be drawn with its old contents.
    Flush();
    glBindTexture(GL_TEXTURE_2D, static_cast<GlTexture*>(t)->id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<int>(region.x), static_cast<int>(region.y),
                    static_cast<int>(region.width), static_cast<int>(region.height), GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
}

// Gives the same texture id new storage, so whoever holds the Texture sees the new image and size
// without being told.
bool WebGlRenderer::ReplaceTextureRGBA(Texture* t, int w, int h, const void* pixels) {
    if (!t || w <= 0 || h <= 0) return false;
    Flush();
    glBindTexture(GL_TEXTURE_2D, static_cast<GlTexture*>(t)->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    t->width = w;
    t->height = h;
    return true;
}

void WebGlRenderer::Present() {
    // The browser shows the buffer when the animation frame returns.
    Flush();
}

bool WebGlRenderer::SavePNG(const std::string& path) {
    Flush();
    std::vector<unsigned char> px(static_cast<size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL returns the bottom row first, while a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4)) {
        Debug::LogError("cannot write screenshot " + path);
        return false;
    }
    return true;
}

bool WebGlRenderer::ReadPixel(int x, int y, Color& out) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    Flush();
    unsigned char p[4] = {};
    // Row 0 from the top is row 599 from the bottom when the height is 600.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    out = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    return true;
}

}  // namespace engine
