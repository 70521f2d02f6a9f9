#include "platform/core/MathUtil.h"

#include <cmath>

namespace Engine {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

namespace {

// AngleAxis about a unit axis, which normalising leaves as it is, with the sine and cosine of a zero half
// angle taken as the zero and 1 they are.
glm::quat TurnAbout(float degrees, const glm::vec3& unitAxis) {
    const float half = glm::radians(degrees) * 0.5f;
    if (half == 0.0f) return glm::quat(1.0f, unitAxis * half);
    return glm::quat(std::cos(half), unitAxis * std::sin(half));
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    return TurnAbout(d.y, Vec3Up) * TurnAbout(d.x, Vec3Right) * TurnAbout(d.z, Vec3Forward);
}

namespace {

// The cosine and sine of a half angle; a zero's are 1 and that zero.
void HalfTurn(float degrees, float& c, float& s) {
    const float half = glm::radians(degrees) * 0.5f;
    if (half == 0.0f) {
        c = 1.0f;
        s = half;
    } else {
        c = std::cos(half);
        s = std::sin(half);
    }
}

}  // namespace

glm::quat QuatFromGlmEuler(const glm::vec3& degrees) {
    float cx, sx, cy, sy, cz, sz;
    HalfTurn(degrees.x, cx, sx);
    HalfTurn(degrees.y, cy, sy);
    HalfTurn(degrees.z, cz, sz);
    // The products in glm's order, so every rounding is the same.
    return glm::quat(cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                     cx * cy * sz - sx * sy * cz);
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Rotation matrix of R = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row]
    float sinX = -m[2][1];
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 359.9999f) r = 0.0f;
        return r;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
