#include "framework/ui/CScriptedDialogs.h"

#include <QDialog>

namespace korvel {

std::vector<QString> CScriptedDialogs::Messages() const {
    std::vector<QString> texts;
    for (const Request& r : m_requests)
        if (r.kind == Kind::Message)
            texts.push_back(r.text);
    return texts;
}

std::size_t CScriptedDialogs::Pending() const {
    return m_answers.size() + m_openFiles.size() + m_saveFiles.size() + m_colors.size() +
           m_dialogs.size();
}

void CScriptedDialogs::Clear() {
    m_requests.clear();
    m_answers.clear();
    m_openFiles.clear();
    m_saveFiles.clear();
    m_colors.clear();
    m_dialogs.clear();
    m_nUnanswered = 0;
}

IDialogs::Answer CScriptedDialogs::MessageBox(QWidget*, const QString& text, Buttons buttons,
                                              Icon icon, const QString& title) {
    Request r{Kind::Message, text, buttons, icon, title, {}, {}};
    m_requests.push_back(r);
    if (!m_answers.empty()) {
        Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    ++m_nUnanswered;
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No
                                                                           : Answer::Cancel;
}

std::optional<QString> CScriptedDialogs::GetOpenFileName(QWidget*, const FileOptions& options) {
    m_requests.push_back({Kind::OpenFile, options.title, Buttons::Ok, Icon::None, {}, options, {}});
    if (m_openFiles.empty()) {
        ++m_nUnanswered;
        return std::nullopt;
    }
    auto path = m_openFiles.front();
    m_openFiles.pop_front();
    return path;
}

std::optional<QString> CScriptedDialogs::GetSaveFileName(QWidget*, const FileOptions& options) {
    m_requests.push_back({Kind::SaveFile, options.title, Buttons::Ok, Icon::None, {}, options, {}});
    if (m_saveFiles.empty()) {
        ++m_nUnanswered;
        return std::nullopt;
    }
    auto path = m_saveFiles.front();
    m_saveFiles.pop_front();
    return path;
}

std::optional<QColor> CScriptedDialogs::GetColor(QWidget*, const QColor& initial) {
    m_requests.push_back({Kind::Color, {}, Buttons::Ok, Icon::None, {}, {}, initial});
    if (m_colors.empty()) {
        ++m_nUnanswered;
        return std::nullopt;
    }
    auto color = m_colors.front();
    m_colors.pop_front();
    return color;
}

int CScriptedDialogs::Exec(QDialog& dialog) {
    m_requests.push_back({Kind::Dialog, dialog.windowTitle(), Buttons::Ok, Icon::None, {}, {}, {}});
    if (m_dialogs.empty()) {
        ++m_nUnanswered;
        return QDialog::Rejected;
    }
    auto play = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    return play(dialog);
}

} // namespace korvel
