#pragma once

#include "toolkit/Numbers.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The four data files in Files/ beside the program: ImageWidths and
// ImageHeights (size files) and Lives and LowScore (number files). Lines end
// in CR LF; a reader also takes a lone LF as a line end.
namespace DataFiles {

enum class SizeField { Width, Height };

// --- The formats, on bytes (no files involved). Errors name `path` and the
// line. ---

// The values of a size file: line 1 skipped, then at most sixteen lines,
// each the number it begins with, rounded half to even.
std::vector<Integer> parseSizeFile(const QByteArray &bytes, const QString &path);
// A number file read line by line: the last line's number, nothing when the
// file is empty. A line that is not a number (an empty one too) is a type
// mismatch.
std::optional<Integer> parseNumberFile(const QByteArray &bytes, const QString &path);
// A number file read as number fields separated by commas or line ends: the
// last field's number, nothing when the file holds no field.
std::optional<Integer> parseNumberFields(const QByteArray &bytes, const QString &path);

// "<value>" CR LF
QByteArray numberFileBytes(int value);
// '"' "Line1" CR LF, each value and CR LF, '"' CR LF
QByteArray sizeFileBytes(const std::array<int, 16> &values);

// --- The operations on the files and the shared state. ---

// Creates each of the four files empty where it is missing; leaves an
// existing one as it is. The Files folder itself is never created.
void CreateDataFiles();
void ReadSizeFile(const QString &path, SizeField field);
void ReadNumberFile(const QString &path, Integer &target);
void ReadNumberFields(const QString &path, Integer &target);
// Replaces the file as a whole: a save that fails leaves the old file.
void WriteNumberFile(const QString &path, Integer value);
// Both size files from ObjectSizes, the widths first.
void WriteSizeFiles();
// A lives setting of 0 becomes 3 and a record of 0 becomes 999, in the file
// and in memory.
void ApplyFileDefaults();

constexpr int DefaultLives = 3;
constexpr int DefaultLowScore = 999;

} // namespace DataFiles
