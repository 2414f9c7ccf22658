#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "timeline/IBakedAnimDataProvider.h"

// Baked animation delivered in a bundle: a scene header and the file of its sequences. Reading the
// header's object list and sampling the sequences come with the timelines' baked playback; until then
// the data keeps both files as they came.
class BundledBakedAnimData : public IBakedAnimDataProvider
{
public:
    // Keeps the header and a reader over the sequence file; none (reported) when there is no header.
    static std::shared_ptr<BundledBakedAnimData> LoadFromBytes(std::span<const uint8_t> header, std::span<const uint8_t> data);

    bool Initialize(PlotloomData::SceneProject* sceneProject) override;
    // Sampling the sequences comes with the baked playback; until then nothing is posed.
    void ApplyBakedAnimData(PlotloomData::Sequence* /*sequence*/, float /*time*/) override {}
    // Nothing is bound until the baked playback binds objects; the files go with the data.
    void OnUnload() override {}

    const std::vector<uint8_t>& header() const { return m_header; }
    const std::vector<uint8_t>& sequences() const { return m_sequences; }

private:
    std::vector<uint8_t> m_header;
    std::vector<uint8_t> m_sequences;
};
