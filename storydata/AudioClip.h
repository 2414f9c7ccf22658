/*
 * Declares a clip that owns its wave asset through a unique_ptr to a forward-declared type.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/data/EditableDataObjectWithAsset.h"

namespace DataEditor {
class EditableDataObjectAsset;
}

namespace PlotloomData {

// A sound clip: its wave asset, length and looping.
class AudioClip : public DataEditor::EditableDataObjectWithAsset
{
    QUORV_TYPE(AudioClip, DataEditor::EditableDataObjectWithAsset)

public:
    // Constructor and destructor must stay out of line, because both may have to destroy waveFile.
    AudioClip();
    ~AudioClip() override;

    bool StreamingAsset = false;
    std::unique_ptr<DataEditor::EditableDataObjectAsset> waveFile;
    float duration = 0.0f;
    bool looping = false;
    int32_t loopCount = -1;
};

}  // namespace PlotloomData
