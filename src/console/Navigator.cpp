/*
 * Resolves a parsed expression to a Place, one step at a time. locate gets a starting Place from
 * root, then feeds each Place to step, which reads its value and finds the next one by index or
 * through member and objectMember. Statics, fields, object properties and methods yield Places
 * that point at the member itself, while lists, plain data and references yield Places holding a
 * value. A name that resolves to nothing throws ConsoleError, with the path walked so far as its
 * text.
 */
#include "console/Navigator.h"

#include <algorithm>
#include <array>

#include "console/ConsoleError.h"
#include "console/MemberLookup.h"
#include "console/ObjectProperties.h"
#include "platform/StaticRegistry.h"
#include "platform/World.h"

namespace nextstop {

namespace {
Place valuePlace(std::string text, Value v) {
    Place p;
    p.text = std::move(text);
    p.value = std::move(v);
    return p;
}

// Keeps the addresses of the component and its description instead of a value, so the Place is
// usable only while the component lives.
Place fieldPlace(std::string text, Component& c, const FieldInfo& f) {
    Place p;
    p.kind = Place::Kind::Field;
    p.text = std::move(text);
    p.component = &c;
    p.field = &f;
    return p;
}

Place methodPlace(std::string text, Component& c, const MethodInfo& m) {
    Place p;
    p.kind = Place::Kind::Method;
    p.text = std::move(text);
    p.component = &c;
    p.method = &m;
    return p;
}

// `.x` of a position, `.a` of a colour: read-only views into a list of numbers.
std::optional<size_t> axis(const std::string& name) {
    // Position and colour letters share indexes: both .x and .r give element 0, and .a gives
    // element 3.
    static constexpr std::array<std::pair<const char*, size_t>, 8> kAxes = {
        {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3}, {"r", 0}, {"g", 1}, {"b", 2}, {"a", 3}}};
    for (auto& [n, i] : kAxes)
        if (name == n) return i;
    return std::nullopt;
}
}  // namespace

Place Navigator::locate(const Expression& e) const {
    // root sets this to 1 when it has already used the first step for a static member; otherwise
    // the loop starts at step 0.
    size_t next = 0;
    Place here = root(e, next);
    for (; next < e.steps.size(); ++next) here = step(here, e.steps[next]);
    // Checked only after the whole path is walked, because the brackets belong to the last step.
    if (e.hasArguments && here.kind != Place::Kind::Method)
        throw ConsoleError(here.text + " is not a method, so it takes no ( )");
    return here;
}

Place Navigator::root(const Expression& e, size_t& next) const {
    if (e.objectRoot) {
        // Spaces in a quoted name are kept in messages as written.
        return valuePlace("@" + e.root, Value::link(lookup_.find(e.root)));
    }
    const bool firstIsMember = !e.steps.empty() && !e.steps[0].isIndex;
    // A static member wins over an instance member of the same name. Writing Class#0.name skips
    // this and goes to the instance.
    if (firstIsMember && !e.instance) {
        if (StaticMember* m = StaticRegistry::find(e.root, e.steps[0].member)) {
            next = 1;
            Place p;
            p.kind = Place::Kind::Static;
            p.text = e.root + "." + m->name;
            p.member = m;
            return p;
        }
    }
    const TypeInfo* type = TypeRegistry::find(e.root);
    if (!type) {
        // A class may have static members but no type description, so the two registries are both
        // asked before the class is called unknown.
        if (!StaticRegistry::hasOwner(e.root)) throw ConsoleError("unknown class \"" + e.root + "\"");
        if (!firstIsMember) throw ConsoleError(e.root + " needs a member, as " + e.root + ".name");
        throw ConsoleError("unknown member: " + e.root + " has no member \"" + e.steps[0].member + "\"");
    }
    if (firstIsMember) {
        const std::string& m = e.steps[0].member;
        // Checked before looking for an instance, so a misspelt member is reported as such even
        // when no instance is live. Object properties count too, because a component reference
        // also reaches its object.
        if (!MemberLookup::of(*type, m) && !type->method(m) && !ObjectProperties::has(m))
            throw ConsoleError("unknown member: " + e.root + " has no member \"" + m + "\"");
    }
    return instance(e, *type);
}

