/*
 * Keeps a tree of model parts and the cached world copies of their geometry. A parent lists its
 * children in a fixed table, and the attached flag decides whether a listed child inherits the
 * parent's transform. A part's chain is its root's base matrix followed, from the root down, by
 * each part's yaw, pitch, extra and local matrices. Each is held twice: the full matrix for
 * points, and a rotation-only matrix for axes and directions. Every turn, reset or attachment ends
 * in refreshTree, which rewrites the world axes, directions, pivots, points and corners of the
 * part and its attached subtree. heading, pitch and bank read those cached axes.
 */
#include <cmath>
#include <cstring>

#include "scene/model.h"

namespace {

const double kDegreesPerRadian = 57.29578778;

Matrix4 identityMatrix() {
    Matrix4 m;
    identity(m);
    return m;
}

Matrix4 translation(const Vector3& t) {
    Matrix4 m = identityMatrix();
    // Column-major storage puts the translation in elements 12 to 14.
    m.m[12] = t.x;
    m.m[13] = t.y;
    m.m[14] = t.z;
    return m;
}

Vector3 unit(Vector3 v) {
    normalize(v);
    return v;
}

bool isIdentity(const Matrix4& m) {
    static const Matrix4 one = identityMatrix();
    // The comparison is exact and bytewise, so a nearly identical matrix, or one holding -0.0, is
    // still multiplied.
    return std::memcmp(m.m, one.m, sizeof m.m) == 0;
}

// Most parts keep most of their matrices at identity, and a tree is
// refreshed on every turn of its root: products by identity are skipped.
void multiplyBy(Matrix4& out, const Matrix4& m) {
    if (!isIdentity(m)) multiply(out, m, out);
}

// out times m's own yaw, pitch, extra and local matrix.
void multiplyOwn(const Model& m, bool rotationOnly, Matrix4& out) {
    multiplyBy(out, rotationOnly ? m.yawRotation : m.yawMatrix);
    multiplyBy(out, rotationOnly ? m.pitchRotation : m.pitchMatrix);
    multiplyBy(out, rotationOnly ? m.extraRotation : m.extraMatrix);
    multiplyBy(out, rotationOnly ? m.localRotation : m.localMatrix);
}

// Ancestors first: the root's placement, then from the root down to m, each
// part's own matrices.
void multiplyChain(const Model& m, bool rotationOnly, Matrix4& out) {
    // The recursion reaches the root first. The root, or a part whose attached flag is off, starts
    // from its own base matrix.
    if (m.attached && m.parent != nullptr)
        multiplyChain(*m.parent, rotationOnly, out);
    else
        out = rotationOnly ? m.baseRotation : m.baseMatrix;
    multiplyOwn(m, rotationOnly, out);
}

// Gram-Schmidt on the columns of the 3x3 rotation part (column-major:
// column c holds the image of local axis c). A degenerate matrix is left as
// it is.
void squareUp(Matrix4& matrix) {
    float* m = matrix.m;
    Vector3 roll(m[4], m[5], m[6]);
    Vector3 yaw(m[8], m[9], m[10]);
    // A roll column of near-zero length cannot be normalized, so the matrix is left unchanged.
    if (length(roll) < 1e-6) return;
    normalize(roll);
    // This removes yaw's component along roll so that the two columns become perpendicular.
    yaw = subtract(yaw, scale(roll, dot(yaw, roll)));
    if (length(yaw) < 1e-6) return;
    normalize(yaw);
    // Example: roll (0,2,0) and yaw (0,1,1) become (0,1,0) and (0,0,1), and pitch is (1,0,0). The
    // translation column is untouched.
    const Vector3 pitch = cross(roll, yaw);
    const Vector3 columns[3] = {pitch, roll, yaw};
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = columns[c].x;
        m[c * 4 + 1] = columns[c].y;
        m[c * 4 + 2] = columns[c].z;
    }
}

bool attachedTo(const Model& child, const Model& parent) {
    // Both tests are needed: a detached child keeps its parent pointer and its table slot.
    return child.attached && child.parent == &parent;
}

void clearExternallyPlaced(Model& m) {
    m.externallyPlaced = false;
    for (int i = 0; i < m.childCount; ++i)
        if (attachedTo(*m.children[i], m)) clearExternallyPlaced(*m.children[i]);
}

}  // namespace

const Model& Model::root() const {
    const Model* m = this;
    while (m->attached && m->parent != nullptr) m = m->parent;
    return *m;
}

Matrix4 Model::chainMatrix(bool rotationOnly) const {
    Matrix4 out;
    multiplyChain(*this, rotationOnly, out);
    return out;
}

bool Model::attach(Model& child) {
    if (&child == this) return false;
    // Refusing this part's ancestors keeps the tree free of cycles. The walk follows parent
    // pointers whether or not they are attached.
    for (const Model* m = parent; m != nullptr; m = m->parent)
        if (m == &child) return false;
    // A part sits in the table of its parent and of no other model.
    if (child.parent != this) {
        // A child already in this table, for example after detach, is re-attached without taking a
        // new slot.
        if (childCount == kMaxChildren) return false;
        // Removing the child from any other parent keeps it in exactly one table.
        child.leaveParent();
        children[childCount++] = &child;
    }
    child.parent = this;
    child.attached = true;
    // The child's subtree is refreshed so that its cached world copies use the new chain.
    child.refreshTree();
    return true;
}

