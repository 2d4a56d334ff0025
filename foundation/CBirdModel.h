#pragma once

#include "foundation/CAtmPars.h"

namespace korvel {

// Bird and Hulstrom's clear-sky model (R. E. Bird, R. L. Hulstrom, "A Simplified
// Clear Sky Model for Direct and Diffuse Insolation on Horizontal Surfaces",
// SERI/TR-642-761, 1981), tabulated for zenith angles 0..90 degrees in steps of
// one degree and read by linear interpolation. Tabulated irradiances are
// relative to the solar constant; the absolute accessors give kW/m2.
class CBirdModel {
public:
    static constexpr int kN = 91;
    static constexpr double kSolarConstant = 1.367; // kW/m2
    using Table = double[kN];
    using RelAccessor = double (CBirdModel::*)(const double& z) const;
    using TimeFunction = double (CBirdModel::*)(const double& latitude, const int& doy,
                                                const double& hfn) const;

    CBirdModel();

    const CAtmPars& Pars() const { return m_pars; }
    double GetPr() const { return m_pars.GetValue(ATM_PR); }
    double GetOz() const { return m_pars.GetValue(ATM_OZ); }
    double GetWt() const { return m_pars.GetValue(ATM_WT); }
    double GetBT() const { return m_pars.GetValue(ATM_BT); }
    double GetGA() const { return m_pars.GetValue(ATM_GA); }
    double GetProb() const { return m_pars.GetValue(ATM_PROB); }
    double GetDcs() const { return m_pars.GetValue(ATM_DCS); }

    bool SetPars(const CAtmPars& pars);
    bool SetDefault();
    bool SetUSS();
    bool SetMLS();
    bool StepPr(int sign);
    bool StepOz(int sign);
    bool StepWt(int sign);
    bool StepBT(int sign);
    bool StepGA(int sign);

    // Linear interpolation in a table at zenith z degrees, clamped to 0..90.
    static double Lookup(const Table& t, const double& z);

    double CosZ(const double& z) const;
    double AirMass(const double& z) const;
    double CorrM(const double& z) const { return Lookup(m_corrM, z); }
    double TRayleigh(const double& z) const { return Lookup(m_tR, z); }
    double TOzone(const double& z) const { return Lookup(m_tO, z); }
    double TGases(const double& z) const { return Lookup(m_tG, z); }
    double TWater(const double& z) const { return Lookup(m_tW, z); }
    double TAerosol(const double& z) const { return Lookup(m_tA, z); }
    double TAerosolAbs(const double& z) const { return Lookup(m_tAA, z); }
    double TAerosolScat(const double& z) const { return Lookup(m_tAS, z); }
    double DirNRel(const double& z) const { return Lookup(m_dirN, z); }
    double DirHRel(const double& z) const { return Lookup(m_dirH, z); }
    double DasHRel(const double& z) const { return Lookup(m_das, z); }
    double TotHRel(const double& z) const { return Lookup(m_tot, z); }
    double DifHRel(const double& z) const { return Lookup(m_dif, z); }
    double SkyAlbedo(const double& z) const { return Lookup(m_rs, z); }
    double DirN(const double& z) const { return DirNRel(z) * kSolarConstant; }
    double DirH(const double& z) const { return DirHRel(z) * kSolarConstant; }
    double DasH(const double& z) const { return DasHRel(z) * kSolarConstant; }
    double TotH(const double& z) const { return TotHRel(z) * kSolarConstant; }
    double DifH(const double& z) const { return DifHRel(z) * kSolarConstant; }

    // accessor(Z) x extraterrestrial irradiance for the sun's zenith Z at that time;
    // 0 at night. kW/m2.
    double TableAtTime(RelAccessor accessor, const double& latitude, const int& doy,
                       const double& hfn) const;
    double DirNAtTime(const double& latitude, const int& doy, const double& hfn) const;
    double DirHAtTime(const double& latitude, const int& doy, const double& hfn) const;
    double DifHAtTime(const double& latitude, const int& doy, const double& hfn) const;

    // Daily sum of f over the day by Simpson's rule on 11 samples of the afternoon,
    // doubled; kWh/m2.
    double DaySum(TimeFunction f, const double& latitude, const int& doy) const;
    double DaySumDirN(const double& latitude, const int& doy) const;
    double DaySumDirH(const double& latitude, const int& doy) const;
    double DaySumDifH(const double& latitude, const int& doy) const;

    void Compute();
    void ComputeAlbedoPart();

private:
    CAtmPars m_pars;
    Table m_corrM, m_tR, m_tO, m_tG, m_tW, m_tA, m_dirN, m_dirH, m_tAA, m_tAS, m_das, m_rs,
        m_tot, m_dif;
};

// Daily irradiation above the atmosphere on a horizontal plane, kWh/m2.
double DaySumExtH(const double& latitude, const int& doy);

} // namespace korvel
