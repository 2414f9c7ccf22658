#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/ProjectObject.h"
#include "foundation/util/InsertionOrderedMap.h"
#include "screens/JournalTabUI.h"
#include "screens/SMSThreadView.h"

namespace PlotloomData {
class SMSObject;
class SMSTextObject;
}  // namespace PlotloomData

// The journal's text-message tab: the contacts the story has written to, new before old, and one
// contact's conversation as a column of bubbles; a thread delivered last is revealed message by message.
// It owns the run-wide thread store that the burner phone reads, and files every delivered thread.
class SMSTabUI : public JournalTabUI, public SMSThreadView
{
    QUORV_TYPE(SMSTabUI, JournalTabUI)

public:
    using ThreadMap = InsertionOrderedMap<std::string, PlotloomData::SMSObject*>;
    static constexpr int32_t c_numContacts = 10;
    static constexpr std::string_view c_burnerSMSIndex = "BurnerSMSIndex";
    static constexpr std::string_view c_burnerSMSSeen = "BurnerSMSOrder_";

    // Lower-cased contact, then lower-cased thread name, both in load order; filled once per run.
    static inline InsertionOrderedMap<std::string, ThreadMap> s_smsByContact;
    static inline std::vector<std::unique_ptr<DataEditor::ProjectObject>> s_projects;
    // Lower-cased levels that some thread names as its dream scene.
    static inline std::vector<std::string> m_dreamScenes;
    static void ClearStore();

    bool m_initialized = false;
    PlotloomData::SMSObject* m_newSMS = nullptr;

    bool DreamSMS() const;
    // Whether a view of this tab shows the thread (the dream rule, else its show flag; never a burner one).
    bool Visible(const PlotloomData::SMSObject* thread) const;
    static void LoadData();
    static void TryLoadSMSProject(const std::string& audioPath, const std::string& path);
    // Files a delivered thread (any letter case); its contact in lower case, none when nothing new shows.
    std::optional<std::string> SetSMSContact(std::string_view dataScriptName);
    void ResetObjects();

    void Init() override;
    void OpenToTab() override;
    void ActivateTab() override;
    void UpdateAcceptingInput(bool acceptingInput) override;
    void SetupSelection() override;
    void SetupSpecific() override;
    void SetupPage() override;
    void UpdateUnread() override;
    void SelectInSelection() override;
    void BackInSpecific() override;
    void LeftInSpecific() override {}
    void RightInSpecific() override {}
    void UpdateControlType() override;
    void DeactivateTab() override;
    void ResetTab() override;

protected:
    void OnDisable() override;
    QuorvEngine::Component* ViewHost() override { return this; }
    bool ContactViewActive() const override;
    bool ConversationViewActive() const override;
    PlotloomData::SMSObject* NewThread() const override { return m_newSMS; }
};
