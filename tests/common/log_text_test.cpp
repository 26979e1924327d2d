// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/log_text.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <string>

#include "common/codepage_guess.h"
#include "common/log_code_page.h"
#include "common/ui/ansi_text.h"

namespace mibrox {
namespace {

// Checks that log bytes become readable text whatever Russian code page they were written in, with
// Qt's codecs as the independent reference. The program's tables are first compared with those
// codecs byte by byte, then DecodeLogText is run on whole texts, guessed or under a forced
// setting, and at last on a log file that mixes three pages. The setting made by SetLogCodePage
// outlives a call and a test, so it has to be put back to \"auto\". A letter's place in the
// alphabet string here is its index in the tables.
const QString kAlphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");

struct PageCodec {
    CodePage page;
    const char* codec;
};

constexpr PageCodec kPages[] = {
    {CodePage::Windows1251, "windows-1251"},
    {CodePage::Cp866, "IBM866"},
    {CodePage::Koi8r, "KOI8-R"},
};

std::string Encoded(const QString& text, const char* codec) {
    QStringEncoder encode(codec);
    // The encoder's call yields a temporary that does its work on conversion, so the result type
    // is spelled out instead of auto.
    const QByteArray bytes = encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString Decoded(const std::string& bytes, const char* codec) {
    QStringDecoder decode(codec);
    // The length is passed along because the tests also decode the byte 0, which would end a C
    // string at once.
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

class LogTextTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this by name after each test function and data row. A failed comparison returns
    // early, perhaps with a page still forced, and without the reset that would spoil the tests
    // that follow.
    void cleanup() { SetLogCodePage("auto"); }

    // Which codecs Qt offers beyond Unicode and Latin-1 depends on its build. Checked first, a
    // missing one is reported by name rather than as a puzzling mismatch in a later test.
    void codecsExist() {
        for (const PageCodec& page : kPages) {
            QVERIFY2(QStringDecoder(page.codec).isValid(), page.codec);
            QVERIFY2(QStringEncoder(page.codec).isValid(), page.codec);
        }
    }

    // The program's code-page tables read every byte above 127 as Qt's codecs do, and so do the
    // windows' text conversions made from them.
    void codePageTablesMatchQtCodecs() {
        for (const PageCodec& page : kPages) {
            for (int byte = 0x80; byte < 256; ++byte) {
                const std::string bytes(1, static_cast<char>(byte));
                const QString qt = Decoded(bytes, page.codec);
                const QByteArray where = QByteArray(page.codec) + " byte " + QByteArray::number(byte);
                // The size is tested first, so that qt[0] is read only when there is a character.
                QVERIFY2(qt.size() == 1 && qt[0].unicode() == CodePoint(page.page, static_cast<unsigned char>(byte)),
                         where.constData());
            }
        }
        const std::string ansi = "Ëèíèÿ 1  ¹5 ";
        QCOMPARE(FromAnsi(ansi), Decoded(ansi, "windows-1251"));
    }

    // The guesser's letter tables agree byte for byte with Qt's codecs, both ways.
    void letterTablesMatchQtCodecs() {
        for (const PageCodec& page : kPages) {
            for (int byte = 0; byte < 256; ++byte) {
                const QString shown = Decoded(std::string(1, static_cast<char>(byte)), page.codec);
                // The size test also keeps out an empty string, which indexOf would find at
                // position 0 and so report as the letter а.
                const int index = shown.size() == 1 ? kAlphabet.indexOf(shown.toLower()) : -1;
                const auto letter = ReadLetter(page.page, static_cast<unsigned char>(byte));
                const QByteArray where = QByteArray(page.codec) + " byte " + QByteArray::number(byte);
                // Both sides must agree on what is not a letter, too: digits, Latin letters and
                // signs have to give no value.
                QVERIFY2(letter.has_value() == (index >= 0), where.constData());
                // For a byte that is no letter there is nothing in the optional to read below.
                if (index < 0) continue;
                QCOMPARE(letter->index, index);
                // A capital is recognised by the fact that lowering changes it.
                QCOMPARE(letter->capital, shown != shown.toLower());
            }
            // The other direction, from index to byte, for the small and the capital form of each
            // letter.
            for (int index = 0; index < kRussianLetterCount; ++index) {
                const QString small = kAlphabet.mid(index, 1);
                QCOMPARE(Encoded(small, page.codec),
                         std::string(1, static_cast<char>(LetterByte(page.page, {index, false}))));
                QCOMPARE(Encoded(small.toUpper(), page.codec),
                         std::string(1, static_cast<char>(LetterByte(page.page, {index, true}))));
            }
        }
    }

    void russianTextReadsTheSameInEveryCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("codec");
        const QString texts[] = {
            QStringLiteral("Сергей Волков"), QStringLiteral("Олег Смирнов"),
            QStringLiteral("Москва"),        QStringLiteral("Новосибирск"),
            QStringLiteral("Кот"),           QStringLiteral("Дом"),
            QStringLiteral("Vasya Пупкин"),  QStringLiteral("     SysOp : Сергей Волков from Москва, Россия"),
        };
        for (const QString& text : texts) {
            for (const PageCodec& page : kPages) {
                // Eight texts in three pages give 24 rows. Trimming affects the row's name alone;
                // the text itself keeps its leading spaces, which decoding must preserve.
                QTest::addRow("%s %s", qPrintable(text.trimmed()), page.codec) << text << QByteArray(page.codec);
            }
        }
    }

    void russianTextReadsTheSameInEveryCodePage() {
        QFETCH(QString, text);
        QFETCH(QByteArray, codec);
        const std::string bytes = Encoded(text, codec.constData());
        QCOMPARE(DecodeLogText(bytes), text);
        QCOMPARE(DecodeLogText(bytes), text);  // the remembered result
    }

    void asciiIsUntouched() {
        const std::string text = "  12-Mar-2001 07:03:03 Calling 2:5020/52\t~";
        QCOMPARE(DecodeLogText(text), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        QCOMPARE(DecodeLogText(""), QString());
    }

    void oneLetterIsWindows1251() {
        // "Ж" in CP866 is a dagger in windows-1251: too little to judge, the system code page wins.
        QCOMPARE(DecodeLogText("\x86"), QStringLiteral("†"));
        // 0xD6 is ж in KOI8-R but Ц in windows-1251. One such byte among Latin letters does not
        // move the guess.
        QCOMPARE(DecodeLogText("Ivan \xD6. Petrov"), QStringLiteral("Ivan Ц. Petrov"));
    }

    void forcedCodePageWins_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("cp866") << QByteArray("cp866") << QByteArray("IBM866");
        QTest::newRow("CP866") << QByteArray("CP866") << QByteArray("IBM866");
        QTest::newRow("koi8-r") << QByteArray("koi8-r") << QByteArray("KOI8-R");
        // Case and surrounding spaces in the setting make no difference.
        QTest::newRow("KOI8-R padded") << QByteArray(" KOI8-R ") << QByteArray("KOI8-R");
        QTest::newRow("Windows-1251") << QByteArray("Windows-1251") << QByteArray("windows-1251");
    }

    void forcedCodePageWins() {
        QFETCH(QByteArray, setting);
        QFETCH(QByteArray, codec);
        // Each text is plainly Russian in another code page than the forced one; the guess
        // made before the setting changed must not survive either.
        for (const PageCodec& page : kPages) {
            // In its own page the text would read the same guessed or forced, which would prove
            // nothing.
            if (page.codec == codec) continue;
            const std::string bytes = Encoded(QStringLiteral("Сергей Волков"), page.codec);
            // Reads the bytes by guess first, so that a remembered result exists when the setting
            // changes. With cp866 then forced, the windows-1251 byte 0xD1 must turn from С into
            // the frame character ╤.
            QCOMPARE(DecodeLogText(bytes), QStringLiteral("Сергей Волков"));
            SetLogCodePage(setting.toStdString());
            QCOMPARE(DecodeLogText(bytes), Decoded(bytes, codec.constData()));
            // The next page's first comparison depends on guessing again.
            SetLogCodePage("auto");
        }
    }

    void unknownSettingGuesses_data() {
        QTest::addColumn<QByteArray>("setting");
        QTest::newRow("auto") << QByteArray("auto");
        QTest::newRow("AUTO") << QByteArray("AUTO");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("utf-8") << QByteArray("utf-8");
        QTest::newRow("866") << QByteArray("866");
    }

    void unknownSettingGuesses() {
        QFETCH(QByteArray, setting);
        // Starts from a forced page, so a setting that was merely ignored, leaving cp866 in force,
        // would fail on the texts in the other two pages.
        SetLogCodePage("cp866");
        SetLogCodePage(setting.toStdString());
        for (const PageCodec& page : kPages) {
            QCOMPARE(DecodeLogText(Encoded(QStringLiteral("Олег Смирнов"), page.codec)),
                     QStringLiteral("Олег Смирнов"));
        }
    }

    // The fixture log with three remotes in three code pages: each sysop field as the list
    // shows it, and each whole line as the details window shows it.
    void fixtureLogShowsEveryRemoteReadable() {
        QFile file(QStringLiteral(MIBROX_TEST_DATA "/codepages/THREE.LOG"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList sysops;
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Splitting at the line feed leaves the carriage return of a CR LF ending on the line,
            // so it is cut off here.
            const std::string bytes = line.chopped(line.endsWith('\r') ? 1 : 0).toStdString();
            lines << DecodeLogText(bytes);
            // The length has to be checked first, since compare throws when its start lies past
            // the end. The label begins at byte 28, and \"SysOp : \" is 8 bytes long, so the field
            // begins at 36.
            if (bytes.size() > 36 && bytes.compare(28, 5, "SysOp") == 0) {
                // Bytes equal characters in these pages: for \"Олег Смирнов from\" the search
                // finds 48, and 48 - 36 takes the 12 bytes of the name. Without \" from \" the
                // count becomes huge and substr takes the rest of the line.
                const std::string field = bytes.substr(36, bytes.find(" from ", 36) - 36);
                sysops << DecodeLogText(field);
            }
        }
        QCOMPARE(sysops, QStringList({QStringLiteral("Сергей Волков"), QStringLiteral("Олег Смирнов"),
                                      QStringLiteral("Андрей Кузнецов")}));
        const QString expectedLines[] = {
            QStringLiteral("   Station : Станция на Таганке"),
            QStringLiteral("     SysOp : Сергей Волков from Москва, Россия"),
            QStringLiteral("   Station : Сибирский узел"),
            QStringLiteral("     SysOp : Олег Смирнов from Новосибирск"),
            QStringLiteral("   Station : Невская станция"),
            QStringLiteral("     SysOp : Андрей Кузнецов from Санкт-Петербург"),
        };
        for (const QString& expected : expectedLines) {
            // Exactly one line may contain the text, so a line shown twice fails as well as one
            // that is unreadable.
            QVERIFY2(lines.filter(expected).size() == 1, qPrintable(expected));
        }
    }
};

}  // namespace mibrox

QTEST_MAIN(mibrox::LogTextTest)
#include "log_text_test.moc"
