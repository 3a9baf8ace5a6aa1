#pragma once
// The printouts as the tests read them back: a program tool's output (pdfinfo, pdftotext), a
// field of pdfinfo, and PLINKQV_PRINT_PDF pointed at a file for the life of a test.
#include <QProcess>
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
