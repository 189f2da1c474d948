#pragma once

// The numbers that every frame carries. The engine reads Length and Sound; the rest belong to whoever plays the row.
enum class FrameValue {
    WalkStep = 0,        // distance per second
    AttackType = 2,      // 0: the frame deals no hit
    AttackValue = 3,     // damage or heal factor in 1/10000, or the id of the unit to spawn
    PushDistance = 4,    // before the load scale
    AttackParameter = 5, // number of targets, pierces or spawns
    LaunchAngle = 6,     // degrees
    ProjectileSpeed = 7, // before the load scale
    ProjectileRow = 8,   // -n: row n of the same animation
    Length = 9,          // ticks - 1 on a frame-by-frame row, time units on a key-frame row
    EffectRow = 10,      // -n: row n of the same animation
    EffectSize = 11,     // 1/10000
    UnderEffectRow = 12, // like EffectRow, drawn under the units
    CameraEvent = 15,
    CameraAmount = 16,   // zoom in 1/1000, or the strength of a shake
    CameraDuration = 17, // ms
    CameraHold = 18,     // ms, -1 for none
    Sound = 19,          // n above 0 plays "n.mp3"
};

// What a frame's FrameValue::CameraEvent asks of the camera.
enum class CameraEvent { ZoomAndHold = 1, Zoom = 2, Shake = 3 };

inline constexpr int frameValueCount = 20;

// A value's place in a frame's values.
constexpr int place(FrameValue value) {
    return static_cast<int>(value);
}
