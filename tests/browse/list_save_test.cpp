// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a session list (Ctrl+S): the file is written in the format its name's extension
// names, else in the type chosen; the dialog opens in the folder and with the type used last,
// kept in section SaveAs of the settings file; a name the list cannot be written as is told
// and asked for again.

#include "browse/ui/list_save.h"

#include <QDir>
#include <QtTest>
#include <string>
#include <vector>

#include "browse/ui/save_target.h"
#include "common/test_operator.h"
#include "config/settings.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/save_answers.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

struct Written {
    std::string path;
    std::string format;
};

// Records what the list save asks the writer to write.
class RecordedWrites {
public:
    RecordedWrites() {
        SetListWriteProcedure(
            [this](const std::string& path, const SessionList&, const RowOrder&, std::string_view format) {
                writes.push_back({path, std::string(format)});
                return true;
            });
    }
    ~RecordedWrites() { SetListWriteProcedure(nullptr); }
    RecordedWrites(const RecordedWrites&) = delete;
    RecordedWrites& operator=(const RecordedWrites&) = delete;

    std::vector<Written> writes;
};

}  // namespace

class ListSaveTest : public QObject {
    Q_OBJECT

private slots:
    void theNameTypedDecidesTheFormat_data();
    void theNameTypedDecidesTheFormat();
    void theDialogOpensWhereAndAsTheLastSave();
    void aPictureNameIsRefusedAndAskedAgain();
    void anExistingFileIsReplacedOnlyWhenTheOperatorSaysSo();
};

void ListSaveTest::theNameTypedDecidesTheFormat_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("format");
    using enum SavedFormat;
    QTest::newRow("csv typed, TSV chosen") << "list.csv" << int(Tsv) << "list.csv"
                                           << "csv";
    QTest::newRow("tsv typed, CSV chosen") << "list.tsv" << int(Csv) << "list.tsv"
                                           << "tsv";
    QTest::newRow("txt typed, CSV chosen") << "list.TXT" << int(Csv) << "list.TXT"
                                           << "tsv";
    QTest::newRow("none typed, CSV chosen") << "list" << int(Csv) << "list.csv"
                                            << "csv";
    QTest::newRow("another typed, CSV chosen") << "list.log" << int(Csv) << "list.log"
                                               << "csv";
}

void ListSaveTest::theNameTypedDecidesTheFormat() {
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    QFETCH(QString, written);
    QFETCH(QString, format);
    BrowseFixture fixture;
    TestOperator op;
    RecordedWrites writes;
    const QString folder = QString::fromStdString(fixture.path(""));
    SaveAnswers answer(folder + typed, SaveFilterText(static_cast<SavedFormat>(chosen)));
    const QString status = SaveSessionList(nullptr, SessionQueue);
    QCOMPARE(writes.writes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(writes.writes[0].path), folder + written);
    QCOMPARE(QString::fromStdString(writes.writes[0].format), format);
    QCOMPARE(status, QStringLiteral("Список сохранён: ") + folder + written);
    QVERIFY(op.boxes.empty());
}

