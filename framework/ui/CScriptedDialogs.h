#pragma once

#include "framework/ui/IDialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace korvel {

// A seam that answers from a script and records every request, for tests.
//
// Each kind of request takes the next reply of its own queue. Without a scripted reply, an
// OK-only message box is answered Ok (plain information needs no script); every other request is
// answered as cancelled (Cancel, No for Yes/No, no file, no colour, Rejected) and counted in
// Unanswered(), so a test can check that nothing asked more than it expected.
class CScriptedDialogs : public IDialogs {
public:
    enum class Kind { Message, OpenFile, SaveFile, Color, Dialog };
    struct Request {
        Kind kind;
        QString text; // message text, or the file dialog's title
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString title;
        FileOptions file;
        QColor initialColor;
    };

    void PushAnswer(Answer answer) { m_answers.push_back(answer); }
    void PushOpenFile(std::optional<QString> path) { m_openFiles.push_back(std::move(path)); }
    void PushSaveFile(std::optional<QString> path) { m_saveFiles.push_back(std::move(path)); }
    void PushColor(std::optional<QColor> color) { m_colors.push_back(std::move(color)); }
    // The function plays the user of a modal dialog (fills its fields, presses its buttons)
    // and returns the dialog's result.
    void PushDialog(std::function<int(QDialog&)> play) { m_dialogs.push_back(std::move(play)); }

    const std::vector<Request>& Requests() const { return m_requests; }
    // The texts of the message boxes shown, in order.
    std::vector<QString> Messages() const;
    int Unanswered() const { return m_nUnanswered; }
    // Scripted replies that nobody asked for.
    std::size_t Pending() const;
    void Clear();

    Answer MessageBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                      const QString& title) override;
    std::optional<QString> GetOpenFileName(QWidget* parent, const FileOptions& options) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileOptions& options) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;
    int Exec(QDialog& dialog) override;

private:
    std::vector<Request> m_requests;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_openFiles;
    std::deque<std::optional<QString>> m_saveFiles;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<std::function<int(QDialog&)>> m_dialogs;
    int m_nUnanswered = 0;
};

} // namespace korvel
