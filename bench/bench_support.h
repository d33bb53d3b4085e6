#pragma once
// What the benchmarks share: prompts that answer every message alike (OK
// unless told otherwise) and count them, the calling thread's CPU time, and a main that runs the
// benchmarks inside a Qt application on the offscreen platform.
#include "base/prompts.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <time.h>

namespace qvn::bench {

class CountingPrompts final : public Prompts {
public:
    explicit CountingPrompts(MsgResult answer = MsgResult::OK) : m_answer(answer) {}
    using Prompts::message;
    MsgResult message(const MessageRequest&) override
    {
        ++messages;
        return m_answer;
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    FileAnswer file(const FileRequest&) override { return {}; }
    int messages = 0;

private:
    MsgResult m_answer;
};

inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qvn::bench
