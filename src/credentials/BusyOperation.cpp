#include "BusyOperation.h"

#include <QApplication>
#include <QEventLoop>

#include <thread>

void BusyOperation::run(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    std::thread worker([&work, &loop]() {
        try {
            work();
        } catch (...) {
            // The work reports its own failures; nothing may escape a thread.
        }
        // Queued: it reaches the loop once it runs, however soon this is.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
}