void Model::detach() {
    if (!attached || parent == nullptr) return;
    // The ancestors' chain becomes this part's placement, so it stays where it is.
    position = add(position, worldOffset());
    // Using the parent's current chain as the base makes this part's chain equal to what it was,
    // so the part does not jump.
    baseMatrix = parent->chainMatrix(false);
    baseRotation = parent->chainMatrix(true);
    attached = false;
    for (int i = 0; i < childCount; ++i)
        if (attachedTo(*children[i], *this))
            children[i]->setPosition(position.x, position.y, position.z);
    clearExternallyPlaced(*this);
}

void Model::leaveParent() {
    // After the removal the remaining children keep their order, the vacated slots are nulled, and
    // this part is neither listed nor attached.
    if (parent == nullptr) return;
    int kept = 0;
    for (int i = 0; i < parent->childCount; ++i)
        if (parent->children[i] != this) parent->children[kept++] = parent->children[i];
    for (int i = kept; i < parent->childCount; ++i) parent->children[i] = nullptr;
    parent->childCount = kept;
    parent = nullptr;
    attached = false;
}

void Model::unlink() {
    leaveParent();
    // Every listed child is orphaned, attached or not.
    for (int i = 0; i < childCount; ++i) {
        children[i]->parent = nullptr;
        children[i]->attached = false;
        children[i] = nullptr;
    }
    childCount = 0;
}

void Model::setPosition(float x, float y, float z) {
    position = Vector3(x, y, z);
    for (int i = 0; i < childCount; ++i) {
        if (!attachedTo(*children[i], *this)) continue;
        // Each attached child takes this part's velocity, and the recursion passes the same
        // position and velocity down the whole attached subtree.
        children[i]->velocity = velocity;
        children[i]->setPosition(x, y, z);
    }
}

Vector3 Model::worldOffset() const {
    Vector3 sum;
    // This sums the offset sources of this part and its attached ancestors, stopping at the first
    // detached part. A detached part gets (0,0,0).
    for (const Model* m = this; m != nullptr && m->attached; m = m->parent)
        if (m->offsetSource != nullptr) sum = add(sum, *m->offsetSource);
    return sum;
}

bool Model::turn(Matrix4& matrix, Matrix4& rotation, const Vector3& axis, float angle) {
    // Standalone parts refuse turns and report false.
    if (standalone) return false;
    turnWithoutRefresh(matrix, rotation, axis, angle);
    refreshTree();
    return true;
}

void Model::turnWithoutRefresh(Matrix4& matrix, Matrix4& rotation, const Vector3& axis,
                               float angle) {
    // An out-of-range pivot index turns about the origin.
    Vector3 p =
        currentPivot >= 0 && currentPivot < kMaxModelPivots ? pivots[currentPivot] : Vector3();
    // Translating to the pivot, rotating and translating back turns the full matrix about the
    // pivot. The rotation-only matrix gets the bare rotation.
    multiply(matrix, translation(p), matrix);
    rotate(matrix, angle, axis.x, axis.y, axis.z);
    multiply(matrix, translation(Vector3(-p.x, -p.y, -p.z)), matrix);
    rotate(rotation, angle, axis.x, axis.y, axis.z);
}

bool Model::turnSquared(float roll, float yaw, float pitch) {
    if (standalone) return false;
    // The three turns skip refreshing; the result is squared up once and refreshed once.
    turnWithoutRefresh(localMatrix, localRotation, rollAxis, roll);
    turnWithoutRefresh(localMatrix, localRotation, yawAxis, yaw);
    turnWithoutRefresh(localMatrix, localRotation, pitchAxis, pitch);
    squareUp(localMatrix);
    squareUp(localRotation);
    refreshTree();
    return true;
}

bool Model::rotateRoll(float angle) { return turn(localMatrix, localRotation, rollAxis, angle); }
bool Model::rotateYaw(float angle) { return turn(localMatrix, localRotation, yawAxis, angle); }
bool Model::rotatePitch(float angle) { return turn(localMatrix, localRotation, pitchAxis, angle); }
// rotateSecond and rotateThird turn the yaw and pitch matrices instead of the local one.
bool Model::rotateSecond(float angle) { return turn(yawMatrix, yawRotation, yawAxis, angle); }
bool Model::rotateThird(float angle) { return turn(pitchMatrix, pitchRotation, pitchAxis, angle); }

void Model::resetMatrices() {
    Matrix4* all[] = {&localMatrix,   &localRotation, &yawMatrix,     &yawRotation, &pitchMatrix,
                      &pitchRotation, &extraMatrix,   &extraRotation, &baseMatrix,  &baseRotation};
    // The base matrices are reset too, so a detached part also loses the placement that detach
    // gave it.
    for (Matrix4* m : all) identity(*m);
    refreshTree();
}

