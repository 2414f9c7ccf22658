#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

// What a content package holds, authored with the package and carried on its manifest entity: one
// entry for the package as a whole and one for every catalogue object or file inside it.
class DLCManifest : public QuorvEngine::Component
{
    QUORV_TYPE(DLCManifest, QuorvEngine::Component)

public:
    struct DLCEntry
    {
        enum class DLCEntryType : int32_t
        {
            Episode = 0,
            Level = 1,
            LevelLoc = 2,
            Outfit = 3,
            MixTape = 4,
            Debug = 5,
            Video = 6,
            GenericBundle = 7,
            CueSheet = 8,
            // The number of kinds; as a filter it selects every kind.
            NUM_DLC_TYPES = 9,
        };
        QUORV_DECLARE_NESTED_TYPE(DLCEntryType)

        DLCEntryType DlcType = DLCEntryType::Episode;
        // The catalogue object or file the entry is about.
        std::string TargetObjName;
    };
    QUORV_DECLARE_NESTED_TYPE(DLCEntry)

    DLCManifest() { m_DLCEntries.reserve(1); }

    // The entry that describes the package as a whole; its kind decides kind-filtered unmounts.
    DLCEntry m_DLCPackageInfo;
    std::vector<DLCEntry> m_DLCEntries;

protected:
    bool TakesFrameSteps() const override { return false; }
};
