#include "engine/platform/Debug.h"

namespace QuorvEngine {

void Debug::Log(const std::string&) {}
void Debug::LogWarning(const std::string&) {}
void Debug::LogError(const std::string&) {}

}  // namespace QuorvEngine
