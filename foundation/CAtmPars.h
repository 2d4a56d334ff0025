#pragma once

#include "foundation/CParD.h"

namespace korvel {

// Index of each of the seven climate values.
enum AtmParIndex : int {
    ATM_PR = 0,   // pressure, bar
    ATM_OZ = 1,   // ozone, cm
    ATM_WT = 2,   // precipitable water, cm
    ATM_BT = 3,   // broadband turbidity
    ATM_GA = 4,   // ground albedo
    ATM_PROB = 5, // probability of a clear sky
    ATM_DCS = 6,  // clear-sky correction factor
};
constexpr int kAtmParCount = 7;

// The seven climate values of a month or a day, each a bounded real.
class CAtmPars {
public:
    // Defaults: Pr 1.01, Oz 0.34, Wt 1.4, BT 0.19, GA 0.25, Prob 0.5, Dcs 1.0.
    CAtmPars();
    // The defaults, then SetValues(row).
    explicit CAtmPars(const double (&row)[kAtmParCount]);

    void SetDefaults();
    // 0.0 for an index outside 0..6.
    double GetMin(int i) const;
    double GetMax(int i) const;
    double GetValue(int i) const;
    // A copy of record i; a default CParD outside 0..6.
    CParD GetPar(int i) const;
    void GetValues(double (&row)[kAtmParCount]) const;
    // Clamped; true when any value changed.
    bool SetValues(const double (&row)[kAtmParCount]);
    // The value clamped into record i's range; unchanged outside 0..6.
    double Clamp(int i, const double& v) const;

    // Direct access to a record for stepping (i in 0..6).
    CParD& Par(int i) { return m_par[i]; }
    const CParD& Par(int i) const { return m_par[i]; }

    friend bool operator==(const CAtmPars&, const CAtmPars&) = default;

private:
    CParD m_par[kAtmParCount];
};

// The program-wide default set, whose ranges bound every value of a climate table.
const CAtmPars& g_AtmDefaults();

} // namespace korvel
