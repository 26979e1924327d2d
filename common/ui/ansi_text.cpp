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

QString FromFileName(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToFileName(const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace mibrox