void ListSaveTest::theDialogOpensWhereAndAsTheLastSave() {
    BrowseFixture fixture;
    TestOperator op;
    RecordedWrites writes;
    const QString reports = QString::fromStdString(fixture.path("reports"));
    QVERIFY(QDir().mkpath(reports));
    std::vector<SaveFileRequest> asked;
    {
        // Typed as CSV while the dialog showed TSV: CSV is the type used.
        SaveAnswers answer(reports + QStringLiteral("/week.csv"), SaveFilterText(SavedFormat::Tsv));
        SaveSessionList(nullptr, SessionQueue);
        asked.push_back(answer.asked.at(0));
    }
    QCOMPARE(ReadSetting("SaveAs", "Folder", ""), reports.toStdString());
    QCOMPARE(ReadSetting("SaveAs", "ListType", ""), std::string("csv"));
    {
        SaveAnswers answer(std::vector<SaveFileChoice>{});
        SaveSessionList(nullptr, SessionQueue);
        asked.push_back(answer.asked.at(0));
    }
    // The folder is gone: the dialog opens in the home folder, with the type kept.
    QVERIFY(QDir(reports).removeRecursively());
    {
        SaveAnswers answer(std::vector<SaveFileChoice>{});
        SaveSessionList(nullptr, SessionQueue);
        asked.push_back(answer.asked.at(0));
    }
    QCOMPARE(asked[0].startPath, QDir::homePath());
    QCOMPARE(asked[0].selectedFilter, SaveFilterText(SavedFormat::Tsv));
    QCOMPARE(asked[0].filters, SaveFilterText(SavedFormat::Tsv) + ";;" + SaveFilterText(SavedFormat::Csv));
    QCOMPARE(asked[1].startPath, reports);
    QCOMPARE(asked[1].selectedFilter, SaveFilterText(SavedFormat::Csv));
    QCOMPARE(asked[2].startPath, QDir::homePath());
    QCOMPARE(asked[2].selectedFilter, SaveFilterText(SavedFormat::Csv));
    QCOMPARE(writes.writes.size(), std::size_t{1});
}

void ListSaveTest::aPictureNameIsRefusedAndAskedAgain() {
    BrowseFixture fixture;
    TestOperator op;
    RecordedWrites writes;
    const QString picture = QString::fromStdString(fixture.path("list.png"));
    SaveAnswers answer({{picture, SaveFilterText(SavedFormat::Csv)}});
    QCOMPARE(SaveSessionList(nullptr, SessionQueue), QString());  // cancelled at the second asking
    QVERIFY(writes.writes.empty());
    QCOMPARE(op.boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(op.boxes[0].caption), QStringLiteral("Сохранить список"));
    QVERIFY(QString::fromStdString(op.boxes[0].text).contains(picture));
    QCOMPARE(answer.asked.size(), std::size_t{2});
    QCOMPARE(answer.asked[1].startPath, picture);
    QCOMPARE(answer.asked[1].selectedFilter, SaveFilterText(SavedFormat::Csv));
    // Nothing chosen, nothing remembered.
    QCOMPARE(ReadSetting("SaveAs", "ListType", "none"), std::string("none"));
}

// A file of the name written (its extension added) is asked about: "Нет" opens the dialog again
// on that name, "Да" saves over it, and a new name is not asked about.
void ListSaveTest::anExistingFileIsReplacedOnlyWhenTheOperatorSaysSo() {
    BrowseFixture fixture;
    TestOperator op;
    RecordedWrites writes;
    const std::string existing = fixture.writeFile("week.tsv", "old rows");
    const QString typed = QString::fromStdString(fixture.path("week"));  // TSV chosen: week.tsv
    const QString tsv = SaveFilterText(SavedFormat::Tsv);
    op.answers = {2, 1};  // "Нет", then "Да"
    SaveAnswers answer({{typed, tsv}, {typed, tsv}});
    QVERIFY(!SaveSessionList(nullptr, SessionQueue).isEmpty());
    QCOMPARE(op.boxes.size(), std::size_t{2});
    for (const MessageBoxRequest& box : op.boxes) {
        QCOMPARE(QString::fromStdString(box.text), QStringLiteral("week.tsv уже существует.\nЗаменить его?"));
        QCOMPARE(QString::fromStdString(box.caption), QStringLiteral("Сохранить список"));
        QCOMPARE(box.buttons, (std::vector<std::string>{"&Да", "&Нет"}));
    }
    QCOMPARE(answer.asked.size(), std::size_t{2});
    QCOMPARE(answer.asked[1].startPath, typed);
    QCOMPARE(writes.writes.size(), std::size_t{1});
    QCOMPARE(writes.writes[0].path, existing);

    op.boxes.clear();
    SaveAnswers fresh(QString::fromStdString(fixture.path("month.tsv")), tsv);
    QVERIFY(!SaveSessionList(nullptr, SessionQueue).isEmpty());
    QVERIFY(op.boxes.empty());
}

QTEST_MAIN(ListSaveTest)
#include "list_save_test.moc"
