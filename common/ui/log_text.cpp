#include "common/ui/log_text.h"

#include "common/codepage_guess.h"

#include <QByteArray>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace mibrox {
namespace {

std::optional<CodePage> forcedCodePage;

// Decoded texts by their bytes. Emptied when full, which only costs re-judging: the guess
// depends on the bytes alone.
constexpr qsizetype kRememberedTexts = 20000;

QHash<QByteArray, QString>& RememberedTexts() {
    static QHash<QByteArray, QString> texts;
    return texts;
}

const char* CodecName(CodePage page) {
    switch (page) {
        case CodePage::Cp866: return "IBM866";
        case CodePage::Koi8r: return "KOI8-R";
        case CodePage::Windows1251: break;
    }
    return "windows-1251";
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

std::optional<CodePage> CodePageFromSetting(std::string_view value) {
    const auto first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    if (EqualsIgnoringCase(value, "windows-1251")) return CodePage::Windows1251;
    if (EqualsIgnoringCase(value, "cp866")) return CodePage::Cp866;
    if (EqualsIgnoringCase(value, "koi8-r")) return CodePage::Koi8r;
    return std::nullopt;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void SetLogCodePage(std::string_view settingValue) {
    forcedCodePage = CodePageFromSetting(settingValue);
    RememberedTexts().clear();
}

QString DecodeLogText(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (IsAscii(bytes)) return QString::fromLatin1(bytes.data(), size);

    QHash<QByteArray, QString>& remembered = RememberedTexts();
    const auto found = remembered.constFind(QByteArray::fromRawData(bytes.data(), size));
    if (found != remembered.constEnd()) return found.value();

    const CodePage page = forcedCodePage ? *forcedCodePage : GuessCodePage(bytes).codePage;
    QStringDecoder decode(CodecName(page));
    QString text = decode(QByteArrayView(bytes.data(), size));
    if (remembered.size() >= kRememberedTexts) remembered.clear();
    remembered.insert(QByteArray(bytes.data(), size), text);
    return text;
}

}  // namespace mibrox
