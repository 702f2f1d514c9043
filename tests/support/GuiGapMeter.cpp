#include "GuiGapMeter.h"

GuiGapMeter::GuiGapMeter(QObject* parent) : QObject(parent)
{
    // A coarse timer may fire up to 5 % late on purpose; that would be
    // noise in a figure of a few tens of milliseconds.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(tickMs);
    connect(&timer_, &QTimer::timeout, this, &GuiGapMeter::tick);
}

void GuiGapMeter::reset()
{
    longestGapMs_ = 0;
    ticks_ = 0;
    watchedAtStopMs_ = 0;
    if (isRunning()) {
        sinceTick_.start();
        watched_.start();
    }
}

void GuiGapMeter::start()
{
    if (isRunning())
        return;
    sinceTick_.start();
    watched_.start();
    timer_.start();
}

void GuiGapMeter::stop()
{
    if (!isRunning())
        return;
    timer_.stop();
    noteInterval();
    watchedAtStopMs_ = watched_.elapsed();
}

qint64 GuiGapMeter::watchedMs() const
{
    return isRunning() ? watched_.elapsed() : watchedAtStopMs_;
}

void GuiGapMeter::tick()
{
    ++ticks_;
    noteInterval();
}

void GuiGapMeter::noteInterval()
{
    const qint64 interval = sinceTick_.restart();
    if (interval > longestGapMs_)
        longestGapMs_ = interval;
}
