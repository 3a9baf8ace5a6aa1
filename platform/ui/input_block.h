#pragma once
// An area of a window that takes no input while it goes on drawing as it is. A window that the
// program disables (the ladder while a file opens, while a printout captures it, while the
// footer texts are edited or the device simulator runs) takes no clicks, wheel, keys or focus,
// but its children keep their colours: Qt would grey every child of a disabled widget, and the
// printout would show grey comments and rung numbers. So the area stays enabled and, while it is
// blocked, its widgets turn that input away: mouse and wheel, keys, hovering and context menus
// are dropped, their focus policies are set aside (neither a click nor Tab reaches them), and a
// focus that code gives one of them goes back to where it was.
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace plinkqv {

class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget* area) : area_(area) {}
    ~InputBlock() override;

    // Blocks the area's input, or gives it back.
    void SetBlocked(bool blocked);
    bool Blocked() const { return blocked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InArea(const QWidget* widget) const;
    void FocusChanged(QWidget* old, QWidget* now);

    QWidget* area_;
    bool blocked_ = false;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> focus_policies_;
    QMetaObject::Connection focus_guard_;
};

}  // namespace plinkqv
