/*
 * Builds and runs a selector window: a vertical bar of category buttons beside a panel with unit
 * pictures, a paged list of rows with comments, and a note. User input goes through ctx_ to rule
 * functions that decide what changes; Render then brings the widgets in line with display_. The
 * constructor lays everything out at design size, and Load must follow it to localise, scale, dock
 * and fill the window. Positions are worked out in design twips and turned into pixels when the
 * frame is placed. The same code also resizes the editor window docked beside it.
 */
#include "editor/ui/toolbox_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

#include "editor/ui/ladder_painter.h"
#include "editor/ui/text_box_widgets.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"
#include "platform/handler_failure.h"
#include "platform/twips.h"
#include "platform/ui/qt_colors.h"

namespace plinkqv {
namespace {

// Holds the row number on the element labels and comment boxes, so that one event filter can serve
// them all and tell the rows apart.
constexpr const char* kRowProperty = "toolboxRow";
// Remembers on the tick label whether the tick is up, so that Render can compare a flag instead of
// a pixmap.
constexpr const char* kCheckedProperty = "checked";
constexpr const char* kPictureBox = "PictureBox";

// These sizes are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the bar is 40
// pixels wide and the whole window 280 by 615.
constexpr int kToolbarTwips = 600;
constexpr int kDesignWidth = 4200, kDesignHeight = 9225;
constexpr int kRowPitch = 240;
constexpr int kIconPixels = 24;

const QColor kHighlight = BgrColour(0xC0C000);
const QColor kRowBack = Qt::white;

// An empty callback counts as 0; calling it directly would throw std::bad_function_call.
int Call(const std::function<int()>& f) { return f ? f() : 0; }

// A picture box: its back colour, a picture drawn centred on it, and a click.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent, const char* name) : QWidget(parent) {
        setObjectName(name);
        setProperty(kControlKindProperty, kPictureBox);
        // Without this a plain child widget does not paint its Window colour, and SetBack would
        // have no visible effect.
        setAutoFillBackground(true);
        SetBack(kRowBack);
    }
    void SetBack(const QColor& colour) {
        // Render calls this for every row and unit each time, so an unchanged colour must not cost
        // a palette change and a repaint.
        if (palette().color(QPalette::Window) == colour) return;
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
    }
    void SetPicture(const QPixmap& picture) {
        picture_ = picture;
        update();
    }
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) return;
        QPainter p(this);
        // The logical size is used, not the pixel count, so a high-density pixmap is centred
        // correctly too. A picture larger than the box gives a negative offset and is cropped on
        // both sides.
        const QSize size = picture_.deviceIndependentSize().toSize();
        p.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture_);
    }
    // Accepting the press makes this widget receive the matching release. QWidget's default would
    // ignore it and pass the press on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // As with a push button, letting go outside the box cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked)
            clicked();
    }

private:
    QPixmap picture_;
};

// Pictures of our own drawing.

