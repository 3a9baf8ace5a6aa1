#include "localization/ui/fit_texts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

// Kept free between a widened control and its neighbour or its container's edge.
constexpr int kGapPixels = 2;

// A shortened control keeps its whole caption and the tooltip it had before; one in a smaller
// font keeps the font it had before (an empty font where it took its container's).
constexpr const char* kFullTextProperty = "fullText";
constexpr const char* kOwnToolTipProperty = "ownToolTip";
constexpr const char* kOwnFontProperty = "ownFont";

// The steps from a text's own font down to its smallest and narrowest.
constexpr double kFitStepPoints = 0.25;
constexpr int kFitStretchStep = 5;
constexpr double kSizeSlack = 1e-6;

// The fonts a text tries, in order, where it does not fit its own: smaller sizes down to the
// smallest fitted size, then narrower stretches of that size down to the narrowest; each
// differs from the one before it. Empty for a font already at the smallest and narrowest.
std::vector<QFont> NarrowerFonts(const QFont& font) {
    std::vector<QFont> fonts;
    auto add = [&](const QFont& next) {
        if (next != (fonts.empty() ? font : fonts.back())) fonts.push_back(next);
    };
    const double own = DesignPointSize(font);
    QFont smaller = font;
    for (int step = 1; own - step * kFitStepPoints > kSmallestFitPointSize + kSizeSlack; ++step) {
        SetDesignPointSize(smaller, own - step * kFitStepPoints);
        add(smaller);
    }
    if (own > kSmallestFitPointSize + kSizeSlack) {
        SetDesignPointSize(smaller, kSmallestFitPointSize);
        add(smaller);
    }
    const int own_stretch = font.stretch() > 0 ? font.stretch() : int(QFont::Unstretched);
    for (int stretch = own_stretch - kFitStretchStep; stretch >= kNarrowestFitStretch;
         stretch -= kFitStretchStep) {
        QFont narrower = smaller;
        narrower.setStretch(stretch);
        add(narrower);
    }
    return fonts;
}

// A caption as drawn: without its mnemonic mark ("&" before the underlined character, "&&" for
// "&"), and where the underlined character is.
struct Caption {
    QString shown;
    qsizetype mnemonic = -1;
};

Caption WithoutMnemonic(const QString& text) {
    Caption caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && caption.mnemonic < 0) caption.mnemonic = caption.shown.size();
        }
        caption.shown += text[i];
    }
    return caption;
}

// The caption text of a shortened text: its "&" doubled, the mark kept where the shortened text
// still holds the underlined character.
QString WithMnemonic(const QString& shown, const Caption& original) {
    QString text;
    const qsizetype mark = original.mnemonic;
    const bool keeps_mark =
        mark >= 0 && mark < shown.size() && shown.left(mark + 1) == original.shown.left(mark + 1);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (keeps_mark && i == mark) text += u'&';
        text += shown[i];
        if (shown[i] == u'&') text += u'&';
    }
    return text;
}

bool IsPicture(const QLabel* label) {
    const QString kind = label->property(kControlKindProperty).toString();
    return kind == QLatin1String("PictureBox") || kind == QLatin1String("Gif89a") ||
           !label->pixmap().isNull() || label->movie();
}

// The controls whose captions are fitted: plain-text labels and push, check and option buttons.
const QLabel* FittedLabel(const QWidget* w) {
    auto* label = qobject_cast<const QLabel*>(w);
    if (!label || IsPicture(label) || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return nullptr;
    return label;
}

const QAbstractButton* FittedButton(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w);
    return nullptr;
}

// Where a label draws its text: inside its frame and margin, less the indent that a framed
// label keeps on its aligned sides.
QRect LabelRoom(const QLabel* label) {
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight) room.setRight(room.right() - indent);
        if (align & Qt::AlignTop) room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

// Where the style draws a button's caption.
QRect ButtonRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    QRect room = button->style()->subElementRect(contents, &option, button);
    if (!button->icon().isNull()) room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
}

// Where the style draws a header section's text when the section takes this rectangle.
QRect HeaderLabelRect(const QHeaderView* header, const QRect& section) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = header->orientation();
    option.rect = section;
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
}

// A fitted control and its caption.
struct Control {
    QWidget* widget;
    QLabel* label;            // or null
    QAbstractButton* button;  // or null

    static std::optional<Control> Of(QWidget* w) {
        if (FittedLabel(w)) return Control{w, static_cast<QLabel*>(w), nullptr};
        if (FittedButton(w)) return Control{w, nullptr, static_cast<QAbstractButton*>(w)};
        return std::nullopt;
    }

