#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// One stored callback of the toolkit, as templates carry them: a target component and the name of a
// message handler its type registered (run through the named messages), or a function bound in code.
struct EventDelegate
{
    EventDelegate() = default;
    EventDelegate(Component* target, std::string methodName);
    explicit EventDelegate(std::function<void()> callback);

    Ref<Component> target;
    std::string methodName;

    // A bound function, or a target still alive with a method name.
    bool isValid() const;
    // Whether running it reaches code: a bound function, or a handler of that name on the live target.
    bool hasMethod() const;
    // Runs it; false when it reached nothing.
    bool Execute() const;
    void Clear();

    // Runs every record of the list in order; records added while it runs run too.
    static void Execute(const std::vector<EventDelegate>& list);
    // Whether any record of the list is valid.
    static bool IsValid(const std::vector<EventDelegate>& list);

private:
    std::function<void()> m_callback;
};
QUORV_DECLARE_TYPE(EventDelegate)

}  // namespace QuorvEngine
