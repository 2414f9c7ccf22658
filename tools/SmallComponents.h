#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/json/JsonFormWriter.h"

namespace QuorvEngine {
class Entity;
}

// Keeps bringing an object on screen at a fixed place: every half second it is shown again and put
// back, so nothing else can hide or move it for longer than that.
class OfflineToolEnableButton : public QuorvEngine::Component
{
    QUORV_TYPE(OfflineToolEnableButton, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> objectToActive;

    // Each call starts one more showing routine; disabling the component stops them all.
    void ShowStartEpisode();

protected:
    void OnDisable() override;

private:
    QuorvEngine::Routine CR_Show();
};

// Mirrors its own enabled state onto a target object.
class ActivationRelayComponent : public QuorvEngine::Component
{
    QUORV_TYPE(ActivationRelayComponent, QuorvEngine::Component)

public:
    // The most recently created relay.
    static inline ActivationRelayComponent* Instance = nullptr;

    QuorvEngine::Ref<QuorvEngine::Entity> target;
    QuorvEngine::Ref<QuorvEngine::Entity> parent;

    void EnableParent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// A JSON-form writer option that writes catalogue records without the listed properties. It accepts
// every type derived from the catalogue record base, not the base itself. Reading through it is not
// supported: Read reports that and gives nothing.
class SkipFieldsConverter : public DataEditor::JsonMemberFilter
{
public:
    explicit SkipFieldsConverter(std::vector<std::string> fields) : fieldsToSkip(std::move(fields)) {}

    bool CanConvert(const QuorvEngine::TypeInfo& type) const override;
    bool Skips(const std::string& memberName) const override;
    // Not implemented: reported as an error; false.
    bool Read() const;

    std::vector<std::string> fieldsToSkip;
};

// Components that the scenes carry and that do nothing here.
class RoutineRunner : public QuorvEngine::Component
{
    QUORV_TYPE(RoutineRunner, QuorvEngine::Component)
};
class SteamManager : public QuorvEngine::Component
{
    QUORV_TYPE(SteamManager, QuorvEngine::Component)
};
class TobiiURLOpener : public QuorvEngine::Component
{
    QUORV_TYPE(TobiiURLOpener, QuorvEngine::Component)
};
class SelectionManager : public QuorvEngine::Component
{
    QUORV_TYPE(SelectionManager, QuorvEngine::Component)
};
class CFreeCamera : public QuorvEngine::Component
{
    QUORV_TYPE(CFreeCamera, QuorvEngine::Component)
};
