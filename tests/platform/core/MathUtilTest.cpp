#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/MathUtil.h"

namespace Engine {
namespace {

std::array<uint32_t, 4> Bits(const glm::quat& q) {
    return {std::bit_cast<uint32_t>(q.w), std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
            std::bit_cast<uint32_t>(q.z)};
}

// Every mix of zero (either sign) and other angles, on each axis, gives glm's quaternion to the bit: the
// glm angle order, and the engine's (Z, then X, then Y, each about its unit axis).
TEST(MathUtilTest, EulerQuaternionsAreTheFullFormulasToTheBit) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-7f, 0.5f, -6.0f, 15.0f, 33.3333f, 90.0f, -95.0f,
                            180.0f, -180.0f, 270.0f, 359.99f, 720.5f, -1234.5f};
    auto engineOrder = [](const glm::vec3& d) {
        auto turn = [](float degrees, glm::vec3 axis) {
            return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
        };
        return turn(d.y, {0, 1, 0}) * turn(d.x, {1, 0, 0}) * turn(d.z, {0, 0, 1});
    };
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                const glm::vec3 degrees{x, y, z};
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                EXPECT_EQ(Bits(QuatFromGlmEuler(degrees)), Bits(glm::quat(glm::radians(degrees))));
                EXPECT_EQ(Bits(EulerToQuat(degrees)), Bits(engineOrder(degrees)));
            }
}

}  // namespace
}  // namespace Engine
