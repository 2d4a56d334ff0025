/*
 * Checks CBirdModel, which turns atmosphere parameters into tables over the zenith angle, against
 * values and formulas worked out independently of it. Parameters go in through SetPars or the step
 * methods, which rebuild the tables and return whether a parameter changed; the tables are then
 * read by angle, by latitude, day and hour, or summed over a day. The tests reach the accessors
 * through member function pointers, so one loop can cover many tables. Several of them compare two
 * models table by table to show that the result depends on the parameters alone and not on the
 * calls that led there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/CBirdModel.h"
#include "foundation/SunTime.h"

using namespace korvel;

namespace {

// Joins an accessor to the name used in failure messages and in the lists that DifferingTables
// returns.
struct NamedTable {
    const char* name;
    CBirdModel::RelAccessor get;
};

// Every table of a model, read at whole degrees.
const std::vector<NamedTable>& AllTables() {
    // The order matters: DifferingTables reports names in this order, and a test compares its
    // result with the list TotHRel, DifHRel. A table left out here is not compared at all;
    // AirMass, for one, is not in the list.
    static const std::vector<NamedTable> tables = {
        {"CorrM", &CBirdModel::CorrM},
        {"TRayleigh", &CBirdModel::TRayleigh},
        {"TOzone", &CBirdModel::TOzone},
        {"TGases", &CBirdModel::TGases},
        {"TWater", &CBirdModel::TWater},
        {"TAerosol", &CBirdModel::TAerosol},
        {"TAerosolAbs", &CBirdModel::TAerosolAbs},
        {"TAerosolScat", &CBirdModel::TAerosolScat},
        {"DirNRel", &CBirdModel::DirNRel},
        {"DirHRel", &CBirdModel::DirHRel},
        {"DasHRel", &CBirdModel::DasHRel},
        {"SkyAlbedo", &CBirdModel::SkyAlbedo},
        {"TotHRel", &CBirdModel::TotHRel},
        {"DifHRel", &CBirdModel::DifHRel},
    };
    return tables;
}

// Names of the tables in which two models differ at some whole degree.
std::vector<std::string> DifferingTables(const CBirdModel& a, const CBirdModel& b) {
    std::vector<std::string> out;
    for (const NamedTable& t : AllTables()) {
        for (int z = 0; z <= 90; ++z) {
            // Compares exactly, without a tolerance, so models that reached the same parameters by
            // different ways must agree to the last bit. The break enters each table once, however
            // many degrees differ.
            if ((a.*t.get)(z) != (b.*t.get)(z)) {
                out.push_back(t.name);
                break;
            }
        }
    }
    return out;
}

// Builds a parameter set from plain numbers; the last two default to the values a new model has,
// so most tests give only the five that shape the tables.
CAtmPars Pars(double pr, double oz, double wt, double bt, double ga, double prob = 0.5,
              double dcs = 1.0) {
    // The set is filled by position, so this order must stay that of the ATM_ indices.
    const double row[kAtmParCount] = {pr, oz, wt, bt, ga, prob, dcs};
    return CAtmPars(row);
}

// Rayleigh exponent of Bird and Hulstrom, written out here on its own.
double RayleighE(double mp) {
    // mp is the air mass corrected for pressure. At mp = 1 the bracket is 1 and the exponent is
    // -0.0903, a transmittance of about 0.914.
    return -0.0903 * std::pow(mp, 0.84) * (1.0 + mp - std::pow(mp, 1.01));
}

} // namespace

// Reference values worked out separately from the published formulas (Bird and
// Hulstrom 1981) in 30-digit arithmetic, default atmosphere: Pr 1.01 bar, Oz 0.34 cm,
// Wt 1.4 cm, BT 0.19, GA 0.25.
TEST(BirdModelTest, DefaultAtmosphereAtZenith0And60) {
    struct Case {
        const char* name;
        CBirdModel::RelAccessor get;
        double z0, z60;
    };
    // The columns can be checked against each other: at 60 degrees the cosine is 0.5, so DirHRel
    // is half of DirNRel, and at 0 the two are equal. DifHRel is TotHRel less DirHRel, at zenith 0
    // 0.77015 - 0.62474 = 0.14541.
    const Case cases[] = {
        {"AirMass", &CBirdModel::AirMass, 0.9994869931754417, 1.9926877481197459},
        {"CorrM", &CBirdModel::CorrM, 0.99652701195182242, 1.9867864023701317},
        {"TRayleigh", &CBirdModel::TRayleigh, 0.91389498052565297, 0.85338545421018826},
        {"TOzone", &CBirdModel::TOzone, 0.9822253068934173, 0.97085610893361982},
        {"TGases", &CBirdModel::TGases, 0.98739164241503364, 0.98493287073855117},
        {"TWater", &CBirdModel::TWater, 0.89711339560980973, 0.87943356035657244},
        {"TAerosol", &CBirdModel::TAerosol, 0.81318742751629705, 0.6786318551807817},
        {"TAerosolAbs", &CBirdModel::TAerosolAbs, 0.98131931761200877, 0.96515840587939048},
        {"TAerosolScat", &CBirdModel::TAerosolScat, 0.82866750192500824, 0.70313002616648802},
        {"DirNRel", &CBirdModel::DirNRel, 0.62474370470439584, 0.47055570716875724},
        {"DirHRel", &CBirdModel::DirHRel, 0.62474370470439584, 0.23527785358437862},
        {"DasHRel", &CBirdModel::DasHRel, 0.12727042216845665, 0.10159065799790629},
        {"SkyAlbedo", &CBirdModel::SkyAlbedo, 0.094199874711248764, 0.1130304960750268},
        {"TotHRel", &CBirdModel::TotHRel, 0.7701511626299689, 0.34666442455195263},
        {"DifHRel", &CBirdModel::DifHRel, 0.14540745792557306, 0.11138657096757401},
    };
    const CBirdModel b;
    for (const Case& c : cases) {
        EXPECT_NEAR((b.*c.get)(0.0), c.z0, 1e-13) << c.name;
        EXPECT_NEAR((b.*c.get)(60.0), c.z60, 1e-13) << c.name;
    }
    // The cosine of 60 degrees goes through a conversion to radians and may miss 0.5 by rounding,
    // whereas the cosine of 0 is exactly 1.
    EXPECT_NEAR(b.CosZ(60.0), 0.5, 1e-15);
    EXPECT_EQ(b.CosZ(0.0), 1.0);
    // Absolute values: relative x 1.367 kW/m2.
    EXPECT_NEAR(b.DirN(0.0), 0.62474370470439584 * 1.367, 1e-13);
    EXPECT_NEAR(b.DirH(60.0), 0.23527785358437862 * 1.367, 1e-13);
    EXPECT_NEAR(b.DasH(60.0), 0.10159065799790629 * 1.367, 1e-13);
    EXPECT_NEAR(b.TotH(0.0), 0.7701511626299689 * 1.367, 1e-13);
    EXPECT_NEAR(b.DifH(0.0), 0.14540745792557306 * 1.367, 1e-13);
}

TEST(BirdModelTest, DirectNormalAtZenithIsTheProductOfTheTransmittances) {
    const CBirdModel b;
    // The air mass formula at zenith 0, where the cosine is 1 and the angle term 93.885 - Z is at
    // its largest; the result is about 0.99949.
    const double m = 1.0 / (1.0 + 0.15 * std::pow(93.885, -1.25));
    EXPECT_NEAR(b.AirMass(0.0), m, 1e-15);
    // With the default atmosphere the five factors multiply to about 0.6466, and 0.9662 times that
    // is the 0.62474 of the test above.
    const double product = b.TRayleigh(0) * b.TOzone(0) * b.TGases(0) * b.TWater(0) * b.TAerosol(0);
    EXPECT_NEAR(b.DirNRel(0.0), 0.9662 * product, 1e-15);
    EXPECT_EQ(b.GetPr(), 1.01);
    EXPECT_EQ(b.GetOz(), 0.34);
    EXPECT_EQ(b.GetWt(), 1.4);
    EXPECT_EQ(b.GetBT(), 0.19);
    EXPECT_EQ(b.GetGA(), 0.25);
    EXPECT_EQ(b.GetProb(), 0.5);
    EXPECT_EQ(b.GetDcs(), 1.0);
}

TEST(BirdModelTest, LookupInterpolatesAndClamps) {
    CBirdModel::Table t;
    // The entries grow as a square so that linear interpolation can be told from the curve: at
    // 45.5 the mean of 2125 and 2216 is 2170.5, while the square itself would give 2170.25.
    for (int i = 0; i < CBirdModel::kN; ++i) {
        t[i] = 100.0 + i * i;
    }
    struct Case {
        double z, want;
    };
    // Angles outside 0 to 90, infinite ones included, take the nearest end entry. The fractions
    // are quarters and halves, which binary numbers hold exactly, so the results can be compared
    // without a tolerance.
    const Case cases[] = {
        {-5.0, 100.0},
        {0.0, 100.0},
        {95.0, 100.0 + 8100.0},
        {90.0, 100.0 + 8100.0},
        {45.5, (t[45] + t[46]) / 2.0},
        {30.25, t[30] + (t[31] - t[30]) * 0.25},
        {89.75, t[89] + (t[90] - t[89]) * 0.75},
        {-std::numeric_limits<double>::infinity(), 100.0},
        {std::numeric_limits<double>::infinity(), 8200.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CBirdModel::Lookup(t, c.z), c.want) << c.z;
    }
    // NaN passes through comparisons with both limits unnoticed, and converting it to a table
    // index would be undefined, so it has to come out as NaN without touching the table.
    EXPECT_TRUE(std::isnan(CBirdModel::Lookup(t, std::numeric_limits<double>::quiet_NaN())));
}

// Above M' = 10 the Rayleigh exponent continues on the line through its values at
// M' = 10 and 11, so the curve has no step where the two branches meet.
TEST(BirdModelTest, RayleighContinuesLinearlyFromTheFormula) {
    // These two points fix the straight line. Its slope is e11 - e10, so at M' = 12 the exponent
    // is -0.47921 - 2 * 0.01691, about -0.5130.
    const double e10 = RayleighE(10.0);
    const double e11 = RayleighE(11.0);
    EXPECT_NEAR(e10, -0.47921, 1e-5);
    EXPECT_NEAR(e11 - e10, -0.01691, 1e-5);
    // The pressure scales M', so each value moves the angle at which the straight line takes over.
    for (double pr : {0.8, 1.01, 1.05}) {
        CBirdModel b;
        b.SetPars(Pars(pr, 0.34, 1.4, 0.19, 0.25));
        int linear = 0;
        for (int z = 0; z <= 90; ++z) {
            const double mp = b.CorrM(z);
            EXPECT_NEAR(mp, b.AirMass(z) * pr / 1.013, 1e-13);
            // At M' = 10 both branches give e10, so it makes no difference to which one the limit
            // itself belongs.
            const double e = mp <= 10.0 ? RayleighE(mp) : e10 + (mp - 10.0) * (e11 - e10);
            linear += mp > 10.0;
            EXPECT_NEAR(b.TRayleigh(z), std::exp(e), 1e-14) << "Pr " << pr << " Z " << z;
        }
        // Both branches are in use: M' passes 10 some five degrees above the horizon.
        EXPECT_GE(linear, 3) << pr;
        EXPECT_LE(linear, 8) << pr;
    }
}

// Tries all 32 combinations of lowest and highest values of the five model parameters. The other
// two are left alone, as ProbabilityAndCorrectionChangeNoTable shows that the tables do not depend
// on them.
TEST(BirdModelTest, TablesArePhysicalOverTheWholeParameterBox) {
    const CAtmPars& d = g_AtmDefaults();
    for (int corner = 0; corner < 32; ++corner) {
        double v[5];
        for (int i = 0; i < 5; ++i) {
            // Bit i of corner chooses the end for parameter i: corner 5 is binary 00101 and puts
            // parameters 0 and 2 at their maximum and the others at their minimum.
            v[i] = corner & (1 << i) ? d.GetMax(i) : d.GetMin(i);
        }
        CBirdModel b;
        b.SetPars(Pars(v[0], v[1], v[2], v[3], v[4]));
        SCOPED_TRACE(corner);
        for (int z = 0; z <= 90; ++z) {
            for (const NamedTable& t : AllTables()) {
                EXPECT_TRUE(std::isfinite((b.*t.get)(z))) << t.name << " " << z;
            }
            // Only the transmittances are fractions in the range above 0 and up to 1; the air mass
            // in CorrM is far larger near the horizon, so this list is narrower than AllTables.
            for (auto get : {&CBirdModel::TRayleigh, &CBirdModel::TOzone, &CBirdModel::TGases,
                             &CBirdModel::TWater, &CBirdModel::TAerosol, &CBirdModel::TAerosolAbs,
                             &CBirdModel::TAerosolScat}) {
                EXPECT_GT((b.*get)(z), 0.0) << z;
                EXPECT_LE((b.*get)(z), 1.0) << z;
            }
            EXPECT_GE(b.DasHRel(z), 0.0) << z;
            EXPECT_GE(b.TotHRel(z), b.DirHRel(z)) << z;
            // The values are relative to the irradiance outside the atmosphere, so the global one
            // has to stay below 1 even with light reflected between ground and sky.
            EXPECT_LT(b.TotHRel(z), 1.0) << z;
            // Each degree is compared with the one before, which zenith 0 does not have. The
            // decrease must be strict: a lower sun sends its light through more air.
            if (z > 0) {
                EXPECT_LT(b.DirNRel(z), b.DirNRel(z - 1)) << z;
                EXPECT_LT(b.TRayleigh(z), b.TRayleigh(z - 1)) << z;
            }
        }
    }
}

TEST(BirdModelTest, AlbedoAloneChangesOnlyGlobalAndDiffuse) {
    CBirdModel b;
    const CBirdModel before;
    EXPECT_TRUE(b.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.6)));
    // DifferingTables gives names in the order of AllTables, so this list must be in that order
    // too.
    const std::vector<std::string> want = {"TotHRel", "DifHRel"};
    EXPECT_EQ(DifferingTables(b, before), want);
    // Independent values at zenith 0 with GA 0.6.
    EXPECT_NEAR(b.TotHRel(0.0), 0.79706413167735475, 1e-13);
    // Global is direct plus scattered, divided by 1 - GA * SkyAlbedo: (0.62474 + 0.12727) / (1 -
    // 0.6 * 0.0942) = 0.79706. Taking off the direct 0.62474 leaves the diffuse 0.17232.
    EXPECT_NEAR(b.DifHRel(0.0), 0.17232042697295891, 1e-13);
    // The partial recompute gives what a full one gives.
    CBirdModel full;
    // Goes through another pressure first, so that the second call changes Pr as well as nothing
    // else and cannot get by with recomputing the albedo tables alone.
    full.SetPars(Pars(0.9, 0.34, 1.4, 0.19, 0.6));
    full.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.6));
    EXPECT_TRUE(DifferingTables(b, full).empty());

    CBirdModel stepped;
    EXPECT_TRUE(stepped.StepGA(1));
    EXPECT_NEAR(stepped.GetGA(), 0.30, 1e-15);
    EXPECT_EQ(DifferingTables(stepped, before), want);
}

TEST(BirdModelTest, ProbabilityAndCorrectionChangeNoTable) {
    const CBirdModel before;
    CBirdModel b;
    // The return value reports a changed parameter, not a changed table: it is true here although
    // all tables stay the same.
    EXPECT_TRUE(b.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.25, 0.9, 1.0)));
    EXPECT_EQ(b.GetProb(), 0.9);
    EXPECT_TRUE(b.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.25, 0.9, 0.7)));
    EXPECT_EQ(b.GetDcs(), 0.7);
    EXPECT_TRUE(DifferingTables(b, before).empty());
    // The same values a second time are no change, so the result is false.
    EXPECT_FALSE(b.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.25, 0.9, 0.7)));
}

TEST(BirdModelTest, EachModelParameterChangesTheTransmittances) {
    const CBirdModel before;
    struct Case {
        CAtmPars pars;
        const char* table;
    };
    // Each case moves one parameter away from its default and names the transmittance that has to
    // follow it.
    const Case cases[] = {
        {Pars(0.9, 0.34, 1.4, 0.19, 0.25), "TRayleigh"},
        {Pars(1.01, 0.2, 1.4, 0.19, 0.25), "TOzone"},
        {Pars(1.01, 0.34, 3.0, 0.19, 0.25), "TWater"},
        {Pars(1.01, 0.34, 1.4, 0.4, 0.25), "TAerosol"},
    };
    for (const Case& c : cases) {
        CBirdModel b;
        EXPECT_TRUE(b.SetPars(c.pars)) << c.table;
        const std::vector<std::string> diff = DifferingTables(b, before);
        EXPECT_NE(std::find(diff.begin(), diff.end(), c.table), diff.end()) << c.table;
        // The direct beam is the product of the transmittances, so a change in one of them must
        // reach it.
        EXPECT_NE(std::find(diff.begin(), diff.end(), "DirNRel"), diff.end()) << c.table;
        // The tables depend on the parameters only, not on the way there.
        CBirdModel other;
        // Starts from values that differ from the case in all five parameters, so an entry left
        // over from the earlier state would show up in the comparison.
        other.SetPars(Pars(0.85, 0.1, 4.0, 0.05, 0.9));
        other.SetPars(c.pars);
        EXPECT_TRUE(DifferingTables(b, other).empty()) << c.table;
    }
}

TEST(BirdModelTest, SetParsClampsAndReports) {
    CBirdModel b;
    // A default parameter set equals the one a new model starts with, hence no change.
    EXPECT_FALSE(b.SetPars(CAtmPars()));
    CAtmPars wide;
    // This set carries a pressure beyond the model's own range. The model has to apply its own
    // limits and not those that come with the set.
    wide.Par(ATM_PR).Set(0.0, 5.0, 0.01, 3.0);
    EXPECT_TRUE(b.SetPars(wide));
    EXPECT_EQ(b.GetPr(), 1.05);
    // The wide set is clamped to 1.05 again before it is compared with the stored value, so
    // passing it twice is no change.
    EXPECT_FALSE(b.SetPars(wide));
}

TEST(BirdModelTest, StandardAtmospheres) {
    CBirdModel b;
    // The albedo, Prob and Dcs are moved off their defaults so that the calls below show which
    // values they leave alone.
    b.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.5, 0.2, 0.8));
    EXPECT_TRUE(b.SetMLS());
    // The second call finds the values already set and reports no change; the same is checked for
    // the other two presets.
    EXPECT_FALSE(b.SetMLS());
    EXPECT_EQ(b.GetOz(), 0.31);
    EXPECT_EQ(b.GetWt(), 2.9);
    EXPECT_EQ(b.GetGA(), 0.5);
    EXPECT_TRUE(b.SetUSS());
    EXPECT_FALSE(b.SetUSS());
    EXPECT_EQ(b.GetOz(), 0.34);
    EXPECT_EQ(b.GetWt(), 1.4);
    EXPECT_EQ(b.GetGA(), 0.5);
    // Tables follow the values set.
    CBirdModel direct;
    // Prob and Dcs differ between the two models here, which does not matter because no table
    // depends on them.
    direct.SetPars(Pars(1.01, 0.34, 1.4, 0.19, 0.5));
    EXPECT_TRUE(DifferingTables(b, direct).empty());

    EXPECT_TRUE(b.SetDefault());
    EXPECT_FALSE(b.SetDefault());
    EXPECT_EQ(b.GetGA(), 0.25);
    EXPECT_EQ(b.GetProb(), 0.2); // the model values only
    EXPECT_EQ(b.GetDcs(), 0.8);
    EXPECT_TRUE(DifferingTables(b, CBirdModel()).empty());
}

TEST(BirdModelTest, SteppingRecomputes) {
    // Pairs a step method with the index of the parameter it should move, so that a method acting
    // on the wrong parameter is caught.
    struct Case {
        bool (CBirdModel::*step)(int);
        int index;
    };
    const Case cases[] = {
        {&CBirdModel::StepPr, ATM_PR}, {&CBirdModel::StepOz, ATM_OZ}, {&CBirdModel::StepWt, ATM_WT},
        {&CBirdModel::StepBT, ATM_BT}, {&CBirdModel::StepGA, ATM_GA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CBirdModel b;
        EXPECT_FALSE((b.*c.step)(0));
        EXPECT_TRUE((b.*c.step)(1));
        // The expected value comes from stepping a copy of the default parameter itself, so the
        // test holds for whatever step width the parameter has.
        CParD p = g_AtmDefaults().GetPar(c.index);
        p.Step(1);
        EXPECT_EQ(b.Pars().GetValue(c.index), p.value);
        CBirdModel direct;
        CAtmPars pars;
        // The other parameters stay at their defaults, so equal tables also show that the step
        // moved nothing else.
        pars.Par(c.index).SetValue(p.value);
        direct.SetPars(pars);
        EXPECT_TRUE(DifferingTables(b, direct).empty());
        EXPECT_FALSE(DifferingTables(b, CBirdModel()).empty());
        // At the top of the range stepping up reports no change.
        pars.Par(c.index).SetValue(1e9);
        // The value far above the range ends up as the maximum, so b now stands at the top and
        // only a step down can change it.
        b.SetPars(pars);
        EXPECT_FALSE((b.*c.step)(1));
        EXPECT_TRUE((b.*c.step)(-1));
    }
}

TEST(BirdModelTest, TableAtTime) {
    const CBirdModel b;
    // Equator at the equinox: the sun passes the zenith at noon.
    EXPECT_NEAR(b.DirNAtTime(0.0, 80, 0.0), b.DirNRel(0.0) * ExtraterrestrialIrradiance(80), 1e-12);
    // At 50 degrees on DOY 172 the noon zenith is the latitude less the declination.
    const double z = 90.0 - AltitudeDeg(50.0, 172, 0.0);
    // The declination on day 172 is about 23.45 degrees, so the zenith angle at noon is about
    // 26.55.
    EXPECT_NEAR(z, 50.0 - RadToDeg(std::asin(SinDeclination(172))), 1e-9);
    EXPECT_NEAR(b.DirHAtTime(50.0, 172, 0.0), b.DirHRel(z) * ExtraterrestrialIrradiance(172),
                1e-12);
    EXPECT_NEAR(b.DifHAtTime(50.0, 172, 1.5),
                b.DifHRel(90.0 - AltitudeDeg(50.0, 172, 1.5)) * ExtraterrestrialIrradiance(172),
                1e-12);
    // Exact equality is possible because z above came from the same altitude function with the
    // same arguments.
    EXPECT_EQ(b.TableAtTime(&CBirdModel::TotHRel, 50.0, 172, 0.0),
              b.TotHRel(z) * ExtraterrestrialIrradiance(172));
    // Sunset at the equator on the equinox is at HFN 6: the horizon entry.
    EXPECT_NEAR(b.TableAtTime(&CBirdModel::DifHRel, 0.0, 80, 6.0),
                b.DifHRel(90.0) * ExtraterrestrialIrradiance(80), 1e-12);
    // CorrM has no meaning as an irradiance; it is used because it is large and steep at the
    // horizon. A tiny error in the angle is magnified there, hence the wider tolerance.
    EXPECT_NEAR(b.TableAtTime(&CBirdModel::CorrM, 0.0, 80, 6.0),
                b.CorrM(90.0) * ExtraterrestrialIrradiance(80), 1e-9);
    // Night.
    for (double hfn : {6.01, 9.0, 12.0, -7.0}) {
        // CorrM is above zero at every angle, so a zero here can only come from the night rule and
        // not from a table entry. The times are hours from noon, negative before it.
        EXPECT_EQ(b.TableAtTime(&CBirdModel::CorrM, 0.0, 80, hfn), 0.0) << hfn;
        EXPECT_EQ(b.DirNAtTime(0.0, 80, hfn), 0.0) << hfn;
    }
    EXPECT_EQ(b.DirNAtTime(50.0, 355, 12.0), 0.0);
    EXPECT_EQ(b.DifHAtTime(80.0, 355, 0.0), 0.0); // polar night
}

namespace {

// A fine trapezoidal integration of a time function over the whole day, in
// steps of 1/1000 hour; kWh/m2.
double FineDaySum(const CBirdModel& b, CBirdModel::TimeFunction f, double lat, int doy) {
    // 24000 steps cover the hours from -12 to 12 around noon, each 0.001 hour wide.
    const int n = 24000;
    const double h = 24.0 / n;
    double s = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double v = (b.*f)(lat, doy, -12.0 + i * h);
        // The trapezoidal rule gives the two end points half weight: a constant 1 sums to 24000
        // and, times h, to 24.
        s += (i == 0 || i == n) ? v / 2.0 : v;
    }
    return s * h;
}

} // namespace

// Simpson's rule on ten intervals of the afternoon agrees with a fine integration of
// the same interpolated function within half a percent.
TEST(BirdModelTest, DaySumsAgreeWithAFineIntegration) {
    CBirdModel model;
    CBirdModel hazy;
    // A second atmosphere with more water and aerosol, so that the agreement does not rest on the
    // default tables alone.
    hazy.SetPars(Pars(0.95, 0.3, 3.5, 0.45, 0.7));
    struct Case {
        double lat;
        int doy;
    };
    // The days cover the equinox, summer and winter in both hemispheres, a polar day at latitude
    // 80 on day 172, and day 100 there, when the sun still sets for a short time.
    const Case cases[] = {{50, 172}, {50, 355}, {50, 80},   {0, 80}, {-30, 200},
                          {80, 172}, {80, 100}, {-60, 172}, {35, 1}};
    for (const CBirdModel* b : {&model, &hazy}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.lat << " " << c.doy);
            const double n = b->DaySumDirN(c.lat, c.doy);
            const double h = b->DaySumDirH(c.lat, c.doy);
            const double d = b->DaySumDifH(c.lat, c.doy);
            // The tolerance is relative, half a percent of the sum itself, which works only
            // because each of these days has sunshine; h > 0 is checked below.
            EXPECT_NEAR(n, FineDaySum(*b, &CBirdModel::DirNAtTime, c.lat, c.doy), 5e-3 * n);
            EXPECT_NEAR(h, FineDaySum(*b, &CBirdModel::DirHAtTime, c.lat, c.doy), 5e-3 * h);
            EXPECT_NEAR(d, FineDaySum(*b, &CBirdModel::DifHAtTime, c.lat, c.doy), 5e-3 * d);
            // The named sum and the general one called with the matching time function must be the
            // same calculation, so they are compared exactly.
            EXPECT_EQ(b->DaySum(&CBirdModel::DirHAtTime, c.lat, c.doy), h);
            EXPECT_GT(h, 0.0);
            EXPECT_LT(h, DaySumExtH(c.lat, c.doy));
        }
    }
    // A clear June day at 50 degrees north: about 6 kWh/m2 direct on the horizontal.
    EXPECT_NEAR(model.DaySumDirH(50.0, 172), 6.1, 0.1);
}

// Without a sunrise the sums must be exactly zero, and not a small rest or NaN from an impossible
// sunset hour. Day 172 does for the south what day 355 does for the north.
TEST(BirdModelTest, PolarNightSumsAreZero) {
    const CBirdModel b;
    EXPECT_EQ(b.DaySumDirN(80.0, 355), 0.0);
    EXPECT_EQ(b.DaySumDirH(80.0, 355), 0.0);
    EXPECT_EQ(b.DaySumDifH(80.0, 355), 0.0);
    EXPECT_EQ(DaySumExtH(80.0, 355), 0.0);
    EXPECT_EQ(b.DaySumDirH(-80.0, 172), 0.0);
    EXPECT_EQ(DaySumExtH(-80.0, 172), 0.0);
}

// The daily extraterrestrial irradiation on a horizontal plane has a closed form:
// H0 = (24 / pi) G (cos phi cos delta sin ws + ws sin phi sin delta), with the
// sunset hour angle ws = acos(-tan phi tan delta) (pi in polar day), G the normal
// irradiance of the day in kW/m2 (solar constant 1.367, Spencer's series) and the
// declination sin delta = sin 23.45 deg sin(2 pi (DOY - 80) / 365).
TEST(BirdModelTest, ExtraterrestrialDaySumMatchesTheClosedForm) {
    const double pi = 3.14159265358979323846;
    auto analytic = [&](double lat, int doy) {
        const double sd = std::sin(23.45 * pi / 180.0) * std::sin(2.0 * pi * (doy - 80) / 365.0);
        const double dl = std::asin(sd);
        const double phi = lat * pi / 180.0;
        const double x = -std::tan(phi) * std::tan(dl);
        // Beyond 1 in size, x has no arc cosine and acos would give NaN. At latitude 80 on day 172
        // x is about -2.5, so ws is pi and the sun stays up; above 1 it is 0 and both terms of the
        // sum vanish.
        const double ws = x <= -1.0 ? pi : (x >= 1.0 ? 0.0 : std::acos(x));
        const double g = 2.0 * pi * (doy - 1) / 365.0;
        const double e = 1.367 * (1.00011 + 0.034221 * std::cos(g) + 0.00128 * std::sin(g) +
                                  0.000719 * std::cos(2 * g) + 0.000077 * std::sin(2 * g));
        return 24.0 / pi * e *
               (std::cos(phi) * std::cos(dl) * std::sin(ws) + ws * std::sin(phi) * std::sin(dl));
    };
    for (double lat : {-85.0, -60.0, -30.0, 0.0, 23.45, 45.0, 50.0, 66.0, 80.0, 89.0}) {
        // Steps of 11 days from day 1 reach day 364, which gives 34 days for each of the ten
        // latitudes.
        for (int doy = 1; doy <= 365; doy += 11) {
            const double want = analytic(lat, doy);
            const double got = DaySumExtH(lat, doy);
            // The added 1e-12 matters in the polar night, where want is 0 and a purely relative
            // tolerance would leave no room for rounding.
            EXPECT_NEAR(got, want, 2e-5 * want + 1e-12) << lat << " " << doy;
        }
    }
    // Equator, equinox: (24 / pi) G exactly in the closed form.
    EXPECT_NEAR(DaySumExtH(0.0, 80), 24.0 / pi * ExtraterrestrialIrradiance(80), 1e-4);
}
