#pragma once

#include <string_view>

#include "foundation/output/IOutput.h"

namespace BrimorBench {

// A silent sink: the readers report nothing on good data, but the set-up must not print either.
class QuietOutput : public CommonTools::IOutput {
public:
    void ErrorMsg(std::string_view, bool) override {}
    void GreenMsg(std::string_view, bool) override {}
    void WarningMsg(std::string_view, bool) override {}
    void ErrorDialog(std::string_view, std::string_view) override {}
    void Msg(std::string_view, bool) override {}
    void FlushOutput() override {}
    void StatusMsg(std::string_view) override {}
    void InfoLabel(std::string_view) override {}
    void ClearText() override {}
};

}  // namespace BrimorBench
