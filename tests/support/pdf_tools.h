#pragma once
// The printouts as the tests read them back: a program tool's output (pdfinfo, pdftotext), a
// field of pdfinfo, the words of each page with their boxes and rows, and PLINKQV_PRINT_PDF
// pointed at a file for the life of a test.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/printer_chooser.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

// A program tool's output, or "" when it could not run.
inline QString RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One field of pdfinfo ("Pages", "Page size"), its blanks simplified; "" when missing.
inline QString PdfInfo(const QString& pdf, const QString& field) {
    for (const QString& line : RunTool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(field + ":")) return line.mid(field.size() + 1).simplified();
    return {};
}

// A word of a page and its box, in points from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPageWords {
    QSizeF size;  // points
    std::vector<PdfWord> words;
};

// Every page's words as `pdftotext -bbox` finds them; empty when it could not run.
inline std::vector<PdfPageWords> PdfWords(const QString& pdf) {
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
        R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPageWords> pages;
    const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
    for (auto match = item.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back(
                {.size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), .words = {}});
            continue;
        }
        if (pages.empty()) continue;
        QString text = m.captured(7);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        text.replace("&apos;", "'").replace("&amp;", "&");
        const QPointF top_left(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottom_right(m.captured(5).toDouble(), m.captured(6).toDouble());
        pages.back().words.push_back({.text = text, .box = QRectF(top_left, bottom_right)});
    }
    return pages;
}

// A page's rows of text, top to bottom: the words of a row (boxes of one top) in order of x,
// joined without blanks.
inline QStringList PdfRows(const PdfPageWords& page) {
    std::vector<const PdfWord*> words;
    for (const PdfWord& word : page.words) words.push_back(&word);
    std::sort(words.begin(), words.end(), [](const PdfWord* a, const PdfWord* b) {
        return std::pair(a->box.top(), a->box.left()) < std::pair(b->box.top(), b->box.left());
    });
    QStringList rows;
    double top = -100;
    for (const PdfWord* word : words) {
        if (word->box.top() - top > 1) rows.append(QString());
        top = word->box.top();
        rows.last() += word->text;
    }
    return rows;
}

// A printed line as PdfRows gives it: its tabs and blanks left out.
inline QString Squeezed(const std::string& line) {
    return QString::fromStdString(line).remove(QRegularExpression("[ \t]+"));
}

// The words of a page that do not lie inside its printable area, 360 twips in from every edge,
// each with its box.
inline QStringList WordsOutsideThePrintableArea(const PdfPageWords& page) {
    const QRectF area = QRectF(QPointF(0, 0), page.size).adjusted(17.99, 17.99, -17.99, -17.99);
    QStringList outside;
    for (const PdfWord& word : page.words)
        if (!area.contains(word.box))
            outside << QString("%1 at %2,%3-%4,%5")
                           .arg(word.text.left(20))
                           .arg(word.box.left())
                           .arg(word.box.top())
                           .arg(word.box.right())
                           .arg(word.box.bottom());
    return outside;
}

// The pictures the PDF file holds, in their order, as pdfimages takes them out into `folder`;
// empty when it could not run.
inline std::vector<QImage> PdfImages(const QString& pdf, const QString& folder) {
    const QString prefix = folder + "/picture";
    RunTool("pdfimages", {"-png", pdf, prefix});
    std::vector<QImage> images;
    QStringList files = QDir(folder).entryList({"picture-*.png"}, QDir::Files, QDir::Name);
    for (const QString& file : files) images.emplace_back(folder + "/" + file);
    return images;
}

// The printouts go into out.pdf of the folder while this lives.
struct PdfOutput {
    explicit PdfOutput(const ScratchFolder& folder)
        : path(QString::fromStdString(folder.File("out.pdf"))) {
        qputenv(kPrintPdfVariable, path.toLocal8Bit());
    }
    ~PdfOutput() { qunsetenv(kPrintPdfVariable); }
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;
    QString path;
};

}  // namespace plinkqv::test
