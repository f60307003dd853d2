#include "hud/StopFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/TextTable.h"
#include "passengers/LeavingSeats.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace nextstop {

namespace {
void show(Text& text, const std::string& wanted) {
    if (text.text != wanted) text.text = wanted;
}

bool listed(const std::vector<Handle>& list, Handle h) { return std::find(list.begin(), list.end(), h) != list.end(); }
}  // namespace

// After the bus binder's Awake, so the stop controller holds the chosen bus.
void StopFeedback::Start() {
    World& world = World::current();
    stops_ = world.FindObjectOfType<STopPoints>();
    if (!stops_) return;
    if (GameObject* bus = stops_->Bus.get()) boarding_ = bus->GetComponentInChildren<InBusScript>();
    for (LeavingSeats* seats : world.FindObjectsOfType<LeavingSeats>())
        if (seats->stops == stops_.get()) terminus_ = seats->terminus;
}

void StopFeedback::Update() {
    STopPoints* stops = stops_.get();
    if (!stops) return;
    const double now = Time::time;
    // The very list the controller walked this frame.
    const std::vector<GameObject*> figures = World::current().FindGameObjectsWithTag("Human");
    const bool wasHeld = clock_.held();
    clock_.follow(*stops, !figures.empty(), now);
    if (clock_.held() && !wasHeld) beginHold(figures);
    if (clock_.held()) countBoarded();

    const bool wanted = clock_.held() && !covered();
    if (wanted != shown_) {
        card->SetActive(wanted);
        shown_ = wanted;
    }
    if (!wanted) return;
    const double left = std::max(0.0, clock_.departure() - now);
    show(*title, headline(left));
    bar->fillAmount = clock_.progress(now);
    show(*seconds, TextTable::format("fb.stop.seconds", {std::to_string(static_cast<int>(std::ceil(left)))}));
}

bool StopFeedback::covered() const {
    return std::any_of(coveredBy.begin(), coveredBy.end(), [](const Ref<GameObject>& panel) {
        const GameObject* p = panel.get();
        return p && p->activeInHierarchy();
    });
}

void StopFeedback::beginHold(const std::vector<GameObject*>& figures) {
    before_.clear();
    boarded_.clear();
    for (GameObject* f : figures) before_.push_back(f->handle());
}

// Counted as they come in at the door; they stay counted when boarding ends and they go.
void StopFeedback::countBoarded() {
    InBusScript* boarding = boarding_.get();
    if (!boarding) return;
    for (const Ref<GameObject>& figure : boarding->incoming) {
        const Handle h = figure.handle();
        if (!listed(before_, h) && !listed(boarded_, h)) boarded_.push_back(h);
    }
}

std::string StopFeedback::headline(double left) const {
    if (left <= kClosingSeconds) return TextTable::text("fb.stop.closing");
    const STopPoints& stops = *stops_;
    // The stop's own passengers: one per template, where the stop has a spawn point.
    const int32_t total = stops.currentIndex < static_cast<int32_t>(stops.SpawnPoints.size())
                              ? static_cast<int32_t>(stops.characters.size())
                              : 0;
    const bool alighting = terminus_ && *terminus_ == clock_.stop();
    // At the terminus each figure the controller sends out of the door is one passenger off.
    const int32_t done = std::min(total, alighting ? stops.passIndex : static_cast<int32_t>(boarded_.size()));
    if (done >= total) return TextTable::text(alighting ? "fb.stop.all_off" : "fb.stop.all_aboard");
    return TextTable::format(alighting ? "fb.stop.alighting" : "fb.stop.boarding",
                             {std::to_string(done), std::to_string(total)});
}

void StopFeedback::describe(Describe<StopFeedback>& d) {
    d.base<Behaviour>();
    d.field("card", &StopFeedback::card);
    d.field("title", &StopFeedback::title);
    d.field("bar", &StopFeedback::bar);
    d.field("seconds", &StopFeedback::seconds);
    d.field("coveredBy", &StopFeedback::coveredBy);
}

}  // namespace nextstop
