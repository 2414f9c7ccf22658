/*
 * Packs bone poses into 12 bytes each and unpacks them from a reader. Bytes 0-5 hold the position
 * as three little-endian 16-bit values; bytes 6-11 hold the rotation as a 48-bit number with three
 * 15-bit components in bits 0-44, the dropped component's index in bits 45-46 and its sign in bit
 * 47. Init must size the buffer before the setters write to it, and a reader must take each bone's
 * position before its rotation.
 */
#include "timeline/QuantizedData.h"

#include <cmath>

#include "foundation/files/MyBinaryReader.h"
#include "foundation/files/MyBinaryWriter.h"
#include "foundation/output/Output.h"

namespace BakedAnims {

namespace {

// Byte 0 is the lowest, whatever the host's byte order: bytes 01 02 00 00 00 00 load as 0x0201.
uint64_t Load48(const std::array<uint8_t, 6>& bytes)
{
    uint64_t bits = 0;
    for (int i = 5; i >= 0; --i)
        bits = (bits << 8) | bytes[static_cast<size_t>(i)];
    return bits;
}

void Store48(std::array<uint8_t, 6>& bytes, uint64_t bits)
{
    for (size_t i = 0; i < 6; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Scales in single precision, then goes to the nearest integer with halves to the even neighbour.
// A product that no integer holds (not finite, or wildly large) becomes a value past every field so
// the caller reports it; its stored bits are then 0.
int64_t Quantize(float component, float scale)
{
    const double product = static_cast<double>(component * scale);
    // Converting a NaN or too large a double to an integer is undefined, so these leave before the
    // cast.
    if (!std::isfinite(product) || std::fabs(product) > 1.0e15)
        return INT64_MIN;
    return static_cast<int64_t>(std::nearbyint(product));
}

} // namespace

void QuantizedData::Init(int32_t boneCount)
{
    // A negative count gives an empty buffer, and earlier contents are replaced by zeros.
    m_data.assign(static_cast<size_t>(boneCount > 0 ? boneCount : 0) * c_boneSize, 0);
}

void QuantizedData::PackShort(int64_t value, int32_t byteOffset)
{
    if (value < INT16_MIN || value > INT16_MAX)
        CommonTools::Output::ErrorMsg("Error, a short value is out of range");
    const auto bits = value == INT64_MIN ? 0u : static_cast<uint16_t>(static_cast<uint64_t>(value));
    m_data[static_cast<size_t>(byteOffset)] = static_cast<uint8_t>(bits);
    m_data[static_cast<size_t>(byteOffset) + 1] = static_cast<uint8_t>(bits >> 8);
}

// A step is 1/3200 of a unit and the range is about -10.24 to 10.24. A coordinate of 1.5 becomes
// 4800, stored as bytes C0 12.
void QuantizedData::SetTranslate(const QuorvEngine::Vector3& position, int32_t boneIndex)
{
    const int32_t start = boneIndex * c_boneSize;
    PackShort(Quantize(position.x, c_quantizeTranslateScale), start);
    PackShort(Quantize(position.y, c_quantizeTranslateScale), start + 2);
    PackShort(Quantize(position.z, c_quantizeTranslateScale), start + 4);
}

void QuantizedData::PackQC(std::array<uint8_t, 6>& scratch, float component, int32_t slot)
{
    const int64_t value = Quantize(component, c_quantizeQuatScale);
    // The three smaller components of a unit quaternion are at most about 0.7071 in size, which
    // scales to about 16382 and so just fits 15 signed bits.
    if (value < -16384 || value > 16383)
        CommonTools::Output::ErrorMsg("Error, a 15 bit short value is out of range");
    const uint64_t quantum = value == INT64_MIN ? 0u : static_cast<uint64_t>(value) & 0x7FFFu;
    const int shift = 15 * slot;
    uint64_t bits = Load48(scratch);
    // Clears the slot before setting it and leaves the other bits alone, so the slots can be
    // filled in any order.
    bits = (bits & ~(uint64_t{0x7FFF} << shift)) | (quantum << shift);
    Store48(scratch, bits);
}

void QuantizedData::SetRotate(const QuorvEngine::Quaternion& rotation, int32_t boneIndex)
{
    // PackQC keeps the bits outside its slot and the top three are only ORed in, so leftovers from
    // the last bone would corrupt this one.
    m_tmpData.fill(0);
    int32_t dropped = 0;
    for (int32_t i = 1; i < 4; ++i)
    {
        // The strict comparison keeps the lowest index on a tie: (0.5, 0.5, 0.5, 0.5) drops
        // component 0 and stores 11584 three times.
        if (std::fabs(rotation[i]) > std::fabs(rotation[dropped]))
            dropped = i;
    }
    int32_t slot = 0;
    for (int32_t i = 0; i < 4; ++i)
    {
        if (i != dropped)
            PackQC(m_tmpData, rotation[i], slot++);
    }
    uint64_t bits = Load48(m_tmpData);
    bits |= static_cast<uint64_t>(dropped) << 45;
    // The root taken when reading gives only a magnitude, so the sign has to be stored.
    if (rotation[dropped] < 0.0f)
        bits |= uint64_t{1} << 47;
    Store48(m_tmpData, bits);
    const size_t start = static_cast<size_t>(boneIndex * c_boneSize + 6);
    for (size_t i = 0; i < 6; ++i)
        m_data[start + i] = m_tmpData[i];
}

void QuantizedData::Write(MyBinaryWriter& writer) const
{
    writer.WriteUInt16(m_objIndex);
    // The size goes out as the caller set it; it is not derived from m_data.
    writer.WriteUInt16(m_size);
    writer.WriteBytes(m_data);
}

void QuantizedData::Read(MyBinaryReader& reader)
{
    m_objIndex = reader.ReadUInt16();
    m_size = reader.ReadUInt16();
}

float QuantizedData::ReadPackedFloat(MyBinaryReader& reader)
{
    return static_cast<float>(reader.ReadInt16()) / c_quantizeTranslateScale;
}

void QuantizedData::ReadTranslate(QuorvEngine::Vector3& position, MyBinaryReader& reader)
{
    position.x = ReadPackedFloat(reader);
    position.y = ReadPackedFloat(reader);
    position.z = ReadPackedFloat(reader);
}

float QuantizedData::UnpackQC(const std::array<uint8_t, 6>& packed, int32_t slot)
{
    auto quantum = static_cast<int32_t>((Load48(packed) >> (15 * slot)) & 0x7FFFu);
    // Extends the 15-bit sign: 0x7FFF has bit 0x4000 set and becomes 32767 - 32768 = -1.
    if ((quantum & 0x4000) != 0)
        quantum -= 0x8000;
    return static_cast<float>(quantum) / c_quantizeQuatScale;
}

void QuantizedData::ReadRotate(QuorvEngine::Quaternion& rotation, MyBinaryReader& reader)
{
    std::array<uint8_t, 6> packed{};
    // A read that ends early yields no turn instead of a rotation built from partial bytes.
    if (reader.Read(packed, 0, 6) != 6)
    {
        rotation = QuorvEngine::Quaternion::identity;
        return;
    }
    const float a = UnpackQC(packed, 0);
    const float b = UnpackQC(packed, 1);
    const float c = UnpackQC(packed, 2);
    const uint64_t bits = Load48(packed);
    // Damaged data can keep components whose squares pass 1; the dropped one is then taken as 0
    // rather than the root of a negative number.
    const float rest = 1.0f - (a * a + b * b + c * c);
    float d = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    if ((bits >> 47) & 1u)
        d = -d;
    // The kept components were packed in ascending index order, so d goes back into the gap they
    // left.
    switch ((bits >> 45) & 3u)
    {
        case 0: rotation = {d, a, b, c}; break;
        case 1: rotation = {a, d, b, c}; break;
        case 2: rotation = {a, b, d, c}; break;
        default: rotation = {a, b, c, d}; break;
    }
}

} // namespace BakedAnims
