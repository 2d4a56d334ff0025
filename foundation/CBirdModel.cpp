#include "foundation/CBirdModel.h"

#include <cmath>

#include "foundation/SunTime.h"

// Transmittances after R. E. Bird and R. L. Hulstrom, "A Simplified Clear Sky
// Model for Direct and Diffuse Insolation on Horizontal Surfaces", SERI/TR-642-761
// (Solar Energy Research Institute, Golden CO, 1981). Units: Pr in bar (1.013 bar
// is the reference pressure), Oz and Wt in cm of column, BT the broadband aerosol
// turbidity, GA the ground albedo; irradiances relative to the solar constant.

namespace korvel {

namespace {

// Rayleigh optical exponent of Bird and Hulstrom for a pressure-corrected air mass.
double RayleighExponentFormula(const double& mp) {
    return -0.0903 * std::pow(mp, 0.84) * (1.0 + mp - std::pow(mp, 1.01));
}

// Tables shared by all models: cos Z and the air mass of Kasten's formula,
// M = 1 / (cos Z + 0.15 (93.885 - Z)^-1.25) with Z in degrees, Z = 0..90.
// The Rayleigh exponent is continued linearly above M' = 10; its two anchor
// values come from the formula itself so the curve is continuous there.
// The powers of M that do not depend on the parameters are kept with them.
struct SharedTables {
    double cosZ[CBirdModel::kN];
    double airMass[CBirdModel::kN];
    double m0_9108[CBirdModel::kN]; // M^0.9108
    double m1_06[CBirdModel::kN];   // M^1.06
    double m1_02[CBirdModel::kN];   // M^1.02
    double e10;
    double e11;

