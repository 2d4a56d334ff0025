#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

// How a read, a write or a file operation went: success, success with warnings, or failure.
enum class Severity { Ok, Warning, Error };

// One message of a status: a warning or an error, with the byte offset in the data it concerns
// when there is one (file operations have none).
struct Diagnostic {
    Severity severity = Severity::Error;
    std::string message;
    std::optional<std::uint64_t> offset;

    // "error at byte 42: message", "warning: message".
    std::string GetText() const;

    friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

// The outcome of an operation: a list of warnings and errors, empty on plain success. The
// first error is the cause; warnings never make an operation fail.
class Status {
public:
    Status() = default;

    static Status Error(std::string message, std::optional<std::uint64_t> offset = std::nullopt);
    static Status Warning(std::string message, std::optional<std::uint64_t> offset = std::nullopt);

    // Ok when nothing was recorded, Warning when only warnings were, else Error.
    Severity GetSeverity() const;
    bool IsError() const { return m_firstError >= 0; }
    bool HasWarnings() const;

    // The first error, or null.
    const Diagnostic* GetError() const;
    const std::vector<Diagnostic>& GetDiagnostics() const { return m_diagnostics; }

    // Every diagnostic, one a line, in the order recorded.
    std::string GetText() const;

    void AddWarning(std::string message, std::optional<std::uint64_t> offset = std::nullopt);
    void AddError(std::string message, std::optional<std::uint64_t> offset = std::nullopt);
    // Appends the diagnostics of another status.
    void Append(const Status& other);

private:
    void Add(Diagnostic d);

    std::vector<Diagnostic> m_diagnostics;
    int m_firstError = -1;
};

} // namespace korvel
