#pragma once
// A picture painted on a printer page as large as the page allows without distorting it.
#include "printing/print_document.h"

namespace plinkqv {

// The picture's top edge on the page, twips; the printable height it may fill is less this, so
// its bottom is never cut off.
inline constexpr int kPictureTopTwips = 200;

struct PageFit {
    PrinterPage page;  // turned to the picture: portrait when it is at least as tall as wide
    PrintPicture picture;
};

// Picture `id` of width x height (any unit, both above 0) on the printable area of `printer`:
// the printable width filled when the picture is relatively wider than the area, else its height.
PageFit FitPictureToPage(int id, int width, int height, const PrinterPage& printer);

}  // namespace plinkqv
