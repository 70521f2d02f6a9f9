#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Axes follow the usual engine convention: +X right, +Y up, +Z forward (left-handed).
// Euler angles are in degrees and applied Z first, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)
// glm's own angle order, glm::quat(glm::radians(degrees)), to the bit; the sine and cosine of a zero half
// angle are taken as the 0 and 1 they are, which saves most of the work for poses that leave angles at zero.
glm::quat QuatFromGlmEuler(const glm::vec3& degrees);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

inline constexpr glm::vec3 Vec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 Vec3Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Vec3Right{1.0f, 0.0f, 0.0f};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static Color FromHex(uint32_t rgb, float alpha = 1.0f) {
        return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha);
    }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);

}  // namespace Engine
