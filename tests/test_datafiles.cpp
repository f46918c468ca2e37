/*
 * Tests the DataFiles readers and writers for the size files, the number files and the record
 * against real files in a folder the ProgramTest fixture prepares. Each test writes bytes with
 * writeFile, runs a DataFiles call inside errorOf, which gives the error number raised (0 when
 * none) and, on request, its message, and then checks globals such as ObjectSizes, LivesSetting
 * and LowScore together with the bytes left on disk. Many tests loop over a table of cases within
 * one test, so the globals each case reads are set again at the top of every case.
 */
#include "core/DataFiles.h"
#include "core/DataFormats.h"
#include "tests/Fixture.h"
#include "tests/OsHelpers.h"
#include "toolkit/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

using namespace mdlMain;
using DataFiles::SizeField;

class DataFilesTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Makes WidthsFile, LivesFile and the other paths name files under this test's Files
        // folder, which writeFile and readFile also use.
        useDataFilesHere();
    }

    // Every kind's width in index order, for comparing whole tables at once.
    std::vector<int> widths()
    {
        std::vector<int> values;
        for (int i = 0; i < KindCount; ++i)
            values.push_back(ObjectSizes(i).Width);
        return values;
    }
};

// The leading values as read, the other kinds' still 77.
std::vector<int> over77(std::vector<int> leading)
{
    // Pads with 77 up to KindCount; entries not read from the file stay at the value set before
    // reading.
    leading.resize(KindCount, 77);
    return leading;
}

// The layout the program writes: a quoted first line, one CRLF line per value, and a closing quote
// line.
QByteArray sizeFile(const std::vector<QByteArray> &lines)
{
    QByteArray bytes = "\"Line1\r\n";
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes + "\"\r\n";
}

TEST_F(DataFilesTest, ReadingSizeFiles)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        std::vector<int> expected; // every kind's width after reading over 77s
        int error;
    };
    std::vector<int> all;
    std::vector<QByteArray> lines;
    for (int i = 0; i < KindCount; ++i) {
        // 500 + i gives every kind its own value, so a line lost or repeated shifts the values
        // visibly.
        all.push_back(500 + i);
        lines.push_back(QByteArray::number(500 + i));
    }
    // Worked values: after the skipped "x", 735.5 rounds to 736 and 734.5 to 734 (half to even),
    // "abc" gives 0 and "  12px" gives 12; blanks are dropped inside a number, so "1 2" is 12 and
    // "7\t3 5" is 735, while " 8 lives 9" stops at 8.
    const Case cases[] = {
        {"a whole file", sizeFile(lines), all, 0},
        {"an empty file", "", over77({}), 0},
        {"line 1 is skipped, number or not", "900\r\n500\r\n501\r\n", over77({500, 501}), 0},
        {"ten lines fill entries 0 to 8", "\"Line1\r\n500\r\n501\r\n502\r\n503\r\n504\r\n505\r\n506\r\n507\r\n508\r\n",
         over77({500, 501, 502, 503, 504, 505, 506, 507, 508}), 0},
        {"halves to even, no number is 0, leading number", "x\r\n735.5\r\n734.5\r\nabc\r\n  12px",
         over77({736, 734, 0, 12}), 0},
        {"lines after the last kind's are never read", sizeFile(lines) + "40000\r\nxyz\r\n", all, 0},
        {"a number too small for a double rounds to 0", "\"Line1\r\n1e-400\r\n-2.5e-999\r\n", over77({0, 0}), 0},
        {"line feeds alone end lines too", "\"Line1\n500\n501", over77({500, 501}), 0},
        {"blanks and tabs inside a number are skipped", "\"Line1\r\n1 2\r\n- 5\r\n7\t3 5\r\n 8 lives 9\r\n",
         over77({12, -5, 735, 8}), 0},
        {"40000 is an overflow", "\"Line1\r\n40000\r\n", {}, Err::Overflow},
    };
    for (const Case &c : cases) {
        // Reset to 77 each case, so kinds a short file leaves unread show as 77.
        for (int i = 0; i < KindCount; ++i)
            ObjectSizes(i).Width = 77;
        writeFile(QStringLiteral("Files/ImageWidths"), c.bytes);
        QString message;
        EXPECT_EQ(errorOf([] { DataFiles::ReadSizeFile(WidthsFile, SizeField::Width); }, &message), c.error) << c.what;
        if (c.error) {
            EXPECT_TRUE(message.contains(QStringLiteral("ImageWidths, line 2"))) << message.toStdString();
            continue;
        }
        EXPECT_EQ(widths(), c.expected) << c.what;
    }
}

