#include "platform/win/Widening.h"

#include <array>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WIDENING_X86 1
#endif

namespace platform::win {
namespace {

constexpr QRgb kOpaqueAlpha = 0xFF000000;

void widen24Plain(const std::uint8_t* in, QRgb* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, in += 3)
        out[i] = opaqueFromBgr(in);
}

void widen32Plain(const std::uint8_t* in, QRgb* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, in += 4)
        out[i] = opaqueFromBgr(in);
}

#ifdef WIDENING_X86
// Eight pixels of 24 bits at a time: their 24 bytes spread over the two halves of a register
// (twelve bytes each) and each half's bytes shuffled into four 32-bit pixels. Each load takes 32
// bytes, so the last eight pixels of a run or more go the plain way, reading nothing past the run.
__attribute__((target("avx2"))) void widen24Avx2(
    const std::uint8_t* in, QRgb* out, std::size_t count)
{
    const __m256i spread = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
    const __m256i shuffle = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,
        0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kOpaqueAlpha));
    std::size_t i = 0;
    for (; i + 11 <= count; i += 8, in += 24) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        const __m256i pixels
            = _mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, spread), shuffle);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(pixels, alpha));
    }
    widen24Plain(in, out + i, count - i);
}

__attribute__((target("avx2"))) void widen32Avx2(
    const std::uint8_t* in, QRgb* out, std::size_t count)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(kOpaqueAlpha));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8, in += 32) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(pixels, alpha));
    }
    widen32Plain(in, out + i, count - i);
}

// Sixteen pixels of 24 bits at a time: their 48 bytes loaded (no more) and each byte put in its
// place among sixteen 32-bit pixels by one permutation.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void widen24Vbmi(
    const std::uint8_t* in, QRgb* out, std::size_t count)
{
    alignas(64) std::array<std::uint8_t, 64> places {};
    for (std::size_t pixel = 0; pixel < 16; ++pixel) {
        for (std::size_t byte = 0; byte < 3; ++byte)
            places[4 * pixel + byte] = static_cast<std::uint8_t>(3 * pixel + byte);
    }
    const __m512i permutation = _mm512_load_si512(places.data());
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(kOpaqueAlpha));
    constexpr __mmask64 kBytes = (__mmask64 { 1 } << 48) - 1;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16, in += 48) {
        const __m512i bytes = _mm512_maskz_loadu_epi8(kBytes, in);
        _mm512_storeu_si512(out + i,
            _mm512_or_si512(
                _mm512_maskz_permutexvar_epi8(~__mmask64 { 0 }, permutation, bytes), alpha));
    }
    widen24Plain(in, out + i, count - i);
}
#endif

} // namespace

std::span<const Widen> widenings24()
{
    static const std::vector<Widen> ways = [] {
        std::vector<Widen> found;
#ifdef WIDENING_X86
        if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw"))
            found.push_back(widen24Vbmi);
        if (__builtin_cpu_supports("avx2"))
            found.push_back(widen24Avx2);
#endif
        found.push_back(widen24Plain);
        return found;
    }();
    return ways;
}

std::span<const Widen> widenings32()
{
    static const std::vector<Widen> ways = [] {
        std::vector<Widen> found;
#ifdef WIDENING_X86
        if (__builtin_cpu_supports("avx2"))
            found.push_back(widen32Avx2);
#endif
        found.push_back(widen32Plain);
        return found;
    }();
    return ways;
}

} // namespace platform::win
