#pragma once

#include <string>
#include <unordered_map>

namespace BakedAnims {
class BundledBakedAnimData;
}
namespace PlotloomData {
class Sequence;
}

// The baked animation of the active scene as its actors wear it: while a baked sequence plays, one line
// per baked bone on the first evaluated frame of each half of its baked frames, with the time into the
// sequence and the bone's local position and rotation once the frame's baked pose is on. A reader can
// check the pose against the clips the content build baked, at the logged times.
class BakedAnimLog
{
public:
    void Step();

private:
    void Visit(const BakedAnims::BundledBakedAnimData& baked, const std::string& sequenceId);
    void Log(const BakedAnims::BundledBakedAnimData& baked, const PlotloomData::Sequence& sequence, float elapsed) const;

    // The half of its baked frames each sequence was last logged in: -1 before the first, c_outside
    // while it does not play. Sequences are known by their ids, which outlive any one load.
    static constexpr int c_outside = -2;
    std::unordered_map<std::string, int> m_halves;
};
