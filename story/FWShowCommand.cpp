#include "story/FWShowCommand.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWShowCommand::eStoryGroupType, "FWShowCommand+eStoryGroupType")
{
    type
        .Add("kOther", FWShowCommand::eStoryGroupType::kOther)
        .Add("kJournal", FWShowCommand::eStoryGroupType::kJournal)
        .Add("kOpenJournal", FWShowCommand::eStoryGroupType::kOpenJournal)
        .Add("kPoster", FWShowCommand::eStoryGroupType::kPoster)
        .Add("kSMS", FWShowCommand::eStoryGroupType::kSMS)
        .Add("kCharBio", FWShowCommand::eStoryGroupType::kCharBio)
        .Add("kVideo", FWShowCommand::eStoryGroupType::kVideo);
}

QUORV_REGISTER_TYPE(FWShowCommand, "FWShowCommand", FWExecutableCommand)
{
    type.Field("dataScriptName", &FWShowCommand::dataScriptName);
    type.Field("groupType", &FWShowCommand::groupType);
    type.Field("hideNotification", &FWShowCommand::hideNotification);
}

