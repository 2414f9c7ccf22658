/*
 * Records blits and renderer draws as entries appended to m_commands, in call order; nothing is
 * executed here. Buffers made through Create are handed to the AssetStore, and the caller gets a
 * plain pointer.
 */
#include "engine/render/CommandBuffer.h"

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(CommandBuffer, "QuorvEngine.CommandBuffer", Object) {}

CommandBuffer* CommandBuffer::Create(std::string name)
{
    auto buffer = std::make_unique<CommandBuffer>();
    buffer->SetName(std::move(name));
    return AssetStore::Instance().AddLoose(std::move(buffer));
}

void CommandBuffer::Blit(RenderTexture* source, Material* material, int32_t pass)
{
    // Neither Blit sets kind, so both rely on the default that Command starts with; DrawRenderer
    // sets its own.
    Command& command = m_commands.emplace_back();
    command.source = source;
    command.toCameraTarget = true;
    command.material = material;
    command.pass = pass;
}

void CommandBuffer::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int32_t pass)
{
    Command& command = m_commands.emplace_back();
    command.source = source;
    command.destination = destination;
    // A null destination means the camera's target, which makes this call record the same as the
    // overload without a destination.
    command.toCameraTarget = destination == nullptr;
    command.material = material;
    command.pass = pass;
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex, int32_t shaderPass)
{
    // Checked before anything is appended, so a refused draw leaves no half-filled command behind.
    if (renderer == nullptr || material == nullptr)
    {
        Debug::LogError("CommandBuffer.DrawRenderer: the renderer or the material is null (" + name() + ")");
        return;
    }
    Command& command = m_commands.emplace_back();
    command.kind = Kind::kDrawRenderer;
    command.renderer = renderer;
    command.material = material;
    command.subMeshIndex = subMeshIndex;
    command.pass = shaderPass;
}

}  // namespace QuorvEngine
