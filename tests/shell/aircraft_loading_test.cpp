// The carrier fighter assembled from the generated data tree, as a flight
// loads it.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "math/matrix4.h"
#include "media/texture_library.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "shell/aircraft_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

double distance(const Vector3& a, const Vector3& b) { return length(subtract(a, b)); }

class AircraftLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadAircraft();
    }
    void TearDown() override { unloadAircraft(); }
    Model& part(FighterPart p) { return *fighterParts[p]; }

    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl{320, 240};
};

TEST_F(AircraftLoadingTest, EveryFileLoadsWithoutComplaint) {
    EXPECT_TRUE(platform::headless::messageBoxes().empty())
        << platform::headless::messageBoxes()[0].text;
    for (int p = 0; p < FighterPartCount; ++p) EXPECT_TRUE(fighterParts[p]->loaded) << p;
    for (int m = 0; m < FighterMeshCount; ++m) EXPECT_GT(fighterMeshes[m]->vertexCount(), 2) << m;
    for (const auto& figure : pilotParts)
        for (const Model* p : figure) EXPECT_TRUE(p->loaded);
    EXPECT_GE(fighterTextures->count, 5);
    EXPECT_GE(seatTextures->count, 2);
    EXPECT_GE(pilotTextures->count, 1);
}

TEST_F(AircraftLoadingTest, TreeHasTheShapeOfTheAircraft) {
    struct Link {
        FighterPart child;
        FighterPart parent;
    } links[] = {
        {MainWing, Fuselage},     {Hook, Fuselage},          {NoseGearUp, Fuselage},
        {NoseGearDown, NoseGearUp}, {LeftGearDown, LeftGearUp}, {RightGearDown, RightGearUp},
        {LeftSidePanel, CockpitShell}, {StickBase, CockpitShell}, {Stick, StickBase},
        {EjectionSeat, Fuselage}, {RearCanopy, Fuselage},    {LeftRudder, Fuselage},
    };
    for (const Link& l : links) {
        EXPECT_EQ(part(l.child).parent, &part(l.parent)) << l.child;
        EXPECT_TRUE(part(l.child).attached) << l.child;
    }
    EXPECT_EQ(part(Fuselage).parent, nullptr);
    EXPECT_EQ(pilotParts[0][PilotBody]->parent, &part(EjectionSeat));
    EXPECT_EQ(pilotParts[0][PilotLeftLowerLeg]->parent, pilotParts[0][PilotLeftUpperLeg]);
    EXPECT_EQ(&part(Fuselage).root(), &part(Fuselage));
    EXPECT_EQ(&part(Stick).root(), &part(Fuselage));
    EXPECT_EQ(&pilotParts[0][PilotHead]->root(), &part(Fuselage));
}