void Model::orthonormalize() {
    squareUp(localMatrix);
    squareUp(localRotation);
    refreshTree();
}

void Model::showTree(bool shown) {
    visible = shown;
    for (int i = 0; i < childCount; ++i)
        if (children[i] != nullptr && attachedTo(*children[i], *this)) children[i]->showTree(shown);
}

void Model::refreshWorldCopies() { refreshWorldCopies(chainMatrix(false), chainMatrix(true)); }

void Model::refreshWorldCopies(const Matrix4& w, const Matrix4& wRot) {
    const Vector3 axes[4] = {rollAxis, yawAxis, pitchAxis, thrustAxis};
    // Axes and directions go through the rotation-only matrix and are renormalized, while pivots,
    // points and corners take the full matrix. Only this part is updated.
    for (int i = 0; i < 4; ++i) worldAxes[i] = unit(transformPoint(wRot, axes[i]));
    for (int i = 0; i < directionCount; ++i)
        worldDirections[i] = unit(transformPoint(wRot, directions[i]));
    for (int i = 0; i < pivotCount; ++i) worldPivots[i] = transformPoint(w, pivots[i]);
    for (int i = 0; i < pointCount; ++i) worldPoints[i] = transformPoint(w, points[i]);
    for (int i = 0; i < 4; ++i) worldCorners[i] = transformPoint(w, corners[i]);
}

void Model::refreshTree() { refreshTree(chainMatrix(false), chainMatrix(true)); }

// Each child's chain is this part's chain times the child's own matrices, so
// a tree is refreshed without walking up from every part.
void Model::refreshTree(const Matrix4& w, const Matrix4& wRot) {
    refreshWorldCopies(w, wRot);
    for (int i = 0; i < childCount; ++i) {
        Model& child = *children[i];
        // A detached child keeps its own base placement and is not reached from here.
        if (!attachedTo(child, *this)) continue;
        Matrix4 childW = w;
        Matrix4 childRot = wRot;
        multiplyOwn(child, false, childW);
        multiplyOwn(child, true, childRot);
        child.refreshTree(childW, childRot);
    }
}

void Model::bakeRotation(float angle) {
    auto turned = [&](const Vector3& v) {
        return rotateVector(v, angle, pitchAxis.x, pitchAxis.y, pitchAxis.z);
    };
    for (Vector3& v : vertices) v = turned(v);
    for (Vector3& n : vertexNormals) n = turned(n);
    for (Vector3& n : faceNormals) n = turned(n);
    // The geometry itself is turned, and the loaded copies with it, so resetMatrices cannot undo
    // this rotation.
    for (int i = 0; i < pivotCount; ++i) pivots[i] = loadedPivots[i] = turned(pivots[i]);
    for (int i = 0; i < pointCount; ++i) points[i] = loadedPoints[i] = turned(points[i]);
    refreshTree();
}

void Model::selectPivot(int index) {
    // An index out of range keeps the previous pivot.
    if (index >= 0 && index < pivotCount) currentPivot = index;
}

bool Model::addDirection(const Vector3& direction) {
    // A full table rejects the direction and returns false.
    if (directionCount == kMaxDirections) return false;
    directions[directionCount++] = direction;
    refreshWorldCopies();
    return true;
}

void Model::setCorners(float w, float h) {
    // Corners lie in the z = 0 plane. Example: setCorners(7, 9) gives x = ±7 and y = ±9.
    corners = {Vector3(-w, h, 0.0f), Vector3(-w, -h, 0.0f), Vector3(w, -h, 0.0f),
               Vector3(w, h, 0.0f)};
    refreshWorldCopies();
}

float Model::heading() const {
    const Vector3& f = worldAxes[0];
    // atan2(x, y) measures from +y towards +x. Example: an axis along (1,0,0) gives 90 and one
    // along (-1,0,0) gives -90, which becomes 270.
    double h = std::atan2(double(f.x), double(f.y)) * 57.2957878112793;
    if (h < 0.0) h += 360.0;
    float degrees = static_cast<float>(h);
    // Rounding to float can give exactly 360, which is folded to 0 to keep the range 0..360 open
    // at the top.
    return degrees >= 360.0f ? 0.0f : degrees;
}

float Model::pitch() const {
    const Vector3& f = worldAxes[0];
    double horizontal = std::sqrt(double(f.x) * f.x + double(f.y) * f.y);
    // Example: f = (0,1,0) gives 90 - 90 = 0. f = (0,0,1) gives 180 - 90 = 90, and f = (0,0,-1)
    // gives -90.
    return static_cast<float>(std::atan2(horizontal, -double(f.z)) * kDegreesPerRadian - 90.0);
}

float Model::bank() const {
    // The world pitch axis is turned by the heading about z and by minus the pitch about x before
    // bank is read with atan2(-z, x).
    Vector3 r = rotateVector(worldAxes[2], heading(), 0.0f, 0.0f, 1.0f);
    r = rotateVector(r, -pitch(), 1.0f, 0.0f, 0.0f);
    return static_cast<float>(std::atan2(-double(r.z), double(r.x)) * kDegreesPerRadian);
}
