/*
 * Keeps at most one Qt translation installed, swapping it when Use is called with another language
 * offset.
 */
#include "localization/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

#include "localization/string_table.h"

namespace plinkqv {
namespace {

// The file of Qt's translations for the language, "" for English.
QString QtTranslationFile(Language language) {
    switch (language) {
    case Language::Portuguese: return QStringLiteral("qtbase_pt_BR");
    case Language::Polish: return QStringLiteral("qtbase_pl");
    case Language::English: break;
    }
    return {};
}

}  // namespace

bool QtTranslations::Use(int language_offset) {
    // The same translator object is loaded again below, so the old language is taken out first;
    // English then needs nothing more.
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
    const QString file = QtTranslationFile(LanguageOfOffset(language_offset));
    // No file to load counts as success.
    if (file.isEmpty()) return true;
    if (!translator_.load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

}  // namespace plinkqv
