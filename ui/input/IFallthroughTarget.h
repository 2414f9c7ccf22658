#pragma once

#include <memory>

// A receiver of the pointer events that hit no widget, handed out by FallthroughUI. Its lifetime
// token lets a dispatch under way skip a receiver destroyed by an earlier receiver of the same event.
class IFallthroughTarget
{
public:
    IFallthroughTarget() : m_fallthroughAlive(std::make_shared<bool>(true)) {}
    IFallthroughTarget(const IFallthroughTarget&) : IFallthroughTarget() {}
    IFallthroughTarget& operator=(const IFallthroughTarget&) { return *this; }
    virtual ~IFallthroughTarget() = default;

    virtual void OnClick() = 0;
    virtual void OnDoubleClick() = 0;
    virtual void OnDragStart() = 0;
    virtual void OnDragEnd() = 0;
    virtual void OnPress() = 0;

    std::weak_ptr<bool> FallthroughLifetime() const { return m_fallthroughAlive; }

private:
    std::shared_ptr<bool> m_fallthroughAlive;
};
