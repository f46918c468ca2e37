// The files shipped with the game against the catalogue of kinds: the size
// files hold a line for every kind, in the proportions of the kind's
// picture.
#include "core/DataFormats.h"
#include "core/ObjectKinds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

struct ShippedSizes {
    QByteArray bytes;
    std::vector<Integer> values;
    std::size_t lines = 0; // between the first line and the closing quote
};

ShippedSizes shipped(const char *name)
{
    const QString path = QStringLiteral(ZUMBEL_SHIPPED_FILES "/") + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    ShippedSizes sizes;
    sizes.bytes = file.readAll();
    file.seek(0);
    sizes.values = DataFiles::parseSizeFile(file, path);
    // The reader would take the closing quote's line for one more value.
    const auto valueLines = static_cast<std::size_t>(std::max<qsizetype>(sizes.bytes.count('\n') - 2, 0));
    sizes.lines = valueLines;
    if (sizes.values.size() > valueLines)
        sizes.values.resize(valueLines);
    return sizes;
}

// The kind's picture as the build painted it.
QSize pictureSize(const ObjectKind &kind)
{
    return QImageReader(QStringLiteral(ZUMBEL_RUN_DIR "/Images/") + QLatin1String(kind.pictureFile)).size();
}

TEST(ShippedFiles, TheSizeFilesHoldALineForEveryKindInItsPicturesProportions)
{
    const ShippedSizes widths = shipped("ImageWidths");
    const ShippedSizes heights = shipped("ImageHeights");
    for (const ObjectKind &kind : ObjectKinds::Table) {
        const auto at = static_cast<std::size_t>(kind.sizeIndex);
        const bool hasWidth = at < widths.values.size();
        const bool hasHeight = at < heights.values.size();
        EXPECT_TRUE(hasWidth) << "ImageWidths has no line for " << kind.caption;
        EXPECT_TRUE(hasHeight) << "ImageHeights has no line for " << kind.caption;
        if (!hasWidth || !hasHeight)
            continue;
        const QSize picture = pictureSize(kind);
        ASSERT_FALSE(picture.isEmpty()) << "no picture for " << kind.caption;
        const double shippedShape = static_cast<double>(widths.values[at]) / heights.values[at];
        const double pictureShape = static_cast<double>(picture.width()) / picture.height();
        EXPECT_NEAR(shippedShape, pictureShape, pictureShape / 100)
            << kind.caption << " is shipped at " << widths.values[at] << " x " << heights.values[at]
            << ", its picture is " << picture.width() << " x " << picture.height()
            << " (a line missing or left over before it moves the lines after it)";
    }
    // No line after the last kind's, and written the program's way.
    for (const ShippedSizes *sizes : {&widths, &heights}) {
        const char *name = sizes == &widths ? "ImageWidths" : "ImageHeights";
        EXPECT_LE(sizes->lines, ObjectKinds::Count) << name << " has lines after the last kind's";
        if (sizes->lines != ObjectKinds::Count)
            continue;
        std::array<int, ObjectKinds::Count> values{};
        std::copy(sizes->values.begin(), sizes->values.end(), values.begin());
        EXPECT_TRUE(DataFiles::sizeFileBytes(values) == sizes->bytes) << name << " is not as the program writes it";
    }
}

} // namespace
