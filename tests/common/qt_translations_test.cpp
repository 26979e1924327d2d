// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts come in Russian once the translations are installed: the file dialog's question
// before replacing a file, and the standard buttons of Qt's boxes, as Qt's translation file holds
// them.

#include "common/ui/qt_translations.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>
#include <algorithm>

using namespace mibrox;

namespace {

bool HasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void qtTextsAreRussianOnceInstalled() {
        const char* replaceQuestion = "%1 already exists.\nDo you want to replace it?";
        QCOMPARE(QCoreApplication::translate("QFileDialog", replaceQuestion), QString::fromLatin1(replaceQuestion));

        QVERIFY(InstallQtTranslations());

        QTranslator reference;
        QVERIFY(reference.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        const QString replace = QCoreApplication::translate("QFileDialog", replaceQuestion);
        QCOMPARE(replace, reference.translate("QFileDialog", replaceQuestion));
        QVERIFY2(HasCyrillic(replace), qPrintable(replace));

        const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        QCOMPARE(cancel, reference.translate("QPlatformTheme", "Cancel"));
        QVERIFY2(HasCyrillic(cancel), qPrintable(cancel));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
