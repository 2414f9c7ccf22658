/*
 * Registers the episode's stored fields and works out what the catalogue reads from them: a number
 * from the node name, the levels and menu scenes below the episode, and its key art. PostLoad
 * gathers the descendants, and PostLoadLate starts the art loads. Each load ends in a callback
 * that keeps the texture, or empties the bundle slot on failure.
 */
#include "storydata/EpisodeObject.h"

#include <charconv>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/InvariantText.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/assets/SimpleBundleObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "storydata/LevelObject.h"
#include "storydata/KeyArt.h"
#include "storydata/MenuLevelObject.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(EpisodeObject, "BrimorData.EpisodeObject", PlotloomData::GameDataObject)
{
    type.Field("nameKey", &EpisodeObject::nameKey);
    type.Field("keyArt", &EpisodeObject::keyArt);
    type.Field("initialMenu", &EpisodeObject::initialMenu).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("finishedEpisodeMenu", &EpisodeObject::finishedEpisodeMenu).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("keyArtSmall", &EpisodeObject::keyArtSmall);
}

int32_t EpisodeObject::episodeNumber() const
{
    if (!m_episodeNumber)
    {
        std::string digits;
        for (char c : nodeName)
        {
            // Each "e" is dropped wherever it stands: "E12" gives 12, while "Episode3" leaves
            // "pisod3" and fails the check below.
            if (c != 'e' && c != 'E')
                digits += c;
        }
        int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text must be used up, or "1b" would pass as 1. That partial read has already
        // set number, which is why it is put back to 0. Empty text and values beyond int32_t
        // report an error.
        if (error != std::errc() || end != digits.data() + digits.size())
        {
            // A name that is not "E" and a number would stop the catalogue; it counts as no number.
            CommonTools::Output::WarningMsg("EpisodeObject - episode name without a number: " + nodeName);
            number = 0;
        }
        m_episodeNumber = number;
    }
    return *m_episodeNumber;
}

void EpisodeObject::PostLoad(DataEditor::SceneObject* parentSceneNode)
{
    PlotloomData::GameDataObject::PostLoad(parentSceneNode);
    // Emptied first, because emplace keeps an existing key: after a second load the dictionary
    // would still point at the earlier level.
    levels.clear();
    levelDict.clear();
    menuLevels.clear();
    GetChildrenOfTypeRecursively(levels);
    GetChildrenOfTypeRecursively(menuLevels);
    // Lookups must lower-case the name as well. Of two levels whose names differ only in case, the
    // first in levels keeps the entry.
    for (LevelObject* level : levels)
        levelDict.emplace(QuorvEngine::ToLowerInvariant(level->nodeName), level);
}

void EpisodeObject::PostLoadLate()
{
    PlotloomData::GameDataObject::PostLoadLate();
    LoadKeyArt();
}

void EpisodeObject::LoadKeyArt()
{
    if (m_keyArtBundle)
        return;
    // Both answers come back to the record that asked: a forgotten record means the art was unloaded
    // meanwhile, and the bundle that arrived is closed again rather than left open for good.
    const auto answer = [this](std::string_view unloaded, std::string_view failed, std::shared_ptr<SimpleBundleObject> EpisodeObject::*slot,
                               std::string EpisodeObject::*path, QuorvEngine::Ref<QuorvEngine::Texture2D> EpisodeObject::*texture) {
        // The callback may run after LoadKeyArt has returned, so it captures by value; the string
        // views point at literals and stay valid. The member pointers let one body serve both art
        // sizes, and the episode must still exist when it runs.
        return [this, unloaded, failed, slot, path, texture](SimpleBundleObject* record, QuorvEngine::AssetBundle* bundle) {
            if (record == nullptr)
            {
                CommonTools::Output::Msg(unloaded);
                if (bundle != nullptr)
                    bundle->Unload(true);
                return;
            }
            if (bundle == nullptr)
            {
                // The bundle name is read before the slot is reset, as the reset may free the
                // record. An empty slot lets a later LoadKeyArt ask again.
                CommonTools::Output::WarningMsg(std::string(failed) + record->bundleName);
                (this->*slot).reset();
                return;
            }
            KeyArt::Keep(*record, *bundle, this->*path, this->*texture);
            if (SceneSelectionWindow* window = KeyArt::SceneSelection())
                window->UpdateTexture(this);
        };
    };
    if (!keyArt.empty())
    {
        KeyArt::DropUIFolder(keyArt);
        // A stored "UI/Art/E1" is requested as "Art/E1.bytes".
        KeyArt::Load(m_keyArtBundle, keyArt + ".bytes",
                     answer("Episode key art marked for unload before it finished loading. Ignoring it.",
                            "Failed to load the episode key art! ", &EpisodeObject::m_keyArtBundle, &EpisodeObject::keyArt,
                            &EpisodeObject::keyArtTexture));
    }
    // The small art outlives UnloadKeyArt, so a second load finds it wanted already.
    if (!keyArtSmall.empty() && !m_keyArtSmallBundle)
        KeyArt::Load(m_keyArtSmallBundle, keyArtSmall + ".bytes",
                     answer("Small episode key art marked for unload before it finished loading. Ignoring it.",
                            "Failed to load the small episode key art! ", &EpisodeObject::m_keyArtSmallBundle,
                            &EpisodeObject::keyArtSmall, &EpisodeObject::keyArtSmallTexture));
}

void EpisodeObject::UnloadKeyArt() { KeyArt::Unload(m_keyArtBundle, keyArtTexture); }

}  // namespace BrimorData