QPixmap Drawn(int w, int h, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(w, h);
    // A new QPixmap holds undefined pixels, so the parts an icon leaves unpainted have to be
    // cleared first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

// The size is in pixels, not points, so the letter fits its box in the icon at every screen
// resolution. The font and pen stay set on the painter afterwards; code that goes on drawing has
// to choose its own pen.
void Letter(QPainter& p, const QRectF& box, const QString& text, int size, const QColor& colour) {
    QFont font("Arial");
    font.setPixelSize(size);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// The y axis points down, so the negative offset draws the long hand upwards and the short one to
// the right: three o'clock. With radius 9.5 the hands are 6.65 and 4.75 pixels long.
void Clock(QPainter& p, const QPointF& centre, double radius) {
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    p.drawLine(centre, centre + QPointF(0, -radius * 0.7));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

// Keys are compared character for character with those of ToolboxCategories(), so a key has to be
// changed in both places together. A key without a branch gives a fully transparent icon. The
// lambda may hold the string_view because Drawn runs it before returning.
QPixmap CategoryIcon(std::string_view key) {
    return Drawn(kIconPixels, kIconPixels, [key](QPainter& p) {
        const QRectF all(0, 0, kIconPixels, kIconPixels);
        const QPen outline(QColor(40, 40, 40), 1.5);
        if (key == "Inputs") {
            // A terminal block with a signal arrow going in.
            p.setPen(outline);
            p.setBrush(QColor(120, 200, 120));
            p.drawRect(QRectF(12, 4, 9, 16));
            p.drawLine(QPointF(2, 12), QPointF(11, 12));
            p.drawLine(QPointF(7, 8), QPointF(11, 12));
            p.drawLine(QPointF(7, 16), QPointF(11, 12));
            Letter(p, QRectF(12, 4, 9, 16), "I", 10, Qt::black);
        } else if (key == "Relay Outputs") {
            // A coil between two wires.
            p.setPen(QPen(QColor(160, 40, 40), 2));
            p.drawLine(QPointF(1, 12), QPointF(6, 12));
            p.drawLine(QPointF(18, 12), QPointF(23, 12));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // This arc runs from 100 to 260 degrees, the left bracket of the coil; the next runs
            // from -80 to 80, the right one.
            p.drawArc(QRectF(5, 4, 8, 16), 100 * 16, 160 * 16);
            p.drawArc(QRectF(11, 4, 8, 16), -80 * 16, 160 * 16);
            Letter(p, QRectF(6, 0, 12, 10), "Q", 8, QColor(160, 40, 40));
        } else if (key == "Auxilury Relay") {
            p.setPen(outline);
            p.setBrush(QColor(250, 220, 120));
            p.drawEllipse(QRectF(2, 2, 20, 20));
            Letter(p, all, "M", 12, Qt::black);
        } else if (key == "Counters") {
            p.setPen(outline);
            p.setBrush(QColor(200, 220, 250));
            p.drawRect(QRectF(1.5, 5.5, 21, 13));
            Letter(p, QRectF(1.5, 5.5, 21, 13), "123", 9, Qt::black);
        } else if (key == "Timers") {
            Clock(p, QPointF(12, 12), 9.5);
        } else if (key == "Real Time Clock") {
            // A calendar sheet with a clock in front.
            p.setPen(outline);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 15, 15));
            p.setBrush(QColor(200, 60, 60));
            p.drawRect(QRectF(1.5, 2.5, 15, 4));
            Clock(p, QPointF(16, 16), 6.5);
        } else if (key == "Compare Counters") {
            p.setPen(outline);
            p.setBrush(QColor(220, 200, 250));
            p.drawRect(QRectF(1.5, 1.5, 21, 21));
            Letter(p, all, QString::fromUtf8("\u2265"), 16, Qt::black);
        } else if (key == "Analog Functions") {
            // A sine wave over its axis.
            p.setPen(QPen(QColor(120, 120, 120), 1));
            p.drawLine(QPointF(1, 12), QPointF(23, 12));
            QPainterPath wave(QPointF(2, 12));
            // The curve does not reach its control points: halfway along, y is (12 + 3*0 + 3*0 +
            // 12) / 8 = 3. The second half mirrors this with a low point at y = 21, so both stay
            // inside the 24-pixel icon.
            wave.cubicTo(QPointF(5, 0), QPointF(9, 0), QPointF(12, 12));
            wave.cubicTo(QPointF(15, 24), QPointF(19, 24), QPointF(22, 12));
            p.setPen(QPen(QColor(30, 90, 200), 2));
            p.drawPath(wave);
        } else if (key == "Text Display") {
            // A display with two lines of text.
            p.setPen(outline);
            p.setBrush(QColor(170, 210, 140));
            p.drawRect(QRectF(1.5, 4.5, 21, 15));
            p.setPen(QPen(QColor(30, 60, 30), 2));
            p.drawLine(QPointF(5, 9), QPointF(19, 9));
            p.drawLine(QPointF(5, 14), QPointF(15, 14));
        } else if (key == "Z Keys") {
            // A key cap.
            p.setPen(outline);
            p.setBrush(QColor(230, 230, 230));
            p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 4, 4);
            Letter(p, all, "Z", 13, Qt::black);
        }
    });
}

// Collapsed, the button opens the window (arrows to the left); expanded, it closes it.
QPixmap ShowHideIcon(std::string_view key) {
    // Every key other than kShowKey gives the closing arrows.
    const bool open = key == kShowKey;
    return Drawn(kIconPixels, kIconPixels, [open](QPainter& p) {
        p.setPen(QPen(QColor(30, 60, 150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Two chevrons side by side. For x = 7 the open icon has its tip at 7 and its ends at 12,
        // pointing left; the other icon swaps the two.
        for (double x : {7.0, 14.0}) {
            const double tip = open ? x : x + 5;
            const double back = open ? x + 5 : x;
            p.drawLine(QPointF(back, 6), QPointF(tip, 12));
            p.drawLine(QPointF(tip, 12), QPointF(back, 18));
        }
    });
}

// The base unit with its display, or an extension module with terminals only.
QPixmap UnitPicture(bool base) {
    return Drawn(29, 29, [base](QPainter& p) {
        const QPen outline(QColor(60, 60, 60), 1);
        p.setPen(outline);
        p.setBrush(QColor(235, 235, 225));
        const QRectF body = base ? QRectF(1.5, 3.5, 26, 22) : QRectF(7.5, 3.5, 14, 22);
        p.drawRect(body);
        p.setBrush(QColor(90, 90, 90));
        // Spaces the terminals 4 pixels apart while one still fits inside the right edge. The base
        // body from 1.5 to 27.5 gets six, at 3.5 to 23.5; the extension body from 7.5 to 21.5 gets
        // three, at 9.5, 13.5 and 17.5.
        for (double x = body.left() + 2; x + 3 <= body.right() - 1; x += 4) {
            p.drawRect(QRectF(x, body.top() + 1.5, 2, 2));
            p.drawRect(QRectF(x, body.bottom() - 3.5, 2, 2));
        }
        if (base) {
            p.setBrush(QColor(150, 200, 120));
            p.drawRect(QRectF(5.5, 9.5, 12, 7));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(20.5, 10.5, 4, 4));
        } else {
            p.setBrush(QColor(220, 120, 40));
            p.drawEllipse(QPointF(14.5, 14.5), 2, 2);
        }
    });
}

QPixmap CheckPicture() {
    return Drawn(14, 14, [](QPainter& p) {
        p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(2, 7.5), QPointF(5.5, 11));
        p.drawLine(QPointF(5.5, 11), QPointF(12, 3));
    });
}

QPixmap NotePicture() {
    return Drawn(30, 30, [](QPainter& p) {
        QPainterPath sign;
        sign.moveTo(15, 2);
        sign.lineTo(28, 27);
        sign.lineTo(2, 27);
        sign.closeSubpath();
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(255, 210, 0));
        p.drawPath(sign);
        Letter(p, QRectF(2, 8, 26, 19), "!", 16, Qt::black);
    });
}

