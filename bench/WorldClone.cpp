#include "WorldClone.h"

#include <box2d/box2d.h>

#include <vector>

namespace bench {

std::unordered_map<const b2Body*, b2Body*> cloneWorld(b2World& from, b2World& to) {
    std::unordered_map<const b2Body*, b2Body*> map;
    // Box2D puts new bodies, fixtures and joints at the front of its lists: create them oldest
    // first so that the copy walks its lists in the same order as the original.
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* src = *it;
        b2BodyDef d;
        d.type = src->GetType();
        d.position = src->GetPosition();
        d.angle = src->GetAngle();
        d.linearVelocity = src->GetLinearVelocity();
        d.angularVelocity = src->GetAngularVelocity();
        d.linearDamping = src->GetLinearDamping();
        d.angularDamping = src->GetAngularDamping();
        d.gravityScale = src->GetGravityScale();
        d.fixedRotation = src->IsFixedRotation();
        d.bullet = src->IsBullet();
        d.awake = src->IsAwake();
        d.enabled = src->IsEnabled();
        b2Body* dst = to.CreateBody(&d);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto fit = fixtures.rbegin(); fit != fixtures.rend(); ++fit) {
            b2Fixture* f = *fit;
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            dst->CreateFixture(&fd);
        }
        if (d.type == b2_dynamicBody) {
            b2MassData md;
            src->GetMassData(&md);
            dst->SetMassData(&md);
        }
        map[src] = dst;
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    for (auto jit = joints.rbegin(); jit != joints.rend(); ++jit) {
        b2Joint* j = *jit;
        b2Body* a = map[j->GetBodyA()];
        b2Body* b = map[j->GetBodyB()];
        switch (j->GetType()) {
            case e_revoluteJoint: {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = r->GetCollideConnected();
                to.CreateJoint(&d);
                break;
            }
            case e_weldJoint: {
                auto* w = static_cast<b2WeldJoint*>(j);
                b2WeldJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = w->GetLocalAnchorA();
                d.localAnchorB = w->GetLocalAnchorB();
                d.referenceAngle = w->GetReferenceAngle();
                d.stiffness = w->GetStiffness();
                d.damping = w->GetDamping();
                d.collideConnected = w->GetCollideConnected();
                to.CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* s = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = s->GetLocalAnchorA();
                d.localAnchorB = s->GetLocalAnchorB();
                d.length = s->GetLength();
                d.minLength = s->GetMinLength();
                d.maxLength = s->GetMaxLength();
                d.stiffness = s->GetStiffness();
                d.damping = s->GetDamping();
                d.collideConnected = s->GetCollideConnected();
                to.CreateJoint(&d);
                break;
            }
            default:
                break;
        }
    }
    return map;
}

}  // namespace bench