    QString Text() const { return label ? label->text() : button->text(); }
    void SetText(const QString& text) const {
        if (label)
            label->setText(text);
        else
            button->setText(text);
    }
    // A label shows its "&" unless it has a buddy; a button always takes it as a mnemonic.
    bool UsesMnemonic() const { return button || label->buddy(); }
    bool Wraps() const { return label && label->wordWrap(); }
    QRect Room() const { return label ? LabelRoom(label) : ButtonRoom(button); }
};

int WidestLine(const QFontMetrics& metrics, const QString& shown) {
    int widest = 0;
    for (const QString& line : shown.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Whether a word-wrapped text fits a room of this size.
bool WrappedFits(const QFontMetrics& metrics, const QString& shown, QSize room) {
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, shown);
    return wrapped.width() <= room.width() && wrapped.height() <= room.height();
}

bool Fits(const QFontMetrics& metrics, const QString& shown, bool wraps, QSize room) {
    return wraps ? WrappedFits(metrics, shown, room) : WidestLine(metrics, shown) <= room.width();
}

// The text width that a text needs: its widest line, or for a wrapped text the narrowest width
// from `from` to `widest` at which it fits its height (`widest` + 1 when none does).
int NeededWidth(const QFontMetrics& metrics, const QString& shown, bool wraps, int from, int widest,
                int height) {
    if (!wraps) return WidestLine(metrics, shown);
    if (!WrappedFits(metrics, shown, {widest, height})) return widest + 1;
    int low = from, high = widest;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (WrappedFits(metrics, shown, {mid, height}))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// Each line shortened to the width.
QString ElideLines(const QFontMetrics& metrics, const QString& shown, int width) {
    QStringList lines = shown.split(u'\n');
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(u'\n');
}

// The wrapped lines that fit the room, the last of them ending in "…".
QString ElideWrapped(const QFontMetrics& metrics, const QFont& font, const QString& shown,
                     QSize room) {
    QString text = shown;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList kept;
    layout.beginLayout();
    for (int n = 0;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(room.width());
        if (n > 0 && metrics.height() + n * metrics.lineSpacing() > room.height()) break;
        kept << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (kept.isEmpty()) return metrics.elidedText(shown, Qt::ElideRight, room.width());
    // The last line kept takes the rest of the text, shortened.
    qsizetype start = 0;
    for (qsizetype i = 0; i + 1 < kept.size(); ++i) start += kept[i].size();
    QString rest = text.mid(start);
    rest.replace(QChar::LineSeparator, u' ');
    kept.last() = metrics.elidedText(rest.simplified(), Qt::ElideRight, room.width());
    for (QString& line : kept) {
        line.remove(QChar::LineSeparator);
        while (line.endsWith(u' ')) line.chop(1);
    }
    return kept.join(u'\n');
}

// The right edge (exclusive) up to which the control may widen: its container's inner edge, or
// the nearest control beside it at the same height, whether shown now or not; a control that
// spans the control's whole width behind or over it bounds it at its own right edge.
int RightLimit(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    int limit = parent->width() - kGapPixels;
    if (qobject_cast<const QGroupBox*>(parent))
        limit -= 1;  // the frame's line
    else if (auto* frame = qobject_cast<const QFrame*>(parent))
        limit = frame->contentsRect().right() + 1 - kGapPixels;
    const QRect own = control->geometry();
    for (const QObject* child : parent->children()) {
        auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == control || other->isWindow()) continue;
        const QRect r = other->geometry();
        if (r.bottom() < own.top() || r.top() > own.bottom()) continue;
        if (r.left() > own.left())
            limit = std::min(limit, r.left() - kGapPixels);
        else if (r.right() >= own.right())
            limit = std::min(limit, r.right() + 1 - kGapPixels);
    }
    return limit;
}

// A fitted control gets its own font, its whole caption and its own tooltip back.
void Restore(const Control& c) {
    const QVariant font = c.widget->property(kOwnFontProperty);
    if (font.isValid()) {
        c.widget->setFont(font.value<QFont>());
        c.widget->setProperty(kOwnFontProperty, QVariant());
    }
    const QVariant full = c.widget->property(kFullTextProperty);
    if (!full.isValid()) return;
    c.SetText(full.toString());
    c.widget->setToolTip(c.widget->property(kOwnToolTipProperty).toString());
    c.widget->setProperty(kFullTextProperty, QVariant());
    c.widget->setProperty(kOwnToolTipProperty, QVariant());
}

bool PlacedByLayout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return !parent || parent->layout() != nullptr;
}

void Fit(const Control& c) {
    Restore(c);
    const QString text = c.Text();
    if (text.isEmpty()) return;
    const Caption caption = c.UsesMnemonic() ? WithoutMnemonic(text) : Caption{text};
    const QFontMetrics metrics = c.widget->fontMetrics();
    const bool wraps = c.Wraps();
    QRect room = c.Room();
    if (Fits(metrics, caption.shown, wraps, room.size())) return;

    // Widen to the right as far as the text needs and the free room allows.
    const QRect place = c.widget->geometry();
    const int fixed = place.width() - room.width();  // frame, indicator, margins
    const int widest = std::max(place.width(), RightLimit(c.widget) - place.left()) - fixed;
    const int needed =
        NeededWidth(metrics, caption.shown, wraps, room.width(), widest, room.height());
    const int width = std::min(needed, widest) + fixed;
    if (width > place.width()) {
        c.widget->resize(width, place.height());
        room = c.Room();
        if (Fits(metrics, caption.shown, wraps, room.size())) return;
    }

    // Smaller and narrower sizes of its font, as far as it needs.
    const QFont own = c.widget->font();
    const std::vector<QFont> fonts = NarrowerFonts(own);
    if (!fonts.empty()) {
        c.widget->setProperty(kOwnFontProperty,
                              c.widget->testAttribute(Qt::WA_SetFont) ? own : QFont());
    }
    for (const QFont& font : fonts) {
        c.widget->setFont(font);
        room = c.Room();
        if (Fits(c.widget->fontMetrics(), caption.shown, wraps, room.size())) return;
    }

    // Shorten it in the narrowest font; the tooltip shows it whole.
    const QFontMetrics narrowest = c.widget->fontMetrics();
    const QString shortened =
        wraps ? ElideWrapped(narrowest, c.widget->font(), caption.shown, room.size())
              : ElideLines(narrowest, caption.shown, room.width());
    const QString tip = c.widget->toolTip();
    c.widget->setProperty(kFullTextProperty, text);
    c.widget->setProperty(kOwnToolTipProperty, tip);
    c.SetText(c.UsesMnemonic() ? WithMnemonic(shortened, caption) : shortened);
    c.widget->setToolTip(tip.isEmpty() ? caption.shown : caption.shown + u'\n' + tip);
}

// Every control of the window, in the containers too; other windows (dialogs, the child windows
// of the main window) fit their own.
void FitChildren(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) continue;
        if (!PlacedByLayout(w)) {
            if (std::optional<Control> control = Control::Of(w)) Fit(*control);
        }
        FitChildren(w);
    }
}

}  // namespace

