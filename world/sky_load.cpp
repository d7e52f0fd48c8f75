// Loading the sky: its colour table, the dome, the star catalogue and the
// sky textures.
#include "world/sky.h"

bool Sky::load(const Vector3* newCameraPosition, const Vector3* newCameraData1,
               const Vector3* newCameraData2, RenderContext* newRenderContext, int32_t newHour,
               int32_t newMinute) {
    // The clock is set first because the celestial frame and the dome colours below both read hour
    // and minute.
    setClock(newHour, newMinute);
    cameraPosition = newCameraPosition;
    cameraData1 = newCameraData1;
    cameraData2 = newCameraData2;
    renderContext = newRenderContext;
    hasView = (cameraPosition != nullptr && cameraData1 != nullptr && cameraData2 != nullptr &&
               renderContext != nullptr)
                  ? 1
                  : 0;

    // The colour file also sets latitude, so it is read before the frame is tilted; a missing file
    // leaves the table as it was.
    readSkyColours(kSkyColourPath, colourTable, latitude);
    updateCelestialFrame();
    for (int a = 0; a < kDomeColumns; ++a) {
        for (int e = 0; e < kDomeRows; ++e) {
            // Row e is raised e × 90/19 degrees, so row 19 reaches 90 degrees and every column
            // meets at the zenith.
            const Vector3 south = rotateVectorAboutX(Vector3(0.0f, -kDomeRadius, 0.0f),
                                                     -(e * (90.0f / (kDomeRows - 1))));
            dome[a][e].position = rotateVectorAboutZ(south, a * 18.0f);
            dome[a][e].colour = colourAt(hour, minute, e * kDomeRowStep);
        }
    }

    if (readStarCatalogue(kStarCataloguePath, catalogue, starCount)) {
        // Entries past the read count are cleared, so a reload keeps no stars from an earlier
        // catalogue.
        for (int i = starCount; i < kMaxStars; ++i) catalogue[i] = StarRecord();
    } else {
        makeRandomStars();
    }
    // This runs after the catalogue is filled, since it copies every catalogue entry into stars.
    turnStarField();
    updateMoonSlot();
    return textures.load(kSkyTexturePath);
}

// Without a catalogue the night still has stars, scattered at random.
void Sky::makeRandomStars() {
    for (StarRecord& star : catalogue) {
        const Vector3 tilted =
            rotateVectorAboutX(Vector3(0.0f, kSkyRadius, 0.0f), random.next() * 360.0f);
        star.position = rotateVectorAboutZ(tilted, random.next() * 360.0f);
        const float a = random.next();
        const float b = random.next();
        star.red = a + b;
        star.green = a;
        star.blue = a;
        // Red is a + b while green and blue are a, so no random star is less red than it is green
        // or blue.
        star.size = random.next() * 3.0f;
    }
    starCount = kMaxStars;
    updateMoonSlot();
}