TEST_F(DataFilesTest, ReadingNumberFilesAndTheirDefaults)
{
    struct Case {
        const char *what;
        QByteArray lives;
        int livesSetting;
        QByteArray livesFileAfter;
        int error;
    };
    // Empty or 0 takes the default 3 and rewrites the file; -2 is kept; with several lines the
    // last one counts and the file is left alone; unlike the size files, a trailing empty line,
    // extra words or blanks inside a number are errors.
    const Case cases[] = {
        {"empty: the default, written back", "", 3, "3\r\n", 0},
        {"0 is replaced too", "0\r\n", 3, "3\r\n", 0},
        {"-2 stays", "-2\r\n", -2, "-2\r\n", 0},
        {"the last line wins", "4\r\n5\r\n", 5, "4\r\n5\r\n", 0},
        {"blanks around, fraction to even", " 2.5 \r\n", 2, " 2.5 \r\n", 0},
        {"no line end", "7", 7, "7", 0},
        {"1e-400 rounds to 0: the default", "1e-400\r\n", 3, "3\r\n", 0},
        {"a trailing empty line", "3\r\n\r\n", 0, "3\r\n\r\n", Err::TypeMismatch},
        {"not a number", "abc\r\n", 0, "abc\r\n", Err::TypeMismatch},
        {"a number and more", "4 lives\r\n", 0, "4 lives\r\n", Err::TypeMismatch},
        {"blanks inside: not one number", "1 2\r\n", 0, "1 2\r\n", Err::TypeMismatch},
        {"outside 16 bits", "40000\r\n", 0, "40000\r\n", Err::Overflow},
        {"binary", QByteArray("\0\xff\r\n", 4), 0, QByteArray("\0\xff\r\n", 4), Err::TypeMismatch},
    };
    for (const Case &c : cases) {
        // Reset per case, since the last case's value would otherwise leak into this one.
        LivesSetting = 0;
        LowScore = 0;
        writeFile(QStringLiteral("Files/Lives"), c.lives);
        // A LowScore of 250 is not 0, so ApplyFileDefaults must leave both the value and its file
        // untouched.
        writeFile(QStringLiteral("Files/LowScore"), "250");
        QString message;
        const int error = errorOf(
            [] {
                DataFiles::ReadNumberFile(LivesFile, LivesSetting);
                DataFiles::ReadNumberFile(LowScoreFile, LowScore);
                DataFiles::ApplyFileDefaults();
            },
            &message);
        EXPECT_EQ(error, c.error) << c.what;
        // Checked before the error branch: a failed read must leave the Lives file's bytes as they
        // were.
        EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), c.livesFileAfter) << c.what;
        if (error) {
            EXPECT_TRUE(message.contains(QStringLiteral("Lives, line"))) << c.what;
            continue;
        }
        EXPECT_EQ(LivesSetting, c.livesSetting) << c.what;
        EXPECT_EQ(LowScore, 250) << c.what;
        EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), QByteArray("250")) << c.what; // not rewritten
    }
}

TEST_F(DataFilesTest, FirstStartWithAnEmptyFilesFolder)
{
    writeFile(QStringLiteral("Files/ImageHeights"), "keep me");
    // Creates the missing files empty and keeps the existing ImageHeights as it is.
    DataFiles::CreateDataFiles();
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), QByteArray());
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageHeights")), QByteArray("keep me"));
    DataFiles::ReadSizeFile(WidthsFile, SizeField::Width);
    DataFiles::ReadNumberFile(LivesFile, LivesSetting);
    DataFiles::ReadNumberFile(LowScoreFile, LowScore);
    DataFiles::ApplyFileDefaults();
    EXPECT_EQ(widths(), std::vector<int>(KindCount, 0));
    // The empty number files take their defaults, 3 and 999, which are then written back with
    // CRLF.
    EXPECT_EQ(LivesSetting, 3);
    EXPECT_EQ(LowScore, 999);
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("3\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Files/LowScore")), QByteArray("999\r\n"));
}

