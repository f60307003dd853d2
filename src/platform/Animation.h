#pragma once
// Keyframed movement of an object's own (local) transform: doors opening, a barrier lifting,
// a bus stop sign swinging. A clip may also move named parts below the object (a figure's
// legs and arms in step). An Animation holds named clips and plays one at a time, in scaled
// time, so a paused game holds every animation where it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace nextstop {

// A pose at one moment; a channel left out is not driven by that key.
struct AnimationKey {
    float time = 0;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;  // Euler degrees, as designers write them
    std::optional<Vector3> scale;
    bool operator==(const AnimationKey&) const = default;
};

// Writes the pose at `t` into the object's local transform: each channel between the keys
// around `t` (position and scale linearly, rotation along the shortest arc), held at the
// first and last key outside them. Channels no key drives are left alone.
void samplePose(const std::vector<AnimationKey>& keys, GameObject& object, float t);

// The keys of one part below the animated object, named by its path of names from there
// ("Body/LegL", as GameObject::Find takes it).
struct AnimationTrack {
    std::string path;
    std::vector<AnimationKey> keys;
    bool operator==(const AnimationTrack&) const = default;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationKey> keys;  // the object's own, any order
    std::vector<AnimationTrack> tracks;

    // The object's own pose at `t`; the tracks' parts are posed by the Animation, which
    // finds them once.
    void sample(GameObject& object, float t) const { samplePose(keys, object, t); }
    bool operator==(const AnimationClip&) const = default;
};

// {"name": "Open", "length": 1, "loop": false,
//  "keys": [{"time": 0, "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1]}, ...],
//  "tracks": [{"path": "Body/LegL", "keys": [...]}, ...]}
// "length" defaults to the last key's time, "loop" to false, "tracks" to none.
template <>
struct FieldCodec<AnimationClip> {
    static std::string kind() { return "animation clip"; }
    static void read(AnimationClip& f, const Json& j, const RefResolver&);
    static Value inspect(const AnimationClip& f);
};

// A track's keys made ready for sampling every frame, as a walking figure's limbs are: each
// channel's keys in time order and its rotations turned into quaternions, once. Sampled as
// samplePose samples the keys, rotations by a normalised blend rather than the exact arc.
struct AnimationPose {
    template <class V>
    struct Channel {
        std::vector<float> times;
        std::vector<V> values;
    };
    Channel<Vector3> position, scale;
    Channel<Quaternion> rotation;

    static AnimationPose of(const std::vector<AnimationKey>& keys);
    void apply(GameObject& object, float t) const;
};

class Animation final : public Component, public Ticking {
public:
    std::vector<AnimationClip> clips;
    std::string playAutomatically;  // a clip started as the object enters the world, or ""

    // Plays the named clip from its start, unless it is the one playing now, which plays on.
    // An unknown name is logged and changes nothing.
    void Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    // The clip played last, "" if none; it stays after the clip ends.
    const std::string& lastPlayed() const { return current_; }
    // Seconds into the current clip.
    float time() const { return time_; }
    const AnimationClip* clip(std::string_view name) const;

    void onWorldEnter() override;
    void onWorldLeave() override;
    void tick(float deltaTime, float unscaledDeltaTime) override;

    static void describe(Describe<Animation>& d);

private:
    // The parts each clip's tracks move and their poses, clip by clip: made as the object
    // enters the world, and again when the clips' or their tracks' number changes.
    struct BoundTrack {
        Ref<GameObject> part;
        AnimationPose pose;
    };
    void bindTracks();
    void sampleClip(size_t clip, float t);
    size_t clipIndex(std::string_view name) const;

    std::vector<std::vector<BoundTrack>> parts_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace nextstop
