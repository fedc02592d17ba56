// The machine profiles in the writer: what GRBL and a GRBL laser get that LinuxCNC does not, on
// the spec's small fixture (a line and a half circle), and the frame program.
#include <gtest/gtest.h>
#include <string>

#include "core/geometry/geometry_ops.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_reader.h"
#include "core/output/machine_profile.h"
#include "support/element_builders.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;
using test::Objects;

// A line from (1, 1) to (2, 1) and a clockwise half circle on to (3, 1) about (2.5, 1).
std::vector<TextObject> LineAndArc() {
    return Objects({{Line(1, 1, 2, 1), Arc(ElementKind::ArcCW, 2, 1, 3, 1, 2.5, 1)}});
}

GCodeSettings Settings(MachineProfile profile) {
    GCodeSettings s; // retract 2, approach 0.2, depth -0.05, plunge 5, feed 25
    s.EnableZStep = FlagOff;
    s.Profile = profile;
    return s;
}

std::string Body(const std::vector<TextObject>& objects, const GCodeSettings& s) {
    Result<std::string> body = GeometryToGCodeText(objects, s);
    EXPECT_TRUE(body.Ok()) << body.ToStatus().Description();
    return body ? std::move(body).Value() : std::string();
}

struct ModeCase {
    bool Incremental;
    bool AbsoluteCentres;
    const char* Generic;
    const char* Grbl;
};

TEST(GrblProfile, WritesPlaneAndDistanceModeAndOnlyIncrementalCentres) {
    const ModeCase cases[] = {
        {false, false, "G02X3.0Y1.0I0.5J0\r\n", "G17G90\r\n"},
        // GRBL has no G90.1: the absolute centre becomes words that name the same point.
        {false, true, "G02X3.0Y1.0I2.5J1.0\r\n", "G17G90\r\n"},
        {true, true, "G02X1.0Y0I2.5J1.0\r\n", "G17G91\r\n"},
    };
    for (const ModeCase& c : cases) {
        GCodeSettings s = Settings(MachineProfile::Generic);
        s.IncrementalOutput = c.Incremental ? FlagOn : FlagOff;
        s.ArcIJAbsolute = c.AbsoluteCentres ? FlagOn : FlagOff;
        const std::string generic = Body(LineAndArc(), s);
        EXPECT_NE(generic.find(c.Generic), std::string::npos) << generic;
        s.Profile = MachineProfile::Grbl;
        const std::string grbl = Body(LineAndArc(), s);
        EXPECT_EQ(grbl.rfind(c.Grbl, 0), 0u) << grbl;
        EXPECT_EQ(grbl.find("G90.1"), std::string::npos);
        // The rest is the same program, with the centre written from the start.
        std::string expected = c.Grbl + generic;
        const std::size_t i = expected.find('I');
        expected.replace(i, expected.find("\r\n", i) - i, "I0.5J0");
        EXPECT_EQ(grbl, expected);
        // Both put the arc's centre at (2.5, 1).
        const auto moves = ReadGCodeMoves(grbl, GCodeReadModesFor(s)).Moves;
        ASSERT_GE(moves.size(), 6u);
        EXPECT_NEAR(moves[5].Path.CenterPt.X, 2.5, 1e-12);
        EXPECT_NEAR(moves[5].Path.CenterPt.Y, 1, 1e-12);
    }
}

// GRBL computes an R word's centre in single precision, far off near half a turn: a full circle
// is cut as four quarters with R, each on the circle any other controller cuts.
TEST(GrblProfile, HalfCirclesWithRAreCutAsQuarters) {
    const auto circle = Objects({{Arc(ElementKind::ArcCCW, 4, 1, 4, 1, 2.5, 1)}});
    GCodeSettings s = Settings(MachineProfile::Generic);
    s.ThreeAxisOutput = FlagOff;
    s.ArcROutput = FlagOn;
    EXPECT_EQ(Body(circle, s), "G00X4.0Y1.0\r\nG03X1.0Y1.0R1.5F25.0\r\nX4.0Y1.0R-1.5\r\n");
    s.Profile = MachineProfile::Grbl;
    EXPECT_EQ(Body(circle, s), "G17G90\r\nG00X4.0Y1.0\r\nG03X2.5Y2.5R1.5F25.0\r\nX1.0Y1.0R1.5\r\n"
                               "X2.5Y-0.5R1.5\r\nX4.0Y1.0R1.5\r\n");
}