TEST_F(DataFilesTest, AMissingFolderOrFileIsAnErrorNamingIt)
{
    QString message;
    ASSERT_TRUE(QDir(path(QStringLiteral("Files"))).removeRecursively());
    // With the Files folder gone, creating fails and the message names the first file it tried.
    EXPECT_EQ(errorOf([] { DataFiles::CreateDataFiles(); }, &message), Err::PathNotFound);
    EXPECT_TRUE(message.contains(QStringLiteral("Files/ImageWidths")));
    EXPECT_EQ(errorOf([] { DataFiles::WriteNumberFile(LivesFile, 5); }), Err::PathNotFound);
    // A save into the missing folder fails without creating the folder.
    EXPECT_FALSE(QDir(path(QStringLiteral("Files"))).exists()); // never created
    QDir(folder.path()).mkdir(QStringLiteral("Files"));
    // With the folder back but no Lives file, reading reports FileNotFound rather than
    // PathNotFound.
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }, &message), Err::FileNotFound);
    EXPECT_TRUE(message.contains(QStringLiteral("Lives")));
}

TEST_F(DataFilesTest, SizesRoundTripByteForByteAlsoOutsideTheBarsRanges)
{
    // Includes values outside any bar's range and both 16-bit limits.
    std::vector<int> widths = {400, 2500, -5, 32767, -32768, 0};
    while (static_cast<int>(widths.size()) < KindCount)
        widths.push_back(900 + 100 * (static_cast<int>(widths.size()) - 6));
    for (int i = 0; i < KindCount; ++i) {
        ObjectSizes(i).Width = widths[static_cast<std::size_t>(i)];
        // Heights run down from 3000, so each line's place in the file is known.
        ObjectSizes(i).Height = 3000 - i;
    }
    DataFiles::WriteSizeFiles();
    std::vector<QByteArray> lines;
    for (int w : widths)
        lines.push_back(QByteArray::number(w));
    EXPECT_EQ(readFile(QStringLiteral("Files/ImageWidths")), sizeFile(lines));
    const QByteArray heights = readFile(QStringLiteral("Files/ImageHeights"));
    EXPECT_TRUE(heights.startsWith("\"Line1\r\n3000\r\n2999\r\n"));
    // The last kind's height is 3000 - (KindCount - 1), followed by the closing quote line.
    EXPECT_TRUE(heights.endsWith(QByteArray::number(3000 - (KindCount - 1)) + "\r\n\"\r\n"));

    for (int i = 0; i < KindCount; ++i)
        ObjectSizes(i) = ObjectSize{};
    DataFiles::ReadSizeFile(WidthsFile, SizeField::Width);
    DataFiles::ReadSizeFile(HeightsFile, SizeField::Height);
    for (int i = 0; i < KindCount; ++i) {
        EXPECT_EQ(ObjectSizes(i).Width, widths[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ObjectSizes(i).Height, 3000 - i);
    }
}

TEST_F(DataFilesTest, ASaveReplacesTheFileWholeAndNeverTruncatesItInPlace)
{
    writeFile(QStringLiteral("Files/Lives"), "3\r\n");
    QFile old(LivesFile);
    // Opened before the save; after the save this handle must still read all of the old bytes,
    // which an in-place truncation would not leave.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly)); // a reader of the old file
    DataFiles::WriteNumberFile(LivesFile, 5);
    EXPECT_EQ(old.readAll(), QByteArray("3\r\n")); // still the whole old file
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("5\r\n"));
    // A save that cannot be made leaves the old file as it was.
    ASSERT_TRUE(QDir(path(QStringLiteral("Files"))).mkdir(QStringLiteral("LowScore")));
    EXPECT_EQ(errorOf([] { DataFiles::WriteNumberFile(LowScoreFile, 7); }), Err::PathFileAccess);
    // Only Lives remains as a file, so the failed save left no temporary file behind.
    EXPECT_EQ(QDir(path(QStringLiteral("Files"))).entryList(QDir::Files).size(), 1); // no stray temporary file
}

