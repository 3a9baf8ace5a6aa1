/*
 * Builds the print-footer panel and passes each change the user makes in its boxes to an outside
 * handler. The constructor lays out six captioned boxes from one table and installs the panel as
 * their event filter. A typed character meets the key filter first; the text that results, pasted
 * text included, then goes through BoxEdited to on_edited, whose answer is applied to the box.
 * Text set through SetBoxText takes neither path.
 */
#include "editor/ui/footer_panel.h"

#include <QKeyEvent>

#include "editor/ui/text_box_widgets.h"

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

constexpr const char* kBoxProperty = "index";

// Box i: its place, and the place and string id of its caption.
struct BoxPlace {
    int left, top, width;
    int caption_left, caption_id;
};
// Positions are in design twips. A caption's width is not stored but worked out from both left
// edges: box 0 gives 870 - 120 - 15 = 735, which leaves a gap of 15 before the box.
constexpr BoxPlace kBoxes[kFooterBoxCount] = {
    {870, 120, 3645, 120, 4055},    // Project :
    {870, 540, 3645, 120, 4057},    // Author :
    {6120, 120, 1635, 4800, 4056},  // Version :
    {6120, 540, 1635, 4800, 4122},  // Approved by :
    {8850, 120, 1635, 8010, 4050},  // Date :
    {8850, 540, 1635, 8010, 4123},  // Page no. :
};
constexpr int kBoxHeight = 315;

QFont Arial(bool bold) {
    QFont font("Arial");
    SetDesignPointSize(font, 8.25);
    font.setBold(bold);
    return font;
}

}  // namespace

FooterPanel::FooterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(this, kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    for (int i = 0; i < kFooterBoxCount; ++i) {
        const BoxPlace& place = kBoxes[i];
        auto* caption = new QLabel(this);
        caption->setObjectName("Label4");
        // The captions share one object name, as the boxes do, so the index property is what tells
        // them apart.
        caption->setProperty(kBoxProperty, i);
        caption->setProperty(kTagProperty, QString::number(place.caption_id));
        caption->setFont(Arial(true));
        caption->setAutoFillBackground(true);
        QPalette white = caption->palette();
        white.setColor(QPalette::Window, Qt::white);
        caption->setPalette(white);
        // The caption reaches to its box.
        PlaceTwips(caption, place.caption_left, place.top, place.left - place.caption_left - 15,
                   255);
        FooterCaptions[static_cast<size_t>(i)] = caption;

        auto* box = new QLineEdit(this);
        box->setObjectName("Text2");
        box->setProperty(kBoxProperty, i);
        box->setFont(Arial(false));
        PlaceTwips(box, place.left, place.top, place.width, kBoxHeight);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { BoxEdited(i, text); });
        FooterBoxes[static_cast<size_t>(i)] = box;
    }
    // The page box takes no typing; its text comes from code through SetBoxText.
    FooterBoxes[kFooterPageBox]->setEnabled(false);

    ProgramPathLabel = new QLabel(this);
    ProgramPathLabel->setObjectName("Label1");
    ProgramPathLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTwips(ProgramPathLabel, 5040, 1520, 9255, 255);
}

void FooterPanel::SetBoxText(int box, const QString& text) {
    // A number outside the table is ignored. setText does not emit textEdited, so BoxEdited does
    // not run for this text.
    if (box < 0 || box >= kFooterBoxCount) return;
    FooterBoxes[static_cast<size_t>(box)]->setText(text);
}

void FooterPanel::BoxEdited(int box, const QString& text) {
    // Without a handler the box keeps what the user typed.
    if (!on_edited || box < 0 || box >= kFooterBoxCount) return;
    IgnoreHandlerFailure([&] {
        ApplyKeptEdit(FooterBoxes[static_cast<size_t>(box)], on_edited(box, text.toStdString()));
    });
}

// Typed characters pass the rules' key filter; editing keys, shortcuts and Tab do not type.
bool FooterPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete and Tab are named because their events can carry a control character as text, so
        // a non-empty text alone does not prove typing.
        const bool types = !key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier) &&
                           key->key() != Qt::Key_Delete && key->key() != Qt::Key_Tab &&
                           key->key() != Qt::Key_Backtab;
        if (types && TypesRefusedCharacter(*key, FooterKeyAccepted)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace plinkqv
