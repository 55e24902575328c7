#include "State.h"

#include <atomic>
#include <cstdlib>

namespace kemdial {

std::string ResultText;
std::string PreviewText;
std::string PageMode;

namespace {

std::atomic<bool> callOpen{false};

// ResultText as the open call (or, between calls, the last one) found it, for the calls refused
// meanwhile. A spin lock guards it: the copies are short, and the Windows cross compilers'
// default thread model has no std::mutex.
std::string lastReturned;
std::atomic_flag lastReturnedBusy = ATOMIC_FLAG_INIT;

template<typename Use>
void withLastReturned(Use use)
{
    while (lastReturnedBusy.test_and_set(std::memory_order_acquire)) {
    }
    use(lastReturned);
    lastReturnedBusy.clear(std::memory_order_release);
}

thread_local std::string refusedText;

// Set once the process has begun to end: by a handler of exit's registered at the first call,
// which runs before those registered earlier (the host's, that may call) and after what Qt or
// the host set up later; and as the library's own state is destroyed, at the latest.
std::atomic<bool> ending{false};
const std::string *textAtEnd = nullptr; // kept for good: calls at the end return it

void markEnding()
{
    if (ending.exchange(true))
        return;
    withLastReturned([](const std::string &text) { textAtEnd = new std::string(text); });
}

struct EndWatch {
    ~EndWatch() { markEnding(); }
} endWatch; // defined after the texts, so destroyed before them

} // namespace

OpenCall::OpenCall()
    : m_alone(!callOpen.exchange(true))
{
    static const bool watched = std::atexit(markEnding) == 0;
    (void)watched;
    m_ending = ending;
    if (m_ending)
        return;
    if (m_alone)
        withLastReturned([](std::string &text) { text = ResultText; });
    else
        withLastReturned([](const std::string &text) { refusedText = text; });
}

OpenCall::~OpenCall()
{
    if (!m_alone)
        return;
    if (!m_ending)
        withLastReturned([](std::string &text) { text = ResultText; });
    callOpen = false;
}

std::string_view OpenCall::refusal() const
{
    if (m_ending)
        return ProcessEnding;
    return m_alone ? std::string_view() : AnotherCallOpen;
}

const char *OpenCall::text() const
{
    if (m_ending)
        return textAtEnd ? textAtEnd->c_str() : "";
    return m_alone ? ResultText.c_str() : refusedText.c_str();
}

} // namespace kemdial