TEST_F(DataFilesTest, TheRecordReadAsNumberFields)
{
    struct Case {
        QByteArray bytes;
        int value;
        int error;
    };
    // Fields are comma-separated and the last one read wins: "1,2\r\n3" gives 3 and " 40 , " gives
    // 40; an empty file leaves the 999 set before.
    const Case cases[] = {{"250\r\n", 250, 0},
                          {"", 999, 0},
                          {"1,2\r\n3", 3, 0},
                          {" 40 , \r\n", 40, 0},
                          {"abc\r\n", 0, Err::TypeMismatch},
                          {"99999", 0, Err::Overflow}};
    for (const Case &c : cases) {
        LowScore = 999;
        writeFile(QStringLiteral("Files/LowScore"), c.bytes);
        EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFields(LowScoreFile, LowScore); }), c.error) << c.bytes.data();
        if (!c.error) {
            EXPECT_EQ(LowScore, c.value) << c.bytes.data();
        }
    }
}

TEST_F(DataFilesTest, AnythingButARegularFileIsAnAccessErrorAndIsNeverOpened)
{
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
    };
    // Each maker puts a non-regular file where LivesFile points.
    const Case cases[] = {
        {"a pipe", [](const QString &at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0); }},
        {"a folder", [](const QString &at) { ASSERT_TRUE(QDir().mkdir(at)); }},
        {"a link to a device", [](const QString &at) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at)); }},
    };
    struct Step {
        const char *what;
        std::function<void()> run;
    };
    // Every operation that touches the file must refuse it the same way.
    const Step steps[] = {
        {"creating", [] { DataFiles::CreateDataFiles(); }},
        {"reading", [] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }},
        {"reading fields", [] { DataFiles::ReadNumberFields(LivesFile, LivesSetting); }},
        {"saving", [] { DataFiles::WriteNumberFile(LivesFile, 5); }},
    };
    for (const Case &c : cases) {
        c.make(LivesFile);
        for (const Step &step : steps) {
            // A pipe would hold an open for ever: none of the steps may open it.
            QString message;
            EXPECT_EQ(errorOf(step.run, &message), Err::PathFileAccess) << c.what << ", " << step.what;
            // The message ends with the path in native separators.
            EXPECT_TRUE(message.endsWith(QStringLiteral("File: ") + QDir::toNativeSeparators(LivesFile)))
                << message.toStdString();
        }
        // The pipe, folder or link must still be there and not replaced by a regular file.
        EXPECT_FALSE(QFileInfo(LivesFile).isFile()) << c.what; // left as it was
        // QFile::remove takes the pipe and the link; rmdir takes the folder.
        ASSERT_TRUE(QFile::remove(LivesFile) || QDir().rmdir(LivesFile)) << c.what;
    }
}

TEST_F(DataFilesTest, ReadersReadNoFurtherThanTheFormatGoes)
{
    // A size file followed by ten megabytes of line feeds: the reader stops
    // after the last kind's line.
    QByteArray sizeFileBytes = "\"Line1\r\n";
    for (int i = 0; i < KindCount; ++i)
        sizeFileBytes += QByteArray::number(600 + i) + "\r\n";
    // The position just after the last kind's line, before the closing quote; the reader must stop
    // exactly there.
    const qsizetype formatEnds = sizeFileBytes.size();
    QByteArray bytes = sizeFileBytes + "\"\r\n" + QByteArray(10 * 1024 * 1024, '\n');
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<Integer> values = DataFiles::parseSizeFile(file, QStringLiteral("ImageWidths"));
    ASSERT_EQ(values.size(), static_cast<std::size_t>(KindCount));
    EXPECT_EQ(values.back(), 600 + KindCount - 1);
    // Not one byte of the ten megabytes after the closing quote is consumed.
    EXPECT_EQ(file.pos(), formatEnds);

    // A first line of any length is passed over.
    QByteArray longFirst = QByteArray(100000, 'x') + "\r\n123\r\n";
    QBuffer second(&longFirst);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const std::vector<Integer> one = DataFiles::parseSizeFile(second, QStringLiteral("ImageWidths"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], 123);

    // A number file's many lines: each is read, the last one wins, and a bad
    // one far down is still found and named.
    QByteArray manyLines;
    for (int i = 0; i < 200000; ++i)
        manyLines += "3\r\n";
    // 200000 lines of 3 and then 4: the last line wins.
    writeFile(QStringLiteral("Files/Lives"), manyLines + "4\r\n");
    DataFiles::ReadNumberFile(LivesFile, LivesSetting);
    EXPECT_EQ(LivesSetting, 4);
    writeFile(QStringLiteral("Files/Lives"), manyLines + "\r\n");
    QString message;
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }, &message), Err::TypeMismatch);
    EXPECT_TRUE(message.endsWith(QStringLiteral("Lives, line 200001"))) << message.toStdString();
}

