#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace korvel {

// The keys of a toolbar value edit: Enter (either key) applies the edited text, Escape puts
// back the value the edit showed. Installed on the edit, which owns it.
class CEditKeys : public QObject {
public:
    static CEditKeys* Install(QLineEdit* edit, std::function<void()> onEnter,
                              std::function<void()> onEscape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CEditKeys(QLineEdit* edit, std::function<void()> onEnter, std::function<void()> onEscape);

    std::function<void()> m_onEnter;
    std::function<void()> m_onEscape;
};

} // namespace korvel
