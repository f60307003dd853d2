#include "platform/Animation.h"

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
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    if (!before && !after) return std::nullopt;
    if (!before) return blend(*(after->*channel), *(after->*channel), 0.f);
    if (!after) return blend(*(before->*channel), *(before->*channel), 0.f);
    float u = (t - before->time) / (after->time - before->time);
    return blend(*(before->*channel), *(after->*channel), u);
}

Vector3 lerp(Vector3 a, Vector3 b, float u) { return Vector3::Lerp(a, b, u); }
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

void samplePose(const std::vector<AnimationKey>& keys, GameObject& object, float t) {
    if (auto p = channelAt<Vector3>(keys, &AnimationKey::position, t, lerp)) object.setLocalPosition(*p);
    if (auto r = channelAt<Quaternion>(keys, &AnimationKey::rotation, t, slerpEuler)) object.setLocalRotation(*r);
    if (auto s = channelAt<Vector3>(keys, &AnimationKey::scale, t, lerp)) object.setLocalScale(*s);
}

void FieldCodec<AnimationClip>::read(AnimationClip& f, const Json& j, const RefResolver&) {
    if (!j.is_object())
        throw FieldError("expected {\"name\": ..., \"length\": ..., \"loop\": ..., \"keys\": [...]}, got " +
                         shortJson(j));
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

const AnimationClip* Animation::clip(std::string_view name) const {
    size_t i = clipIndex(name);
    return i < clips.size() ? &clips[i] : nullptr;
}

size_t Animation::clipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return i;
    return clips.size();
}

// Once, not every frame: a walking figure's four limbs would be searched for by name
// sixty times a second. A part that is not there is named at once, and its track skipped.
void Animation::bindTracks() {
    parts_.assign(clips.size(), {});
    for (size_t c = 0; c < clips.size(); ++c) {
        for (const AnimationTrack& track : clips[c].tracks) {
            GameObject* part = gameObject().Find(track.path);
            if (!part)
                Log::Error("Animation on \"" + gameObject().name + "\": clip \"" + clips[c].name +
                           "\" moves \"" + track.path + "\", which is not below it");
            parts_[c].emplace_back(part);
        }
    }
}

void Animation::sampleClip(size_t c, float t) {
    const AnimationClip& played = clips[c];
    played.sample(gameObject(), t);
    if (parts_.size() != clips.size() || parts_[c].size() != played.tracks.size()) bindTracks();  // clips replaced
    for (size_t i = 0; i < played.tracks.size(); ++i)
        if (GameObject* part = parts_[c][i].get()) samplePose(played.tracks[i].keys, *part, t);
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
    current_ = name;
    time_ = 0;
    playing_ = true;
    sampleClip(index, 0);  // the first pose shows at once, also at time scale 0
}

void Animation::Stop() { playing_ = false; }

void Animation::onWorldEnter() {
    bindTracks();
    world().addTicking(this);
    if (!playAutomatically.empty()) Play(playAutomatically);
}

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
    if (c->loop && c->length > 0) {
        time_ = std::fmod(time_, c->length);
    } else if (time_ >= c->length) {
        time_ = c->length;
        playing_ = false;  // the last pose holds
    }
    sampleClip(index, time_);
}

}  // namespace nextstop
