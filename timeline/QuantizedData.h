#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class MyBinaryReader;
class MyBinaryWriter;

namespace BakedAnims {

// One object's record in a baked frame: a 4-byte head (object index, record size) and 12 bytes per
// bone, the local position as three 16-bit values and the local rotation in smallest-three form.
struct QuantizedData {
    static constexpr int32_t c_structSize = 4;
    static constexpr int32_t c_boneSize = 12;
    static constexpr float c_quantizeTranslateScale = 3200.0f;
    static constexpr float c_quantizeQuatScale = 23168.0f;

    uint16_t m_objIndex = 0;
    uint16_t m_size = 0;
    std::vector<uint8_t> m_data;
    std::array<uint8_t, 6> m_tmpData{};

    void Init(int32_t boneCount);
    void SetTranslate(const QuorvEngine::Vector3& position, int32_t boneIndex);
    void SetRotate(const QuorvEngine::Quaternion& rotation, int32_t boneIndex);
    // Stores value's low 16 bits at byte offset; a value outside the 16-bit range is reported.
    void PackShort(int64_t value, int32_t byteOffset);
    // Places component's 15-bit quantum at slot 0, 1 or 2 of the 48-bit rotation in scratch.
    static void PackQC(std::array<uint8_t, 6>& scratch, float component, int32_t slot);

    void Write(MyBinaryWriter& writer) const;
    // The 4-byte record head; the bones stay in the reader for ReadTranslate and ReadRotate.
    void Read(MyBinaryReader& reader);

    static void ReadTranslate(QuorvEngine::Vector3& position, MyBinaryReader& reader);
    static void ReadRotate(QuorvEngine::Quaternion& rotation, MyBinaryReader& reader);
    static float ReadPackedFloat(MyBinaryReader& reader);
    static float UnpackQC(const std::array<uint8_t, 6>& packed, int32_t slot);
};

} // namespace BakedAnims
