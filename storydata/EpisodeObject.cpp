#include "storydata/EpisodeObject.h"

#include <charconv>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/output/Output.h"
#include "storydata/LevelObject.h"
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
            if (c != 'e' && c != 'E')
                digits += c;
        }
        int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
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
    levels.clear();
    levelDict.clear();
    menuLevels.clear();
    GetChildrenOfTypeRecursively(levels);
    GetChildrenOfTypeRecursively(menuLevels);
    for (LevelObject* level : levels)
        levelDict.emplace(QuorvEngine::ToLowerInvariant(level->nodeName), level);
}

}  // namespace BrimorData
