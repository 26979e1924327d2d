#include "common/ui/ansi_text.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace mibrox {

QString FromAnsi(std::string_view bytes) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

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
