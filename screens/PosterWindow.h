#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/util/CObjectPool.h"
#include "story/PosterObject.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class OmbrelUiLabel;
class SimpleBundleObject;
namespace DataEditor {
class ProjectObject;
}

namespace QuorvEngine {
class AssetBundle;
class Entity;
class Texture2D;
class UIRawImage;
class UISprite;
}  // namespace QuorvEngine
namespace PlotloomData {
class EntryObject;
class PostersObject;
}  // namespace PlotloomData

// The window "PosterWindow": the posters of the story's current posters node, one at a time, each
// picture from a bundle of its own. Each poster's script runs once while the window is open (its
// voice-over, its lines of text); the text can be read in a panel of its own; the poster is marked
// found at the current place. The window also owns the table of every poster of the game.
class PosterWindow : public CModalWindow
{
    QUORV_TYPE(PosterWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "PosterWindow";
    static constexpr int32_t c_numPosters = 5;

    // One poster on show: its record, its picture and the bundle the picture came from. Pooled; the
    // journal's locations tab keeps them too.
    struct PosterUIData
    {
        PlotloomData::PosterObject* m_poster = nullptr;
        QuorvEngine::Texture2D* m_texture = nullptr;
        // Each request gets a record of its own, so a late answer can be matched to the request.
        std::shared_ptr<SimpleBundleObject> m_bundle;

        // Forgets poster and picture and unloads the bundle with everything taken from it.
        void Unload();
    };

    // What a picture request carries: the record it was made for and the bundle record made with it.
    struct ArtRequest
    {
        PosterUIData* entry = nullptr;
        std::weak_ptr<SimpleBundleObject> bundle;
    };

    // Poster records by lower-cased poster node name; the poster projects own them.
    static inline std::map<std::string, PlotloomData::PosterObject*> s_posterData;
    // The loaded poster projects, kept for the whole run: the table points into them.
    static inline std::vector<std::unique_ptr<DataEditor::ProjectObject>> s_posterProjects;

    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_displayImage;
    QuorvEngine::Ref<OmbrelUiLabel> m_displayText;
    QuorvEngine::Ref<QuorvEngine::Entity> m_readParent;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_nextArrow;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_previousArrow;
    // Corner buttons: 0 previous, 1 next, 2 read.
    QuorvEngine::Ref<BottomRightButtons> m_options;
    std::vector<PosterUIData*> m_currentPosters;
    CObjectPool<PosterUIData> m_objectPool;
    std::vector<PlotloomData::EntryObject*> m_triggeredAudio;
    float m_baseHeight = 593.0f;
    float m_baseWidth = 1075.0f;
    float m_horizontalAxisTriggerThreshold = 0.2f;
    int32_t m_currentPanel = -1;
    bool m_isReading = false;
    bool m_isHoldingAxis = false;
    PlotloomData::PostersObject* m_modeObject = nullptr;
    bool m_changedPanelThisFrame = false;

    // The shown poster's text (what the label shows) and whether the read button is shown.
    std::string m_posterText;
    bool m_showTextButton = false;
    // Whether the next and previous commands are offered (arrow and corner button alike).
    bool m_nextShown = false;
    bool m_previousShown = false;

    void LoadData();
    void SetupPictures();
    void LoadTextures();
    bool PosterArtLoaded(QuorvEngine::AssetBundle* bundle, const std::any& param);
    void UpdatePanel();
    void ClearPanel();
    void ClearPosters();
    void NextPanel();
    void PreviousPanel();
    void ReadPressed();
    void BackPressed();
    void VisNextPanel(bool visible);
    void VisPreviousPanel(bool visible);
    // From a poster's script: the line joins the text when the poster is the one on show.
    void TextTriggered(PlotloomData::PosterObject* poster, const std::string& text, const std::string& textKey);
    static std::string GetCurrentLocationName();
    // The picture size that fits within maxWidth by maxHeight, keeping the aspect ratio; the height
    // limit never goes below 2.
    static void FitPicture(float maxWidth, float maxHeight, int32_t& width, int32_t& height);

    PosterUIData* CurrentEntry() const;

    void OnOpen() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override { BackPressed(); }
    void UpdateAcceptingInput() override;
    void Update() override;

    bool DarkenBackground() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowRead(bool shown);
    void SetText(const std::string& text, const std::string& key);
    bool Holds(const PosterUIData* entry) const;
    void OnSchemeChange() {}
    int32_t m_changedFrame = -1;
};
