#pragma once

#include <string>
#include <vector>

#include <any>

#include "engine/core/Ref.h"
#include "foundation/util/CObjectPool.h"
#include "screens/JournalTabUI.h"
#include "screens/PosterWindow.h"

class OmbrelUiLabel;
class TreasureMapWindow;

namespace QuorvEngine {
class AssetBundle;
class Entity;
class UIRawImage;
}  // namespace QuorvEngine
namespace PlotloomData {
class EntryObject;
}

// The journal's locations tab, also the posters view inside the treasure map: the places with found
// posters and, for a chosen place, its posters one at a time, each picture from a bundle of its own,
// with its text and a reading panel.
class LocationTabUI : public JournalTabUI
{
    QUORV_TYPE(LocationTabUI, JournalTabUI)

public:
    static constexpr int32_t c_numPosters = 15;
    static constexpr float c_maxHeight = 570.0f;
    static constexpr float c_maxWidth = 1000.0f;

    // The place names of every journal locations tab, appended as each initialises.
    static inline std::vector<std::string> s_locations;

    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_texture;
    QuorvEngine::Ref<OmbrelUiLabel> m_readLabel;
    QuorvEngine::Ref<QuorvEngine::Entity> m_readParent;
    TreasureMapWindow* m_ebbmarkWindow = nullptr;
    std::vector<PosterWindow::PosterUIData*> m_currentPosters;
    CObjectPool<PosterWindow::PosterUIData> m_objectPool;
    bool m_poolMade = false;
    // The text the label shows.
    std::string m_posterText;

    void SetupEbbmarkPosters(const std::string& location);
    void ClearPosters();
    void LoadTextures();
    bool PosterArtLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param);
    PosterWindow::PosterUIData* CurrentRecord() const;
    bool ReadShown() const;

    void Init() override;
    void SetupSelection() override;
    void SelectInSelection() override;
    void SetupSpecific() override;
    void SetupPage() override;
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey) override;
    void SelectInSpecific() override;
    void BackInSpecific() override;
    void LeftInSpecific() override;
    void RightInSpecific() override;
    void ExitTab() override;

protected:
    void OnDestroy() override { ClearPosters(); }

private:
    void PageOptions();
    void ShowRead(bool shown);
    void SetText(const std::string& text);
};
