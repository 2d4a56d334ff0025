#pragma once

// What the 'solar' window tests read from a painted window.

#include <QImage>

#include <vector>

namespace korvel::test {

// The rows of an image that hold highlight yellow, top to bottom.
inline std::vector<int> YellowRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == 0xffff00) {
                rows.push_back(y);
                break;
            }
    return rows;
}

} // namespace korvel::test
