// The version string, read once at creation from the built-in text resource "BrimorGameVersion".

#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"

using namespace QuorvEngine;

const std::string GameMaster::s_prefix = "Brimor";
std::string GameMaster::s_version;

namespace {

// Parts are separated by any mix of blanks, points and semicolons. Line breaks and tabs count as
// blanks, so a version file that ends with a line break still reads.
bool IsVersionSeparator(char c) { return c == ' ' || c == '.' || c == ';' || c == '\n' || c == '\r' || c == '\t'; }

std::vector<std::string_view> SplitVersion(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || IsVersionSeparator(text[i]))
        {
            if (i > start)
                parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

}  // namespace

std::string GameMaster::GetVersionString(bool forceUpdate)
{
    if (s_version.empty() || forceUpdate)
        s_version = SetVersionString();
    return s_version;
}

std::string GameMaster::SetVersionString()
{
    Debug::Log("Loading version from resources");
    std::string text;
    if (auto* asset = Resources::Load<TextAsset>("BrimorGameVersion"))
        text = asset->text();
    else
        Debug::Log("Version asset file is null!");
    return VersionFromText(text);
}

std::string GameMaster::VersionFromText(std::string_view text)
{
    if (text.empty())
    {
        CommonTools::Output::ErrorMsg("Version file is empty");
        return "EmptyVersionFile";
    }
    std::vector<std::string_view> parts = SplitVersion(text);
    if (parts.size() < 4)
    {
        CommonTools::Output::ErrorMsg("Version file is improperly formatted!");
        return "ImproperVersionFormat";
    }
    std::string version = s_prefix + " ";
    for (size_t i = 0; i < 4; ++i)
    {
        if (i > 0)
            version += '.';
        version += parts[i];
    }
    if (parts.size() > 4)
    {
        version += '.';
        version += parts[4];
    }
    return version;
}

std::string GameMaster::BuildVersionString()
{
    std::string text = GetVersionString(false);
    GameMaster* master = s_instance;
    if (master == nullptr || !master->HasDebugPackage)
    {
        // The blank after the prefix stays: the shown text begins with it.
        for (size_t at = text.find(s_prefix); at != std::string::npos; at = text.find(s_prefix, at))
            text.erase(at, s_prefix.size());
        return text;
    }
    const char* kind = master->m_buildTarget == eBuildTarget::kStandaloneGame ? "Game"
                       : master->m_buildTarget == eBuildTarget::kPrototype    ? "Prototype"
                                                                              : "Tool";
    return text + "\n" + kind + " Debug";
}
