/*
 * Runs a bus through its stops as a small state machine driven by Update and delayed calls. Update
 * measures the distance to the current marker, holds the bus once it is in the window, and starts
 * the spawner once per stop. While the bus is held, each frame moves the figures and queues
 * departures, pairing every IndexAdder call with an entry in departureStops_. The first call that
 * matches the current stop advances currentIndex and rearms the flags; ChangeCams then restores
 * the driving view.
 */
#include "passengers/STopPoints.h"

#include "level/LevelOutcome.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
// Components looked up on designer objects: a missing one behaves like a missing reference.
template <class T>
T& componentOf(const Ref<GameObject>& object) {
    return *Ref<T>(object->GetComponent<T>());
}
}  // namespace

void STopPoints::Awake() {
    source = gameObject().GetComponent<AudioSource>();
    currentIndex = 0;
    passIndex = 0;
    endIndex = 0;
    once = true;
    close = true;
    rccCam->enabled = true;
    animCamer->enabled = false;
    for (auto& marker : stopPoints) marker->SetActive(false);
}

void STopPoints::Update() {
    // Every stop served: nothing left to measure.
    if (currentIndex >= static_cast<int32_t>(stopPoints.size())) return;

    std::vector<GameObject*> figures = World::current().FindGameObjectsWithTag("Human");
    GameObject& marker = *stopPoints.at(currentIndex);
    distance = Vector3::Distance(Bus->position(), marker.position());

    // At 1.6 the marker shows and departures are barred; at 1.2 the bus is held; at 0.8 neither
    // happens.
    if (distance > kWindowFar) {
        marker.SetActive(true);
        close = false;
    }
    // Nearer than the window is not standing at the stop either.
    if (!inWindow()) return;

    // Caught on the frame it enters the window, whether it has stopped or not.
    auto& body = componentOf<Rigidbody>(Bus);
    // Holding the body keeps the distance inside the window, so the code below runs again every
    // frame until departure.
    body.constraints = RigidbodyConstraints::FreezeAll;
    body.isKinematic = true;

    if (once) {
        componentOf<Animation>(door).Play("DoorOpen");
        source->PlayOneShot(shootSound);
        // At the first stop figures are due 2, 4.5, 7 and 9.5 seconds after the door opens, well
        // before a departure can fall due.
        if (endIndex <= 4) InvokeRepeating("CharacterSpawner", kFirstSpawn, kSpawnEvery);
        once = false;
    }

    rccCam->enabled = false;
    animCamer->enabled = true;

    Vector3 boardingPoint = BusPoint->position();
    for (GameObject* figure : figures) {
        Ref<GameObject> f(figure);
        componentOf<Animation>(f).Play("walk");
        // The step limit is deltaTime alone, so figures approach at one unit per second.
        figure->setPosition(Vector3::MoveTowards(figure->position(), boardingPoint, Time::deltaTime));
        // Remember whose departure this is, so a late one cannot end the next stop.
        departureStops_.push_back(currentIndex);
        // Queued for each figure on each frame, so the earliest call sets the departure time. Keep
        // one push per Invoke, or IndexAdder would read another call's stop.
        Invoke("IndexAdder", kStopSeconds);
    }

    close = true;
    marker.SetActive(false);
}

void STopPoints::CharacterSpawner() {
    if (!inWindow()) return;
    // Once the last stop is served, Update no longer refreshes distance, which may still lie in
    // the window; the index check then stops the spawning.
    if (passIndex >= static_cast<int32_t>(characters.size()) ||
        currentIndex >= static_cast<int32_t>(SpawnPoints.size()))
        return;
    spawnAt(*SpawnPoints.at(currentIndex));
}

void STopPoints::CharacterSpawner2() {
    if (!inWindow()) return;
    if (passIndex >= static_cast<int32_t>(characters.size())) return;
    spawnAt(*inSpawnPoints);
}

// Calls queued at stop 0 all carry 0. The first raises currentIndex to 1, so the rest no longer
// match and only schedule the camera change.
void STopPoints::IndexAdder() {
    // A call made directly by name, with none pending, counts for the stop being served.
    int32_t scheduledAt = currentIndex;
    if (!departureStops_.empty()) {
        scheduledAt = departureStops_.front();
        departureStops_.pop_front();
    }
    if (close && scheduledAt == currentIndex) {
        currentIndex += 1;
        componentOf<Animation>(door).Play("doorClose");
        passIndex = 0;
        endIndex = 0;
        once = true;
        // Bars further departures until Update catches the bus in a window again.
        close = false;
        // Out of time the bus stays held behind the fail panel.
        if (!LevelOutcome::timeUp) {
            auto& body = componentOf<Rigidbody>(Bus);
            body.constraints = RigidbodyConstraints::None;
            body.isKinematic = false;
        }
    }
    Invoke("ChangeCams", kCameraBackSeconds);
}

void STopPoints::ChangeCams() {
    rccCam->enabled = true;
    animCamer->enabled = false;
}

bool STopPoints::inWindow() const { return distance >= kWindowNear && distance <= kWindowFar; }

// Callers must first check passIndex against characters. LeavingSeats also reads passIndex, as the
// number of seats to empty at the terminus.
void STopPoints::spawnAt(GameObject& point) {
    World::current().Instantiate(*characters.at(passIndex), point.position(), point.rotation());
    passIndex += 1;
    endIndex += 1;
}

void STopPoints::describe(Describe<STopPoints>& d) {
    d.base<Behaviour>();
    d.field("stopPoints", &STopPoints::stopPoints);
    d.field("characters", &STopPoints::characters);
    d.field("SpawnPoints", &STopPoints::SpawnPoints);
    d.field("Bus", &STopPoints::Bus);
    d.field("door", &STopPoints::door);
    d.field("BusPoint", &STopPoints::BusPoint);
    d.field("inSpawnPoints", &STopPoints::inSpawnPoints);
    d.field("currentIndex", &STopPoints::currentIndex);
    d.field("passIndex", &STopPoints::passIndex);
    d.field("endIndex", &STopPoints::endIndex);
    d.field("once", &STopPoints::once);
    d.field("close", &STopPoints::close);
    d.field("distance", &STopPoints::distance);
    d.field("rccCam", &STopPoints::rccCam);
    d.field("animCamer", &STopPoints::animCamer);
    d.field("shootSound", &STopPoints::shootSound);
    d.field("source", &STopPoints::source);
    // These names match the strings given to Invoke and InvokeRepeating, so rename both together.
    d.method("CharacterSpawner", &STopPoints::CharacterSpawner);
    d.method("CharacterSpawner2", &STopPoints::CharacterSpawner2);
    d.method("IndexAdder", &STopPoints::IndexAdder);
    d.method("ChangeCams", &STopPoints::ChangeCams);
}

}  // namespace nextstop