Place Navigator::instance(const Expression& e, const TypeInfo& type) const {
    std::vector<Component*> live;
    for (auto& o : world_.objects()) {
        // Objects already marked for destruction are not counted, so the instance numbers after
        // them move down.
        if (o->destroyPending()) continue;
        for (auto& c : o->components())
            if (c->typeInfo() == &type) live.push_back(c.get());
    }
    // The loop above collects by object, so sorting is what makes Class#k follow creation order.
    std::sort(live.begin(), live.end(),
              [](Component* a, Component* b) { return a->creationOrder() < b->creationOrder(); });
    size_t k = e.instance.value_or(0);
    std::string text = e.root + (e.instance ? "#" + std::to_string(k) : "");
    // With two live instances, #0 and #1 are valid and #2 throws. Without a number k is 0, so this
    // fails only when none is live.
    if (k >= live.size()) {
        if (live.empty()) throw ConsoleError("no live " + e.root + " in the running scene");
        throw ConsoleError("no " + text + ": " + std::to_string(live.size()) + " live, counted from 0");
    }
    return valuePlace(text, Value::link(&live[k]->gameObject(), live[k]));
}

Place Navigator::step(const Place& here, const Expression::Step& s) const {
    // Must come before read(), since a method is to be called and has no value to step through.
    if (here.kind == Place::Kind::Method) throw ConsoleError(here.text + " is a method; nothing can follow it");
    Value v = here.read();
    if (!s.isIndex) return member(here, v, s.member);

    std::string text = here.text + "[" + std::to_string(s.index) + "]";
    size_t size = 0;
    // An indexable value comes in two forms, a list of Values or a JSON array, and each keeps its
    // own element type below.
    if (v.kind == Value::Kind::List) size = v.list.size();
    else if (v.kind == Value::Kind::Plain && v.plain.is_array()) size = v.plain.size();
    else throw ConsoleError(here.text + " is not a list");
    if (s.index >= size)
        throw ConsoleError(text + " is past the end of a list of " + std::to_string(size));
    if (v.kind == Value::Kind::List) return valuePlace(text, v.list[s.index]);
    return valuePlace(text, Value::of(v.plain[s.index]));
}

Place Navigator::member(const Place& here, const Value& v, const std::string& name) const {
    std::string text = here.text + "." + name;
    if (v.kind == Value::Kind::Link) {
        // Only a reference without an object is refused here; one without a component goes on to
        // the object's members.
        if (!v.object) throw ConsoleError(here.text + " is null, so it has no \"" + name + "\"");
        if (v.component) {
            const TypeInfo* t = v.component->typeInfo();
            if (t) {
                // The component's own fields, properties and methods come before anything on its
                // object, so they hide object members of the same name.
                if (const FieldInfo* f = MemberLookup::of(*t, name)) return fieldPlace(text, *v.component, *f);
                if (const MethodInfo* m = t->method(name)) return methodPlace(text, *v.component, *m);
            }
        }
        // A component reference also reaches its object: `timerTxt.activeInHierarchy`.
        return objectMember(here, *v.object, name);
    }
    if (v.kind == Value::Kind::Plain) {
        const Json& j = v.plain;
        if (j.is_object() && j.contains(name)) return valuePlace(text, Value::of(j[name]));
        // The bounds test makes .z of a two-number list fall through to the unknown member error
        // instead of reading past the end.
        if (auto i = axis(name); i && j.is_array() && *i < j.size() && j[*i].is_number())
            return valuePlace(text, Value::of(j[*i]));
    }
    throw ConsoleError("unknown member: " + here.text + " has no member \"" + name + "\"");
}

Place Navigator::objectMember(const Place& here, GameObject& o, const std::string& name) const {
    std::string text = here.text + "." + name;
    // The order decides which meaning a name gets: object property, then class name, then a
    // component's field or property, then a method.
    if (ObjectProperties::has(name)) {
        Place p;
        p.kind = Place::Kind::ObjectProperty;
        p.text = text;
        p.object = &o;
        p.property = name;
        return p;
    }
    // A known class name is final: if the object lacks that component this throws, and no field of
    // the same name is tried.
    if (TypeRegistry::find(name)) {
        Component* c = MemberLookup::componentOfType(o, name);
        if (!c) throw ConsoleError("\"" + o.name + "\" has no " + name);
        return valuePlace(text, Value::link(&o, c));
    }
    const FieldInfo* f = nullptr;
    if (Component* c = MemberLookup::componentWith(o, name, &f)) return fieldPlace(text, *c, *f);
    // Reached only when no component has such a field, so a field on a later component beats a
    // method on an earlier one.
    for (auto& c : o.components())
        if (const TypeInfo* t = c->typeInfo())
            if (const MethodInfo* m = t->method(name)) return methodPlace(text, *c, *m);
    throw ConsoleError("unknown member: \"" + o.name + "\" has no member \"" + name + "\"");
}

}  // namespace nextstop