TEST(GrblProfile, ALineLongerThanGrblReadsFailsTheProgram) {
    GCodeSettings s = Settings(MachineProfile::Grbl);
    s.ThreeAxisOutput = FlagOff;
    // No line break at its end: the code runs on into the first cutting line (17 characters).
    s.CuttingStartCode = "G4 P0." + std::string(60, '1') + " (pause)";
    ASSERT_TRUE(CheckProfileCodes(s).Ok());
    const Result<std::string> body = GeometryToGCodeText(LineAndArc(), s);
    ASSERT_FALSE(body.Ok());
    EXPECT_NE(
        body.Error().Description().find("has 81 characters, more than the 79 that GRBL reads"),
        std::string::npos)
        << body.Error().Description();
    s.CuttingStartCode.erase(8, 2); // 79 characters
    EXPECT_TRUE(GeometryToGCodeText(LineAndArc(), s).Ok());
}

TEST(GrblLaser, LaserOnOnceOffOnRapidsNoZAndThePassesOverTheSamePath) {
    GCodeSettings s = Settings(MachineProfile::GrblLaser);
    s.ThreeAxisOutput = FlagOn; // a laser has no Z whatever this says
    s.EnableZStep = FlagOn;
    s.LaserPower = 750;
    s.LaserPasses = 2;
    s.AirAssist = FlagOn;
    s.CuttingStartCode = "M3"; // the profile switches the laser, not the codes
    EXPECT_EQ(Body(LineAndArc(), s), "G17G90\r\nM4S750.0\r\nM8\r\n"
                                     "G00X1.0Y1.0\r\nG01X2.0Y1.0F25.0\r\nG02X3.0Y1.0I0.5J0\r\n"
                                     "G00X1.0Y1.0\r\nG01X2.0Y1.0\r\nG02X3.0Y1.0I0.5J0\r\n"
                                     "M5\r\nM9\r\n");
    s.AirAssist = FlagOff;
    s.LaserPasses = 1;
    s.IncrementalOutput = FlagOn;
    EXPECT_EQ(Body(LineAndArc(), s), "G17G91\r\nM4S750.0\r\nG00X1.0Y1.0\r\nG01X1.0Y0F25.0\r\n"
                                     "G02X1.0Y0I0.5J0\r\nM5\r\n");
    s.LaserPasses = 0;
    EXPECT_FALSE(GeometryToGCodeText(LineAndArc(), s).Ok());
}

struct FrameCase {
    const char* Name;
    MachineProfile Profile;
    bool ThreeAxis;
    bool Incremental;
    double FramePower;
    const char* Program;
};

TEST(FrameProgram, TracesTheBoundingRectangleWithTheToolUpOrTheLaserAtTheFramePower) {
    // The half circle bulges up to 1.5, so the box is (1, 1) to (3, 1.5).
    const FrameCase cases[] = {
        {"Router", MachineProfile::Grbl, true, false, 0,
         "G21\r\nG17G90\r\nG00Z2.0\r\nG00X1.0Y1.0\r\nG01X3.0Y1.0F25.0\r\nX3.0Y1.5\r\nX1.0Y1.5\r\n"
         "X1.0Y1.0\r\nM30\r\n"},
        {"TwoAxisGeneric", MachineProfile::Generic, false, false, 0,
         "G21\r\nM5\r\nG00X1.0Y1.0\r\nG01X3.0Y1.0F25.0\r\nX3.0Y1.5\r\nX1.0Y1.5\r\nX1.0Y1.0\r\n"
         "M30\r\n"},
        {"LaserOff", MachineProfile::GrblLaser, true, true, 0,
         "G21\r\nG17G91\r\nG00X1.0Y1.0\r\nG01X2.0Y0F25.0\r\nX0Y0.5\r\nX-2.0Y0\r\nX0Y-0.5\r\n"
         "M30\r\n"},
        {"LaserLow", MachineProfile::GrblLaser, false, false, 12.5,
         "G21\r\nG17G90\r\nM4S12.5\r\nG00X1.0Y1.0\r\nG01X3.0Y1.0F25.0\r\nX3.0Y1.5\r\nX1.0Y1.5\r\n"
         "X1.0Y1.0\r\nM5\r\nM30\r\n"},
    };
    for (const FrameCase& c : cases) {
        GCodeSettings s = Settings(c.Profile);
        s.ThreeAxisOutput = c.ThreeAxis ? FlagOn : FlagOff;
        s.IncrementalOutput = c.Incremental ? FlagOn : FlagOff;
        s.FramePower = c.FramePower;
        s.CuttingEndCode = "M5^M";
        s.GHeader = "G21\r\n";
        s.GFooter = "M30";
        const Result<std::string> frame = FrameProgramText(LineAndArc(), s);
        ASSERT_TRUE(frame.Ok()) << c.Name << ": " << frame.Error().Description();
        EXPECT_EQ(frame.Value(), c.Program) << c.Name;
    }
    const Result<std::string> nothing =
        FrameProgramText(Objects({{}}), Settings(MachineProfile::GrblLaser));
    ASSERT_FALSE(nothing.Ok());
    EXPECT_EQ(nothing.Error().Description(),
              "There is nothing to frame: the project has no geometry");
}

} // namespace
} // namespace vexo
