/*
 * Ties class names written as text to the C++ types that carry them. registerAllClasses is one
 * straight run of calls: two static flags go to StaticRegistry, then the component types go to
 * TypeRegistry, grouped by what they serve. resetGlobalFlags builds on it, running the whole list
 * and then asking StaticRegistry to put the start values back. Neither function keeps state of its
 * own; what they leave behind lives in the two registries. The level parts depend on the same
 * names when they write a component's "type" into a scene object.
 */
#include "content/ClassRegistry.h"

#include "platform/AdSlot.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/PointerHold.h"
#include "platform/RectTransform.h"
#include "platform/Reflection.h"
#include "platform/Rigidbody.h"
#include "platform/StaticRegistry.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/UiStrokes.h"
#include "frontend/CarRotation.h"
#include "frontend/ComingSoon.h"
#include "frontend/CustomAds.h"
#include "frontend/LanguageFCUK.h"
#include "frontend/LanguageText.h"
#include "frontend/LevelSelection.h"
#include "frontend/LoadingBar.h"
#include "frontend/MainMenu.h"
#include "frontend/ModeSelection.h"
#include "frontend/PlatformRotation.h"
#include "frontend/OptionsPanel.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/truckSelection.h"
#include "hud/Briefing.h"
#include "hud/BusHorn.h"
#include "hud/CornerWarning.h"
#include "hud/FailProbe.h"
#include "hud/FailReason.h"
#include "hud/FailWatch.h"
#include "hud/IndicatorLamp.h"
#include "hud/KeyCapText.h"
#include "hud/Instruments.h"
#include "hud/MiniMap.h"
#include "hud/OutcomeLines.h"
#include "hud/RouteProgress.h"
#include "hud/StopFeedback.h"
#include "hud/StopPointer.h"
#include "level/GuiManager.h"
#include "level/NextLevelSoon.h"
#include "level/ShowAlong.h"
#include "level/LevelBusBinder.h"
#include "level/LevelOutcome.h"
#include "level/Respawn.h"
#include "level/Rewind.h"
#include "level/TimeHandler.h"
#include "level/levelFail.h"
#include "level/rewindingShow.h"
#include "passengers/CompleteScript.h"
#include "passengers/DestroyPassenger.h"
#include "passengers/Direction.h"
#include "passengers/DoorStep.h"
#include "passengers/Gait.h"
#include "passengers/InBusPassengers.h"
#include "passengers/InBusScript.h"
#include "passengers/InBusUnLoad.h"
#include "passengers/LeavingSeats.h"
#include "passengers/STopPoints.h"
#include "passengers/WalkRound.h"
#include "passengers/Waypoints.h"
#include "state/sound.h"
#include "vehicle/Autopilot.h"
#include "vehicle/BusDriver.h"
#include "vehicle/CameraController.h"
#include "vehicle/BusSounds.h"
#include "vehicle/CarLights.h"
#include "vehicle/LampRepeater.h"
#include "vehicle/RouteSign.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/ControlSelection.h"
#include "vehicle/ControlesScript.h"
#include "vehicle/DrivingControls.h"
#include "vehicle/RoutePath.h"
#include "vehicle/fallingStones.h"
#include "vehicle/FPSDisplay.h"
#include "vehicle/GateOpen.h"
#include "vehicle/hornBlow.h"
#include "vehicle/ImpactFeel.h"
#include "vehicle/MoveVehicles.h"

