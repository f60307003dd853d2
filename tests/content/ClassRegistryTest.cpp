/*
 * Checks that registering the game's classes makes the built-in components creatable by name, and
 * that doing it twice is harmless.
 */
#include "content/ClassRegistry.h"

#include <gtest/gtest.h>

#include "platform/Reflection.h"

namespace nextstop {
namespace {

TEST(ClassRegistryTest, RegistersTheBuiltInComponentsUnderTheirFileNames) {
    registerAllClasses();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody", "AudioSource",
                             "Animation", "Tween", "Camera", "MeshRenderer", "RectTransform", "Image", "Text",
                             "Button"}) {
        // A missing name must end the test at the next line, since the checks after it read
        // through the pointer.
        const TypeInfo* type = TypeRegistry::find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name, name);
        EXPECT_TRUE(type->create) << name << " must be creatable from a scene file";
    }
}

TEST(ClassRegistryTest, CallingAgainChangesNothing) {
    registerAllClasses();
    // Taken after a first call, so the comparison shows only what the second one changes.
    auto before = TypeRegistry::all();
    registerAllClasses();
    EXPECT_EQ(TypeRegistry::all(), before);
}

}  // namespace
}  // namespace nextstop
