#pragma once
// The two constants every wave model of Pondrix shares: 2π as the models write
// it, and the wave number built from it.

namespace ovik {

inline constexpr double kTwoPi = 6.283185307179586;

// k = 2π f / c, always in this order, so every model rounds it alike.
inline double waveNumber(double frequency, double speedOfSound) { return frequency * kTwoPi / speedOfSound; }

} // namespace ovik
