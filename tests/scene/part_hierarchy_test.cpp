/*
 * Tests Model as a node in a tree of parts joined by raw pointers, with each parent holding a
 * fixed table of children. Every turn changes one of a part's matrices and refreshes the world
 * copies of its pivots, points, axes, directions and corners, and of its attached descendants.
 * setPivots loads pivots and resets the matrices, and kTurns lets one loop drive all five turn
 * methods through pointers to members. Further tests cover heading, pitch and bank, squaring up,
 * baking a turn into the geometry, offsets and positions passed down the tree, shared geometry and
 * textures, and taking pivots from a GroupMesh. Parts and parents that are destroyed must leave no
 * pointer to themselves behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "model_fixtures.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "support/temp_working_dir.h"

namespace {

using scenetest::near;

// In a flattened 4x4 matrix the diagonal entries sit at indices 0, 5, 10 and 15, which are exactly
// those with i % 5 == 0. The check allows 1e-5 of error so that a turn and its opposite still
// count as identity.
bool isIdentity(const Matrix4& m) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m.m[i] - (i % 5 == 0 ? 1.0f : 0.0f)) > 1e-5f) return false;
    return true;
}

// Writes each pivot to both the loaded and the working copy so they agree. resetMatrices then
// refreshes the world copies from them, so every case starts from these pivots with no turn
// applied.
void setPivots(Model& m, std::initializer_list<Vector3> pivots) {
    m.pivotCount = 0;
    for (const Vector3& p : pivots) {
        m.loadedPivots[m.pivotCount] = p;
        m.pivots[m.pivotCount++] = p;
    }
    m.resetMatrices();
}

// Pairs each turn method with the matrix it changes and that matrix's rotation-only counterpart.
// Roll, yaw and pitch all change localMatrix; the second and third turns change yawMatrix and
// pitchMatrix.
struct Turn {
    const char* name;
    bool (Model::*rotate)(float);
    Matrix4 Model::*matrix;
    Matrix4 Model::*rotation;
};
const Turn kTurns[] = {
    {"roll", &Model::rotateRoll, &Model::localMatrix, &Model::localRotation},
    {"yaw", &Model::rotateYaw, &Model::localMatrix, &Model::localRotation},
    {"pitch", &Model::rotatePitch, &Model::localMatrix, &Model::localRotation},
    {"second", &Model::rotateSecond, &Model::yawMatrix, &Model::yawRotation},
    {"third", &Model::rotateThird, &Model::pitchMatrix, &Model::pitchRotation},
};

// The 30-degree turn is about pivot 0 at (1, 2, 3), so pivot 1 moves. The opposite turn must bring
// both matrices back to identity and the pivots back to where they were.
TEST(PartHierarchy, aTurnAndItsOppositeLeaveThePartAsItWas) {
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(t.name);
        Model m;
        setPivots(m, {{1, 2, 3}, {0, 0, 5}});
        ASSERT_TRUE((m.*t.rotate)(30.0f));
        EXPECT_FALSE(isIdentity(m.*t.matrix));
        EXPECT_FALSE(near(m.worldPivots[1], Vector3(0, 0, 5), 0.1f));
        ASSERT_TRUE((m.*t.rotate)(-30.0f));
        EXPECT_TRUE(isIdentity(m.*t.matrix));
        EXPECT_TRUE(isIdentity(m.*t.rotation));
        EXPECT_TRUE(near(m.worldPivots[0], Vector3(1, 2, 3)));
        EXPECT_TRUE(near(m.worldPivots[1], Vector3(0, 0, 5)));
    }
}

// Each matrix turns about its own axis, and the chain applies a part's local
// turn first, then its third (pitch) matrix, then its second (yaw) one,
// whatever order the calls came in; a parent's chain follows its child's.
TEST(PartHierarchy, turnsCarryAPointWhereWorkedOutByHand) {
    struct Case {
        const char* name;
        std::function<void(Model& part, Model& parent)> turn;
        Vector3 pivot, point, world;
    };
    // √3: turning (2, 0, 0) by 30 degrees about z gives (2 cos 30, 2 sin 30, 0) = (1.732, 1, 0).
    const float c30 = 1.7320508f;  // 2 cos 30
    // Worked last case: the part's second turn carries (1, 0, 0) to (0, 1, 0). The parent's third
    // turn by 90 degrees about x through (0, 0, 2) then moves the offset (0, 1, -2), with +y
    // swinging towards +z, to (0, 2, 1). Adding the pivot gives (0, 2, 3).
    const Case cases[] = {
        {"second: about z through the pivot",
         [](Model& m, Model&) { m.rotateSecond(90); }, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
        {"second by 30", [](Model& m, Model&) { m.rotateSecond(30); }, {0, 0, 0}, {2, 0, 0},
         {c30, 1, 0}},
        {"third: about x through the pivot",
         [](Model& m, Model&) { m.rotateThird(90); }, {0, 1, 0}, {0, 2, 0}, {0, 1, 1}},
        {"third by -90", [](Model& m, Model&) { m.rotateThird(-90); }, {0, 0, 0}, {0, 0, 1},
         {0, 1, 0}},
        {"second, then third: pitch applies first",
         [](Model& m, Model&) { m.rotateSecond(90), m.rotateThird(90); }, {0, 0, 0}, {1, 1, 0},
         {0, 1, 1}},
        {"third, then second: the same chain",
         [](Model& m, Model&) { m.rotateThird(90), m.rotateSecond(90); }, {0, 0, 0}, {1, 1, 0},
         {0, 1, 1}},
        {"local roll inside the second",
         [](Model& m, Model&) { m.rotateSecond(90), m.rotateRoll(90); }, {0, 0, 0}, {0, 0, 1},
         {0, 1, 0}},
        {"under a parent turned about z",
         [](Model& m, Model& p) { p.rotateSecond(90), m.rotateThird(90); }, {0, 1, 0}, {0, 2, 0},
         {-1, 0, 1}},
        {"under a parent pitched about its own pivot",
         [](Model& m, Model& p) { p.rotateThird(90), m.rotateSecond(90); }, {0, 0, 0}, {1, 0, 0},
         {0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model parent, part;
        // The parent gets its pivot and the part is attached before the part's own pivots are set;
        // setPivots' reset then refreshes the part within the parent's chain.
        setPivots(parent, {{0, 0, 2}});
        ASSERT_TRUE(parent.attach(part));
        setPivots(part, {c.pivot});
        part.points[0] = c.point;
        part.pointCount = 1;
        c.turn(part, parent);
        EXPECT_TRUE(near(part.worldPoints[0], c.world)) << part.worldPoints[0].x << " "
                                                        << part.worldPoints[0].y << " "
                                                        << part.worldPoints[0].z;
    }
}

// Pivot 0 is current by default: a yaw of 90 degrees about (1, 0, 0) moves (2, 0, 0) to (1, 1, 0),
// so +x turns towards +y.
TEST(PartHierarchy, partsTurnAboutTheCurrentPivot) {
    Model m;
    setPivots(m, {{1, 0, 0}, {2, 0, 0}});
    m.rotateYaw(90.0f);
    EXPECT_TRUE(near(m.worldPivots[0], Vector3(1, 0, 0)));
    EXPECT_TRUE(near(m.worldPivots[1], Vector3(1, 1, 0)));

    Model other;
    setPivots(other, {{1, 0, 0}, {2, 0, 0}});
    other.selectPivot(1);
    // Only two pivots exist, so index 2 is refused. Turning about (2, 0, 0) then moves (1, 0, 0),
    // offset (-1, 0, 0), to (2, -1, 0).
    other.selectPivot(2);  // no such pivot: pivot 1 stays
    EXPECT_EQ(other.currentPivot, 1);
    other.rotateYaw(90.0f);
    EXPECT_TRUE(near(other.worldPivots[1], Vector3(2, 0, 0)));
    EXPECT_TRUE(near(other.worldPivots[0], Vector3(2, -1, 0)));
}

// The root has no pivots of its own, and its yaw turns about the origin, carrying the child's
// pivot (0, 1, 0) to (-1, 0, 0). The point (0, 0, 1) lies on the axis and stays put. The roll axis
// starts along y, so it ends along -x.
TEST(PartHierarchy, turningAPartTurnsItsAttachedDescendantsAtOnce) {
    Model root, child, grandchild, loose;
    ASSERT_TRUE(root.attach(child));
    ASSERT_TRUE(child.attach(grandchild));
    ASSERT_TRUE(root.attach(loose));
    loose.detach();
    setPivots(child, {{0, 1, 0}});
    child.points[0] = Vector3(0, 0, 1);
    child.pointCount = 1;
    setPivots(grandchild, {{1, 0, 0}});
    setPivots(loose, {{1, 0, 0}});

    root.rotateYaw(90.0f);
    EXPECT_TRUE(near(child.worldPivots[0], Vector3(-1, 0, 0)));
    EXPECT_TRUE(near(child.worldPoints[0], Vector3(0, 0, 1)));
    EXPECT_TRUE(near(child.worldAxes[0], Vector3(-1, 0, 0)));
    EXPECT_TRUE(near(grandchild.worldPivots[0], Vector3(0, 1, 0)));
    // The loose part was detached, so the root's turn does not reach it.
    EXPECT_TRUE(near(loose.worldPivots[0], Vector3(1, 0, 0)));

    // The child's own turn applies first, inside its parent's.
    child.rotatePitch(90.0f);
    // The child's pitch swings its roll axis from y up to z, and the root's yaw about z leaves it
    // there. The grandchild follows its parent's chain, while the root's own axes are untouched.
    EXPECT_TRUE(near(child.worldAxes[0], Vector3(0, 0, 1)));
    EXPECT_TRUE(near(root.worldAxes[0], Vector3(-1, 0, 0)));
    EXPECT_TRUE(near(grandchild.worldAxes[0], Vector3(0, 0, 1)));
}

// The parent's chain becomes the part's placement: heading, pitch, world
// axes and pivots stay as they were, and the parent's later turns leave it.
TEST(PartHierarchy, detachingFromATurnedParentKeepsThePartsAttitude) {
    Model parent, part;
    setPivots(parent, {{3, 0, 0}});
    ASSERT_TRUE(parent.attach(part));
    setPivots(part, {{0, 1, 0}});
    parent.rotateYaw(-90.0f);
    parent.rotatePitch(20.0f);
    part.rotateThird(10.0f);
    // Nose up 10 + 20 degrees, then turned to face east.
    const Vector3 nose(0.8660254f, 0, 0.5f);
    ASSERT_TRUE(near(part.worldAxes[0], nose));
    EXPECT_NEAR(part.heading(), 90.0, 1e-3);
    EXPECT_NEAR(part.pitch(), 30.0, 1e-3);
    const std::array<Vector3, 4> axes = part.worldAxes;
    const Vector3 pivot = part.worldPivots[0];

    part.detach();
    part.rotateSecond(0.0f);  // world copies again, from the new chain
    EXPECT_NEAR(part.heading(), 90.0, 1e-3);
    EXPECT_NEAR(part.pitch(), 30.0, 1e-3);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(part.worldAxes[i], axes[i])) << "axis " << i;
    EXPECT_TRUE(near(part.worldPivots[0], pivot));

    // Once detached, the part no longer follows the parent's turns.
    parent.rotateYaw(45.0f);
    EXPECT_TRUE(near(part.worldAxes[0], nose));
    EXPECT_TRUE(near(part.worldPivots[0], pivot));
}

TEST(PartHierarchy, headingPitchAndBankFollowTheWorldAxes) {
    struct Case {
        const char* name;
        std::function<void(Model&)> turn;
        float heading, pitch, bank;
    };
    const Case cases[] = {
        {"level", [](Model&) {}, 0, 0, 0},
        {"yaw -90", [](Model& m) { m.rotateYaw(-90); }, 90, 0, 0},
        {"yaw 90", [](Model& m) { m.rotateYaw(90); }, 270, 0, 0},
        {"nose up", [](Model& m) { m.rotatePitch(10); }, 0, 10, 0},
        {"right wing down", [](Model& m) { m.rotateRoll(30); }, 0, 0, 30},
        {"east, then banked", [](Model& m) { m.rotateYaw(-90), m.rotateRoll(20); }, 90, 0, 20},
        {"north-west, climbing", [](Model& m) { m.rotateYaw(45), m.rotatePitch(20); }, 315, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        c.turn(m);
        EXPECT_NEAR(m.heading(), c.heading, 1e-3);
        EXPECT_NEAR(m.pitch(), c.pitch, 1e-3);
        EXPECT_NEAR(m.bank(), c.bank, 1e-3);
    }
}

TEST(PartHierarchy, squaringUpKeepsTheRollAxisAndSquaresTheOthersToIt) {
    // A skewed rotation (column c is the image of local axis c): roll axis
    // (0.1, 1, 0), yaw axis (0, 0.05, 1), pitch axis (0.9, 0, 0). By hand:
    // roll = (0.1, 1, 0) / sqrt(1.01) = (0.0995037, 0.995037, 0);
    // yaw = (0, 0.05, 1) - 0.0497519 roll, normalised = (-0.0049504, 0.000495, 0.9999876);
    // pitch = roll x yaw = (0.995025, -0.0995025, 0.004975).
    Model m;
    setPivots(m, {{0, 3, 0}});
    // Both matrices get the same skewed values, so squaring up can be checked on the turn and on
    // the drawn matrix alike.
    for (Matrix4* matrix : {&m.localMatrix, &m.localRotation}) {
        const float skewed[16] = {0.9f, 0, 0, 0, 0.1f, 1, 0, 0, 0, 0.05f, 1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 16; ++i) matrix->m[i] = skewed[i];
    }
    m.orthonormalize();
    EXPECT_TRUE(near(m.worldAxes[0], Vector3(0.0995037f, 0.995037f, 0.0f)));
    EXPECT_TRUE(near(m.worldAxes[1], Vector3(-0.0049504f, 0.000495f, 0.9999876f)));
    EXPECT_TRUE(near(m.worldAxes[2], Vector3(0.995025f, -0.0995025f, 0.004975f)));
    // The drawn matrix is squared up alike: pivot (0, 3, 0) goes along the roll axis.
    EXPECT_TRUE(near(m.worldPivots[0], Vector3(0.298511f, 2.985111f, 0.0f)));

    // A true rotation is left as it is.
    Model turned;
    setPivots(turned, {{1, 2, 3}});
    turned.rotateRoll(30.0f);
    turned.rotateYaw(-20.0f);
    turned.rotatePitch(10.0f);
    // A true rotation is already square, so squaring it up changes each entry by at most 1e-6.
    const Matrix4 before = turned.localMatrix, beforeRotation = turned.localRotation;
    turned.orthonormalize();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(turned.localMatrix.m[i], before.m[i], 1e-6f) << i;
        EXPECT_NEAR(turned.localRotation.m[i], beforeRotation.m[i], 1e-6f) << i;
    }
}

TEST(PartHierarchy, oneSquaredTurnIsTheThreeTurnsAndTheSquaringUp) {
    // Roll, yaw and pitch about a pivot off the origin, each a separate turn
    // with its own refresh, against the one call; a child's world pivot shows
    // that the tree was refreshed once at the end with the same result.
    Model separate, combined, separateChild, combinedChild;
    for (Model* m : {&separate, &combined}) setPivots(*m, {{1, 2, 3}});
    for (Model* m : {&separateChild, &combinedChild}) setPivots(*m, {{0, 5, 0}});
    separate.attach(separateChild);
    combined.attach(combinedChild);
    separate.rotateRoll(30.0f);
    separate.rotateYaw(-20.0f);
    separate.rotatePitch(10.0f);
    separate.orthonormalize();
    EXPECT_TRUE(combined.turnSquared(30.0f, -20.0f, 10.0f));
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(combined.localMatrix.m[i], separate.localMatrix.m[i], 1e-6f) << i;
        EXPECT_NEAR(combined.localRotation.m[i], separate.localRotation.m[i], 1e-6f) << i;
    }
    EXPECT_TRUE(near(combinedChild.worldPivots[0], separateChild.worldPivots[0]));
    EXPECT_TRUE(near(combined.worldAxes[0], separate.worldAxes[0]));

    // A standalone part refuses the combined turn and leaves the matrix exactly as it was, with
    // not even rounding applied.
    combined.standalone = true;
    const Matrix4 before = combined.localMatrix;
    EXPECT_FALSE(combined.turnSquared(5.0f, 5.0f, 5.0f));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(combined.localMatrix.m[i], before.m[i]);
}

TEST(PartHierarchy, showingATreeReachesItsAttachedPartsOnly) {
    Model root, leg, wheel, seat;
    root.attach(leg);
    leg.attach(wheel);
    root.attach(seat);
    // Detached parts stay in the parent's table, but showTree passes them by.
    seat.detach();  // still in the table, no longer attached
    // Hiding the leg reaches the wheel below it but not the root above it.
    leg.showTree(false);
    EXPECT_TRUE(root.visible);
    EXPECT_FALSE(leg.visible);
    EXPECT_FALSE(wheel.visible);
    root.showTree(false);
    EXPECT_FALSE(root.visible);
    EXPECT_TRUE(seat.visible);
    root.showTree(true);
    EXPECT_TRUE(leg.visible);
    EXPECT_TRUE(wheel.visible);
}

// Each of the five turns returns false, leaves its matrix at identity and leaves the pivot
// unmoved.
TEST(PartHierarchy, standaloneModelsRefuseToTurn) {
    Model m;
    setPivots(m, {{0, 0, 5}});
    m.standalone = true;
    for (const Turn& t : kTurns) {
        EXPECT_FALSE((m.*t.rotate)(30.0f)) << t.name;
        EXPECT_TRUE(isIdentity(m.*t.matrix)) << t.name;
    }
    EXPECT_TRUE(near(m.worldPivots[0], Vector3(0, 0, 5)));
}

TEST(PartHierarchy, resetLeavesThePartWhereItsParentPutsIt) {
    Model root, child;
    root.attach(child);
    setPivots(child, {{0, 1, 0}});
    root.rotateYaw(90.0f);
    child.rotatePitch(45.0f);
    // Resetting the child clears only its own turns; the root's yaw still carries its pivot (0, 1,
    // 0) to (-1, 0, 0). Resetting the root afterwards reaches the child as well.
    child.resetMatrices();
    EXPECT_TRUE(isIdentity(child.localMatrix));
    EXPECT_TRUE(isIdentity(child.localRotation));
    EXPECT_TRUE(near(child.worldPivots[0], Vector3(-1, 0, 0)));
    root.resetMatrices();
    EXPECT_TRUE(near(child.worldPivots[0], Vector3(0, 1, 0)));
}

TEST(PartHierarchy, bakingTurnsTheGeometryItself) {
    testsupport::TempWorkingDir dir;
    // The face on (0,1,0), (1,1,0), (0,1,1) has edges (1,0,0) and (0,0,1), whose cross product is
    // (0,-1,0), the normal checked below.
    dir.writeFile("m.obj", "CG 0 1 0\nEP 0 2 0\nv 0 1 0\nv 1 1 0\nv 0 1 1\nf 1 2 3\n");
    Model m;
    ASSERT_TRUE(m.load("m.obj"));
    ASSERT_TRUE(near(m.faceNormals[1], Vector3(0, -1, 0)));
    // Baking turns about x through the origin with +y swinging towards +z: (0, 1, 1) goes to (0,
    // -1, 1). It changes the working and loaded copies and the normals alike, so the world pivot
    // matches without any matrix turn.
    m.bakeRotation(90.0f);
    EXPECT_TRUE(near(m.vertices[1], Vector3(0, 0, 1)));
    EXPECT_TRUE(near(m.vertices[3], Vector3(0, -1, 1)));
    EXPECT_TRUE(near(m.pivots[0], Vector3(0, 0, 1)));
    EXPECT_TRUE(near(m.loadedPivots[0], Vector3(0, 0, 1)));
    EXPECT_TRUE(near(m.points[0], Vector3(0, 0, 2)));
    EXPECT_TRUE(near(m.loadedPoints[0], Vector3(0, 0, 2)));
    EXPECT_TRUE(near(m.faceNormals[1], Vector3(0, 0, -1)));
    EXPECT_TRUE(near(m.vertexNormals[2], Vector3(0, 0, -1)));
    EXPECT_TRUE(near(m.worldPivots[0], Vector3(0, 0, 1)));
}

TEST(PartHierarchy, offsetsAddUpAndPositionsReachTheAttachedParts) {
    Model root, child, grandchild, plain, loose;
    const Vector3 rootOffset(5, 0, 0), childOffset(1, 0, 0), grandchildOffset(0, 2, 0);
    root.setOffsetSource(&rootOffset);
    child.setOffsetSource(&childOffset);
    grandchild.setOffsetSource(&grandchildOffset);
    loose.setOffsetSource(&childOffset);
    root.attach(child);
    child.attach(grandchild);
    child.attach(plain);
    // A part with no parent reports a zero offset whatever its source. A part with a parent adds
    // its own offset to its parent's, and a part with no source takes its parent's sum, as plain
    // does.
    EXPECT_TRUE(near(root.worldOffset(), Vector3(0, 0, 0)));
    EXPECT_TRUE(near(child.worldOffset(), Vector3(1, 0, 0)));
    EXPECT_TRUE(near(grandchild.worldOffset(), Vector3(1, 2, 0)));
    EXPECT_TRUE(near(plain.worldOffset(), Vector3(1, 0, 0)));
    EXPECT_TRUE(near(loose.worldOffset(), Vector3(0, 0, 0)));

    root.attach(loose);
    loose.detach();
    root.velocity = Vector3(3, 0, 0);
    // Setting the root's position passes the position and the root's velocity down to every
    // attached descendant. The detached part keeps the position it got when it was detached.
    root.setPosition(10, 20, 30);
    for (const Model* m : {&child, &grandchild, &plain}) {
        EXPECT_TRUE(near(m->position, Vector3(10, 20, 30)));
        EXPECT_TRUE(near(m->velocity, Vector3(3, 0, 0)));
    }
    EXPECT_TRUE(near(loose.position, Vector3(1, 0, 0)));  // its own, from the detach
    EXPECT_TRUE(near(loose.velocity, Vector3(0, 0, 0)));
}

TEST(PartHierarchy, treesStayWithinTheirTablesAndFreeOfLoops) {
    Model root, child, grandchild;
    Model extra[kMaxChildren];
    // Attaching a part to itself, or to one of its own descendants, is refused, so no loop can
    // form.
    EXPECT_FALSE(root.attach(root));
    ASSERT_TRUE(root.attach(child));
    ASSERT_TRUE(child.attach(grandchild));
    EXPECT_FALSE(grandchild.attach(root));
    EXPECT_FALSE(grandchild.attach(child));
    // The child already fills one entry, so kMaxChildren - 1 more fill the table and the next is
    // refused.
    for (int i = 0; i < kMaxChildren - 1; ++i) EXPECT_TRUE(root.attach(extra[i])) << i;
    EXPECT_FALSE(root.attach(extra[kMaxChildren - 1]));
    EXPECT_EQ(root.childCount, kMaxChildren);
    // Detached and attached again: still one entry.
    child.detach();
    EXPECT_FALSE(child.attached);
    EXPECT_TRUE(root.attach(child));
    EXPECT_EQ(root.childCount, kMaxChildren);
    EXPECT_TRUE(child.attached);

    // A part that goes away leaves its tree.
    Model holder, orphan;
    {
        Model temporary;
        ASSERT_TRUE(holder.attach(temporary));
        ASSERT_TRUE(temporary.attach(orphan));
    }
    EXPECT_EQ(holder.childCount, 0);
    EXPECT_EQ(orphan.parent, nullptr);
    EXPECT_FALSE(orphan.attached);
    holder.setPosition(1, 2, 3);
    EXPECT_TRUE(orphan.rotateYaw(10.0f));
}

// A part hangs in one parent's table at a time, so a part that goes away is
// reachable from no table, whoever held it before.
TEST(PartHierarchy, aPartMovedToAnotherParentLeavesTheOldOne) {
    Model oldParent, newParent, sibling, full;
    Model fullChildren[kMaxChildren];
    for (Model& m : fullChildren) ASSERT_TRUE(full.attach(m));
    ASSERT_TRUE(oldParent.attach(sibling));
    {
        // A heap part whose end is set by this scope, so the tables can be checked both before and
        // after it is destroyed.
        auto child = std::make_unique<Model>();
        ASSERT_TRUE(oldParent.attach(*child));
        // A full table refuses it, and it stays where it was.
        EXPECT_FALSE(full.attach(*child));
        EXPECT_EQ(child->parent, &oldParent);
        EXPECT_EQ(oldParent.childCount, 2);

        // Moving the part to a new parent removes it from the old table, which closes up: the
        // sibling stays at 0 and slot 1 is emptied.
        ASSERT_TRUE(newParent.attach(*child));
        EXPECT_EQ(child->parent, &newParent);
        EXPECT_TRUE(child->attached);
        EXPECT_EQ(oldParent.childCount, 1);
        EXPECT_EQ(oldParent.children[0], &sibling);
        EXPECT_EQ(oldParent.children[1], nullptr);
        EXPECT_EQ(newParent.childCount, 1);
        EXPECT_EQ(newParent.children[0], child.get());

        // Detached, it keeps its parent; attached elsewhere, it leaves it.
        child->detach();
        EXPECT_EQ(child->parent, &newParent);
        ASSERT_TRUE(oldParent.attach(*child));
        EXPECT_EQ(newParent.childCount, 0);
        EXPECT_EQ(oldParent.childCount, 2);
        EXPECT_EQ(oldParent.children[1], child.get());
    }
    // Destroying the part empties its entry in the old parent's table.
    EXPECT_EQ(oldParent.childCount, 1);
    EXPECT_EQ(oldParent.children[1], nullptr);
    EXPECT_EQ(newParent.childCount, 0);
    // Both parents' own work reads none of the part that went.
    for (Model* m : {&oldParent, &newParent}) {
        m->setPosition(1, 2, 3);
        EXPECT_TRUE(m->rotateYaw(10.0f));
    }
    EXPECT_TRUE(near(sibling.position, Vector3(1, 2, 3)));

    // A parent that goes away leaves no part pointing at it, detached or not.
    Model attachedChild, detachedChild;
    {
        Model temporary;
        ASSERT_TRUE(temporary.attach(attachedChild));
        ASSERT_TRUE(temporary.attach(detachedChild));
        detachedChild.detach();
    }
    for (Model* m : {&attachedChild, &detachedChild}) {
        EXPECT_EQ(m->parent, nullptr);
        EXPECT_FALSE(m->attached);
        EXPECT_TRUE(m->rotateYaw(10.0f));
        m->detach();
    }
}

TEST(PartHierarchy, sharedGeometryAndTextureTables) {
    Model source, copy;
    setPivots(source, {{1, 2, 3}});
    source.points[0] = Vector3(4, 5, 6);
    source.pointCount = 1;
    source.addDirection(Vector3(0, 0, 1));
    source.value = 7.0f;
    source.radius = 9.0f;
    const uint32_t name = 11;
    copy.addTexture(&name);
    copy.rotateYaw(30.0f);
    // The copy takes the source's pivots, points, directions, value and radius, and its world
    // pivots match them at once. Its own earlier turn is cleared to identity, and its texture
    // override is switched off.
    copy.shareGeometry(source);
    EXPECT_EQ(copy.sharedGeometry, &source);
    EXPECT_EQ(copy.pivotCount, 1);
    EXPECT_TRUE(near(copy.loadedPivots[0], Vector3(1, 2, 3)));
    EXPECT_TRUE(near(copy.worldPivots[0], Vector3(1, 2, 3)));
    EXPECT_TRUE(near(copy.points[0], Vector3(4, 5, 6)));
    EXPECT_EQ(copy.directionCount, 1);
    EXPECT_EQ(copy.value, 7.0f);
    EXPECT_EQ(copy.radius, 9.0f);
    EXPECT_FALSE(copy.useTextureOverride);
    EXPECT_TRUE(copy.loaded);
    EXPECT_TRUE(isIdentity(copy.localMatrix));

    Model m;
    // A null texture name is refused and leaves hasTextures false.
    EXPECT_FALSE(m.addTexture(nullptr));
    EXPECT_FALSE(m.hasTextures);
    // One name more than the table holds, so the last add is refused.
    uint32_t names[kMaxOverrideTextures + 1] = {};
    for (int i = 0; i < kMaxOverrideTextures; ++i) EXPECT_TRUE(m.addTexture(&names[i]));
    EXPECT_FALSE(m.addTexture(&names[kMaxOverrideTextures]));
    EXPECT_EQ(m.overrideCount, kMaxOverrideTextures);
    EXPECT_TRUE(m.hasTextures);
    EXPECT_TRUE(m.useTextureOverride);
    // 19 is accepted; 20 and -1 are ignored, so 19 stays.
    m.selectTexture(19);
    m.selectTexture(20);
    m.selectTexture(-1);
    EXPECT_EQ(m.overrideIndex, 19);
}

TEST(PartHierarchy, directionsAndCornersHaveWorldCopies) {
    Model m;
    m.rotateYaw(-90.0f);
    // The world copy is made at once with the current turn: yaw -90 carries +y to +x, and the copy
    // comes out with length 1 rather than 2.
    ASSERT_TRUE(m.addDirection(Vector3(0, 2, 0)));
    EXPECT_TRUE(near(m.directions[0], Vector3(0, 2, 0)));
    EXPECT_TRUE(near(m.worldDirections[0], Vector3(1, 0, 0)));
    for (int i = 1; i < kMaxDirections; ++i) EXPECT_TRUE(m.addDirection(Vector3(1, 0, 0)));
    EXPECT_FALSE(m.addDirection(Vector3(1, 0, 0)));
    EXPECT_EQ(m.directionCount, kMaxDirections);

    Model r;
    // Corners lie at ±7 in x and ±9 in y, with corner 0 at (-7, 9) and corner 2 at (7, -9).
    r.setCorners(7, 9);
    EXPECT_TRUE(near(r.corners[0], Vector3(-7, 9, 0)));
    EXPECT_TRUE(near(r.corners[2], Vector3(7, -9, 0)));
    r.rotateYaw(90.0f);
    // Yaw 90 maps (x, y) to (-y, x): (-7, 9) goes to (-9, -7), and (7, 9) goes to (-9, 7).
    EXPECT_TRUE(near(r.worldCorners[0], Vector3(-9, -7, 0)));
    EXPECT_TRUE(near(r.worldCorners[3], Vector3(-9, 7, 0)));
}

TEST(PartHierarchy, aMeshInSlotZeroGivesThePartItsPivotsAndPoints) {
    GroupMesh mesh;
    mesh.pivotCount = kMaxMeshPivots;
    for (int i = 0; i < kMaxMeshPivots; ++i) mesh.pivots[i] = Vector3(float(i), 0, 0);
    mesh.pointCount = 12;
    mesh.points[9] = Vector3(0, 9, 0);
    mesh.radius = 7.0f;
    Model m;
    m.currentPivot = 3;
    // Slot numbers must lie from 0 to kMaxDrawers - 1.
    EXPECT_FALSE(m.attachMesh(mesh, kMaxDrawers));
    EXPECT_FALSE(m.attachMesh(mesh, -1));
    // A mesh in any slot other than 0 is drawn but gives the part no pivots and leaves it not
    // loaded.
    ASSERT_TRUE(m.attachMesh(mesh, 2));
    EXPECT_EQ(m.pivotCount, 0);
    EXPECT_FALSE(m.loaded);
    // Slot 0 copies the mesh's pivots and points, cut to the part's table sizes, into the working,
    // loaded and world copies. It also takes the mesh's radius and resets the current pivot to 0.
    ASSERT_TRUE(m.attachMesh(mesh, 0));
    EXPECT_EQ(m.drawers[0], &mesh);
    EXPECT_TRUE(m.loaded);
    EXPECT_EQ(m.pivotCount, kMaxModelPivots);
    EXPECT_TRUE(near(m.pivots[39], Vector3(39, 0, 0)));
    EXPECT_TRUE(near(m.loadedPivots[39], Vector3(39, 0, 0)));
    EXPECT_TRUE(near(m.worldPivots[39], Vector3(39, 0, 0)));
    EXPECT_EQ(m.pointCount, kMaxModelPoints);
    EXPECT_TRUE(near(m.worldPoints[9], Vector3(0, 9, 0)));
    EXPECT_EQ(m.radius, 7.0f);
    EXPECT_EQ(m.currentPivot, 0);
}

}  // namespace
