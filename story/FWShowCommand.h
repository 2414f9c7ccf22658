#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWExecutableCommand.h"

// Unlocks or shows a journal page, poster, message thread, biography or video.
class FWShowCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWShowCommand, FWExecutableCommand)

public:
    enum class eStoryGroupType : int32_t
    {
        kOther = 0,
        kJournal = 1,
        kOpenJournal = 2,
        kPoster = 3,
        kSMS = 4,
        kCharBio = 5,
        kVideo = 6,
    };
    QUORV_DECLARE_NESTED_TYPE(eStoryGroupType)

    std::string dataScriptName;
    eStoryGroupType groupType = eStoryGroupType::kOther;
    bool hideNotification = false;

    // Hands the named record to the screen its group belongs to.
    void Do(GameStateModel* model) override;

private:
    void PlayVideo() const;
};
