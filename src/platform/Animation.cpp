/*
 * Reads keyframed clips from JSON, samples them at a moment and writes the result into local
 * transforms. There are two sampling paths: samplePose scans the raw keys of the animated object
 * itself, while bindTracks turns each track's keys into a sorted AnimationPose for the part it
 * moves. onWorldEnter binds the tracks, registers for ticks and may start a clip; from then on
 * tick advances time_ and sampleClip poses the object first, its parts after. Play and tick look
 * the clip up by name each time, since the public clip list may change between calls.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/Log.h"

namespace nextstop {

namespace {
// The channel's value at `t` from the keys that carry it; nothing when none does.
template <class V, class Blend>
std::optional<V> channelAt(const std::vector<AnimationKey>& keys, std::optional<Vector3> AnimationKey::*channel,
                           float t, Blend blend) {
    const AnimationKey* before = nullptr;  // latest key at or before t
    const AnimationKey* after = nullptr;   // earliest key after t
    for (auto& k : keys) {
        if (!(k.*channel)) continue;
        if (k.time <= t) {
            // With >= the later written of two keys at one time wins here, while the strict <
            // below keeps the earlier written. With keys A then B both at 1, a time before 1
            // blends towards A, and from 1 on B holds.
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    if (!before && !after) return std::nullopt;
    // Outside the keys the nearest one is blended with itself, so that blend still turns the
    // stored value into V: a rotation key holds Euler degrees but the result is a Quaternion.
    if (!before) return blend(*(after->*channel), *(after->*channel), 0.f);
    if (!after) return blend(*(before->*channel), *(before->*channel), 0.f);
    // Here before->time <= t < after->time, so the divisor is above zero and u stays below 1. Keys
    // at 1 and 3 sampled at 1.5 give 0.25.
    float u = (t - before->time) / (after->time - before->time);
    return blend(*(before->*channel), *(after->*channel), u);
}

Vector3 lerp(Vector3 a, Vector3 b, float u) { return Vector3::Lerp(a, b, u); }
// Along the shorter arc like Slerp, at a pace that differs from it by less than a degree for
// keys up to a quarter turn apart; a track's keys, written every few degrees of a limb's
// swing, are sampled for every walking figure every frame.
Quaternion nlerp(Quaternion a, Quaternion b, float u) {
    // A quaternion and its negative are the same rotation. A negative dot means the straight blend
    // would take the long way round, so b is flipped; this also keeps the blend of two unit
    // quaternions away from zero length, which could not be normalised.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u, a.w + (b.w - a.w) * u}
        .normalized();
}
// The angles become quaternions before the blend, so a key at 350 degrees followed by one at 10
// about the same axis turns 20 degrees through 0, not 340 back.
Quaternion slerpEuler(Vector3 a, Vector3 b, float u) {
    return Quaternion::Slerp(Quaternion::Euler(a), Quaternion::Euler(b), u);
}

Json vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

float number(const Json& j, const char* what) {
    if (!j.is_number()) throw FieldError(std::string(what) + ": expected a number, got " + shortJson(j));
    float v = j.get<float>();
    if (!std::isfinite(v) || v < 0) throw FieldError(std::string(what) + ": expected 0 or more, got " + shortJson(j));
    return v;
}

AnimationKey readKey(const Json& j) {
    if (!j.is_object()) throw FieldError("expected {\"time\": t, \"position\": [x, y, z], ...}, got " + shortJson(j));
    AnimationKey k;
    NoReferences none;
    bool hasTime = false;
    for (auto& [key, value] : j.items()) {
        // Points at the channel of k this entry fills; it is set only once the value has been read
        // whole.
        std::optional<Vector3>* channel = nullptr;
        if (key == "time") {
            k.time = number(value, "time");
            hasTime = true;
            continue;
        }
        if (key == "position") channel = &k.position;
        else if (key == "rotation") channel = &k.rotation;
        else if (key == "scale") channel = &k.scale;
        else throw FieldError("unknown key \"" + key + "\" (time, position, rotation, scale)");
        Vector3 v;
        try {
            FieldCodec<Vector3>::read(v, value, none);
        } catch (const FieldError& e) {
            throw FieldError(key + ": " + e.what());
        }
        *channel = v;
    }
    // A key with a time and no channel is accepted: it drives nothing, yet it counts when the
    // clip's length is taken from its keys, so it can hold the last pose longer.
    if (!hasTime) throw FieldError("time is missing");
    return k;
}

std::vector<AnimationKey> readKeys(const Json& value) {
    if (!value.is_array()) throw FieldError("keys: expected a list, got " + shortJson(value));
    std::vector<AnimationKey> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        try {
            keys.push_back(readKey(value[i]));
        } catch (const FieldError& e) {
            // Each level puts its own place in front of the message, counted from 0, so a bad
            // value in a track reads "track 1: key 2: rotation: ...".
            throw FieldError("key " + std::to_string(i) + ": " + e.what());
        }
    }
    return keys;
}

AnimationTrack readTrack(const Json& j) {
    if (!j.is_object()) throw FieldError("expected {\"path\": \"Child/Part\", \"keys\": [...]}, got " + shortJson(j));
    AnimationTrack track;
    for (auto& [key, value] : j.items()) {
        if (key == "path") {
            if (!value.is_string() || value.get<std::string>().empty())
                throw FieldError("path: expected a child's path of names, got " + shortJson(value));
            track.path = value.get<std::string>();
        } else if (key == "keys") {
            track.keys = readKeys(value);
        } else {
            throw FieldError("unknown key \"" + key + "\" (path, keys)");
        }
    }
    // Catches a missing path, as an empty one is refused above. Missing keys are allowed and leave
    // the part unmoved.
    if (track.path.empty()) throw FieldError("a track needs the path of the part it moves");
    return track;
}

Json keysJson(const std::vector<AnimationKey>& keys) {
    Json out = Json::array();
    for (auto& k : keys) {
        Json key = {{"time", k.time}};
        if (k.position) key["position"] = vec(*k.position);
        if (k.rotation) key["rotation"] = vec(*k.rotation);
        if (k.scale) key["scale"] = vec(*k.scale);
        out.push_back(std::move(key));
    }
    return out;
}
}  // namespace

AnimationPose AnimationPose::of(const std::vector<AnimationKey>& keys) {
    std::vector<const AnimationKey*> order;
    for (auto& k : keys) order.push_back(&k);
    // Stable, so that of two keys at one time the later written still wins, as in samplePose.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->time < b->time; });
    AnimationPose pose;
    // Each channel gets its own list of times, holding just the keys that carry it. Keys at 0
    // (position), 1 (rotation) and 2 (position) leave the position times 0 and 2, so at 1 the
    // position is halfway between its neighbours.
    for (const AnimationKey* k : order) {
        if (k->position) pose.position.times.push_back(k->time), pose.position.values.push_back(*k->position);
        if (k->rotation) pose.rotation.times.push_back(k->time), pose.rotation.values.push_back(Quaternion::Euler(*k->rotation));
        if (k->scale) pose.scale.times.push_back(k->time), pose.scale.values.push_back(*k->scale);
    }
    return pose;
}

namespace {
template <class V, class Blend>
std::optional<V> poseAt(const AnimationPose::Channel<V>& c, float t, Blend blend) {
    if (c.times.empty()) return std::nullopt;
    // Index of the first key later than t, so the one before it is at or before t. Times 0, 1, 1,
    // 2 at t = 1 give 3, and the blend starts from index 2, the later of the tied keys. 0 means t
    // is before the first key; the full size means no key is later.
    const size_t after = std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin();
    if (after == 0) return blend(c.values.front(), c.values.front(), 0.f);
    if (after == c.times.size()) return blend(c.values.back(), c.values.back(), 0.f);
    const float u = (t - c.times[after - 1]) / (c.times[after] - c.times[after - 1]);
    return blend(c.values[after - 1], c.values[after], u);
}
}  // namespace

// A moved part is noted for the physics, which then looks for colliders under it: a pose
// that did not change (a figure standing) is not written again.
void AnimationPose::apply(GameObject& object, float t) const {
    if (auto p = poseAt(position, t, lerp); p && *p != object.localPosition()) object.setLocalPosition(*p);
    if (auto r = poseAt(rotation, t, nlerp); r && *r != object.localRotation()) object.setLocalRotation(*r);
    if (auto s = poseAt(scale, t, lerp); s && *s != object.localScale()) object.setLocalScale(*s);
}

void samplePose(const std::vector<AnimationKey>& keys, GameObject& object, float t) {
    if (auto p = channelAt<Vector3>(keys, &AnimationKey::position, t, lerp)) object.setLocalPosition(*p);
    if (auto r = channelAt<Quaternion>(keys, &AnimationKey::rotation, t, slerpEuler)) object.setLocalRotation(*r);
    if (auto s = channelAt<Vector3>(keys, &AnimationKey::scale, t, lerp)) object.setLocalScale(*s);
}

void FieldCodec<AnimationClip>::read(AnimationClip& f, const Json& j, const RefResolver&) {
    if (!j.is_object())
        throw FieldError("expected {\"name\": ..., \"length\": ..., \"loop\": ..., \"keys\": [...]}, got " +
                         shortJson(j));
    // Built aside and moved into f at the end, so a read that throws leaves f as it was.
    AnimationClip c;
    bool hasLength = false;
    for (auto& [key, value] : j.items()) {
        if (key == "name") {
            if (!value.is_string() || value.get<std::string>().empty())
                throw FieldError("name: expected a clip name, got " + shortJson(value));
            c.name = value.get<std::string>();
        } else if (key == "length") {
            c.length = number(value, "length");
            hasLength = true;
        } else if (key == "loop") {
            if (!value.is_boolean()) throw FieldError("loop: expected true or false, got " + shortJson(value));
            c.loop = value.get<bool>();
        } else if (key == "keys") {
            c.keys = readKeys(value);
        } else if (key == "tracks") {
            if (!value.is_array()) throw FieldError("tracks: expected a list, got " + shortJson(value));
            for (size_t i = 0; i < value.size(); ++i) {
                try {
                    c.tracks.push_back(readTrack(value[i]));
                } catch (const FieldError& e) {
                    throw FieldError("track " + std::to_string(i) + ": " + e.what());
                }
            }
        } else {
            throw FieldError("unknown key \"" + key + "\" (name, length, loop, keys, tracks)");
        }
    }
    if (c.name.empty()) throw FieldError("a clip needs a name");
    // A written length of 0 is kept, which is why a flag and not the value tells whether it was
    // given. Otherwise the latest key of the object or of a track decides: own keys up to 1 and a
    // track key at 1.5 give 1.5.
    if (!hasLength) {
        for (auto& k : c.keys) c.length = std::max(c.length, k.time);
        for (auto& track : c.tracks)
            for (auto& k : track.keys) c.length = std::max(c.length, k.time);
    }
    f = std::move(c);
}

Value FieldCodec<AnimationClip>::inspect(const AnimationClip& f) {
    Json shown = {{"name", f.name}, {"length", f.length}, {"loop", f.loop}, {"keys", keysJson(f.keys)}};
    if (!f.tracks.empty()) {
        Json tracks = Json::array();
        for (auto& t : f.tracks) tracks.push_back({{"path", t.path}, {"keys", keysJson(t.keys)}});
        shown["tracks"] = std::move(tracks);
    }
    return Value::of(std::move(shown));
}

// --- Animation -----------------------------------------------------------------------------

void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Animation::clips);
    d.field("playAutomatically", &Animation::playAutomatically);
    d.property("isPlaying", &Animation::isPlaying);
    d.property("lastPlayed", &Animation::lastPlayed);
    d.method("Play", &Animation::Play);
    d.method("Stop", &Animation::Stop);
}

// The pointer leads into clips, so it holds only until that list is changed.
const AnimationClip* Animation::clip(std::string_view name) const {
    size_t i = clipIndex(name);
    return i < clips.size() ? &clips[i] : nullptr;
}

// Returns clips.size() when no clip has the name, which callers must test before indexing. Of two
// clips with one name the first is found.
size_t Animation::clipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return i;
    return clips.size();
}

// Once, not every frame: a walking figure's four limbs would be searched for by name and
// their keys sorted and converted sixty times a second. A part that is not there is named at
// once, and its track skipped.
void Animation::bindTracks() {
    parts_.assign(clips.size(), {});
    for (size_t c = 0; c < clips.size(); ++c) {
        for (const AnimationTrack& track : clips[c].tracks) {
            GameObject* part = gameObject().Find(track.path);
            if (!part)
                Log::Error("Animation on \"" + gameObject().name + "\": clip \"" + clips[c].name +
                           "\" moves \"" + track.path + "\", which is not below it");
            // A part that was not found is still entered, with a null reference: sampleClip
            // compares the number of entries with the number of tracks, and a gap would make it
            // bind again, and log again, at every sample.
            parts_[c].push_back({part, AnimationPose::of(track.keys)});
        }
    }
}

void Animation::sampleClip(size_t c, float t) {
    const AnimationClip& played = clips[c];
    played.sample(gameObject(), t);
    // parts_ matches clips and their tracks by index, so differing counts must be rebound before
    // the loop below. The outer size is tested first because parts_[c] is valid only if it agrees.
    if (parts_.size() != clips.size() || parts_[c].size() != played.tracks.size()) bindTracks();  // clips replaced
    for (const BoundTrack& track : parts_[c])
        if (GameObject* part = track.part.get()) track.pose.apply(*part, t);
}

void Animation::Play(const std::string& name) {
    const size_t index = clipIndex(name);
    if (index == clips.size()) {
        Log::Error("Animation on \"" + gameObject().name + "\": no clip named \"" + name + "\"");
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("Animation on \"" + gameObject().name + "\": cannot play on an inactive object");
        return;
    }
    // Asked again for the clip it is playing (a walk asked for every frame), it plays on.
    if (playing_ && current_ == name) return;
    // A clip that has ended or was stopped also gets here, since playing_ is false by then, and so
    // starts again from 0.
    current_ = name;
    time_ = 0;
    playing_ = true;
    sampleClip(index, 0);  // the first pose shows at once, also at time scale 0
}

// The pose, current_ and time_ stay as they are; there is no resuming, as the next Play rewinds.
void Animation::Stop() { playing_ = false; }

void Animation::onWorldEnter() {
    bindTracks();
    world().addTicking(this);
    if (!playAutomatically.empty()) Play(playAutomatically);
}

// playing_ must be cleared for a later return to the world: otherwise Play would take the
// automatic clip for one still running and return without rewinding it.
void Animation::onWorldLeave() {
    world().removeTicking(this);
    playing_ = false;
}

void Animation::tick(float deltaTime, float) {
    if (!playing_) return;
    const size_t index = clipIndex(current_);
    if (index == clips.size()) {  // the clip list was changed under it
        playing_ = false;
        return;
    }
    const AnimationClip* c = &clips[index];
    time_ += deltaTime;
    // fmod carries the overshoot into the next round: with length 1, 0.95 plus a step of 0.1 goes
    // on at 0.05. The length test keeps fmod from dividing by zero; a looping clip of length 0
    // ends at its first tick instead.
    if (c->loop && c->length > 0) {
        time_ = std::fmod(time_, c->length);
    } else if (time_ >= c->length) {
        // Cut back to the length so that a long frame still lands on the final pose: 0.95 plus 0.1
        // becomes 1. The sampleClip below runs once more after playing_ is cleared and writes that
        // pose.
        time_ = c->length;
        playing_ = false;  // the last pose holds
    }
    sampleClip(index, time_);
}

}  // namespace nextstop
