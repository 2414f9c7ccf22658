#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"

class OmbrelFlares;

// The lens flares' registry on the main rendering camera: it lays every flare's cards out before the
// camera renders, keeps the ring of four 128 x 1 result targets the measuring camera writes and the
// flares read, and keeps the camera matrices the next measurement uses. Flares are held by handle: a
// destroyed flare keeps its slot (and its pixel) but is skipped.
class OmbrelFLaresManager : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelFLaresManager, QuorvEngine::Component)

public:
    static constexpr int32_t c_resultNumFloats = 1;
    static constexpr int32_t c_obscuredOffsetFloats = 0;
    static constexpr int32_t c_numBuffers = 4;
    static constexpr int32_t c_targetWidth = 128;

    // The newest manager made is the one flares register with; a copy made from a template starts with
    // no flares and no targets of its own.
    OmbrelFLaresManager();
    OmbrelFLaresManager(const OmbrelFLaresManager& other);
    ~OmbrelFLaresManager() override;

    static inline OmbrelFLaresManager* s_ombrelFLaresManager = nullptr;

    int32_t m_activeFrame = 0;
    int32_t m_readFrame = 0;
    std::vector<QuorvEngine::Ref<OmbrelFlares>> m_flares;
    QuorvEngine::Matrix4x4 m_mvpMatrix = QuorvEngine::Matrix4x4::identity;
    QuorvEngine::Matrix4x4 m_mvMatrix = QuorvEngine::Matrix4x4::identity;
    QuorvEngine::Vector4 m_ZBufferParams;
    std::vector<QuorvEngine::Vector3> m_positions;
    std::array<QuorvEngine::Ref<QuorvEngine::RenderTexture>, c_numBuffers> m_resultsTextures;
    int32_t m_numFlares = 0;

    const QuorvEngine::Matrix4x4& MVPMat() const { return m_mvpMatrix; }
    const QuorvEngine::Matrix4x4& MVMat() const { return m_mvMatrix; }
    const QuorvEngine::Vector4& ZBufferParams() const { return m_ZBufferParams; }
    int32_t NumFlares() const { return m_numFlares; }

    // The flare's slot, or -1 without a manager.
    static int32_t RegisterFlare(OmbrelFlares* flare);
    // The last completed result and the one being written; none without a manager. Both re-make the
    // targets first when flares were registered since they were made.
    static QuorvEngine::RenderTexture* ReadTexture();
    static QuorvEngine::RenderTexture* WriteTexture();
    void CreateBuffers();

protected:
    void OnPreRender() override;
    void OnPostRender() override;

private:
    void CreateBuffersIfStale();
};
