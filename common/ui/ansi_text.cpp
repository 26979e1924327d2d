// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ansi_text.h"

#include <QFile>
#include <QStringEncoder>

namespace mibrox {

QString FromCodePage(std::string_view bytes, CodePage page) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = QChar(CodePoint(page, static_cast<unsigned char>(c)));
    return text;
}

QString FromAnsi(std::string_view bytes) { return FromCodePage(bytes, CodePage::Windows1251); }

std::string ToAnsi(const QString& text) {
    QStringEncoder encode("windows-1251", QStringConverter::Flag::Default);
    const QByteArray bytes = encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// On Windows the program's paths are windows-1251 bytes (the file layer opens them so);
// elsewhere they are the file system's own bytes.
QString FromFileName(std::string_view bytes) {
#ifdef Q_OS_WIN
    return FromAnsi(bytes);
#else
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
#endif
}

std::string ToFileName(const QString& text) {
#ifdef Q_OS_WIN
    return ToAnsi(text);
#else
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
#endif
}

}  // namespace mibrox