    SharedTables() {
        for (int z = 0; z < CBirdModel::kN; ++z) {
            const double c = std::cos(DegToRad(static_cast<double>(z)));
            const double m = 1.0 / (c + 0.15 * std::pow(93.885 - z, -1.25));
            cosZ[z] = c;
            airMass[z] = m;
            m0_9108[z] = std::pow(m, 0.9108);
            m1_06[z] = std::pow(m, 1.06);
            m1_02[z] = std::pow(m, 1.02);
        }
        e10 = RayleighExponentFormula(10.0);
        e11 = RayleighExponentFormula(11.0);
    }
};

const SharedTables& Shared() {
    static const SharedTables tables;
    return tables;
}

double RayleighExponent(const double& mp) {
    if (mp <= 10.0) {
        return RayleighExponentFormula(mp);
    }
    const SharedTables& s = Shared();
    return s.e10 + (mp - 10.0) * (s.e11 - s.e10);
}

} // namespace

CBirdModel::CBirdModel() {
    Shared();
    Compute();
}

bool CBirdModel::SetPars(const CAtmPars& pars) {
    bool changed[kAtmParCount];
    for (int i = 0; i < kAtmParCount; ++i) {
        changed[i] = m_pars.Par(i).SetValue(pars.GetValue(i));
    }
    if (changed[ATM_PR] || changed[ATM_OZ] || changed[ATM_WT] || changed[ATM_BT]) {
        Compute();
        return true;
    }
    if (changed[ATM_GA]) {
        ComputeAlbedoPart();
        return true;
    }
    return changed[ATM_PROB] || changed[ATM_DCS];
}

bool CBirdModel::SetDefault() {
    CAtmPars p = m_pars;
    p.Par(ATM_PR).SetValue(1.01);
    p.Par(ATM_OZ).SetValue(0.34);
    p.Par(ATM_WT).SetValue(1.4);
    p.Par(ATM_BT).SetValue(0.19);
    p.Par(ATM_GA).SetValue(0.25);
    return SetPars(p);
}

namespace {

// Pr, Oz, Wt and BT of a standard atmosphere into a set; true when any moved.
bool SetStandard(CAtmPars& pars, double pr, double oz, double wt, double bt) {
    bool changed = pars.Par(ATM_PR).SetValue(pr);
    changed = pars.Par(ATM_OZ).SetValue(oz) || changed;
    changed = pars.Par(ATM_WT).SetValue(wt) || changed;
    changed = pars.Par(ATM_BT).SetValue(bt) || changed;
    return changed;
}

} // namespace

bool CBirdModel::SetUSS() {
    if (!SetStandard(m_pars, 1.01, 0.34, 1.4, 0.19)) {
        return false;
    }
    Compute();
    return true;
}

bool CBirdModel::SetMLS() {
    if (!SetStandard(m_pars, 1.01, 0.31, 2.9, 0.19)) {
        return false;
    }
    Compute();
    return true;
}

namespace {

bool StepAndCompute(CBirdModel& model, CParD& par, int sign, bool albedoOnly) {
    if (!par.Step(sign)) {
        return false;
    }
    if (albedoOnly) {
        model.ComputeAlbedoPart();
    } else {
        model.Compute();
    }
    return true;
}

} // namespace

bool CBirdModel::StepPr(int sign) {
    return StepAndCompute(*this, m_pars.Par(ATM_PR), sign, false);
}
bool CBirdModel::StepOz(int sign) {
    return StepAndCompute(*this, m_pars.Par(ATM_OZ), sign, false);
}
bool CBirdModel::StepWt(int sign) {
    return StepAndCompute(*this, m_pars.Par(ATM_WT), sign, false);
}
bool CBirdModel::StepBT(int sign) {
    return StepAndCompute(*this, m_pars.Par(ATM_BT), sign, false);
}
bool CBirdModel::StepGA(int sign) {
    return StepAndCompute(*this, m_pars.Par(ATM_GA), sign, true);
}

double CBirdModel::Lookup(const Table& t, const double& z) {
    if (std::isnan(z)) {
        return z;
    }
    if (z <= 0.0) {
        return t[0];
    }
    if (z >= 90.0) {
        return t[kN - 1];
    }
    const int k = static_cast<int>(z);
    return t[k] + (t[k + 1] - t[k]) * (z - k);
}

double CBirdModel::CosZ(const double& z) const {
    return Lookup(Shared().cosZ, z);
}

double CBirdModel::AirMass(const double& z) const {
    return Lookup(Shared().airMass, z);
}

double CBirdModel::TableAtTime(RelAccessor accessor, const double& latitude, const int& doy,
                               const double& hfn) const {
    const double z = 90.0 - AltitudeDeg(latitude, doy, hfn);
    if (z <= 90.0) {
        return (this->*accessor)(z)*ExtraterrestrialIrradiance(doy);
    }
    return 0.0;
}

double CBirdModel::DirNAtTime(const double& latitude, const int& doy, const double& hfn) const {
    return TableAtTime(&CBirdModel::DirNRel, latitude, doy, hfn);
}

double CBirdModel::DirHAtTime(const double& latitude, const int& doy, const double& hfn) const {
    return TableAtTime(&CBirdModel::DirHRel, latitude, doy, hfn);
}

double CBirdModel::DifHAtTime(const double& latitude, const int& doy, const double& hfn) const {
    return TableAtTime(&CBirdModel::DifHRel, latitude, doy, hfn);
}

namespace {

// Simpson's rule on 11 samples t_k = k L / 10 of the afternoon [0, L] (hours),
// doubled for the morning; the unit is that of g times hours.
template <class G> double SymmetricDaySum(const double& halfDay, G g) {
    const double l = halfDay;
    if (!(l > 0.0)) {
        return 0.0;
    }
    double f[11];
    for (int k = 0; k <= 10; ++k) {
        f[k] = g(k * l / 10.0);
    }
    const double s = l / 30.0 *
                     (f[0] + 4.0 * (f[1] + f[3] + f[5] + f[7] + f[9]) +
                      2.0 * (f[2] + f[4] + f[6] + f[8]) + f[10]);
    return 2.0 * s;
}

} // namespace

double CBirdModel::DaySum(TimeFunction f, const double& latitude, const int& doy) const {
    return SymmetricDaySum(HalfDayLength(latitude, doy),
                           [&](double t) { return (this->*f)(latitude, doy, t); });
}

double CBirdModel::DaySumDirN(const double& latitude, const int& doy) const {
    return DaySum(&CBirdModel::DirNAtTime, latitude, doy);
}

double CBirdModel::DaySumDirH(const double& latitude, const int& doy) const {
    return DaySum(&CBirdModel::DirHAtTime, latitude, doy);
}

double CBirdModel::DaySumDifH(const double& latitude, const int& doy) const {
    return DaySum(&CBirdModel::DifHAtTime, latitude, doy);
}

double DaySumExtH(const double& latitude, const int& doy) {
    return SymmetricDaySum(HalfDayLength(latitude, doy),
                           [&](double t) { return SinAltitude(latitude, doy, t); }) *
           ExtraterrestrialIrradiance(doy);
}

void CBirdModel::Compute() {
    const SharedTables& s = Shared();
    const double pr = GetPr();
    const double oz = GetOz();
    const double wt = GetWt();
    const double bt = GetBT();
    // The aerosol optical factor does not depend on the zenith angle.
    const double aerosol = std::pow(bt, 0.873) * (1.0 + bt - std::pow(bt, 0.7088));
    for (int z = 0; z < kN; ++z) {
        const double m = s.airMass[z];
        const double cosZ = s.cosZ[z];
        const double mp = m * pr / 1.013;
        m_corrM[z] = mp;
        m_tR[z] = std::exp(RayleighExponent(mp));
        const double u = oz * m;
        m_tO[z] = 1.0 - 0.1611 * u * std::pow(1.0 + 139.48 * u, -0.3035) -
                  0.002715 * u / (1.0 + 0.044 * u + 0.0003 * u * u);
        m_tG[z] = std::exp(-0.0127 * std::pow(mp, 0.26));
        const double w = wt * m;
        m_tW[z] = 1.0 - 2.4959 * w / (std::pow(1.0 + 79.034 * w, 0.6828) + 6.385 * w);
        m_tA[z] = std::exp(-aerosol * s.m0_9108[z]);
        m_dirN[z] = 0.9662 * m_tR[z] * m_tO[z] * m_tG[z] * m_tW[z] * m_tA[z];
        m_dirH[z] = m_dirN[z] * cosZ;
        m_tAA[z] = 1.0 - 0.1 * (1.0 - m_tA[z]) * (1.0 - m + s.m1_06[z]);
        m_tAS[z] = m_tA[z] / m_tAA[z];
        m_das[z] = 0.79 * cosZ * m_tO[z] * m_tG[z] * m_tW[z] * m_tAA[z] *
                   (0.5 * (1.0 - m_tR[z]) + 0.85 * (1.0 - m_tAS[z])) / (1.0 - m + s.m1_02[z]);
        m_rs[z] = 0.0685 + (1.0 - 0.85) * (1.0 - m_tAS[z]);
    }
    ComputeAlbedoPart();
}

// Multiple reflection between ground and sky: only this part depends on GA.
void CBirdModel::ComputeAlbedoPart() {
    const double ga = GetGA();
    for (int z = 0; z < kN; ++z) {
        m_tot[z] = (m_dirH[z] + m_das[z]) / (1.0 - ga * m_rs[z]);
        m_dif[z] = m_tot[z] - m_dirH[z];
    }
}

} // namespace korvel
