#include "game/content/DLCManifest.h"

using DLCEntryType = DLCManifest::DLCEntry::DLCEntryType;

QUORV_REGISTER_ENUM(DLCEntryType, "DLCManifest+DLCEntry+DLCEntryType")
{
    type.Add("Episode", DLCEntryType::Episode)
        .Add("Level", DLCEntryType::Level)
        .Add("LevelLoc", DLCEntryType::LevelLoc)
        .Add("Outfit", DLCEntryType::Outfit)
        .Add("MixTape", DLCEntryType::MixTape)
        .Add("Debug", DLCEntryType::Debug)
        .Add("Video", DLCEntryType::Video)
        .Add("GenericBundle", DLCEntryType::GenericBundle)
        .Add("CueSheet", DLCEntryType::CueSheet)
        .Add("NUM_DLC_TYPES", DLCEntryType::NUM_DLC_TYPES);
}

QUORV_REGISTER_RECORD(DLCManifest::DLCEntry, "DLCManifest+DLCEntry")
{
    type.Field("DlcType", &DLCManifest::DLCEntry::DlcType);
    type.Field("TargetObjName", &DLCManifest::DLCEntry::TargetObjName);
}

QUORV_REGISTER_TYPE(DLCManifest, "DLCManifest", QuorvEngine::Component)
{
    type.Field("m_DLCPackageInfo", &DLCManifest::m_DLCPackageInfo);
    type.Field("m_DLCEntries", &DLCManifest::m_DLCEntries);
}
