#pragma once
// The fixed numbers of the game's rules, all in one place.
#include <array>
#include <cstdint>

#include "toolkit/base/Types.h"
#include "toolkit/base/VirtualKeys.h"

namespace rules {

// The keys the game answers.
constexpr Word kRightKey = vk::Right;
constexpr Word kLeftKey = vk::Left;
constexpr Word kUpKey = vk::Up;
constexpr Word kDownKey = vk::Down;
constexpr Word kFireKey = vk::Space;

constexpr std::int32_t kSidewaysStep = 10;
constexpr std::int32_t kUpDownStep = 20;
constexpr std::int32_t kFiredBeamWidth = 70;
constexpr std::int32_t kIdleBeamWidth = 1;
constexpr std::int32_t kBeamOffsetX = 70;
constexpr std::int32_t kBeamOffsetY = 20;
// Hero and alien touch when the hero's x plus this equals the alien's x.
constexpr std::int32_t kContactDistance = 50;
constexpr std::int32_t kResetX = 40;
constexpr std::int32_t kOffBoardX = -200;

// A hit is the beam's right end equal to the alien's x plus an offset; each
// offset sends the alien to its own place.
struct Hit {
  std::int32_t offset;
  std::int32_t newX;
};
// The first alien's hit 20 past its x sends it to 0, not off the board.
constexpr std::int32_t kFirstAlienOddHitX = 0;
constexpr std::array<Hit, 5> kFirstAlienHits{
    {{0, kOffBoardX}, {10, kOffBoardX}, {20, kFirstAlienOddHitX}, {30, kOffBoardX}, {40, kOffBoardX}}};
constexpr std::array<std::int32_t, 9> kSecondAlienHitOffsets{0, 10, 20, 30, 40, 50, 60, 70, 80};
// 80 is not among them.
constexpr std::array<std::int32_t, 9> kThirdAlienHitOffsets{0, 10, 20, 30, 40, 50, 60, 70, 90};

constexpr std::int32_t kStartLives = 4;
constexpr std::uint32_t kBeamTimerPeriodMs = 1000;

// Positions have no bounds: sums wrap around like 32-bit two's complement.
constexpr std::int32_t Sum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace rules
