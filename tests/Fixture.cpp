/*
 * Each test starts from reset program, module and picture state, with a FakeServices installed and
 * a fresh folder holding a Files subfolder set as the program folder. The raw fake pointer lets
 * the test steer that service while the program owns it. The path helpers resolve names against
 * that folder, so files a test writes or reads are the ones the program uses.
 */
#include "tests/Fixture.h"

#include "core/RunPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Runs f and returns the number of any RuntimeError it throws, or 0 when it throws none; the
// message is stored only when a pointer is given. Other exceptions pass through.
int errorOf(const std::function<void()> &f, QString *message)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        if (message)
            *message = e.message();
        return e.number();
    }
    return 0;
}

void ProgramTest::SetUp()
{
    Program::reset();
    mdlMain::reset();
    RunPictures::reset();
    auto services = std::make_unique<FakeServices>();
    // Taken before the move, so fake keeps pointing at the object that setServices now owns.
    fake = services.get();
    setServices(std::move(services));
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QStringLiteral("Files"));
    Program::setFolder(folder.path());
}

void ProgramTest::useDataFilesHere()
{
    // Points the game's four data files into the test folder instead of their usual places.
    mdlMain::WidthsFile = path(QStringLiteral("Files/ImageWidths"));
    mdlMain::HeightsFile = path(QStringLiteral("Files/ImageHeights"));
    mdlMain::LivesFile = path(QStringLiteral("Files/Lives"));
    mdlMain::LowScoreFile = path(QStringLiteral("Files/LowScore"));
}

void ProgramTest::TearDown()
{
    Program::reset();
    mdlMain::reset();
    RunPictures::reset();
}

QString ProgramTest::path(const QString &relative) const
{
    return folder.path() + u'/' + relative;
}

void ProgramTest::writeFile(const QString &relative, const QByteArray &bytes)
{
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ProgramTest::readFile(const QString &relative) const
{
    QFile file(path(relative));
    // A missing file reads as this marker text, so a test can compare it like any other content.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void ProgramTest::settle()
{
    // Runs pending deferred deletions, so windows closed during a test are destroyed before its
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
