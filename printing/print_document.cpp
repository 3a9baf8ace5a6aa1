/*
 * Works out how far a line with tabs reaches and how much its glyphs must shrink to stay on the
 * page, and words the printer's errors.
 */
#include "printing/print_document.h"

namespace plinkqv {

double NextTabStop(double twips) {
    // A position already on a stop moves to the next one: 490 gives 980, as 500 does.
    return (static_cast<int>(twips) / kTabStopTwips + 1) * kTabStopTwips;
}

namespace {

// Where the line ends when its glyphs are condensed by `condense`.
double LineEnd(double x, const std::vector<double>& widths, double condense) {
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) x = NextTabStop(x);
        x += widths[i] * condense;
    }
    return x;
}

}  // namespace

double LineCondensing(double x, const std::vector<double>& widths, double width, double slack) {
    if (LineEnd(x, widths, 1) <= width) return 1;
    // The slack is asked just of condensed lines; one that fits the full width exactly stays at 1.
    width -= slack;
    // At factor 0 just the tabs are left, so past this check 0 is known to fit.
    if (LineEnd(x, widths, 0) > width) return 1;
    // Halving between a factor that fits and one that does not.
    double fits = 0, wide = 1;
    for (int i = 0; i < 30; ++i) {
        const double mid = (fits + wide) / 2;
        (LineEnd(x, widths, mid) <= width ? fits : wide) = mid;
    }
    // The lower bound was tested to fit; the last midpoint may not.
    return fits;
}

namespace {

const char* PrintErrorWords(PrintErrorCause cause) {
    switch (cause) {
    case PrintErrorCause::CannotBegin: return "The printer could not begin the document";
    case PrintErrorCause::PageFailed: return "The printer could not begin a new page";
    case PrintErrorCause::CannotEnd: break;
    }
    return "The printer could not finish the document";
}

}  // namespace

std::string PrintErrorText(const PrintError& error) {
    const char* what = PrintErrorWords(error.cause);
    return error.reason.empty() ? std::string(what) + "." : std::string(what) + ": " + error.reason;
}

}  // namespace plinkqv
