#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PlotloomCommon {
class BehaviorEvent;
}

namespace DataEditor {

class EditableDataObjectTreed;

// The two calls the data-object core makes into subsystems that sit above it and register
// themselves when they start: the JSON form's base-folder expansion of stored file names, and the
// behaviour events' set-up on their targets. Unset, a file name stays as stored and no behaviour
// is set up.
class DataObjectHooks
{
public:
    // Stored file name (maybe with a base-folder token) to the absolute one.
    using MakeAbsoluteFilenameFn = std::string (*)(std::string_view fileName);
    // Fills events with the node's behaviour-event children (GetChildrenOfType) and sets up the
    // behaviour of every one that has both a behaviour and a target.
    using SetupBehaviorEventsFn = void (*)(EditableDataObjectTreed& node,
                                           std::vector<PlotloomCommon::BehaviorEvent*>& events);

    static void SetMakeAbsoluteFilename(MakeAbsoluteFilenameFn fn);
    static void SetSetupBehaviorEvents(SetupBehaviorEventsFn fn);

    static std::string MakeAbsoluteFilename(std::string_view fileName);
    static void SetupBehaviorEvents(EditableDataObjectTreed& node, std::vector<PlotloomCommon::BehaviorEvent*>& events);
};

}  // namespace DataEditor
