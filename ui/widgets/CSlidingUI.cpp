/*
 * Moves a panel by a set distance, gradually or at once, and reports the end through a callback.
 * Slides add signed distances to per-axis remainders that Update works off frame by frame, while
 * jumps apply the remainders and the new distance in one go. m_showing records the state being
 * moved to, so a toggle changes it as the slide begins.
 */
#include "ui/widgets/CSlidingUI.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CSlidingUI, "CSlidingUI", Component)
{
    type.Field("m_sliderDistance", &CSlidingUI::m_sliderDistance);
    type.Field("m_slideSpeed", &CSlidingUI::m_slideSpeed);
    type.Field("m_offScreenDir", &CSlidingUI::m_offScreenDir);
    type.Field("m_showing", &CSlidingUI::m_showing);
    type.Message("OnHideShowClicked", &CSlidingUI::OnHideShowClicked);
}

namespace {
// Relies on opposite directions being negatives: kLeft is 2 and gives -2, kRight.
eUIDirection Opposite(eUIDirection direction) { return static_cast<eUIDirection>(-static_cast<int32_t>(direction)); }
}  // namespace

// The distances are read from another transform's scale: (300, 200) means 300 across and 200 up or
// down. Without that transform they are zero, and a slide ends on its next Update without moving.
Vector3 CSlidingUI::Distances() const { return m_sliderDistance ? m_sliderDistance->localScale() : Vector3::zero; }

// Adds to what is left instead of replacing it, so a reversal lands where the panel began: 40 into
// a slide of 100 to the right, 60 remain, and kLeft makes that 60 - 100 = -40.
void CSlidingUI::SlidePanel(eUIDirection direction)
{
    const Vector3 distances = Distances();
    switch (direction)
    {
    case eUIDirection::kRight:
        m_xDistanceRemaining += distances.x;
        m_currentSpeed = m_slideSpeed;
        break;
    case eUIDirection::kLeft:
        m_xDistanceRemaining -= distances.x;
        m_currentSpeed = -m_slideSpeed;
        break;
    case eUIDirection::kUp:
        m_yDistanceRemaining += distances.y;
        m_currentSpeed = m_slideSpeed;
        break;
    case eUIDirection::kDown:
        m_yDistanceRemaining -= distances.y;
        m_currentSpeed = -m_slideSpeed;
        break;
    default:
        return;
    }
    m_sliding = true;
}

void CSlidingUI::ToggleHideShow()
{
    SlidePanel(m_showing ? m_offScreenDir : Opposite(m_offScreenDir));
    m_showing = !m_showing;
}

void CSlidingUI::ToggleHideShow(bool show)
{
    if (show == m_showing)
        return;
    SlidePanel(show ? Opposite(m_offScreenDir) : m_offScreenDir);
    m_showing = show;
}

void CSlidingUI::JumpPanel(bool show)
{
    if (show == m_showing)
        return;
    JumpPanel(show ? Opposite(m_offScreenDir) : m_offScreenDir);
    m_showing = show;
}

void CSlidingUI::JumpPanel(eUIDirection direction)
{
    const Vector3 distances = Distances();
    switch (direction)
    {
    case eUIDirection::kUp:
        JumpPanel(0.0f, distances.y);
        break;
    case eUIDirection::kLeft:
        JumpPanel(-distances.x, 0.0f);
        break;
    case eUIDirection::kRight:
        JumpPanel(distances.x, 0.0f);
        break;
    case eUIDirection::kDown:
        JumpPanel(0.0f, -distances.y);
        break;
    default:
        break;
    }
}

// Includes the rest of a running slide, so the panel ends where that slide plus this jump would
// have taken it.
void CSlidingUI::JumpPanel(float x, float y)
{
    Vector3 position = transform()->localPosition();
    position.x += m_xDistanceRemaining + x;
    position.y += m_yDistanceRemaining + y;
    transform()->SetLocalPosition(position);
    m_xDistanceRemaining = 0.0f;
    m_yDistanceRemaining = 0.0f;
    m_sliding = false;
    Finished();
}

void CSlidingUI::Finished()
{
    if (m_callback)
        m_callback(entity());
}

void CSlidingUI::Update()
{
    if (!m_sliding)
        return;
    const float step = m_currentSpeed * Time::deltaTime();
    Vector3 position = transform()->localPosition();
    for (float* remaining : {&m_xDistanceRemaining, &m_yDistanceRemaining})
    {
        float& axis = remaining == &m_xDistanceRemaining ? position.x : position.y;
        // The last step takes just what is left and sets the remainder to exactly zero, which the
        // test for the end below relies on: 5 left at steps of 2 goes 2, 2, 1.
        if (std::abs(*remaining) > std::abs(step))
        {
            axis += step;
            *remaining -= step;
        }
        else
        {
            axis += *remaining;
            *remaining = 0.0f;
        }
    }
    transform()->SetLocalPosition(position);
    if (m_xDistanceRemaining == 0.0f && m_yDistanceRemaining == 0.0f)
    {
        // Cleared before the callback, so that a slide started from within it stays running.
        m_sliding = false;
        Finished();
    }
}