TEST_F(DataFilesTest, APercentSignInTheFolderNameIsShownAsItIs)
{
    // %1 and %2 are QString::arg placeholders; the message must show them literally, not fill them
    // in.
    const QString odd = path(QStringLiteral("pct%1%2dir"));
    ASSERT_TRUE(QDir().mkpath(odd + QStringLiteral("/Files")));
    // Points LivesFile into the oddly named folder for this test.
    LivesFile = odd + QStringLiteral("/Files/Lives");
    writeFile(QStringLiteral("pct%1%2dir/Files/Lives"), "3\r\nabc\r\n");
    QString message;
    EXPECT_EQ(errorOf([] { DataFiles::ReadNumberFile(LivesFile, LivesSetting); }, &message), Err::TypeMismatch);
    EXPECT_TRUE(message.endsWith(QStringLiteral("File: ") + QDir::toNativeSeparators(odd) +
                                 QStringLiteral("/Files/Lives, line 2")))
        << message.toStdString();
}

TEST_F(DataFilesTest, AStartClearsWhatAKilledSaveLeftAndNothingElse)
{
    // The player's own files beside the data files: backups, notes, names
    // that happen to look like a temporary file of some other program.
    const QStringList players = {QStringLiteral("Lives.backup"),        QStringLiteral("Lives.bak123"),
                                 QStringLiteral("LowScore.old001"),     QStringLiteral("ImageWidths.2024v1"),
                                 QStringLiteral("ImageHeights.orig12"), QStringLiteral("Lives.TYFTyP"),
                                 QStringLiteral("LowScore.000000"),     QStringLiteral("Lives.TYFTyP.old"),
                                 QStringLiteral("Notes.abcdef"),        QStringLiteral("lives.abcdef")};
    for (const QString &name : players)
        writeFile(QStringLiteral("Files/") + name, "mine\r\n");
    writeFile(QStringLiteral("Files/Lives"), "3\r\n");
    // A folder whose name starts like a data file must survive too.
    ASSERT_TRUE(QDir(path(QStringLiteral("Files"))).mkdir(QStringLiteral("Lives.folder"))); // not a file
    const auto entries = [this] {
        return QDir(path(QStringLiteral("Files")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = entries();
    // killedSave leaves the leftover of an interrupted save beside each of the four files, adding
    // four entries.
    for (const QString &file : {WidthsFile, HeightsFile, LivesFile, LowScoreFile})
        ASSERT_TRUE(killedSave(file));
    ASSERT_EQ(entries().size(), before.size() + 4); // the four leftovers

    // Must remove exactly those four leftovers: the listing returns to what it was before.
    DataFiles::RemoveLeftoverSaves();
    EXPECT_EQ(entries(), before);
    for (const QString &name : players)
        EXPECT_EQ(readFile(QStringLiteral("Files/") + name), QByteArray("mine\r\n")) << name.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("3\r\n"));
}

// A second copy of the program starting while the first one saves.
TEST_F(DataFilesTest, AStartLeavesASaveThatIsStillRunningAlone)
{
    writeFile(QStringLiteral("Files/Lives"), "3\r\n");
    // A save begun but not committed, standing for a second copy of the program that is still
    // saving.
    SaveFile running(LivesFile, QStringLiteral("File: Lives"));
    running.write("5\r\n");
    DataFiles::RemoveLeftoverSaves();
    // Its temporary must still exist after the cleanup, so commit succeeds and the new bytes
    // arrive.
    EXPECT_EQ(errorOf([&running] { running.commit(); }), 0);
    EXPECT_EQ(readFile(QStringLiteral("Files/Lives")), QByteArray("5\r\n"));
    // Hidden files are counted too: only Lives is left, so the commit used up the temporary.
    EXPECT_EQ(QDir(path(QStringLiteral("Files"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
