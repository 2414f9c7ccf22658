#include "timeline/BundledBakedAnimData.h"

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

std::shared_ptr<BundledBakedAnimData> BundledBakedAnimData::LoadFromBytes(std::span<const uint8_t> header,
                                                                          std::span<const uint8_t> data)
{
    if (header.empty())
    {
        CommonTools::Output::ErrorMsg("Error in BundledBakedAnimData.LoadFromBytes - unable to create BundledBakedAnimData from binary");
        CommonTools::Output::ErrorMsg("the scene header is empty");
        return nullptr;
    }
    auto baked = std::make_shared<BundledBakedAnimData>();
    baked->m_header.assign(header.begin(), header.end());
    baked->m_sequences.assign(data.begin(), data.end());
    return baked;
}

bool BundledBakedAnimData::Initialize(PlotloomData::SceneProject* sceneProject)
{
    CallRecorder::Record("BundledBakedAnimData.Initialize");
    return sceneProject != nullptr;
}
