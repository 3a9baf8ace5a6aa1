/*
 * Builds the main window and runs the commands that belong to it: help, the view toggles, closing,
 * and the layout of three child windows in an MDI area. Construction goes from menus to toolbar to
 * status bar and wires the commands last, since toolbar buttons work by triggering menu items.
 * After that, LoadWindow localises and places the window, SetChildWindows takes in the children
 * and ArrangeChildWindows lays them out. Layout arithmetic is done in design twips and converted
 * to pixels only when a window is moved or sized. Symbol style, footer mode and the docked flag
 * live in services_, shared with the rest of the program.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTime>

#include "app/main_window_logic.h"
#include "app/ui/toolbar_icons.h"
#include "editor/ladder_view.h"
#include "editor/toolbox.h"
#include "editor/ui/ladder_editor_window.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/window_font.h"
#include "platform/message_service.h"
#include "platform/twips.h"

namespace plinkqv {
namespace {

constexpr const char* kHelpContextProperty = kHelpContextIdProperty;

// A menu of the menu bar or a submenu; its caption holds its string id until it is localised.
template <typename Parent>
QMenu* AddMenu(Parent* parent, const char* name, int id) {
    QMenu* menu = parent->addMenu(QString::number(id));
    menu->setObjectName(name);
    // The menu and its action carry the same name, so a search by name finds either one, depending
    // on the type asked for.
    menu->menuAction()->setObjectName(QString(name));
    return menu;
}

}  // namespace

// The services are kept by reference and used up to the close event, so they must outlive the
// window.
MainWindow::MainWindow(MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    setObjectName("frmMain");
    setWindowTitle(kProgramTitle);
    setWindowIcon(ToolbarIcon("PlinkQv"));
    // A starting size of 590 by 535 pixels at 15 twips to the pixel; LoadWindow replaces it with
    // the stored placement.
    resize(TwipsToPixelsTruncated(8850), TwipsToPixelsTruncated(8025));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    setCentralWidget(mdiArea);
    BuildMenus();
    // An open menu receives the key presses itself, so F1 has to be caught by a filter on the
    // menus. This runs after BuildMenus because it reaches only the menus that exist by now.
    for (QMenu* menu : findChildren<QMenu*>()) menu->installEventFilter(this);
    BuildToolbar();
    BuildStatusBar();
    // Must come after the menus and the toolbar, as it connects their items and buttons.
    WireCommands();

    // These are only default intervals and no timer starts here. A print wait sets its own
    // interval on PrintTimer before starting it.
    PrintTimer.setInterval(1000);
    PortTestTimeoutTimer.setInterval(200);
    TimeoutTimer.setInterval(1000);
    QueryAttemptTimer.setInterval(2000);
    // Makes the repeating timer act once: the first timeout clears the flag that the print wait
    // loops on, then stops the timer.
    connect(&PrintTimer, &QTimer::timeout, this, [this] {
        print_timer_wait = false;
        PrintTimer.stop();
    });
}

// The text is the string id in digits, so an item that has not been localised shows a number, such
// as 102 for New. An empty shortcut leaves the item without one.
QAction* MainWindow::AddItem(QMenu* menu, const char* name, int id, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(QString::number(id));
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    FileMenu = AddMenu(bar, "mnuFile", 101);
    FileNewItem = AddItem(FileMenu, "mnuFileNew", 102, QKeySequence("Ctrl+N"));
    FileNewItem->setCheckable(true);
    FileNewItem->setChecked(true);
    FileOpenItem = AddItem(FileMenu, "mnuFileOpen", 103, QKeySequence("Ctrl+O"));
    FileMenu->addSeparator();
    FileSaveItem = AddItem(FileMenu, "mnuFileSave", 104, QKeySequence("Ctrl+S"));
    FileSaveAsItem = AddItem(FileMenu, "mnuFileSaveAs", 105);
    FileSaveAsBitmapItem = AddItem(FileMenu, "mnuFileSaveAsBitmap", 106);
    FileSaveAsBitmapItem->setVisible(false);
    FileMenu->addSeparator();
    EditPrintFooterItem = AddItem(FileMenu, "mnuEditPrintFooter", 107);
    EditPrintFooterItem->setCheckable(true);
    PrintMenu = AddMenu(FileMenu, "mnuPrint", 4200);
    PrintProgramInShortItem = AddItem(PrintMenu, "mnuFilePrintShort", 4201);
    PrintProgramInDetailItem = AddItem(PrintMenu, "mnuFilePrintDetail", 4202);
    PrintParametersItem = AddItem(PrintMenu, "mnuPrintParameters", 4203);
    PrintCommentsItem = AddItem(PrintMenu, "mnuPrintComments", 4204);
    FileMenu->addSeparator();
    FileSendItem = AddItem(FileMenu, "mnuFileSend", 110);
    // The three recent-file slots take the ids 111 to 113 and share one object name, so they are
    // told apart by their place in RecentFileItems. They stay hidden until a slot is shown.
    for (int i = 0; i < 3; ++i) {
        RecentFileItems[i] = AddItem(FileMenu, "mnuFileMRU", 111 + i);
        RecentFileItems[i]->setVisible(false);
    }
    FileMenu->addSeparator();
    FileUpdateFirmwareItem = AddItem(FileMenu, "mnuFileUpdateFirware", 4199);
    FileMenu->addSeparator();
    FileExitItem = AddItem(FileMenu, "mnuFileExit", 114, QKeySequence("Ctrl+Q"));

    EditMenu = AddMenu(bar, "mnuEdit", 121);
    EditCutItem = AddItem(EditMenu, "mnuEditCut", 122, QKeySequence("Ctrl+X"));
    EditCopyItem = AddItem(EditMenu, "mnuEditCopy", 123, QKeySequence("Ctrl+C"));
    EditPasteItem = AddItem(EditMenu, "mnuEditPaste", 124, QKeySequence("Ctrl+V"));
    EditMenu->addSeparator();
    EditUndoItem = AddItem(EditMenu, "mnuEditUndo", 125, QKeySequence("Ctrl+Z"));
    EditRedoItem = AddItem(EditMenu, "mnuEditRedo", 126, QKeySequence("Ctrl+Y"));
    FindSeparator = EditMenu->addSeparator();
    FindSeparator->setObjectName("mnuEditBar2");
    EditFindItem = AddItem(EditMenu, "mnuEditFind", 127, QKeySequence("Ctrl+F"));
    CellItemsSeparator = EditMenu->addSeparator();
    CellItemsSeparator->setObjectName("mnuEditBar3");
    CellItemsSeparator->setVisible(false);
    // Ten empty, hidden slots for the selected cell's commands. They share an object name, so the
    // index property is what tells one slot from another.
    for (int i = 0; i < 10; ++i) {
        CellItems[i] = EditMenu->addAction(QString());
        CellItems[i]->setObjectName("mnuEditProperties");
        CellItems[i]->setProperty("index", i);
        CellItems[i]->setVisible(false);
    }

    ViewMenu = AddMenu(bar, "mnuView", 141);
    ViewProgramModeItem = AddItem(ViewMenu, "mnuViewProgramMode", 142);
    ViewProgramModeItem->setVisible(false);
    ViewFullScreenItem = AddItem(ViewMenu, "mnuViewFullScreen", 143);
    ViewFullScreenItem->setVisible(false);
    ViewProgramErrorsItem = AddItem(ViewMenu, "mnuViewErrors", 144);
    ViewProgramErrorsItem->setCheckable(true);
    ViewProgramErrorsItem->setChecked(true);
    ViewFunctionToolboxItem = AddItem(ViewMenu, "mnuViewFuncSelector", 145);
    ViewFunctionToolboxItem->setCheckable(true);
    ViewZKeysItem = AddItem(ViewMenu, "mnuViewZKeys", 147);
    ViewZKeysItem->setVisible(false);
    ViewMenu->addSeparator();
    ViewTextDisplayItem = AddItem(ViewMenu, "mnuViewTextDisplay", 325);
    ViewTextDisplayItem->setCheckable(true);
    ViewTextDisplayItem->setEnabled(false);
    ViewMenu->addSeparator();
    EditModeMenu = AddMenu(ViewMenu, "mnuViewRefresh", 149);
    // The index here is the number of the symbol style: SetViewMode marks the item whose position
    // equals the style's value, so the order of the items must follow the enum.
    for (int i = 0; i < 3; ++i) {
        EditModeItems[i] = AddItem(EditModeMenu, "mnuViewEditModeMode", 150 + i);
        EditModeItems[i]->setCheckable(true);
        EditModeItems[i]->setProperty("index", i);
    }
    ViewProgramItem = AddItem(ViewMenu, "mnuViewProgram", 153);
    ViewProgramItem->setVisible(false);
    ViewMenu->addSeparator();
    ViewParametersItem = AddItem(ViewMenu, "mnuViewParameters", 154);
    ViewParametersItem->setCheckable(true);
    ViewCommentsItem = AddItem(ViewMenu, "mnuViewComments", 155);
    ViewMenu->addSeparator();
    ViewToolbarItem = AddItem(ViewMenu, "mnuViewToolbar", 156);
    ViewToolbarItem->setCheckable(true);
    ViewToolbarItem->setChecked(true);

    ConfigMenu = AddMenu(bar, "mnuConfig", 161);
    ConfigModelItem = AddItem(ConfigMenu, "mnuConfigModel", 162);
    ConfigDeviceUtilitiesItem = AddItem(ConfigMenu, "mnuConfigDeviceUtilities", 163);

    SimulationMenu = AddMenu(bar, "mnuSimulation", 181);
    SimulateWithDeviceItem =
        AddItem(SimulationMenu, "mnuSimulateWithPLC", 182, QKeySequence("Ctrl+F5"));
    SimulateWithPcItem = AddItem(SimulationMenu, "mnuSimulateWithPC", 183, QKeySequence("F5"));
    SimulationStopItem = AddItem(SimulationMenu, "mnuSimulationEnd", 184, QKeySequence("Shift+F5"));
    SimulationStopItem->setEnabled(false);

    TransferMenu = AddMenu(bar, "mnuTransfer", 201);
    TransferProgramItem = AddItem(TransferMenu, "mnuTransferProg", 202);
    TransferDeviceClockItem = AddItem(TransferMenu, "mnuTransferDeviceClock", 203);

    OptionsMenu = AddMenu(bar, "mnuOptionS", 261);
    OptionsCommPortItem = AddItem(OptionsMenu, "mnuOptionCommPort", 265);
    OptionsUsbDriversItem = AddItem(OptionsMenu, "mnuOptionUSBDrv", 268);
    OptionsMenu->addSeparator();
    OptionsDeviceSimulatorItem = AddItem(OptionsMenu, "mnuOptionDevSim", 266);

    HelpMenu = AddMenu(bar, "mnuHelp", 241);
    HelpContentsItem = AddItem(HelpMenu, "mnuHelpContents", 242);
    HelpMenu->addSeparator();
    HelpAboutItem = AddItem(HelpMenu, "mnuHelpAbout", 243);
}

// The key goes into the button's object name and its key property, so changing a string changes
// what searches by name must ask for. A value outside the enum gives an empty string.
const char* ToolbarButtonKey(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::New: return "New";
    case ToolbarButton::Open: return "Open";
    case ToolbarButton::Save: return "Save";
    case ToolbarButton::Print: return "Print";
    case ToolbarButton::Cut: return "Cut";
    case ToolbarButton::Copy: return "Copy";
    case ToolbarButton::Paste: return "Paste";
    case ToolbarButton::Undo: return "Undo";
    case ToolbarButton::Redo: return "Redo";
    case ToolbarButton::Find: return "Find";
    case ToolbarButton::SimulationWithPC: return "SimulationWithPC";
    case ToolbarButton::SimulationWithPLC: return "SimulationWithPLC";
    case ToolbarButton::SimulationEnd: return "SimulationEnd";
    case ToolbarButton::Parameters: return "Parameters";
    case ToolbarButton::Transfer: return "Transfer";
    case ToolbarButton::ClockTransfer: return "ClockTransfer";
    case ToolbarButton::Help: return "Help";
    }
    return "";
}

// Makes one button and files its action under the enum's value, which is how toolbarButtons finds
// it later. The tooltip and the tag hold the string id until the texts are localised. The
// picture's key is separate because it can differ from the button's: SimulationEnd uses the
// picture "End".
QAction* MainWindow::AddButton(ToolbarButton button, int tooltip_id, const char* image_key) {
    const QString key = ToolbarButtonKey(button);
    QAction* action = toolbarMain->addAction(ToolbarIcon(image_key), QString());
    action->setObjectName("toolbarMain_" + key);
    action->setProperty("key", key);
    action->setProperty("tag", QString::number(tooltip_id));
    action->setToolTip(QString::number(tooltip_id));
    toolbarButtons.actions[static_cast<size_t>(button)] = action;
    return action;
}

void MainWindow::BuildToolbar() {
    using enum ToolbarButton;
    toolbarMain = addToolBar("toolbarMain");
    toolbarMain->setObjectName("toolbarMain");
    toolbarMain->setMovable(false);
    toolbarMain->setIconSize(QSize(DesignPixels(16), DesignPixels(16)));
    AddButton(New, 2000, "New");
    AddButton(Open, 2001, "Open");
    AddButton(Save, 2002, "Save");
    toolbarMain->addSeparator();

    // The "Print" button does nothing itself; its drop-down arrow offers the four printouts.
    toolbarPrintMenu = new QMenu(this);
    toolbarPrintMenu->setObjectName("toolbarPrintMenu");
    const std::pair<const char*, int> print_items[] = {{"Program In Short", 4201},
                                                       {"Program In Detail", 4202},
                                                       {"Parameters", 4144},
                                                       {"Comments", 4152}};
    // The order matters: WireCommands connects these entries to the menu's print items by
    // position, 0 to 3, so a new or moved entry needs the same change there.
    for (const auto& [key, id] : print_items) {
        QAction* item = toolbarPrintMenu->addAction(key);
        item->setProperty("key", key);
        item->setProperty("tag", QString::number(id));
    }
    QAction* print = AddButton(Print, 4200, "Print");
    // The toolbar creates the button widget when the action is added, so it can be fetched only
    // after AddButton. If the cast gives null, the action stays a plain button without the
    // drop-down.
    toolbarPrintButton = qobject_cast<QToolButton*>(toolbarMain->widgetForAction(print));
    if (toolbarPrintButton) {
        toolbarPrintButton->setMenu(toolbarPrintMenu);
        toolbarPrintButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    toolbarMain->addSeparator();
    AddButton(Cut, 2004, "Cut");
    AddButton(Copy, 2005, "Copy");
    AddButton(Paste, 2006, "Paste");
    AddButton(Undo, 2007, "Undo");
    AddButton(Redo, 2008, "Redo");
    AddButton(Find, 2009, "Find");
    toolbarMain->addSeparator();
    AddButton(SimulationWithPC, 2010, "SimulationWithPC");
    AddButton(SimulationWithPLC, 2011, "SimulationWithPLC");
    // Starts disabled like its menu item, as no simulation is running yet.
    AddButton(SimulationEnd, 2012, "End")->setEnabled(false);
    AddButton(Parameters, 2013, "Parameters");
    toolbarMain->addSeparator();
    AddButton(Transfer, 2014, "Transfer");
    AddButton(ClockTransfer, 2015, "ClockTransfer");
    toolbarMain->addSeparator();
    AddButton(Help, 241, "Help");
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbStatusBar");
    bar->setSizeGripEnabled(false);
    const char* keys[] = {"Status", "Date", "Time"};
    // The status text stretches over the free room on the left, while date and time are permanent
    // widgets at the right, which temporary messages do not cover.
    for (int i = 0; i < 3; ++i) {
        StatusBarPanels[i] = new QLabel(this);
        StatusBarPanels[i]->setObjectName(keys[i]);
        StatusBarPanels[i]->setFrameShape(QFrame::Panel);
        StatusBarPanels[i]->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            bar->addWidget(StatusBarPanels[i], 1);
        else
            bar->addPermanentWidget(StatusBarPanels[i]);
    }
    // Called once by hand, as the first timeout comes only after a second and the panels would be
    // blank until then.
    UpdateClock();
    connect(&clock_, &QTimer::timeout, this, &MainWindow::UpdateClock);
    clock_.start(1000);
}

// Writes date and time on each tick, so the date also changes at midnight. Panel 0 is left alone,
// as it belongs to ShowModelName.
void MainWindow::UpdateClock() {
    QLocale locale;
    StatusBarPanels[1]->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    StatusBarPanels[2]->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// The window's own commands; those of the subsystems are wired by menu_commands.h.
void MainWindow::WireCommands() {
    // Exit goes through close(), so it meets the same question and saves the same placement as the
    // window's close box.
    connect(FileExitItem, &QAction::triggered, this, &QWidget::close);
    // Listens to toggled, so the toolbar also follows when code changes the mark.
    connect(ViewToolbarItem, &QAction::toggled, toolbarMain, &QToolBar::setVisible);
    // This command and the error list's listen to triggered, which setChecked does not emit. Code
    // that sets their marks must therefore call the toggle method itself, as ShowToolbox and
    // CloseToolbox do.
    connect(ViewFunctionToolboxItem, &QAction::triggered, this,
            [this] { ToggleFunctionToolbox(); });
    connect(ViewProgramErrorsItem, &QAction::triggered, this, [this] { ToggleErrorList(); });
    connect(HelpContentsItem, &QAction::triggered, this, [this] { services_.help.ShowHelp(0); });

    // The toolbar buttons run the commands of their menu items.
    using enum ToolbarButton;
    // Triggering the menu item, rather than calling its command, keeps one connection point for
    // each command: a checkable item such as Parameters flips its mark, and a disabled item does
    // nothing. Print is absent because its work is done by the drop-down entries below.
    const std::pair<ToolbarButton, QAction*> same_as_menu[] = {
        {New, FileNewItem},
        {Open, FileOpenItem},
        {Save, FileSaveItem},
        {Cut, EditCutItem},
        {Copy, EditCopyItem},
        {Paste, EditPasteItem},
        {Undo, EditUndoItem},
        {Redo, EditRedoItem},
        {Find, EditFindItem},
        {SimulationWithPC, SimulateWithPcItem},
        {SimulationWithPLC, SimulateWithDeviceItem},
        {SimulationEnd, SimulationStopItem},
        {Parameters, ViewParametersItem},
        {Transfer, TransferProgramItem},
        {ClockTransfer, TransferDeviceClockItem},
        {Help, HelpContentsItem}};
    for (const auto& [button, item] : same_as_menu)
        connect(toolbarButtons[button], &QAction::triggered, item, &QAction::trigger);
    const std::pair<int, QAction*> print_items[] = {{0, PrintProgramInShortItem},
                                                    {1, PrintProgramInDetailItem},
                                                    {2, PrintParametersItem},
                                                    {3, PrintCommentsItem}};
    for (const auto& [index, item] : print_items)
        connect(toolbarPrintMenu->actions()[index], &QAction::triggered, item, &QAction::trigger);
}

void MainWindow::SetHelpContextId(QObject* object, int id) {
    object->setProperty(kHelpContextProperty, id);
}

// A return of 0 means no topic. A null object is allowed and gives 0 too, which covers a menu with
// no highlighted item.
int MainWindow::HelpContextIdOf(const QObject* object) {
    QVariant id = object ? object->property(kHelpContextProperty) : QVariant();
    return id.isValid() ? id.toInt() : 0;
}

void MainWindow::LoadWindow(const std::function<void(QWidget*)>& localize) {
    SetHelpContextId(this, 10);
    SetHelpContextId(SimulateWithPcItem, 250);
    SetHelpContextId(SimulateWithDeviceItem, 260);
    // A menu's topic goes on its action, because the F1 filter looks at the highlighted action and
    // not at the menu object.
    SetHelpContextId(TransferMenu->menuAction(), 280);
    SetHelpContextId(TransferProgramItem, 280);
    SetHelpContextId(ConfigMenu->menuAction(), 290);
    SetHelpContextId(ConfigModelItem, 290);
    SetHelpContextId(PrintProgramInDetailItem, 310);
    SetHelpContextId(PrintProgramInShortItem, 310);
    // On a first run the language is asked before the window takes its texts.
    if (localize) localize(this);
    // Set after localising, so the program's title replaces whatever title that step gave the
    // window.
    setWindowTitle(kProgramTitle);
    WindowPlacement placement = LoadMainPlacement(services_.store);
    // The placement is stored in twips, as closeEvent writes it: at 15 twips to the pixel, a
    // stored left of 1500 puts the window at x = 100.
    setGeometry(TwipsToPixelsTruncated(placement.left), TwipsToPixelsTruncated(placement.top),
                TwipsToPixelsTruncated(placement.width), TwipsToPixelsTruncated(placement.height));
    // A placement stored on a larger screen (or at another DPI) comes back inside this one.
    KeepOnScreen(this);
}

// The bar's size hint is used instead of its present height, so the result does not depend on the
// bar having been laid out. A hint worth 330 twips gives 430.
int MainWindow::StatusBarOffsetTwips(const ScreenMetrics& metrics) const {
    return PixelsToDesignTwips(statusBar()->sizeHint().height(), DesignRatioOf(metrics).y) + 100;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The topic of the window that has the focus (the editor's follows its selected cell,
        // the toolbox's its category), else the main window's.
        int id = 0;
        // Climbs from the focused widget through its parents and stops at the first id other than
        // 0. A control without a topic thus takes that of the nearest parent that has one.
        for (QWidget* w = focusWidget(); w && w != this && !id; w = w->parentWidget())
            id = HelpContextIdOf(w);
        // If the climb found nothing, this falls back to the id that LoadWindow gave the main
        // window, 10.
        services_.help.ShowHelp(id ? id : HelpContextIdOf(this));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // F1 in an open menu: the highlighted item's topic, else the window's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // With the PC simulation item highlighted this gives 250; with no highlighted item it
            // gives 0 and the window's own topic is shown.
            int id = HelpContextIdOf(menu->activeAction());
            services_.help.ShowHelp(id ? id : HelpContextIdOf(this));
            // The key counts as handled and is not passed on to the menu.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Puts each child into a frameless MDI frame, which becomes its parent, so the area owns the
// children from here on. A null child is skipped, and the methods that need its frame then find
// none.
void MainWindow::SetChildWindows(QWidget* editor, QWidget* errors, QWidget* toolbox) {
    editor_window = editor;
    error_list_window = errors;
    toolbox_window = toolbox;
    for (QWidget* child : {editor, errors, toolbox}) {
        if (!child) continue;
        // The size is read before the child is wrapped and then given to the frame, so the size
        // chosen by the child is kept whatever addSubWindow does to it.
        QSize design = child->size();
        QMdiSubWindow* sub = mdiArea->addSubWindow(child, Qt::FramelessWindowHint);
        sub->resize(design);
        sub->setObjectName(child->objectName() + "_frame");
        sub->show();
    }
}

QMdiSubWindow* MainWindow::SubWindowOf(QWidget* child) const {
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (sub->widget() == child) return sub;
    return nullptr;
}

// The widget to move or measure for a child: its MDI frame, or the child itself if it is not in
// the area. Null only for a null child.
QWidget* MainWindow::FrameOf(QWidget* child) const {
    if (!child) return nullptr;
    QWidget* frame = SubWindowOf(child);
    return frame ? frame : child;
}

// Like FrameOf, but also null while the frame is hidden, so callers can use the result as a test
// for being on screen.
QWidget* MainWindow::ShownFrameOf(QWidget* child) const {
    QWidget* frame = FrameOf(child);
    return frame && frame->isVisible() ? frame : nullptr;
}

void MainWindow::ArrangeChildWindows(const ScreenMetrics& metrics) {
    showMaximized();
    // Without a window manager nothing maximises the window: take the screen's room directly.
    if (QScreen* shown_on = screen()) {
        QRect room = shown_on->availableGeometry();
        // The 32 pixels are a tolerance: in a room 1920 wide, a frame of 1880 counts as not
        // maximised and is resized, while one of 1900 is left alone.
        if (frameGeometry().width() < room.width() - 32) {
            setGeometry(room);
            KeepOnScreen(this);  // the frame too
        }
    }
    // Lays out the main window now, so that the viewport and status bar sizes read below belong to
    // the new window size and not to the one before maximising.
    if (layout()) layout()->activate();
    QMdiSubWindow* editor = SubWindowOf(editor_window);
    QMdiSubWindow* toolbox = SubWindowOf(toolbox_window);
    QMdiSubWindow* errors = SubWindowOf(error_list_window);
    // The layout is worked out for all three windows together, so nothing is moved unless each one
    // is there.
    if (!editor || !toolbox || !errors) return;
    const DesignRatio ratio = DesignRatioOf(metrics);
    auto twips_x = [&](int pixels) { return PixelsToDesignTwips(pixels, ratio.x); };
    auto twips_y = [&](int pixels) { return PixelsToDesignTwips(pixels, ratio.y); };
    // The toolbox can state the width of its category bar in a property, which is taken as design
    // twips without conversion. Without it, the whole frame's width counts as the bar.
    int bar_width = toolbox_window->property("categoryBarWidth").isValid()
                        ? toolbox_window->property("categoryBarWidth").toInt()
                        : twips_x(toolbox->width());
    // The namespace is needed here, as the member function of the same name hides the free one.
    ChildLayout layout = plinkqv::ArrangeChildWindows(
        twips_x(width()), twips_y(height()), twips_x(mdiArea->viewport()->width()),
        twips_y(statusBar()->height()), twips_x(toolbox->width()), bar_width);
    auto place = [&](QMdiSubWindow* sub, const Rect& r, bool resize) {
        sub->move(DesignTwipsToPixelsTruncated(r.left, ratio.x),
                  DesignTwipsToPixelsTruncated(r.top, ratio.y));
        if (resize)
            sub->resize(DesignTwipsToPixelsTruncated(r.width, ratio.x),
                        DesignTwipsToPixelsTruncated(r.height, ratio.y));
    };
    place(editor, layout.editor, true);
    place(toolbox, layout.toolbox, true);
    // The error list is only moved and keeps the size it has.
    place(errors, layout.error_list, false);
}

void MainWindow::EnableMainCommands(bool e) {
    for (const CommandEnableRule& rule : MainCommandEnableTable()) {
        // The rule named mnuPrint is applied to the submenu's own action, which opens or closes
        // the way to the four printouts at once.
        QAction* item = rule.name == std::string("mnuPrint") ? PrintMenu->menuAction()
                                                             : findChild<QAction*>(rule.name);
        // A rule whose name matches no action is passed over. Otherwise CommandEnabled decides
        // from the rule and `e`, so an item need not simply follow `e`.
        if (item) item->setEnabled(CommandEnabled(rule, e));
    }
    // The rung buttons are left as they are when the footer mode says they do not follow.
    if (!RungButtonsFollowEnable(services_.editor.footer_mode)) return;
    if (auto* editor = qobject_cast<plinkqv::LadderEditorWindow*>(editor_window))
        for (QPushButton* button : editor->RungButtons) button->setEnabled(e);
}

// Switches whole menus through their title actions and the toolbar as a widget. The enabled state
// of the single items is not touched, so they come back as they were.
void MainWindow::EnableEditMenus(bool enabled) {
    for (QMenu* menu : {FileMenu, EditMenu, ViewMenu, ConfigMenu, SimulationMenu, TransferMenu,
                        OptionsMenu, HelpMenu})
        menu->menuAction()->setEnabled(enabled);
    toolbarMain->setEnabled(enabled);
    if (auto* editor = qobject_cast<plinkqv::LadderEditorWindow*>(editor_window))
        editor->SetDrawingAreaEnabled(enabled);
}

void MainWindow::LoadViewMode() {
    SetViewMode(static_cast<SymbolStyle>(plinkqv::LoadViewMode(services_.store)));
}

// One mark, on the style's item.
void MainWindow::SetViewMode(SymbolStyle style) {
    // Stored before the marks are set, because the loop reads the style back through ViewMode. A
    // value outside 0 to 2 would leave the three items unmarked.
    services_.editor.symbol_style = style;
    for (int i = 0; i < 3; ++i) EditModeItems[i]->setChecked(i == ViewMode());
}

void MainWindow::SaveViewMode() { plinkqv::SaveViewMode(services_.store, ViewMode()); }

int MainWindow::ViewMode() const { return static_cast<int>(services_.editor.symbol_style); }

void MainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::ShowModelName(int model) {
    // A model without a display text leaves the panel showing what it showed before.
    if (const std::optional<ModelDisplay> shown = ModelShown(model))
        StatusBarPanels[0]->setText(QString::fromStdString(shown->text));
}

// The button and the menu item are separate actions, so both must be set; switching only the item
// would leave a live button that does nothing.
void MainWindow::SetUndoRedoEnabled(bool undo, bool redo) {
    EditUndoItem->setEnabled(undo);
    toolbarButtons[ToolbarButton::Undo]->setEnabled(undo);
    EditRedoItem->setEnabled(redo);
    toolbarButtons[ToolbarButton::Redo]->setEnabled(redo);
}

// The mark goes, then the command runs and toggles it back on: the window is shown.
// As the View items do, also while they are off (during a session).
void MainWindow::ShowErrorList() {
    // Setting the mark first matters, since ToggleErrorList reads it to decide between showing and
    // hiding. If the list is already shown, the call shows it again and does not hide it.
    ViewProgramErrorsItem->setChecked(true);
    ToggleErrorList();
}

void MainWindow::ShowToolbox() {
    ViewFunctionToolboxItem->setChecked(true);
    ToggleFunctionToolbox();
}

void MainWindow::CloseErrorList() {
    ViewProgramErrorsItem->setChecked(false);
    ToggleErrorList();
}

void MainWindow::CloseToolbox() {
    ViewFunctionToolboxItem->setChecked(false);
    ToggleFunctionToolbox();
}

void MainWindow::ToggleFunctionToolbox() {
    QMdiSubWindow* toolbox = SubWindowOf(toolbox_window);
    // A triggered checkable item has already flipped its mark: act on the new state.
    bool show = ViewFunctionToolboxItem->isChecked();
    if (!toolbox) return;
    if (show) {
        toolbox->show();
        return;
    }
    toolbox->hide();
    QMdiSubWindow* editor = SubWindowOf(editor_window);
    // Outside the docked layout the editor keeps its size when the toolbox goes.
    if (!editor || !services_.session.docked_layout) return;
    // The editor takes the toolbox's room by the same rule as the toolbox's own close box, in
    // the design's twips on this display.
    ScreenMetrics display;
    // No metrics are passed in here, so the display's DPI is measured afresh to get the ratio for
    // the conversions.
    MeasureDpi(display, QtDisplayMetrics());
    const double ratio = DesignRatioOf(display).x;
    const int width = EditorWidthAfterToolboxClose(PixelsToDesignTwips(editor->width(), ratio),
                                                   PixelsToDesignTwips(toolbox->width(), ratio));
    // Only the width changes; the height is passed back in pixels without conversion, so it cannot
    // drift through rounding.
    editor->resize(DesignTwipsToPixelsTruncated(width, ratio), editor->height());
}

void MainWindow::ToggleErrorList() {
    QMdiSubWindow* errors = SubWindowOf(error_list_window);
    if (!errors) return;
    bool show = ViewProgramErrorsItem->isChecked();
    errors->setVisible(show);
    if (QMdiSubWindow* editor = SubWindowOf(editor_window);
        editor && services_.session.docked_layout) {
        // Hiding the error list gives its height to the editor.
        int height = show ? errors->y() : errors->y() + errors->height();
        // The editor's height is set straight from the list's position, which takes the editor to
        // start at the top of the area. With the list at y = 500 and 100 high, the editor becomes
        // 500 high while the list is shown and 600 once it is hidden.
        editor->resize(editor->width(), height);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refusal leaves before anything is saved or ended, and the window stays open. Without a
    // hook the window closes unasked.
    if (services_.confirm_close && !services_.confirm_close()) {
        event->ignore();
        return;
    }
    // A minimised window saves nothing, so the placement stored earlier stays.
    if (!isMinimized()) {
        // For a maximised window this is the place it had before maximising, so the next start
        // gets a normal size and not the whole screen's.
        QRect frame = normalGeometry();
        SaveMainPlacement(services_.store,
                          {PixelsToTwips(frame.x()), PixelsToTwips(frame.y()),
                           PixelsToTwips(frame.width()), PixelsToTwips(frame.height())});
    }
    event->accept();
    // Comes last, after the placement is stored and the event accepted, since the hook may end the
    // run.
    if (services_.end_process) services_.end_process();
}

}  // namespace plinkqv