namespace nextstop {

// The names are the ones scene files and the console use; renaming one breaks every file
// that mentions it. Game behaviours join this list as their subsystems arrive.
void registerAllClasses() {
    // LevelOutcome is entered by the addresses of its static members, not as a component type.
    // This has to run before play changes the flags, because the value found at registration is
    // the one a reset goes back to.
    registerStatic("LevelOutcome", "completed", &LevelOutcome::completed);
    registerStatic("LevelOutcome", "timeUp", &LevelOutcome::timeUp);
    // physics
    TypeRegistry::add<BoxCollider>("BoxCollider");
    // The template argument and the string are written separately, so the compiler can't tell when
    // they disagree: a misspelt string still builds and shows up only when something asks for the
    // class by name. Keep the letter case of the class as well, as STopPoints, levelFail and
    // truckSelection do below.
    TypeRegistry::add<SphereCollider>("SphereCollider");
    TypeRegistry::add<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::add<Rigidbody>("Rigidbody");
    // sound, motion, looks
    TypeRegistry::add<AudioSource>("AudioSource");
    // EventPart names this for two uses: a gate's "Open" clip is only listed, while a traffic
    // marker's "Shuttle" clip is also set under playAutomatically.
    TypeRegistry::add<Animation>("Animation");
    TypeRegistry::add<Tween>("Tween");
    TypeRegistry::add<Camera>("Camera");
    TypeRegistry::add<Light>("Light");
    // figureDress uses this name as the key of an override, not as a "type" value, so a rename has
    // to follow both forms.
    TypeRegistry::add<MeshRenderer>("MeshRenderer");
    // interface
    TypeRegistry::add<RectTransform>("RectTransform");
    TypeRegistry::add<Image>("Image");
    TypeRegistry::add<Text>("Text");
    TypeRegistry::add<Button>("Button");
    TypeRegistry::add<PointerHold>("PointerHold");
    TypeRegistry::add<UiStrokes>("UiStrokes");
    TypeRegistry::add<AdSlot>("AdSlot");
    // game state
    TypeRegistry::add<sound>("sound");
    // level play
    TypeRegistry::add<GuiManager>("GuiManager");
    TypeRegistry::add<NextLevelSoon>("NextLevelSoon");
    // FinishPart puts one on its inactive FinishOpen object, with the delivered notice listed
    // under "objects".
    TypeRegistry::add<ShowAlong>("ShowAlong");
    TypeRegistry::add<LevelBusBinder>("LevelBusBinder");
    TypeRegistry::add<TimeHandler>("TimeHandler");
    TypeRegistry::add<levelFail>("levelFail");
    TypeRegistry::add<Respawn>("Respawn");
    TypeRegistry::add<Rewind>("Rewind");
    TypeRegistry::add<rewindingShow>("rewindingShow");
    // passenger service
    TypeRegistry::add<STopPoints>("STopPoints");
    TypeRegistry::add<InBusScript>("InBusScript");
    TypeRegistry::add<DestroyPassenger>("DestroyPassenger");
    TypeRegistry::add<InBusPassengers>("InBusPassengers");
    TypeRegistry::add<InBusUnLoad>("InBusUnLoad");
    // Sits on the finish's trigger box, where FinishPart hands it the finish panel as
    // "levelcomplete".
    TypeRegistry::add<CompleteScript>("CompleteScript");
    // A walker gets its two pavement points through an override on this name, the right side
    // first: walker 0 is given #Walker0R, then #Walker0L.
    TypeRegistry::add<Waypoints>("Waypoints");
    TypeRegistry::add<Direction>("Direction");
    TypeRegistry::add<WalkRound>("WalkRound");
    TypeRegistry::add<Gait>("Gait");
    TypeRegistry::add<DoorStep>("DoorStep");
    TypeRegistry::add<LeavingSeats>("LeavingSeats");
    // bus and world
    TypeRegistry::add<BusSounds>("BusSounds");
    TypeRegistry::add<CarLights>("CarLights");
    TypeRegistry::add<LampRepeater>("LampRepeater");
    TypeRegistry::add<RouteSign>("RouteSign");
    TypeRegistry::add<hornBlow>("hornBlow");
    TypeRegistry::add<ControlSelection>("ControlSelection");
    TypeRegistry::add<ControlesScript>("ControlesScript");
    TypeRegistry::add<CameraController>("CameraController");
    TypeRegistry::add<BusDriver>("BusDriver");
    TypeRegistry::add<Autopilot>("Autopilot");
    TypeRegistry::add<ChaseCamera>("ChaseCamera");
    TypeRegistry::add<ImpactFeel>("ImpactFeel");
    TypeRegistry::add<DrivingControls>("DrivingControls");
    TypeRegistry::add<RoutePath>("RoutePath");
    // EventPart writes this, MoveVehicles and fallingStones into its scene objects and hands them
    // their targets as "#" references, such as "#Gate0" under "gate".
    TypeRegistry::add<GateOpen>("GateOpen");
    TypeRegistry::add<MoveVehicles>("MoveVehicles");
    TypeRegistry::add<fallingStones>("fallingStones");
    TypeRegistry::add<FPSDisplay>("FPSDisplay");
    // instruments and guidance
    TypeRegistry::add<RouteProgress>("RouteProgress");
    TypeRegistry::add<Instruments>("Instruments");
    TypeRegistry::add<MiniMap>("MiniMap");
    TypeRegistry::add<CornerWarning>("CornerWarning");
    TypeRegistry::add<StopPointer>("StopPointer");
    TypeRegistry::add<Briefing>("Briefing");
    // front end
    TypeRegistry::add<MainMenu>("MainMenu");
    TypeRegistry::add<ModeSelection>("ModeSelection");
    TypeRegistry::add<LevelSelection>("LevelSelection");
    TypeRegistry::add<truckSelection>("truckSelection");
    TypeRegistry::add<PlatformRotation>("PlatformRotation");
    TypeRegistry::add<CarRotation>("CarRotation");
    TypeRegistry::add<LanguageFCUK>("LanguageFCUK");
    TypeRegistry::add<LanguageText>("LanguageText");
    TypeRegistry::add<CustomAds>("CustomAds");
    TypeRegistry::add<OptionsPanel>("OptionsPanel");
    TypeRegistry::add<PrivacyPolicy>("PrivacyPolicy");
    TypeRegistry::add<ComingSoon>("ComingSoon");
    TypeRegistry::add<LoadingBar>("LoadingBar");
    // driver's HUD
    TypeRegistry::add<IndicatorLamp>("IndicatorLamp");
    TypeRegistry::add<BusHorn>("BusHorn");
    TypeRegistry::add<KeyCapText>("KeyCapText");
    // what the driver is told
    TypeRegistry::add<StopFeedback>("StopFeedback");
    TypeRegistry::add<OutcomeLines>("OutcomeLines");
    TypeRegistry::add<FailWatch>("FailWatch");
    TypeRegistry::add<FailProbe>("FailProbe");
    TypeRegistry::add<FailReason>("FailReason");
}

// Can be called between tests as often as needed, but only because registering again changes
// nothing. If a repeated registration recorded the flags afresh, it would take their current
// values as the start values, and the restore would then keep what the last test left.
void resetGlobalFlags() {
    // Registering first records every flag's start value, so a reset before any class was
    // ever used still knows what to go back to.
    registerAllClasses();
    // Reaches only flags that StaticRegistry knows; a new class-wide flag has to be registered
    // there, or it carries its value from one test into the next.
    StaticRegistry::restoreAll();
}

}  // namespace nextstop
