/*
 * Turns an error number into its description through the ZUMBEL_RUNTIME_ERRORS table, and builds
 * the message box text from the number, the description and an optional detail. what() returns
 * that text as UTF-8, made once at construction. Raise throws a RuntimeError. PassOverErrors drops
 * only RuntimeErrors, and other exceptions pass through.
 */
#include "toolkit/RuntimeError.h"

namespace {

QString describe(int number)
{
    switch (number) {
// Each table entry expands to a case returning its description.
#define ZUMBEL_ERROR_CASE(name, number, description)                                                                   \
    case Err::name:                                                                                                    \
        return QStringLiteral(description);
        ZUMBEL_RUNTIME_ERRORS(ZUMBEL_ERROR_CASE)
#undef ZUMBEL_ERROR_CASE
    default:
        // Numbers outside the table get this text.
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace

// Members initialize in declaration order, so number_ and detail_ are set before message() builds
// what_.
RuntimeError::RuntimeError(int number, QString detail)
    : number_(number), detail_(std::move(detail)), what_(message().toUtf8())
{
}

QString RuntimeError::description() const
{
    return describe(number_);
}

QString RuntimeError::message() const
{
    // For example, number 53 with no detail gives "Run-time error '53':" followed by a blank line
    // and "File not found".
    QString text = QStringLiteral("Run-time error '%1':\n\n%2").arg(QString::number(number_), description());
    if (!detail_.isEmpty())
        text += QStringLiteral("\n\n") + detail_;
    return text;
}

const char *RuntimeError::what() const noexcept
{
    return what_.constData();
}

void Raise(int number, const QString &detail)
{
    throw RuntimeError(number, detail);
}

void PassOverErrors(const std::function<void()> &step)
{
    try {
        step();
    } catch (const RuntimeError &) {
        // passed over: the next step runs
    }
}
