#pragma once

#include "app/IClimateSource.h"
#include "solar/ui/CWndFunc_GlobeRad.h"

namespace korvel {

// The Climate and Irradiance window as the program opens it: it offers its climate table to the
// scenes (the 3D view's climate key) and reaches the active scene through the bar manager.
class CClimateWnd : public CWndFunc_GlobeRad, public IClimateSource {
public:
    explicit CClimateWnd(QWidget* parent = nullptr);
    ~CClimateWnd() override;

    const CClimate& GetClimate() const override;
    QString GetClimateFrameTitle() const override;
};

} // namespace korvel
