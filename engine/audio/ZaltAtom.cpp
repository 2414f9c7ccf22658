/*
 * Keeps the middleware's central component findable and manages the cue sheets, configuration path
 * and DSP bus setting each one holds. Constructors and destructor maintain a shared list, which
 * instance() searches for the first component on an entity that is not a template. Registration
 * goes through ZaltAtomEx, and AttachDspBusSetting later checks names against the configuration
 * kept there, so the configuration has to come first. Cue sheets are read from disk when added and
 * belong to the component until removed or until it is destroyed.
 */
#include "engine/audio/ZaltAtom.h"

#include <algorithm>

#include "engine/audio/ZaltAtomEx.h"
#include "engine/audio/ZaltManifestFile.h"
#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(ZaltAtom, "QuorvEngine.ZaltAtom", Component) {}

namespace {

// Non-owning pointers in construction order. The static inside the function is built on first use,
// so a component constructed during static initialisation still finds a list to join.
std::vector<ZaltAtom*>& Live()
{
    static std::vector<ZaltAtom*> s_live;
    return s_live;
}

}  // namespace

ZaltAtom::ZaltAtom() { Live().push_back(this); }

// A copy (of a template) starts with nothing added: sheets belong to the component that added them.
ZaltAtom::ZaltAtom(const ZaltAtom& other) : Component(other) { Live().push_back(this); }

ZaltAtom::~ZaltAtom() { std::erase(Live(), this); }

ZaltAtom* ZaltAtom::instance()
{
    // Components join on construction, whether or not they have an entity, hence the null check
    // before the template test.
    for (ZaltAtom* atom : Live())
        if (atom->entity() != nullptr && !atom->entity()->isTemplate())
            return atom;
    return nullptr;
}

ZaltAtom* ZaltAtom::FindOrCreate()
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        return nullptr;
    std::vector<ZaltAtom*> found = engine->FindObjectsOfType<ZaltAtom>(true);
    if (!found.empty())
        return found.front();
    return Entity::Create("ZaltAtom", engine->entryScene())->AddComponent<ZaltAtom>();
}

bool ZaltAtom::RegisterAcf(const std::string& path)
{
    if (!ZaltAtomEx::RegisterAcf(path))
        return false;
    // Recorded only after success, so a refused file leaves the earlier path in place.
    m_acfFile = path;
    return true;
}

ZaltAtomCueSheet* ZaltAtom::AddCueSheet(const std::string& name, const std::string& acbFile, const std::string& awbFile)
{
    if (GetCueSheet(name) != nullptr)
    {
        Debug::LogWarning("ZaltAtom.AddCueSheet: a cue sheet named " + name + " is already added");
        return nullptr;
    }
    // The wave data is never decoded, but a sheet without it could not play.
    if (!FileSystem::FileExists(awbFile))
    {
        Debug::LogError("ZaltAtom.AddCueSheet: no wave data " + awbFile);
        return nullptr;
    }
    auto data = std::make_unique<ZaltAtomCueSheetData>();
    switch (ReadManifestFile(acbFile, "ZaltAtom.AddCueSheet", "cue sheet", ReadCueSheetData, *data))
    {
        case ZaltManifestRead::kUnreadable: return nullptr;
        case ZaltManifestRead::kRefused:
            Debug::LogWarning("ZaltAtom.AddCueSheet: " + name + " is added without data");
            // Dropping the data makes hasData() false and cue lookups on the sheet fail, yet the
            // sheet still takes up its name.
            data.reset();
            break;
        case ZaltManifestRead::kRead: break;
    }
    // The vector holds pointers, so the returned sheet keeps its address when later additions make
    // the vector grow.
    m_cueSheets.push_back(std::make_unique<ZaltAtomCueSheet>(name, acbFile, awbFile, std::move(data)));
    return m_cueSheets.back().get();
}

bool ZaltAtom::RemoveCueSheet(std::string_view name)
{
    auto found = std::find_if(m_cueSheets.begin(), m_cueSheets.end(),
                              [name](const std::unique_ptr<ZaltAtomCueSheet>& sheet) { return sheet->name() == name; });
    if (found == m_cueSheets.end())
        return false;
    // Destroys the sheet with its cue data, so pointers obtained from GetCueSheet or FindCue must
    // not be used afterwards.
    m_cueSheets.erase(found);
    return true;
}

ZaltAtomCueSheet* ZaltAtom::GetCueSheet(std::string_view name) const
{
    for (const auto& sheet : m_cueSheets)
        if (sheet->name() == name)
            return sheet.get();
    return nullptr;
}

bool ZaltAtom::AttachDspBusSetting(const std::string& name)
{
    const std::vector<std::string>& listed = ZaltAtomEx::config().dspBusSettings;
    if (std::find(listed.begin(), listed.end(), name) == listed.end())
    {
        Debug::LogWarning("ZaltAtom.AttachDspBusSetting: the configuration has no DSP bus setting " + name);
        return false;
    }
    m_dspBusSetting = name;
    return true;
}

}  // namespace QuorvEngine
