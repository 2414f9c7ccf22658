/*
 * Matches the journal images to the story variables once at start, then lets callers replace the
 * image of a location. Both paths walk the whole list, so entries that share a location are all
 * handled.
 */
#include "effects/GraffitiJournal.h"

#include "effects/LevelEffectServices.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_RECORD(JournalEntry, "JournalEntry")
{
    type.Field("locationInfo", &JournalEntry::locationInfo);
    type.Field("graffitiImage", &JournalEntry::graffitiImage);
}

QUORV_REGISTER_TYPE(GraffitiJournal, "GraffitiJournal", QuorvEngine::Component)
{
    type.Field("journalEntries", &GraffitiJournal::journalEntries);
}

void GraffitiJournal::Start()
{
    for (const JournalEntry& entry : journalEntries)
        if (QuorvEngine::Entity* image = entry.graffitiImage.get())
        {
            // Hiding first makes the result independent of the state the image was left in; a
            // story value of 0 or less keeps it hidden.
            image->SetActive(false);
            if (LevelEffectServices::StoryValue(entry.locationInfo) > 0)
                image->SetActive(true);
        }
}

void GraffitiJournal::AddNewEntry(std::string_view locationTag, QuorvEngine::Entity* image)
{
    for (JournalEntry& entry : journalEntries)
        if (entry.locationInfo == locationTag)
        {
            // A null image clears the entry's reference, and nothing is switched on.
            entry.graffitiImage = image;
            if (image != nullptr)
                image->SetActive(true);
        }
}
