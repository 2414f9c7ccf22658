#include "screens/JournalWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/core/InvariantText.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/output/Output.h"
#include "screens/JournalPage.h"
#include "story/EntryObject.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(JournalWindow::eJournalTab, "JournalWindow+eJournalTab")
{
    type.Add("kDiary", JournalWindow::eJournalTab::kDiary)
        .Add("kPeople", JournalWindow::eJournalTab::kPeople)
        .Add("kGraffiti", JournalWindow::eJournalTab::kGraffiti)
        .Add("kLocations", JournalWindow::eJournalTab::kLocations)
        .Add("kSMS", JournalWindow::eJournalTab::kSMS);
}

QUORV_REGISTER_TYPE(JournalWindow, "JournalWindow", CModalWindow) {}


void JournalWindow::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& /*textKey*/,
                                  eJournalTab tab)
{
    if (tab != m_currentTab)
        return;
    m_currentTabText.push_back(text);
    CommonTools::Output::Msg("Journal: " + (entry != nullptr ? entry->nodeName + ": " : std::string()) + text);
}

void JournalWindow::AddPage(JournalPage* page)
{
    if (page == nullptr)
        return;
    (page->m_biography ? m_peoplePages : m_diaryPages).emplace_back(page);
}

void JournalWindow::SetCurrentTab(eJournalTab tab)
{
    m_currentTab = tab;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalWindow.SetCurrentTab " + QuorvEngine::EnumValueName(tab));
}

void JournalWindow::ActivateTab(eJournalTab tab)
{
    m_activeTab = tab;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("JournalWindow.ActivateTab " + QuorvEngine::EnumValueName(tab));
}

void JournalWindow::AddWaitingSMS(std::string_view dataScriptName, std::string_view contact)
{
    m_waitingSMS.push_back({QuorvEngine::ToLowerInvariant(dataScriptName), std::string(contact), false});
}

std::optional<std::string> JournalWindow::SetSMSContact(std::string_view dataScriptName)
{
    const std::string name = QuorvEngine::ToLowerInvariant(dataScriptName);
    for (WaitingSMS& sms : m_waitingSMS)
    {
        if (sms.received || sms.dataScriptName != name)
            continue;
        sms.received = true;
        m_newSMS = name;
        return QuorvEngine::ToLowerInvariant(sms.contact);
    }
    return std::nullopt;
}
