/*
 * Works out a poster's texture and the names of its found flags, and passes its text to a screen.
 * The flag name grows in steps, from the texture name to ShouldShowSaveName to LocationFlag, so a
 * change to an earlier step renames the flags already kept in the game state.
 */
#include "story/PosterObject.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/JournalWindow.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "screens/TreasureMapWindow.h"
#include "ui/windows/CWindowManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PosterObject, "PlotloomData.PosterObject", JournalBaseObject)
{
    type.Field("textureName", &PosterObject::textureName);
    type.Field("location", &PosterObject::location);
}

std::string PosterObject::GetTextureName() const
{
    // A tag that is present wins whatever its text, even over an authored texture.
    auto found = dataTags.find(std::string(c_imageOverride));
    return found != dataTags.end() ? found->second : textureName;
}

std::string PosterObject::ShouldShowSaveName() const { return "Show_Poster" + QuorvEngine::ToLowerInvariant(GetTextureName()); }

std::string PosterObject::LocationFlag(std::string_view atLocation) const
{
    std::string flag = ShouldShowSaveName() + "_" + std::string(atLocation);
    // Only the location at the end is changed; blanks in the texture name stay. Texture "Old Map"
    // at "Dock Two" gives "Show_Posterold map_Dock_Two".
    std::replace(flag.end() - static_cast<std::ptrdiff_t>(atLocation.size()), flag.end(), ' ', '_');
    return flag;
}

bool PosterObject::ShouldShowAtLocation(std::string_view atLocation) const
{
    if (dataTags.contains(std::string(c_imageOverride)))
        return false;
    return GetModelFlag(LocationFlag(atLocation));
}

void PosterObject::SetShouldShowAtLocation(std::string_view atLocation, bool value) const { SetModelFlag(LocationFlag(atLocation), value); }

void PosterObject::TextTriggered(const std::string& text, const std::string& textKey)
{
    // One screen at most gets the text. The map counts only when it has its poster panel, and with
    // no screen found the text is dropped.
    if (JournalWindow* journal = CWindowManager::Find<JournalWindow>(true))
        journal->TextTriggered(this, text, textKey, JournalWindow::eJournalTab::kLocations);
    else if (PosterWindow* posters = CWindowManager::Find<PosterWindow>(true))
        posters->TextTriggered(this, text, textKey);
    else if (TreasureMapWindow* map = CWindowManager::Find<TreasureMapWindow>(true); map != nullptr && map->m_posters)
        map->m_posters->TextTriggered(this, text, textKey);
}

}  // namespace PlotloomData
