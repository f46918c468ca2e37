// The tests run the windows without a display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The journals of saves in place go to a state folder of the tests' own,
    // never the player's; steps run as an ordinary user write there too.
    QTemporaryDir state;
    const QString journals = state.path() + QStringLiteral("/zumbel");
    QDir().mkpath(journals);
    ::chmod(QFile::encodeName(state.path()).constData(), 0755);
    ::chmod(QFile::encodeName(journals).constData(), 0777);
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
