#include "app/Acak.h"

#include <cstdint>
#include <random>

namespace app {
namespace {
constexpr std::uint32_t kBenih = 0x4B414C56u;

std::mt19937 &generator()
{
    static std::mt19937 g(kBenih);
    return g;
}
} // namespace

float acak()
{
    // 24 random bits make every single-precision value k / 2^24 equally likely,
    // from 0 up to (but never reaching) 1.
    const std::uint32_t bits = generator()() >> 8;
    return float(bits) * (1.0f / 16777216.0f);
}

void resetAcak()
{
    generator().seed(kBenih);
}

} // namespace app
