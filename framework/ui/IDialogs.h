#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace korvel {

// The one seam through which the program asks the user: message boxes, file dialogs, the colour
// dialog and its own modal dialogs. CQtDialogs shows real dialogs; CScriptedDialogs answers from a
// script in tests.
//
// Message boxes show their text as plain text (a file name is never read as markup). An empty
// title stands for the application's display name.
class IDialogs {
public:
    // YesNoDefaultNo: Yes and No with No as the default button.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileOptions {
        QString title;
        QString directory;     // initial folder; empty: the dialog's default
        QString fileName;      // proposed file name (save) or selection (open)
        QString filter;        // Qt form: "Scene Files (*.kv1)"
        QString defaultSuffix; // without the dot: "kv1"
        // An open dialog that also takes a name that does not exist (to pick a folder by a
        // file name in it).
        bool acceptNewName = false;
    };

    virtual ~IDialogs() = default;

    virtual Answer MessageBox(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                              Icon icon = Icon::None, const QString& title = QString()) = 0;
    // The chosen path of an existing file (any name with acceptNewName), or nothing when
    // cancelled.
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const FileOptions& options) = 0;
    // The chosen path to write (the dialog confirms replacing a file), or nothing.
    virtual std::optional<QString> GetSaveFileName(QWidget* parent, const FileOptions& options) = 0;
    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) = 0;
    // Runs one of the program's modal dialogs; returns QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog) = 0;
};

// The seam in use: a CQtDialogs until another one is installed.
IDialogs& UiDialogs();
// Installs a seam (null restores the Qt dialogs) and returns the previous one.
std::unique_ptr<IDialogs> InstallUiDialogs(std::unique_ptr<IDialogs> dialogs);

} // namespace korvel
