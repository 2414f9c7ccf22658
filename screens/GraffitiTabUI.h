#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/JournalTabUI.h"

namespace QuorvEngine {
class Entity;
class UIRawImage;
}  // namespace QuorvEngine

// One graffiti spot on a page: the variant a story variable names shows, with its paper behind
// every variant but the first.
class GraffitiUI : public QuorvEngine::Component
{
    QUORV_TYPE(GraffitiUI, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_graffiti;
    std::string m_variable;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_paper;

    // The value of the variable (0 without one) picks the variant; one beyond the list shows none.
    void Setup();

protected:
    bool TakesFrameSteps() const override { return false; }
};

// A page of graffiti spots (one episode's, or the treasure map's photos).
class GraffitiPageUI : public QuorvEngine::Component
{
    QUORV_TYPE(GraffitiPageUI, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<GraffitiUI>> m_graffiti;

    void Setup();

protected:
    bool TakesFrameSteps() const override { return false; }
};

// The journal's graffiti tab: a page for each episode reached, opening on the current episode's.
class GraffitiTabUI : public JournalTabUI
{
    QUORV_TYPE(GraffitiTabUI, JournalTabUI)

public:
    std::vector<QuorvEngine::Ref<GraffitiPageUI>> m_pages;

    void UpdateNumPages();

    void Init() override;
    void OpenToTab() override;
    void SetupSelection() override;
    void SelectInSelection() override;
    void SetupSpecific() override;
    void SetupPage() override;
    void LeftInSpecific() override;
    void RightInSpecific() override;

private:
    GraffitiPageUI* Page(int32_t index) const;
    void HidePage(int32_t index) const;
};
