#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "game/content/DLCManagerBase.h"
#include "game/content/DLCManifest.h"
#include "game/content/DLCPackageInfo.h"

namespace BrimorTest {

// A package that mounts at a fixed folder and writes every mount and unmount into a shared journal.
class FakePackage : public DLCManagerBase::DLCPackageInfo
{
public:
    FakePackage(QuorvEngine::Entity* manifestObject, std::string filename, std::string mountPoint, std::vector<std::string>* journal)
        : DLCPackageInfo(manifestObject, std::move(filename)), m_mountPoint(std::move(mountPoint)), m_journal(journal)
    {
    }

    bool IsMounted() const override { return m_mounted; }
    std::string MountPackage() override
    {
        m_mounted = true;
        if (m_journal != nullptr)
            m_journal->push_back("mount " + Filename);
        return m_mountPoint;
    }
    void UnmountPackage() override
    {
        m_mounted = false;
        if (m_journal != nullptr)
            m_journal->push_back("unmount " + Filename);
    }

private:
    std::string m_mountPoint;
    std::vector<std::string>* m_journal;
    bool m_mounted = false;
};

// A manager of no platform: packages arrive only when a test installs them.
class FakeDLCManager : public DLCManagerBase
{
public:
    void HandleUserChanged() override { ++userChanges; }
    int userChanges = 0;
};

// A manifest entity whose package entry is of the given kind.
inline QuorvEngine::Entity* MakeManifestEntity(const std::string& name, DLCManifest::DLCEntry::DLCEntryType kind)
{
    QuorvEngine::Entity* entity = QuorvEngine::Entity::Create(name);
    DLCManifest* manifest = entity->AddComponent<DLCManifest>();
    manifest->m_DLCPackageInfo.DlcType = kind;
    manifest->m_DLCPackageInfo.TargetObjName = name;
    return entity;
}

}  // namespace BrimorTest
