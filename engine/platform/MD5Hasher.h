#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace QuorvEngine {

// The platform's MD5 digest (RFC 1321), one reusable context. Main thread of its owner only.
class MD5Hasher
{
public:
    static constexpr size_t c_digestLength = 16;
    using Digest = std::array<uint8_t, c_digestLength>;

    MD5Hasher();
    ~MD5Hasher();
    MD5Hasher(const MD5Hasher&) = delete;
    MD5Hasher& operator=(const MD5Hasher&) = delete;

    Digest ComputeHash(std::span<const uint8_t> bytes);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

}  // namespace QuorvEngine
