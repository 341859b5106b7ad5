/*
 * Sets up scenes of box colliders for the physics tests: a TestWorld with a Physics2D bound to its
 * world, so a test can place boxes and query them at once.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "tests/engine/core/TestWorld.h"

// A test world with helpers to place box colliders.
struct PhysicsWorld : TestWorld {
    eng::Physics2D physics{world};

    PhysicsWorld() { eng::RegisterPhysicsComponents(world.registry()); }

    // Position, rotation and scale are local to `parent`, so a parent's own transform comes on top
    // of them. Rotation is in degrees.
    eng::Ref<eng::BoxCollider2D> Box(const std::string& name, eng::Vec3 position, eng::Vec2 size,
                                     const eng::Ref<eng::GameObject>& parent = {},
                                     float rotation = 0, eng::Vec3 scale = {1, 1, 1}) {
        auto object = world.CreateObject(name, parent);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalRotation(rotation);
        object->transform().SetLocalScale(scale);
        auto collider = object->AddComponent<eng::BoxCollider2D>();
        collider->SetSize(size);
        return collider;
    }
};

inline std::string NameOf(const eng::Ref<eng::BoxCollider2D>& collider) {
    return collider->gameObject().name();
}
