#pragma once

#include "support/TestWorkers.h"
#include "ui/Workers.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace cloud::test {

// Lets the test's workers end while the GUI thread keeps answering them, joins them, and
// delivers what they posted last.
inline void finishWorkers(TestWorkers &workers, int timeoutMs = 5000)
{
    EXPECT_TRUE(QTest::qWaitFor([] { return Workers::running() == 0; }, timeoutMs))
        << "a worker of the test is still running";
    workers.joinAll();
    QCoreApplication::processEvents();
}

} // namespace cloud::test
