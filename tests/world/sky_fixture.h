// Small helpers of the sky tests: a scratch file to read, and the sky's
// directions as a person reads them (azimuth from north through east,
// elevation above the horizon).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "math/vector3.h"

namespace skytest {

constexpr double kPi = 3.14159265358979323846;

// A file of the given text under /tmp, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& text) {
        char name[] = "/tmp/sky-test-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return;
        path_ = name;
        FILE* f = fdopen(fd, "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~ScratchFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

// Degrees from north (+y) toward east (+x), 0..360.
inline double azimuthOf(const Vector3& d) {
    double a = std::atan2(d.x, d.y) * 180.0 / kPi;
    return a < 0.0 ? a + 360.0 : a;
}

inline double elevationOf(const Vector3& d) {
    return std::atan2(d.z, std::hypot(d.x, d.y)) * 180.0 / kPi;
}

// Where a star of right ascension ra and declination dec (degrees) stands
// for an observer at latitude lat when the local sidereal time is lst
// (degrees): the textbook spherical triangle, azimuth from north.
inline void starAltAz(double ra, double dec, double lat, double lst, double& azimuth,
                      double& elevation) {
    const double r = kPi / 180.0;
    const double ha = (lst - ra) * r;
    const double sinAlt = std::sin(dec * r) * std::sin(lat * r) +
                          std::cos(dec * r) * std::cos(lat * r) * std::cos(ha);
    elevation = std::asin(sinAlt) / r;
    const double y = -std::cos(dec * r) * std::sin(ha);
    const double x = std::sin(dec * r) * std::cos(lat * r) -
                     std::cos(dec * r) * std::sin(lat * r) * std::cos(ha);
    azimuth = std::atan2(y, x) / r;
    if (azimuth < 0.0) azimuth += 360.0;
}

}  // namespace skytest
