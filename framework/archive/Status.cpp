/*
 * Collects diagnostics in order and derives the outcome from them. Every addition, including those
 * from the static makers and from Append, ends in Add, which alone keeps the position of the first
 * error; IsError, GetSeverity and GetError rely on that position instead of searching the list.
 */
#include "framework/archive/Status.h"

#include <utility>

namespace korvel {

std::string Diagnostic::GetText() const {
    std::string text = severity == Severity::Warning ? "warning" : "error";
    if (offset) {
        text += " at byte " + std::to_string(*offset);
    }
    text += ": ";
    text += message;
    return text;
}

Status Status::Error(std::string message, std::optional<std::uint64_t> offset) {
    Status s;
    s.AddError(std::move(message), offset);
    return s;
}

Status Status::Warning(std::string message, std::optional<std::uint64_t> offset) {
    Status s;
    s.AddWarning(std::move(message), offset);
    return s;
}

Severity Status::GetSeverity() const {
    if (IsError()) {
        return Severity::Error;
    }
    return m_diagnostics.empty() ? Severity::Ok : Severity::Warning;
}

bool Status::HasWarnings() const {
    for (const Diagnostic& d : m_diagnostics) {
        if (d.severity == Severity::Warning) {
            return true;
        }
    }
    return false;
}

const Diagnostic* Status::GetError() const {
    // The pointer leads into the list, so adding another diagnostic may invalidate it.
    return IsError() ? &m_diagnostics[static_cast<std::size_t>(m_firstError)] : nullptr;
}

std::string Status::GetText() const {
    std::string text;
    for (const Diagnostic& d : m_diagnostics) {
        if (!text.empty()) {
            text += '\n';
        }
        text += d.GetText();
    }
    return text;
}

void Status::AddWarning(std::string message, std::optional<std::uint64_t> offset) {
    Add(Diagnostic{Severity::Warning, std::move(message), offset});
}

void Status::AddError(std::string message, std::optional<std::uint64_t> offset) {
    Add(Diagnostic{Severity::Error, std::move(message), offset});
}

void Status::Append(const Status& other) {
    // Goes through Add so that the first error gets its position in this list: after two warnings
    // here, an error at index 0 of other lands at index 2.
    for (const Diagnostic& d : other.m_diagnostics) {
        Add(d);
    }
}

void Status::Add(Diagnostic d) {
    if (d.severity == Severity::Ok) {
        return;
    }
    // Only the first error sets the index, taken before the push. Warning, error, error leaves it
    // at 1.
    if (d.severity == Severity::Error && m_firstError < 0) {
        m_firstError = static_cast<int>(m_diagnostics.size());
    }
    m_diagnostics.push_back(std::move(d));
}

} // namespace korvel
