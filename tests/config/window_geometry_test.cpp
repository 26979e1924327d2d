// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ui/window_geometry.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/ui/dialog_units.h"
#include "config/settings.h"

using namespace mibrox;

namespace {

// Tests here work on this one section of a temporary settings file: they store raw key texts, let
// RestoreWindowGeometry apply them to a window or SaveWindowGeometry write them, then compare the
// window or the keys. Sizes are compared in dialog units, because pixels for the same stored
// values depend on the window.
constexpr const char* kSection = "BrowseLogFile";
// Listed in the order the saved file must have. Store pairs this array by index with its own list
// of values, so both must change together.
const char* const kKeys[] = {"Maximize", "XPosit", "YPosit", "Width", "Height"};

// Holds the values as raw text, not numbers, so that a row can store malformed input such as
// "160x" and a save can be compared exactly. "-" stands for a key that is absent.
struct StoredGeometry {
    std::string maximize, x, y, width, height;
    bool operator==(const StoredGeometry&) const = default;
};

// The default "-" makes an absent key show up as "-", the same mark Store uses for a key it must
// not write.
StoredGeometry ReadStored() {
    return {ReadSetting(kSection, "Maximize", "-"), ReadSetting(kSection, "XPosit", "-"),
            ReadSetting(kSection, "YPosit", "-"), ReadSetting(kSection, "Width", "-"),
            ReadSetting(kSection, "Height", "-")};
}

// Skips fields that are "-", which leaves those keys absent because init gives each test an empty
// folder.
void Store(const StoredGeometry& keys) {
    const std::string* values[] = {&keys.maximize, &keys.x, &keys.y, &keys.width, &keys.height};
    for (int i = 0; i < 5; ++i)
        if (*values[i] != "-") WriteSetting(kSection, kKeys[i], *values[i]);
}

// The position and size of a window's inside in its dialog units.
QRect GeometryInUnits(const QWidget& window) { return DialogUnits(window).fromPixels(window.geometry()); }

void PlaceInUnits(QWidget& window, const QRect& units) { window.setGeometry(DialogUnits(window).toPixels(units)); }

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string, so the
// search for keys then fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Lets a StoredGeometry travel through a test data column, which QFETCH reads back by type.
Q_DECLARE_METATYPE(StoredGeometry)

class WindowGeometryTest : public QObject {
    Q_OBJECT
    std::optional<QTemporaryDir> folder_;

private slots:
    // Qt Test runs this before each test and each data row, so keys stored by one row can't reach
    // the next. The path must be set before any setting is read or written.
    void init() {
        folder_.emplace();
        QVERIFY(folder_->isValid());
        SetSettingsPath(folder_->filePath("MIBROX.INI").toStdString());
    }
    // Destroying the QTemporaryDir removes the folder together with the settings file.
    void cleanup() { folder_.reset(); }

    void restoreAppliesWhatTheKeysAllow_data() {
        QTest::addColumn<StoredGeometry>("stored");
        QTest::addColumn<QRect>("expected");  // frame position and size, dialog units
        QTest::addColumn<bool>("maximized");
        // Must equal the rectangle the test places the window at before restoring; rows that
        // expect it claim that the window did not move.
        const QRect initial(30, 20, 200, 100);
        const QRect stored(40, 50, 160, 90);
        QTest::newRow("first run") << StoredGeometry{"-", "-", "-", "-", "-"} << initial << false;
        QTest::newRow("normal") << StoredGeometry{"No", "40", "50", "160", "90"} << stored << false;
        QTest::newRow("maximized") << StoredGeometry{"Yes", "40", "50", "160", "90"} << stored << true;
        // A zero XPosit counts as nothing stored: even "Yes" is ignored and the window keeps its
        // place and state.
        QTest::newRow("XPosit 0 restores nothing") << StoredGeometry{"Yes", "0", "50", "160", "90"} << initial << false;
        QTest::newRow("XPosit not a number") << StoredGeometry{"Yes", "left", "50", "160", "90"} << initial << false;
        // With a usable XPosit the state is applied, though the zero YPosit rules out the whole
        // rectangle, its good width and height included.
        QTest::newRow("YPosit 0 keeps the state only")
            << StoredGeometry{"Yes", "40", "0", "160", "90"} << initial << true;
        QTest::newRow("Width 0 keeps the state only")
            << StoredGeometry{"Yes", "40", "50", "0", "90"} << initial << true;
        // One missing size key is enough to drop the position too; no part of the rectangle is
        // applied alone.
        QTest::newRow("Height missing") << StoredGeometry{"No", "40", "50", "160", "-"} << initial << false;
        QTest::newRow("negative XPosit") << StoredGeometry{"No", "-25", "50", "160", "90"} << QRect(-25, 50, 160, 90)
                                         << false;
        // Only the exact spelling "Yes" maximizes, but the rectangle is applied all the same.
        QTest::newRow("yes in lower case") << StoredGeometry{"yes", "40", "50", "160", "90"} << stored << false;
        // Leading blanks and trailing text are passed over and a fraction is cut, not rounded: "
        // 40 du" gives 40, "50.9" gives 50 and "160x" gives 160.
        QTest::newRow("leading numbers") << StoredGeometry{"Yes", " 40 du", "50.9", "160x", "90"} << stored << true;
    }
    void restoreAppliesWhatTheKeysAllow() {
        QFETCH(StoredGeometry, stored);
        QFETCH(QRect, expected);
        QFETCH(bool, maximized);
        Store(stored);
        QWidget window;
        PlaceInUnits(window, QRect(30, 20, 200, 100));
        RestoreWindowGeometry(&window, kSection);
        QCOMPARE(GeometryInUnits(window), expected);
        QCOMPARE(window.isMaximized(), maximized);
    }

