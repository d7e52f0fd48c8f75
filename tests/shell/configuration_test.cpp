/*
 * Drives the configuration reader, writer and display probe against a scratch working directory
 * and a headless display whose mode list each test chooses. The fixture seeds the globals with
 * values that no file rule would produce, so each test sees only what reading or probing changed.
 * Each test reads the file back as text from data/config.cfg. A missing file brings one message
 * box, while a file with nothing usable is probed and rewritten without one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/configuration.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

// These are seeded before each test, so a result equal to them means the file left that value
// alone.
constexpr int kEarlierIndex = 3;
constexpr int kEarlierVolume = 55;

// This is what a probe of all five table modes writes: every supported mode from largest down,
// volume 90, and the largest mode as current.
const char kAllModesFile[] =
    "/S:1280x1024\n/S:1152x864\n/S:1024x768\n/S:800x600\n/S:640x480\n/V:90\n/C:1280x1024\n";

class ConfigurationTest : public ::testing::Test {
protected:
    void useModes(const std::vector<platform::DisplayMode>& modes) {
        platform::headless::enable(modes);
    }
    void SetUp() override {
        useModes(testsupport::allModes());
        // Values a file may leave alone, none of them what a rule would set.
        resolutionIndex = kEarlierIndex;
        // Cleared so that the flags hold only the modes a file or a probe marks.
        std::memset(supportedModes, 0, sizeof supportedModes);
        savedVolume = 80;
        volume = kEarlierVolume;
        pendingResolutionIndex = 1;
    }
    void TearDown() override { platform::headless::disable(); }

    std::string config(bool* exists = nullptr) const {
        return dir.readFile("data/config.cfg", exists);
    }
    // Returns the supported flags as a vector in table order, from 640x480 at 0 to 1280x1024 at 4.
    std::vector<int> flags() const {
        return std::vector<int>(supportedModes, supportedModes + kResolutionCount);
    }

    testsupport::TempWorkingDir dir;
};

TEST_F(ConfigurationTest, MissingFileAsksProbesAndWritesFreshFile) {
    readConfiguration();
    ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::messageBoxes()[0].text, "해상도 시험 / Resolution Test");
    EXPECT_EQ(platform::headless::messageBoxes()[0].title, "Error");
    EXPECT_EQ(config(), kAllModesFile);
    // Index 4 is 1280x1024, the largest mode the probe found.
    EXPECT_EQ(resolutionIndex, 4);
    // The first start plays at the volume the fresh file records.
    EXPECT_EQ(volume, 90);
    EXPECT_EQ(savedVolume, 90);
    EXPECT_FALSE(dir.fileExists("data/config.cfg.new"));
}

// Holds one file and what reading it must leave: rewritten means the file is replaced by
// kAllModesFile after a probe, index is the current resolution, and volumeInUse and saved are the
// two volume globals.
struct ReadCase {
    const char* name;
    std::string file;
    bool rewritten;
    int index;
    int volumeInUse;
    int saved;
    std::vector<int> flags;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadConfigurationTest : public ConfigurationTest,
                              public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadConfigurationTest, KeepsWhatTheRulesKeep) {
    const ReadCase& c = GetParam();
    dir.writeFile("data/config.cfg", c.file);
    readConfiguration();
    EXPECT_TRUE(platform::headless::messageBoxes().empty());
    EXPECT_EQ(resolutionIndex, c.index);
    // The working copy is taken from the file, before any probe.
    if (!c.rewritten) {
        EXPECT_EQ(pendingResolutionIndex, c.index);
    }
    EXPECT_EQ(volume, c.volumeInUse);
    EXPECT_EQ(savedVolume, c.saved);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(config(), c.rewritten ? std::string(kAllModesFile) : c.file);
}

// All five modes are marked, as a probe of the full headless list leaves them.
const std::vector<int> kAll = {1, 1, 1, 1, 1};

// In FullFile, the two /S lines mark flags 2 and 0, /C:1024x768 sets index 2, and /V:35 is within
// 0 to 100, so it sets both volumes. A volume that is out of range or negative is stored only as
// savedVolume, and digits past 32 bits clamp to 2147483647. A file with no mode line and no usable
// volume, such as a lone /C line, is rewritten.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadConfigurationTest,
    ::testing::Values(
        ReadCase{"FullFile", "/S:1024x768\n/S:640x480\n/V:35\n/C:1024x768\n", false, 2, 35, 35,
                 {1, 0, 1, 0, 0}},
        ReadCase{"OnlyCurrentModeIsProbedAndRewritten", "/C:1024x768\n", true, 4, 90, 90, kAll},
        ReadCase{"VolumeOutOfRangeKeptButNotUsed", "/V:150\n/S:800x600\n", false, kEarlierIndex,
                 kEarlierVolume, 150, {0, 1, 0, 0, 0}},
        ReadCase{"VolumeJustAboveRange", "/S:800x600\n/V:101\n", false, kEarlierIndex,
                 kEarlierVolume, 101, {0, 1, 0, 0, 0}},
        ReadCase{"HighestVolume", "/S:800x600\n/V:100\n", false, kEarlierIndex, 100, 100,
                 {0, 1, 0, 0, 0}},
        // A valid volume alone is something usable: the file stays.
        ReadCase{"SilenceAloneIsUsable", "/V:0\n", false, kEarlierIndex, 0, 0, {0, 0, 0, 0, 0}},
        ReadCase{"OutOfRangeVolumeAloneIsRewritten", "/V:150\n", true, 4, 90, 90, kAll},
        ReadCase{"CapitalXMatchesNoMode", "/S:1024x768\n/C:1024X768\n", false, 0, kEarlierVolume,
                 80, {0, 0, 1, 0, 0}},
        ReadCase{"CarriageReturnsAreNotPartOfTheValue", "/S:800x600\r\n/V:50\r\n/C:800x600\r\n",
                 false, 1, 50, 50, {0, 1, 0, 0, 0}},
        ReadCase{"EmptyFile", "", true, 4, 90, 90, kAll},
        ReadCase{"BinaryGarbage", std::string("\x00\xff/S\x01\n\x7f\x80/V:\n\xfe\xfe", 14), true,
                 4, 90, 90, kAll},
        ReadCase{"UnknownModeTextIsNoModeLine", "/S:1920x1080\n", true, 4, 90, 90, kAll},
        ReadCase{"NegativeVolume", "/S:640x480\n/V:-5\n", false, kEarlierIndex, kEarlierVolume,
                 -5, {1, 0, 0, 0, 0}},
        ReadCase{"VolumeBeyond32Bits", "/S:640x480\n/V:99999999999999999999\n", false,
                 kEarlierIndex, kEarlierVolume, 2147483647, {1, 0, 0, 0, 0}},
        ReadCase{"VolumeWithoutDigitsLeavesSavedVolume", "/S:640x480\n/V:loud\n", false,
                 kEarlierIndex, kEarlierVolume, 80, {1, 0, 0, 0, 0}},
        // The tail of an over-long line is cut, never read as a line of its own.
        ReadCase{"LongLineTailIsNotALine", std::string(999, 'a') + "/V:50\n/S:640x480\n", false,
                 kEarlierIndex, kEarlierVolume, 80, {1, 0, 0, 0, 0}},
        ReadCase{"LongVolumeLineIsCut",
                 "/S:640x480\n/V:" + std::string(5000, '7') + "\n/V:20\n", false, kEarlierIndex,
                 20, 20, {1, 0, 0, 0, 0}},
        ReadCase{"EnormousFile", std::string(4 << 20, 'x') + "\n/S:640x480\n/V:10\n", false,
                 kEarlierIndex, 10, 10, {1, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The display's 1600x900 is not in the table and is dropped, so the largest kept mode, 1024x768 at
// index 2, becomes current.
TEST_F(ConfigurationTest, ProbeKeepsOnlyTheModesTheDisplayReports) {
    useModes({{1024, 768, 24, 60}, {800, 600, 24, 60}, {1600, 900, 24, 60}});
    readConfiguration();
    EXPECT_EQ(config(), "/S:1024x768\n/S:800x600\n/V:90\n/C:1024x768\n");
    EXPECT_EQ(resolutionIndex, 2);
}

// When the display reports only its desktop size, the largest table mode within it is marked:
// 1920x1080 gives 4, 1100x800 gives 2 because 1152x864 is too tall, and 600x400, with nothing
// fitting, gives 0.
TEST_F(ConfigurationTest, DisplayWithNoKnownModeStillGetsTheLargestThatFits) {
    struct Case {
        platform::DisplayMode desktop;
        int expected;
    } cases[] = {{{1920, 1080, 24, 60}, 4}, {{1100, 800, 24, 60}, 2}, {{600, 400, 24, 60}, 0}};
    for (const Case& c : cases) {
        useModes({c.desktop});
        probeDisplayModes();
        EXPECT_EQ(resolutionIndex, c.expected) << c.desktop.width;
        std::vector<int> expected(kResolutionCount, 0);
        expected[c.expected] = 1;
        EXPECT_EQ(flags(), expected);
    }
}

// Modes are written largest first, then the volume. Index -1 writes the largest flagged mode as
// current, an index past the table such as 5 writes no /C line, and no flags with -1 writes only
// the volume.
TEST_F(ConfigurationTest, WriteRules) {
    struct Case {
        std::vector<int> flags;
        int index;
        int volumeValue;
        const char* expected;
    } cases[] = {
        {{1, 0, 1, 0, 0}, 1, 30, "/S:1024x768\n/S:640x480\n/V:30\n/C:800x600\n"},
        {{1, 0, 1, 0, 0}, -1, 30, "/S:1024x768\n/S:640x480\n/V:30\n/C:1024x768\n"},
        {{1, 0, 1, 0, 0}, 5, 30, "/S:1024x768\n/S:640x480\n/V:30\n"},
        {{0, 0, 0, 0, 0}, -1, 7, "/V:7\n"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < kResolutionCount; ++i) supportedModes[i] = c.flags[i];
        writeConfiguration(c.index, c.volumeValue);
        EXPECT_EQ(config(), c.expected);
    }
}

TEST_F(ConfigurationTest, UnwritableFileIsSilentlyLeftAsItWas) {
    dir.writeFile("data/config.cfg", "/S:640x480\n/V:10\n");
    // The file is written beside itself first; make that impossible.
    std::filesystem::create_directory(dir.path() + "/data/config.cfg.new");
    // Flag 4 would add /S:1280x1024, so an unchanged file shows that nothing was written.
    supportedModes[4] = 1;
    writeConfiguration(4, 90);
    EXPECT_EQ(config(), "/S:640x480\n/V:10\n");
}

// Indexes 5, 7 and -1 fall back to 640x480, the same as index 0.
TEST(Resolution, IndexOutsideTheTableGives640x480) {
    struct Case {
        int index, width, height;
    } cases[] = {{0, 640, 480}, {2, 1024, 768}, {4, 1280, 1024}, {5, 640, 480},
                 {7, 640, 480}, {-1, 640, 480}};
    for (const Case& c : cases) {
        EXPECT_EQ(resolutionFor(c.index).width, c.width) << c.index;
        EXPECT_EQ(resolutionFor(c.index).height, c.height) << c.index;
    }
}

}  // namespace
