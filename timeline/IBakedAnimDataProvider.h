#pragma once

namespace PlotloomData {
class SceneProject;
class Sequence;
}

namespace BakedAnims {

// A source of pre-sampled animation for one scene project: the scene's baked objects and sequences.
class IBakedAnimDataProvider
{
public:
    virtual ~IBakedAnimDataProvider() = default;

    // Binds the baked objects to the scene project's registered actors and reads the sequence headers.
    // False when there is no scene project.
    virtual bool Initialize(PlotloomData::SceneProject* sceneProject) = 0;
    // Poses the baked objects of a sequence at a story time, late in the frame; none is ignored.
    virtual void ApplyBakedAnimData(PlotloomData::Sequence* sequence, float currentTime) = 0;
    // Its scene project unloads: let go of the baked objects and the sequence headers.
    virtual void OnUnload() = 0;
};

} // namespace BakedAnims
