/*
 * Supplies two callbacks that ask QLocale::system() anew at each call, so no format is kept
 * between calls.
 */
#include "platform/ui/qt_locale_formats.h"

#include <QLocale>
#include <QString>
#include <QTime>

namespace plinkqv {

LocaleFormats SystemLocaleFormats() {
    LocaleFormats formats;
    formats.short_date_format = [] {
        return ClassicShortDateFormat(
            QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    };
    formats.long_time_text = [](int hour, int minute, int second) {
        const QLocale locale = QLocale::system();
        // The zone is taken out of the pattern before formatting, because a bare QTime has no zone
        // to show.
        const std::string format =
            WithoutTimeZone(locale.timeFormat(QLocale::LongFormat).toStdString());
        return locale.toString(QTime(hour, minute, second), QString::fromStdString(format))
            .toStdString();
    };
    return formats;
}

}  // namespace plinkqv
