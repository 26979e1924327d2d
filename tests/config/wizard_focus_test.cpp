// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus in the setup wizard's step windows: it starts on the first control and
// Tab visits the controls in the order of the window, the buttons last.

#include <QtTest>
#include <functional>

#include "common/test_operator.h"
#include "config/program_state.h"
#include "config/ui/setup_steps.h"
#include "config/wizard_state.h"
#include "tests/config/temp_settings.h"
#include "tests/config/wizard_driver.h"

using namespace mibrox;

// Lets the data rows carry the step procedure itself. Each row opens one step window directly,
// without the steps before it, and the test walks the focus through it from inside the driver's
// action.
Q_DECLARE_METATYPE(std::function<void()>)

class WizardFocusTest : public QObject {
    Q_OBJECT

private slots:
    void tabFollowsTheWindowOrder_data() {
        QTest::addColumn<std::function<void()>>("step");
        QTest::addColumn<QStringList>("order");
        const auto next = QStringLiteral("nextButton");
        const auto cancel = QStringLiteral("cancelButton");
        // Shared by both line rows, which must offer the same controls in the same order.
        const QStringList lineStep = {QStringLiteral("nameEntry"), QStringLiteral("logEntry"),
                                      QStringLiteral("browseButton"), next, cancel};
        QTest::newRow("welcome") << std::function<void()>(SetupWelcome) << QStringList{next, cancel};
        QTest::newRow("line count") << std::function<void()>(SetupLineCount)
                                    << QStringList{QStringLiteral("lineCountEntry"), QStringLiteral("ipLineCheck"),
                                                   next, cancel};
        QTest::newRow("DialUp line") << std::function<void()>(SetupDialUpLine) << lineStep;
        QTest::newRow("IP line") << std::function<void()>(SetupIpLine) << lineStep;
        QTest::newRow("days") << std::function<void()>(SetupDays)
                              << QStringList{QStringLiteral("daysEntry"), next, cancel};
        // With a single control, Tab and Shift+Tab must both leave the focus on it, so the button
        // is expected twice in the forward walk.
        QTest::newRow("finish") << std::function<void()>(SetupFinish) << QStringList{QStringLiteral("continueButton")};
    }

    // The focus at opening, then after each Tab once round the window and back to the start.
    void tabFollowsTheWindowOrder() {
        QFETCH(std::function<void()>, step);
        QFETCH(QStringList, order);
        // The lists and the wizard's state are global, so each row has to clear them before it
        // sets its own values.
        ResetProgramLists();
        ResetWizardState();
        TempSettings settings;
        TestOperator op;
        // Stands in for what the earlier steps would have set, because the step is called alone.
        WizardStep = 2;
        CurrentLineNumber = 1;
        DialUpLineCount = 1;
        QStringList visited;
        QStringList backwards;
        WizardDriver driver;
        // Captures locals by reference, which holds because the action runs while step() is still
        // waiting on the window. It presses no button; the driver hides the window afterwards.
        driver.actions = {[&](WizardFrame& frame) {
            const auto focused = [&frame] {
                return frame.focusWidget() ? frame.focusWidget()->objectName() : QStringLiteral("(none)");
            };
            visited << focused();
            // One Tab per control: five controls give six recorded names, the last being the first
            // control again.
            for (int i = 0; i < order.size(); ++i) {
                QTest::keyClick(frame.focusWidget(), Qt::Key_Tab);
                visited << focused();
            }
            // The focus is back on the first control here, so one step backwards must wrap round
            // to the last.
            QTest::keyClick(frame.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards << focused();
        }};
        step();
        QCOMPARE(visited, order + QStringList{order.front()});
        QCOMPARE(backwards, QStringList{order.back()});
        QCOMPARE(int{WizardCancelled}, 0);  // looking round is not leaving
    }
};

QTEST_MAIN(WizardFocusTest)
#include "wizard_focus_test.moc"
