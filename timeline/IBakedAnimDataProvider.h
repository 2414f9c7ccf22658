#pragma once

namespace PlotloomData {
class SceneProject;
class Sequence;
}

// A source of pre-sampled animation for one scene project: the scene's baked objects and sequences.
class IBakedAnimDataProvider
{
public:
    virtual ~IBakedAnimDataProvider() = default;

    // Binds the baked objects to the scene project's registered actors and reads the sequence headers.
    // False only when there is no scene project or the scene header lists no objects.
    virtual bool Initialize(PlotloomData::SceneProject* sceneProject) = 0;
    // Poses the baked objects of a sequence at a story time, late in the frame; none is ignored.
    virtual void ApplyBakedAnimData(PlotloomData::Sequence* sequence, float time) = 0;
    // Its scene project unloads: let go of the baked objects and the sequence data.
    virtual void OnUnload() = 0;
};
