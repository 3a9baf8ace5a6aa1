#pragma once
// The Parameters window, offscreen: its load, the tabs and their grids, the columns' widths, the
// rows of an activation, the refresh that writes only what changed, the unload by Esc, Close and
// the close box, and the block a double-click opens.
#include <QObject>

namespace plinkqv::test {

class RunParametersWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsItsCaptionSizeTabsAndHeaders();
    void columnsHoldTheirTranslatedHeaders_data();
    void columnsHoldTheirTranslatedHeaders();
    void eachTabShowsItsGridAlone();
    void activationBuildsTheRowsAndARefreshWritesOnlyChanges();
    void escCloseAndTheCloseBoxUnloadOnce();
    void doubleClickGivesTheRowsBlock();
};

}  // namespace plinkqv::test
