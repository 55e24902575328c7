/*
 * The first OpenCall turns callOpen true, and only the guard that did so turns it back.
 */
#include "State.h"

#include <atomic>

namespace kemdial {

std::string ResultText;
std::string PreviewText;
std::string PageMode;

namespace {
std::atomic<bool> callOpen{false};
}

OpenCall::OpenCall()
    : m_alone(!callOpen.exchange(true))
{
}

OpenCall::~OpenCall()
{
    if (m_alone)
        callOpen = false;
}

} // namespace kemdial
