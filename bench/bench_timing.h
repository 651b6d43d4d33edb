#pragma once

#include <QElapsedTimer>

// Milliseconds one run of `op` takes: run once to warm up, then repeated until at least `minMs`
// have passed.
template <typename Op>
double benchMsPerRun(Op op, qint64 minMs)
{
    op();
    QElapsedTimer t;
    t.start();
    qint64 runs = 0;
    do {
        op();
        ++runs;
    } while (t.elapsed() < minMs);
    return double(t.nsecsElapsed()) / 1e6 / double(runs);
}
