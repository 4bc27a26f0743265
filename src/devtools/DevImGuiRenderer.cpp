/*
 * Converts each ImGui draw list into the renderer's own vertices and indices, then issues its
 * commands in order. The font texture must be created before drawing and stay alive while draw
 * data refers to it, because commands carry only its raw pointer.
 */
#include "devtools/DevImGuiRenderer.h"

#include <imgui.h>

using namespace engine;

bool DevImGuiRenderer::CreateFontTexture(Renderer& r) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    font_ = r.CreateTextureRGBA(w, h, pixels);
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_.get()));
    return font_ != nullptr;
}

void DevImGuiRenderer::DestroyFontTexture() {
    // The context may already be gone at shutdown, and GetIO needs one.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    font_.reset();
}

void DevImGuiRenderer::Draw(const ImDrawData* data, Renderer& r) {
    if (!data || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    // Points to pixels: 1600 pixels over a display 800 points wide gives a factor of 2.
    const float sx = r.pixelWidth() / data->DisplaySize.x;
    const float sy = r.pixelHeight() / data->DisplaySize.y;
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        verts_.resize(list->VtxBuffer.Size);
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list->VtxBuffer[i];
            const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
            verts_[i] = Vertex{(v.pos.x - origin.x) * sx, (v.pos.y - origin.y) * sy,
                               Color{c.x, c.y, c.z, c.w}, v.uv.x, v.uv.y};
        }
        indices_.resize(list->IdxBuffer.Size);
        for (int i = 0; i < list->IdxBuffer.Size; ++i) indices_[i] = list->IdxBuffer[i];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // ImDrawCallback_ResetRenderState is a marker value, not a real function, so it must
            // never be called.
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            // ImGui gives the clip as two corners, while Rect takes a corner and a size.
            Rect clip{(cmd.ClipRect.x - origin.x) * sx, (cmd.ClipRect.y - origin.y) * sy,
                      (cmd.ClipRect.z - cmd.ClipRect.x) * sx,
                      (cmd.ClipRect.w - cmd.ClipRect.y) * sy};
            if (clip.width <= 0 || clip.height <= 0 || cmd.ElemCount == 0) continue;
            r.SetClipRect(&clip);
            // Indices count from the command's VtxOffset, so the vertex pointer moves forward and
            // the count shrinks to match: offset 100 of 250 vertices passes 150.
            const int first = static_cast<int>(cmd.VtxOffset);
            r.DrawGeometry(static_cast<const Texture*>(cmd.GetTexID()), verts_.data() + first,
                           static_cast<int>(verts_.size()) - first, indices_.data() + cmd.IdxOffset,
                           static_cast<int>(cmd.ElemCount));
        }
    }
    // Lifts the last command's clip so it does not cut off later drawing.
    r.SetClipRect(nullptr);
}
