#include "app/journal/RunJournal.h"

#include "app/journal/JsonLine.h"

namespace kelvex {

void RunJournal::Begin(PrivateFile file, std::string name) {
    const std::lock_guard lock(m_mutex);
    m_file = std::move(file);
    m_name = std::move(name);
    m_pending.clear();
    m_failure = PrivateFailure::None;
}

bool RunJournal::IsOpen() const {
    const std::lock_guard lock(m_mutex);
    return m_file.IsOpen();
}

const std::string& RunJournal::Name() const { return m_name; }

void RunJournal::Add(const JsonObject& record) {
    const std::string line = WriteJsonLine(record);
    const std::lock_guard lock(m_mutex);
    if (m_file.IsOpen() && m_failure == PrivateFailure::None) m_pending += line;
}

PrivateFailure RunJournal::FlushLocked() {
    if (m_pending.empty() || !m_file.IsOpen() || m_failure != PrivateFailure::None) {
        return m_failure;
    }
    m_failure = m_file.Append(m_pending);
    m_pending.clear();
    return m_failure;
}

PrivateFailure RunJournal::Flush() {
    const std::lock_guard lock(m_mutex);
    return FlushLocked();
}

PrivateFailure RunJournal::Finish() {
    const std::lock_guard lock(m_mutex);
    if (!m_file.IsOpen()) return m_failure;
    FlushLocked();
    if (m_failure == PrivateFailure::None) m_failure = m_file.Sync();
    const PrivateFailure closed = m_file.Close();
    if (m_failure == PrivateFailure::None) m_failure = closed;
    return m_failure;
}

PrivateFailure RunJournal::Failure() const {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

}  // namespace kelvex
