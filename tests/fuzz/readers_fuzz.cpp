// Any bytes at all, read as a size file and as a number file both ways: the
// readers either give values in range or raise one of their two errors, and
// never crash, hang or read out of bounds.
#include "core/DataFormats.h"
#include "toolkit/RuntimeError.h"

#include <QBuffer>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// The bytes as an open file.
class Bytes
{
public:
    explicit Bytes(const QByteArray &bytes) : bytes_(bytes), buffer_(&bytes_) { buffer_.open(QIODevice::ReadOnly); }
    QIODevice &file() { return buffer_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
};

void expectReaderError(const RuntimeError &error)
{
    if (error.number() != Err::Overflow && error.number() != Err::TypeMismatch)
        std::abort();
}

void sizeFile(const QByteArray &bytes)
{
    try {
        const std::vector<Integer> values = DataFiles::parseSizeFile(Bytes(bytes).file(), QStringLiteral("fuzz"));
        if (values.size() > ObjectKinds::Count)
            std::abort();
        // What the program writes reads back to the same values.
        std::array<int, ObjectKinds::Count> all{};
        for (std::size_t i = 0; i < values.size(); ++i)
            all[i] = values[i];
        const std::vector<Integer> again =
            DataFiles::parseSizeFile(Bytes(DataFiles::sizeFileBytes(all)).file(), QStringLiteral("fuzz"));
        for (std::size_t i = 0; i < ObjectKinds::Count; ++i) {
            if (static_cast<int>(again[i]) != all[i])
                std::abort();
        }
    } catch (const RuntimeError &error) {
        expectReaderError(error);
    }
}

void numberFile(const QByteArray &bytes)
{
    try {
        if (const auto value = DataFiles::parseNumberFile(Bytes(bytes).file(), QStringLiteral("fuzz"))) {
            const auto again =
                DataFiles::parseNumberFile(Bytes(DataFiles::numberFileBytes(*value)).file(), QStringLiteral("fuzz"));
            if (!again || static_cast<int>(*again) != static_cast<int>(*value))
                std::abort();
        }
    } catch (const RuntimeError &error) {
        expectReaderError(error);
    }
    try {
        DataFiles::parseNumberFields(Bytes(bytes).file(), QStringLiteral("fuzz"));
    } catch (const RuntimeError &error) {
        expectReaderError(error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    sizeFile(bytes);
    numberFile(bytes);
    return 0;
}
