#pragma once

#include <QString>

namespace korvel {

class CClimate;

// A window that offers its climate table to the active scene (the Climate and Irradiance
// window): the table and the title of the window's frame, which the question names.
class IClimateSource {
public:
    virtual ~IClimateSource() = default;

    virtual const CClimate& GetClimate() const = 0;
    virtual QString GetClimateFrameTitle() const = 0;
};

} // namespace korvel
