#include "screens/PeopleTabUI.h"

#include <string>

#include "foundation/util/CallRecorder.h"

void PeopleTabUI::CharBioUnlocked(std::string_view dataScriptName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("PeopleTabUI.CharBioUnlocked " + std::string(dataScriptName));
}
