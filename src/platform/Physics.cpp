#include "platform/Physics.h"

namespace nextstop {

struct Physics::Impl {};

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
void Physics::simulate(float) {}
void Physics::add(Collider&) {}
void Physics::remove(Collider&) {}
void Physics::add(Rigidbody&) {}
void Physics::remove(Rigidbody&) {}

}  // namespace nextstop
