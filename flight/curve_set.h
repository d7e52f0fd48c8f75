// The thirteen curve files every flight loads, whichever aircraft flies,
// and the curve globals that hold them for the flight.
#pragma once

class AeroCurve;

// In the order they are loaded.
enum CurveFile {
    MerlLiftCurve,               // "data/curv/merl_clmw.cuv"
    MerlPitchMomentCurve,        // "data/curv/merl_CM.cuv"
    ThrustVsRpmCurve,            // "data/curv/merl_rpm_t.cuv"
    ThrustRatioVsAltitudeCurve,  // "data/curv/altvstratio.cuv"
    MerlTailLiftCurve,           // "Data/curv/merl_clEle.cuv"
    FuelFlowVsAltitudeCurve,     // "Data/curv/altvsff.cuv"
    DragRiseVsMachCurve,         // "Data/curv/CDvsMach.cuv"
    SpCurve,                     // "data/curv/sp.cuv"
    VardexPitchMomentCurve,      // "Data/curv/vdxcm2.cuv"
    VardexLiftCurve,             // "data/curv/vdxcl.cuv"
    VardexEnvelopeCurve,         // "data/curv/vdxenv.cuv"
    VardexTailLiftCurve,         // "data/curv/vdxelevcl.cuv"
    VardexInducedDragCurve,      // "data/curv/vdxwingcdi.cuv"
    kCurveFileCount,
};

extern const char* const kCurveFilePaths[kCurveFileCount];
// Null until loadCurves; a curve whose file is missing or bad is present
// but not loaded, and its users take their fallbacks.
extern AeroCurve* aeroCurves[kCurveFileCount];

// Creates the thirteen curves and loads them in order.
void loadCurves();
// Deletes every curve made by loadCurves.
void unloadCurves();
