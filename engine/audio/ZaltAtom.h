#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ZaltAtomCueSheet.h"
#include "engine/core/Component.h"

namespace QuorvEngine {

// The middleware's central component: the registered configuration file, the cue sheets added by
// name, and the attached DSP bus setting. The first live one is the middleware's; sources find their
// sheets through it.
class ZaltAtom : public Component
{
    QUORV_TYPE(ZaltAtom, Component)

public:
    ZaltAtom();
    ZaltAtom(const ZaltAtom& other);
    ~ZaltAtom() override;

    // The middleware's central component, or null.
    static ZaltAtom* instance();
    // The central component found in the loaded scenes, or a new one on an entity "ZaltAtom" made in
    // the entry scene, which level changes leave alone. Null without a running engine.
    static ZaltAtom* FindOrCreate();

    // Registers the configuration with the middleware and records its path; false (nothing recorded)
    // when the middleware refuses it.
    bool RegisterAcf(const std::string& path);
    const std::string& acfFile() const { return m_acfFile; }

    // Adds a cue sheet under a name from its ".acb" and ".awb" files. Null, with an engine log line,
    // when the name is taken or either file is missing; an ".acb" that does not read adds the sheet
    // without data.
    ZaltAtomCueSheet* AddCueSheet(const std::string& name, const std::string& acbFile, const std::string& awbFile);
    // False when no sheet has the name.
    bool RemoveCueSheet(std::string_view name);
    ZaltAtomCueSheet* GetCueSheet(std::string_view name) const;
    // In the order they were added.
    const std::vector<std::unique_ptr<ZaltAtomCueSheet>>& cueSheets() const { return m_cueSheets; }

    // A DSP bus setting of the registered configuration; false (the attached one stays) for a name the
    // configuration does not list.
    bool AttachDspBusSetting(const std::string& name);
    void DetachDspBusSetting() { m_dspBusSetting.clear(); }
    // Empty while none is attached.
    const std::string& dspBusSettingName() const { return m_dspBusSetting; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    std::string m_acfFile;
    std::string m_dspBusSetting;
    std::vector<std::unique_ptr<ZaltAtomCueSheet>> m_cueSheets;
};

}  // namespace QuorvEngine
