#include "game/content/ManifestItem.h"

#include <cmath>
#include <limits>

#include "save/OmbrelPrefs.h"

namespace {

// The store keeps numbers as floats; a version is read back truncated. Values past the int range
// (a float cannot hold INT32_MAX exactly) are clamped rather than cast, which would be undefined.
int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return -1;
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// The prefix and the relative path without its "/" and "\" separators.
std::string KeyOf(std::string_view prefix, std::string_view relativePath)
{
    std::string key(prefix);
    for (char c : relativePath)
        if (c != '/' && c != '\\')
            key += c;
    return key;
}

}  // namespace

bool ManifestItem::IsCurrent() const
{
    // The record holds the version as the float SetCurrent stored, which above 16,777,216 is the
    // version rounded: the manifest's version is compared in the same terms, or such a file would
    // never count as installed. Below that bound this is the record truncated, compared with the version.
    if (!RecordIsThisPaths())
        return false;
    const float recorded = OmbrelPrefs::ReadNumber(PrefsKey(), -1.0f);
    return !std::isnan(recorded) && std::trunc(recorded) >= static_cast<float>(m_version);
}

void ManifestItem::SetCurrent() const
{
    OmbrelPrefs::WriteNumber(PrefsKey(), static_cast<float>(m_version));
    OmbrelPrefs::WriteString(PathKey(), m_relativePath);
    OmbrelPrefs::Save();
}

bool ManifestItem::HasInstallRecord() const
{
    return RecordIsThisPaths() && OmbrelPrefs::HasNumberKey(PrefsKey()) &&
           TruncateToInt(OmbrelPrefs::ReadNumber(PrefsKey(), -1.0f)) != -1;
}

void ManifestItem::SetUninstalled(bool save) const
{
    if (!RecordIsThisPaths())
        return;
    OmbrelPrefs::WriteNumber(PrefsKey(), -1.0f);
    OmbrelPrefs::RemoveString(PathKey());
    if (save)
        OmbrelPrefs::Save();
}

std::string ManifestItem::PrefsKey() const { return KeyOf(c_prefsKeyPrefix, m_relativePath); }

std::string ManifestItem::PathKey() const { return KeyOf(c_pathKeyPrefix, m_relativePath); }

bool ManifestItem::RecordIsThisPaths() const
{
    const std::string key = PathKey();
    if (!OmbrelPrefs::HasStringKey(key))
        return !m_recordKeyShared;
    return OmbrelPrefs::ReadString(key, "") == m_relativePath;
}

std::string ManifestItem::RecordedOtherPath() const
{
    const std::string key = PathKey();
    if (!OmbrelPrefs::HasStringKey(key))
        return {};
    std::string recorded = OmbrelPrefs::ReadString(key, "");
    if (recorded == m_relativePath || KeyOf(c_pathKeyPrefix, recorded) != key)
        return {};
    return recorded;
}
