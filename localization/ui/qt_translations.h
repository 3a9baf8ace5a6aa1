#pragma once
// Qt's own texts in the language of the run: the standard buttons of the message boxes (Yes, No,
// Cancel, OK) and the texts of Qt's file and print dialogs, from the translations installed with
// Qt. The program's own texts come from the string tables and are not touched here.
#include <QTranslator>

namespace plinkqv {

class QtTranslations {
public:
    // Installs Qt's translation for the language of the offset on the application, in place of
    // one installed before: Portuguese (900) Brazilian Portuguese, Polish (1800) Polish. English
    // and any other offset install none. False when the language's translation cannot be loaded;
    // Qt's texts then stay in English.
    bool Use(int language_offset);

private:
    // Removed from the application when it is destroyed.
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace plinkqv
