#pragma once

#include "framework/ui/IDialogs.h"

namespace korvel {

// The seam with Qt's dialogs: QMessageBox (plain text), QFileDialog, QColorDialog (full dialog,
// initial colour given) and QDialog::exec.
class CQtDialogs : public IDialogs {
public:
    Answer MessageBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                      const QString& title) override;
    std::optional<QString> GetOpenFileName(QWidget* parent, const FileOptions& options) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileOptions& options) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;
    int Exec(QDialog& dialog) override;
};

} // namespace korvel
