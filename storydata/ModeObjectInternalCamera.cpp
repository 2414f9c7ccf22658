/*
 * Keeps a camera record in step with a mode's own camera settings. Enabling the mode builds the
 * record in SetupCamera; after that, PropertyChanged hands the changed name to
 * UpdatePropertyFromString, which copies that one setting or rebuilds the whole record. Both paths
 * draw on the table in Copies, so a setting without an entry there does not reach the record.
 * Disabling leaves the last record in m_cam.
 */
#include "storydata/ModeObjectInternalCamera.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(ModeObjectInternalCamera, "DataEditor.ModeObjectInternalCamera", ModeObject)
{
    type.Field("focalLength", &ModeObjectInternalCamera::focalLength);
    type.Field("useDepthOfField", &ModeObjectInternalCamera::useDepthOfField);
    type.Field("dofVisualize", &ModeObjectInternalCamera::dofVisualize);
    type.Field("focalDistance", &ModeObjectInternalCamera::focalDistance);
    type.Field("dofFocalLength", &ModeObjectInternalCamera::dofFocalLength);
    type.Field("aperture", &ModeObjectInternalCamera::aperture);
    type.Field("kernelSize", &ModeObjectInternalCamera::kernelSize);
    type.Field("renderBeforeAlpha", &ModeObjectInternalCamera::renderBeforeAlpha);
    type.Field("colorCorrectionDebug", &ModeObjectInternalCamera::colorCorrectionDebug);
    type.Field("colorCorrectionFalloffStart", &ModeObjectInternalCamera::colorCorrectionFalloffStart);
    type.Field("colorCorrectionFalloffWidth", &ModeObjectInternalCamera::colorCorrectionFalloffWidth);
    type.Field("colorCorrectionWeight", &ModeObjectInternalCamera::colorCorrectionWeight);
    // Registered with a getter alone, since clippingNear() returns a constant and there is nothing
    // to set.
    type.Property("clippingNear", &ModeObjectInternalCamera::clippingNear);
    type.Field("clippingFar", &ModeObjectInternalCamera::clippingFar);
    type.Field("m_blurSamples", &ModeObjectInternalCamera::m_blurSamples);
}

namespace {

using Camera = PlotloomData::CameraInstance;
using Copy = void (*)(const ModeObjectInternalCamera&, Camera&);

// How each setting reaches the record, by the property name the tool reports.
const std::unordered_map<std::string, Copy>& Copies()
{
    // Built on the first call and shared by every mode of this type. The lambdas capture nothing,
    // which lets them convert to plain function pointers. Each entry writes a different field, so
    // the unordered walk in SetupCamera gives the same record in whatever order it runs.
    static const std::unordered_map<std::string, Copy> copies = {
        {"focalLength", [](const ModeObjectInternalCamera& m, Camera& c) { c.focalLength = m.focalLength; }},
        {"useDepthOfField", [](const ModeObjectInternalCamera& m, Camera& c) { c.useDepthOfField = m.useDepthOfField; }},
        {"dofVisualize", [](const ModeObjectInternalCamera& m, Camera& c) { c.dofVisualize = m.dofVisualize; }},
        {"focalDistance", [](const ModeObjectInternalCamera& m, Camera& c) { c.focalDistance = m.focalDistance; }},
        {"dofFocalLength", [](const ModeObjectInternalCamera& m, Camera& c) { c.dofFocalLength = m.dofFocalLength; }},
        {"aperture", [](const ModeObjectInternalCamera& m, Camera& c) { c.aperture = m.aperture; }},
        {"kernelSize", [](const ModeObjectInternalCamera& m, Camera& c) { c.kernelSize = m.kernelSize; }},
        {"renderBeforeAlpha", [](const ModeObjectInternalCamera& m, Camera& c) { c.renderBeforeAlpha = m.renderBeforeAlpha; }},
        {"colorCorrectionDebug",
         [](const ModeObjectInternalCamera& m, Camera& c) { c.colorCorrectionDebug = m.colorCorrectionDebug; }},
        {"colorCorrectionFalloffStart",
         [](const ModeObjectInternalCamera& m, Camera& c) { c.colorCorrectionFalloffStart = m.colorCorrectionFalloffStart; }},
        {"colorCorrectionFalloffWidth",
         [](const ModeObjectInternalCamera& m, Camera& c) { c.colorCorrectionFalloffWidth = m.colorCorrectionFalloffWidth; }},
        {"colorCorrectionWeight",
         [](const ModeObjectInternalCamera& m, Camera& c) { c.colorCorrectionWeight = m.colorCorrectionWeight; }},
        {"clippingNear", [](const ModeObjectInternalCamera& m, Camera& c) { c.clippingNear = m.clippingNear(); }},
        {"clippingFar", [](const ModeObjectInternalCamera& m, Camera& c) { c.clippingFar = m.clippingFar; }},
        {"blurSamples", [](const ModeObjectInternalCamera& m, Camera& c) { c.blurSamples = m.m_blurSamples; }},
    };
    return copies;
}

}  // namespace

ModeObjectInternalCamera::ModeObjectInternalCamera() = default;
ModeObjectInternalCamera::~ModeObjectInternalCamera() = default;

void ModeObjectInternalCamera::SetupCamera()
{
    auto camera = std::make_unique<Camera>();
    for (const auto& [name, copy] : Copies())
        copy(*this, *camera);
    // The limits must come after the copy loop, which has just written the raw values. A
    // focalLength of 0 becomes 0.1 and a clippingFar of 0 becomes 1, while a focalLength of 35
    // stays 35.
    camera->focalLength = std::max(focalLength, c_minFocalLength);
    camera->clippingFar = std::max(clippingFar, c_minClippingFar);
    // The finished record replaces the old one, which is destroyed here, so a raw pointer taken
    // from m_cam earlier must not be used after a rebuild.
    m_cam = std::move(camera);
}

void ModeObjectInternalCamera::UpdatePropertyFromString(const std::string& propertyName)
{
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    // An edit to a mode that is not current changes only the setting itself; the record picks it
    // up at the next enable, when SetupCamera copies everything again.
    if (graph == nullptr || graph->GetCurrentMode<ModeObjectInternalCamera>() != this || !m_cam)
        return;
    const auto& copies = Copies();
    // The raw value goes in: a live edit of focalLength to 0 puts 0 in the record, where a rebuild
    // would put 0.1.
    if (auto found = copies.find(propertyName); found != copies.end())
        found->second(*this, *m_cam);
    else
        SetupCamera();
}

void ModeObjectInternalCamera::Enable(bool enable, Timeline* forTimeline)
{
    // The base step switches the events on before the new record is built, so code they run at
    // that moment still sees the previous record, or null on the first enable.
    ModeObject::Enable(enable, forTimeline);
    if (enable)
        SetupCamera();
}

void ModeObjectInternalCamera::PropertyChanged(const std::string& propertyName)
{
    ModeObject::PropertyChanged(propertyName);
    UpdatePropertyFromString(propertyName);
}

}  // namespace DataEditor
