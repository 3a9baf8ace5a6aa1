#pragma once
// The footer panel of the ladder editor (FooterPicture): six boxes for the printouts' footer texts
// with their captions, and the label the printouts put the program path in. What the boxes accept
// is the print-footer rules' (print_footer.h); the panel only hands every change over.
#include <array>
#include <functional>
#include <string_view>

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "editor/print_footer.h"

namespace plinkqv {

class FooterPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignLeft = 0, kDesignTop = 7920;
    static constexpr int kDesignWidth = 12885, kDesignHeight = 1215;

    explicit FooterPanel(QWidget* parent = nullptr);

    // A box's text set by code: nothing of it is filtered.
    void SetBoxText(int box, const QString& text);

    std::array<QLineEdit*, kFooterBoxCount> FooterBoxes{};
    // FooterCaptions[i] captions FooterBoxes[i].
    std::array<QLabel*, kFooterBoxCount> FooterCaptions{};
    QLabel* ProgramPathLabel;

    // A change the user made to a box: the rules give the text the box keeps.
    std::function<KeptEdit(int box, std::string_view text)> on_edited;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BoxEdited(int box, const QString& text);
};

}  // namespace plinkqv
