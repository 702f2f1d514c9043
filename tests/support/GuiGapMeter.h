#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// How long the GUI thread could not run its event loop: while started, a
// timer on this thread ticks every tickMs, and the meter keeps the longest
// interval between consecutive ticks. A window that answers the user shows
// intervals near tickMs; a window stuck in a blocking call shows the whole
// call. The interval from start() to the first tick and from the last tick
// to stop() count as well, so that a stall at either end is not lost.
//
//     GuiGapMeter meter;
//     meter.start();
//     QTRY_VERIFY(...);          // the event loop spins meanwhile
//     meter.stop();
//     QVERIFY2(meter.longestGapMs() < 100, ...);
class GuiGapMeter : public QObject
{
    Q_OBJECT

public:
    static constexpr int tickMs = 20;

    explicit GuiGapMeter(QObject* parent = nullptr);

    // Forgets what was measured; a running meter goes on from now.
    void reset();
    // Starts ticking (the figures so far stay; reset() clears them).
    void start();
    // Stops ticking; the interval since the last tick counts.
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    // The longest interval between consecutive ticks, in milliseconds.
    qint64 longestGapMs() const { return longestGapMs_; }
    // Ticks seen so far.
    int ticks() const { return ticks_; }
    // How long the meter has been running since it was last started or
    // reset, in milliseconds (its running time at stop() once stopped).
    qint64 watchedMs() const;

private slots:
    void tick();

private:
    // Takes the interval since the last tick (or the start) into the figures.
    void noteInterval();

    QTimer timer_;
    QElapsedTimer sinceTick_;
    QElapsedTimer watched_;
    qint64 watchedAtStopMs_ = 0;
    qint64 longestGapMs_ = 0;
    int ticks_ = 0;
};
