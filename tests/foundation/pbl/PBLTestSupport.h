#pragma once

#include "foundation/pbl/IPBLObjectHost.h"

#include "engine/reflect/Reflected.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace BrimorTest {

// A registry by id that records what a reader asks of it. Objects register under the id that the test
// gives them through idOf (the readers themselves know nothing of ids); an object with an id counts
// as a data object.
class FakeObjectHost : public ProtoBufLike::IPBLObjectHost {
public:
    std::map<std::string, QuorvEngine::Reflected*, std::less<>> objects;
    std::vector<ProtoBufLike::PBLFixupEntry> fixups;
    std::vector<QuorvEngine::Reflected*> read;
    std::vector<std::pair<QuorvEngine::Reflected*, QuorvEngine::Reflected*>> parents;  // child, parent
    // The id an object registers under; empty means "not a data object".
    std::string (*idOf)(const QuorvEngine::Reflected&) = nullptr;

    QuorvEngine::Reflected* GetRegisteredObject(std::string_view uniqueId) override
    {
        auto it = objects.find(uniqueId);
        return it != objects.end() ? it->second : nullptr;
    }
    void AddPendingFixup(ProtoBufLike::PBLFixupEntry entry) override { fixups.push_back(std::move(entry)); }
    bool IsDataObject(const QuorvEngine::Reflected& object) const override
    {
        return idOf != nullptr && !idOf(object).empty();
    }
    bool GetUniqueId(const QuorvEngine::Reflected& object, std::string& uniqueId) const override
    {
        if (!IsDataObject(object))
            return false;
        uniqueId = idOf(object);
        return true;
    }
    bool RegisterObject(QuorvEngine::Reflected& object, std::string& registeredId) override
    {
        const std::string id = idOf != nullptr ? idOf(object) : std::string();
        if (id.empty() || objects.count(id) != 0)
            return false;
        objects[id] = &object;
        registeredId = id;
        return true;
    }
    void UnregisterObject(std::string_view registeredId, const QuorvEngine::Reflected* object) override
    {
        auto it = objects.find(registeredId);
        if (it != objects.end() && it->second == object)
            objects.erase(it);
    }
    void SetTreeParent(QuorvEngine::Reflected& child, QuorvEngine::Reflected& parent) override
    {
        parents.emplace_back(&child, &parent);
    }
    void ObjectRead(QuorvEngine::Reflected& object) override { read.push_back(&object); }
};

// A fresh temporary folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-pbl-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(std::string_view name) const { return m_path + "/" + std::string(name); }
    // The whole of one of its files, or empty text when there is none.
    std::string ReadAll(std::string_view name) const
    {
        std::ifstream file(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::string m_path;
};

} // namespace BrimorTest
