/*
 * Settles the language of the run, by asking if it is still open, and then applies it to Qt's
 * texts and to the window.
 */
#include "app/ui/language_step.h"

#include "app/language_choice.h"
#include "localization/ui/localize_form.h"

namespace plinkqv {

void AskLanguageThenLocalize(QWidget* window, LanguageChoiceServices& services,
                             const std::function<void(LanguageDialog&)>& run_dialog) {
    if (LanguageQuestionPending(services.settings)) {
        LanguageDialog dialog(
            services.metrics,
            [&services](const LanguageChoice& choice) {
                StoreLanguageChoice(choice, services.settings, services.texts,
                                    services.program_folder, services.messages,
                                    services.apply_comm_settings);
            },
            window);
        if (run_dialog)
            run_dialog(dialog);
        else
            dialog.exec();
    }
    // The offset is read only after the dialog, whose callback stores the choice through
    // `services.texts`; read earlier, it could still be the old language's.
    services.qt_translations.Use(services.texts.LanguageOffset());
    LocalizeForm(window, services.texts.LanguageOffset());
}

}  // namespace plinkqv
