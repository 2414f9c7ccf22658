#pragma once

#include <string>

#include "story/EntryObject.h"

namespace PlotloomData {

// Base of the records the journal lists (pages, posters, message threads, biographies): entry
// scripts whose action steps give the entry's text. Whether an entry shows and whether it was seen
// are story flags named after it. The stored data names the entry-script section as their parent
// directly, so this class has no section of its own.
class JournalBaseObject : public EntryObject
{
    QUORV_TYPE(JournalBaseObject, EntryObject)

public:
    // Set by the poster screen: a replay triggers the action steps only.
    bool m_actionObjectsOnly = false;

    bool TriggerInTraversal(TriggerableObject* step) override;

    virtual std::string ShouldShowSaveName() const { return "Show_" + nodeName; }
    virtual std::string SeenSaveName() const { return "Seen_" + nodeName; }
    virtual bool ShouldShow() const { return GetModelFlag(ShouldShowSaveName()); }
    virtual void SetShouldShow(bool value) { SetModelFlag(ShouldShowSaveName(), value); }
    virtual bool Seen() const { return GetModelFlag(SeenSaveName()); }
    virtual void SetSeen(bool value) { SetModelFlag(SeenSaveName(), value); }

protected:
    // The flag on the current game-state model; false (and nothing written) without one.
    static bool GetModelFlag(const std::string& flag);
    static void SetModelFlag(const std::string& flag, bool value);
};

}  // namespace PlotloomData
