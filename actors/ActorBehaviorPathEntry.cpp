/*
 * Drives an actor's node along a BehaviorPath while the base entry plays the clip. Init checks the
 * parent and the path, works out the path speed and keeps the configured duration. Activate then
 * sets the starting percent, and UpdateEntry moves the node on from there and turns it to face its
 * travel. They share m_currPercent, the position on the path. Init has to succeed first, since it
 * fills m_targetObj and m_pathSpeed.
 */
#include "actors/ActorBehaviorPathEntry.h"

#include <algorithm>
#include <cmath>

#include "actors/BehaviorPath.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_ENUM(ActorBehaviorPathEntry::PathWrapMode, "ActorBehaviorPathEntry+PathWrapMode")
{
    using E = ActorBehaviorPathEntry::PathWrapMode;
    type.Add("Loop", E::Loop).Add("Once", E::Once).Add("UseDuration", E::UseDuration);
}

// The activate info is left out: it is uniquely owned, so the copy starts without one and
// MyActivateInfo() makes its own on first use.
ActorBehaviorPathEntry::ActorBehaviorPathEntry(const ActorBehaviorPathEntry& other)
    : ActorBehaviorAnimEntry(other),
      m_behaviorPath(other.m_behaviorPath),
      m_percentPerSecond(other.m_percentPerSecond),
      m_wrapMode(other.m_wrapMode),
      m_targetObj(other.m_targetObj),
      m_currPercent(other.m_currPercent),
      m_pathSpeed(other.m_pathSpeed),
      m_originalDuration(other.m_originalDuration)
{
}

bool ActorBehaviorPathEntry::Init(QuorvEngine::Entity* parent, int32_t componentWeightDecay)
{
    if (parent == nullptr)
    {
        CommonTools::Output::ErrorMsg("ActorBehaviorPathEntry.Init(), no valid parent node was found; the behavior root "
                                      "must sit directly under the object it is to drive.");
        return false;
    }
    BehaviorPath* path = m_behaviorPath.get();
    if (path == nullptr)
    {
        CommonTools::Output::ErrorMsg("ActorBehaviorPathEntry.Init(), no valid BehaviorPath was found.");
        return false;
    }
    if (path->m_pathName.empty())
    {
        CommonTools::Output::ErrorMsg(
            "ActorBehaviorPathEntry.Init(), BehaviorPath does not have a path name, please specify one.");
        return false;
    }
    path->CalculateSegInfo();
    m_targetObj = parent->transform();
    m_currPercent = 0.0f;
    // Percent per second times the point count gives the ground speed to hold: 0.2 a second on a
    // 10-point path gives 2 units a second.
    m_pathSpeed = m_percentPerSecond * static_cast<float>(path->NumPoints());
    // Activate() overwrites m_duration, so the configured value is kept here for the UseDuration
    // mode.
    m_originalDuration = m_duration;
    if (m_duration > -1.0f && m_wrapMode != PathWrapMode::UseDuration)
        CommonTools::Output::WarningMsg("ActorBehaviorPathEntry.Init(), a positive Duration has been specified, but it "
                                        "will not be used unless wrap mode is set to UseDuration.");
    return ActorBehaviorAnimEntry::Init(parent, componentWeightDecay);
}

ActorBehaviorAnimEntry::AnimBehaviorActivateInfo* ActorBehaviorPathEntry::MyActivateInfo()
{
    if (m_myActivateInfo == nullptr)
        m_myActivateInfo = std::make_unique<PathBehaviorActivateInfo>();
    return m_myActivateInfo.get();
}

void ActorBehaviorPathEntry::Activate(bool useActivateInfo, float startTime)
{
    ActorBehaviorAnimEntry::Activate(useActivateInfo, startTime);
    m_duration = m_wrapMode == PathWrapMode::UseDuration ? m_originalDuration : -1.0f;
    m_currPercent = startTime;
}

void ActorBehaviorPathEntry::UpdateEntry(float dt)
{
    BehaviorPath* path = m_behaviorPath.get();
    QuorvEngine::Transform* target = m_targetObj.get();
    // Without a path the base update is skipped too; a missing target further down stops just the
    // movement.
    if (path == nullptr)
        return;
    ActorBehaviorAnimEntry::UpdateEntry(dt);
    // dt is a divisor below, so a frame of a millisecond or less leaves the node where it is.
    if (std::fabs(dt) <= 0.001f || target == nullptr)
        return;

    const float step = m_percentPerSecond * dt;
    const Vector3 lookAhead = path->GetPoint(std::max(0.0f, m_currPercent + step));
    const Vector3 position = target->position();
    const float dx = lookAhead.x - position.x;
    const float dz = lookAhead.z - position.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float measured = distance / dt;
    // Scales the step by wanted speed over measured speed. With m_pathSpeed 2, step 0.02 and a
    // look-ahead point 0.4 away at dt 0.1, measured is 4, the factor 0.5 and the percent moves by
    // 0.01. A measured speed near zero gives factor 0, which avoids dividing by it.
    const float factor = std::fabs(measured) <= 0.001f || std::isnan(measured) ? 0.0f : m_pathSpeed / measured;

    m_currPercent += step * factor;
    float overshoot = 0.0f;
    if (m_currPercent > 1.0f)
    {
        // Wraps past the end and keeps the remainder: 1.03 becomes 0.03, which Once hands to
        // EntryComplete as its overshoot.
        m_currPercent -= 1.0f;
        overshoot = m_currPercent;
    }
    else if (m_currPercent < 0.0f)
    {
        m_currPercent += 1.0f;
        overshoot = std::fabs(m_currPercent);
    }
    target->SetPosition(path->GetPoint(m_currPercent));
    // Standing still gives no direction to face: the node keeps the one it has.
    if (distance > 0.00001f)
        target->SetRotation(QuorvEngine::Quaternion::LookRotation(Vector3(dx / distance, 0.0f, dz / distance)));

    if (overshoot > 0.0f && m_wrapMode == PathWrapMode::Once)
        EntryComplete(overshoot);
}

void ActorBehaviorPathEntry::Reset(bool resetUses)
{
    ActorBehaviorAnimEntry::Reset(resetUses);
    m_currPercent = 0.0f;
}

std::string ActorBehaviorPathEntry::GetName() const
{
    const BehaviorPath* path = m_behaviorPath.get();
    return "PathBeh_" + (path != nullptr ? path->m_pathName : std::string());
}

QUORV_REGISTER_TYPE(ActorBehaviorPathEntry, "ActorBehaviorPathEntry", ActorBehaviorAnimEntry)
{
    type.Field("m_behaviorPath", &ActorBehaviorPathEntry::m_behaviorPath);
    type.Field("m_percentPerSecond", &ActorBehaviorPathEntry::m_percentPerSecond);
    type.Field("m_wrapMode", &ActorBehaviorPathEntry::m_wrapMode);
}
