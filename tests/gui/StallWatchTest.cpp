#include "support/GuiTestEnvironment.h"

#include "ui/StallWatch.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace cloud::test {
namespace {

struct Line
{
    std::string kind; // "mark-ms" or "stall-ms"
    long long first = -1;
    std::string rest;
};

Line parsed(const std::string &text)
{
    Line line;
    std::istringstream in(text);
    in >> line.kind >> line.first;
    std::getline(in >> std::ws, line.rest);
    return line;
}

class StallWatchTest : public GuiTest
{
protected:
    std::vector<Line> lines;
    StallWatch::LineSink sink()
    {
        return [this](const std::string &text) { lines.push_back(parsed(text)); };
    }
};

// The GUI thread held between two marks: the stall's line comes once the thread is back,
// and its span covers both marks, so it names the step that held the thread.
TEST_F(StallWatchTest, LongStallIsPinnedBetweenTheMarksAroundIt)
{
    StallWatch watch;
    watch.reportTo(sink());
    watch.start();
    QTest::qWait(20);
    StallWatch::mark("before the step");
    QThread::msleep(250);
    StallWatch::mark("after the step");
    QTest::qWait(20);

    ASSERT_GE(lines.size(), 3u);
    auto at = [&](const std::string &step) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == "mark-ms" && lines[i].rest == step)
                return i;
        return lines.size();
    };
    const std::size_t before = at("before the step");
    const std::size_t after = at("after the step");
    ASSERT_LT(before, after);
    ASSERT_LT(after, lines.size());
    long long from = -1, to = -1;
    for (std::size_t i = after + 1; i < lines.size(); ++i) {
        if (lines[i].kind == "stall-ms" && lines[i].first >= 240 &&
            std::sscanf(lines[i].rest.c_str(), "from %lld to %lld", &from, &to) == 2)
            break;
    }
    ASSERT_GE(from, 0) << "no stall of the held step was written";
    EXPECT_LE(from, lines[before].first);
    EXPECT_GE(to, lines[after].first);
    EXPECT_GE(watch.longestStallMs(), 240);
}

// Marks go nowhere without a reporting watch, also once the one that reported is gone.
TEST_F(StallWatchTest, MarksWithoutAReportingWatchAreDropped)
{
    {
        StallWatch quiet;
        quiet.start();
        StallWatch::mark("nobody listens");
    }
    {
        StallWatch reporting;
        reporting.reportTo(sink());
        reporting.start();
        StallWatch::mark("heard");
    }
    StallWatch::mark("after the watch ended");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rest, "heard");
}

// The work of a stall is the GUI thread's own: a stall it sleeps through (the machine had
// the processor) has next to none, one it computes through has about all of it.
TEST_F(StallWatchTest, WorkCountsOnlyWhatTheGuiThreadDidInTheStall)
{
    const auto spin = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        volatile unsigned sink = 0;
        while (clock.elapsed() < ms)
            sink = sink + 1;
    };
    struct Case
    {
        const char *name;
        std::function<void()> hold;
        bool working;
    };
    const Case cases[] = {
        {"asleep", [] { QThread::msleep(120); }, false},
        {"computing", [&] { spin(120); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        StallWatch watch;
        watch.reportTo(sink());
        watch.start();
        QTest::qWait(10);
        c.hold();
        QTest::qWait(10);

        EXPECT_GE(watch.longestStallMs(), 110);
        if (watch.longestWorkMs() < 0)
            GTEST_SKIP() << "this system does not tell a thread's processor time";
        if (c.working) {
            // Windows counts at its clock interrupt: a coarse but not a small figure.
            EXPECT_GE(watch.longestWorkMs(), 60);
        } else {
            EXPECT_LT(watch.longestWorkMs(), 60);
        }
        bool written = false;
        for (const Line &line : lines)
            written = written || (line.kind == "stall-ms" && line.first >= 110 &&
                                  line.rest.find(" working ") != std::string::npos);
        EXPECT_TRUE(written) << "the stall's line names its work";
    }
}

} // namespace
} // namespace cloud::test
