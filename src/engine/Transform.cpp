/*
 * Works out world values on request by walking up the parents. Nothing is cached, so a changed
 * local field or parent shows in the next call. For x and y the local matrices are multiplied from
 * the object up to its root, and the way back inverts that product; z runs separately as an offset
 * and a scale, untouched by rotation.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace {
// A 2D affine map: p' = (a c; b d) p + (tx, ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The order matters: inner is applied to the point first, then this map.
    Affine Then(const Affine& inner) const {  // this * inner
        Affine r;
        r.a = a * inner.a + c * inner.b;
        r.b = b * inner.a + d * inner.b;
        r.c = a * inner.c + c * inner.d;
        r.d = b * inner.c + d * inner.d;
        r.tx = a * inner.tx + c * inner.ty + tx;
        r.ty = b * inner.tx + d * inner.ty + ty;
        return r;
    }
    bool Invert(Vector2 p, Vector2& out) const {
        float det = a * d - b * c;
        // A zero scale on an axis flattens the plane, so no single point maps back. out is left
        // unset and the caller must supply a fallback.
        if (std::fabs(det) < 1e-12f) return false;
        float x = p.x - tx, y = p.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

// Scales first, then rotates, then moves. With rotation 90 and scale (2, 1), the point (1, 0)
// lands at (0, 2) before the move.
Affine LocalMatrix(const Transform& t) {
    float r = t.localRotation * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * t.localScale.x;
    m.b = sn * t.localScale.x;
    m.c = -sn * t.localScale.y;
    m.d = cs * t.localScale.y;
    m.tx = t.localPosition.x;
    m.ty = t.localPosition.y;
    return m;
}

Affine WorldMatrix(const Transform& t) {
    Affine m = LocalMatrix(t);
    // Each parent goes on the left, so the object's own matrix is applied first and the root's
    // last.
    for (const Transform* p = t.parent(); p; p = p->parent()) m = LocalMatrix(*p).Then(m);
    return m;
}

// World z offset and z scale of a transform's own space: z = parent.z + parent.sz * local.z.
void WorldZ(const Transform& t, float& z, float& sz) {
    // Recurses to the root first, then adds each level on the way down. With a parent at z 10 and
    // z scale 2, a local z of 3 gives 16.
    if (const Transform* p = t.parent()) {
        WorldZ(*p, z, sz);
    } else {
        z = 0;
        sz = 1;
    }
    z += sz * t.localPosition.z;
    sz *= t.localScale.z;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject ? gameObject->parent() : nullptr;
    return p ? &p->transform : nullptr;
}

Vector3 Transform::position() const {
    Vector2 xy = {localPosition.x, localPosition.y};
    float z = localPosition.z;
    if (const Transform* p = parent()) {
        xy = WorldMatrix(*p).Apply(xy);
        float pz, psz;
        WorldZ(*p, pz, psz);
        z = pz + psz * localPosition.z;
    }
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    Vector2 local;
    Affine pm = WorldMatrix(*p);
    // Under a flattened parent only its offset is taken off, which keeps the result finite.
    if (!pm.Invert({world.x, world.y}, local)) local = {world.x - pm.tx, world.y - pm.ty};
    float pz, psz;
    WorldZ(*p, pz, psz);
    float lz = std::fabs(psz) > 1e-12f ? (world.z - pz) / psz : world.z - pz;
    localPosition = {local.x, local.y, lz};
}

// Multiplies axis by axis and ignores rotation between levels. Signs survive, which is how
// Graphic::WorldRect notices mirroring.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// A plain sum of degrees, not wrapped: 270 under 180 gives 450. Negative scales do not affect it.
float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) r += p->localRotation;
    return r;
}

Vector2 Transform::TransformPoint(Vector2 local) const { return WorldMatrix(*this).Apply(local); }

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Vector2 out;
    Affine m = WorldMatrix(*this);
    if (!m.Invert(world, out)) out = {world.x - m.tx, world.y - m.ty};
    return out;
}
