/*
 * Ties a movie player to a material. Both constructors register the object with ZaltAtomEx and the
 * destructor removes it; in between, MiddlewareStep advances the player and writes the frame
 * number when that step changed it.
 */
#include "engine/movie/ZaltMovieMaterial.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ZaltMovieMaterial, "QuorvEngine.ZaltMovieMaterial", Component)
{
    type.Field("material", &ZaltMovieMaterial::material);
}

ZaltMovieMaterial::ZaltMovieMaterial() { ZaltAtomEx::AddStepped(this); }

ZaltMovieMaterial::ZaltMovieMaterial(const ZaltMovieMaterial& other)
    : Component(other), ZaltAtomStepped(), material(other.material)
{
    // The ZaltAtomStepped base starts fresh, so the copy needs a registration of its own.
    ZaltAtomEx::AddStepped(this);
}

ZaltMovieMaterial::~ZaltMovieMaterial() { ZaltAtomEx::RemoveStepped(this); }

void ZaltMovieMaterial::MiddlewareStep(double unscaledSeconds)
{
    int32_t before = m_player.frameNumber();
    m_player.Advance(unscaledSeconds);
    // The frame's name fits the text's in-place storage, so writing an existing entry allocates nothing.
    if (Material* target = material.get(); target != nullptr && m_player.frameNumber() != before)
        target->SetFloat(c_frameProperty, static_cast<float>(m_player.frameNumber()));
}

}  // namespace QuorvEngine
