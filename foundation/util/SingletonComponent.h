#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Base of a scene component of which the scene holds one, reached through T::Instance(). T is the
// derived component itself:
//
//     class LetterBox : public SingletonComponent<LetterBox> {
//         QUORV_TYPE(LetterBox, SingletonComponent<LetterBox>)
//     };
//     QUORV_REGISTER_TYPE(LetterBox, "LetterBox", QuorvEngine::Component) {}
//
// The instance is held as a Ref, so it reads as none again once that component is destroyed; a later
// component of type T silently takes over. A derived class that overrides Awake calls this one first.
template <class T>
class SingletonComponent : public QuorvEngine::Component {
public:
    static T* Instance() { return instance.get(); }

    // Kept for the callers that clear the instance by hand.
    virtual void OnDestory() { instance = nullptr; }

protected:
    void Awake() override { instance = static_cast<T*>(this); }

private:
    static inline QuorvEngine::Ref<T> instance;
};
