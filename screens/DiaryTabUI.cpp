#include "screens/DiaryTabUI.h"

#include <string>

#include "foundation/util/CallRecorder.h"

void DiaryTabUI::JournalPageUnlocked(std::string_view dataScriptName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DiaryTabUI.JournalPageUnlocked " + std::string(dataScriptName));
}

void DiaryTabUI::PagesAdded() { CallRecorder::Record("DiaryTabUI.PagesAdded"); }

void DiaryTabUI::SetCurrentPageFromDataScriptName(std::string_view dataScriptName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DiaryTabUI.SetCurrentPageFromDataScriptName " + std::string(dataScriptName));
}
