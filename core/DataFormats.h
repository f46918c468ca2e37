#pragma once

#include "core/ObjectKinds.h"
#include "toolkit/Numbers.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The formats of the data files, apart from the files themselves. Lines
// end in CR LF; a reader also takes a lone LF as a line end.
namespace DataFiles {

// Each reader reads line by line from an open file, no further than its
// format goes; its errors name `path` and the line.

// The values of a size file: line 1 skipped, then at most one line for
// each kind, each the number it begins with, rounded half to even. Nothing
// after the last kind's line is read.
std::vector<Integer> parseSizeFile(QIODevice &file, const QString &path);
// A number file read line by line: the last line's number, nothing when the
// file is empty. A line that is not a number (an empty one too) is a type
// mismatch.
std::optional<Integer> parseNumberFile(QIODevice &file, const QString &path);
// A number file read as number fields separated by commas or line ends: the
// last field's number, nothing when the file holds no field.
std::optional<Integer> parseNumberFields(QIODevice &file, const QString &path);

// "<value>" CR LF
QByteArray numberFileBytes(int value);
// '"' "Line1" CR LF, each value and CR LF, '"' CR LF
QByteArray sizeFileBytes(const std::array<int, ObjectKinds::Count> &values);

// What an error about a data file carries: "File: <path>", and for its
// contents ", line <line>".
QString FileDetail(const QString &path);
QString LineDetail(const QString &path, qint64 line);

} // namespace DataFiles
