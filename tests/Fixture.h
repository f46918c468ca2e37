#pragma once

#include "core/mdlMain.h"
#include "tests/FakeServices.h"
#include "toolkit/Program.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// The run-time error a call raises: its number (0 when it raises none),
// and its message where one is asked for.
int errorOf(const std::function<void()> &f, QString *message = nullptr);

// Every test starts from a fresh program: no windows, shared state zeroed,
// fake services in place, and a program folder of its own with an empty
// Files/ beside it.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file of the program folder ("Files/Lives").
    void writeFile(const QString &relative, const QByteArray &bytes);
    QByteArray readFile(const QString &relative) const;
    QString path(const QString &relative) const;
    // Points the four data files into this program folder's Files/.
    void useDataFilesHere();
    // Runs deferred deletions, as returning to the event loop would.
    static void settle();

    FakeServices *fake = nullptr;
    QTemporaryDir folder;
};
