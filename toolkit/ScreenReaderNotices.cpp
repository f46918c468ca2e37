/*
 * Flattens texts to one line and holds the one installed factory for client areas' parts, null
 * until set.
 */
#include "toolkit/ScreenReaderNotices.h"

namespace ScreenReaderNotices {

namespace {
MakeAreaPart maker = nullptr;
} // namespace

QString oneLine(QString text)
{
    // The pair goes first, so "\r\n" becomes one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

void setMakeAreaPart(MakeAreaPart make)
{
    maker = make;
}

std::unique_ptr<AreaPart> makeAreaPart(ClientArea &area)
{
    return maker ? maker(area) : nullptr;
}

} // namespace ScreenReaderNotices
