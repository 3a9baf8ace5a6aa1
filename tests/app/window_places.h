#pragma once
// Where the main window, its child windows and the toolbar lie in the started program and whether
// they show, and what differs between two such measures.
#include <QMdiSubWindow>
#include <QString>
#include <QToolBar>
#include <vector>

#include "tests/app/editor_session.h"

namespace plinkqv::test {

// The main window and its frame, the editor's frame, its client area and its scroll bar, the
// error list's and the toolbox's frames and the main toolbar: each one's place, and whether it
// shows.
struct WindowPlaces {
    struct Place {
        const char* name;
        QRect rect;
        bool shown;
    };

    explicit WindowPlaces(Session& s) {
        MainWindow* main = s.program.MainWindow();
        auto place = [](const char* name, const QWidget* window, QRect rect) {
            return Place{name, rect, window && !window->isHidden()};
        };
        const QWidget* editor = main->FrameOf(s.editor_window);
        const QWidget* errors = main->FrameOf(main->error_list_window);
        const QWidget* toolbox = main->FrameOf(s.toolbox);
        places = {place("main", main, main->geometry()),
                  place("main frame", main, main->frameGeometry()),
                  place("editor", editor, editor->geometry()),
                  place("editor client", s.editor_window, s.editor_window->geometry()),
                  place("editor scroll bar", s.editor_window->RungScrollBar,
                        s.editor_window->RungScrollBar->geometry()),
                  place("error list", errors, errors->geometry()),
                  place("toolbox", toolbox, toolbox->geometry()),
                  place("toolbar", main->toolbarMain, main->toolbarMain->geometry())};
    }

    // The windows whose place or showing differs from `other`'s, with both.
    QString Differences(const WindowPlaces& other) const {
        auto text_of = [](const Place& p) {
            return QString("%1,%2 %3x%4%5")
                .arg(p.rect.x())
                .arg(p.rect.y())
                .arg(p.rect.width())
                .arg(p.rect.height())
                .arg(p.shown ? "" : " hidden");
        };
        QString text;
        for (size_t i = 0; i < places.size(); ++i) {
            const Place &a = places[i], &b = other.places[i];
            if (a.rect != b.rect || a.shown != b.shown)
                text += QString("%1: %2 then %3; ").arg(a.name, text_of(a), text_of(b));
        }
        return text;
    }

    std::vector<Place> places;
};

}  // namespace plinkqv::test
