#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace QuorvEngine {

// A callable passed down for the length of one call, without the copy and the allocation a
// std::function may make: two words, one indirect call. It refers to the callable it was made from,
// so it is for parameters only and must never be kept past the call it was passed to.
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)>
{
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& callable) noexcept  // NOLINT(google-explicit-constructor): stands in for a callable
        : m_callable(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          m_call([](void* target, Args... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(target), std::forward<Args>(args)...);
          })
    {
    }

    R operator()(Args... args) const { return m_call(m_callable, std::forward<Args>(args)...); }

private:
    void* m_callable;
    R (*m_call)(void*, Args...);
};

}  // namespace QuorvEngine
