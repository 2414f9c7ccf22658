// The scrambler's readers and the little-endian cursor over arbitrary bytes.
#include <vector>

#include "foundation/files/Encrypto.h"
#include "foundation/files/MyBinaryReader.h"
#include "tests/fuzz/FuzzSupport.h"

// Feeds the input first to the scrambler's functions, with its leading bytes as start and length,
// and then to a binary reader whose operations the same bytes select, up to 256 or until a read
// fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    std::vector<uint8_t> bytes(data, data + size);
    std::span<const uint8_t> view(bytes);
    int32_t start = size > 0 ? data[0] : 0;
    Encrypto::ReadUInt32(view, start);
    Encrypto::ReadUInt16(view, start);
    Encrypto::ReadByte(view, start);
    Encrypto::ReadString(view, start, size > 1 ? data[1] : 0);
    Encrypto::EncryptoIt(bytes, start, static_cast<int32_t>(size));

    MyBinaryReader reader(view);
    // The first bytes choose the reads, so the fuzzer can steer the cursor through every path.
    for (size_t i = 0; i < size && i < 256 && !reader.Failed(); ++i)
    {
        switch (data[i] % 9)
        {
            case 0: reader.ReadFloat(); break;
            case 1: reader.ReadUInt32(); break;
            case 2: reader.ReadInt16(); break;
            case 3: reader.ReadBool(); break;
            case 4: reader.ReadString(); break;
            // The signed cast lets the cursor move backwards too: 239 leaves 5 when divided by 9
            // and becomes a step of -17.
            case 5: reader.Seek(static_cast<int8_t>(data[i]), SeekOrigin::Current); break;
            case 6: reader.Seek(data[i], SeekOrigin::Begin); break;
            case 7:
            {
                uint8_t buffer[16];
                // The remainder is at most 16, so the requested count never exceeds the buffer.
                reader.Read(buffer, 0, data[i] % 17);
                break;
            }
            default: reader.ReadByte(); break;
        }
    }
    return 0;
}
