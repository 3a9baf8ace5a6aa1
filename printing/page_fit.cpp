/*
 * Places a picture on a page by comparing its proportions with those of the area left under the
 * top margin.
 */
#include "printing/page_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkqv {

PageFit FitPictureToPage(int id, int width, int height, const PrinterPage& printer) {
    PageFit fit{.page = printer, .picture = {.id = id, .x = 0, .y = kPictureTopTwips}};
    fit.page.orientation =
        height >= width ? PrintOrientation::Portrait : PrintOrientation::Landscape;
    if (fit.page.orientation != printer.orientation)
        std::swap(fit.page.width_twips, fit.page.height_twips);
    const double page_width = fit.page.width_twips;
    const double page_height = std::max(0, fit.page.height_twips - kPictureTopTwips);
    const double ratio = static_cast<double>(width) / height;
    // The first test keeps a page without height out of the division. A 1600 x 800 picture has
    // ratio 2; an area of 15000 x 10000 has 1.5, so the width is filled and the height becomes
    // 7500.
    if (page_height <= 0 || ratio >= page_width / page_height) {
        fit.picture.width = fit.page.width_twips;
        fit.picture.height = static_cast<int>(std::lround(page_width / ratio));
    } else {
        fit.picture.height = static_cast<int>(page_height);
        fit.picture.width = static_cast<int>(std::lround(page_height * ratio));
    }
    return fit;
}

}  // namespace plinkqv
