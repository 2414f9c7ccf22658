#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

// One location of the graffiti journal page: the story variable of its graffiti and the image shown
// once it is done.
struct JournalEntry
{
    std::string locationInfo;
    QuorvEngine::Ref<QuorvEngine::Entity> graffitiImage;
};
QUORV_DECLARE_TYPE(JournalEntry)

// The graffiti page of the journal: an image for each location whose graffiti has been done.
class GraffitiJournal : public QuorvEngine::Component
{
    QUORV_TYPE(GraffitiJournal, QuorvEngine::Component)

public:
    std::vector<JournalEntry> journalEntries;

    // Every entry of the location (exact) shows the given image.
    void AddNewEntry(std::string_view locationTag, QuorvEngine::Entity* image);

protected:
    void Start() override;
};
