#pragma once

#include "storydata/SceneObject.h"

namespace PlotloomData {

class LocationModel;

// A location placed in a scene, and the object that casts its sun shafts.
class LocationInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(LocationInstance, DataEditor::SceneObject)

public:
    LocationModel* location = nullptr;

    DataEditor::SceneObject* sunShaftsCaster() const { return m_sunShaftsCaster; }
    void SetSunShaftsCaster(DataEditor::SceneObject* value) { m_sunShaftsCaster = value; }

private:
    DataEditor::SceneObject* m_sunShaftsCaster = nullptr;
};

}  // namespace PlotloomData
