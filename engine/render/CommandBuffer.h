#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

// A recorded list of drawing commands a camera runs at one of its events. Nothing is drawn: the list is
// kept so the game (and tests) can read what was asked for. Clearing keeps the list's room, so a buffer
// rebuilt every frame allocates nothing once warm.
class CommandBuffer final : public Object
{
    QUORV_TYPE(CommandBuffer, Object)

public:
    enum class Kind : uint8_t
    {
        kBlit,
        kDrawRenderer,
    };

    // One recorded command. A blit reads source (none: no source image) into destination (none with
    // toCameraTarget: the target of the camera running the buffer) through material (none: a plain copy).
    // A draw shows sub-mesh subMeshIndex of renderer with material's pass.
    struct Command
    {
        Kind kind = Kind::kBlit;
        Ref<RenderTexture> source;
        Ref<RenderTexture> destination;
        bool toCameraTarget = false;
        Ref<Material> material;
        int32_t pass = -1;
        Ref<Renderer> renderer;
        int32_t subMeshIndex = 0;
    };

    // A buffer made in code: a loose asset of the asset store.
    static CommandBuffer* Create(std::string name = {});

    void Clear() { m_commands.clear(); }
    // Blit onto the camera's target.
    void Blit(RenderTexture* source, Material* material = nullptr, int32_t pass = -1);
    void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr, int32_t pass = -1);
    // A renderer or material of none is refused with an engine log line.
    void DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex = 0, int32_t shaderPass = -1);

    const std::vector<Command>& commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
};

}  // namespace QuorvEngine