void FitTextsToControls(QWidget* window) {
    if (window) FitChildren(window);
}

void SetFittedText(QWidget* control, const QString& text) {
    if (!control || FullText(control) == text) return;
    if (std::optional<Control> c = Control::Of(control)) {
        Restore(*c);
        c->SetText(text);
        if (!PlacedByLayout(control)) Fit(*c);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    }
}

QRect TextRoom(const QWidget* control) {
    if (const QLabel* label = FittedLabel(control)) return LabelRoom(label);
    if (const QAbstractButton* button = FittedButton(control)) return ButtonRoom(button);
    return {};
}

QFont FontToFit(const QFont& font, const QString& text, QSize room) {
    auto fits = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    };
    if (fits(font)) return font;
    const std::vector<QFont> fonts = NarrowerFonts(font);
    for (const QFont& candidate : fonts)
        if (fits(candidate)) return candidate;
    return fonts.empty() ? font : fonts.back();
}

QRect HeaderTextRoom(const QHeaderView* header, int section) {
    if (!header || section < 0 || section >= header->count()) return {};
    const int size = header->sectionSize(section);
    return HeaderLabelRect(header, header->orientation() == Qt::Horizontal
                                       ? QRect(0, 0, size, header->height())
                                       : QRect(0, 0, header->width(), size));
}

int HeaderSectionWidth(const QHeaderView* header, const QString& text) {
    const QRect probe(0, 0, 1000, 100);  // any section: the margins do not depend on its size
    const int margins = probe.width() - HeaderLabelRect(header, probe).width();
    return header->fontMetrics().horizontalAdvance(text) + margins;
}

bool FontShrunk(const QWidget* control) {
    return control && control->property(kOwnFontProperty).isValid();
}

QString FullText(const QWidget* control) {
    if (!control) return {};
    const QVariant full = control->property(kFullTextProperty);
    if (full.isValid()) return full.toString();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return {};
}

}  // namespace plinkqv
