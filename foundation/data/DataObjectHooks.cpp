#include "foundation/data/DataObjectHooks.h"

namespace DataEditor {

namespace {
DataObjectHooks::MakeAbsoluteFilenameFn s_makeAbsolute = nullptr;
DataObjectHooks::SetupBehaviorEventsFn s_setupBehaviors = nullptr;
}  // namespace

void DataObjectHooks::SetMakeAbsoluteFilename(MakeAbsoluteFilenameFn fn)
{
    s_makeAbsolute = fn;
}

void DataObjectHooks::SetSetupBehaviorEvents(SetupBehaviorEventsFn fn)
{
    s_setupBehaviors = fn;
}

std::string DataObjectHooks::MakeAbsoluteFilename(std::string_view fileName)
{
    return s_makeAbsolute != nullptr ? s_makeAbsolute(fileName) : std::string(fileName);
}

void DataObjectHooks::SetupBehaviorEvents(EditableDataObjectTreed& node,
                                          std::vector<PlotloomCommon::BehaviorEvent*>& events)
{
    if (s_setupBehaviors != nullptr)
        s_setupBehaviors(node, events);
}

}  // namespace DataEditor
