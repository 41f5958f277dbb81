/*
 * Plain values with component-wise arithmetic, passed and returned by copy. Nothing here clamps or
 * normalises, so keeping a value in range is up to the caller. Vectors start at zero, while a
 * colour starts as opaque white, which leaves the other factor unchanged when two colours are
 * multiplied.
 */
#pragma once
// Small value types shared by the whole engine: 2D/3D vectors and RGBA colours.
#include <cmath>

namespace engine
{

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison without tolerance, so results reached by different arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // With z defaulted, two coordinates give a point in the z = 0 plane.
    constexpr Vec3(float px, float py, float pz = 0.0f) : x(px), y(py), z(pz) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    // t is not limited to 0 to 1: from 0 to 10, t = 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Colour channels run from 0 to 1, as the automation channel reports them.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static Color lerp(Color p, Color q, float t)
    {
        // Alpha is blended like the other channels, and t outside 0 to 1 can push channels out of
        // their range.
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace engine
