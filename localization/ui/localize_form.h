#pragma once
// Puts the texts of the current language into a window whose controls hold string ids.
//
// Where a window keeps its ids:
// - the window and most controls: the dynamic property "tag" (decimal text);
// - menu items (QAction in a menu bar or menu): the action's text;
// - toolbar buttons: the action's toolTip; drop-down items of a toolbar button: their "tag";
//   the main window's toolbar buttons also carry the id in their "tag";
// - tabs of a QTabWidget or QTabBar: the QStringList property "tabTags" (one id per tab), and
//   the tab's tooltip;
// - list headers of a QTreeWidget or QTableWidget: the QStringList property "headerTags";
// - any other control may hold a second id in its tooltip.
// A text that reads as no number, or as a number below 1, holds no id and keeps its design text.
#include <QString>

#include <type_traits>

class QWidget;

namespace plinkqv {

inline constexpr const char* kTagProperty = "tag";
inline constexpr const char* kTabTagsProperty = "tabTags";
inline constexpr const char* kHeaderTagsProperty = "headerTags";
// "PictureBox" marks a QLabel or QWidget that stands for a picture box (its tooltip may hold an
// id, and the re-layout treats it as a picture); the re-layout reads other kinds from it too.
inline constexpr const char* kControlKindProperty = "controlKind";

void LocalizeForm(QWidget* window, int language_offset);

// A control of a window with its object name, design text (for a control that has one) and
// string id (0: none).
template <typename Control>
Control* MakeControl(QWidget* parent, const char* name, const char* text = "", int tag = 0) {
    Control* control = nullptr;
    if constexpr (std::is_constructible_v<Control, const QString&, QWidget*>)
        control = new Control(QString::fromUtf8(text), parent);
    else
        control = new Control(parent);
    control->setObjectName(name);
    if (tag > 0) control->setProperty(kTagProperty, QString::number(tag));
    return control;
}

// The text of id n in the language of the offset ("" when no table has it).
QString LoadQText(int id, int language_offset);

}  // namespace plinkqv
