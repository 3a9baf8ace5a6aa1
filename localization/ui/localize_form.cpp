/*
 * Puts the texts of one language into a window by walking its widget tree once. LocalizeForm makes
 * a Localizer for the call; Window sets the title and starts Children, which recurses and hands
 * widgets to Control, where the kind decides which property, text or tooltip holds the id. Lookups
 * go through Replacement, and an empty result leaves the design text alone. An id kept in a menu
 * text or tooltip is overwritten by its translation, while ids in properties stay in place for a
 * later call.
 */
#include "localization/ui/localize_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "localization/localization.h"

namespace plinkqv {
namespace {

std::optional<QString> Replacement(const QString& design, int offset) {
    std::optional<std::string> text = TextForIdText(design.toStdString(), offset);
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

// An object without the property gives no replacement. Going through toString lets a tag stored as
// an int work like one stored as text.
std::optional<QString> TagReplacement(const QObject* object, int offset) {
    QVariant tag = object->property(kTagProperty);
    if (!tag.isValid()) return std::nullopt;
    return Replacement(tag.toString(), offset);
}

bool IsPictureBox(const QWidget* w) {
    return w->property(kControlKindProperty).toString() == QLatin1String("PictureBox");
}

class Localizer {
public:
    explicit Localizer(int offset) : offset_(offset) {}

    void Window(QWidget* window) {
        if (auto text = TagReplacement(window, offset_)) window->setWindowTitle(*text);
        Children(window);
        // This runs after Children, so where a button has both a usable tag and an id in its
        // tooltip, the text of the tag is the one that remains. findChildren also reaches nested
        // toolbars.
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            for (QToolBar* bar : main->findChildren<QToolBar*>()) {
                for (QAction* button : bar->actions()) {
                    if (auto text = TagReplacement(button, offset_)) button->setToolTip(*text);
                }
            }
        }
    }

private:
    void Children(QWidget* parent) {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w) continue;
            // A QMenu is a popup and so counts as a window: it has to be caught before the
            // isWindow test below, which would skip it. The recursion finds menus parented to this
            // one.
            if (auto* menu = qobject_cast<QMenu*>(w)) {
                MenuItems(menu->actions());
                Children(menu);
                continue;
            }
            // Other windows (dialogs, MDI children) localise themselves when they load.
            if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) continue;
            // A toolbar's buttons are its actions; they are handled with the toolbar.
            if (qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(parent)) continue;
            Control(w);
            Children(w);
        }
    }

    void MenuItems(const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            // The same action can be reached through its menu bar and again through its QMenu
            // widget. Its text is a translation by then, and one that reads as a number would be
            // looked up as an id: if id 12 gave "100", a second visit would fetch text 100.
            if (visited_.contains(action)) continue;
            visited_.insert(action);
            if (action->isSeparator()) continue;
            if (auto text = Replacement(action->text(), offset_)) action->setText(*text);
            if (QMenu* sub = action->menu()) MenuItems(sub->actions());
        }
    }

    void Toolbar(QToolBar* bar) {
        for (QAction* button : bar->actions()) {
            QMenu* drop_down = button->menu();
            // A drop-down may hang on the action or only on the QToolButton that the bar made for
            // it, so both places are tried.
            if (!drop_down) {
                if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(button)))
                    drop_down = tool->menu();
            }
            if (drop_down) {
                for (QAction* item : drop_down->actions()) {
                    if (auto text = TagReplacement(item, offset_)) item->setText(*text);
                }
            }
            if (auto text = Replacement(button->toolTip(), offset_)) button->setToolTip(*text);
        }
    }

    void Tabs(QTabBar* bar) {
        QStringList tags = bar->property(kTabTagsProperty).toStringList();
        // The bar's own list wins; without one, the list of the QTabWidget that owns the bar is
        // used.
        if (tags.isEmpty()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget()))
                tags = tabs->property(kTabTagsProperty).toStringList();
        }
        for (int i = 0; i < bar->count(); ++i) {
            // With three tabs and two tags the third tab keeps its text, but its tooltip is still
            // looked up.
            if (i < tags.size()) {
                if (auto text = Replacement(tags[i], offset_)) bar->setTabText(i, *text);
            }
            if (auto text = Replacement(bar->tabToolTip(i), offset_)) bar->setTabToolTip(i, *text);
        }
    }

    void Headers(QWidget* list) {
        QStringList tags = list->property(kHeaderTagsProperty).toStringList();
        for (int col = 0; col < tags.size(); ++col) {
            std::optional<QString> text = Replacement(tags[col], offset_);
            if (!text) continue;
            if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
                if (col < tree->columnCount()) tree->headerItem()->setText(col, *text);
            } else if (auto* table = qobject_cast<QTableWidget*>(list)) {
                if (col >= table->columnCount()) continue;
                // A column without a header item gets a new one, which the table then owns.
                if (QTableWidgetItem* item = table->horizontalHeaderItem(col))
                    item->setText(*text);
                else
                    table->setHorizontalHeaderItem(col, new QTableWidgetItem(*text));
            }
        }
    }

    // The order of the tests matters: bars and lists with header tags return early, so the generic
    // caption and tooltip steps do not touch them.
    void Control(QWidget* w) {
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            MenuItems(bar->actions());
            return;
        }
        if (auto* bar = qobject_cast<QToolBar*>(w)) {
            Toolbar(bar);
            return;
        }
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            Tabs(bar);
            return;
        }
        if (w->property(kHeaderTagsProperty).isValid()) {
            Headers(w);
            return;
        }
        const bool picture = IsPictureBox(w);
        // These kinds return before the tooltip lookup, so a number in their tooltip stays as it
        // is. A QLabel marked as a picture box falls through instead: its tag is ignored and its
        // tooltip is read.
        if (!picture && (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                         qobject_cast<QToolButton*>(w))) {
            if (auto text = TagReplacement(w, offset_)) SetCaption(w, *text);
            return;
        }
        // Frames, check boxes, option buttons, picture boxes (no caption) and the rest.
        if (!picture) {
            if (auto text = TagReplacement(w, offset_)) SetCaption(w, *text);
        }
        if (auto text = Replacement(w->toolTip(), offset_)) w->setToolTip(*text);
    }

    static void SetCaption(QWidget* w, const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            group->setTitle(text);
        // Kinds without a caption keep their design.
    }

    int offset_;
    // Menu actions already handled; it lasts for one LocalizeForm call, so the next call looks at
    // them all again.
    QSet<QAction*> visited_;
};

}  // namespace

void LocalizeForm(QWidget* window, int language_offset) {
    if (!window) return;
    Localizer(language_offset).Window(window);
}

QString LoadQText(int id, int language_offset) {
    return QString::fromStdString(LoadText(id, language_offset));
}

}  // namespace plinkqv
