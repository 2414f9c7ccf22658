#include "engine/platform/MD5Hasher.h"

#include <openssl/evp.h>

namespace QuorvEngine {

struct MD5Hasher::Context
{
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
};

MD5Hasher::MD5Hasher() : m_context(std::make_unique<Context>()) {}

MD5Hasher::~MD5Hasher() = default;

MD5Hasher::Digest MD5Hasher::ComputeHash(std::span<const uint8_t> bytes)
{
    Digest digest{};
    unsigned int length = 0;
    // Only running out of memory makes these fail; the digest then stays zero and no file checks.
    if (m_context->digest != nullptr && EVP_DigestInit_ex(m_context->digest, EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(m_context->digest, bytes.data(), bytes.size()) == 1)
        EVP_DigestFinal_ex(m_context->digest, digest.data(), &length);
    return digest;
}

}  // namespace QuorvEngine
