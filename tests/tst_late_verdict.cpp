// A version verdict that comes only after a late start ends the manager.
// Ending the manager ends every event loop of the process for good (a
// dialog opened after it closes at once), so this test has a process of its
// own.

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestScenarios.h"

#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using hvsim::Fault;
using hvsim::ServiceSimulator;

class TestLateVerdict : public GuiTestBase
{
    Q_OBJECT

private slots:
    // A version verdict at the service's first answer, after a late start,
    // ends the manager as it would at start; pending local edits are offered
    // for saving first.
    void lateVersionVerdictEndsTheManager()
    {
        startService(TestScenarios::clientServer(), ServiceSimulator::Objects::MutexOnly);
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QVERIFY(showWindow());
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);
        QVERIFY(triggerAction(QStringLiteral("actionAdd")));
        driver().clear();

        ServiceSimulator started(service().scenario());
        started.setFault("HELLO:", Fault::wrongVersion("2.2.0"));
        QVERIFY2(started.start(), started.errorText().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(w.startup_exit_code(), 1, 10000);
        QCOMPARE(driver().texts(),
                 (QStringList{"Wrong hvc version, please upgrade to: 2.2.0", "Save local schedule?"}));
        QVERIFY(!w.isVisible());
        // Nothing is asked after the verdict.
        const std::vector<std::string> requests = started.requestTexts();
        QVERIFY(std::all_of(requests.begin(), requests.end(),
                            [](const std::string& request) { return request.rfind("HELLO:", 0) == 0; }));
        started.stop();
    }
};

QTEST_MAIN(TestLateVerdict)
#include "tst_late_verdict.moc"