// The "Properties" pointer: an arrow with a small property sheet.
QCursor PropertiesCursor() {
    QPixmap picture = Drawn(32, 32, [](QPainter& p) {
        QPainterPath arrow;
        arrow.moveTo(1, 1);
        arrow.lineTo(1, 17);
        arrow.lineTo(5, 13);
        arrow.lineTo(8, 20);
        arrow.lineTo(10, 19);
        arrow.lineTo(7, 12);
        arrow.lineTo(12, 12);
        arrow.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        p.setBrush(QColor(255, 255, 220));
        p.drawRect(QRectF(14.5, 14.5, 14, 16));
        p.setPen(QPen(QColor(0, 0, 160), 1.5));
        for (double y : {19.0, 23.0, 27.0}) p.drawLine(QPointF(17, y), QPointF(26, y));
    });
    // The hot spot is the arrow's tip, drawn at (1, 1) above; the two have to move together.
    return QCursor(picture, 1, 1);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The child widgets belong to their Qt parents, so the members are plain pointers that need no
// deleting. DetailPanel has to exist before BuildUnitSelector and BuildElementList, which create
// their boxes inside it. Captions and sizes set here are provisional until Load.
ToolboxWindow::ToolboxWindow(ToolboxWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    setObjectName("Form2");
    setWindowTitle("I/O Function Selector");
    setProperty("categoryBarWidth", kToolbarTwips);
    setProperty(kHelpContextIdProperty, display_.help_id);
    resize(TwipsToPixelsTruncated(kDesignWidth), TwipsToPixelsTruncated(kDesignHeight));

    BuildToolbar();

    auto* details = new PictureBox(this, "picDetailControls");
    // A PictureBox starts white; the containers take the window's own colour so that only the unit
    // and row pictures stand out.
    details->SetBack(palette().color(QPalette::Window));
    DetailPanel = details;
    PlaceTwips(DetailPanel, kToolbarTwips, 0, kDesignWidth - kToolbarTwips, kDesignHeight);

    ModelLabel = MakeLabel(DetailPanel, "Label7", "");
    QFont model_font = DesignFont("Arial", 8);
    model_font.setBold(true);
    ModelLabel->setFont(model_font);
    PlaceTwips(ModelLabel, 60, 60, 2400, 255);

    BuildUnitSelector();
    BuildElementList();

    PageScrollBar = new QScrollBar(Qt::Vertical, DetailPanel);
    PageScrollBar->setObjectName("VScroll1");
    // Two pages, numbered 0 and 1; with a page step of 1, a click in the trough changes the page
    // just as an arrow does.
    PageScrollBar->setRange(0, 1);
    PageScrollBar->setPageStep(1);
    PageScrollBar->setSingleStep(1);
    PlaceTwips(PageScrollBar, 2275, 2340, 225, 3855);
    // Runs when the user moves the bar. Render sets the value with signals blocked, so showing a
    // page chosen by the rules does not come back here.
    connect(PageScrollBar, &QScrollBar::valueChanged, this, [this](int page) {
        SetToolboxPage(ctx_, page);
        Render();
    });

    CancelSelectionButton = new QPushButton("Cancel Selection", DetailPanel);
    CancelSelectionButton->setObjectName("Command1");
    CancelSelectionButton->setProperty(kTagProperty, "4026");
    PlaceTwips(CancelSelectionButton, 60, 6300, 2200, 375);
    connect(CancelSelectionButton, &QPushButton::clicked, this, [this] {
        CancelToolSelection(ctx_);
        Render();
    });

    auto* note_icon = new PictureBox(DetailPanel, "picNote");
    note_icon->SetBack(palette().color(QPalette::Window));
    note_icon->SetPicture(NotePicture());
    NotePanel = note_icon;
    PlaceTwips(NotePanel, 60, 6840, 480, 480);
    NoteLabel = MakeLabel(DetailPanel, "lblNote", "");
    NoteLabel->setWordWrap(true);
    NoteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(NoteLabel, 600, 6780, 1860, 1800);
    // Icon and text have to start in the same state: Render looks only at the label's visibility
    // and then switches both.
    NotePanel->hide();
    NoteLabel->hide();
}

// Category buttons are added in the order of ToolboxCategories(), so the action at index i is
// button i + 1 in the display's numbering. Render and PressToolboxButton rely on that order.
void ToolboxWindow::BuildToolbar() {
    toolBarIOFunction = new QToolBar(this);
    toolBarIOFunction->setObjectName("toolBarIOFunction");
    toolBarIOFunction->setOrientation(Qt::Vertical);
    toolBarIOFunction->setMovable(false);
    toolBarIOFunction->setFloatable(false);
    toolBarIOFunction->setIconSize(QSize(DesignPixels(kIconPixels), DesignPixels(kIconPixels)));
    toolBarIOFunction->setToolButtonStyle(Qt::ToolButtonIconOnly);
    PlaceTwips(toolBarIOFunction, 0, 0, kToolbarTwips, kDesignHeight);

    categoryButtons = new QActionGroup(this);
    // Pressing one category releases the one before, and a click on the pressed button leaves it
    // down. Render has to lift this rule for a moment when no button is to be pressed.
    categoryButtons->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const auto& categories = ToolboxCategories();
    for (size_t i = 0; i < categories.size(); ++i) {
        const ToolboxCategory& category = categories[i];
        QAction* button = toolBarIOFunction->addAction(CategoryIcon(category.key), "");
        button->setObjectName(category.key);
        button->setCheckable(true);
        // The tooltip holds the string id until the window is localised.
        button->setToolTip(QString::number(category.tooltip_id));
        categoryButtons->addAction(button);
        categoryActions[i] = button;
        // The triggered signal comes from a user's click but not from setChecked, so Render can
        // put a button down without running the click rule again.
        connect(button, &QAction::triggered, this,
                [this, index = static_cast<int>(i)] { CategoryTriggered(index); });
    }
    toolBarIOFunction->addSeparator();
    showHideButton = toolBarIOFunction->addAction(ShowHideIcon(kShowKey), "");
    showHideButton->setObjectName(kShowKey);
    // The key is read at the moment of the click, not captured here, because it changes between
    // showing and hiding.
    connect(showHideButton, &QAction::triggered, this,
            [this] { ToolbarButtonClick(display_.show_hide_key); });
}

void ToolboxWindow::BuildUnitSelector() {
    auto* selector = new PictureBox(DetailPanel, "Picture6");
    selector->SetBack(palette().color(QPalette::Window));
    UnitSelectorPicture = selector;
    PlaceTwips(UnitSelectorPicture, 60, 360, 2400, 1620);
    const char* names[] = {"Picture5_0", "Picture5_1", "Picture5_2", "Picture5_3"};
    const char* captions[] = {"Base", "Ext. Mod.A", "Ext. Mod.B", "Ext. Mod.C"};
    const char* caption_names[] = {"lblUnit_0", "lblUnit_1", "lblUnit_2", "lblUnit_3"};
    QFont caption_font = DesignFont("Arial", 7);
    for (int unit = 0; unit < kToolboxUnits; ++unit) {
        const size_t u = static_cast<size_t>(unit);
        // Lays the units out two by two: unit 0 is at (360, 60), unit 1 at (1560, 60), unit 2 at
        // (360, 840) and unit 3 at (1560, 840).
        const int left = 360 + (unit % 2) * 1200;
        const int top = 60 + (unit / 2) * 780;
        auto* picture = new PictureBox(UnitSelectorPicture, names[u]);
        picture->SetPicture(UnitPicture(unit == 0));
        picture->setToolTip(unit == 0 ? "4191" : "4044");
        picture->clicked = [this, unit] { UnitPictures_Click(unit); };
        UnitPictures[u] = picture;
        PlaceTwips(picture, left, top, 495, 495);
        UnitLabels[u] = MakeLabel(UnitSelectorPicture, caption_names[u], captions[u]);
        UnitLabels[u]->setFont(caption_font);
        UnitLabels[u]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The caption is wider than the picture and shares its centre: for unit 0 it runs from 60
        // to 1155 with its middle at 607.5, the same as 360 + 495 / 2.
        PlaceTwips(UnitLabels[u], left - 300, top + 510, 1095, 210);
    }
}

// Builds each row from a tick label and a row picture that contains the element label and the
// comment box. The children cover parts of the picture, so clicks on the element label are picked
// up by eventFilter, while the picture's own callback serves the free area.
void ToolboxWindow::BuildElementList() {
    auto* list = new PictureBox(DetailPanel, "Picture8");
    list->SetBack(palette().color(QPalette::Window));
    ElementListPicture = list;
    PlaceTwips(ElementListPicture, 60, 2040, 2200, 4170);

    ListHeaderLabel = MakeLabel(ElementListPicture, "Label2", "Comments");
    ListHeaderLabel->setProperty(kTagProperty, "4040");
    ListHeaderLabel->setAlignment(Qt::AlignCenter);
    ListHeaderLabel->setAutoFillBackground(true);
    QPalette header = ListHeaderLabel->palette();
    header.setColor(QPalette::Window, BgrColour(0x000080));
    header.setColor(QPalette::WindowText, Qt::white);
    ListHeaderLabel->setPalette(header);
    PlaceTwips(ListHeaderLabel, 0, 0, 2200, 255);

    QFont element_font = DesignFont("Times New Roman", 8);
    element_font.setBold(true);
    QPalette element_colour;
    element_colour.setColor(QPalette::WindowText, BgrColour(0x000040C0));
    const QCursor properties = PropertiesCursor();
    check_picture_ = CheckPicture();
    for (int row = 0; row < kToolboxRows; ++row) {
        const size_t r = static_cast<size_t>(row);
        // Leaves room for the 255-twip header: row 0 starts at 300, row 1 at 540 and row 5 at
        // 1500.
        const int top = 300 + row * kRowPitch;
        const QByteArray index = QByteArray::number(row);

        auto* check = new QLabel(ElementListPicture);
        check->setObjectName("CheckMark_" + index);
        check->setProperty(kControlKindProperty, kPictureBox);
        // Matches the empty label; Render draws the tick only when this flag and the display
        // differ.
        check->setProperty(kCheckedProperty, false);
        check->setAlignment(Qt::AlignCenter);
        CheckMark[r] = check;
        PlaceTwips(check, 0, top, 210, 240);

        auto* picture = new PictureBox(ElementListPicture, ("Picture2_" + index).constData());
        picture->clicked = [this, row] {
            ChooseToolboxRow(ctx_, row);
            Render();
        };
        RowPictures[r] = picture;
        // At 255 twips the picture is 15 taller than the row pitch, so neighbouring rows overlap
        // by one pixel at 96 dpi.
        PlaceTwips(picture, 210, top, 1970, 255);

        auto* label = new QLabel(picture);
        label->setObjectName("lblElement_" + index);
        label->setFont(element_font);
        label->setPalette(element_colour);
        label->setCursor(properties);
        label->setProperty(kRowProperty, row);
        // QLabel has no signal for a click on plain text, so the window watches the label's mouse
        // events itself.
        label->installEventFilter(this);
        label->hide();
        ElementLabels[r] = label;
        PlaceTwips(label, 45, 15, 480, 225);

        auto* box = new QLineEdit(picture);
        box->setObjectName("Text1_" + index);
        box->setMaxLength(kToolboxCommentMaxLength);
        box->setFrame(false);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setProperty(kRowProperty, row);
        box->installEventFilter(this);
        // The box stays disabled until Render finds comment_enabled set for its row.
        box->setEnabled(false);
        CommentBoxes[r] = box;
        PlaceTwips(box, 555, 0, 1400, 255);
        // The textEdited signal reports changes made by the user, pasted text included, but not
        // setText, so a fill by Render does not pass through the comment rule.
        connect(box, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { CommentTextEdited(row, text); });
    }
}

// Brings the freshly built window into its starting state. The order matters: scaling comes before
// ShowDetails, which measures the scaled toolbar, and the texts are fitted last, when Render has
// set them and the controls have their final size.
void ToolboxWindow::Load() {
    LocalizeForm(this, parts_.texts.LanguageOffset());
    display_.help_id = kToolboxHelpId;
    ToolboxGeometry frame = FrameTwips();
    frame.top = 0;
    // Docks the bar at the right edge of the client area: with a client width of 12000 twips and a
    // bar of 600, the frame starts at 11400.
    frame.left = Call(parts_.client_width) - ToolbarWidthTwips();
    PlaceFrameTwips(frame);
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    RestorePictureBoxScale(NotePanel, parts_.metrics);
    // All element labels were placed at the same size, so the first one's scaled size serves for
    // all. It is taken before the loop and set again after each font change, so that the font does
    // not decide the label's size.
    const QSize label_size = ElementLabels[0]->size();
    for (QLabel* label : ElementLabels) {
        QFont font = label->font();
        SetDesignPointSize(font, 8);
        label->setFont(font);
        label->resize(label_size);
    }
    ShowDetails(false);
    // Goes with the collapsed window: the button now carries the opening arrows, and the next
    // click on it passes the show key.
    display_.show_hide_key = kShowKey;
    if (parts_.ViewFunctionToolboxItem) parts_.ViewFunctionToolboxItem->setChecked(true);
    display_.page_bar_visible = false;
    EditorState& state = parts_.editor.state;
    // The shared editor state is reset before the list is filled, so that no choice from earlier
    // use carries over into the first list.
    state.toolbox_module = 0;
    state.toolbox_category = 0;
    state.tool_slot = kNoToolSlot;
    plinkqv::FillToolboxList(ctx_);
    Render();
    FitTextsToControls(this);
}

void ToolboxWindow::OpenToolBar() { PressToolboxButton(ToolboxButtonOfKey("Inputs")); }

// Buttons count from 1, so button 1 is the category at index 0. Numbers outside the range, 0
// included, are ignored.
void ToolboxWindow::PressToolboxButton(int button) {
    if (button < 1 || button > kToolboxCategoryCount) return;
    // The rule presses the button in the display; Render puts it down.
    ToolbarButtonClick(ToolboxCategories()[static_cast<size_t>(button - 1)].key);
}

// Takes the index from 0, unlike PressToolboxButton; both end in the same click rule.
void ToolboxWindow::CategoryTriggered(int index) {
    if (index < 0 || index >= kToolboxCategoryCount) return;
    ToolbarButtonClick(ToolboxCategories()[static_cast<size_t>(index)].key);
}

void ToolboxWindow::ToolbarButtonClick(const std::string& key) {
    // The qualifier is needed: inside the class, the member of the same name hides the free rule
    // function.
    const ToolbarOutcome outcome = plinkqv::ToolbarButtonClick(ctx_, key);
    if (outcome == ToolbarOutcome::Collapse)
        ShowDetails(false);
    else if (outcome != ToolbarOutcome::Nothing)
        ShowDetails(true);
    Render();
    // The editor is activated last, when the frame has its new size and the widgets already show
    // the new category.
    if (outcome == ToolbarOutcome::ExpandAndActivateEditor && parts_.activate_editor)
        parts_.activate_editor();
}

// Widens or narrows the frame around the toolbar. The geometry rule works in design twips, so the
// pixel sizes are converted first, and a missing editor counts as width 0.
void ToolboxWindow::ShowDetails(bool detail) {
    QWidget* editor = parts_.editor_frame ? parts_.editor_frame() : nullptr;
    const double ratio = DesignRatioOf(parts_.metrics).x;
    const int editor_width = editor ? PixelsToDesignTwips(editor->width(), ratio) : 0;
    // The width the frame adds around the window's contents. It is 0 when the window is its own
    // frame, because Frame() then returns this widget.
    const int frame_width = PixelsToDesignTwips(Frame()->width() - width(), ratio);
    PlaceFrameTwips(ToolboxDetailsGeometry(detail, Call(parts_.client_width), editor_width,
                                           Call(parts_.main_height), frame_width,
                                           ToolbarWidthTwips()));
    // Called directly because an unchanged geometry brings no resize event, and the editor's width
    // still has to be adjusted. While the window is hidden the call does nothing.
    Form_Resize();
}

void ToolboxWindow::UnitPictures_Click(int unit) {
    if (unit < 0 || unit >= kToolboxUnits) return;
    ChooseToolboxUnit(ctx_, unit);
    Render();
}

// This and the similar methods below first let a rule function change the display and then show
// the result; without the Render the change would stay unseen until some later one.
void ToolboxWindow::SelectToolboxCategory(int category) {
    plinkqv::SelectToolboxCategory(ctx_, category);
    Render();
}

void ToolboxWindow::UpdateToolboxCheckMarks() {
    plinkqv::UpdateToolboxCheckMarks(ctx_);
    Render();
}

void ToolboxWindow::Form_Activate() {
    ToolboxActivated(ctx_);
    Render();
}

void ToolboxWindow::ReleaseToolRow(int slot) {
    plinkqv::ReleaseToolRow(ctx_, slot);
    Render();
}

void ToolboxWindow::FillCommentBoxes(std::span<const std::string> comments) {
    plinkqv::FillCommentBoxes(ctx_, comments);
    Render();
}

void ToolboxWindow::ShowModelName(int model) {
    ShowToolboxModel(ctx_, model);
    Render();
}

// Modules count from 0 but unit 0 is the base, so module 0 is unit 1, captioned "Ext. Mod.A". The
// base cannot be hidden through this method.
void ToolboxWindow::ShowModuleSelector(int module, bool shown) {
    if (module < 0 || module >= kToolboxUnits - 1) return;
    display_.unit_visible[static_cast<size_t>(module + 1)] = shown;
    Render();
}

void ToolboxWindow::WhitenModuleSelectors() {
    // No unit has the index -1, so Render gives every unit picture the plain back colour.
    display_.highlighted_unit = -1;
    Render();
}

// Clearing is a fill with one empty string per row, so it follows the same rule as a real fill.
void ToolboxWindow::ClearToolboxCommentBoxes() {
    const std::array<std::string, kToolboxRows> empty{};
    FillCommentBoxes(empty);
}

// Compares every widget with display_ and writes only the differences. That makes it cheap enough
// to run after each event and leaves the cursor and selection alone in a comment box whose text
// has not changed.
void ToolboxWindow::Render() {
    EditorState& state = parts_.editor.state;
    for (size_t r = 0; r < display_.rows.size(); ++r) {
        const ToolboxRow& row = display_.rows[r];
        // The cast holds because BuildElementList stores only PictureBox objects in RowPictures.
        static_cast<PictureBox*>(RowPictures[r])->SetBack(row.highlighted ? kHighlight : kRowBack);
        const QString label = QString::fromStdString(row.label);
        SetFittedText(ElementLabels[r], label);
        // Asks whether the label would show once its row is shown. Plain isVisible is false for
        // everything in a hidden window, which would make this comparison wrong there.
        if (ElementLabels[r]->isVisibleTo(RowPictures[r]) != row.label_visible)
            ElementLabels[r]->setVisible(row.label_visible);
        const QString comment = QString::fromStdString(row.comment);
        if (CommentBoxes[r]->text() != comment) {
            // A fill by code: the box's change handler writes nothing back.
            const bool filling = state.filling_comment_boxes;
            state.filling_comment_boxes = true;
            CommentBoxes[r]->setText(comment);
            // A comment longer than its box shows its start, as a user reads it.
            CommentBoxes[r]->setCursorPosition(0);
            state.filling_comment_boxes = filling;
        }
        if (CommentBoxes[r]->isEnabled() != row.comment_enabled)
            CommentBoxes[r]->setEnabled(row.comment_enabled);
        if (CheckMark[r]->property(kCheckedProperty).toBool() != row.checked) {
            CheckMark[r]->setProperty(kCheckedProperty, row.checked);
            if (row.checked)
                CheckMark[r]->setPixmap(check_picture_);
            else
                CheckMark[r]->clear();
        }
    }

    if (UnitSelectorPicture->isVisibleTo(DetailPanel) != display_.unit_selector_visible)
        UnitSelectorPicture->setVisible(display_.unit_selector_visible);
    for (size_t u = 0; u < UnitPictures.size(); ++u) {
        const bool shown = display_.unit_visible[u];
        // Picture and caption are switched together, so testing the picture is enough for both.
        if (UnitPictures[u]->isVisibleTo(UnitSelectorPicture) != shown) {
            UnitPictures[u]->setVisible(shown);
            UnitLabels[u]->setVisible(shown);
        }
        static_cast<PictureBox*>(UnitPictures[u])
            ->SetBack(display_.highlighted_unit == static_cast<int>(u) ? kHighlight : kRowBack);
    }

    if (PageScrollBar->isVisibleTo(DetailPanel) != display_.page_bar_visible)
        PageScrollBar->setVisible(display_.page_bar_visible);
    if (PageScrollBar->value() != display_.page) {
        // Without the blocker setValue would emit valueChanged, whose handler sets the page and
        // calls Render again from inside this one.
        const QSignalBlocker quiet(PageScrollBar);
        PageScrollBar->setValue(display_.page);
    }

    if (property(kHelpContextIdProperty).toInt() != display_.help_id)
        setProperty(kHelpContextIdProperty, display_.help_id);
    const QString note = QString::fromStdString(display_.note);
    SetFittedText(NoteLabel, note);
    if (NoteLabel->isVisibleTo(DetailPanel) != display_.note_visible) {
        NoteLabel->setVisible(display_.note_visible);
        NotePanel->setVisible(display_.note_visible);
    }

    const QString key = QString::fromStdString(display_.show_hide_key);
    // The object name doubles as the record of which icon is up, so the name and the icon have to
    // change together.
    if (showHideButton->objectName() != key) {
        showHideButton->setObjectName(key);
        showHideButton->setIcon(ShowHideIcon(display_.show_hide_key));
    }
    // The display counts buttons from 1; a number outside the range means that none is pressed.
    // The null pointer then equals the checkedAction of a group with nothing down, and no work is
    // done.
    const int pressed = display_.pressed_button;
    QAction* pressed_action = pressed >= 1 && pressed <= kToolboxCategoryCount
                                  ? categoryActions[static_cast<size_t>(pressed - 1)]
                                  : nullptr;
    if (categoryButtons->checkedAction() != pressed_action) {
        if (pressed_action) {
            // The exclusive group releases the previously pressed button by itself.
            pressed_action->setChecked(true);
        } else {
            // No category pressed: the group lets its button go up only while not exclusive.
            categoryButtons->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            for (QAction* button : categoryActions) button->setChecked(false);
            categoryButtons->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
    }

    const QString model = QString::fromStdString(display_.model_text);
    SetFittedText(ModelLabel, model);
    // ToolboxButtonOfKey counts from 1, hence the subtraction. This relies on "Analog Functions"
    // being one of the category keys.
    if (QAction* analog =
            categoryActions[static_cast<size_t>(ToolboxButtonOfKey("Analog Functions") - 1)];
        analog->isEnabled() != display_.analog_enabled)
        analog->setEnabled(display_.analog_enabled);
}

void ToolboxWindow::CommentTextEdited(int row, const QString& text) {
    if (row < 0 || row >= kToolboxRows) return;
    IgnoreHandlerFailure([&] {
        // Has to come before Render: it puts the cursor behind what the user typed, whereas Render
        // moves the cursor to the start whenever it has to replace the text itself.
        ApplyKeptEdit(CommentBoxes[static_cast<size_t>(row)],
                      CommentEdited(ctx_, row, text.toStdString()));
        Render();
    });
}

bool ToolboxWindow::eventFilter(QObject* watched, QEvent* event) {
    const QVariant row_property = watched->property(kRowProperty);
    // Widgets without a row number are none of this filter's concern and keep their normal
    // handling.
    if (!row_property.isValid()) return QWidget::eventFilter(watched, event);
    const int row = row_property.toInt();
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::KeyPress) {
            // Returning true swallows the key before the box sees it. Text that arrives by other
            // ways, such as a drop, does not pass here and is handled by CommentTextEdited after
            // the change.
            if (TypesRefusedCharacter(*static_cast<QKeyEvent*>(event), CommentKeyAccepted))
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    } else if (qobject_cast<QLabel*>(watched) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Does the same as a click on the row picture around the label, so the whole row
            // responds alike.
            ChooseToolboxRow(ctx_, row);
            Render();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Inside an MDI area the sub-window carries the title bar and the position, so moving, sizing and
// hiding must act on it. Outside one, the widget is its own frame.
QWidget* ToolboxWindow::Frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

ToolboxGeometry ToolboxWindow::FrameTwips() {
    const QWidget* frame = Frame();
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    return {PixelsToDesignTwips(frame->x(), ratio.x), PixelsToDesignTwips(frame->y(), ratio.y),
            PixelsToDesignTwips(frame->width(), ratio.x),
            PixelsToDesignTwips(frame->height(), ratio.y)};
}

// The counterpart of FrameTwips: turns a geometry in design twips into pixels, with separate
// ratios for the two axes.
void ToolboxWindow::PlaceFrameTwips(const ToolboxGeometry& g) {
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    const QRect pixels(DesignTwipsToPixelsTruncated(g.left, ratio.x),
                       DesignTwipsToPixelsTruncated(g.top, ratio.y),
                       DesignTwipsToPixelsTruncated(g.width, ratio.x),
                       DesignTwipsToPixelsTruncated(g.height, ratio.y));
    QWidget* frame = Frame();
    // Compared in pixels, so a difference in twips too small to show moves nothing. Skipping an
    // equal geometry also saves a resize event that would lead back into Form_Resize.
    if (frame->geometry() != pixels) frame->setGeometry(pixels);
}

// Measured on the toolbar itself, since its width after scaling can differ from kToolbarTwips.
int ToolboxWindow::ToolbarWidthTwips() const {
    return PixelsToDesignTwips(toolBarIOFunction->width(), DesignRatioOf(parts_.metrics).x);
}

void ToolboxWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ToolboxWindow::Form_Resize() {
    // Placing the frame resizes this window, and its resizeEvent calls this method again; the flag
    // stops that second entry. A hidden window is left alone, so it takes no room from the editor.
    if (!isVisible() || resizing_) return;
    resizing_ = true;
    const ToolboxGeometry current = FrameTwips();
    // The fitted geometry is worked out first because its left edge then decides how much width
    // the docked editor may have.
    const ToolboxGeometry fitted =
        ToolboxResizeGeometry(current, Call(parts_.client_width), ToolbarWidthTwips());
    if (!(fitted == current)) PlaceFrameTwips(fitted);
    if (QWidget* editor = parts_.editor_frame ? parts_.editor_frame() : nullptr) {
        const double ratio = DesignRatioOf(parts_.metrics).x;
        // No value means that the editor keeps its place and size. Otherwise it is moved to the
        // top left corner and only its width changes.
        if (std::optional<int> width =
                DockedEditorWidth(parts_.docked_layout, editor->isVisible(),
                                  PixelsToDesignTwips(editor->width(), ratio), fitted.left)) {
            editor->move(0, 0);
            editor->resize(DesignTwipsToPixelsTruncated(*width, ratio), editor->height());
        }
    }
    resizing_ = false;
}

void ToolboxWindow::closeEvent(QCloseEvent* event) {
    // The toolbox lives for the whole run: closing it only hides it.
    event->ignore();
    QWidget* frame = Frame();
    const double ratio = DesignRatioOf(parts_.metrics).x;
    const int toolbox_width = PixelsToDesignTwips(frame->width(), ratio);
    // Hides the frame, not just this widget; otherwise an empty sub-window would stay behind in
    // the MDI area.
    frame->hide();
    // Keeps the menu item in step with the window; Load ticks it.
    if (parts_.ViewFunctionToolboxItem) parts_.ViewFunctionToolboxItem->setChecked(false);
    QWidget* editor = parts_.editor_frame ? parts_.editor_frame() : nullptr;
    // Only in the docked layout does the editor's width depend on the toolbox; its new width is
    // worked out from the width the toolbox had.
    if (parts_.docked_layout && editor) {
        const int width = EditorWidthAfterToolboxClose(PixelsToDesignTwips(editor->width(), ratio),
                                                       toolbox_width);
        editor->resize(DesignTwipsToPixelsTruncated(width, ratio), editor->height());
    }
}

}  // namespace plinkqv
