#pragma once
// Expands a LevelLayout into the scene document readSceneJson reads ({"objects": [...]}):
// sun, ground and grass; a strip of asphalt with kerbs per road segment and a square at each
// corner; houses and trees on both sides, placed from the seed and kept off the road, the
// fail zones and each other; three buses from the prefab "Bus" on the lane at the start,
// facing along the road, with their start points; the camera ring; checkpoint volumes across
// the road, each with its respawn point on the lane shortly before it; the fail zones (levelFail
// over a pond); the music player; the HUD (prefab "LevelHud", wired to the buses and the
// camera ring by overrides) and the countdown; the route along the driving lane; the stops
// (prefab "BusStop" on the lane, its marker where a bus's origin is caught) and the terminus,
// where the figures walk out to a drop-off point and delivery ends the level; the figure
// templates, the stop camera and the binder that ties the stop controller to the chosen bus;
// arrow, horn and rewind volumes; a hidden frame-rate readout.
//
// Object ids a level's scripts may name: Bus0..Bus2, Start0..Start2, CameraRig, ChaseCam,
// HighCam, NearCam, Road<i> (segment i), Corner<i>, Checkpoint<i>, CheckpointPoint<i>,
// FailZone<i>, Pond<i>, HUD, Countdown, Route, Stop<i>, Terminus, TerminusSpawn, Unload, DropOff,
// DropCounter, FigureTemplates, StopCam, BusBinder, Stops, Arrow<i>, HornZone<i>, RewindZone<i>,
// FpsReadout.

#include <nlohmann/json.hpp>

#include "content/LevelLayout.h"

namespace nextstop {

nlohmann::json buildLevelScene(const LevelLayout& layout);

}  // namespace nextstop
