#pragma once
// Expands a LevelLayout into the scene document readSceneJson reads ({"objects": [...]}):
// the sun, sky and fog of the level's hour; ground and grass; the roads (RoadPart: asphalt
// with kerbs laid along the road's curve, decks, embankments, bridges with railings, other
// streets, side streets closed by a wall); the roadside of each stretch's theme, every solid
// thing a collider, placed from the seed and kept off the roads, the stops, the events, the
// fail zones and each other (RoadsidePart); a wall round the ground's edge except where a fail
// zone reaches it (EdgePart); three buses from the prefab "Bus" on the lane at the start,
// facing along the road, with their start points; the camera ring; checkpoint volumes across
// the road, each with its respawn point on the lane shortly before it; the fail zones (levelFail
// over a pond); the music player; the HUD (prefab "LevelHud", wired to the buses and the
// camera ring by overrides; its promotion panel is the front end's prefab "PromoPanel", moved
// to the bottom-right corner, below the pause and completion panels, so that their buttons
// stay free) and the countdown; the route along the driving lane; the stops
// (StopPart: prefab "BusStop" on the lane, its marker where a bus's origin is caught and its
// beacon over the stop being served, between guides that lead a bus past the marker, in a
// bay off the lane for a bay stop) and the terminus,
// where the passengers step out of the chosen bus's door, each leaving its seat, and walk to
// a drop-off point on the pavement, and delivery ends the level; the figure templates (each
// walks round a bus caught facing the wrong way), the stop camera and the binder that ties
// the stop controller to the chosen bus;
// arrow, horn and rewind volumes; walkers crossing between two pavements; gated side
// entrances the bus opens by coming near; parked traffic (prefab "TrafficCar") called and sent
// away by marker bodies looping through a volume; rockfalls of kinematic rocks above a hillside,
// released by a volume across the road before them and caught by a wall short of the kerb; a
// hidden frame-rate readout.
//
// Object ids a level's scripts may name: Bus0..Bus2, Start0..Start2, CameraRig, ChaseCam,
// HighCam, NearCam, Road<i> (piece i along the curve), Street<k>Road<i>, SideStreet<i>L/R,
// Checkpoint<i>, CheckpointPoint<i>,
// FailZone<i>, Pond<i>, HUD, Countdown, Route, Stop<i>, Terminus, TerminusSpawn, Unload, DropOff,
// DropCounter, FigureTemplates, StopCam, BusBinder, Stops, Arrow<i>, HornZone<i>, RewindZone<i>,
// Walker<i> (its waypoints Walker<i>L and Walker<i>R), Gate<i>, GateLeaf<i>, GateOpener<i>,
// Traffic<i> (the volume), Traffic<i>Car0/1, Traffic<i>Marker<tag>, Hill<i>, CatchWall<i>,
// Rock<i>_<k>, Rockfall<i> (the volume), FpsReadout.

#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelLayout.h"

namespace nextstop {

// `route` is the number the HUD's map caption names the route by; without one it names the free drive.
nlohmann::json buildLevelScene(const LevelLayout& layout, const std::string& route = "");

}  // namespace nextstop
