#pragma once
// Texts that fit their controls. The windows are laid out in twips for the window font, and a
// Portuguese or Polish caption, or a display at another DPI, may still be wider than its control.
// Such a control first widens to the right into free room of its container (never over another
// control, never past the container's edge); where that room is too small, its font takes
// smaller sizes, a quarter point at a time down to 7 points as a 96-DPI display shows them, and
// then narrower stretches of that size down to condensed. Only where even the narrowest font
// does not hold it is its text shortened with "…", and its tooltip shows it whole.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QHeaderView;
class QWidget;

namespace plinkqv {

inline constexpr QChar kEllipsis = u'…';

// The smallest size, in points as a 96-DPI display shows them, that a fitted text takes, and the
// narrowest stretch of it.
inline constexpr double kSmallestFitPointSize = 7.0;
inline constexpr int kNarrowestFitStretch = QFont::Condensed;

// Fits every label, button, check box and option button placed in the window, hidden ones
// included (they show in other states of the window); controls of other windows and those a
// layout places are left alone. A window's load calls it last, after its re-layout.
void FitTextsToControls(QWidget* window);

// Gives a label or a button a new caption, fitted as at the load where it is a plain-text
// label or a push, check or option button; the same caption again changes nothing.
void SetFittedText(QWidget* control, const QString& text);

// The font in which a one-line text fits a room: `font` itself where the text fits it, else the
// first of its smaller sizes and narrower stretches (as for captions) that fits, else the
// narrowest of them.
QFont FontToFit(const QFont& font, const QString& text, QSize room);

// The caption a control was given, whole even where it shows shortened.
QString FullText(const QWidget* control);

// Whether the fitting draws the control's caption in a smaller size or a narrower stretch than
// the control's own font.
bool FontShrunk(const QWidget* control);

// Where a label or a push, check or option button draws its caption, in its own coordinates:
// inside a label's frame, margin and indent, beside a box's indicator, inside a button's bevel
// and right of its icon. An empty rectangle for other controls.
QRect TextRoom(const QWidget* control);

// Where the style draws the text of a header's section, in the section's coordinates: inside
// the header's margins.
QRect HeaderTextRoom(const QHeaderView* header, int section);

// The narrowest width of a section (for a vertical header, of the header) that shows a text
// whole within the header's margins.
int HeaderSectionWidth(const QHeaderView* header, const QString& text);

}  // namespace plinkqv
