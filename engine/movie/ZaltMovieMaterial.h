#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/movie/ZaltMoviePlayer.h"

namespace QuorvEngine {

// Plays a movie onto a material: the middleware step moves the player on and writes the frame on
// show into the material's float c_frameProperty, which is all a shader would need to sample it.
class ZaltMovieMaterial : public Component, private ZaltAtomStepped
{
    QUORV_TYPE(ZaltMovieMaterial, Component)

public:
    static constexpr const char* c_frameProperty = "_MovieFrame";

    ZaltMovieMaterial();
    // A copy takes the material, not the movie.
    ZaltMovieMaterial(const ZaltMovieMaterial& other);
    ~ZaltMovieMaterial() override;

    Ref<Material> material;

    ZaltMoviePlayer& player() { return m_player; }
    const ZaltMoviePlayer& player() const { return m_player; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    void MiddlewareStep(double unscaledSeconds) override;

    ZaltMoviePlayer m_player;
};

}  // namespace QuorvEngine
