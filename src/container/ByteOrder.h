#pragma once
// Fixed-width numbers read from raw file bytes in a stated byte order, and
// four-character codes compared as containers store them.

#include <bit>
#include <cstdint>
#include <cstring>

inline uint16_t pmBe16(const void *data)
{
    const auto *p = static_cast<const unsigned char *>(data);
    return uint16_t(p[0] << 8 | p[1]);
}

inline uint32_t pmBe32(const void *data)
{
    const auto *p = static_cast<const unsigned char *>(data);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline uint64_t pmBe64(const void *data)
{
    return uint64_t(pmBe32(data)) << 32 | pmBe32(static_cast<const unsigned char *>(data) + 4);
}

inline uint16_t pmLe16(const void *data)
{
    const auto *p = static_cast<const unsigned char *>(data);
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t pmLe32(const void *data)
{
    const auto *p = static_cast<const unsigned char *>(data);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t pmLe64(const void *data)
{
    return uint64_t(pmLe32(data)) | uint64_t(pmLe32(static_cast<const unsigned char *>(data) + 4)) << 32;
}

inline float pmLeFloat(const void *data)
{
    return std::bit_cast<float>(pmLe32(data));
}

inline double pmLeDouble(const void *data)
{
    return std::bit_cast<double>(pmLe64(data));
}

inline float pmBeFloat(const void *data)
{
    return std::bit_cast<float>(pmBe32(data));
}

inline double pmBeDouble(const void *data)
{
    return std::bit_cast<double>(pmBe64(data));
}

// True when the four characters at `data` are the first four of `code`.
inline bool pmIsCode(const void *data, const char *code)
{
    return std::memcmp(data, code, 4) == 0;
}

// True when the four characters at `data`, with ASCII letters upper-cased,
// are `code` (given in upper case).
inline bool pmIsCodeAnyCase(const void *data, const char *code)
{
    const auto *p = static_cast<const unsigned char *>(data);
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = (p[i] >= 'a' && p[i] <= 'z') ? (unsigned char)(p[i] - 'a' + 'A') : p[i];
        if (c != (unsigned char)code[i])
            return false;
    }
    return true;
}
