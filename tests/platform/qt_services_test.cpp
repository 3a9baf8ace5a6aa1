/*
 * Checks the Qt side of settings, help, mail and file choosing at the points where a result can be
 * read back. Settings are saved to a temporary folder and read by a second store, and a missing
 * help file is reported to a message recorder. The mail and file name functions are compared by
 * the values they return.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "platform/desktop_services.h"
#include "platform/recording_message_service.h"
#include "platform/ui/qt_desktop_services.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_settings_store.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

class QtServicesTest : public QObject {
    Q_OBJECT
private slots:
    void settingsStoreKeepsTextsBySectionAndKey() {
        QTemporaryDir home;
        // Must come before the first store is made, so that the settings are kept in the temporary
        // folder and not among the user's own.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        {
            // The folder is still empty, so the first read gives the default. The block ends this
            // store before the next one opens, so the later reads show what was really saved.
            QtSettingsStore store;
            QCOMPARE(store.GetSetting("Settings", "MainLeft", "1000"), std::string("1000"));
            store.SaveSetting("Settings", "MainLeft", "1234");
            store.SaveSetting("Startup", "ViewMode", "2");
        }
        QtSettingsStore again;
        QCOMPARE(again.GetSetting("Settings", "MainLeft", "1000"), std::string("1234"));
        QCOMPARE(again.GetSetting("Startup", "ViewMode", "0"), std::string("2"));
    }

    void helpWithoutItsFileSaysSo() {
        RecordingMessageService messages;
        QtHelpService help("/no/such/folder/PLINKHLPEN.chm", messages);
        help.ShowHelp(10);
        QCOMPARE(messages.messages.size(), size_t(1));
        QVERIFY(messages.messages[0].text.find("/no/such/folder/PLINKHLPEN.chm") !=
                std::string::npos);
    }

    void mailArgumentsAreAListNotShellText() {
        // The path holds a semicolon and spaces and must still arrive as one entry, without
        // quoting or splitting. The body of blanks and a line break is passed on unchanged as
        // well.
        MailRequest request{"Your message subject", "    \r\n", "/tmp/x; rm -rf ~/Attachment.q64",
                            "plant.q64"};
        std::vector<std::string> expected = {
            "--utf8",   "--subject", "Your message subject",           "--body",
            "    \r\n", "--attach",  "/tmp/x; rm -rf ~/Attachment.q64"};
        QCOMPARE(XdgEmailArguments(request), expected);
    }

    void fileFiltersBecomeQtFilters() {
        // The input alternates label and pattern, all parted by bars; Qt wants each pair as one
        // entry, with ";;" between entries.
        QCOMPARE(QtFilterOf("q64 (*.q64)|*.q64|q61 (*.q61)|*.q61"),
                 std::string("q64 (*.q64);;q61 (*.q61)"));
        // Qt reads the pattern from the brackets, so a label that lacks it gets it added.
        QCOMPARE(QtFilterOf("q64|*.q64"), std::string("q64 (*.q64)"));
        QCOMPARE(WithDefaultExtension("/a/plant", "q64"), std::string("/a/plant.q64"));
        QCOMPARE(WithDefaultExtension("/a.b/plant.q61", "q64"), std::string("/a.b/plant.q61"));
        // The dot in the folder name is no extension: just the last part of the path is looked at.
        QCOMPARE(WithDefaultExtension("/a.b/plant", "q64"), std::string("/a.b/plant.q64"));
    }
};

int main(int argc, char** argv) { return test::RunQtTests<QtServicesTest>(argc, argv); }
#include "qt_services_test.moc"
