#pragma once
// Class-wide values the console reads and writes by name: the game's global flags
// (`static inline` members such as GuiManager::steer) and the runtime's own values
// (Time.timeScale, Scene.name). A flag is registered once with its class name and member
// name; its field type's FieldCodec reads and shows it, as for any described field.
//
//     registerStatic("levelFail", "slider", &levelFail::slider);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"

namespace nextstop {

class StaticMember {
public:
    StaticMember(std::string owner, std::string name) : owner(std::move(owner)), name(std::move(name)) {}
    virtual ~StaticMember() = default;
    virtual Value inspect() const = 0;
    // Throws FieldError when the value does not fit, or when the member is read-only.
    virtual void read(const Json& j, const RefResolver& r) = 0;
    // Back to the value it had when registered (process start for the game's flags).
    virtual void restore() {}

    const std::string owner;
    const std::string name;
};

namespace detail {
template <class F>
class StaticField final : public StaticMember {
public:
    StaticField(std::string owner, std::string name, F* member)
        : StaticMember(std::move(owner), std::move(name)), member_(member), initial_(*member) {}
    Value inspect() const override { return FieldCodec<F>::inspect(*member_); }
    void read(const Json& j, const RefResolver& r) override { FieldCodec<F>::read(*member_, j, r); }
    void restore() override { *member_ = initial_; }

private:
    F* member_;
    F initial_;
};

class ComputedStatic final : public StaticMember {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Json&, const RefResolver&)>;
    ComputedStatic(std::string owner, std::string name, Getter get, Setter set)
        : StaticMember(std::move(owner), std::move(name)), get_(std::move(get)), set_(std::move(set)) {}
    Value inspect() const override { return get_(); }
    void read(const Json& j, const RefResolver& r) override {
        if (!set_) throw FieldError(owner + "." + name + " is read-only");
        set_(j, r);
    }

private:
    Getter get_;
    Setter set_;
};
}  // namespace detail

class StaticRegistry {
public:
    // Registering the same owner and name again keeps the first entry, like TypeRegistry.
    template <class F>
    static void add(std::string owner, std::string name, F* member) {
        store(std::make_unique<detail::StaticField<F>>(std::move(owner), std::move(name), member));
    }
    // A value worked out on each read; without a setter it is read-only.
    static void addComputed(std::string owner, std::string name, detail::ComputedStatic::Getter get,
                            detail::ComputedStatic::Setter set = {});

    static StaticMember* find(std::string_view owner, std::string_view name);
    static bool hasOwner(std::string_view owner);
    // Every registered flag back to its registered value: a fresh start for each test.
    static void restoreAll();

private:
    static void store(std::unique_ptr<StaticMember> member);
};

template <class F>
void registerStatic(std::string owner, std::string name, F* member) {
    StaticRegistry::add(std::move(owner), std::move(name), member);
}

}  // namespace nextstop