    void restoreTakesAMaximizedWindowOutOfThatState() {
        Store({"No", "40", "50", "160", "90"});
        QWidget window;
        PlaceInUnits(window, QRect(30, 20, 200, 100));
        window.setWindowState(Qt::WindowMaximized);
        RestoreWindowGeometry(&window, kSection);
        QVERIFY(!window.isMaximized());
        QCOMPARE(GeometryInUnits(window), QRect(30, 20, 200, 100));  // not moved while maximized
    }

    void restoreMovesAFixedSizeWindowWithoutResizingIt() {
        Store({"No", "40", "50", "160", "90"});
        QWidget window;
        PlaceInUnits(window, QRect(30, 20, 200, 100));
        // Fixing the size must come after placing the window, so that the fixed size is 200 by 100
        // units. The restore then takes only the position 40, 50 from the keys.
        window.setFixedSize(window.size());
        RestoreWindowGeometry(&window, kSection);
        QCOMPARE(GeometryInUnits(window), QRect(40, 50, 200, 100));
    }

    void saveWritesTheKeysInOrderAndReadsBackUnchanged() {
        QWidget first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(123, 77, 501, 333);  // pixels that need not fall on whole dialog units
        SaveWindowGeometry(&first, kSection);
        const StoredGeometry saved = ReadStored();
        const DialogUnits du(first);
        // The expected numbers come from the window's own units, so the test holds for whatever
        // font the system uses.
        QCOMPARE(saved, (StoredGeometry{"No", std::to_string(du.fromPixelsX(123)), std::to_string(du.fromPixelsY(77)),
                                        std::to_string(du.fromPixelsX(501)), std::to_string(du.fromPixelsY(333))}));
        const std::string file = ReadFile(SettingsPath());
        std::size_t previous = 0;
        for (const char* key : kKeys) {
            const std::size_t at = file.find(std::string(key) + "=");
            // Equality is allowed because the first key is compared with the starting offset 0.
            QVERIFY2(at != std::string::npos && at >= previous, key);
            previous = at;
        }

        QWidget second;
        RestoreWindowGeometry(&second, kSection);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // Compared in units, since converting 501 pixels to whole units and back need not give 501
        // again.
        QCOMPARE(GeometryInUnits(second), GeometryInUnits(first));
        // A second save must give the same five texts, so repeated restoring and saving doesn't
        // make the window drift.
        SaveWindowGeometry(&second, kSection);
        QCOMPARE(ReadStored(), saved);
    }

    void saveKeepsTheSignAndZeroOfTheLeftEdge_data() {
        QTest::addColumn<int>("left");
        QTest::newRow("off the left") << -30;
        QTest::newRow("at the left") << 0;
    }
    void saveKeepsTheSignAndZeroOfTheLeftEdge() {
        QFETCH(int, left);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(QRect(QPoint(left, 40), window.size()));
        SaveWindowGeometry(&window, kSection);
        QCOMPARE(ReadSetting(kSection, "XPosit", "-"), std::to_string(DialogUnits(window).fromPixelsX(left)));
        // A position of -30 pixels must keep its minus sign after conversion, while 0 must be
        // written without one.
        QCOMPARE(ReadSetting(kSection, "XPosit", "-").front() == '-', left < 0);
    }

    void maximizedWindowStoresItsNormalGeometry() {
        QWidget first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        PlaceInUnits(first, QRect(40, 50, 160, 90));
        first.showMaximized();
        QTRY_VERIFY(first.isMaximized());
        SaveWindowGeometry(&first, kSection);
        // Saving takes the window out of the maximized state, and the keys then hold the rectangle
        // it had before, along with "Yes".
        QVERIFY(!first.isMaximized());
        QCOMPARE(ReadStored(), (StoredGeometry{"Yes", "40", "50", "160", "90"}));

        QWidget second;
        RestoreWindowGeometry(&second, kSection);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QVERIFY(second.isMaximized());
        second.showNormal();
        // Retries because the window system may apply the change of state some time after
        // showNormal returns.
        QTRY_COMPARE(GeometryInUnits(second), QRect(40, 50, 160, 90));
    }

    void minimizedWindowWritesNothing() {
        // Differs in every number from the window's 40, 50, 160, 90, so any key written by the
        // save would show.
        const StoredGeometry earlier{"Yes", "11", "12", "130", "140"};
        Store(earlier);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PlaceInUnits(window, QRect(40, 50, 160, 90));
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        SaveWindowGeometry(&window, kSection);
        QCOMPARE(ReadStored(), earlier);
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
