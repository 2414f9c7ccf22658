#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MyBinaryReader;
class MyBinaryWriter;

namespace BakedAnims {

// One animated rig of a scene header: the unique id of its scene object (empty when the rig had
// none), its position in the header's object list, and its baked bones' names in bake order.
struct AnimatedObject {
    std::string m_objId;
    uint16_t m_objIndex = 0;
    std::vector<std::string> m_boneNames;

    void Write(MyBinaryWriter& writer) const;
    // False when the bytes end early or the bone count is negative.
    bool Read(MyBinaryReader& reader);
};

} // namespace BakedAnims
