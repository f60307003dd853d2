#include "content/ClassRegistry.h"

#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Reflection.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace nextstop {

// The names are the ones scene files and the console use; renaming one breaks every file
// that mentions it. Game behaviours join this list as their subsystems arrive.
void registerAllClasses() {
    // physics
    TypeRegistry::add<BoxCollider>("BoxCollider");
    TypeRegistry::add<SphereCollider>("SphereCollider");
    TypeRegistry::add<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::add<Rigidbody>("Rigidbody");
    // sound, motion, looks
    TypeRegistry::add<AudioSource>("AudioSource");
    TypeRegistry::add<Animation>("Animation");
    TypeRegistry::add<Tween>("Tween");
    TypeRegistry::add<Camera>("Camera");
    TypeRegistry::add<MeshRenderer>("MeshRenderer");
    // interface
    TypeRegistry::add<RectTransform>("RectTransform");
    TypeRegistry::add<Image>("Image");
    TypeRegistry::add<Text>("Text");
    TypeRegistry::add<Button>("Button");
}

}  // namespace nextstop