TEST_F(AircraftLoadingTest, SizeAndAttitudeAtRest) {
    // Scaled and baked into the world's axes: nose along +y, up along +z.
    Model& root = part(Fuselage);
    EXPECT_NEAR(root.heading(), 0.0, 1e-3);
    EXPECT_NEAR(root.pitch(), 0.0, 1e-3);
    EXPECT_NEAR(root.bank(), 0.0, 1e-3);
    const GroupMesh& fuselage = *fighterMeshes[FuselageMesh];
    float minY = 1e9f, maxY = -1e9f, maxZ = -1e9f, minZ = 1e9f;
    for (const Vector3& v : fuselage.vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    EXPECT_NEAR(maxY - minY, 17.0, 1.5) << "length";
    EXPECT_LT(maxZ - minZ, 6.0) << "height";
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector3& v : fighterMeshes[WingMesh]->vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(maxX - minX, 11.4, 1.0) << "span";
    // The seat sits in the cockpit, ahead of the centre and above the belly.
    const Vector3 seat = part(Fuselage).worldPivots[1];
    EXPECT_GT(seat.y, 0.0f);
    EXPECT_GT(seat.z, minZ);
}

TEST_F(AircraftLoadingTest, ControlSurfacesTurnAboutTheirHinges) {
    for (FighterPart p : {LeftAileron, RightAileron, LeftRudder, RightRudder, LeftRearFlap,
                          RightRearFlap, LeftFrontFlap, RightFrontFlap}) {
        Model& surface = part(p);
        ASSERT_GE(surface.pivotCount, 2) << p;
        const Vector3 a = surface.worldPivots[0];
        const Vector3 b = surface.worldPivots[1];
        ASSERT_GT(distance(a, b), 0.2) << p;
        // A tip far from the hinge moves; the hinge line stays.
        Vector3 hinge = subtract(surface.pivots[1], surface.pivots[0]);
        normalize(hinge);
        surface.resetMatrices();
        surface.pitchAxis = hinge;
        surface.selectPivot(0);
        surface.rotatePitch(25.0f);
        EXPECT_LT(distance(surface.worldPivots[0], a), 1e-3) << p;
        EXPECT_LT(distance(surface.worldPivots[1], b), 1e-3) << p;
        Matrix4 chain = surface.chainMatrix(false);
        Vector3 far = surface.vertices[1];
        EXPECT_GT(distance(transformPoint(chain, far), far), 1e-3) << p;
    }
}

TEST_F(AircraftLoadingTest, TurningTheAircraftCarriesItsPartsAlong) {
    Model& root = part(Fuselage);
    Model& hook = part(Hook);
    const Vector3 hookPivot = hook.worldPivots[0];
    const Vector3 seatPoint = part(EjectionSeat).worldPivots[9];
    root.rotateYaw(-90.0f);
    EXPECT_NEAR(root.heading(), 90.0, 1e-2);
    // A quarter turn to the right about the vertical: (x, y) becomes (y, -x).
    EXPECT_NEAR(hook.worldPivots[0].x, hookPivot.y, 1e-3);
    EXPECT_NEAR(hook.worldPivots[0].y, -hookPivot.x, 1e-3);
    EXPECT_NEAR(part(EjectionSeat).worldPivots[9].z, seatPoint.z, 1e-3);
}

TEST_F(AircraftLoadingTest, CanopyAndHookActuatorsSwingOnTheirPivots) {
    struct Case {
        PartActuator* actuator;
        FighterPart part;
        int pivot;
        float seconds;
        float openAngle;
    } cases[] = {{canopyActuator, RearCanopy, 1, 1.0f, 30.0f}, {hookActuator, Hook, 0, 1.625f, 65.0f}};
    for (const Case& c : cases) {
        Model& p = part(c.part);
        const Vector3 pivot = p.worldPivots[c.pivot];
        ASSERT_TRUE(c.actuator->toggle(10.0f));
        c.actuator->advance(10.0f + c.seconds / 2.0f);
        EXPECT_NEAR(c.actuator->angle, c.openAngle / 2.0f, 1e-3);
        c.actuator->advance(10.0f + c.seconds + 0.5f);
        EXPECT_FLOAT_EQ(c.actuator->angle, c.openAngle);
        EXPECT_FALSE(c.actuator->moving);
        EXPECT_LT(distance(p.worldPivots[c.pivot], pivot), 1e-3);
    }
}

TEST_F(AircraftLoadingTest, UnloadAndLoadAgainGivesTheSameTree) {
    const Vector3 seat = part(EjectionSeat).worldPivots[9];
    const int vertices = fighterMeshes[FuselageMesh]->vertexCount();
    unloadAircraft();
    for (Model* p : fighterParts) EXPECT_EQ(p, nullptr);
    loadAircraft();
    EXPECT_LT(distance(part(EjectionSeat).worldPivots[9], seat), 1e-5);
    EXPECT_EQ(fighterMeshes[FuselageMesh]->vertexCount(), vertices);
}

TEST_F(AircraftLoadingTest, LooksLikeAnAircraftFromEveryAngle) {
    // Picture boxes in pixels from the top-left corner, worked out by
    // projecting through this camera: `reaches` spans the nose (0, 8.63,
    // -0.06), the wing tips (x +-5.715, y -0.89 to -2.57, z 0.1), the
    // stabilator tips (x +-3.4, y -7.4 to -8.44, z 0) and the fin tips
    // (x +-1.80, y -4.35 to -5.50, z 2.66); `within` is the aircraft's whole
    // box, x +-5.715, y -8.44 to 8.63, z -1.95 to 2.67, cut to the screen.
    // From the side the stabilators are edge-on, so there the nozzle exit
    // (-1.0, -7.95, -0.22) marks the tail. The largest shares allow about a
    // quarter more than the aircraft's areas give at each view's distance:
    // some 85 m2 seen from above, 35 m2 from the side, 8 m2 from ahead.
    struct Box {
        int left, top, right, bottom;
    };
    struct View {
        const char* name;
        double eye[3];
        Box reaches;
        Box within;
        double minCover, maxCover;  // share of the picture the aircraft covers
    } views[] = {
        {"fighter_front_quarter", {-13.0, 16.0, 6.0}, {55, 75, 249, 157}, {0, 68, 280, 234},
         0.04, 0.15},
        {"fighter_side", {-26.0, 0.0, 1.0}, {64, 89, 252, 122}, {36, 84, 281, 151}, 0.03, 0.08},
        {"fighter_top", {0.0, -0.1, 28.0}, {101, 31, 219, 207}, {94, 21, 226, 217}, 0.04, 0.15},
        {"fighter_rear_low", {9.0, -18.0, -2.5}, {22, 55, 240, 130}, {0, 13, 264, 151}, 0.03,
         0.12},
        // Close beside the cockpit the aircraft runs off every edge, and the
        // sky still shows over the wing and past the tail.
        {"fighter_cockpit_close", {-3.0, 6.5, 3.5}, {0, 0, 319, 239}, {0, 0, 319, 239}, 0.2,
         0.7},
    };
    glViewport(0, 0, 320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 320.0 / 240.0, 0.5, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat sun[4] = {-0.4f, 0.5f, 0.8f, 0.0f};
    const GLfloat sky[4] = {0.35f, 0.35f, 0.4f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sky);
    constexpr int kSlack = 3;  // pixels, for thin tips and rasterisation
    for (const View& v : views) {
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        gluLookAt(v.eye[0], v.eye[1], v.eye[2], 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        for (Model* p : fighterParts) p->draw(true, false, 1);
        for (Model* p : pilotParts[0]) p->draw(true, false, 1);
        testsupport::Picture picture = testsupport::readPicture(320, 240, false);
        testsupport::saveScreenshot(picture, v.name);
        int covered = 0;
        Box seen{320, 240, -1, -1};
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const unsigned char* c = picture.at(x, y);
                if (std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) > 30) {
                    ++covered;
                    seen = {std::min(seen.left, x), std::min(seen.top, y),
                            std::max(seen.right, x), std::max(seen.bottom, y)};
                }
            }
        SCOPED_TRACE(testing::Message() << v.name << ": " << covered << " pixels in (" << seen.left
                                        << ", " << seen.top << ")-(" << seen.right << ", "
                                        << seen.bottom << ")");
        EXPECT_GT(covered, v.minCover * 320 * 240);
        EXPECT_LT(covered, v.maxCover * 320 * 240);
        EXPECT_LE(seen.left, v.reaches.left + kSlack);
        EXPECT_LE(seen.top, v.reaches.top + kSlack);
        EXPECT_GE(seen.right, v.reaches.right - kSlack);
        EXPECT_GE(seen.bottom, v.reaches.bottom - kSlack);
        EXPECT_GE(seen.left, v.within.left - kSlack);
        EXPECT_GE(seen.top, v.within.top - kSlack);
        EXPECT_LE(seen.right, v.within.right + kSlack);
        EXPECT_LE(seen.bottom, v.within.bottom + kSlack);
    }
}

}  // namespace
