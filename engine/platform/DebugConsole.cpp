/*
 * Keeps a bounded in-memory list of console lines. The three log calls meet in Add, which drops
 * the text while the player-build flag is set, so a development build must clear that flag before
 * its first line.
 */
#include "engine/platform/DebugConsole.h"

namespace QuorvEngine {

namespace {

bool s_playerBuild = true;
std::vector<DebugConsole::Line> s_lines;

void Add(LogType type, std::string_view text) {
    if (s_playerBuild) return;
    // Bounded so a chatty session cannot grow it without end; the oldest lines go first.
    if (s_lines.size() >= DebugConsole::c_maxLines) {
        // Dropping a quarter at once spares shifting the whole vector on each new line: at 1000
        // lines the oldest 250 go, and the push leaves 751.
        s_lines.erase(s_lines.begin(), s_lines.begin() + static_cast<std::ptrdiff_t>(s_lines.size() / 4));
    }
    s_lines.push_back({type, std::string(text)});
}

}  // namespace

void DebugConsole::Log(std::string_view text) { Add(LogType::Log, text); }
void DebugConsole::LogWarning(std::string_view text) { Add(LogType::Warning, text); }
void DebugConsole::LogError(std::string_view text) { Add(LogType::Error, text); }

void DebugConsole::SetPlayerBuild(bool playerBuild) { s_playerBuild = playerBuild; }
bool DebugConsole::IsPlayerBuild() { return s_playerBuild; }

const std::vector<DebugConsole::Line>& DebugConsole::Lines() { return s_lines; }
void DebugConsole::Clear() { s_lines.clear(); }

void DebugConsole::Reset() {
    s_playerBuild = true;
    s_lines.clear();
}

}  // namespace QuorvEngine
